// VEL1, the text-input program: started by the other programs with the argument "velt".
#include "form1.h"

#include "programfolder.h"

#include "fatalreturn.h"
#include "ausnahmenetz.h"

#include <QApplication>

int main(int argc, char** argv) {
    std::string befehlszeile;
    for (int i = 1; i < argc; ++i)
        befehlszeile += std::string(i > 1 ? " " : "") + argv[i];
    programfolder::ohneleer(befehlszeile);
    if (befehlszeile != "velt")
        return 0;
    platform::Anwendung app(argc, argv);
    // The editor waits hidden while the text input runs: however the program dies, it is woken.
    std::string ordner;
    programfolder::apppfad(ordner);
    platform::armEditorReturn(QString::fromStdString(ordner));
    textinput::Form1 form;
    form.show();
    return app.exec();
}
