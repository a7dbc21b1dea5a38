// A grid of cells over the boxes of elements: the candidates whose box contains a point or meets
// another box, found without visiting the whole table. Boxes are supersets chosen by the caller; the
// exact tests stay with the caller, so a search over the grid finds what a plain scan would find.
// No Qt.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace editorops {

struct Huelle {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool enthaelt(double x, double y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
    bool trifft(const Huelle& h) const {
        return h.xmin <= xmax && xmin <= h.xmax && h.ymin <= ymax && ymin <= h.ymax;
    }
};

// Box of the counter-clockwise arc (radians; equal angles, after taking them modulo 2 pi, are a full
// circle), widened by `rand`.
Huelle bogenhuelle(double cx, double cy, double r, double a1, double a2, double rand);
// Box of a segment widened by `rand`.
Huelle linienhuelle(double x1, double y1, double x2, double y2, double rand);

// A grid of square cells from (x0, y0) over the extents [xmin, xmax] x [ymin, ymax]: cells of the
// given size, doubled until there are at most about four per element.
struct Gittermass {
    double x0 = 0, y0 = 0, zelle = 1;
    int64_t nx = 0, ny = 0;
};
Gittermass gittermass(double xmin, double ymin, double xmax, double ymax, double zelle, std::size_t elemente);

// The cell of v in a grid from v0 with cells of the given size, bounded where it would not fit:
// floor((v - v0) / zelle), within [-1e15, 1e15], -1e15 when not a number. Inside the bounds the
// quotient is truncated and, when that rounded up, lowered by one: the floor without its rounding
// mode round trip; beyond them the floor is beyond them too.
inline int64_t rasterzelle(double v, double v0, double zelle) {
    const double q = (v - v0) / zelle;
    if (q > -1e15 && q < 1e15) {
        const auto z = static_cast<int64_t>(q);
        return static_cast<double>(z) > q ? z - 1 : z;
    }
    return q > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15);
}

class Boxraster {
  public:
    struct Element {
        int32_t id;
        Huelle h;
    };

    // A grid over the given boxes, with about one box per cell.
    explicit Boxraster(const std::vector<Element>& elemente);

    // Enters one more box (ids need not be dense).
    void fuegeein(int32_t id, const Huelle& h);
    // The ids whose box contains (x, y), each once, in no particular order.
    void punkt(double x, double y, std::vector<int32_t>& ids) const;
    // The ids above `ab` whose box meets h, each once, in no particular order.
    void box(const Huelle& h, std::vector<int32_t>& ids, int32_t ab = INT32_MIN) const;

  private:
    struct Eintrag {
        int32_t id;
        Huelle h;
        int64_t x0, y0;  // cell of the box's lower left corner
    };
    int64_t zellex(double x) const { return rasterzelle(x, x0_, zelle_); }
    int64_t zelley(double y) const { return rasterzelle(y, y0_, zelle_); }
    bool imgitter(int64_t ix, int64_t iy) const { return ix >= 0 && iy >= 0 && ix < nx_ && iy < ny_; }
    template <typename F> void zelle(int64_t ix, int64_t iy, F&& f) const;
    void trageein(const Eintrag& e);

    double x0_ = 0, y0_ = 0, zelle_ = 1;
    int64_t nx_ = 0, ny_ = 0;
    // The boxes of the construction that fit into cells, and cell by cell their places there (cell c
    // holds eintraege_[zellen_[anfang_[c] .. anfang_[c + 1])]).
    std::vector<int32_t> anfang_, zellen_;
    std::vector<Eintrag> eintraege_;
    // Boxes entered later, by cell; boxes too large for cells or outside the grid.
    std::unordered_map<int64_t, std::vector<Eintrag>> spaeter_;
    std::vector<Eintrag> weit_;
};

// A tree of element boxes for boxes that overlap each other too much for cells (many boxes sharing
// one corner): each node holds the box of all boxes below it, so a search descends only where that
// meets the query. Finds exactly the boxes that meet it.
class Boxbaum {
  public:
    explicit Boxbaum(const std::vector<Boxraster::Element>& elemente);

    // The ids above `ab` whose box meets h, each once, in no particular order.
    void box(const Huelle& h, std::vector<int32_t>& ids, int32_t ab = INT32_MIN) const;

  private:
    struct Knoten {
        Huelle h;
        int32_t von, bis;  // its elements: elemente_[von .. bis)
        int32_t links, rechts;  // children (-1: a leaf)
    };
    int32_t baue(int32_t von, int32_t bis);
    void suche(int32_t k, const Huelle& h, std::vector<int32_t>& ids, int32_t ab) const;

    std::vector<Boxraster::Element> elemente_;
    std::vector<Knoten> knoten_;
};

} // namespace editorops
