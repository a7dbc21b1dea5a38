// Transition passes: the junctions of consecutive elements of one contour are smoothed by the
// geometry library's rounding routines, either by reshaping the pair (no new element) or by a fillet
// arc between them, and nothing reaches the drawing before it passed the tests here (which ends meet,
// whether an arc is usable, whether the new geometry stays near the old one). No Qt.
//
// Working arcs: centre x, y, radius, start, end in radians (table degrees * pi / 180), counter-clockwise.
#pragma once

#include "elementtabelle.h"
#include "geomlibladen.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rounding {

// The limits of the passes, in the drawing units of the moment.
struct Glattwerte {
    double glattmin = 0;       // sampling tolerance
    double glattmax = 0;       // shortest accepted length of a line or an arc
    double glatttol = 0.005;   // smallest bend of the fillet passes, degrees
    double glattgrenze = 20;   // largest bend of the fillet passes, degrees
    double rklein = 0;         // smallest usable radius
    double rgross = 0;         // largest usable radius
};

struct Bogen5 {
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
};
struct Linie4 {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Which ends meet: blverbunden 1 when any end of the line lies within 0.0001 of any end of the arc;
// bbverbunden 1 SS, 2 SE, 3 ES, 4 EE (first match, 0.0001); bbverbunden2 1 SS, 2 SE, 2 ES, 1 EE
// (last match, 0.01). 0 none.
int16_t blverbunden(const Bogen5& b, const Linie4& l);
int16_t bbverbunden(const Bogen5& a, const Bogen5& b);
int16_t bbverbunden2(const Bogen5& a, const Bogen5& b);
// 0 when the arc is usable: radius within [rklein, rgross], sweep <= 3.14, length >= glattmax;
// rundpruef also refuses a negative angle.
int16_t rundpruef(const Glattwerte& g, double r, double a1, double a2);
int16_t rundpruef2(const Glattwerte& g, double r, double a1, double a2);
// 1 when the point lies within tol of the old arc's circle or of the old line, else 0.
int16_t lotpunkt(double x, double y, const Bogen5& altbogen, double tol, const Linie4& altlinie);
// 1 when the point lies within tol of one of the two old circles and in one of the two angle ranges.
int16_t abstwinkel(double x, double y, const Bogen5& a, const Bogen5& b, double tol);

// Sampling of an arc's interior points with a point test (1 passes). A run that tests more points
// than the limit stops there; ueberlauf tells whether a run across angle 0 did so.
enum class Abtastung { bestanden, fehlgeschlagen };
using Punkttest = std::function<int16_t(double, double)>;
Abtastung abtastbogen(const Bogen5& b, const Punkttest& test, int grenze, bool* ueberlaufnull = nullptr);
Abtastung abtastlinie(const Linie4& l, const Bogen5& altbogen, const Linie4& altlinie, double tol);

// The grid of the arc ends that the passes pair through, handed from one pass to the next by a caller
// that runs several of them on one table: a pass enters anew only the arcs that differ, bit for bit,
// from those the grid last saw (appended, removed, moved or of another contour), and leaves it current.
class Bogenablage {
  public:
    Bogenablage();
    ~Bogenablage();
    Bogenablage(const Bogenablage&) = delete;
    Bogenablage& operator=(const Bogenablage&) = delete;
    struct Inhalt;
    Inhalt& inhalt() { return *inhalt_; }

  private:
    std::unique_ptr<Inhalt> inhalt_;
};

// The passes. They run konturanalyse first (not when there is nothing to pair) and change the table
// in place; `routinen` are the library's routines by default. Results that are not finite count as
// failed attempts. A library that cannot be loaded: glattlb and glattbl leave the drawing as it was,
// glattbb and glattbb2 throw geomlib::Ladefehler to the caller before anything changes. `ablage`
// (when given) holds the grid from the pass before; the drawing comes out the same with or without.
void glattlb(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen = nullptr,
             Bogenablage* ablage = nullptr);
void glattbl(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen = nullptr,
             Bogenablage* ablage = nullptr);
void glattbb(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen = nullptr,
             Bogenablage* ablage = nullptr);
void glattbb2(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen = nullptr,
              Bogenablage* ablage = nullptr);

} // namespace rounding
