// Open-contour search: lists every element end that no end of another element meets.
#pragma once

#include "bogenspeicher.h"
#include "elementtabelle.h"
#include "punktraster.h"

#include <vector>

namespace editormodel {

// Fills the marked-point list of the model with the open ends (point and the element in pick form:
// line index, or 200000 + arc index): line starts, line ends, arc starts, arc ends, each by index.
// At most 20000 are listed. Progress in the status label.
void checkkontur(Modell& m);

// The ends of every counted element as the search sees them: element e (the lines by index, then
// the arcs) has its start at x[2e], y[2e] and its end at x[2e + 1], y[2e + 1]. The arcs' ends come
// from `speicher` when given (the same values).
struct Enden {
    std::vector<double> x, y;
    int32_t linien = 0, boegen = 0;
};
void sammleenden(const Elementtabelle& t, Enden& enden, Bogenspeicher* speicher = nullptr);

// The same search on ends gathered by sammleenden and grouped by place, with the neighbours of
// every place within a reach of at least 0.0001 when the caller has them (else nullptr: found
// when some end needs them).
void checkkontur(Modell& m, const Enden& enden, const Ortsliste& orte, const Nachbarn* nachbarn);

// The progress text of stage 1 (comparing the ends) to 5 (listing the open arc ends) of the search.
const char* checkstufe(int stufe);

} // namespace editormodel
