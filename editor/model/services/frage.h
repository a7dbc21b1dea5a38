// The strings of the question box, shared by every caller: the caller sets fragetitel and fragetext,
// calls fragejn and reads antwort ("J" for yes, "N" for no).
#pragma once

#include <QString>

namespace editorservices {

struct Frage {
    QString fragetitel;
    QString fragetext;
    QString antwort;
};

// The one set of question strings of the program.
Frage& frage();

} // namespace editorservices
