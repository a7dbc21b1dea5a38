// Helpers of the layout tests that work on real fonts: the text input's conversion into tground.dat,
// the exact outline of a glyph as FreeType delivers it (lines and quadratic pieces) and exact extents
// of glyphs and of laid-out characters.
#pragma once

#include "glyphsource.h"
#include "layoutmodel.h"
#include "layouttestutil.h"

#include <cstdint>
#include <string>
#include <vector>

namespace layouttest {

struct Ausdehnung {
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    void nimm(double x, double y);
    double verhaeltnis() const { return (ymax - ymin) / (xmax - xmin); }
};

// The end of the quadratic piece P0, C, P2 and, where the piece turns in x or y, its extreme point.
void quadratisch(Ausdehnung& a, double x0, double y0, double cx, double cy, double x2, double y2);

// One piece of an exact outline: a line P0 -> P2 (C unused) or a quadratic piece P0, C, P2.
struct Umrissstueck {
    bool kurve = false;
    double x0, y0, cx, cy, x2, y2;
};

// One contour of a glyph: its start point and its pieces (none for a contour of a single point).
struct Umrisskontur {
    double sx, sy;
    std::vector<Umrissstueck> stuecke;
};

// The contours of a glyph's records in 16.16 units: a spline record of n points is n - 1 quadratic
// pieces joined at the midpoints of their control points; every contour is closed by the straight
// edge back to its start.
std::vector<Umrisskontur> schriftumriss(const std::vector<int32_t>& words);

// Exact extent of a glyph (the contour starts, the end points and extremes of its pieces).
Ausdehnung schriftausdehnung(const std::vector<int32_t>& words);

// Exact extent of character z in the laid-out list: its points, the curve pieces with their extremes.
Ausdehnung layoutausdehnung(const layout::Layoutmodell& m, int32_t z);

// The text input's conversion of text (Windows-1252) into tground.dat of the folder.
void konvertiere(const Programmordner& ordner, glyphs::GlyphFont& font, const std::string& text);

} // namespace layouttest
