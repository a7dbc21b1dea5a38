// The strings of the question box, shared by every caller: the caller sets fragetitel and fragetext,
// calls fragejn and reads antwort ("J" for yes, "N" for no).
#pragma once

#include <QString>

class QWidget;

namespace platform {

struct Frage {
    QString fragetitel;
    QString fragetext;
    QString antwort;
};

// The one set of question strings of the program.
Frage& frage();

// Shows the question box (form100) modally over `hauptfenster`; the answer is in frage().antwort.
void fragejn(QWidget* hauptfenster);

} // namespace editorservices
