// An index of the element ends of the table that follows the passes while they move, refit, zero
// and delete elements: the ends near a point, in the order in which a plain scan of the table meets
// them (lines by index, start before end, then arcs by index, start before end), so that a search
// over the index finds what the scan would find. With `nachkontur` the ends of each contour number
// are kept apart and a search sees only the contour it names. No Qt.
#pragma once

#include "elementtabelle.h"
#include "werttafel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace editorops {

// Key of one end: 2 * reference (line index, or 100000 + arc index) + 0 for the start, 1 for the end.
// Keys ascend in the order of the plain scan.
inline int64_t endschluessel(int32_t ref, int ende) { return int64_t{ref} * 2 + ende; }
inline int32_t schluesselref(int64_t k) { return static_cast<int32_t>(k / 2); }
inline int schluesselende(int64_t k) { return static_cast<int>(k % 2); }
constexpr int64_t ersterbogenschluessel = int64_t{editormodel::bogenref} * 2;

// The point of one end as the table gives it now (arcs through their angles in degrees).
void endpunkt(const editormodel::Elementtabelle& t, int64_t schluessel, double& x, double& y);

// A cell of a grid of ends, by contour (0 where contours are not kept apart).
struct Endenzelle {
    int32_t ix, iy, kontur;
    bool operator==(const Endenzelle& z) const { return ix == z.ix && iy == z.iy && kontur == z.kontur; }
};

// Grids of ends: cells are numbered within 32 bits (ends farther out go to a list every search
// visits), and shifted by an odd fraction of a cell, so that round coordinates, where many ends tend to
// meet, lie inside a cell and a search mostly reads one or two cells.
constexpr double endenzellgrenze = 2e9;
constexpr double endenzellversatz = 0.318;
// The cell of side `zelle` of the end (x, y) of contour `kontur`; false when it lies beyond the cells.
inline bool endenzellevon(double x, double y, double zelle, int32_t kontur, Endenzelle& z) {
    int64_t ix = 0, iy = 0;
    if (!editormodel::zellevon(x, y, zelle, endenzellgrenze, ix, iy, endenzellversatz))
        return false;
    z = {static_cast<int32_t>(ix), static_cast<int32_t>(iy), kontur};
    return true;
}

struct Endenzellregel {
    using Schluessel = Endenzelle;
    static uint64_t streu(const Endenzelle& z) { return editormodel::mische(z.ix, z.iy, z.kontur); }
    static bool gleich(const Endenzelle& a, const Endenzelle& b) { return a == b; }
};
// The occupied cells, numbered 0, 1, 2, ... as they come (nummer: -1 for a cell that has none;
// nummerfuer: made when it has none).
using Zelltafel = editormodel::Nummerntafel<Endenzellregel>;

// The keys of one cell in ascending order: up to `innen` of them in the cell itself, more in a tree of
// their own (a crowded point keeps its searches and changes logarithmic).
class Schluesselfach {
  public:
    void hinein(int32_t s);
    void heraus(int32_t s);
    bool leer() const { return viele_ ? viele_->empty() : anzahl_ == 0; }
    std::size_t anzahl() const { return viele_ ? viele_->size() : static_cast<std::size_t>(anzahl_); }
    // Calls fn(key) for the keys above `ab`, ascending, while fn answers true.
    template <class F> void durch(int64_t ab, F&& fn) const;

    // The keys above a bound, ascending, one by one (for merging several cells and trees).
    class Lauf {
      public:
        Lauf(const Schluesselfach& f, int64_t ab);
        Lauf(const std::set<int32_t>& menge, int64_t ab);
        bool fertig() const { return baum_ ? it_ == ende_ : p_ == e_; }
        int32_t wert() const { return baum_ ? *it_ : *p_; }
        void weiter() {
            if (baum_)
                ++it_;
            else
                ++p_;
        }

      private:
        bool baum_ = false;
        const int32_t* p_ = nullptr;
        const int32_t* e_ = nullptr;
        std::set<int32_t>::const_iterator it_, ende_;
    };

  private:
    static constexpr int innen = 6;
    int32_t anzahl_ = 0;
    int32_t schluessel_[innen] = {};
    std::unique_ptr<std::set<int32_t>> viele_;
};

class Endenindex {
  public:
    // Ends of the counted lines and arcs of t (either kind may be left out); `zelle` is the cell
    // size, best about twice the reach of the searches (the grid is shifted off round coordinates,
    // so that a search mostly reads one or two cells). With `seite` 0 or 1 only the starts or only the
    // ends are kept; `aufnehmen` (a reference) may leave out elements that never take part.
    Endenindex(const editormodel::Elementtabelle& t, double zelle, bool linien = true, bool boegen = true,
               bool nachkontur = false, int seite = -1, std::function<bool(int32_t)> aufnehmen = {});

    // Takes both ends of an element out (its cells as they were entered) / enters them anew from the
    // table. Call entferne before an element changes and fuegeein after.
    void entferne(int32_t ref);
    void fuegeein(int32_t ref);

    // The smallest key above `ab` and below `bis` whose end lies near (x, y) (its x and its y each
    // less than `reichweite` away; the caller's test decides) and for which pruefe(key) holds; -1 for
    // none.
    template <class F>
    int64_t erster(double x, double y, double reichweite, int32_t kontur, int64_t ab, F&& pruefe,
                   int64_t bis = INT64_MAX) const;
    // Calls besuche(key) for every end near (x, y) as above (the caller tests the distance), in no
    // particular order; besuche answers false to stop.
    void alle(double x, double y, double reichweite, int32_t kontur,
              const std::function<bool(int64_t)>& besuche) const;
    // Number of ends whose x and y each differ from (x, y) by less than tol, counted up to `bis`.
    int zaehle(double x, double y, double tol, int bis) const;

  private:
    int32_t konturvon(int32_t ref) const;
    void trageein(int64_t schluessel);
    template <class F> void zellen(double x, double y, double r, int32_t kontur, F&& f) const;

    const editormodel::Elementtabelle& t_;
    double zelle_;
    bool nachkontur_;
    int seite_;
    std::function<bool(int32_t)> aufnehmen_;
    Zelltafel tafel_;
    std::vector<Schluesselfach> faecher_;  // by the number of the cell
    std::set<int64_t> weit_;  // ends too far out for the cells, or not finite: seen by every search
    // Where each key was entered: the number of its cell, when zustand_ says 1.
    std::vector<int32_t> ortfach_;
    std::vector<char> zustand_;  // 0 absent, 1 in a cell, 2 in weit_
};

using editormodel::zellbereich;

template <class F> inline void Endenindex::zellen(double x, double y, double r, int32_t kontur, F&& f) const {
    zellbereich(x, y, r, zelle_, endenzellversatz, endenzellgrenze, [&](int32_t ix, int32_t iy) {
        const int32_t fach = tafel_.nummer(Endenzelle{ix, iy, nachkontur_ ? kontur : 0});
        return fach < 0 || f(faecher_[static_cast<std::size_t>(fach)]);
    });
}

template <class F> inline void Schluesselfach::durch(int64_t ab, F&& fn) const {
    if (viele_) {
        const auto von = ab < 0 ? viele_->begin() : viele_->upper_bound(static_cast<int32_t>(std::min<int64_t>(ab, INT32_MAX)));
        for (auto it = von; it != viele_->end(); ++it)
            if (!fn(int64_t{*it}))
                return;
        return;
    }
    for (int32_t k = 0; k < anzahl_; ++k)
        if (schluessel_[k] > ab && !fn(int64_t{schluessel_[k]}))
            return;
}

template <class F>
int64_t Endenindex::erster(double x, double y, double reichweite, int32_t kontur, int64_t ab, F&& pruefe,
                           int64_t bis) const {
    int64_t bester = -1;
    // Keys above `ab` in ascending order, up to the first that passes.
    const auto pruefe_bis_treffer = [&](int64_t s) {
        if (s >= bis || (bester >= 0 && s >= bester))
            return false;
        if (!pruefe(s))
            return true;
        bester = s;
        return false;
    };
    if (!weit_.empty()) {
        // Far ends of other contours are no candidates when the contours are kept apart.
        for (auto it = weit_.upper_bound(ab); it != weit_.end(); ++it)
            if (konturvon(schluesselref(*it)) == (nachkontur_ ? kontur : 0) && !pruefe_bis_treffer(*it))
                break;
    }
    zellen(x, y, reichweite, kontur, [&](const Schluesselfach& fach) {
        fach.durch(ab, pruefe_bis_treffer);
        return true;
    });
    return bester;
}

} // namespace editorops
