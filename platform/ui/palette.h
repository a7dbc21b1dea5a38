// The standard 16-colour palette that every program of the suite draws with: colour numbers 0 to 15
// (0 black, 1 dark blue, 2 green, 3 dark cyan, 4 red, 7 light grey, 9 light blue, 12 light red,
// 14 yellow, 15 white, ...).
#pragma once

#include <QColor>

namespace platform {

// Number of entries in the palette.
inline constexpr int kPaletteSize = 16;

// The colour of palette entry `number`; numbers outside 0..15 wrap into the table (only the low four
// bits count), as the classic colour numbers do.
QColor paletteColor(int number);

} // namespace platform
