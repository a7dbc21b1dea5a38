// An index of the element ends of the table that follows the passes while they move, refit, zero
// and delete elements: the ends near a point, in the order in which a plain scan of the table meets
// them (lines by index, start before end, then arcs by index, start before end), so that a search
// over the index finds what the scan would find. With `nachkontur` the ends of each contour number
// are kept apart and a search sees only the contour it names. No Qt.
#pragma once

#include "elementtabelle.h"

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

class Endenindex {
  public:
    // Ends of the counted lines and arcs of t (either kind may be left out); `zelle` is the cell
    // size, best about the reach of the searches. With `seite` 0 or 1 only the starts or only the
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
    struct Zelle {
        int32_t ix, iy, kontur;
        bool operator==(const Zelle& z) const { return ix == z.ix && iy == z.iy && kontur == z.kontur; }
    };
    // The keys of one cell in ascending order: up to `innen` of them in the cell itself, more in a
    // tree of their own (a crowded point keeps its searches and changes logarithmic).
    struct Fach {
        static constexpr int innen = 6;
        Zelle zelle;
        int32_t anzahl = 0;
        int32_t schluessel[innen] = {};
        std::unique_ptr<std::set<int32_t>> viele;
    };
    // Cells are numbered within 32 bits; ends farther out go to the list that every search visits.
    static constexpr double zellgrenze_ = 2e9;
    bool zelleVon(double x, double y, int32_t kontur, Zelle& z) const;
    int32_t konturvon(int32_t ref) const;
    void trageein(int64_t schluessel);
    // The cell's number, -1 when it has none / a number for it, made when it has none.
    int32_t fachvon(const Zelle& z) const;
    int32_t fachfuer(const Zelle& z);
    static uint64_t streuwert(const Zelle& z);
    static void hinein(Fach& f, int32_t schluessel);
    static void heraus(Fach& f, int32_t schluessel);
    // Calls f(key) for the keys of the cell above `ab`, ascending, while f answers true.
    template <class F> static void durch(const Fach& f, int64_t ab, F&& fn);
    template <class F> void zellen(double x, double y, double r, int32_t kontur, F&& f) const;

    const editormodel::Elementtabelle& t_;
    double zelle_;
    bool nachkontur_;
    int seite_;
    std::function<bool(int32_t)> aufnehmen_;
    std::vector<Fach> faecher_;
    // Open addressing from a cell to its number in faecher_ (-1: empty slot).
    std::vector<int32_t> tafel_;
    uint64_t maske_ = 0;
    std::set<int64_t> weit_;  // ends too far out for the cells, or not finite: seen by every search
    // Where each key was entered: the number of its cell, when zustand_ says 1.
    std::vector<int32_t> ortfach_;
    std::vector<char> zustand_;  // 0 absent, 1 in a cell, 2 in weit_
};

// Walks the cells of side `zelle` (indexes clamped to +-grenze) that the box of half-width r around
// (x, y) touches, x outer, y inner, as f(ix, iy); stops where f answers false. None for a box that is
// not finite.
template <class F> inline void zellbereich(double x, double y, double r, double zelle, double grenze, F&& f) {
    const double ax = std::max(std::floor((x - r) / zelle), -grenze);
    const double bx = std::min(std::floor((x + r) / zelle), grenze);
    const double ay = std::max(std::floor((y - r) / zelle), -grenze);
    const double by = std::min(std::floor((y + r) / zelle), grenze);
    if (!(ax <= bx) || !(ay <= by))
        return;
    for (int64_t ix = static_cast<int64_t>(ax); ix <= static_cast<int64_t>(bx); ++ix)
        for (int64_t iy = static_cast<int64_t>(ay); iy <= static_cast<int64_t>(by); ++iy)
            if (!f(static_cast<int32_t>(ix), static_cast<int32_t>(iy)))
                return;
}

template <class F> inline void Endenindex::zellen(double x, double y, double r, int32_t kontur, F&& f) const {
    zellbereich(x, y, r, zelle_, zellgrenze_, [&](int32_t ix, int32_t iy) {
        const int32_t fach = fachvon(Zelle{ix, iy, nachkontur_ ? kontur : 0});
        return fach < 0 || f(faecher_[static_cast<std::size_t>(fach)]);
    });
}

template <class F> inline void Endenindex::durch(const Fach& f, int64_t ab, F&& fn) {
    if (f.viele) {
        const auto von = ab < 0 ? f.viele->begin() : f.viele->upper_bound(static_cast<int32_t>(std::min<int64_t>(ab, INT32_MAX)));
        for (auto it = von; it != f.viele->end(); ++it)
            if (!fn(int64_t{*it}))
                return;
        return;
    }
    for (int32_t k = 0; k < f.anzahl; ++k)
        if (f.schluessel[k] > ab && !fn(int64_t{f.schluessel[k]}))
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
    zellen(x, y, reichweite, kontur, [&](const Fach& fach) {
        durch(fach, ab, pruefe_bis_treffer);
        return true;
    });
    return bester;
}

} // namespace editorops
