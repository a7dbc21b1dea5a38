// Corner tracing and splitting of the corner rounding.
#include "eckenverfolgung.h"

#include "boxraster.h"
#include "geomlibladen.h"
#include "werttafel.h"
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

// Model units: cell size of the end index (at least twice the reach of a joined end).
constexpr double zellgroesse = 0.05;
// Coordinates beyond this go into the list every search visits.
constexpr double rastergrenze = 1e12;
// Elements whose box covers more cells than this are visited by every box search.
constexpr int64_t grossezellen = 64;

// Key of cell (ix, iy): the shared key of a cell; beyond 2^31 cells, cells far apart share a key,
// which only brings extra candidates.
using editormodel::zellschluessel;

// The key of the cell of (x, y); false beyond the grid. Its bound is one of coordinates (not of cell
// numbers, as zellevon's): a point within it in x and in y has a cell, any other goes to the list that
// every search reads.
bool zellnummer(double x, double y, uint64_t& z) {
    if (!(std::fabs(x) < rastergrenze && std::fabs(y) < rastergrenze))
        return false;
    z = zellschluessel(static_cast<int64_t>(editormodel::zellzahl(x, zellgroesse)),
                       static_cast<int64_t>(editormodel::zellzahl(y, zellgroesse)));
    return true;
}

} // namespace

Endenindex::Endenindex(const Elementtabelle& t)
    : t_(t), zellen_(2 * static_cast<std::size_t>(t.linienanzahl + t.boegenanzahl)),
      boxen_(static_cast<std::size_t>(t.linienanzahl + t.boegenanzahl)) {
    // Box cells about as large as an average element.
    double summe = 0;
    int32_t anzahl = 0;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
        const double g = std::max(std::fabs(l.x2 - l.x1), std::fabs(l.y2 - l.y1));
        if (std::isfinite(g))
            summe += g, ++anzahl;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const double g = 2 * t.boegen[static_cast<std::size_t>(k)].radius;
        if (std::isfinite(g))
            summe += g, ++anzahl;
    }
    boxzelle_ = std::max(zellgroesse, anzahl > 0 ? summe / anzahl : 1.0);
    for (int32_t j = 0; j < t.linienanzahl; ++j)
        aktualisiere(j);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        aktualisiere(bogenref + k);
}

void Endenindex::boxeintragen(int32_t ref) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (ref < bogenref) {
        const editormodel::Linie& l = t_.linien[static_cast<std::size_t>(ref)];
        x0 = std::min(l.x1, l.x2), x1 = std::max(l.x1, l.x2);
        y0 = std::min(l.y1, l.y2), y1 = std::max(l.y1, l.y2);
    } else {
        const editormodel::Bogen& b = t_.boegen[static_cast<std::size_t>(ref - bogenref)];
        x0 = b.mx - std::fabs(b.radius), x1 = b.mx + std::fabs(b.radius);
        y0 = b.my - std::fabs(b.radius), y1 = b.my + std::fabs(b.radius);
    }
    const double rand = kreistol + boxrand;
    x0 -= rand, y0 -= rand, x1 += rand, y1 += rand;
    if (!(std::fabs(x0) < rastergrenze && std::fabs(x1) < rastergrenze && std::fabs(y0) < rastergrenze &&
          std::fabs(y1) < rastergrenze)) {
        grosse_.push_back(ref);
        return;
    }
    const auto ix0 = static_cast<int64_t>(editormodel::zellzahl(x0, boxzelle_));
    const auto ix1 = static_cast<int64_t>(editormodel::zellzahl(x1, boxzelle_));
    const auto iy0 = static_cast<int64_t>(editormodel::zellzahl(y0, boxzelle_));
    const auto iy1 = static_cast<int64_t>(editormodel::zellzahl(y1, boxzelle_));
    if ((ix1 - ix0 + 1) * (iy1 - iy0 + 1) > grossezellen) {
        grosse_.push_back(ref);
        return;
    }
    for (int64_t ix = ix0; ix <= ix1; ++ix)
        for (int64_t iy = iy0; iy <= iy1; ++iy) {
            std::vector<int32_t>& zelle = boxen_.liste(zellschluessel(ix, iy));
            if (zelle.empty() || zelle.back() != ref)
                zelle.push_back(ref);
        }
}

const std::vector<int32_t>& Endenindex::elementeam(double x, double y) const {
    kandidaten_.assign(grosse_.begin(), grosse_.end());
    if (std::fabs(x) < rastergrenze && std::fabs(y) < rastergrenze) {
        const auto ix = static_cast<int64_t>(editormodel::zellzahl(x, boxzelle_));
        const auto iy = static_cast<int64_t>(editormodel::zellzahl(y, boxzelle_));
        if (const auto* l = boxen_.finde(zellschluessel(ix, iy)))
            kandidaten_.insert(kandidaten_.end(), l->begin(), l->end());
    } else {
        for (int32_t j = 0; j < t_.linienanzahl; ++j)
            kandidaten_.push_back(j);
        for (int32_t k = 0; k < t_.boegenanzahl; ++k)
            kandidaten_.push_back(bogenref + k);
    }
    std::sort(kandidaten_.begin(), kandidaten_.end());
    kandidaten_.erase(std::unique(kandidaten_.begin(), kandidaten_.end()), kandidaten_.end());
    return kandidaten_;
}

void Endenindex::elementeimbereich(double x0, double y0, double x1, double y1, std::vector<int32_t>& aus) const {
    aus.assign(grosse_.begin(), grosse_.end());
    if (!(std::fabs(x0) < rastergrenze && std::fabs(x1) < rastergrenze && std::fabs(y0) < rastergrenze &&
          std::fabs(y1) < rastergrenze) ||
        !(x0 <= x1 && y0 <= y1)) {
        for (int32_t j = 0; j < t_.linienanzahl; ++j)
            aus.push_back(j);
        for (int32_t k = 0; k < t_.boegenanzahl; ++k)
            aus.push_back(bogenref + k);
    } else {
        const auto ix0 = static_cast<int64_t>(editormodel::zellzahl(x0, boxzelle_));
        const auto ix1 = static_cast<int64_t>(editormodel::zellzahl(x1, boxzelle_));
        const auto iy0 = static_cast<int64_t>(editormodel::zellzahl(y0, boxzelle_));
        const auto iy1 = static_cast<int64_t>(editormodel::zellzahl(y1, boxzelle_));
        for (int64_t ix = ix0; ix <= ix1; ++ix)
            for (int64_t iy = iy0; iy <= iy1; ++iy) {
                if (const auto* l = boxen_.finde(zellschluessel(ix, iy)))
                    aus.insert(aus.end(), l->begin(), l->end());
            }
    }
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
}

void Endenindex::eintragen(double x, double y, int32_t ref) {
    uint64_t z = 0;
    if (!zellnummer(x, y, z)) {
        ueberall_.push_back(ref);
        return;
    }
    std::vector<int32_t>& zelle = zellen_.liste(z);
    if (zelle.empty() || zelle.back() != ref)
        zelle.push_back(ref);
}

void Endenindex::aktualisiere(int32_t ref) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    elementenden(t_, ref, x1, y1, x2, y2);
    eintragen(x1, y1, ref);
    eintragen(x2, y2, ref);
    boxeintragen(ref);
}

void Endenindex::suchnachbar(double x, double y, int32_t ausgenommen, double& ox, double& oy, int32_t& gefunden,
                             int16_t& flag) const {
    uint64_t z0 = 0;
    kandidaten_.assign(ueberall_.begin(), ueberall_.end());
    if (zellnummer(x, y, z0)) {
        const auto ix = static_cast<int64_t>(editormodel::zellzahl(x, zellgroesse));
        const auto iy = static_cast<int64_t>(editormodel::zellzahl(y, zellgroesse));
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                if (const auto* l = zellen_.finde(zellschluessel(ix + dx, iy + dy)))
                    kandidaten_.insert(kandidaten_.end(), l->begin(), l->end());
            }
    }
    // The candidates in the order of the full search: lines, then arcs, by index.
    std::sort(kandidaten_.begin(), kandidaten_.end());
    kandidaten_.erase(std::unique(kandidaten_.begin(), kandidaten_.end()), kandidaten_.end());
    double best = suchstart;
    int32_t g = 0;
    double bx = ox, by = oy;
    for (int32_t ref : kandidaten_) {
        if (ref == ausgenommen)
            continue;
        if (ref < bogenref ? ref >= t_.linienanzahl : ref - bogenref >= t_.boegenanzahl)
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        elementenden(t_, ref, x1, y1, x2, y2);
        const double d1 = std::hypot(x - x1, y - y1);
        if (d1 < best)
            best = d1, g = ref, bx = x2, by = y2;
        const double d2 = std::hypot(x - x2, y - y2);
        if (d2 < best)
            best = d2, g = ref, bx = x1, by = y1;
    }
    if (best <= nachbartol) {
        gefunden = g;
        ox = bx;
        oy = by;
        flag = 0;
        return;
    }
    rounding::suchnachbar(t_, x, y, ausgenommen, ox, oy, gefunden, flag);
}

namespace {

// One side of eckelemente: the chain from `ref` away from P.
void nachbar(const Elementtabelle& t, const Endenindex* index, double x, double y, int32_t ausgenommen, double& ox,
             double& oy, int32_t& gefunden, int16_t& flag) {
    if (index)
        index->suchnachbar(x, y, ausgenommen, ox, oy, gefunden, flag);
    else
        suchnachbar(t, x, y, ausgenommen, ox, oy, gefunden, flag);
}

void kette(const Elementtabelle& t, int32_t ref, double px, double py, double tol, Kette& k, int16_t& anzahl,
           const Endenindex* index) {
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
        nachbar(t, index, fx, fy, aktuell, ox, oy, f, flag);
        if (flag == 1 || anzahl == 5)
            return;
        fx = ox, fy = oy;
        aktuell = f;
    }
}

} // namespace

void eckelemente(const editormodel::Modell& m, int32_t i, Kette& ketteb, int16_t& anzahlb, Kette& kettea,
                 int16_t& anzahla, const Endenindex* index) {
    anzahla = 0;
    anzahlb = 0;
    const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
    kette(m.tabelle, e.refa, e.x, e.y, amecktolA, kettea, anzahla, index);
    kette(m.tabelle, e.refb, e.x, e.y, amecktolB, ketteb, anzahlb, index);
}

namespace {

// Splits line j at Q when Q lies inside it; false when it does not (or there is no room).
bool linieteilen(Elementtabelle& t, int32_t j, double x, double y, Endenindex* index, bool& voll) {
    editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
    // A point that is to be split off lies within the line's box, give or take the position tolerance.
    if (x < std::min(l.x1, l.x2) - boxrand || x > std::max(l.x1, l.x2) + boxrand ||
        y < std::min(l.y1, l.y2) - boxrand || y > std::max(l.y1, l.y2) + boxrand)
        return false;
    const double laenge = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    const double d1 = std::hypot(x - l.x1, y - l.y1);
    const double d2 = std::hypot(x - l.x2, y - l.y2);
    if (!(d1 <= laenge && d1 >= linienendtol && d2 >= linienendtol))
        return false;
    double w = 0;
    double ax = l.x1, ay = l.y1, bx = l.x2, by = l.y2;
    winkelx(&ax, &ay, &bx, &by, &w);
    const double qx = l.x1 + d1 * std::cos(w);
    const double qy = l.y1 + d1 * std::sin(w);
    if (!bei(qx, qy, x, y, linienlagetol) || d2 < mindeststueck || d1 < mindeststueck)
        return false;
    editormodel::Linie neu = l;
    neu.x1 = x;
    neu.y1 = y;
    if (!editormodel::haengelinie(t, neu)) {
        voll = true;  // table full: no split, nothing changed
        return false;
    }
    editormodel::Linie& alt = t.linien[static_cast<std::size_t>(j)];
    alt.x2 = x;
    alt.y2 = y;
    if (index) {
        index->aktualisiere(j);
        index->aktualisiere(t.linienanzahl - 1);
    }
    return true;
}

void falte(editormodel::Bogen& b) {
    b.startwinkel = editormodel::faltewinkel(b.startwinkel);
    b.endwinkel = editormodel::faltewinkel(b.endwinkel);
}

// Splits arc k at Q when Q lies inside it.
bool bogenteilen(Elementtabelle& t, int32_t k, double x, double y, Endenindex* index, bool& voll) {
    editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(k)];
    falte(b);
    // A point on the circle lies within its box, give or take the circle tolerance.
    if (std::fabs(x - b.mx) > b.radius + kreistol + boxrand || std::fabs(y - b.my) > b.radius + kreistol + boxrand)
        return false;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    editormodel::bogenanfang(b, sx, sy);
    editormodel::bogenende(b, ex, ey);
    if (bei(sx, sy, x, y, bogenendtol) || bei(ex, ey, x, y, bogenendtol))
        return false;
    if (std::fabs(std::hypot(x - b.mx, y - b.my) - b.radius) > kreistol)
        return false;
    double mx = b.mx, my = b.my, qx = x, qy = y, w = 0;
    winkelx(&mx, &my, &qx, &qy, &w);
    const double a1 = b.startwinkel * editormodel::gradzurad;
    const double a2 = b.endwinkel * editormodel::gradzurad;
    int16_t aussen = 1;
    editormodel::imbogen(b.mx, b.my, a1, a2, x, y, aussen);
    if (aussen != 0 || b.radius * ccwsweep(a1, w) < mindeststueck || b.radius * ccwsweep(w, a2) < mindeststueck)
        return false;
    editormodel::Bogen neu = b;
    neu.startwinkel = w * editormodel::radzugrad;
    if (!editormodel::haengebogen(t, neu)) {
        voll = true;
        return false;
    }
    t.boegen[static_cast<std::size_t>(k)].endwinkel = w * editormodel::radzugrad;
    if (index) {
        index->aktualisiere(bogenref + k);
        index->aktualisiere(bogenref + t.boegenanzahl - 1);
    }
    return true;
}

} // namespace

void tangentpruef(Elementtabelle& t, double x, double y, int16_t& anzahl, Endenindex* index) {
    anzahl = 0;
    bool voll = false;
    std::vector<int32_t> kandidaten;
    // Each round scans from the first element again and splits the first one that Q lies inside.
    for (int runde = 0; runde < linienrunden && !voll; ++runde) {
        bool geteilt = false;
        if (index) {
            kandidaten = index->elementeam(x, y);
            for (int32_t j : kandidaten) {
                if (j >= bogenref || j >= t.linienanzahl)
                    break;
                if ((geteilt = linieteilen(t, j, x, y, index, voll)) || voll)
                    break;
            }
        } else {
            for (int32_t j = 0; j < t.linienanzahl && !geteilt && !voll; ++j)
                geteilt = linieteilen(t, j, x, y, index, voll);
        }
        if (voll)
            return;
        if (!geteilt)
            break;
        ++anzahl;
    }
    if (index && !index->gefaltet) {
        // Every arc is folded by the full scans; with the index once for all.
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            falte(t.boegen[static_cast<std::size_t>(k)]);
        index->gefaltet = true;
    }
    for (int runde = 0; runde < bogenrunden; ++runde) {
        bool geteilt = false;
        if (index) {
            kandidaten = index->elementeam(x, y);
            for (int32_t r : kandidaten) {
                if (r < bogenref)
                    continue;
                if (r - bogenref >= t.boegenanzahl)
                    break;
                if ((geteilt = bogenteilen(t, r - bogenref, x, y, index, voll)) || voll)
                    break;
            }
        } else {
            for (int32_t k = 0; k < t.boegenanzahl && !geteilt && !voll; ++k)
                geteilt = bogenteilen(t, k, x, y, index, voll);
        }
        if (voll || !geteilt)
            return;
        ++anzahl;
    }
}

namespace {

// Model units: a meeting of a fillet and an element this close to one of the fillet's ends is the
// junction at its tangent point (the editor's own end tolerance).
constexpr double filletknoten = 0.001;

} // namespace

editorops::Huelle filletbox(double mx, double my, double r, double a1, double a2) {
    return editorops::bogenhuelle(mx, my, r, a1, a2, filletknoten);
}

bool filletkreuzt(const Elementtabelle& t, const std::vector<int32_t>& kandidaten, double mx, double my, double r,
                  double a1, double a2, const int32_t* ausgenommen, int anzahl) {
    const double sx = mx + r * std::cos(a1), sy = my + r * std::sin(a1);
    const double ex = mx + r * std::cos(a2), ey = my + r * std::sin(a2);
    const editorops::Huelle box = filletbox(mx, my, r, a1, a2);
    const auto fremd = [&](double x, double y, int16_t flag) {
        return flag == 1 && std::hypot(x - sx, y - sy) > filletknoten && std::hypot(x - ex, y - ey) > filletknoten;
    };
    for (int32_t ref : kandidaten) {
        if (ref < 0 || (ref < bogenref ? ref >= t.linienanzahl : ref - bogenref >= t.boegenanzahl))
            continue;
        if (std::find(ausgenommen, ausgenommen + anzahl, ref) != ausgenommen + anzahl || genullt(t, ref))
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int16_t f1 = 0, f2 = 0;
        // Elements (or their circles) wholly beside the fillet's box cannot meet it.
        if (ref < bogenref) {
            const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
            if (!box.trifft(editorops::linienhuelle(l.x1, l.y1, l.x2, l.y2, 0)))
                continue;
            geomlib::klschnittpunktneu(l.x1, l.y1, l.x2, l.y2, mx, my, r, a1, a2, x1, y1, f1, x2, y2, f2);
        } else {
            const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
            const double rb = std::fabs(b.radius);
            if (!box.trifft({b.mx - rb, b.my - rb, b.mx + rb, b.my + rb}))
                continue;
            geomlib::kschnittpunkt(mx, my, r, a1, a2, b.mx, b.my, b.radius, b.startwinkel * editormodel::gradzurad,
                                   b.endwinkel * editormodel::gradzurad, x1, y1, f1, x2, y2, f2);
        }
        if (fremd(x1, y1, f1) || fremd(x2, y2, f2))
            return true;
    }
    return false;
}

namespace {

// One side of eckelemente2. False when the whole call gives up (fehler 1 already set). ziel: 1 when
// the chain ends at S, 2 at E, 0 when it stops before either.
bool kette2(const Elementtabelle& t, int32_t ref, double px, double py, double sx, double sy, double ex,
            double ey, Kette& k, int16_t& anzahl, int16_t& fehler, int& ziel, const Endenindex* index) {
    ziel = 0;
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
        ziel = bei(ax, ay, sx, sy, punkttol) ? 1 : (bei(ax, ay, ex, ey, punkttol) ? 2 : 0);
        return ziel != 0;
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
        nachbar(t, index, fx, fy, aktuell, ox, oy, f, flag);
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
                  int16_t& fehler, const Endenindex* index, bool* amziel) {
    fehler = 0;
    anzahla = 0;
    anzahlb = 0;
    if (amziel)
        *amziel = false;
    const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
    const Elementtabelle& t = m.tabelle;
    if (genullt(t, e.refa) || genullt(t, e.refb)) {
        fehler = 1;
        rundbogen[static_cast<std::size_t>(i)].radius = 0;
        return;
    }
    int ziela = 0, zielb = 0;
    if (!kette2(t, e.refa, e.x, e.y, sx, sy, ex, ey, kettea, anzahla, fehler, ziela, index) ||
        !kette2(t, e.refb, e.x, e.y, sx, sy, ex, ey, ketteb, anzahlb, fehler, zielb, index)) {
        rundbogen[static_cast<std::size_t>(i)].radius = 0;
        return;
    }
    if (amziel)
        *amziel = ziela != 0 && zielb != 0 && ziela != zielb;
}

} // namespace rounding
