// VEL3, the contour editor: start-up check, then the main window until the user ends the program.
#include "form16.h"
#include "ausnahmenetz.h"
#include "startcheck.h"
#include "windows.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    platform::Anwendung app(argc, argv);
    // The name by which a second start recognises a running editor.
    QApplication::setApplicationName(QStringLiteral("VEL3"));
    // Hiding the window for the other programs must not end the editor.
    QApplication::setQuitOnLastWindowClosed(false);
    // A second start wakes the running editor and ends: that needs no window of its own.
    if (platform::anotherInstanceRunning()) {
        std::string ordner;
        topdat::TopDat top;
        if (editorservices::startcheck(app.arguments().mid(1), ordner, top) ==
            editorservices::Startentscheidung::beenden)
            return 0;
    }
    editorwindow::Form16 fenster;
    if (!fenster.Form_Load(app.arguments().mid(1)))
        return 0;
    fenster.show();
    return app.exec();
}
