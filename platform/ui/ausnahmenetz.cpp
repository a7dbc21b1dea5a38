// The exception net of the programs' application object.
#include "ausnahmenetz.h"

#include "messagebox.h"

#include <exception>

namespace platform {

namespace {

// Shows what went wrong. While the box is open, a further exception (from an event that the box's own
// loop delivers) is not shown again: one box, not a cascade.
void melde(const QString &was) {
    static bool offen = false;
    if (offen)
        return;
    offen = true;
    meldung(MessageIcon::critical, QStringLiteral("Error"),
            QStringLiteral("Unerwarteter Fehler: %1 ! Der Befehl wurde abgebrochen, die Arbeit kann weitergehen.")
                .arg(was.isEmpty() ? QStringLiteral("unbekannt") : was));
    offen = false;
}

} // namespace

Anwendung::Anwendung(int &argc, char **argv) : QApplication(argc, argv) {}

bool Anwendung::notify(QObject *empfaenger, QEvent *ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception &fehler) {
        melde(QString::fromLocal8Bit(fehler.what()));
    } catch (...) {
        melde(QString());
    }
    return false;
}

} // namespace platform
