// Intersections and splitting: every crossing of the selected elements, and every element end lying
// inside another element (a T-junction), becomes a common end point by splitting the elements there.
// A split keeps the element as the part from its start to the point and appends the rest as a new
// element of the same kind; it is done only when the table has room for that rest, so no split ever
// loses geometry. No Qt.
#pragma once

#include "elementtabelle.h"
#include "objektwahl.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace editorops {

// What the searches below keep from one search to the next: the table as the last search left it,
// with what each of its elements hands on (whether it stood unchanged among the selected, which of
// its ends lay inside no element, its place in the kept grids of the splits), the pairs of selected
// elements that left intersection points, and by the arcs' stored values their boxes and end points
// and the library's answers for pairs of arcs. The next search finds its elements there by their
// values. For callers that search again and again on a table that changes only in part.
class Schnittspeicher {
  public:
    Schnittspeicher();
    ~Schnittspeicher();
    Schnittspeicher(const Schnittspeicher&) = delete;
    Schnittspeicher& operator=(const Schnittspeicher&) = delete;
    struct Tafel;
    std::unique_ptr<Tafel> tafel;
    struct Paare;
    std::unique_ptr<Paare> paare;
    struct Rueckblick;
    std::unique_ptr<Rueckblick> rueckblick;
};

// Finds the crossings among the selected elements (only objekt1 and objekt2 when nurwahl is 2) and
// splits every element through each of them. False when the table became full: the remaining splits
// are not done.
bool schnittpunkte(editormodel::Modell& m, const Objektwahl& wahl);

// Splits every line and arc through (x, y), whatever its object; folds the stored angles of the arcs
// it looks at into [0, 360]. False when the table was full before a split.
bool trennepunkt(editormodel::Modell& m, double x, double y);

// tpunkt at both ends of every selected element; flag 1 when the table was full, else 0.
void tpruef(editormodel::Modell& m, const Objektwahl& wahl, int16_t& flag);

// schnittpunkte, then, when it found room for every split, `dazwischen` (when given) and tpruef
// (flag as there, 0 when tpruef did not run), both over one grid of the elements, with the arcs'
// boxes and ends from `speicher` when given. False when the table became full in schnittpunkte.
bool schnittpunkteundtpruef(editormodel::Modell& m, const Objektwahl& wahl, int16_t& flag,
                            const std::function<void()>& dazwischen = {}, Schnittspeicher* speicher = nullptr);

// Splits the other elements whose interior holds the end point (x, y) of element `index` of kind
// `art` (1 line, 2 arc); flag 1 when the table was full before a split, else 0.
void tpunkt(editormodel::Modell& m, double x, double y, int32_t index, int16_t art, int16_t& flag);

} // namespace editorops
