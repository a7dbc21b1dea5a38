// VEL2b, the layout program: started with "velt" by the text input or the bridge editor, and with
// "velt3" by the editor's back button, which restores the previous layout.
#include "form16.h"

#include "fatalreturn.h"
#include "programfolder.h"
#include "ausnahmenetz.h"

#include <QApplication>

#include <string>

int main(int argc, char **argv) {
    std::string befehlszeile;
    for (int i = 1; i < argc; ++i)
        befehlszeile += std::string(i > 1 ? " " : "") + argv[i];
    platform::Anwendung app(argc, argv);
    // The editor waits hidden while the layout runs: however the program dies, it is woken. Every
    // planned end (a hand-over, a refused start argument) disarms this first.
    std::string ordner;
    programfolder::apppfad(ordner);
    platform::armEditorReturn(QString::fromStdString(ordner));
    layout::Form16 form(befehlszeile);
    form.Form_Load();
    if (form.beendet())
        return 0;
    form.show();
    return form.beendet() ? 0 : app.exec();
}
