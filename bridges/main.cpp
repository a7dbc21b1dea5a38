// VEL1B, the stencil-bridge editor: started by the text input with the argument "velt".
#include "form16.h"

#include "programfolder.h"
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
    bridges::Form16 form;
    form.show();
    return app.exec();
}
