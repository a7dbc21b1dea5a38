// Corner tracing and splitting of the corner rounding.
#include "eckenverfolgung.h"

#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace rounding {

using editormodel::bogenref;
using editormodel::Elementtabelle;

namespace {

// Model units: an end lies at the corner within these (in x and in y) on side A, side B and when
// the walk of eckelemente2 compares points.
constexpr double amecktolA = 0.001;
constexpr double amecktolB = 0.002;
constexpr double punkttol = 0.001;
// Model units: the nearest end counts as joined within this distance.
constexpr double nachbartol = 0.01;
// Start value of the nearest-end search.
constexpr double suchstart = 1000000;
// tangentpruef: the point lies on a line within this (x and y), not at a line end within this
// distance, both pieces at least this long; not at an arc end within this (x and y), on the circle
// within this.
constexpr double linienlagetol = 0.001;
constexpr double linienendtol = 0.001;
constexpr double mindeststueck = 0.02;
constexpr double bogenendtol = 0.0001;
constexpr double kreistol = 0.01;
// Rounds of the split scans.
constexpr int linienrunden = 20;
// Model units: margin of the box tests that skip elements far from the point (wider than every
// tolerance of the split tests, so that they change no result).
constexpr double boxrand = 0.01;
constexpr int bogenrunden = 21;
constexpr double vollkreis = 6.28318530717959;

bool bei(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

double ccwsweep(double a1, double a2) { return a1 < a2 ? a2 - a1 : vollkreis - a1 + a2; }

} // namespace

void elementenden(const Elementtabelle& t, int32_t ref, double& x1, double& y1, double& x2, double& y2) {
    if (ref < bogenref) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    } else {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
        editormodel::bogenanfang(b, x1, y1);
        editormodel::bogenende(b, x2, y2);
    }
}

bool genullt(const Elementtabelle& t, int32_t ref) {
    if (ref < bogenref) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0;
    }
    return t.boegen[static_cast<std::size_t>(ref - bogenref)].radius == 0;
}

void nulle(Elementtabelle& t, int32_t ref) {
    if (ref < bogenref) {
        editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        l.x1 = l.y1 = l.x2 = l.y2 = 0;
    } else {
        t.boegen[static_cast<std::size_t>(ref - bogenref)].radius = 0;
    }
}

void suchnachbar(const Elementtabelle& t, double x, double y, int32_t ausgenommen, double& ox, double& oy,
                 int32_t& gefunden, int16_t& flag) {
    gefunden = 0;
    double best = suchstart;
    const auto pruefe = [&](double ax, double ay, double bx, double by, int32_t ref) {
        // The distance is at least |dx| and at least |dy|: ends that far off cannot be nearer.
        if (!(std::fabs(x - ax) < best && std::fabs(y - ay) < best))
            return;
        const double d = std::hypot(x - ax, y - ay);
        if (d < best) {
            best = d;
            gefunden = ref;
            ox = bx;
            oy = by;
        }
    };
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        if (j == ausgenommen)
            continue;
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
        pruefe(l.x1, l.y1, l.x2, l.y2, j);
        pruefe(l.x2, l.y2, l.x1, l.y1, j);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        if (k == ausgenommen - bogenref)
            continue;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        editormodel::bogenanfang(t.boegen[static_cast<std::size_t>(k)], sx, sy);
        editormodel::bogenende(t.boegen[static_cast<std::size_t>(k)], ex, ey);
        pruefe(sx, sy, ex, ey, bogenref + k);
        pruefe(ex, ey, sx, sy, bogenref + k);
    }
    flag = best <= nachbartol ? 0 : 1;
}

namespace {

// One side of eckelemente: the chain from `ref` away from P.
void kette(const Elementtabelle& t, int32_t ref, double px, double py, double tol, Kette& k, int16_t& anzahl) {
    anzahl = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    elementenden(t, ref, x1, y1, x2, y2);
    double fx = 0, fy = 0;
    if (bei(x1, y1, px, py, tol))
        fx = x2, fy = y2;
    else if (bei(x2, y2, px, py, tol))
        fx = x1, fy = y1;
    else
        return;
    int32_t aktuell = ref;
    for (;;) {
        k[static_cast<std::size_t>(anzahl++)] = aktuell;
        double ox = fx, oy = fy;
        int32_t f = 0;
        int16_t flag = 1;
        suchnachbar(t, fx, fy, aktuell, ox, oy, f, flag);
        if (flag == 1 || anzahl == 5)
            return;
        fx = ox, fy = oy;
        aktuell = f;
    }
}

} // namespace

void eckelemente(const editormodel::Modell& m, int32_t i, Kette& ketteb, int16_t& anzahlb, Kette& kettea,
                 int16_t& anzahla) {
    anzahla = 0;
    anzahlb = 0;
    const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
    kette(m.tabelle, e.refa, e.x, e.y, amecktolA, kettea, anzahla);
    kette(m.tabelle, e.refb, e.x, e.y, amecktolB, ketteb, anzahlb);
}

void tangentpruef(Elementtabelle& t, double x, double y, int16_t& anzahl) {
    anzahl = 0;
    for (int runde = 0; runde < linienrunden; ++runde) {
        bool geteilt = false;
        for (int32_t j = 0; j < t.linienanzahl && !geteilt; ++j) {
            editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
            // A point that is to be split off lies within the line's box, give or take the
            // position tolerance.
            if (x < std::min(l.x1, l.x2) - boxrand || x > std::max(l.x1, l.x2) + boxrand ||
                y < std::min(l.y1, l.y2) - boxrand || y > std::max(l.y1, l.y2) + boxrand)
                continue;
            const double laenge = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            const double d1 = std::hypot(x - l.x1, y - l.y1);
            const double d2 = std::hypot(x - l.x2, y - l.y2);
            if (!(d1 <= laenge && d1 >= linienendtol && d2 >= linienendtol))
                continue;
            double w = 0;
            double ax = l.x1, ay = l.y1, bx = l.x2, by = l.y2;
            winkelx(&ax, &ay, &bx, &by, &w);
            const double qx = l.x1 + d1 * std::cos(w);
            const double qy = l.y1 + d1 * std::sin(w);
            if (!bei(qx, qy, x, y, linienlagetol) || d2 < mindeststueck || d1 < mindeststueck)
                continue;
            editormodel::Linie neu = l;
            neu.x1 = x;
            neu.y1 = y;
            if (!editormodel::haengelinie(t, neu))
                return;  // table full: no split, nothing changed
            editormodel::Linie& alt = t.linien[static_cast<std::size_t>(j)];
            alt.x2 = x;
            alt.y2 = y;
            ++anzahl;
            geteilt = true;
        }
        if (!geteilt)
            break;
    }
    for (int runde = 0; runde < bogenrunden; ++runde) {
        bool geteilt = false;
        for (int32_t k = 0; k < t.boegenanzahl && !geteilt; ++k) {
            editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(k)];
            b.startwinkel = editormodel::faltewinkel(b.startwinkel);
            b.endwinkel = editormodel::faltewinkel(b.endwinkel);
            // A point on the circle lies within its box, give or take the circle tolerance.
            if (std::fabs(x - b.mx) > b.radius + kreistol + boxrand ||
                std::fabs(y - b.my) > b.radius + kreistol + boxrand)
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            editormodel::bogenanfang(b, sx, sy);
            editormodel::bogenende(b, ex, ey);
            if (bei(sx, sy, x, y, bogenendtol) || bei(ex, ey, x, y, bogenendtol))
                continue;
            if (std::fabs(std::hypot(x - b.mx, y - b.my) - b.radius) > kreistol)
                continue;
            double mx = b.mx, my = b.my, qx = x, qy = y, w = 0;
            winkelx(&mx, &my, &qx, &qy, &w);
            const double a1 = b.startwinkel * editormodel::gradzurad;
            const double a2 = b.endwinkel * editormodel::gradzurad;
            int16_t aussen = 1;
            editormodel::imbogen(b.mx, b.my, a1, a2, x, y, aussen);
            if (aussen != 0 || b.radius * ccwsweep(a1, w) < mindeststueck ||
                b.radius * ccwsweep(w, a2) < mindeststueck)
                continue;
            editormodel::Bogen neu = b;
            neu.startwinkel = w * editormodel::radzugrad;
            if (!editormodel::haengebogen(t, neu))
                return;
            t.boegen[static_cast<std::size_t>(k)].endwinkel = w * editormodel::radzugrad;
            ++anzahl;
            geteilt = true;
        }
        if (!geteilt)
            break;
    }
}

namespace {

// One side of eckelemente2. False when the whole call gives up (fehler 1 already set).
bool kette2(const Elementtabelle& t, int32_t ref, double px, double py, double sx, double sy, double ex,
            double ey, Kette& k, int16_t& anzahl, int16_t& fehler) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    elementenden(t, ref, x1, y1, x2, y2);
    double fx = 0, fy = 0;
    if (bei(x1, y1, px, py, punkttol))
        fx = x2, fy = y2;
    else if (bei(x2, y2, px, py, punkttol))
        fx = x1, fy = y1;
    else {
        fehler = 1;
        return false;
    }
    const auto amziel = [&](double ax, double ay) {
        return bei(ax, ay, sx, sy, punkttol) || bei(ax, ay, ex, ey, punkttol);
    };
    if (amziel(fx, fy)) {
        k[0] = ref;
        anzahl = 1;
        return true;
    }
    int32_t aktuell = ref;
    for (;;) {
        k[static_cast<std::size_t>(anzahl++)] = aktuell;
        double ox = fx, oy = fy;
        int32_t f = 0;
        int16_t flag = 1;
        suchnachbar(t, fx, fy, aktuell, ox, oy, f, flag);
        fehler = flag;
        const bool keiner = flag == 1 || bei(ox, oy, px, py, punkttol);
        if (anzahl == 6 || keiner)
            return true;
        fx = ox, fy = oy;
        aktuell = f;
        if (amziel(fx, fy)) {
            k[static_cast<std::size_t>(anzahl++)] = aktuell;
            return true;
        }
    }
}

} // namespace

void eckelemente2(const editormodel::Modell& m, Rundbogentabelle& rundbogen, int32_t i, Kette& ketteb,
                  int16_t& anzahlb, Kette& kettea, int16_t& anzahla, double sx, double sy, double ex, double ey,
                  int16_t& fehler) {
    fehler = 0;
    anzahla = 0;
    anzahlb = 0;
    const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
    const Elementtabelle& t = m.tabelle;
    if (genullt(t, e.refa) || genullt(t, e.refb)) {
        fehler = 1;
        rundbogen[static_cast<std::size_t>(i)].radius = 0;
        return;
    }
    if (!kette2(t, e.refa, e.x, e.y, sx, sy, ex, ey, kettea, anzahla, fehler) ||
        !kette2(t, e.refb, e.x, e.y, sx, sy, ex, ey, ketteb, anzahlb, fehler)) {
        rundbogen[static_cast<std::size_t>(i)].radius = 0;
        return;
    }
}

} // namespace rounding
