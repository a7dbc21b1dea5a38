// Outline tracing for the stencil apertures: the closed outline through one element found by matching
// element ends, the splitting of an outline at a point, and the cutting of an outline list down to the
// piece between two edge points. Outlines are found geometrically; contour numbers are not used. No Qt.
#pragma once

#include "elementtabelle.h"
#include "werttafel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace editorintake {

// A list of element references (line index, or 100000 + arc index).
using Umrissliste = std::vector<int32_t>;

// Most elements a traced outline may hold.
constexpr int32_t maxumriss = 3000;

// Start and end point of an element reference.
// The meetings of the segment P -> Q with element `ref` (line, or arc with the table's degree factor):
// up to two points; ok[i] is 1 when point i lies on both.
void elementtreffer(const editormodel::Elementtabelle& t, int32_t ref, double px, double py, double qx, double qy,
                    double x[2], double y[2], int16_t ok[2]);
void elementanfang(const editormodel::Elementtabelle& t, int32_t ref, double& x, double& y);
void elementende(const editormodel::Elementtabelle& t, int32_t ref, double& x, double& y);

// Traces the closed outline through `start` into `liste` (emptied first), from the start point of the
// start element until its end point is reached again. fehler 0 when it closes, 1 when it stays open or
// exceeds 3000 entries.
void kontursuche(const editormodel::Elementtabelle& t, int32_t start, Umrissliste& liste, int16_t& fehler);

// The element ends of a table grouped by cells of the agreement tolerance, for several traces through
// a table, and the elements grouped by the cells of a coarser grid that their boxes cover, for the
// search of the element nearest to a point. Built once; abgleich brings it up to the table after the
// table changed (elements changed in place, appended, removed), looking only at what changed, so that
// a whole stencil step can keep one.
class Endenraster {
  public:
    explicit Endenraster(const editormodel::Elementtabelle& t);
    // Brings the grid up to the table as it is now, whatever changed since it last saw it.
    void abgleich();
    // As abgleich, when the table has only had elements appended, or its last order positions cut off
    // (and then perhaps others appended), since the grid last saw it: takes in the new ones and drops
    // the cut ones without comparing the others.
    void angehaengt();
    // As abgleich, when element `ref` has been changed in place (the order list as it was) and elements
    // have perhaps been appended since the grid last saw the table: enters anew the positions of
    // `ref` alone and takes in the appended ones.
    void veraendert(int32_t ref);
    // The order positions, ascending and each once, that hold the listed elements (taken before they
    // are removed).
    std::vector<int32_t> positionen(const Umrissliste& liste) const;
    // The elements at these order positions (ascending, each once) have just left the table, the
    // others keeping their order and values (as loeschemarkierte removes them, renumbering lines and
    // arcs): the grid drops them at once (abgleich would otherwise take every later order position for
    // changed).
    void entfernt(const std::vector<int32_t>& positionen);
    // The lowest order position whose element (not `ohne`) meets C at its start (seite 1) or end
    // (seite 2); -1 when none.
    int32_t suche(double cx, double cy, int32_t ohne, int16_t& seite) const;
    // How many element ends lie within `tol` (at most the agreement tolerance) of (x, y) in x and in y.
    int32_t endenbei(double x, double y, double tol) const;
    // Start and end of the element at order position p, as elementanfang and elementende give them.
    void enden(int32_t p, double& sx, double& sy, double& ex, double& ey) const;
    const editormodel::Elementtabelle& tabelle() const { return t_; }
    int32_t anzahl() const { return static_cast<int32_t>(kennungen_.size()); }

    // Hands `besuche` the order positions of every element whose box may lie within `best` of P, in
    // rings about P, while `best` (the caller's, lowered by besuche as it goes) allows; each element
    // once. false when P lies too far out or the rings would cost more than a plain scan: the caller
    // then looks at every element itself (some may have been handed already).
    template <class F>
    bool umkreis(double px, double py, const double& best, F&& besuche) const;

  private:
    // Cells of a grid that hold slots (see kennungen_), ascending, found through open addressing.
    class Faecher {
      public:
        void leere(std::size_t erwartet);
        // The number of cell (x, y); -1 when it holds nothing yet / a new number then.
        int32_t fach(int64_t x, int64_t y) const;
        int32_t fachfuer(int64_t x, int64_t y);
        std::size_t anzahl() const { return static_cast<std::size_t>(zellen_.anzahl()); }
        // Room for anzahl[f] positions in cell f.
        void reserviere(const std::vector<int32_t>& anzahl);
        void trageein(int32_t f, int32_t p);
        void trageaus(int32_t f, int32_t p);
        std::span<const int32_t> positionen(int32_t f) const {
            const Fach& c = faecher_[static_cast<std::size_t>(f)];
            return c.ausgelagert ? std::span<const int32_t>(c.mehr) : std::span<const int32_t>(c.nah, static_cast<std::size_t>(c.anzahl));
        }
        // Every slot k from ab on becomes neu[k - ab] (neu keeps the order; the cells hold no free
        // slot).
        void umnummern(const std::vector<int32_t>& neu, int32_t ab);

      private:
        editormodel::Nummerntafel<editormodel::Zellregel> zellen_;
        // A cell's positions: up to two in the cell itself, more in a list of their own (from the first
        // time it held more on).
        struct Fach {
            int32_t anzahl = 0;
            int32_t nah[2] = {0, 0};
            bool ausgelagert = false;
            std::vector<int32_t> mehr;
        };
        std::vector<Fach> faecher_;
    };
    // What the grid knows of the element at one order position (kept in the slot kennungen_ names for
    // it): whether it is an arc, the table's values it was taken from (line ends, or centre, radius
    // and angles), its ends, the cells its ends are entered in (-1: none; an element whose ends share a cell is entered there once), the level
    // of the box grids its box is entered in (-1: none, its box is not finite or lies too far out; it
    // is in the list of large ones instead), and the cells its box covers there (kx0..kx1 x ky0..ky1,
    // their numbers from kastenfaecher_[k0] on). Its reference is the table's order entry at its
    // position: the grid is brought up to the table before it answers, and removals renumber the
    // lines and arcs without the grid having to follow.
    struct Eintrag {
        bool bogen = false;
        int8_t stufe = -1;
        double roh[5] = {0, 0, 0, 0, 0};
        double sx = 0, sy = 0, ex = 0, ey = 0;
        int32_t f1 = -1, f2 = -1;
        int64_t kx0 = 0, ky0 = 0, kx1 = 0, ky1 = 0;
        int32_t k0 = 0;
    };
    // The box grids: level L has cells of side 2^(kastenexponent_ + L), each the union of 2^L x 2^L
    // cells of level 0 (the level-0 cell numbers shifted right by L). An element's box is entered in
    // the lowest level where it covers at most two cells each way, so that a search about a point
    // looks at few cells and few boxes of every level. The cells that hold anything lie within kmin
    // to kmax.
    struct Stufe {
        Faecher kaesten;
        int64_t kminx = 0, kminy = 0, kmaxx = -1, kmaxy = -1;
    };
    static int64_t zelle(double v);
    int64_t kastenzelle(double v) const;
    void baue();
    void lies(int32_t ref, double roh[5]) const;
    bool unveraendert(int32_t p) const;
    // Takes the element at order position p into slot k and finds its cells (without entering it).
    void lese(int32_t p, int32_t k);
    // A new slot for order position p (the last), taken in and entered.
    void haenge(int32_t p);
    // Slot k leaves (its element out of the cells first).
    void gibfrei(int32_t k);
    // The order position of slot k: its number less the free slots below it.
    int32_t platz(int32_t k) const {
        return frei_.empty() || k < frei_.front()
                   ? k
                   : k - static_cast<int32_t>(std::lower_bound(frei_.begin(), frei_.end(), k) - frei_.begin());
    }
    // Numbers the slots by their positions again once many are free.
    void verdichte();
    template <class F, class G>
    void jedeszelle(const Eintrag& e, F&& endzelle, G&& kastenzelle) const;
    void trageein(int32_t k);
    void trageaus(int32_t k);
    bool trifft(int32_t k, double cx, double cy, int32_t ohne, int16_t& seite) const;
    // Hands zelleinhalt every end cell within `weite` cells of (x, y) that holds anything.
    template <class F>
    void umgebung(double x, double y, int64_t weite, F&& zelleinhalt) const;
    Stufe& stufe(int l);
    // Hands nimm every order position (below both counts) that holds `ref`, ascending.
    template <class F>
    void positionenvon(int32_t ref, F&& nimm) const;

    const editormodel::Elementtabelle& t_;
    // The cells hold slots, not order positions: a removal then leaves every other slot's number as
    // it is, and needs no walk over the cells. The slot of each order position (kennungen_) ascends
    // with the position (a removal keeps the others' order, an appended element gets a new slot above
    // all), so the lowest slot of a cell is its lowest position, and a slot's position is its number
    // less the free slots below it (frei_, ascending). eintraege_ holds every slot, free ones too,
    // until they are many and verdichte numbers the slots by position again.
    std::vector<Eintrag> eintraege_;
    std::vector<int32_t> kennungen_, frei_;
    // Per slot the number of the last search that handed it (a box covers several cells).
    mutable std::vector<uint32_t> gereicht_;
    mutable uint32_t suchnummer_ = 0;
    Faecher enden_;
    // Side of the cells of box level 0 2^kastenexponent_, chosen when built.
    int kastenexponent_ = 0;
    double kastenfaktor_ = 1;
    std::vector<Stufe> stufen_;
    std::vector<int32_t> kastenfaecher_;
    // The slots of the elements whose box is not finite or lies too far out, ascending.
    std::vector<int32_t> grosse_;
};

template <class F>
bool Endenraster::umkreis(double px, double py, const double& best, F&& besuche) const {
    if (!(std::fabs(px) <= 1e12) || !(std::fabs(py) <= 1e12))
        return false;
    if (gereicht_.size() < eintraege_.size())
        gereicht_.resize(eintraege_.size() + eintraege_.size() / 4 + 64, 0);
    if (++suchnummer_ == 0) {
        std::fill(gereicht_.begin(), gereicht_.end(), 0);
        suchnummer_ = 1;
    }
    for (const int32_t k : grosse_)
        besuche(platz(k));
    int64_t kosten = 0;
    const auto zelle = [&](const Stufe& st, int64_t x, int64_t y) {
        ++kosten;
        const int32_t f = st.kaesten.fach(x, y);
        if (f >= 0)
            for (const int32_t k : st.kaesten.positionen(f))
                if (gereicht_[static_cast<std::size_t>(k)] != suchnummer_) {
                    gereicht_[static_cast<std::size_t>(k)] = suchnummer_;
                    besuche(platz(k));
                }
    };
    // P's cell on every level and the ring about it first (each level's cells hold P's cell of level
    // 0): the nearest boxes of every size lower `best` before any rings widen.
    for (std::size_t l = 0; l < stufen_.size(); ++l) {
        const Stufe& st = stufen_[l];
        const int stufe = static_cast<int>(l);
        const int64_t zx = kastenzelle(px) >> stufe, zy = kastenzelle(py) >> stufe;
        for (int64_t x = std::max(zx - 1, st.kminx); x <= std::min(zx + 1, st.kmaxx); ++x)
            for (int64_t y = std::max(zy - 1, st.kminy); y <= std::min(zy + 1, st.kmaxy); ++y)
                zelle(st, x, y);
    }
    // Then level by level the rings beyond, in cells of that level.
    for (std::size_t l = 0; l < stufen_.size(); ++l) {
        const Stufe& st = stufen_[l];
        if (st.kmaxx < st.kminx)
            continue;
        const int stufe = static_cast<int>(l);
        const double seite = std::ldexp(1.0, kastenexponent_ + stufe);
        const int64_t zx = kastenzelle(px) >> stufe, zy = kastenzelle(py) >> stufe;
        // The rings before the first that reaches the occupied cells hold nothing.
        const int64_t anfang = std::max({int64_t{2}, st.kminx - zx, zx - st.kmaxx, st.kminy - zy, zy - st.kmaxy});
        for (int64_t r = anfang;; ++r) {
            // Rings below r are done or hold nothing: every element of this level not handed yet lies
            // in cells beyond them, farther than r - 1 cells from P (half a cell left for rounding),
            // or nothing is left.
            if ((static_cast<double>(r - 1) - 0.5) * seite > best)
                break;
            if (zx - (r - 1) <= st.kminx && zx + (r - 1) >= st.kmaxx && zy - (r - 1) <= st.kminy &&
                zy + (r - 1) >= st.kmaxy)
                break;
            if (kosten > static_cast<int64_t>(kennungen_.size()) + 64)
                return false;
            // The ring's rows and columns, clipped to the occupied cells.
            const int64_t x0 = std::max(zx - r, st.kminx), x1 = std::min(zx + r, st.kmaxx);
            const int64_t y0 = std::max(zy - r + 1, st.kminy), y1 = std::min(zy + r - 1, st.kmaxy);
            for (const int64_t y : {zy - r, zy + r})
                if (y >= st.kminy && y <= st.kmaxy)
                    for (int64_t x = x0; x <= x1; ++x)
                        zelle(st, x, y);
            for (const int64_t x : {zx - r, zx + r})
                if (x >= st.kminx && x <= st.kmaxx)
                    for (int64_t y = y0; y <= y1; ++y)
                        zelle(st, x, y);
        }
    }
    return true;
}

// kontursuche on the ends of `raster`'s table.
void kontursuche(const Endenraster& raster, int32_t start, Umrissliste& liste, int16_t& fehler);

// Makes (px, py) an element end: nothing when it already is one of a listed element's ends, else the
// first listed element passing through it is split and the rest appended to table and list. fehler 0
// on success (and when the point is already an end), 1 when no listed element passes through it or
// the table is full. `raster`, when given, holds the table as it was and is told of the split.
void teilelement(editormodel::Elementtabelle& t, double px, double py, Umrissliste& liste, int16_t& fehler,
                 Endenraster* raster = nullptr);

// Cuts the list down to the chain between the edge points A and B that holds the first listed element.
// fehler 1 when the chain does not reach both points; the list is then unchanged.
void konturstueck(const editormodel::Elementtabelle& t, double ax, double ay, double bx, double by,
                  Umrissliste& liste, int16_t& fehler);

} // namespace editorintake
