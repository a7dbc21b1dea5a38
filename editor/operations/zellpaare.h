// An index of elements by two points each (a line's two ends, an arc's centre and its radius): the
// candidates whose first point lies in the cells around one point and whose second point lies in the
// cells around another. The exact tests stay with the caller. Many elements sharing their first point
// (lines meeting at one corner, arcs about one centre) are told apart by their second point, so a
// query at such a point does not visit them all. No Qt.
#pragma once

#include "werttafel.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace editorops {

class Zellpaare {
  public:
    // Square cells of the given size.
    explicit Zellpaare(double zelle) : zelle_(zelle) {}

    // Collects an element; call baue() after the last one and before the first query.
    void fuegeein(double px, double py, double qx, double qy, int32_t id) {
        const int64_t ix = zelle(px), iy = zelle(py);
        eintraege_.push_back({schluessel(ix, iy), ix, iy, zelle(qx), zelle(qy), id});
    }
    void baue();

    // Appends (in no particular order, each once) the elements whose first point lies in a cell next
    // to or at the cell of (px, py) and whose second point lies in a cell next to or at that of
    // (qx, qy); elements of a sparse place may come along although their second point lies elsewhere.
    // Points closer than one cell in x and in y are in neighbouring cells or the same.
    void umgebung(double px, double py, double qx, double qy, std::vector<int32_t>& ids) const;

    // The cell of v: floor(v / zelle), within [-1e15, 1e15], -1e15 when not a number.
    int64_t zelle(double v) const;

  private:
    struct Eintrag {
        uint64_t schluessel;
        int64_t px, py, qx, qy;
        int32_t id;
    };
    static uint64_t schluessel(int64_t ix, int64_t iy) { return editormodel::mische(ix, iy); }

    double zelle_;
    std::vector<Eintrag> eintraege_;
    // Per key of a first cell, the run of entries [anfang, ende) in eintraege_, which is sorted by key,
    // then by first cell, then by second cell. The key is a hash already: it picks its own slot.
    editormodel::Werttafel<editormodel::Werteintrag<uint64_t, std::pair<int32_t, int32_t>>, editormodel::Streuregel>
        laeufe_;
};

} // namespace editorops
