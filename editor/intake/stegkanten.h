// Cuts along the strip edges of a bridge: every element an edge crosses is split and the crossing
// points come back in order along the edge; the elements lying wholly inside the strip; and the
// crossing test of a closing line. No Qt.
#pragma once

#include "elementtabelle.h"
#include "konturverfolgung.h"

#include <cstdint>
#include <vector>

namespace editorintake {

struct Punktliste {
    std::vector<double> x, y;
    int32_t anzahl() const { return static_cast<int32_t>(x.size()); }
};

// Splits every element that segment P1-P2 crosses (one crossing per pass) and returns the crossing
// points sorted by their distance from P1, P1 first and P2 last. fehler 1 when the splitting does
// not come to an end within 3 x the element count passes (or the table is full). `raster`, when given,
// holds the table as it is: every pass then looks only at the elements whose boxes lie near the
// segment, and the grid is told of every split, so that it holds the table as it is afterwards too.
void schneidekontur(editormodel::Elementtabelle& t, double p1x, double p1y, double p2x, double p2y,
                    Punktliste& punkte, int16_t& fehler, Endenraster* raster = nullptr);

// The four sides of a strip quadrilateral.
struct Stegseiten {
    double x1[4] = {}, y1[4] = {}, x2[4] = {}, y2[4] = {};
};

// The elements lying wholly inside the strip (lines: both ends; arcs: both ends and the middle), in
// order. `raster`, when given, holds the table as it is: only the elements near the strip are looked at.
void imsteg(const editormodel::Elementtabelle& t, const Stegseiten& s, Umrissliste& liste,
            const Endenraster* raster = nullptr);

// fehler 1 when line `linie` crosses another element away from its own ends.
void allesschnitt(const editormodel::Elementtabelle& t, int32_t linie, int16_t& fehler);

} // namespace editorintake
