// The exception net of the programs' application object.
#include "ausnahmenetz.h"

#include "befehlsfehler.h"
#include "messagebox.h"
#include "wache.h"

namespace platform {

namespace {

// Shows what went wrong. While the box is open, a further exception (from an event that the box's own
// loop delivers) is not shown again: one box, not a cascade. Once the box is gone, however it went,
// the next exception is shown again; a box that fails itself is given up, and the program goes on.
void melde(const std::string &was) {
    static bool offen = false;
    if (offen)
        return;
    const auto zu = quenzel::setzefuer(offen, true);
    try {
        meldung(MessageIcon::critical, QStringLiteral("Error"),
                QString::fromLocal8Bit(quenzel::unerwartetertext(was)));
    } catch (...) {
    }
}

} // namespace

Anwendung::Anwendung(int &argc, char **argv) : QApplication(argc, argv) {}

bool Anwendung::notify(QObject *empfaenger, QEvent *ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        melde(quenzel::laufendeausnahme());
    }
    return false;
}

} // namespace platform
