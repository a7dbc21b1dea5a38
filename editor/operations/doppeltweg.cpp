// Duplicate and tiny-element removal.
//
// The plain duplicate search compares every pair of an object, deletes the later copy and starts its
// scan again. A deletion never makes two other elements duplicates, so the result is the same as
// taking every element in order and deleting its later copies; the copies are found through an index
// of both ends per object and deleted together at the end.
#include "doppeltweg.h"

#include "endenschieben.h"
#include "geometrie.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Elements entered by a key of their object and the cells of both ends, chained by key from a table
// of open addressing. A copy within the tolerance has its ends in the cells of [v - tol, v + tol]
// around each end coordinate (rounding is monotone), so a search visits only elements whose key is
// that of the same object and near cells for both ends, also when many ends meet at one point. Keys
// that collide only add candidates, which the caller tests anyway.
class Doppelindex {
  public:
    Doppelindex(double zelle, double tol, std::size_t anzahl) : zelle_(zelle), tol_(tol) {
        std::size_t groesse = 16;
        while (groesse < 2 * anzahl)
            groesse *= 2;
        kopf_.assign(groesse, -1);
        maske_ = groesse - 1;
        eintraege_.reserve(anzahl);
    }
    // At most the `anzahl` elements of the constructor.
    void fuegeein(int32_t objekt, double x1, double y1, double x2, double y2, int32_t id) {
        const uint64_t s = schluessel(objekt, zelle(x1), zelle(y1), zelle(x2), zelle(y2));
        int32_t& kopf = kopf_[slot(s)];
        eintraege_.push_back(Eintrag{s, id, kopf});
        kopf = static_cast<int32_t>(eintraege_.size() - 1);
    }
    // Numbers of the elements (perhaps more than once) whose keys are those of the object and of the
    // cells around (x1, y1) and (x2, y2); with `beiderum` also around (x2, y2) and (x1, y1).
    template <typename F>
    void umgebung(int32_t objekt, double x1, double y1, double x2, double y2, bool beiderum, F&& f) const {
        const double p[4] = {x1, y1, x2, y2};
        int64_t lo[4], hi[4];
        for (int k = 0; k < 4; ++k) {
            lo[k] = zelle(p[k] - tol_);
            hi[k] = zelle(p[k] + tol_);
        }
        for (int a = 0; a < (beiderum ? 4 : 2); a += 2) {
            const int b = 2 - a;
            for (int64_t c0 = lo[a]; c0 <= hi[a]; ++c0)
                for (int64_t c1 = lo[a + 1]; c1 <= hi[a + 1]; ++c1)
                    for (int64_t c2 = lo[b]; c2 <= hi[b]; ++c2)
                        for (int64_t c3 = lo[b + 1]; c3 <= hi[b + 1]; ++c3) {
                            const uint64_t s = schluessel(objekt, c0, c1, c2, c3);
                            for (int32_t e = kopf_[slot(s)]; e >= 0; e = eintraege_[static_cast<std::size_t>(e)].weiter)
                                f(eintraege_[static_cast<std::size_t>(e)].id);
                        }
        }
    }

  private:
    struct Eintrag {
        uint64_t s;
        int32_t id;
        int32_t weiter;  // the next entry of the same key, -1 for none
    };
    int64_t zelle(double v) const {
        // Shifted by an odd fraction, so that round coordinates lie inside a cell, not on its border.
        const double z = std::floor(v / zelle_ + 0.318);
        return z > -1e15 && z < 1e15 ? static_cast<int64_t>(z) : (z > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15));
    }
    static uint64_t schluessel(int32_t objekt, int64_t c0, int64_t c1, int64_t c2, int64_t c3) {
        uint64_t h = static_cast<uint64_t>(objekt);
        for (const int64_t c : {c0, c1, c2, c3}) {
            h = (h ^ static_cast<uint64_t>(c)) * 0x9E3779B97F4A7C15ULL;
            h ^= h >> 29;
        }
        return h;
    }
    // The slot that holds the chain of key s, or the empty one where it would go.
    std::size_t slot(uint64_t s) const {
        std::size_t p = (s ^ (s >> 32)) & maske_;
        while (kopf_[p] >= 0 && eintraege_[static_cast<std::size_t>(kopf_[p])].s != s)
            p = (p + 1) & maske_;
        return p;
    }
    double zelle_, tol_;
    std::vector<Eintrag> eintraege_;
    std::vector<int32_t> kopf_;  // first entry of a key's chain, -1 for an empty slot
    std::size_t maske_ = 0;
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

void doppeltweg(Modell& m, Bogenspeicher* speicher) {
    Elementtabelle& t = m.tabelle;
    std::vector<char> linieweg(static_cast<std::size_t>(t.linienanzahl), 0);
    std::vector<char> bogenweg(static_cast<std::size_t>(t.boegenanzahl), 0);
    std::vector<int32_t> kandidaten;

    int32_t budget = t.linienanzahl - 2;
    if (budget > 0) {
        Doppelindex duplikate(64 * linientol, linientol, static_cast<std::size_t>(t.linienanzahl));
        for (int32_t j = 0; j < t.linienanzahl; ++j) {
            const Linie& l = t.linien[j];
            duplikate.fuegeein(l.objekt, l.x1, l.y1, l.x2, l.y2, j);
        }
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
            duplikate.umgebung(a.objekt, a.x1, a.y1, a.x2, a.y2, true, sammle);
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
        Doppelindex duplikate(64 * bogenendtol, bogenendtol, static_cast<std::size_t>(t.boegenanzahl));
        for (int32_t j = 0; j < t.boegenanzahl; ++j) {
            if (speicher) {
                const Bogenspeicher::Enden g = speicher->enden(t.boegen[j]);
                e[j] = {g.sx, g.sy, g.ex, g.ey};
            } else {
                e[j] = enden(t.boegen[j]);
            }
            duplikate.fuegeein(t.boegen[j].objekt, e[j].sx, e[j].sy, e[j].ex, e[j].ey, j);
        }
        for (int32_t i = 0; i < t.boegenanzahl && budget > 0; ++i) {
            if (bogenweg[i])
                continue;
            kandidaten.clear();
            duplikate.umgebung(t.boegen[i].objekt, e[i].sx, e[i].sy, e[i].ex, e[i].ey, false, [&](int32_t j) {
                if (j > i && !bogenweg[j] && doppelbogen(t.boegen[i], e[i], t.boegen[j], e[j]))
                    kandidaten.push_back(j);
            });
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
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
