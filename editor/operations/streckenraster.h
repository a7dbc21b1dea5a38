// A grid of cells over segments: a long segment is entered only into the cells that a narrow strip
// about it passes, not into every cell of its box. A point where many long segments cross each
// other's boxes (the lines of a fan about its common corner) then meets only those that pass near
// it. A cell that many segments pass keeps them by direction and by where their lines cross the
// cell, so that a search there reads only those whose line passes near the point. The exact tests
// stay with the caller. No Qt.
#pragma once

#include "boxraster.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace editorops {

class Streckenraster {
  public:
    struct Strecke {
        int32_t id;
        double x1, y1, x2, y2;
    };

    // A grid over the given segments (ids >= 0, dense enough to index a table by them). A search
    // finds a segment at (x, y) whenever (x, y) lies in its box widened by `rand` and within
    // `rand` + 1e-8 (|x1| + |y1| + |x2| + |y2|) of the line through it.
    Streckenraster(const std::vector<Strecke>& strecken, double rand);

    // Enters one more segment, or the changed segment of an id entered before (searches then find the
    // id by its new segment).
    void fuegeein(const Strecke& s);
    // The ids found at (x, y) as above, each once, among others, in no particular order.
    void punkt(double x, double y, std::vector<int32_t>& ids) const;

  private:
    int64_t zellex(double x) const { return rasterzelle(x, x0_, zelle_); }
    int64_t zelley(double y) const { return rasterzelle(y, y0_, zelle_); }
    // Calls f(cell) for every cell the segment is entered into; false (before any call) when it
    // belongs into weit_, also when it runs across more than `hoechst` strips.
    template <typename F> bool zellen(const Strecke& s, int64_t hoechst, F&& f) const;
    // An id into weit_ once, or out of it when it was entered into cells since.
    void weitdazu(int32_t id);
    void weitweg(int32_t id);
    // Makes room for id in gesehen_ and weitstelle_.
    void merke(int32_t id);

    // A crowded cell: its segments by direction sector, each sector's sorted by where their lines cross
    // the axis across the sector's direction through the cell's centre (v, with the slope t against
    // the sector's direction; a point near the line can still lie beyond the segment's end, as on
    // the pieces of one long line, so the reach along the sector is kept too); those without such a
    // place (points, and lines whose direction rounding put past their sector) in `lose`; those
    // entered later in `offen` until they are many, then sorted in as well.
    struct Stelle {
        double v, t;
        // Along the sector, the reach of the segment's box widened by the grid's width.
        double umin, umax;
        int32_t id;
        int32_t sektor;
    };
    // The run of one sector in stellen, up to `ende`; `geordnet` when its lines keep their order
    // within `toleranz` across the whole cell (they do not cross there, as the spokes of a fan away
    // from its corner).
    struct Lauf {
        int32_t sektor, ende;
        bool geordnet;
        double toleranz;
    };
    struct Buendel {
        // Sorted at the first search of the cell, from the segments entered at construction.
        bool gebaut = false;
        double cx = 0, cy = 0;
        std::vector<Stelle> stellen;
        std::vector<Lauf> laeufe;
        std::vector<int32_t> lose;
        std::vector<int32_t> offen;
        // How far a point of the cell lies from its centre along any direction. Search width about a
        // point's place: `eng` the widest segment's width across its sector with room for rounding,
        // `weite` also the drift of a line across the cell within its sector.
        double u = 0, eng = 0, weite = 0;
        // The largest width (rand_ and the rounding term) and extent from the centre of its segments.
        double breitemax = 0, ausdehnung = 0;
    };
    // Sorts the segments of the ids, by their latest values, into b (the cell's centre set) and
    // renews its runs and width.
    void sortiereein(Buendel& b, const std::vector<int32_t>& ids) const;
    void bestimmeweite(Buendel& b) const;
    // Sorts cell c's segments in where they are not yet, then searches it.
    template <typename N> void buendelpunkt(int64_t c, double x, double y, N&& nimm) const;

    double rand_;
    double x0_ = 0, y0_ = 0, zelle_ = 1;
    // Per cell its bundle in buendel_ (-1 none); empty while no cell is crowded. Then also the
    // segments' latest values, by id, for sorting them in.
    std::vector<int32_t> dicht_;
    mutable std::vector<Buendel> buendel_;
    std::vector<Strecke> werte_;
    mutable std::vector<int32_t> inhalt_;
    int64_t nx_ = 0, ny_ = 0;
    // The segments of the construction, cell by cell (cell c holds ids_[anfang_[c] .. anfang_[c + 1])).
    std::vector<int32_t> anfang_, ids_;
    // Segments entered later: per cell the first of a chain in spaeter_ (-1 none), as (id, next).
    std::vector<int32_t> kopf_;
    std::vector<std::pair<int32_t, int32_t>> spaeter_;
    // Segments outside the grid, with coordinates beyond its reach or entered later and long: every
    // search sees them. Per id its place there (-1 none).
    std::vector<int32_t> weit_, weitstelle_;
    // Search count per id when it was last taken, so that an id entered several times counts once.
    mutable std::vector<uint32_t> gesehen_;
    mutable uint32_t suche_ = 0;
};

} // namespace editorops
