// Outline tracing, splitting and the strip piece.
//
// The trace takes, after every step, the first element in order-list order whose start or end meets
// the current point. Instead of scanning the whole order list each time, the ends are grouped once per
// trace in a grid of cells of the agreement tolerance; a point can only agree with ends in its own and
// the eight neighbouring cells, and the lowest position among those is the one the plain scan finds.
#include "konturverfolgung.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editorintake {

using namespace editormodel;

namespace {

// Two element ends agree when they differ by less than this in x and in y (model units).
constexpr double endtol = 0.001;
// Arcs are looked at only when the point lies in the square of half-side radius + this about the centre.
constexpr double bogenrand = 0.1;
// teilelement: half length of the perpendicular through the point; the foot and the radius must agree
// with the point within endtol.
constexpr double lotlaenge = 200;
constexpr double pihalbe = 1.5707963267949;

bool gleich(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < endtol && std::fabs(ay - by) < endtol;
}


} // namespace

void elementtreffer(const Elementtabelle& t, int32_t ref, double px, double py, double qx, double qy, double x[2],
                    double y[2], int16_t ok[2]) {
    x[0] = x[1] = y[0] = y[1] = 0;
    ok[0] = ok[1] = 0;
    if (ref >= bogenref) {
        const Bogen& b = t.boegen[ref - bogenref];
        geomlib::klschnittpunktneu(px, py, qx, qy, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                   b.endwinkel * gradzurad, x[0], y[0], ok[0], x[1], y[1], ok[1]);
    } else {
        const Linie& l = t.linien[ref];
        linienschnitt(px, py, qx, qy, l.x1, l.y1, l.x2, l.y2, x[0], y[0], ok[0]);
    }
}

void elementanfang(const Elementtabelle& t, int32_t ref, double& x, double& y) {
    if (ref >= bogenref) {
        bogenanfang(t.boegen[ref - bogenref], x, y);
    } else {
        x = t.linien[ref].x1;
        y = t.linien[ref].y1;
    }
}

void elementende(const Elementtabelle& t, int32_t ref, double& x, double& y) {
    if (ref >= bogenref) {
        bogenende(t.boegen[ref - bogenref], x, y);
    } else {
        x = t.linien[ref].x2;
        y = t.linien[ref].y2;
    }
}

Endenraster::Endenraster(const Elementtabelle& t) : t_(t) {
    const int32_t n = t.elementanzahl();
    std::size_t groesse = 16;
    while (groesse < 4 * static_cast<std::size_t>(n))
        groesse *= 2;
    tafel_.assign(groesse, -1);
    maske_ = groesse - 1;
    // (cell, position) for every end, in ascending position; an element whose ends share a cell is
    // entered there once.
    std::vector<int32_t> fachvon, position;
    fachvon.reserve(2 * static_cast<std::size_t>(n));
    position.reserve(2 * static_cast<std::size_t>(n));
    const auto trage = [&](double x, double y, int32_t p, int32_t& f) {
        f = -1;
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12)
            return;
        f = fachfuer(zelle(x), zelle(y));
        fachvon.push_back(f);
        position.push_back(p);
    };
    for (int32_t p = 0; p < n; ++p) {
        double x = 0, y = 0;
        int32_t f1 = -1, f2 = -1;
        elementanfang(t, t.reihenfolge[p], x, y);
        trage(x, y, p, f1);
        elementende(t, t.reihenfolge[p], x, y);
        trage(x, y, p, f2);
        if (f1 >= 0 && f2 == f1) {
            fachvon.pop_back();
            position.pop_back();
        }
    }
    anfang_.assign(zellen_.size() + 1, 0);
    for (const int32_t f : fachvon)
        ++anfang_[static_cast<std::size_t>(f) + 1];
    for (std::size_t c = 0; c < zellen_.size(); ++c)
        anfang_[c + 1] += anfang_[c];
    positionen_.resize(position.size());
    std::vector<int32_t> naechste(anfang_.begin(), anfang_.end() - 1);
    for (std::size_t k = 0; k < position.size(); ++k)
        positionen_[static_cast<std::size_t>(naechste[static_cast<std::size_t>(fachvon[k])]++)] = position[k];
}

int32_t Endenraster::suche(double cx, double cy, int32_t ohne, int16_t& seite) const {
    // Ends lie within 1e12; a point farther out (or not finite) meets none.
    if (!(std::fabs(cx) < 2e12) || !(std::fabs(cy) < 2e12))
        return -1;
    const int64_t zx = zelle(cx), zy = zelle(cy);
    int32_t best = -1;
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const int32_t f = fach(zx + dx, zy + dy);
            if (f < 0)
                continue;
            // Ascending: the first that meets C is the cell's lowest.
            for (int32_t k = anfang_[static_cast<std::size_t>(f)]; k < anfang_[static_cast<std::size_t>(f) + 1]; ++k) {
                const int32_t p = positionen_[static_cast<std::size_t>(k)];
                if (best >= 0 && p >= best)
                    break;
                int16_t s = 0;
                if (trifft(p, cx, cy, ohne, s)) {
                    best = p;
                    seite = s;
                    break;
                }
            }
        }
    return best;
}

int64_t Endenraster::zelle(double v) { return static_cast<int64_t>(std::floor(v / endtol)); }

uint64_t Endenraster::streuwert(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<uint64_t>(y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h;
}

int32_t Endenraster::fach(int64_t x, int64_t y) const {
    for (uint64_t p = streuwert(x, y) & maske_;; p = (p + 1) & maske_) {
        const int32_t f = tafel_[p];
        if (f < 0 || (zellen_[static_cast<std::size_t>(f)].x == x && zellen_[static_cast<std::size_t>(f)].y == y))
            return f;
    }
}

int32_t Endenraster::fachfuer(int64_t x, int64_t y) {
    uint64_t p = streuwert(x, y) & maske_;
    for (; tafel_[p] >= 0; p = (p + 1) & maske_)
        if (zellen_[static_cast<std::size_t>(tafel_[p])].x == x && zellen_[static_cast<std::size_t>(tafel_[p])].y == y)
            return tafel_[p];
    tafel_[p] = static_cast<int32_t>(zellen_.size());
    zellen_.push_back({x, y});
    return tafel_[p];
}

bool Endenraster::trifft(int32_t p, double cx, double cy, int32_t ohne, int16_t& seite) const {
    const int32_t ref = t_.reihenfolge[p];
    if (ref == ohne)
        return false;
    if (ref >= bogenref) {
        const Bogen& b = t_.boegen[ref - bogenref];
        const double h = b.radius + bogenrand;
        if (cx < b.mx - h || cx > b.mx + h || cy < b.my - h || cy > b.my + h)
            return false;
    }
    double x = 0, y = 0;
    elementanfang(t_, ref, x, y);
    if (gleich(x, y, cx, cy)) {
        seite = 1;
        return true;
    }
    elementende(t_, ref, x, y);
    if (gleich(x, y, cx, cy)) {
        seite = 2;
        return true;
    }
    return false;
}

void kontursuche(const Elementtabelle& t, int32_t start, Umrissliste& liste, int16_t& fehler) {
    kontursuche(Endenraster(t), start, liste, fehler);
}

void kontursuche(const Endenraster& raster, int32_t start, Umrissliste& liste, int16_t& fehler) {
    const Elementtabelle& t = raster.tabelle();
    fehler = 1;
    liste.assign(1, start);
    double cx = 0, cy = 0, zx = 0, zy = 0;
    elementanfang(t, start, cx, cy);
    elementende(t, start, zx, zy);
    int32_t letztes = start;
    for (;;) {
        int16_t seite = 0;
        const int32_t p = raster.suche(cx, cy, letztes, seite);
        if (p < 0)
            return;
        const int32_t ref = t.reihenfolge[p];
        liste.push_back(ref);
        if (seite == 1)
            elementende(t, ref, cx, cy);
        else
            elementanfang(t, ref, cx, cy);
        letztes = ref;
        if (static_cast<int32_t>(liste.size()) > maxumriss - 1)
            return;
        if (gleich(cx, cy, zx, zy)) {
            fehler = 0;
            return;
        }
    }
}

void teilelement(Elementtabelle& t, double px, double py, Umrissliste& liste, int16_t& fehler) {
    fehler = 1;
    for (const int32_t ref : liste) {
        double x = 0, y = 0;
        elementanfang(t, ref, x, y);
        if (gleich(x, y, px, py)) {
            fehler = 0;
            return;
        }
        elementende(t, ref, x, y);
        if (gleich(x, y, px, py)) {
            fehler = 0;
            return;
        }
    }
    for (const int32_t ref : liste) {
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            double cx = b.mx, cy = b.my, w = 0;
            winkelx(&cx, &cy, &px, &py, &w);
            int16_t aussen = 1;
            imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, px, py, aussen);
            if (aussen != 0 || std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius) >= endtol)
                continue;
            Bogen rest = b;
            rest.startwinkel = w * radzugrad;
            rest.endwinkel = b.endwinkel;
            rest.marke = 0;
            if (!haengebogen(t, rest))
                return;
            t.boegen[ref - bogenref].endwinkel = w * radzugrad;
            liste.push_back(bogenref + t.boegenanzahl - 1);
            fehler = 0;
            return;
        }
        Linie& l = t.linien[ref];
        double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
        winkelx(&x1, &y1, &x2, &y2, &w);
        const double qx = px - lotlaenge * std::cos(w + pihalbe), qy = py - lotlaenge * std::sin(w + pihalbe);
        const double rx = px + lotlaenge * std::cos(w + pihalbe), ry = py + lotlaenge * std::sin(w + pihalbe);
        double fx = 0, fy = 0;
        int16_t treffer = 0;
        linienschnitt(l.x1, l.y1, l.x2, l.y2, qx, qy, rx, ry, fx, fy, treffer);
        if (treffer != 1 || std::hypot(px - fx, py - fy) >= endtol)
            continue;
        // The new piece carries the split line's contour and object; a stale slot would mislead the
        // analysis that follows.
        Linie rest = l;
        rest.x1 = fx;
        rest.y1 = fy;
        rest.marke = 0;
        if (!haengelinie(t, rest))
            return;
        t.linien[ref].x2 = fx;
        t.linien[ref].y2 = fy;
        liste.push_back(t.linienanzahl - 1);
        fehler = 0;
        return;
    }
}

namespace {

// Touch test of one element against the edge points A and B.
void beruehrt(const Elementtabelle& t, int32_t ref, double ax, double ay, double bx, double by, int& beruehrungen,
              int& seite) {
    double sx = 0, sy = 0, ex = 0, ey = 0;
    elementanfang(t, ref, sx, sy);
    elementende(t, ref, ex, ey);
    if (gleich(ax, ay, sx, sy)) {
        ++beruehrungen;
        seite = 1;
    }
    if (gleich(ax, ay, ex, ey)) {
        ++beruehrungen;
        seite = 2;
    }
    if (gleich(bx, by, sx, sy)) {
        ++beruehrungen;
        seite = 1;
    }
    if (gleich(bx, by, ex, ey)) {
        ++beruehrungen;
        seite = 2;
    }
}

} // namespace

void konturstueck(const Elementtabelle& t, double ax, double ay, double bx, double by, Umrissliste& liste,
                  int16_t& fehler) {
    fehler = 0;
    Umrissliste stueck;
    int beruehrungen = 0, seite = 0;
    bool gewendet = false;
    const int32_t anzahl = static_cast<int32_t>(liste.size());
    for (int32_t k = 0; k < anzahl; ++k) {
        stueck.push_back(liste[k]);
        beruehrt(t, liste[k], ax, ay, bx, by, beruehrungen, seite);
        if (k == 0 && beruehrungen == 1 && anzahl > 1) {
            double sx = 0, sy = 0, ex = 0, ey = 0, s1x = 0, s1y = 0, e1x = 0, e1y = 0;
            elementanfang(t, liste[0], sx, sy);
            elementende(t, liste[0], ex, ey);
            elementanfang(t, liste[1], s1x, s1y);
            elementende(t, liste[1], e1x, e1y);
            const double vx = seite == 1 ? ex : sx, vy = seite == 1 ? ey : sy;
            if (gleich(s1x, s1y, vx, vy) || gleich(e1x, e1y, vx, vy))
                gewendet = true;
        }
        if ((beruehrungen == 1 && !gewendet) || beruehrungen > 1)
            break;
    }
    if (beruehrungen == 0 || (beruehrungen == 1 && gewendet)) {
        fehler = 1;
        return;
    }
    if (beruehrungen == 2) {
        liste = stueck;
        return;
    }
    for (int32_t k = anzahl - 1; k >= 0; --k) {
        stueck.push_back(liste[k]);
        beruehrt(t, liste[k], ax, ay, bx, by, beruehrungen, seite);
        if (beruehrungen > 1)
            break;
    }
    if (beruehrungen < 2)
        fehler = 1;
    else if (beruehrungen == 2)
        liste = stueck;
}

} // namespace editorintake
