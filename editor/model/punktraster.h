// A fixed grid of square cells over points, for the searches that look for element ends near a
// point. A query with a reach r visits every point whose x and y each differ from the point asked
// by less than r (and some farther ones: callers still apply their own test). Points too far out
// for the grid (or not finite) are visited by every query.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace editormodel {

class Punktraster {
  public:
    explicit Punktraster(double zellgroesse) : zelle_(zellgroesse) {}

    // id names the point for the caller; gruppe is passed back with it (points of one element).
    void fuegeein(double x, double y, int32_t id, int32_t gruppe = 0);
    // Sorts the points into their cells; call once after the last fuegeein.
    void baue();

    // Calls besucher(punkt) for every point near (x, y) as described above, in the order in which
    // the points were added within each cell.
    template <class F> void besuche(double x, double y, double reichweite, F&& besucher) const {
        for (const Eintrag& e : ueberall_)
            besucher(e);
        int64_t ix0 = 0, ix1 = 0, iy0 = 0, iy1 = 0;
        // Rounding is monotonic, so a coordinate within the reach lies within these cells.
        if (!zellbereich(x, reichweite, ix0, ix1) || !zellbereich(y, reichweite, iy0, iy1))
            return;
        for (int64_t ix = ix0; ix <= ix1; ++ix)
            for (int64_t iy = iy0; iy <= iy1; ++iy) {
                const int32_t z = suchezelle(ix, iy);
                if (z < 0)
                    continue;
                for (int32_t k = anfang_[z]; k < anfang_[z + 1]; ++k)
                    besucher(punkte_[k]);
            }
    }

    // Calls besucher(punkt) for every point, cell by cell.
    template <class F> void alle(F&& besucher) const {
        for (const Eintrag& e : punkte_)
            besucher(e);
        for (const Eintrag& e : ueberall_)
            besucher(e);
    }

    struct Eintrag {
        double x, y;
        int32_t id;
        int32_t gruppe;
    };

  private:
    struct Roh {
        int64_t ix, iy;
        Eintrag e;
    };

    // Cell numbers are kept within 32 bits (beyond them points go to the visited-by-all list).
    bool zellevon(double x, double y, int64_t& ix, int64_t& iy) const {
        const double qx = std::floor(x / zelle_), qy = std::floor(y / zelle_);
        if (!(std::fabs(qx) < grenze) || !(std::fabs(qy) < grenze))
            return false;
        ix = static_cast<int64_t>(qx);
        iy = static_cast<int64_t>(qy);
        return true;
    }
    // Cells from (v - r) to (v + r) that can hold points; false when there are none.
    bool zellbereich(double v, double r, int64_t& von, int64_t& bis) const {
        const double a = std::max(std::floor((v - r) / zelle_), -grenze);
        const double b = std::min(std::floor((v + r) / zelle_), grenze);
        if (!(a <= b))
            return false;
        von = static_cast<int64_t>(a);
        bis = static_cast<int64_t>(b);
        return true;
    }
    static uint64_t streuwert(int64_t ix, int64_t iy);
    int32_t suchezelle(int64_t ix, int64_t iy) const;
    // The number of the cell, a new number when it is not yet in the table.
    int32_t zelle(int64_t ix, int64_t iy);

    static constexpr double grenze = 2e9;
    double zelle_;
    std::vector<Roh> eingang_;
    std::vector<Eintrag> ueberall_;
    struct Fach {
        int32_t ix, iy;
        int32_t zelle;  // -1: empty
    };

    // Points by cell; cell z holds punkte_[anfang_[z]] to punkte_[anfang_[z + 1] - 1].
    std::vector<int32_t> anfang_;
    std::vector<Eintrag> punkte_;
    // Open-addressing table from a cell's coordinates to its number.
    std::vector<Fach> tafel_;
    uint64_t maske_ = 0;
};

} // namespace editormodel
