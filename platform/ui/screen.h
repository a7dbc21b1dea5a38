// The screen as the programs see it: resolution in dots per inch, twips per pixel, the screen size in
// twips and the desktop work area.
#pragma once

#include <QRect>

namespace platform {

// Twips per inch (a twip is 1/20 of a point).
inline constexpr int kTwipsPerInch = 1440;

// Logical resolution of the screen in dots per inch. QUENZEL_DPI pins it (tests use 96); without a
// screen the answer is 96. Glyph units and the names of the per-font bridge stores depend on it.
int screenResolution();

// Twips per pixel (15 at 96 dots per inch), the same in x and y.
double twipsPerPixel();

// Width and height of the whole primary screen in twips; (0, 0) without a screen.
double screenWidthTwips();
double screenHeightTwips();

// The desktop work area (the screen without task bars) in pixels; an empty rectangle at (0, 0)
// without a screen.
QRect workArea();

} // namespace platform
