// The character cells of the overview and the exception dialog (codes 33 to 255, one picture box
// each), the text-box filter for Windows-1252 text, and the character of a code as Qt text.
#pragma once

#include "fehlzeichen.h"

#include <QFont>
#include <QString>
#include <QValidator>

#include <array>

namespace platform {
class PictureBox;
}

namespace textinput {

inline constexpr int erstesZeichen = 33;
inline constexpr int letztesZeichen = 255;

using Zeichenzellen = std::array<platform::PictureBox*, 256>;

// The character of a Windows-1252 code.
QString zeichentext(int code);

// Accepts only characters Windows-1252 can hold, and no control characters.
class Zeichenfilter : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Creates the cells inside parent in rows of `proZeile`, from (x, y).
void baueZellen(QWidget* parent, Zeichenzellen& zellen, int x, int y, int proZeile);

// White cells with the character in black, reduced to fit the cell; a character the table marks
// as missing leaves its cell empty. The font gives name, bold and italic.
void zeichneZellen(Zeichenzellen& zellen, const Fehlzeichentabelle& tabelle, const QFont& schrift);

} // namespace textinput
