// Duplicate and tiny-element removal.
//
// The plain duplicate search compares every pair of an object, deletes the later copy and starts its
// scan again. A deletion never makes two other elements duplicates, so the result is the same as
// taking every element in order and deleting its later copies; the copies are found through a grid
// of start points and deleted together at the end.
#include "doppeltweg.h"

#include "endenschieben.h"
#include "geometrie.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Duplicate lines: all four coordinates agree within this (strict).
constexpr double linientol = 0.0001;
// Duplicate arcs: ends agree within this (strict), samples lie on the other circle within this
// (inclusive).
constexpr double bogenendtol = 0.001;
constexpr double bogenprobetol = 0.01;
constexpr double zweipi = 6.28318530717959;
// killmini: elements shorter than this are bridged (lines by their squared length).
constexpr double minilaenge = 0.001;
constexpr double miniquadrat = 0.000001;

bool nahe(double x1, double y1, double x2, double y2, double tol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

// Points entered by number into cells of the given side.
class Startraster {
  public:
    explicit Startraster(double zelle) : zelle_(zelle) {}
    void fuegeein(double x, double y, int32_t id) { zellen_[schluessel(zelle(x), zelle(y))].push_back(id); }
    // Numbers of the points in the 3 x 3 cells around (x, y).
    template <typename F> void umgebung(double x, double y, F&& f) const {
        const int64_t ix = zelle(x), iy = zelle(y);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const auto z = zellen_.find(schluessel(ix + dx, iy + dy));
                if (z != zellen_.end())
                    for (const int32_t id : z->second)
                        f(id);
            }
    }

  private:
    int64_t zelle(double v) const {
        const double z = std::floor(v / zelle_);
        return z > -1e15 && z < 1e15 ? static_cast<int64_t>(z) : (z > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15));
    }
    static uint64_t schluessel(int64_t ix, int64_t iy) {
        return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(iy);
    }
    double zelle_;
    std::unordered_map<uint64_t, std::vector<int32_t>> zellen_;
};

bool doppellinie(const Linie& a, const Linie& b) {
    if (a.objekt != b.objekt)
        return false;
    return (nahe(a.x1, a.y1, b.x1, b.y1, linientol) && nahe(a.x2, a.y2, b.x2, b.y2, linientol)) ||
           (nahe(a.x1, a.y1, b.x2, b.y2, linientol) && nahe(a.x2, a.y2, b.x1, b.y1, linientol));
}

struct Bogenenden {
    double sx, sy, ex, ey;
};

Bogenenden enden(const Bogen& b) {
    Bogenenden e{};
    bogenanfang(b, e.sx, e.sy);
    bogenende(b, e.ex, e.ey);
    return e;
}

bool doppelbogen(const Bogen& a, const Bogenenden& ea, const Bogen& b, const Bogenenden& eb) {
    if (a.objekt != b.objekt)
        return false;
    if (!(std::fabs(a.mx - b.mx) <= a.radius + b.radius && std::fabs(a.my - b.my) <= a.radius + b.radius))
        return false;
    if (!nahe(ea.sx, ea.sy, eb.sx, eb.sy, bogenendtol) || !nahe(ea.ex, ea.ey, eb.ex, eb.ey, bogenendtol))
        return false;
    const double a1 = a.startwinkel * gradzurad, a2 = a.endwinkel * gradzurad;
    const double sweep = a1 < a2 ? a2 - a1 : a1 > a2 ? zweipi - a1 + a2 : zweipi;
    for (int k = 0; k <= 4; ++k) {
        const double w = a1 + k * (sweep / 4);
        double px = a.mx + a.radius * std::cos(w), py = a.my + a.radius * std::sin(w);
        double cx = b.mx, cy = b.my, u = 0;
        winkelx(&cx, &cy, &px, &py, &u);
        const double qx = b.mx + b.radius * std::cos(u), qy = b.my + b.radius * std::sin(u);
        if (!(std::fabs(qx - px) <= bogenprobetol && std::fabs(qy - py) <= bogenprobetol))
            return false;
    }
    return true;
}

} // namespace

void doppeltweg(Modell& m) {
    Elementtabelle& t = m.tabelle;
    std::vector<char> linieweg(static_cast<std::size_t>(t.linienanzahl), 0);
    std::vector<char> bogenweg(static_cast<std::size_t>(t.boegenanzahl), 0);
    std::vector<int32_t> kandidaten;

    int32_t budget = t.linienanzahl - 2;
    if (budget > 0) {
        Startraster raster(4 * linientol);
        for (int32_t j = 0; j < t.linienanzahl; ++j)
            raster.fuegeein(t.linien[j].x1, t.linien[j].y1, j);
        for (int32_t i = 0; i < t.linienanzahl && budget > 0; ++i) {
            if (linieweg[i])
                continue;
            const Linie& a = t.linien[i];
            kandidaten.clear();
            // The tests first, then the deletions in the order of j.
            const auto sammle = [&](int32_t j) {
                if (j > i && !linieweg[j] && doppellinie(a, t.linien[j]))
                    kandidaten.push_back(j);
            };
            raster.umgebung(a.x1, a.y1, sammle);
            raster.umgebung(a.x2, a.y2, sammle);
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
            for (const int32_t j : kandidaten) {
                linieweg[j] = 1;
                if (--budget == 0)
                    break;
            }
        }
    }

    // The arc part runs also when the line part found no budget or used it up.
    budget = t.boegenanzahl - 2;
    if (budget > 0) {
        std::vector<Bogenenden> e(static_cast<std::size_t>(t.boegenanzahl));
        Startraster raster(4 * bogenendtol);
        for (int32_t j = 0; j < t.boegenanzahl; ++j) {
            e[j] = enden(t.boegen[j]);
            raster.fuegeein(e[j].sx, e[j].sy, j);
        }
        for (int32_t i = 0; i < t.boegenanzahl && budget > 0; ++i) {
            if (bogenweg[i])
                continue;
            kandidaten.clear();
            raster.umgebung(e[i].sx, e[i].sy, [&](int32_t j) {
                if (j > i && !bogenweg[j] && doppelbogen(t.boegen[i], e[i], t.boegen[j], e[j]))
                    kandidaten.push_back(j);
            });
            std::sort(kandidaten.begin(), kandidaten.end());
            for (const int32_t j : kandidaten) {
                bogenweg[j] = 1;
                if (--budget == 0)
                    break;
            }
        }
    }
    loeschemarkierte(t, linieweg, bogenweg);
}

void killmini(Modell& m) {
    Elementtabelle& t = m.tabelle;
    const int32_t n = t.elementanzahl();
    Endenschieber schieber(m);
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        int16_t ergebnis = 1;
        if (ref >= bogenref) {
            const int32_t k = ref - bogenref;
            const Bogen b = t.boegen[k];
            if (b.radius == 0)
                continue;
            double laenge = 0;
            bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
            if (!(laenge < minilaenge))
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            bogenanfang(b, sx, sy);
            bogenende(b, ex, ey);
            schieber.verschiebe2(sx, sy, ex, ey, ergebnis, 2, k);
            if (ergebnis != 0)
                schieber.verschiebe2(ex, ey, sx, sy, ergebnis, 2, k);
            if (ergebnis == 0) {
                schieber.vergiss(ref);
                t.boegen[k].radius = 0;
            }
        } else {
            const Linie l = t.linien[ref];
            const double q = (l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1);
            if (!(q > 0 && q < miniquadrat))
                continue;
            schieber.verschiebe2(l.x1, l.y1, l.x2, l.y2, ergebnis, 1, ref);
            if (ergebnis != 0)
                schieber.verschiebe2(l.x2, l.y2, l.x1, l.y1, ergebnis, 1, ref);
            if (ergebnis == 0) {
                schieber.vergiss(ref);
                t.linien[ref] = Linie{0, 0, 0, 0, l.kontur, l.marke, l.objekt};
            }
        }
    }
    killklein(m);
}

} // namespace editorops
