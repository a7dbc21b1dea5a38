// An index of the element ends of the table that follows the passes while they move, refit, zero
// and delete elements: the ends near a point, in the order in which a plain scan of the table meets
// them (lines by index, start before end, then arcs by index, start before end), so that a search
// over the index finds what the scan would find. With `nachkontur` the ends of each contour number
// are kept apart and a search sees only the contour it names. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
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
    // size, best about the reach of the searches.
    Endenindex(const editormodel::Elementtabelle& t, double zelle, bool linien = true, bool boegen = true,
               bool nachkontur = false);

    // Takes both ends of an element out (its cells as they were entered) / enters them anew from the
    // table. Call entferne before an element changes and fuegeein after.
    void entferne(int32_t ref);
    void fuegeein(int32_t ref);

    // The smallest key above `ab` whose end lies near (x, y) (its x and its y each less than
    // `reichweite` away; the caller's test decides) and for which pruefe(key) holds; -1 for none.
    int64_t erster(double x, double y, double reichweite, int32_t kontur, int64_t ab,
                   const std::function<bool(int64_t)>& pruefe) const;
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
    struct Streuung {
        std::size_t operator()(const Zelle& z) const {
            uint64_t h = static_cast<uint32_t>(z.ix) * 0x9E3779B97F4A7C15ull;
            h ^= (static_cast<uint32_t>(z.iy) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2));
            h ^= (static_cast<uint32_t>(z.kontur) + 0x85EBCA6Bull + (h << 6) + (h >> 2));
            return static_cast<std::size_t>(h);
        }
    };
    bool zelleVon(double x, double y, int32_t kontur, Zelle& z) const;
    int32_t konturvon(int32_t ref) const;
    void trageein(int64_t schluessel);
    template <class F> void zellen(double x, double y, double r, int32_t kontur, F&& f) const;

    const editormodel::Elementtabelle& t_;
    double zelle_;
    bool nachkontur_;
    std::unordered_map<Zelle, std::set<int64_t>, Streuung> faecher_;
    std::set<int64_t> weit_;  // ends too far out for the cells, or not finite: seen by every search
    // Where each key was entered: its cell, or `imweiten` / `fehlt`.
    std::vector<Zelle> ort_;
    std::vector<char> zustand_;  // 0 absent, 1 in a cell, 2 in weit_
};

} // namespace editorops
