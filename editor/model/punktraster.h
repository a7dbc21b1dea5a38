// Places, neighbour lists and a grid of square cells over element ends, for the searches that look
// for ends near a point.
//
// Ortsliste: the points grouped by their exact coordinates (0 and -0 are the same coordinate). Every
// place lists its points in ascending point number. Points with a coordinate that is not finite get
// no place: no comparison with them ever succeeds.
//
// Nachbarn: for every place the places near it, found along sorted lists; crowded places get none.
//
// Punktraster: the places sorted into square cells whose side is a power of two, so that the cell of
// a coordinate is found without rounding. A query with a reach r visits every place whose x and y
// each differ from the point asked by less than r (and some farther ones: callers still apply their
// own test). Coordinates so large that the cell number would not be finite get a cell of their own
// per value; at that size two different values are always far apart.
//
// Ortsbaum: the places in a tree of boxes, each node splitting its places in halves across the longer
// side of its box, for searches that prune whole nodes by a bound on the distance or by a key.
#pragma once

#include "werttafel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace editormodel {

// Sorts (key, id) pairs by key, stably (equal keys keep their order).
struct Schluesselpaar {
    uint64_t schluessel;
    int32_t id;
};
void radixsortiere(std::vector<Schluesselpaar>& a);

class Ortsliste {
  public:
    // Groups n points; x[k], y[k] is point k.
    Ortsliste(const std::vector<double>& x, const std::vector<double>& y);
    // The same places, numbered along a Z-curve over square cells of side 2^exponent, so that places
    // near each other get numbers near each other (searches that walk along the drawing then find
    // their data close together in memory); within a cell in the order of their lowest point. The
    // places of one cell get consecutive numbers, and Nachbarn uses the cells. Places with a cell
    // number beyond 2^31 in either axis lie in no cell and come last.
    Ortsliste(const std::vector<double>& x, const std::vector<double>& y, int exponent);

    int32_t anzahl() const { return static_cast<int32_t>(ortx_.size()); }
    // The place of point k, -1 when a coordinate is not finite.
    int32_t ort(int32_t k) const { return ortvonpunkt_[k]; }
    double x(int32_t o) const { return ortx_[o]; }
    double y(int32_t o) const { return orty_[o]; }
    // Points of place o: punkte()[anfang(o)] to punkte()[anfang(o + 1) - 1], ascending.
    int32_t anfang(int32_t o) const { return anfang_[o]; }
    const std::vector<int32_t>& punkte() const { return punkte_; }

    // The cells of the numbering along a Z-curve (none for the plain grouping): side 2^zellexponent(),
    // cell c at whole cell numbers zellx(c), zelly(c), holding the places zellanfang(c) to
    // zellanfang(c + 1) - 1; zellschluessel() ascending.
    bool hatzellen() const { return !zellanfang_.empty(); }
    int zellexponent() const { return zellexponent_; }
    int32_t zellenanzahl() const { return static_cast<int32_t>(zellschluessel_.size()); }
    int32_t zellx(int32_t c) const { return zellx_[c]; }
    int32_t zelly(int32_t c) const { return zelly_[c]; }
    int32_t zellanfang(int32_t c) const { return zellanfang_[c]; }
    const std::vector<uint64_t>& zellschluessel() const { return zellschluessel_; }
    // Z-curve key of the cell at whole cell numbers ix, iy (each within +-2^31).
    static uint64_t zschluessel(int64_t ix, int64_t iy) {
        constexpr int64_t halb = int64_t{1} << 31;
        return spreize(static_cast<uint32_t>(ix + halb)) | (spreize(static_cast<uint32_t>(iy + halb)) << 1);
    }

  private:
    void gruppiere(const std::vector<double>& x, const std::vector<double>& y);
    // The bits of v in the even places.
    static uint64_t spreize(uint64_t v) {
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
        v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
        v = (v | (v << 2)) & 0x3333333333333333ull;
        v = (v | (v << 1)) & 0x5555555555555555ull;
        return v;
    }

    std::vector<int32_t> ortvonpunkt_;
    std::vector<double> ortx_, orty_;
    std::vector<int32_t> anfang_;
    std::vector<int32_t> punkte_;
    int zellexponent_ = 0;
    std::vector<uint64_t> zellschluessel_;
    std::vector<int32_t> zellx_, zelly_;
    std::vector<int32_t> zellanfang_;
};

// For every place, the places whose x and y each differ from its own by less than a reach (itself
// included). A crowded place gets no list (its searches use a Punktraster instead), so the lists
// never cost more than `hoechstens` entries a place. Over places numbered along cells no narrower
// than the reach (nor wider than eight reaches) that few places share with many others (on average
// no more than 16), the lists come from the place's own cell and the
// cells next to it, and a place is crowded when more than `hoechstens` places lie within the reach,
// or more than 8 * `hoechstens` in the cells looked at. Otherwise they are found along the places
// sorted by x, and a place with more than `hoechstens` places within the reach in x alone is
// crowded.
class Nachbarn {
  public:
    Nachbarn(const Ortsliste& orte, double reichweite, int32_t hoechstens);

    double reichweite() const { return reichweite_; }
    bool gedraengt(int32_t o) const { return anfang_[o] < 0; }
    // The list of place o: liste()[anfang(o)] to liste()[ende(o) - 1], in no particular order.
    int32_t anfang(int32_t o) const { return anfang_[o]; }
    int32_t ende(int32_t o) const { return ende_[o]; }
    const std::vector<int32_t>& liste() const { return liste_; }

  private:
    void auszellen(const Ortsliste& orte, int32_t hoechstens);

    double reichweite_;
    std::vector<int32_t> anfang_, ende_, liste_;
};

class Punktraster {
  public:
    // Cells of side 2^exponent over the places of `orte`.
    Punktraster(const Ortsliste& orte, int exponent);

    int32_t zellenanzahl() const { return static_cast<int32_t>(anfang_.size()) - 1; }
    // The cell of place o.
    int32_t zelle(int32_t o) const { return zellevonort_[o]; }
    // Places of cell z: orte()[anfang(z)] to orte()[anfang(z + 1) - 1], in ascending place number.
    int32_t anfang(int32_t z) const { return anfang_[z]; }
    const std::vector<int32_t>& orte() const { return orte_; }

    // Calls besucher(z) for every cell that may hold a place whose x and y each differ from (x, y)
    // by less than reichweite; stops when besucher returns true. A point with a coordinate that is
    // not finite has no such cells.
    template <class F> void zellen(double x, double y, double reichweite, F&& besucher) const {
        Bereich bx{}, by{};
        if (!bereich(x, reichweite, bx) || !bereich(y, reichweite, by))
            return;
        for (double ix = bx.von;; ix = weiter(ix)) {
            for (double iy = by.von;; iy = weiter(iy)) {
                const int32_t z = suchezelle(ix, iy, static_cast<uint8_t>((bx.fern ? 1 : 0) | (by.fern ? 2 : 0)));
                if (z >= 0 && besucher(z))
                    return;
                if (iy >= by.bis)
                    break;
            }
            if (ix >= bx.bis)
                break;
        }
    }

  private:
    struct Bereich {
        double von, bis;
        bool fern;
    };

    double achse(double v, bool& fern) const {
        const double q = std::floor(v * skala_) + 0.0;  // + 0.0 turns -0 into 0
        fern = !std::isfinite(q);
        return fern ? v + 0.0 : q;
    }
    // Cells of one axis from v - r to v + r; rounding is monotonic, so every coordinate within the
    // reach lies in them. False for a value that is not finite.
    bool bereich(double v, double r, Bereich& b) const {
        if (!std::isfinite(v))
            return false;
        bool fern = false;
        const double q = achse(v, fern);
        if (fern) {
            b = {q, q, true};  // at this size the neighbouring values lie far beyond any reach
            return true;
        }
        bool f1 = false, f2 = false;
        b.von = achse(v - r, f1);
        b.bis = achse(v + r, f2);
        b.fern = false;
        if (f1)
            b.von = q;
        if (f2)
            b.bis = q;
        return true;
    }
    // The next whole number above a whole number held as a double.
    static double weiter(double q) {
        return std::fabs(q) < 4503599627370496.0 ? q + 1 : std::max(q + 1, std::nextafter(q, INFINITY));  // 2^52
    }
    static uint64_t streuwert(double ix, double iy, uint8_t fern);
    // Bit of a cell in the occupancy map (cells taken modulo 2^seite_ in each axis, so that
    // neighbours share memory); -1 for cells outside its range, which are always looked up.
    int64_t bit(double ix, double iy, uint8_t fern) const {
        constexpr double grenze = 4e18;
        if (fern != 0 || !(std::fabs(ix) < grenze) || !(std::fabs(iy) < grenze))
            return -1;
        const int64_t maske = (int64_t{1} << seite_) - 1;
        return (static_cast<int64_t>(ix) & maske) | ((static_cast<int64_t>(iy) & maske) << seite_);
    }
    int32_t suchezelle(double ix, double iy, uint8_t fern) const {
        const int64_t b = bit(ix, iy, fern);
        if (b >= 0 && !((belegt_[b >> 6] >> (b & 63)) & 1))
            return -1;
        return zellen_.nummer(Zelle{ix, iy, fern}, streuwert(ix, iy, fern));
    }

    double skala_;
    std::vector<int32_t> zellevonort_;
    std::vector<int32_t> anfang_;
    std::vector<int32_t> orte_;
    // A cell's coordinates are whole numbers held as doubles; `fern` (bit 1 for x, 2 for y) marks
    // a coordinate whose cell number would not be finite, whose cell then is the value itself.
    struct Zelle {
        double ix, iy;
        uint8_t fern;
    };
    struct Zellregel {
        using Schluessel = Zelle;
        static uint64_t streu(const Zelle& z) { return streuwert(z.ix, z.iy, z.fern); }
        static bool gleich(const Zelle& a, const Zelle& b) { return a.ix == b.ix && a.iy == b.iy && a.fern == b.fern; }
    };
    // The cells by number.
    Nummerntafel<Zellregel> zellen_;
    // Occupancy map: a clear bit means that no cell with that bit exists. Its side grows with the
    // number of places (few bits set), up to 4096.
    std::vector<uint64_t> belegt_;
    int seite_ = 6;
};

class Ortsbaum {
  public:
    // Nodes of at most this many places are leaves.
    static constexpr int32_t blatt = 8;
    struct Knoten {
        double xmin, xmax, ymin, ymax;  // the box of its places
        int32_t anfang, ende;           // its places: orte()[anfang] to orte()[ende - 1]
        int32_t links, rechts;          // its two halves, -1 for a leaf
    };

    explicit Ortsbaum(const Ortsliste& orte);

    // knoten()[0] is the root, every node before its halves (none when there are no places).
    const std::vector<Knoten>& knoten() const { return knoten_; }
    const std::vector<int32_t>& orte() const { return orte_; }

  private:
    int32_t baue(const Ortsliste& orte, int32_t anfang, int32_t ende);

    std::vector<Knoten> knoten_;
    std::vector<int32_t> orte_;
};

} // namespace editormodel
