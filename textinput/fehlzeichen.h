// The characters a font cannot show: the table that the character overview and the exception
// dialog use to skip them.
#pragma once

#include "glyphsource.h"

#include <array>
#include <cstdint>

namespace textinput {

// Per code 0..255: 0 the font has the character, 1 it has none (no width or no outline), 3 its
// outline is that of code 143, the shape the font shows for characters it lacks.
using Fehlzeichentabelle = std::array<int16_t, 256>;

inline constexpr int16_t zeichenvorhanden = 0;
inline constexpr int16_t zeichenfehlt = 1;
inline constexpr int16_t ersatzzeichen = 3;

// Fills the entries of the codes 33 to 255; the codes below stay as they are.
void fehlzeichen(glyphs::GlyphFont& font, Fehlzeichentabelle& tabelle);

} // namespace textinput
