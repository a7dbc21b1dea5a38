// Extents of the laid-out lettering: the whole drawing (plain or fitted as a view box), single arcs,
// single characters, the characters from one on, all entries of the point list; and the dimension
// display. Results that nothing updated keep their start values 1E50 (minima) and -1E50 (maxima).
#pragma once

#include "layoutmodel.h"

#include <cstdint>

namespace layout {

struct Box {
    double xmin = 1e50, ymin = 1e50, xmax = -1e50, ymax = -1e50;
    void nimm(double x, double y);
};

// Modes of gesamtmass.
inline constexpr int16_t massAnsicht = 0;   // view box fitted for the preview
inline constexpr int16_t massKontur = 1;    // plain extents of the outline
inline constexpr int16_t massMitStegen = 300; // outline and, with "Konturverbindung", the bars

Box gesamtmass(const Layoutmodell& m, int16_t modus);
// Extents of the counter-clockwise arc from a1 to a2 (radians in 0 .. 2 pi).
Box bogenminmax(double cx, double cy, double r, double a1, double a2);
// Shows height and width of the lettering in the dimension boxes, rounded to 2 decimals.
void zeigemasse(Layoutmodell& m);
Box zeichenbox(const Layoutmodell& m, int32_t n);
Box restbox(const Layoutmodell& m, int32_t n);
Box gesamtbox(const Layoutmodell& m);
// x rounded to n decimals (halves to even).
double runden(double x, int16_t n);

} // namespace layout
