// The application object of every program, with the one net for exceptions: an exception that leaves
// an event handler (a slot, a timer, a paint) and reaches the event loop is caught here, shown in a
// critical message box, and the program goes on with its next event. Its windows and the data they
// hold stay as the handler left them; nothing ends the program.
#pragma once

#include <QApplication>

namespace platform {

class Anwendung : public QApplication {
  public:
    Anwendung(int &argc, char **argv);
    bool notify(QObject *empfaenger, QEvent *ereignis) override;
};

} // namespace platform
