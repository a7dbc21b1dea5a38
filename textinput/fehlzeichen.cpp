// Finding the characters a font lacks by comparing outlines with that of code 143.
#include "fehlzeichen.h"

namespace textinput {

void fehlzeichen(glyphs::GlyphFont& font, Fehlzeichentabelle& tabelle) {
    // Code 143 is unassigned in Windows-1252, so every font answers it with its missing glyph.
    const glyphs::GlyphOutline bezug = font.outline(143);
    const bool bezugda = bezug.byteCount() > 4;
    for (int code = 33; code <= 255; ++code) {
        const glyphs::GlyphOutline glyph = font.outline(static_cast<uint8_t>(code));
        tabelle[code] = zeichenvorhanden;
        if (glyph.advance == 0 || glyph.byteCount() < 1)
            tabelle[code] = zeichenfehlt;
        else if (bezugda && glyph == bezug)
            tabelle[code] = ersatzzeichen;
    }
}

} // namespace textinput
