// The text view of the text-input window: which part of the text is shown around the current
// position and which of the shown characters is marked. No Qt.
//
// The text is followed by blanks. Up to position 20 the view starts at the first character (page
// 0); beyond it the view shows 30 characters from position page x 20, page = position / 20. The
// character at the position is the marked one.
#pragma once

#include <cstddef>

namespace textinput {

// Characters a text view holds beyond page 0.
inline constexpr std::size_t ansichtslaenge = 30;
// Characters a page moves the view.
inline constexpr int seitenlaenge = 20;
// Blanks that follow the text on page 0.
inline constexpr std::size_t ansichtsblanks = 255;

struct Textansicht {
    std::size_t anfang = 0; // index (from 0) of the first character shown, in the text and its blanks
    std::size_t laenge = 0; // characters shown at most
    int markiert = -1;      // index in the view of the marked character; -1 when none is
};

// `pos` is the current position, from 1 (0: no character).
inline Textansicht textansicht(std::size_t textlaenge, int pos) {
    const int seite = pos <= seitenlaenge ? 0 : pos / seitenlaenge;
    if (seite == 0)
        return {0, textlaenge + ansichtsblanks, pos - 1};
    return {static_cast<std::size_t>(seite * seitenlaenge - 1), ansichtslaenge, pos - seite * seitenlaenge};
}

} // namespace textinput
