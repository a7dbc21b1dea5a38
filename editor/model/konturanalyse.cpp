// Contour analysis.
//
// The walk follows the plain procedure exactly: every search visits the candidates in the order
// lines, then arcs, each by ascending index, start before end, and keeps the first of equal
// distances. It does not scan the whole table at every step:
// - The ends are grouped by place (equal coordinates), and every place knows the places within the
//   chain tolerance of it. A chain step looks only at the places near the running end, which is
//   itself a place. A crowded place (many places near it) asks a grid of cells instead, whose
//   cells drop their places once they hold no unassigned element.
// - At one place all ends lie at the same distance, so only the first unassigned element there (in
//   walking order) can become the best candidate; each place keeps a cursor past its assigned
//   elements.
// - The candidates left are few; taken in walking order they give the same best-so-far sequence,
//   with the same reversals of lines, as the full scan.
// - Where the cells around a crowded place still hold many places, a step lists no candidates at
//   all (listing and sorting them at every step would make a walk through a crowded point take
//   time quadratic in its ends). The best-so-far sequence ends at the nearest candidate, the first
//   in walking order of equally near ones: the winner. Of the members before it only lines count
//   (a line is turned where it becomes the best at its end point), and lines come before arcs in
//   walking order. Each member is the first candidate nearer than the member before it (the
//   candidates before a member lie no nearer than the member before that). So the step finds the
//   winner, then the lines before it one member at a time, in a tree of boxes over the places. A
//   node whose box lies outside the tolerance, or no nearer than the bound, holds no such
//   candidate: rounding is monotonic, so the distance computed to the box's nearest point bounds
//   those computed to its places. A node whose places hold no unassigned element before the best
//   found so far holds no better one: every node keeps a lower bound of the first unassigned
//   element of its places (elements are only ever assigned, so an old bound stays a bound, and a
//   search renews the bounds of the nodes it passes).
// - An open end lies within 0.0001 of no end of another element, so the nearest end to it is the
//   first end of its own element at distance 0.
// - When the ends pair off (every end has exactly one end within the chain tolerance, of another
//   element and within 0.0001 of it), no end is open and every step has one candidate, the partner
//   of the running end: the walk follows the partners and needs no places at all. The ends are
//   paired through cells of side 2^-6, of which no more than eight ends can share one. The repeated
//   analysis tries this where the tables pair off run after run; a plain call does not.
// - Whether the ends pair off, and the partners, depend on the ends' places and on which ends belong
//   to one element alone. After a run whose ends paired off, the repeated analysis keeps the ends
//   with their partners. An element of the next table whose two ends are bit for bit those of a kept
//   element (either way round), one for one, keeps its ends; of such ends, only the other ends
//   within the chain tolerance can differ from the last table, and they are new ends. So an old end
//   whose partner is still there and near which no new end lies keeps its partner, being the only
//   end near it; the new ends, the old ends near them and those whose partner went are paired
//   through the cells of the kept ends. When that does not pair them off, the plain pairing decides.
// - Where a few ends each have several ends within the chain tolerance (an element shorter than
//   the tolerance between two partners), but every end still has an end of another element
//   within 0.0001 (so no end is open), the pairing lists, for each of those ends, every end within
//   the chain tolerance; every other end has its partner. The walk (wandereausnahmen) then takes
//   the steps of the full scan: its candidates are the unassigned elements at those ends, taken in
//   walking order through the same best-so-far loop (same distances, same ties, lines turned on
//   the way). Since lines may be turned while still unassigned, it reads every element's sides
//   from its turns, and it tests the closing by coordinates. Such a table is not kept: a second
//   run may turn lines differently.
// - A kept element is found by its values in the table (a line's ends, an arc's centre, radius and
//   angles, bit for bit), which give its ends, so only the ends of the elements not found so are
//   computed. The elements from the first on that lie where they lay are taken over as they are
//   (they keep their numbers, and their ends their sides, which the kept state renews after every
//   walk that turns lines); the merging
//   rebuilds its tables in walking order, so after them the kept element after the one found last
//   is nearly always the next one, and a search by the ends finds the others. The kept state also
//   holds the contour numbers and the order list the last walk wrote, so finding every element in
//   its place tells an unchanged table at once. The walk asks the kept ends for the partners as it
//   goes and reads no coordinates (see wanderepaarweise).
#include "konturanalyse.h"

#include "checkkontur.h"
#include "punktraster.h"
#include "werttafel.h"
#include "workfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace editormodel {

namespace {

// Two ends continue a chain when x and y each differ by less than this.
constexpr double kettentol = 0.01;
// A chain is closed when its running end meets its start this closely in x and in y.
constexpr double schlusstol = 0.0001;
// Start point of a chain that begins at an open end: never met again.
constexpr double offenerstart = 1000000;
// Marks a used entry of the marked-point list.
constexpr double benutzt = -1.111;
// Grid cells of side 2^-4 (0.0625): a step from a crowded place looks at 1 or 2 cells per axis.
// The places are also numbered along these cells, so that a walk finds its data close together,
// and the neighbour lists come from them.
constexpr int zellexponent = -4;
// A place with more places than this within the chain tolerance is crowded (see Nachbarn).
constexpr int32_t hoechstenachbarn = 32;
// A step from a crowded place lists the candidates of the cells around while they hold no more
// places than this, and asks the tree of boxes otherwise.
constexpr int32_t hoechstezellenorte = 128;
// Open-end tolerance of the open-contour search (per axis, strict).
constexpr double offentol = 0.0001;
// Pairing cells of side 2^-6 (> kettentol): ends within the chain tolerance lie in neighbouring
// cells. More than eight ends in one cell cannot pair off (four subsquares narrower than the
// tolerance, at most one pair each); coordinates from this size on are not paired.
constexpr double paarzellen = 64;
constexpr std::size_t paarzellehoechstens = 8;
constexpr double paargrenze = 1e7;
// Ends with more than one end within the chain tolerance that a pairing may leave to the walk (see
// wandereausnahmen); with more, the ends are grouped by place.
constexpr std::size_t hoechsteausnahmen = 64;

struct Punkt {
    double x, y;
};

} // namespace

// The ends of the last table whose ends paired off, by slots that stay while their element stays:
// every element by its values in the table and by the bits of its two ends (the lower first),
// every end with its partner, the ends by pairing cells. Elements and ends that went are only
// marked; the tables are built anew when they fill up.
class Paarstand {
  public:
    bool gueltig() const { return gueltig_; }
    void verwirf() { gueltig_ = false; }
    // Keeps the ends of table t, gathered in `enden`, which paired off with these partners (before
    // the walk on it).
    void baue(const Elementtabelle& t, const Enden& enden, const std::vector<int32_t>& partner);
    // Finds the elements of the next table among the kept ones (the arcs' ends of those not found
    // from `speicher` when given). True when it is the very table the last walk left: the same
    // values in the same places, the same contour numbers and order list, bit for bit.
    bool gleicheab(const Elementtabelle& t, Bogenspeicher* speicher);
    // After gleicheab: finds the partners of the ends of that table when its ends pair off, taken over
    // from the kept ends where the kept ones prove them; the kept ends become those of this table.
    // False when that does not show the ends pair off (the state is then dropped).
    bool paare();
    // After paare, for the walk (see wanderepaarweise): the kept ends as handles. The handle of
    // point p of the table, the partner of a handle, its point and the other end of its element.
    int32_t ende(int32_t p) const { return elemente_[slotvon_[p >> 1]].ende[p & 1]; }
    int32_t partner(int32_t k) const { return enden_[k].partner; }
    int32_t punkt(int32_t k) const { return 2 * elemente_[enden_[k].element].nummer + enden_[k].seite; }
    int32_t andere(int32_t k) const { return enden_[k].andere; }
    // After the walk on the table that baue or paare took: the lines it turned (by `gedreht`), its
    // contour numbers (taken over) and its order list, as the walk left them in t.
    void nachlauf(const Elementtabelle& t, const std::vector<char>& gedreht, std::vector<int16_t>& konturen);

  private:
    using Wert = std::array<uint64_t, 4>;
    using Roh = std::array<uint64_t, 5>;
    struct Element {
        Roh roh;  // its values in the table: a line's x1, y1, x2, y2 (and 0), an arc's centre, radius, angles
        Wert wert;
        int32_t ende[2];  // its start and its end as in the table
        int32_t nummer;   // its number in the table of the last run
        uint32_t lauf;    // the run that found it last
        bool bogen;
        bool lebt;
    };
    struct Ende {
        double x, y;
        int32_t element, partner;
        int32_t andere;     // the other end of its element
        int32_t naechstes;  // the next end of the same cell
        int32_t seite;      // 0 at its element's start as in the table, 1 at its end
        bool lebt;
    };
    // A slot of the elements by value (the value is the element's own), and a cell with its
    // first end (-1 for none).
    struct Elementfach {
        int32_t el = -1;
        bool belegt = false;
    };
    struct Zelle {
        Rasterzelle schluessel;
        bool belegt = false;
        int32_t kopf = -1;
    };
    // The ends of an element of the table not found among the kept ones.
    struct Neues {
        int32_t e;
        Roh roh;
        bool bogen;
        double x[2], y[2];
    };
    static Wert wert(double ax, double ay, double bx, double by);
    static Roh roh(const Linie& l);
    static Roh roh(const Bogen& b);
    static bool gleichewerte(const Element& g, const Linie& l);
    static bool gleichewerte(const Element& g, const Bogen& b);
    static int64_t zelle(double v);
    bool lebtfrei(const Element& g) const { return g.lebt && g.lauf != lauf_; }
    bool frei(int32_t el, const Wert& w) const;
    int32_t findeelement(const Wert& w);
    void trageelement(int32_t el);
    // Element e of the table is kept element el, with its start at the kept start when `vorwaerts`.
    void nimm(int32_t e, int32_t el, bool vorwaerts);
    // Element e, with values r and these ends, not found where expected: found by its ends, or new.
    void suche(int32_t e, const Roh& r, bool bogen, double ax, double ay, double bx, double by);
    Zelle& zellevon(int64_t zx, int64_t zy);
    int32_t neuesende(double x, double y, int32_t element, int32_t seite);
    // Its start becomes its end and its end its start.
    void kehre(Element& g) {
        std::swap(g.ende[0], g.ende[1]);
        enden_[g.ende[0]].seite = 0;
        enden_[g.ende[1]].seite = 1;
    }
    void verbinde(const Element& g) {
        enden_[g.ende[0]].andere = g.ende[1];
        enden_[g.ende[1]].andere = g.ende[0];
    }
    // Calls f with every living end in the cells around (x, y).
    template <typename F> void umgebung(double x, double y, F&& f);
    bool platzfuer(std::size_t neue) const;

    bool gueltig_ = false;
    uint32_t lauf_ = 0;
    std::vector<Element> elemente_;
    std::vector<Ende> enden_;
    Werttafel<Elementfach, Bitregel<4>> elementtafel_;  // element slots by value, several alike
    Werttafel<Zelle, Zellregel> zellen_;                 // cells by cell numbers
    std::vector<int32_t> slotvon_;       // the slot of every element of the table of the last run
    std::size_t lebende_ = 0;            // living elements
    std::vector<int16_t> konturen_;      // the contour numbers the last walk left
    std::vector<int32_t> reihenfolge_;   // the order list the last walk left
    // Of the run between gleicheab and paare: the slot of every element, the elements not found,
    // the place where the search for the next element starts.
    std::vector<int32_t> slotjetzt_;
    std::vector<Neues> neue_;
    int32_t versatz_ = 0;
    int32_t gleich_ = 0;  // the elements found in place
};

Paarstand::Wert Paarstand::wert(double x1, double y1, double x2, double y2) {
    const uint64_t ax = std::bit_cast<uint64_t>(x1), ay = std::bit_cast<uint64_t>(y1);
    const uint64_t bx = std::bit_cast<uint64_t>(x2), by = std::bit_cast<uint64_t>(y2);
    return std::make_pair(ax, ay) <= std::make_pair(bx, by) ? Wert{ax, ay, bx, by} : Wert{bx, by, ax, ay};
}

inline Paarstand::Roh Paarstand::roh(const Linie& l) {
    return {std::bit_cast<uint64_t>(l.x1), std::bit_cast<uint64_t>(l.y1), std::bit_cast<uint64_t>(l.x2),
            std::bit_cast<uint64_t>(l.y2), 0};
}

inline Paarstand::Roh Paarstand::roh(const Bogen& b) {
    return {std::bit_cast<uint64_t>(b.mx), std::bit_cast<uint64_t>(b.my), std::bit_cast<uint64_t>(b.radius),
            std::bit_cast<uint64_t>(b.startwinkel), std::bit_cast<uint64_t>(b.endwinkel)};
}

// Whether kept element g has these values (a line's or an arc's), bit for bit.
inline bool Paarstand::gleichewerte(const Element& g, const Linie& l) {
    return !g.bogen && g.roh[0] == std::bit_cast<uint64_t>(l.x1) && g.roh[1] == std::bit_cast<uint64_t>(l.y1) &&
           g.roh[2] == std::bit_cast<uint64_t>(l.x2) && g.roh[3] == std::bit_cast<uint64_t>(l.y2);
}

inline bool Paarstand::gleichewerte(const Element& g, const Bogen& b) {
    return g.bogen && g.roh[0] == std::bit_cast<uint64_t>(b.mx) && g.roh[1] == std::bit_cast<uint64_t>(b.my) &&
           g.roh[2] == std::bit_cast<uint64_t>(b.radius) && g.roh[3] == std::bit_cast<uint64_t>(b.startwinkel) &&
           g.roh[4] == std::bit_cast<uint64_t>(b.endwinkel);
}

// floor(v * paarzellen) for |v| < paargrenze.
int64_t Paarstand::zelle(double v) {
    const double w = v * paarzellen;
    const auto z = static_cast<int64_t>(w);
    return static_cast<double>(z) > w ? z - 1 : z;
}

// Whether slot el holds a living element of that value not yet found in this run.
bool Paarstand::frei(int32_t el, const Wert& w) const {
    const Element& g = elemente_[el];
    return lebtfrei(g) && bitgleich(g.wert, w);
}

// A living element of that value not yet found in this run, -1 when there is none.
int32_t Paarstand::findeelement(const Wert& w) {
    const Elementfach& f = elementtafel_.platz(mische(w), [&](const Elementfach& g) { return frei(g.el, w); });
    return f.belegt ? f.el : -1;
}

void Paarstand::trageelement(int32_t el) {
    elementtafel_.belege(elementtafel_.frei(mische(elemente_[el].wert))).el = el;
}

// The cell's slot; a free one (no ends) for a cell not entered.
Paarstand::Zelle& Paarstand::zellevon(int64_t zx, int64_t zy) {
    const Rasterzelle z{zx, zy};
    return zellen_.platz(z, Zellregel::streu(z));
}

int32_t Paarstand::neuesende(double x, double y, int32_t element, int32_t seite) {
    const auto k = static_cast<int32_t>(enden_.size());
    Zelle& z = zellevon(zelle(x), zelle(y));
    if (!z.belegt)
        zellen_.belege(z, Rasterzelle{zelle(x), zelle(y)});
    enden_.push_back(Ende{x, y, element, -1, -1, z.kopf, seite, true});
    z.kopf = k;
    return k;
}

template <typename F> void Paarstand::umgebung(double x, double y, F&& f) {
    const int64_t zx = zelle(x), zy = zelle(y);
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int32_t k = zellevon(zx + dx, zy + dy).kopf; k >= 0; k = enden_[k].naechstes)
                if (enden_[k].lebt)
                    f(k);
}

// Room for `neue` more elements in both tables (at most half full, counting those that went).
bool Paarstand::platzfuer(std::size_t neue) const {
    return 2 * (elemente_.size() + neue) <= elementtafel_.groesse() &&
           2 * (enden_.size() + 2 * neue) <= zellen_.groesse();
}

void Paarstand::baue(const Elementtabelle& t, const Enden& enden, const std::vector<int32_t>& partner) {
    const auto n = static_cast<int32_t>(enden.x.size() / 2);
    std::size_t groesse = 64;
    while (groesse < 4 * static_cast<std::size_t>(n) + 64)
        groesse *= 2;
    elemente_.clear();
    enden_.clear();
    elementtafel_.leere(groesse);
    zellen_.leere(2 * groesse);
    ++lauf_;
    for (int32_t e = 0; e < n; ++e) {
        const bool bogen = e >= enden.linien;
        const Roh r = bogen ? roh(t.boegen[e - enden.linien]) : roh(t.linien[e]);
        const double* x = &enden.x[2 * static_cast<std::size_t>(e)];
        const double* y = &enden.y[2 * static_cast<std::size_t>(e)];
        elemente_.push_back(Element{r, wert(x[0], y[0], x[1], y[1]), {-1, -1}, e, lauf_, bogen, true});
        trageelement(e);
        for (int s = 0; s < 2; ++s)
            elemente_[e].ende[s] = neuesende(x[s], y[s], e, s);
        verbinde(elemente_[e]);
    }
    for (int32_t p = 0; p < 2 * n; ++p)
        enden_[p].partner = partner[p];
    slotvon_.resize(static_cast<std::size_t>(n));
    for (int32_t e = 0; e < n; ++e)
        slotvon_[e] = e;
    lebende_ = static_cast<std::size_t>(n);
    gueltig_ = true;
}

void Paarstand::nimm(int32_t e, int32_t el, bool vorwaerts) {
    Element& g = elemente_[el];
    versatz_ = g.nummer - e;
    g.nummer = e;
    g.lauf = lauf_;
    if (!vorwaerts)
        kehre(g);
    slotjetzt_[e] = el;
}

void Paarstand::suche(int32_t e, const Roh& r, bool bogen, double ax, double ay, double bx, double by) {
    const int32_t el = findeelement(wert(ax, ay, bx, by));
    if (el < 0) {
        neue_.push_back(Neues{e, r, bogen, {ax, bx}, {ay, by}});
        return;
    }
    Element& g = elemente_[el];
    g.roh = r;
    g.bogen = bogen;
    const Ende& anfang = enden_[g.ende[0]];
    nimm(e, el, std::bit_cast<uint64_t>(ax) == std::bit_cast<uint64_t>(anfang.x) &&
                    std::bit_cast<uint64_t>(ay) == std::bit_cast<uint64_t>(anfang.y));
}

// An element whose values are bit for bit those of a kept one has the same ends: the ends are
// computed from the values alone. The tables keep most elements in the same order, so the kept
// element that followed the one found last is tried first, by its values, before the search by
// its ends.
bool Paarstand::gleicheab(const Elementtabelle& t, Bogenspeicher* speicher) {
    ++lauf_;
    const int32_t nl = t.linienanzahl, n = t.linienanzahl + t.boegenanzahl;
    slotjetzt_.resize(static_cast<std::size_t>(n));
    neue_.clear();
    const auto vorige = static_cast<int32_t>(slotvon_.size());
    // The elements from the first on that lie where they lay, with the contour numbers the walk
    // gave them. Every slot of the last table is still to be found, and holds its number in it.
    int32_t gleich = 0;
    const int32_t bis = std::min(n, vorige);
    for (const int32_t linien = std::min(nl, bis); gleich < linien; ++gleich) {
        const Linie& l = t.linien[gleich];
        if (!gleichewerte(elemente_[slotvon_[gleich]], l) || l.kontur != konturen_[gleich])
            break;
    }
    for (; gleich >= nl && gleich < bis; ++gleich) {
        const Bogen& b = t.boegen[gleich - nl];
        if (!gleichewerte(elemente_[slotvon_[gleich]], b) || b.kontur != konturen_[gleich])
            break;
    }
    // Every element in its place: the same ends and partners, so the walk would take the same
    // steps; the table is the one it left when the order list is the one it left too.
    if (gleich == n && n == vorige && std::equal(reihenfolge_.begin(), reihenfolge_.end(), t.reihenfolge.begin()))
        return true;
    gleich_ = gleich;
    for (int32_t e = 0; e < gleich; ++e) {
        slotjetzt_[e] = slotvon_[e];
        elemente_[slotvon_[e]].lauf = lauf_;
    }
    // The loop keeps the run, the place to try and the arrays at hand (the stores into the arrays
    // would make the compiler read the members again).
    const uint32_t lauf = lauf_;
    int32_t versatz = 0;
    const int32_t* slotvon = slotvon_.data();
    Element* elemente = elemente_.data();
    int32_t* slotjetzt = slotjetzt_.data();
    // Element e (line or arc x) as the kept element after the one found last (nimm, inline). The
    // slots of the last table all hold living elements.
    const auto vermutet = [&](int32_t e, const auto& x) {
        const int32_t v = e + versatz;
        if (v < 0 || v >= vorige)
            return false;
        const int32_t el = slotvon[v];
        Element& g = elemente[el];
        if (g.lauf == lauf || !gleichewerte(g, x))
            return false;
        versatz = g.nummer - e;
        g.nummer = e;
        g.lauf = lauf;
        slotjetzt[e] = el;
        return true;
    };
    for (int32_t e = gleich; e < nl; ++e) {
        const Linie& l = t.linien[e];
        if (vermutet(e, l))
            continue;
        versatz_ = versatz;
        suche(e, roh(l), false, l.x1, l.y1, l.x2, l.y2);
        versatz = versatz_;
    }
    for (int32_t e = std::max(gleich, nl); e < n; ++e) {
        const Bogen& b = t.boegen[e - nl];
        if (vermutet(e, b))
            continue;
        Bogenspeicher::Enden ende{};
        if (speicher) {
            ende = speicher->enden(b);
        } else {
            bogenanfang(b, ende.sx, ende.sy);
            bogenende(b, ende.ex, ende.ey);
        }
        versatz_ = versatz;
        suche(e, roh(b), true, ende.sx, ende.sy, ende.ex, ende.ey);
        versatz = versatz_;
    }
    return false;
}

bool Paarstand::paare() {
    gueltig_ = false;
    if (!platzfuer(neue_.size()) || 2 * (elemente_.size() - lebende_) > lebende_)
        return false;
    // The ends to pair again: those whose partner went, the new ones and the old ones near them.
    // The living elements are those of the last table, and those before the first that moved
    // were found.
    std::vector<int32_t> pruefen;
    for (std::size_t v = static_cast<std::size_t>(gleich_); v < slotvon_.size(); ++v) {
        Element& g = elemente_[slotvon_[v]];
        if (g.lauf == lauf_)
            continue;
        g.lebt = false;
        --lebende_;
        for (const int32_t k : g.ende) {
            enden_[k].lebt = false;
            pruefen.push_back(enden_[k].partner);
        }
    }
    const std::size_t erstesneues = elemente_.size();
    for (const Neues& neu : neue_) {
        for (int s = 0; s < 2; ++s)
            if (!(std::fabs(neu.x[s]) < paargrenze && std::fabs(neu.y[s]) < paargrenze))
                return false;
        const int32_t e = neu.e;
        const auto el = static_cast<int32_t>(elemente_.size());
        elemente_.push_back(
            Element{neu.roh, wert(neu.x[0], neu.y[0], neu.x[1], neu.y[1]), {-1, -1}, e, lauf_, neu.bogen, true});
        slotjetzt_[e] = el;
        trageelement(el);
        ++lebende_;
        for (int s = 0; s < 2; ++s) {
            const int32_t k = neuesende(neu.x[s], neu.y[s], el, s);
            elemente_[el].ende[s] = k;
            pruefen.push_back(k);
        }
        verbinde(elemente_[el]);
    }
    const auto nahe = [&](int32_t a, int32_t b, double tol) {
        return std::fabs(enden_[a].x - enden_[b].x) < tol && std::fabs(enden_[a].y - enden_[b].y) < tol;
    };
    for (std::size_t el = erstesneues; el < elemente_.size(); ++el)
        for (const int32_t k : elemente_[el].ende)
            umgebung(enden_[k].x, enden_[k].y, [&](int32_t r) {
                if (r != k && nahe(k, r, kettentol))
                    pruefen.push_back(r);
            });
    for (const int32_t k : pruefen) {
        if (!enden_[k].lebt)
            continue;
        int32_t einziger = -1, anzahl = 0;
        umgebung(enden_[k].x, enden_[k].y, [&](int32_t r) {
            if (r != k && nahe(k, r, kettentol)) {
                einziger = r;
                ++anzahl;
            }
        });
        if (anzahl != 1 || enden_[einziger].element == enden_[k].element || !nahe(k, einziger, offentol))
            return false;
        enden_[k].partner = einziger;
    }
    slotvon_.swap(slotjetzt_);
    gueltig_ = true;
    return true;
}

void Paarstand::nachlauf(const Elementtabelle& t, const std::vector<char>& gedreht, std::vector<int16_t>& konturen) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(t.linienanzahl); ++i)
        if (gedreht[i]) {
            Element& g = elemente_[slotvon_[i]];
            g.roh = roh(t.linien[static_cast<int32_t>(i)]);
            kehre(g);
        }
    konturen_.swap(konturen);
    reihenfolge_.assign(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl());
}

namespace {

// The partners of the points of a table as the walk along them asks for them (see Paarstand): the
// points are their own handles.
struct Punktpaare {
    const std::vector<int32_t>& partner_;
    int32_t ende(int32_t p) const { return p; }
    int32_t partner(int32_t p) const { return partner_[p]; }
    int32_t punkt(int32_t p) const { return p; }
    int32_t andere(int32_t p) const { return p ^ 1; }
};

class Analyse {
  public:
    // The arcs' ends from `speicher` when given.
    // The arcs' ends from `speicher` when given; `paarstand` keeps the paired ends from run to run.
    explicit Analyse(Modell& m, Bogenspeicher* speicher = nullptr, Paarstand* paarstand = nullptr)
        : m_(m), t_(m.tabelle), speicher_(speicher), paarstand_(paarstand) {}

    // Runs the analysis, along the partners when `paarweise` and the ends pair off; true when they
    // pair off, so that a second run on the table it leaves would change nothing.
    bool laufe(bool paarweise);
    // After laufe: whether it walked ends that pair off but at a few places (wandereausnahmen).
    bool ausnahmen() const { return ausnahmeweg_; }

  private:
    // Elements are numbered 0 .. linienanzahl - 1 for the lines, then the arcs; their ends are
    // points 2e (start as read) and 2e + 1 (end as read).
    int32_t referenz(int32_t e) const { return e < nl_ ? e : bogenref + (e - nl_); }
    bool offen(int32_t e) const { return kontur_[e] < 0; }
    // Place of the current start of element e (lines may have been turned).
    int32_t anfangsort(int32_t e) const { return ortvon_[2 * e + (gedreht_[e] ? 1 : 0)]; }
    // Turns and contour numbers are kept here and written to the table at the end.
    void drehe(int32_t i) { gedreht_[i] = !gedreht_[i]; }
    void lege(int32_t e) {
        kontur_[e] = static_cast<int16_t>(std::min<int32_t>(konturnummer_, hoechstekontur));
        t_.reihenfolge[position_++] = referenz(e);
    }
    // The first unassigned element at place o, -1 when there is none.
    int32_t erstes(int32_t o) {
        Ort& ort = ort_[o];
        const std::vector<int32_t>& punkte = orte_->punkte();
        while (ort.cursor < ort.ende && !offen(punkte[ort.cursor] / 2))
            ++ort.cursor;
        return ort.cursor < ort.ende ? punkte[ort.cursor] / 2 : -1;
    }
    struct Kandidat {
        int32_t element;
        int16_t seite;
        int32_t ort;
        double abstand;
    };
    // The candidate at place o of element e, the first unassigned there, seen from (ex, ey).
    Kandidat kandidat(int32_t o, int32_t e, double ex, double ey) const {
        const double x = ort_[o].x, y = ort_[o].y;
        return {e, static_cast<int16_t>(anfangsort(e) == o ? 1 : 2), o, (x - ex) * (x - ex) + (y - ey) * (y - ey)};
    }
    // The step from a crowded place, through the tree.
    static bool vor(const Kandidat& a, const Kandidat& b);
    static bool ausserhalb(const Ortsbaum::Knoten& n, double ex, double ey);
    static double untergrenze(const Ortsbaum::Knoten& n, double ex, double ey);
    template <class F> void blatt(int32_t knoten, double ex, double ey, F&& f);
    void naechster(int32_t knoten, double ex, double ey, Kandidat& k, bool& gefunden);
    void erster(int32_t knoten, double ex, double ey, double grenze, Kandidat& k);
    bool gedraengterschritt(double ex, double ey, Kandidat& sieger);
    bool waehle(Kandidat& sieger);
    void baue();
    bool suchoffen(const Eckpunkt& ecke, int32_t& e, int16_t& seite);
    bool beginneoffen();
    int32_t naechsterkeim();
    bool beginnegeschlossen();
    void fortschritt() {
        if (position_ % 100 == 0)
            zeigefortschritt();
    }
    void zeigefortschritt();
    void kette();
    bool eindeutig() const;
    bool paare();
    bool liste(int32_t p, std::size_t a, const std::vector<Schluesselpaar>& zellen,
               const std::size_t* ab, uint64_t hoehe);
    template <class Paare> void wanderepaarweise(const Paare& enden);
    void wandereausnahmen();
    void schreibe();

    Modell& m_;
    Elementtabelle& t_;
    Bogenspeicher* speicher_;
    Paarstand* paarstand_;
    int32_t nl_ = 0, nb_ = 0;
    Enden enden_;                   // points as read
    std::vector<int32_t> ortvon_;   // place of every point, -1 when not finite
    std::vector<char> gedreht_;     // element turned since it was read
    std::vector<int16_t> kontur_;   // contour number of every element, -1 while unassigned
    std::vector<int32_t> partner_;  // when the ends pair off: the partner of every point
    // Of the ends with several ends within the chain tolerance (partner -2 - k for the k-th): those
    // ends, from ausnahmeanfang_[k] on.
    std::vector<int32_t> ausnahmeanfang_, ausnahmeliste_;
    bool ausnahmeweg_ = false;
    std::unique_ptr<Ortsliste> orte_;
    std::unique_ptr<Punktraster> raster_;
    // Per place: its coordinates and its entries in the point list from the first that may still
    // be unassigned.
    struct Ort {
        double x, y;
        int32_t cursor, ende;
    };
    std::vector<Ort> ort_;
    // Per place: the places within the chain tolerance; a step from a crowded place asks the
    // cells of raster_ instead (built only when some place is crowded), or the tree of boxes when
    // the cells around still hold many places (built when first needed).
    std::unique_ptr<Nachbarn> nachbarn_;
    std::vector<int32_t> lebend_;   // per cell: places of the cell that may still hold one
    std::vector<int32_t> lebendanzahl_;
    std::unique_ptr<Ortsbaum> baum_;
    std::vector<int32_t> baumerstes_;  // per node: no place of it holds an unassigned element before this
    std::vector<Kandidat> kandidaten_;
    int32_t position_ = 0;
    int32_t konturnummer_ = 0;
    int32_t eintrag_ = 0;         // next entry of the marked-point list to look at
    int32_t naechsterbogen_ = 0;  // lowest arc that may still be unassigned
    int32_t naechstelinie_ = 0;
    Punkt start_{0, 0};
    Punkt lauf_{0, 0};
    int32_t laufort_ = -1;    // place of the running end
};

// suchnext for an entry of the open-end list: the element whose end it is (the entry names it), at
// its start when that lies at distance 0 too. False when suchnext finds nothing.
bool Analyse::suchoffen(const Eckpunkt& ecke, int32_t& e, int16_t& seite) {
    const double px = ecke.x, py = ecke.y;
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;  // every distance is infinite or not a number
    const int32_t refa = ecke.refa;
    e = refa >= fangbogenref ? nl_ + (refa - fangbogenref) : refa;
    if (e >= 0 && e < nl_ + nb_) {
        auto abstand = [&](int32_t k) {
            return std::sqrt((enden_.x[k] - px) * (enden_.x[k] - px) + (enden_.y[k] - py) * (enden_.y[k] - py));
        };
        if (abstand(2 * e + (gedreht_[e] ? 1 : 0)) == 0) {
            seite = 1;
            return true;
        }
        if (abstand(2 * e + (gedreht_[e] ? 0 : 1)) == 0) {
            seite = 2;
            return true;
        }
    }
    // Not an end of the element it names: the full search (suchnext on the current orientation).
    double best = 1000000;
    bool gefunden = false;
    for (int32_t k = 0; k < nl_ + nb_; ++k)
        for (int16_t s = 1; s <= 2; ++s) {
            const int32_t p = 2 * k + ((s == 1) == !gedreht_[k] ? 0 : 1);
            const double d = std::sqrt((enden_.x[p] - px) * (enden_.x[p] - px) + (enden_.y[p] - py) * (enden_.y[p] - py));
            if (d < best) {
                best = d;
                e = k;
                seite = s;
                gefunden = true;
            }
        }
    return gefunden;
}

// Phase 1: the next listed open end whose element is still unassigned starts a chain. Entries
// before the current one are all used, so going on from it is the same as scanning from the top.
bool Analyse::beginneoffen() {
    while (eintrag_ < m_.eckenanzahl) {
        Eckpunkt& ecke = m_.eckenliste[eintrag_++];
        if (ecke.x == benutzt && ecke.y == benutzt)
            continue;
        int32_t e = 0;
        int16_t seite = 0;
        const bool gefunden = suchoffen(ecke, e, seite);
        ecke.x = benutzt;
        ecke.y = benutzt;
        if (!gefunden || !offen(e))
            continue;
        if (e < nl_ && seite == 2)
            drehe(e);
        start_ = {offenerstart, offenerstart};
        lege(e);
        // The other end: a line's end after the turn; an arc found at its end continues from its start.
        const int32_t weiter = e < nl_ ? 2 * e + (gedreht_[e] ? 0 : 1) : (seite == 1 ? 2 * e + 1 : 2 * e);
        lauf_ = {enden_.x[weiter], enden_.y[weiter]};
        laufort_ = ortvon_[weiter];
        return true;
    }
    return false;
}

// The seed of the next closed contour: the lowest unassigned arc, else the lowest unassigned line;
// -1 when every element is assigned.
int32_t Analyse::naechsterkeim() {
    while (naechsterbogen_ < nb_ && !offen(nl_ + naechsterbogen_))
        ++naechsterbogen_;
    if (naechsterbogen_ < nb_)
        return nl_ + naechsterbogen_;
    while (naechstelinie_ < nl_ && !offen(naechstelinie_))
        ++naechstelinie_;
    return naechstelinie_ < nl_ ? naechstelinie_ : -1;
}

// Phase 2: the lowest unassigned arc, else the lowest unassigned line, in its own direction.
bool Analyse::beginnegeschlossen() {
    const int32_t e = naechsterkeim();
    if (e < 0)
        return false;
    const int32_t anfang = 2 * e + (gedreht_[e] ? 1 : 0), ende = 2 * e + (gedreht_[e] ? 0 : 1);
    start_ = {enden_.x[anfang], enden_.y[anfang]};
    lauf_ = {enden_.x[ende], enden_.y[ende]};
    laufort_ = ortvon_.empty() ? -1 : ortvon_[ende];
    lege(e);
    return true;
}

void Analyse::zeigefortschritt() {
    m_.ui().zeigeStatus("Contour analysis....Element: " + workfile::formatNumber(position_));
}

bool Analyse::vor(const Kandidat& a, const Kandidat& b) {
    return a.element != b.element ? a.element < b.element : a.seite < b.seite;
}

// No place of node n lies within the chain tolerance of (ex, ey) (rounding is monotonic, so a
// difference computed to the box's side bounds those computed to its places).
bool Analyse::ausserhalb(const Ortsbaum::Knoten& n, double ex, double ey) {
    return n.xmin - ex >= kettentol || n.xmax - ex <= -kettentol || n.ymin - ey >= kettentol ||
           n.ymax - ey <= -kettentol;
}

// The distance computed from (ex, ey) to the nearest point of the box of n, the same way as to a
// place: no place of n has a smaller one.
double Analyse::untergrenze(const Ortsbaum::Knoten& n, double ex, double ey) {
    const double dx = ex < n.xmin ? n.xmin - ex : (ex > n.xmax ? n.xmax - ex : 0.0);
    const double dy = ey < n.ymin ? n.ymin - ey : (ey > n.ymax ? n.ymax - ey : 0.0);
    return dx * dx + dy * dy;
}

// Calls f with the candidate of every place of leaf `knoten` within the chain tolerance, and
// renews the leaf's bound.
template <class F> void Analyse::blatt(int32_t knoten, double ex, double ey, F&& f) {
    const Ortsbaum::Knoten& n = baum_->knoten()[knoten];
    int32_t neu = INT32_MAX;
    for (int32_t i = n.anfang; i < n.ende; ++i) {
        const int32_t o = baum_->orte()[i];
        const int32_t e = erstes(o);
        if (e < 0)
            continue;
        neu = std::min(neu, e);
        if (std::fabs(ort_[o].x - ex) < kettentol && std::fabs(ort_[o].y - ey) < kettentol)
            f(kandidat(o, e, ex, ey));
    }
    baumerstes_[knoten] = neu;
}

// The nearest candidate in node `knoten`, the first in walking order of equally near ones, in k
// when it comes before k that way (or when not `gefunden`).
void Analyse::naechster(int32_t knoten, double ex, double ey, Kandidat& k, bool& gefunden) {
    const Ortsbaum::Knoten& n = baum_->knoten()[knoten];
    if (baumerstes_[knoten] == INT32_MAX || ausserhalb(n, ex, ey))
        return;
    if (gefunden) {
        const double u = untergrenze(n, ex, ey);
        if (u > k.abstand || (u == k.abstand && baumerstes_[knoten] > k.element))
            return;
    }
    if (n.links < 0) {
        blatt(knoten, ex, ey, [&](const Kandidat& c) {
            if (!gefunden || c.abstand < k.abstand || (c.abstand == k.abstand && vor(c, k))) {
                k = c;
                gefunden = true;
            }
        });
        return;
    }
    const Ortsbaum::Knoten& l = baum_->knoten()[n.links];
    const Ortsbaum::Knoten& r = baum_->knoten()[n.rechts];
    const bool linkszuerst = untergrenze(l, ex, ey) <= untergrenze(r, ex, ey);
    naechster(linkszuerst ? n.links : n.rechts, ex, ey, k, gefunden);
    naechster(linkszuerst ? n.rechts : n.links, ex, ey, k, gefunden);
    baumerstes_[knoten] = std::min(baumerstes_[n.links], baumerstes_[n.rechts]);
}

// The first candidate in walking order in node `knoten` that lies strictly nearer than grenze, in
// k when it comes before k.
void Analyse::erster(int32_t knoten, double ex, double ey, double grenze, Kandidat& k) {
    const Ortsbaum::Knoten& n = baum_->knoten()[knoten];
    if (baumerstes_[knoten] > k.element || ausserhalb(n, ex, ey) || !(untergrenze(n, ex, ey) < grenze))
        return;
    if (n.links < 0) {
        blatt(knoten, ex, ey, [&](const Kandidat& c) {
            if (c.abstand < grenze && vor(c, k))
                k = c;
        });
        return;
    }
    const bool linkszuerst = baumerstes_[n.links] <= baumerstes_[n.rechts];
    erster(linkszuerst ? n.links : n.rechts, ex, ey, grenze, k);
    erster(linkszuerst ? n.rechts : n.links, ex, ey, grenze, k);
    baumerstes_[knoten] = std::min(baumerstes_[n.links], baumerstes_[n.rechts]);
}

// The tree of boxes with the bounds of its nodes, from the places as they stand.
void Analyse::baue() {
    baum_ = std::make_unique<Ortsbaum>(*orte_);
    const std::vector<Ortsbaum::Knoten>& knoten = baum_->knoten();
    baumerstes_.resize(knoten.size());
    for (auto k = static_cast<int32_t>(knoten.size()) - 1; k >= 0; --k) {
        const Ortsbaum::Knoten& n = knoten[k];
        if (n.links >= 0) {
            baumerstes_[k] = std::min(baumerstes_[n.links], baumerstes_[n.rechts]);
            continue;
        }
        baumerstes_[k] = INT32_MAX;
        for (int32_t i = n.anfang; i < n.ende; ++i) {
            const int32_t e = erstes(baum_->orte()[i]);
            if (e >= 0)
                baumerstes_[k] = std::min(baumerstes_[k], e);
        }
    }
}

// The step from a crowded place (see above): the winner is the nearest candidate, the first of
// equally near ones; of the members before it only lines matter (they are turned at their end
// points), and lines come before arcs in walking order.
bool Analyse::gedraengterschritt(double ex, double ey, Kandidat& sieger) {
    if (!baum_)
        baue();
    bool gefunden = false;
    naechster(0, ex, ey, sieger, gefunden);
    if (!gefunden)
        return false;
    const bool linie = sieger.element < nl_;
    // Each member: the first line before the winner nearer than the member before it.
    for (double best = 1E300;;) {
        Kandidat k = linie ? sieger : Kandidat{nl_, 0, -1, 0};
        erster(0, ex, ey, best, k);
        if (k.ort == (linie ? sieger.ort : -1))
            break;
        best = k.abstand;
        if (k.seite == 2)
            drehe(k.element);
    }
    if (linie && sieger.seite == 2)
        drehe(sieger.element);
    return true;
}

// The winner of the listed candidates, taken in walking order: a strictly nearer candidate replaces
// the best; a line that becomes the best at its end point is turned at once. False when none is
// listed.
bool Analyse::waehle(Kandidat& sieger) {
    if (kandidaten_.size() > 1)
        std::sort(kandidaten_.begin(), kandidaten_.end(), vor);
    bool gefunden = false;
    double best = 1E300;
    for (const Kandidat& k : kandidaten_) {
        if (!(k.abstand < best))
            continue;
        best = k.abstand;
        sieger = k;
        gefunden = true;
        if (k.element < nl_ && k.seite == 2)
            drehe(k.element);
    }
    return gefunden;
}

// Follows the chain from the running end until it closes or no unassigned end continues it.
void Analyse::kette() {
    for (;;) {
        fortschritt();
        const double ex = lauf_.x, ey = lauf_.y;

        // In walking order, a strictly nearer candidate replaces the best; a line that becomes
        // the best at its end point is turned at once.
        Kandidat sieger{};
        bool gefunden = false;
        bool gelistet = false;
        if (laufort_ >= 0 && !nachbarn_->gedraengt(laufort_)) {
            // The first unassigned element of every place near the running end.
            kandidaten_.clear();
            for (int32_t j = nachbarn_->anfang(laufort_); j < nachbarn_->ende(laufort_); ++j) {
                const int32_t o = nachbarn_->liste()[j];
                const int32_t e = erstes(o);
                if (e >= 0)
                    kandidaten_.push_back(kandidat(o, e, ex, ey));
            }
            gelistet = true;
        } else if (laufort_ >= 0) {
            int32_t lebende = 0;
            raster_->zellen(ex, ey, kettentol, [&](int32_t z) {
                lebende += lebendanzahl_[z];
                return false;
            });
            if (lebende > hoechstezellenorte) {
                gefunden = gedraengterschritt(ex, ey, sieger);
            } else {
                // The places of the cells around, dropping those that hold none any more.
                kandidaten_.clear();
                raster_->zellen(ex, ey, kettentol, [&](int32_t z) {
                    const int32_t basis = raster_->anfang(z);
                    int32_t& anzahl = lebendanzahl_[z];
                    for (int32_t j = 0; j < anzahl;) {
                        const int32_t o = lebend_[basis + j];
                        const int32_t e = erstes(o);
                        if (e < 0) {
                            lebend_[basis + j] = lebend_[basis + anzahl - 1];
                            --anzahl;
                            continue;
                        }
                        ++j;
                        if (std::fabs(ort_[o].x - ex) < kettentol && std::fabs(ort_[o].y - ey) < kettentol)
                            kandidaten_.push_back(kandidat(o, e, ex, ey));
                    }
                    return false;
                });
                gelistet = true;
            }
        }
        if (gelistet)
            gefunden = waehle(sieger);
        if (!gefunden) {
            ++konturnummer_;
            return;
        }
        const int32_t e = sieger.element;
        lege(e);
        // The other end of the winner (for a line: its end after any turn).
        int32_t anderer = 0;
        if (e < nl_) {
            anderer = 2 * e + (gedreht_[e] ? 0 : 1);
        } else {
            anderer = sieger.seite == 1 ? 2 * e + 1 : 2 * e;
        }
        laufort_ = ortvon_[anderer];
        if (laufort_ < 0)
            lauf_ = {enden_.x[anderer], enden_.y[anderer]};
        else
            lauf_ = {ort_[laufort_].x, ort_[laufort_].y};  // equal values
        if (std::fabs(lauf_.x - start_.x) < schlusstol && std::fabs(lauf_.y - start_.y) < schlusstol) {
            ++konturnummer_;
            return;
        }
    }
}

// The pairing condition on the places: no end lies open, every end has a place, no place is
// crowded, and the places near every place hold exactly two ends, of two different elements.
bool Analyse::eindeutig() const {
    if (m_.eckenanzahl != 0 || raster_)
        return false;
    for (const int32_t o : ortvon_)
        if (o < 0)
            return false;
    const std::vector<int32_t>& punkte = orte_->punkte();
    for (int32_t o = 0; o < orte_->anzahl(); ++o) {
        int32_t anzahl = 0, element = -1;
        for (int32_t j = nachbarn_->anfang(o); j < nachbarn_->ende(o); ++j) {
            const int32_t q = nachbarn_->liste()[j];
            for (int32_t p = orte_->anfang(q); p < orte_->anfang(q + 1); ++p) {
                if (++anzahl > 2 || punkte[p] / 2 == element)
                    return false;
                element = punkte[p] / 2;
            }
        }
        if (anzahl != 2)
            return false;
    }
    return true;
}

// Fills partner_ when the ends pair off (see above).
bool Analyse::paare() {
    const std::size_t n = enden_.x.size();
    // Cells numbered column by column from 1, with a free row below and above the ends, so that the
    // cells next to one differ from its number by 1 and by a column's height; few digits to sort.
    std::vector<Schluesselpaar> zellen(n);
    // floor(v * paarzellen), taken once per end (|v| < paargrenze: the product is an exact integer
    // part away from the int64 limits).
    auto zelle = [](double v) {
        const double w = v * paarzellen;
        const auto z = static_cast<int64_t>(w);
        return static_cast<double>(z) > w ? z - 1 : z;
    };
    std::vector<int64_t> zx(n), zy(n);
    int64_t xmin = INT64_MAX, ymin = INT64_MAX, ymax = INT64_MIN;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = enden_.x[k], y = enden_.y[k];
        if (!(std::fabs(x) < paargrenze && std::fabs(y) < paargrenze))
            return false;
        zx[k] = zelle(x);
        zy[k] = zelle(y);
        xmin = std::min(xmin, zx[k]);
        ymin = std::min(ymin, zy[k]);
        ymax = std::max(ymax, zy[k]);
    }
    const auto hoehe = static_cast<uint64_t>(ymax - ymin + 3);
    for (std::size_t k = 0; k < n; ++k)
        zellen[k] = {static_cast<uint64_t>(zx[k] - xmin + 1) * hoehe + static_cast<uint64_t>(zy[k] - ymin + 1),
                     static_cast<int32_t>(k)};
    radixsortiere(zellen);  // stable: equal cells by point
    for (std::size_t a = 0, b = 0; a < n; a = b) {
        while (b < n && zellen[b].schluessel == zellen[a].schluessel)
            ++b;
        if (b - a > paarzellehoechstens)
            return false;
    }
    partner_.assign(n, -1);
    ausnahmeanfang_.clear();
    ausnahmeliste_.clear();
    // Per end: how many ends lie within the chain tolerance, and whether one of another element
    // lies within the open-end tolerance.
    std::vector<int32_t> anzahl(n, 0);
    std::vector<char> getroffen(n, 0);
    // Per column of cells to the left, own and to the right: the first entry from the cell below
    // on. The cells come in ascending order, so each only moves on.
    std::size_t ab[3] = {0, 0, 0};
    for (std::size_t a = 0, b = 0; a < n; a = b) {
        while (b < n && zellen[b].schluessel == zellen[a].schluessel)
            ++b;
        for (int64_t dx = -1; dx <= 1; ++dx) {
            const uint64_t spalte = zellen[a].schluessel + static_cast<uint64_t>(dx) * hoehe;
            std::size_t& q0 = ab[dx + 1];
            while (q0 < n && zellen[q0].schluessel < spalte - 1)
                ++q0;
            for (std::size_t q = q0; q < n && zellen[q].schluessel <= spalte + 1; ++q)
                for (std::size_t i = a; i < b; ++i) {
                    const int32_t p = zellen[i].id, r = zellen[q].id;
                    if (r == p || !(std::fabs(enden_.x[p] - enden_.x[r]) < kettentol) ||
                        !(std::fabs(enden_.y[p] - enden_.y[r]) < kettentol))
                        continue;
                    if (r / 2 != p / 2 && std::fabs(enden_.x[p] - enden_.x[r]) < offentol &&
                        std::fabs(enden_.y[p] - enden_.y[r]) < offentol)
                        getroffen[p] = 1;
                    ++anzahl[p];
                    partner_[p] = r;
                }
        }
        // An end with no end of another element within the open-end tolerance is open. An end with
        // one end within the chain tolerance, that one, has it as its partner; one with several
        // lists them all.
        for (std::size_t i = a; i < b; ++i) {
            const int32_t p = zellen[i].id;
            if (!getroffen[p])
                return false;
            if (anzahl[p] == 1)
                continue;
            if (ausnahmeanfang_.size() == hoechsteausnahmen)
                return false;
            partner_[p] = -2 - static_cast<int32_t>(ausnahmeanfang_.size());
            ausnahmeanfang_.push_back(static_cast<int32_t>(ausnahmeliste_.size()));
            if (!liste(p, a, zellen, ab, hoehe))
                return false;
        }
    }
    if (!ausnahmeanfang_.empty())
        ausnahmeanfang_.push_back(static_cast<int32_t>(ausnahmeliste_.size()));
    return true;
}

// The ends within the chain tolerance of end p of the cell from zellen[a] on, from the columns of
// cells at ab (as paare leaves them for that cell), into ausnahmeliste_. False for an element with
// both ends at one point (left to the grouping by place, which takes such an element at its start):
// every end of such an element has several ends near it, so no listed element has both ends equal.
bool Analyse::liste(int32_t p, std::size_t a, const std::vector<Schluesselpaar>& zellen,
                    const std::size_t* ab, uint64_t hoehe) {
    const std::size_t n = zellen.size();
    if (enden_.x[p] == enden_.x[p ^ 1] && enden_.y[p] == enden_.y[p ^ 1])
        return false;
    for (int64_t dx = -1; dx <= 1; ++dx) {
        const uint64_t spalte = zellen[a].schluessel + static_cast<uint64_t>(dx) * hoehe;
        for (std::size_t q = ab[dx + 1]; q < n && zellen[q].schluessel <= spalte + 1; ++q) {
            const int32_t r = zellen[q].id;
            if (r != p && std::fabs(enden_.x[p] - enden_.x[r]) < kettentol &&
                std::fabs(enden_.y[p] - enden_.y[r]) < kettentol)
                ausnahmeliste_.push_back(r);
        }
    }
    return true;
}

// beginnegeschlossen and kette when the ends pair off: the one candidate of a step is the partner
// of the running end.
// - The seed is unassigned, so never turned: it starts at its start as read.
// - Only an element being assigned is turned, so an unassigned one still lies as read: the partner
//   q is its start when even, and the running end goes on from its other end q ^ 1 (a line is
//   turned where q is its end, so that its end after the turn is point q ^ 1 too).
// - The chain closes where the running end lies within the closing tolerance of the seed's start
//   s in x and in y. That tolerance is the open-end one and no wider than the chain tolerance:
//   the partner of s lies that near it, and no other end but s itself lies within the chain
//   tolerance of s; the running end, an end of an element assigned after the seed, is not s. So
//   the chain closes exactly where the running end is the partner of s.
// The running end is held by a handle of `enden` (Punktpaare or the kept ends of Paarstand), one
// for every point of the table: handles are equal where their points are.
// The loop keeps its counters and arrays at hand (stores into the arrays would make the compiler
// read the members again).
template <class Paare> void Analyse::wanderepaarweise(const Paare& enden) {
    int16_t* kontur = kontur_.data();
    char* gedreht = gedreht_.data();
    int32_t* reihenfolge = t_.reihenfolge.data();
    const int32_t nl = nl_, nb = nb_;
    int32_t position = 0, konturnummer = 0;
    const auto lege = [&](int32_t e) {
        kontur[e] = static_cast<int16_t>(std::min<int32_t>(konturnummer, hoechstekontur));
        reihenfolge[position++] = e < nl ? e : bogenref + (e - nl);
    };
    // Four contour numbers at a time: none of them negative when no sign bit is set.
    const auto vierzugewiesen = [&](int32_t i) {
        uint64_t vier = 0;
        std::memcpy(&vier, kontur + i, sizeof(vier));
        return (vier & 0x8000800080008000ULL) == 0;
    };
    for (int32_t naechsterbogen = 0, naechstelinie = 0;;) {
        while (naechsterbogen + 4 <= nb && vierzugewiesen(nl + naechsterbogen))
            naechsterbogen += 4;
        while (naechsterbogen < nb && kontur[nl + naechsterbogen] >= 0)
            ++naechsterbogen;
        int32_t e = -1;
        if (naechsterbogen < nb) {
            e = nl + naechsterbogen;
        } else {
            while (naechstelinie < nl && kontur[naechstelinie] >= 0)
                ++naechstelinie;
            if (naechstelinie == nl)
                break;
            e = naechstelinie;
        }
        int32_t lauf = enden.ende(2 * e + 1);
        const int32_t schluss = enden.partner(enden.ende(2 * e));
        lege(e);
        for (;;) {
            if (position % 100 == 0) {
                position_ = position;
                zeigefortschritt();
            }
            const int32_t r = enden.partner(lauf);
            const int32_t q = enden.punkt(r);
            e = q >> 1;
            if (kontur[e] >= 0)
                break;
            if (e < nl && (q & 1) == 1)
                gedreht[e] = 1;  // unassigned, so not turned before
            lege(e);
            lauf = enden.andere(r);
            if (lauf == schluss)
                break;
        }
        ++konturnummer;
    }
    position_ = position;
    konturnummer_ = konturnummer;
}

// beginnegeschlossen and kette when the ends pair off but at a few listed ends (see paare). No end
// is open, so the open-end list is empty. The candidates of a step are the unassigned elements with
// an end within the chain tolerance of the running end: its partner alone at an end that has one,
// the listed ends otherwise (no element has both ends at one point, so each listed end is its
// element's start or its end as the element now lies, and no two ends of one element are one
// place). kette takes the first unassigned element of every place near the running end; the others
// at a place lie as near and come later in walking order, so they never replace the best, and
// listing every unassigned end gives the same best-so-far sequence, with the same turns. Lines may
// be turned while unassigned, so the seed starts at its start as it now lies, and the closing is
// tested by coordinates against it, as kette does (the running end stands for its place, whose
// coordinates are equal values).
void Analyse::wandereausnahmen() {
    const double* x = enden_.x.data();
    const double* y = enden_.y.data();
    position_ = 0;
    konturnummer_ = 0;
    for (;;) {
        int32_t e = naechsterkeim();
        if (e < 0)
            break;
        const int32_t anfang = 2 * e + (gedreht_[e] ? 1 : 0);
        const double sx = x[anfang], sy = y[anfang];
        int32_t lauf = anfang ^ 1;
        lege(e);
        for (;;) {
            fortschritt();
            const double ex = x[lauf], ey = y[lauf];
            kandidaten_.clear();
            const auto nimm = [&](int32_t r) {
                const int32_t k = r >> 1;
                if (offen(k))
                    kandidaten_.push_back(Kandidat{k, static_cast<int16_t>((r & 1) == (gedreht_[k] ? 1 : 0) ? 1 : 2), r,
                                                   (x[r] - ex) * (x[r] - ex) + (y[r] - ey) * (y[r] - ey)});
            };
            const int32_t partner = partner_[lauf];
            if (partner >= 0) {
                nimm(partner);
            } else {
                const auto k = static_cast<std::size_t>(-2 - partner);
                for (int32_t j = ausnahmeanfang_[k]; j < ausnahmeanfang_[k + 1]; ++j)
                    nimm(ausnahmeliste_[j]);
            }
            Kandidat sieger{};
            if (!waehle(sieger))
                break;
            e = sieger.element;
            lege(e);
            // The other end of the winner: a line's end after any turn, an arc's other end.
            lauf = sieger.ort ^ 1;
            if (std::fabs(x[lauf] - sx) < schlusstol && std::fabs(y[lauf] - sy) < schlusstol)
                break;
        }
        ++konturnummer_;
    }
}

// Contour numbers and turns into the table.
void Analyse::schreibe() {
    for (int32_t i = 0; i < nl_; ++i) {
        Linie& l = t_.linien[i];
        l.kontur = kontur_[i];
        if (gedreht_[i]) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
    }
    for (int32_t k = 0; k < nb_; ++k)
        t_.boegen[k].kontur = kontur_[nl_ + k];
    m_.ui().verbergeStatus();
    m_.eckenanzahl = 0;
}

bool Analyse::laufe(bool paarweise) {
    m_.ui().zeigeStatus("Contour analysis....");
    nl_ = t_.linienanzahl;
    nb_ = t_.boegenanzahl;
    gedreht_.assign(static_cast<std::size_t>(nl_) + nb_, 0);
    kontur_.assign(static_cast<std::size_t>(nl_) + nb_, -1);
    // A kept pairing state has already found the elements of this table (Wiederholteanalyse).
    const bool bewahrt = paarweise && paarstand_ && paarstand_->gueltig() && paarstand_->paare();
    bool gepaart = bewahrt;
    if (!gepaart) {
        sammleenden(t_, enden_, speicher_);
        if (paarweise && paare()) {
            gepaart = true;
            if (paarstand_ && ausnahmeanfang_.empty())
                paarstand_->baue(t_, enden_, partner_);
        }
    }
    if (paarstand_ && !gepaart)
        paarstand_->verwirf();
    if (gepaart) {
        // The open-contour search lists nothing.
        m_.eckenanzahl = 0;
        for (int stufe = 1; stufe <= 5; ++stufe)
            m_.ui().zeigeStatus(checkstufe(stufe));
        m_.ui().verbergeStatus();
        if (!ausnahmeanfang_.empty()) {
            // Not kept: a second run may turn lines differently.
            ausnahmeweg_ = true;
            if (paarstand_)
                paarstand_->verwirf();
            wandereausnahmen();
            schreibe();
            return false;
        }
        if (bewahrt)
            wanderepaarweise(*paarstand_);
        else
            wanderepaarweise(Punktpaare{partner_});
        schreibe();
        if (paarstand_)
            paarstand_->nachlauf(t_, gedreht_, kontur_);
        return true;
    }
    const std::size_t n = enden_.x.size();
    orte_ = std::make_unique<Ortsliste>(enden_.x, enden_.y, zellexponent);
    nachbarn_ = std::make_unique<Nachbarn>(*orte_, kettentol, hoechstenachbarn);
    ortvon_.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        ortvon_[k] = orte_->ort(static_cast<int32_t>(k));
    ort_.resize(orte_->anzahl());
    for (int32_t o = 0; o < orte_->anzahl(); ++o)
        ort_[o] = {orte_->x(o), orte_->y(o), orte_->anfang(o), orte_->anfang(o + 1)};
    for (int32_t o = 0; o < orte_->anzahl() && !raster_; ++o)
        if (nachbarn_->gedraengt(o)) {
            raster_ = std::make_unique<Punktraster>(*orte_, zellexponent);
            lebend_ = raster_->orte();
            lebendanzahl_.resize(raster_->zellenanzahl());
            for (int32_t z = 0; z < raster_->zellenanzahl(); ++z)
                lebendanzahl_[z] = raster_->anfang(z + 1) - raster_->anfang(z);
        }

    m_.eckenanzahl = 0;
    checkkontur(m_, enden_, *orte_, nachbarn_.get());
    const bool fest = eindeutig();
    while (beginneoffen())
        kette();
    while (beginnegeschlossen())
        kette();
    schreibe();
    return fest;
}

bool gleich(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

} // namespace

void suchnext(const Elementtabelle& t, double px, double py, double& ex, double& ey, int16_t& art,
              int32_t& index, int16_t& seite) {
    index = 0;
    double best = 1000000;
    auto pruefe = [&](double x, double y, double ax, double ay, int16_t a, int32_t i, int16_t s) {
        const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
        if (d < best) {
            best = d;
            ex = ax;
            ey = ay;
            art = a;
            index = i;
            seite = s;
        }
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        pruefe(l.x1, l.y1, l.x2, l.y2, 1, i, 1);
        pruefe(l.x2, l.y2, l.x1, l.y1, 1, i, 2);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        bogenanfang(t.boegen[k], ax, ay);
        bogenende(t.boegen[k], bx, by);
        pruefe(ax, ay, bx, by, 2, k, 1);
        pruefe(bx, by, ax, ay, 2, k, 2);
    }
}

void konturanalyse(Modell& m) {
    if (m.tabelle.linienanzahl == 0 && m.tabelle.boegenanzahl == 0)
        return;
    Analyse(m).laufe(false);
}

// What the analysis reads and writes, bit for bit.
bool Wiederholteanalyse::unveraendert(const Elementtabelle& t) const {
    if (!fest_ || t.linienanzahl != static_cast<int32_t>(linien_.size()) ||
        t.boegenanzahl != static_cast<int32_t>(boegen_.size()))
        return false;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& a = t.linien[i];
        const Linie& b = linien_[i];
        if (!gleich(a.x1, b.x1) || !gleich(a.y1, b.y1) || !gleich(a.x2, b.x2) || !gleich(a.y2, b.y2) ||
            a.kontur != b.kontur)
            return false;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& a = t.boegen[k];
        const Bogen& b = boegen_[k];
        if (!gleich(a.mx, b.mx) || !gleich(a.my, b.my) || !gleich(a.radius, b.radius) ||
            !gleich(a.startwinkel, b.startwinkel) || !gleich(a.endwinkel, b.endwinkel) || a.kontur != b.kontur)
            return false;
    }
    return std::equal(reihenfolge_.begin(), reihenfolge_.end(), t.reihenfolge.begin());
}

// Every byte of the lines, the arcs and the order list that of the copy, so every value the
// analysis reads and writes too: the very table the last run left, which a run leaves alone. The
// bytes are compared in bulk, without the kept elements; a table that differs in a byte the
// analysis ignores (marks, object numbers) is compared value by value after this.
bool Wiederholteanalyse::bytegleich(const Elementtabelle& t) const {
    const auto nl = static_cast<std::size_t>(t.linienanzahl), nb = static_cast<std::size_t>(t.boegenanzahl);
    const auto gleichebytes = [](const auto* a, const auto* b, std::size_t anzahl) {
        return anzahl == 0 || std::memcmp(a, b, anzahl * sizeof(*a)) == 0;
    };
    return fest_ && nl == linien_.size() && nb == boegen_.size() && nl + nb == reihenfolge_.size() &&
           gleichebytes(t.linien.data(), linien_.data(), nl) && gleichebytes(t.boegen.data(), boegen_.data(), nb) &&
           gleichebytes(t.reihenfolge.data(), reihenfolge_.data(), nl + nb);
}

// The copy, byte for byte (padding too, so that the bytes of this very table compare equal). The
// copies keep their size until the tables change theirs: only the slots beyond are made anew.
void Wiederholteanalyse::bilde(const Elementtabelle& t) {
    // In pieces of 1 KiB: the C library copies those with vector moves, larger blocks with string
    // moves that count one step per byte in an instruction count.
    static constexpr std::size_t stueck = 1024;
    const auto kopiere = [](auto& ziel, const auto* quelle, int32_t anzahl) {
        ziel.resize(static_cast<std::size_t>(anzahl));
        auto* nach = reinterpret_cast<unsigned char*>(ziel.data());
        const auto* von = reinterpret_cast<const unsigned char*>(quelle);
        const std::size_t bytes = ziel.size() * sizeof(*quelle);
        for (std::size_t a = 0; a < bytes; a += stueck)
            std::memcpy(nach + a, von + a, std::min(stueck, bytes - a));
    };
    kopiere(linien_, t.linien.data(), t.linienanzahl);
    kopiere(boegen_, t.boegen.data(), t.boegenanzahl);
    kopiere(reihenfolge_, t.reihenfolge.data(), t.elementanzahl());
}

Wiederholteanalyse::Wiederholteanalyse() : paarstand_(std::make_unique<Paarstand>()) {}
Wiederholteanalyse::~Wiederholteanalyse() = default;

void Wiederholteanalyse::laufe(Modell& m) {
    Elementtabelle& t = m.tabelle;
    if (t.linienanzahl == 0 && t.boegenanzahl == 0) {
        fest_ = false;
        paarstand_->verwirf();
        return;
    }
    if (bytegleich(t)) {
        m.eckenanzahl = 0;
        return;
    }
    // While the pairing state holds the last table, it compares the tables as it finds the elements.
    // A table found to have the values, contour numbers and order list of the last one becomes the
    // copy, so that the bytes tell it next time.
    if (paarstand_->gueltig() ? paarstand_->gleicheab(t, &bogenspeicher_) : unveraendert(t)) {
        m.eckenanzahl = 0;
        bilde(t);
        return;
    }
    Analyse analyse(m, &bogenspeicher_, paarstand_.get());
    fest_ = analyse.laufe(!gelaufen_ || fest_ || ausnahmen_);
    ausnahmen_ = analyse.ausnahmen();
    gelaufen_ = true;
    if (fest_)
        bilde(t);
}

} // namespace editormodel
