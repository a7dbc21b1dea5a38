// Duplicate and tiny-element removal.
//
// The plain duplicate search compares every pair of an object, deletes the later copy and starts its
// scan again. A deletion never makes two other elements duplicates, so the result is the same as
// taking every element in order and deleting its later copies; the copies are found through an index
// of both ends per object and deleted together at the end.
//
// A search that is told the state of the search before it (the merging runs one after every union)
// looks only for the copies of the elements that are new since then:
// - Whether two lines are copies depends on their values alone, either of them turned or not; so
//   does whether two arcs come close (same object, centres and both ends within the tolerances),
//   which they must to be copies: only the samples along the earlier one depend on the order.
// - When the count limit did not end a part, no two elements left by it are copies, the earlier
//   one first (otherwise the later one would have gone). Arcs left by it that come close to another
//   one left are marked as delicate: their order may change.
// - An element whose value (bit for bit; a line either way round) is that of an element left by the
//   last search, one element for one, and not delicate, is old: two old elements are no copies in
//   either order. Every pair of copies holds a new element, and the copies of the new elements,
//   found through the index of all, taken in order with the same count limit, delete the same
//   elements as the whole search. The index takes an old element under the key kept for its value.
// - Only the new elements look into the index, each at the keys of the cells around its ends; so it
//   holds only the elements under one of those keys, which a walk over the keys finds.
// - An element is first compared with the value that followed, in the order of the last search, the
//   last value found: a table rebuilt in order holds most values in that order. Only when that is
//   not its value is it looked up by its hash. Both take the value from its one slot.
#include "doppeltweg.h"

#include "endenschieben.h"
#include "geometrie.h"
#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Duplicate lines: all four coordinates agree within this (strict).
constexpr double linientol = 0.0001;
// Duplicate arcs: ends agree within this (strict), samples lie on the other circle within this
// (inclusive).
constexpr double bogenendtol = 0.001;
constexpr double bogenprobetol = 0.01;
constexpr double zweipi = 6.28318530717959;
// killmini: elements shorter than this are bridged (lines by their squared length).
constexpr double minilaenge = 0.001;
constexpr double miniquadrat = 0.000001;

bool nahe(double x1, double y1, double x2, double y2, double tol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

// Elements entered by a key of their object and the cells of both ends, chained by key from a table
// of open addressing. A copy within the tolerance has its ends in the cells of [v - tol, v + tol]
// around each end coordinate (rounding is monotone), so a search visits only elements whose key is
// that of the same object and near cells for both ends, also when many ends meet at one point. Keys
// that collide only add candidates, which the caller tests anyway.
class Doppelindex {
  public:
    Doppelindex(double zelle, double tol, std::size_t anzahl) : zelle_(zelle), tol_(tol) { bereite(anzahl); }
    // Empty, with room for `anzahl` elements.
    void bereite(std::size_t anzahl) {
        ketten_.leere(tafelgroesse(anzahl));
        eintraege_.clear();
        eintraege_.reserve(anzahl);
    }
    // The key of an element: its object and the cells of its ends.
    uint64_t schluesselvon(int32_t objekt, double x1, double y1, double x2, double y2) const {
        return schluessel(objekt, zelle(x1), zelle(y1), zelle(x2), zelle(y2));
    }
    // At most the `anzahl` elements of the constructor.
    void fuegeein(uint64_t s, int32_t id) {
        Kette& k = ketten_.platz(s, s);
        if (!k.belegt)
            ketten_.belege(k, s);
        eintraege_.push_back(Eintrag{id, k.kopf});
        k.kopf = static_cast<int32_t>(eintraege_.size() - 1);
    }
    // Numbers of the elements (perhaps more than once) whose keys are those of the object and of the
    // cells around (x1, y1) and (x2, y2); with `beiderum` also around (x2, y2) and (x1, y1).
    template <typename F>
    void umgebung(int32_t objekt, double x1, double y1, double x2, double y2, bool beiderum, F&& f) const {
        schluesselumher(objekt, x1, y1, x2, y2, beiderum, [&](uint64_t s) {
            const Kette* k = ketten_.finde(s, s);
            for (int32_t e = k ? k->kopf : -1; e >= 0; e = eintraege_[static_cast<std::size_t>(e)].weiter)
                f(eintraege_[static_cast<std::size_t>(e)].id);
        });
    }
    // The keys that umgebung looks up, each passed to f (perhaps more than once).
    template <typename F>
    void schluesselumher(int32_t objekt, double x1, double y1, double x2, double y2, bool beiderum, F&& f) const {
        const double p[4] = {x1, y1, x2, y2};
        int64_t lo[4], hi[4];
        for (int k = 0; k < 4; ++k) {
            lo[k] = zelle(p[k] - tol_);
            hi[k] = zelle(p[k] + tol_);
        }
        for (int a = 0; a < (beiderum ? 4 : 2); a += 2) {
            const int b = 2 - a;
            for (int64_t c0 = lo[a]; c0 <= hi[a]; ++c0)
                for (int64_t c1 = lo[a + 1]; c1 <= hi[a + 1]; ++c1)
                    for (int64_t c2 = lo[b]; c2 <= hi[b]; ++c2)
                        for (int64_t c3 = lo[b + 1]; c3 <= hi[b + 1]; ++c3)
                            f(schluessel(objekt, c0, c1, c2, c3));
        }
    }

  private:
    struct Eintrag {
        int32_t id;
        int32_t weiter;  // the next entry of the same key, -1 for none
    };
    // The chain of one key (a hash already: it picks the slot itself).
    struct Kette {
        uint64_t schluessel = 0;
        bool belegt = false;
        int32_t kopf = -1;  // its first entry
    };
    struct Kettenregel {
        using Schluessel = uint64_t;
        static uint64_t streu(uint64_t s) { return s; }
        static bool gleich(uint64_t a, uint64_t b) { return a == b; }
    };
    int64_t zelle(double v) const {
        // Shifted by an odd fraction, so that round coordinates lie inside a cell, not on its border.
        const double z = zellzahl(v, zelle_, 0.318);
        return z > -1e15 && z < 1e15 ? static_cast<int64_t>(z) : (z > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15));
    }
    static uint64_t schluessel(int32_t objekt, int64_t c0, int64_t c1, int64_t c2, int64_t c3) {
        return mische(objekt, c0, c1, c2, c3);
    }
    double zelle_, tol_;
    std::vector<Eintrag> eintraege_;
    Werttafel<Kette, Kettenregel> ketten_;
};

bool doppellinie(const Linie& a, const Linie& b) {
    if (a.objekt != b.objekt)
        return false;
    return (nahe(a.x1, a.y1, b.x1, b.y1, linientol) && nahe(a.x2, a.y2, b.x2, b.y2, linientol)) ||
           (nahe(a.x1, a.y1, b.x2, b.y2, linientol) && nahe(a.x2, a.y2, b.x1, b.y1, linientol));
}

struct Bogenenden {
    double sx, sy, ex, ey;
};

Bogenenden enden(const Bogen& b) {
    Bogenenden e{};
    bogenanfang(b, e.sx, e.sy);
    bogenende(b, e.ex, e.ey);
    return e;
}

// The tests of doppelbogen that do not depend on the order of the two arcs.
bool nahebogen(const Bogen& a, const Bogenenden& ea, const Bogen& b, const Bogenenden& eb) {
    if (a.objekt != b.objekt)
        return false;
    if (!(std::fabs(a.mx - b.mx) <= a.radius + b.radius && std::fabs(a.my - b.my) <= a.radius + b.radius))
        return false;
    return nahe(ea.sx, ea.sy, eb.sx, eb.sy, bogenendtol) && nahe(ea.ex, ea.ey, eb.ex, eb.ey, bogenendtol);
}

bool doppelbogen(const Bogen& a, const Bogenenden& ea, const Bogen& b, const Bogenenden& eb) {
    if (!nahebogen(a, ea, b, eb))
        return false;
    const double a1 = a.startwinkel * gradzurad, a2 = a.endwinkel * gradzurad;
    const double sweep = a1 < a2 ? a2 - a1 : a1 > a2 ? zweipi - a1 + a2 : zweipi;
    for (int k = 0; k <= 4; ++k) {
        const double w = a1 + k * (sweep / 4);
        double px = a.mx + a.radius * std::cos(w), py = a.my + a.radius * std::sin(w);
        double cx = b.mx, cy = b.my, u = 0;
        winkelx(&cx, &cy, &px, &py, &u);
        const double qx = b.mx + b.radius * std::cos(u), qy = b.my + b.radius * std::sin(u);
        if (!(std::fabs(qx - px) <= bogenprobetol && std::fabs(qy - py) <= bogenprobetol))
            return false;
    }
    return true;
}

// A set of keys of the index (hashes already), in open addressing.
class Schluesselmenge {
  public:
    explicit Schluesselmenge(std::size_t hoechstens) { tafel_.leere(tafelgroesse(hoechstens)); }
    // At most the `hoechstens` keys of the constructor.
    void trage(uint64_t s) {
        Fach& f = tafel_.platz(s, s);
        if (!f.belegt)
            tafel_.belege(f, s);
    }
    bool enthaelt(uint64_t s) const { return tafel_.finde(s, s) != nullptr; }

  private:
    struct Fach {
        uint64_t schluessel = 0;
        bool belegt = false;
    };
    struct Regel {
        using Schluessel = uint64_t;
        static uint64_t streu(uint64_t s) { return s; }
        static bool gleich(uint64_t a, uint64_t b) { return a == b; }
    };
    Werttafel<Fach, Regel> tafel_;
};

// The value of an element, bit for bit: six words.
using Wert = Bits<6>;

uint64_t streue(const Wert& w) { return mische(w); }

uint64_t wort(double v) { return std::bit_cast<uint64_t>(v); }

// A line's value with its ends in ascending order of their bits, and its key in the index for that
// order.
struct Linienteil {
    const Elementtabelle& t;
    static constexpr bool gerichtet = false;
    int32_t anzahl() const { return t.linienanzahl; }
    bool vertauscht(const Linie& l) const {
        return std::make_pair(wort(l.x1), wort(l.y1)) > std::make_pair(wort(l.x2), wort(l.y2));
    }
    Wert wert(int32_t i) const {
        const Linie& l = t.linien[i];
        const auto o = static_cast<uint64_t>(static_cast<uint16_t>(l.objekt));
        return vertauscht(l) ? Wert{o, wort(l.x2), wort(l.y2), wort(l.x1), wort(l.y1), 0}
                             : Wert{o, wort(l.x1), wort(l.y1), wort(l.x2), wort(l.y2), 0};
    }
    uint64_t schluessel(const Doppelindex& d, int32_t i) const {
        const Linie& l = t.linien[i];
        return vertauscht(l) ? d.schluesselvon(l.objekt, l.x2, l.y2, l.x1, l.y1)
                             : d.schluesselvon(l.objekt, l.x1, l.y1, l.x2, l.y2);
    }
    // The key for the ends as stored (a search without state).
    uint64_t rohschluessel(const Doppelindex& d, int32_t i) const {
        const Linie& l = t.linien[i];
        return d.schluesselvon(l.objekt, l.x1, l.y1, l.x2, l.y2);
    }
    template <typename F> void umgebung(const Doppelindex& d, int32_t i, F&& f) const {
        const Linie& l = t.linien[i];
        d.umgebung(l.objekt, l.x1, l.y1, l.x2, l.y2, true, f);
    }
    template <typename F> void schluesselumher(const Doppelindex& d, int32_t i, F&& f) const {
        const Linie& l = t.linien[i];
        d.schluesselumher(l.objekt, l.x1, l.y1, l.x2, l.y2, true, f);
    }
    bool doppelt(int32_t i, int32_t j) const { return doppellinie(t.linien[i], t.linien[j]); }
    bool nah(int32_t i, int32_t j) const { return doppellinie(t.linien[i], t.linien[j]); }
};

// The arcs' ends are computed when first asked for (an old arc needs them only when a new one
// finds it).
struct Bogenteil {
    const Elementtabelle& t;
    Bogenspeicher* speicher;
    mutable std::vector<Bogenenden> e;
    mutable std::vector<char> bekannt;
    static constexpr bool gerichtet = true;
    Bogenteil(const Elementtabelle& tabelle, Bogenspeicher* s)
        : t(tabelle), speicher(s), e(static_cast<std::size_t>(std::max(tabelle.boegenanzahl, 0))),
          bekannt(e.size(), 0) {}
    const Bogenenden& ende(int32_t k) const {
        if (!bekannt[k]) {
            if (speicher) {
                const Bogenspeicher::Enden g = speicher->enden(t.boegen[k]);
                e[k] = {g.sx, g.sy, g.ex, g.ey};
            } else {
                e[k] = enden(t.boegen[k]);
            }
            bekannt[k] = 1;
        }
        return e[k];
    }
    int32_t anzahl() const { return t.boegenanzahl; }
    Wert wert(int32_t k) const {
        const Bogen& b = t.boegen[k];
        return {static_cast<uint64_t>(static_cast<uint16_t>(b.objekt)), wort(b.mx), wort(b.my), wort(b.radius),
                wort(b.startwinkel), wort(b.endwinkel)};
    }
    uint64_t schluessel(const Doppelindex& d, int32_t k) const {
        const Bogenenden& a = ende(k);
        return d.schluesselvon(t.boegen[k].objekt, a.sx, a.sy, a.ex, a.ey);
    }
    uint64_t rohschluessel(const Doppelindex& d, int32_t k) const { return schluessel(d, k); }
    template <typename F> void umgebung(const Doppelindex& d, int32_t k, F&& f) const {
        const Bogenenden& a = ende(k);
        d.umgebung(t.boegen[k].objekt, a.sx, a.sy, a.ex, a.ey, false, f);
    }
    template <typename F> void schluesselumher(const Doppelindex& d, int32_t k, F&& f) const {
        const Bogenenden& a = ende(k);
        d.schluesselumher(t.boegen[k].objekt, a.sx, a.sy, a.ex, a.ey, false, f);
    }
    bool doppelt(int32_t i, int32_t j) const { return doppelbogen(t.boegen[i], ende(i), t.boegen[j], ende(j)); }
    bool nah(int32_t i, int32_t j) const { return nahebogen(t.boegen[i], ende(i), t.boegen[j], ende(j)); }
};

} // namespace

// The values left by the last search of one part (not the delicate arcs), each as often as it was
// left, with its key in the index; at most half full. Also the values left in the order of the table
// then, with their slots: a table changed in a few places holds them in that order, but for the
// changes, so an element is first compared with the value that followed the last one found, and
// only looked up by its hash when that is not its own. Either way the value is taken out of the
// same slot, so the elements found old are the same.
class Doppelstand::Teil {
  public:
    bool gueltig = false;  // no two elements left are copies (the count limit did not end the part)

    void leere(std::size_t anzahl) {
        const std::size_t groesse = tafelgroesse(anzahl);
        tafel_.leere(groesse);
        folge_.clear();
        naechste_ = 0;
    }
    // At most the `anzahl` values of leere; the slot.
    int32_t fuegeein(const Wert& w, uint64_t h, uint64_t schluessel) {
        Platz& p = tafel_.platz(w, h);
        if (!p.belegt)
            tafel_.belege(p, w).indexschluessel = schluessel;
        ++p.anzahl;
        return static_cast<int32_t>(tafel_.stelle(p));
    }
    // Takes the value out once when it is the one that follows the last one found; false when it is
    // not, or not (any more) there. `slot` for behalte.
    bool nimmfolgend(const Wert& w, uint64_t& schluessel, int32_t& slot) {
        if (naechste_ >= folge_.size())
            return false;
        Platz& p = tafel_[static_cast<std::size_t>(folge_[naechste_])];
        if (p.anzahl <= 0 || !bitgleich(p.schluessel, w))
            return false;
        --p.anzahl;
        schluessel = p.indexschluessel;
        slot = folge_[naechste_++];
        return true;
    }
    // Takes the value out once; false when it is not (any more) there. `slot` for behalte.
    bool nimm(const Wert& w, uint64_t h, uint64_t& schluessel, int32_t& slot) {
        Platz* p = tafel_.finde(w, h);
        if (!p || p->anzahl <= 0)
            return false;
        --p->anzahl;
        schluessel = p->indexschluessel;
        slot = static_cast<int32_t>(tafel_.stelle(*p));
        naechste_ = static_cast<std::size_t>(p->folgestelle) + 1;
        return true;
    }
    // Whether `neue` more values fit without emptying the table (slots whose values went stay
    // taken until then).
    bool platzfuer(std::size_t neue) const { return tafel_.platzfuer(neue); }
    // Drops every value; the slots stay taken, so that a value taken out by nimm can be kept again.
    // Only the slots of the values left hold a count (as often as they come in folge_).
    void vergiss() {
        for (const int32_t p : folge_)
            tafel_[static_cast<std::size_t>(p)].anzahl = 0;
        folge_.clear();
        naechste_ = 0;
    }
    // The value of a slot that nimm gave, once more.
    void behalte(int32_t slot) { ++tafel_[static_cast<std::size_t>(slot)].anzahl; }
    // The value of a slot kept or added, next in the order of the table.
    void folgt(int32_t slot) {
        tafel_[static_cast<std::size_t>(slot)].folgestelle = static_cast<int32_t>(folge_.size());
        folge_.push_back(slot);
    }

  private:
    struct Platz {
        Wert schluessel{};
        uint64_t indexschluessel = 0;
        int32_t anzahl = 0;
        int32_t folgestelle = 0;  // where the value came last in folge_
        bool belegt = false;
    };
    // Values bit for bit.
    struct Regel {
        using Schluessel = Wert;
        static uint64_t streu(const Wert& w) { return streue(w); }
        static bool gleich(const Wert& a, const Wert& b) { return bitgleich(a, b); }
    };
    Werttafel<Platz, Regel> tafel_;
    std::vector<int32_t> folge_;       // the slots of the values left, in the order of the table
    std::size_t naechste_ = 0;         // where in folge_ the next element is looked for first
};

Doppelstand::Doppelstand() : linien_(std::make_unique<Teil>()), boegen_(std::make_unique<Teil>()) {}
Doppelstand::~Doppelstand() = default;

namespace {

// The duplicate search of one part: marks the copies to delete in `weg`; with `stand`, only the
// copies of the elements new since the search that left it are looked for (when it is valid), and
// it is left for the next search.
template <typename Teil>
void suche(const Teil& teil, double zelle, double tol, std::vector<char>& weg, Doppelstand::Teil* stand) {
    const int32_t n = teil.anzahl();
    int32_t budget = n - 2;
    if (budget <= 0) {
        if (stand)
            stand->gueltig = false;
        return;
    }
    const bool nurneue = stand && stand->gueltig;
    Doppelindex duplikate(zelle, tol, nurneue ? 0 : static_cast<std::size_t>(n));
    // Per element: its value's hash (when computed), its key in the index and its slot in the state
    // when it is old (else -1) (with a state only).
    std::vector<uint64_t> streuung, schluessel;
    std::vector<char> gestreut;
    std::vector<int32_t> slot;
    std::vector<int32_t> neue;
    if (stand) {
        streuung.resize(static_cast<std::size_t>(n));
        gestreut.assign(static_cast<std::size_t>(n), 0);
        schluessel.resize(static_cast<std::size_t>(n));
        slot.assign(static_cast<std::size_t>(n), -1);
    }
    for (int32_t j = 0; j < n; ++j) {
        if (!stand) {
            duplikate.fuegeein(teil.rohschluessel(duplikate, j), j);
            continue;
        }
        const Wert w = teil.wert(j);
        if (nurneue && stand->nimmfolgend(w, schluessel[j], slot[j]))
            continue;
        streuung[j] = streue(w);
        gestreut[j] = 1;
        if (!nurneue || !stand->nimm(w, streuung[j], schluessel[j], slot[j])) {
            schluessel[j] = teil.schluessel(duplikate, j);
            neue.push_back(j);
        }
        if (!nurneue)
            duplikate.fuegeein(schluessel[j], j);
    }
    if (nurneue) {
        // Only the new elements look into the index, each at the keys of the cells around its ends:
        // an element under any other key is found by none of them, and is left out.
        Schluesselmenge gesucht(32 * neue.size());
        for (const int32_t i : neue)
            teil.schluesselumher(duplikate, i, [&](uint64_t s) { gesucht.trage(s); });
        std::vector<int32_t> aufnahme;
        for (int32_t j = 0; j < n; ++j)
            if (gesucht.enthaelt(schluessel[j]))
                aufnahme.push_back(j);
        duplikate.bereite(aufnahme.size());
        for (const int32_t j : aufnahme)
            duplikate.fuegeein(schluessel[j], j);
    }
    // Pairs that come close, the earlier one first: their order may change before the next search.
    std::vector<std::pair<int32_t, int32_t>> nahe;
    const auto loesche = [&](const std::vector<int32_t>& kandidaten) {
        for (const int32_t j : kandidaten) {
            weg[j] = 1;
            if (--budget == 0)
                return;
        }
    };
    std::vector<int32_t> kandidaten;
    if (nurneue) {
        std::vector<std::pair<int32_t, int32_t>> paare;
        for (const int32_t i : neue)
            teil.umgebung(duplikate, i, [&](int32_t j) {
                if (j == i)
                    return;
                const int32_t a = std::min(i, j), b = std::max(i, j);
                if (teil.doppelt(a, b))
                    paare.emplace_back(a, b);
                else if (Teil::gerichtet && teil.nah(a, b))
                    nahe.emplace_back(a, b);
            });
        std::sort(paare.begin(), paare.end());
        paare.erase(std::unique(paare.begin(), paare.end()), paare.end());
        for (std::size_t p = 0, q = 0; p < paare.size() && budget > 0; p = q) {
            const int32_t i = paare[p].first;
            kandidaten.clear();
            for (q = p; q < paare.size() && paare[q].first == i; ++q)
                if (!weg[paare[q].second])
                    kandidaten.push_back(paare[q].second);
            if (!weg[i])
                loesche(kandidaten);
        }
    } else {
        for (int32_t i = 0; i < n && budget > 0; ++i) {
            if (weg[i])
                continue;
            kandidaten.clear();
            // The tests first, then the deletions in the order of j.
            teil.umgebung(duplikate, i, [&](int32_t j) {
                if (j <= i || weg[j])
                    return;
                if (teil.doppelt(i, j))
                    kandidaten.push_back(j);
                else if (stand && Teil::gerichtet && teil.nah(i, j))
                    nahe.emplace_back(i, j);
            });
            std::sort(kandidaten.begin(), kandidaten.end());
            kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
            loesche(kandidaten);
        }
    }
    if (!stand)
        return;
    stand->gueltig = budget > 0;
    if (!stand->gueltig)
        return;
    std::vector<char> heikel(static_cast<std::size_t>(n), 0);
    for (const auto& [a, b] : nahe)
        if (!weg[a] && !weg[b])
            heikel[a] = heikel[b] = 1;
    // The values left: the old ones kept in their slots, the new ones added; all anew when the
    // table fills up.
    const bool neubau = !nurneue || !stand->platzfuer(neue.size());
    if (neubau)
        stand->leere(static_cast<std::size_t>(n));
    else
        stand->vergiss();
    for (int32_t j = 0; j < n; ++j) {
        if (weg[j] || heikel[j])
            continue;
        if (!neubau && slot[j] >= 0) {
            stand->behalte(slot[j]);
            stand->folgt(slot[j]);
        } else {
            const Wert w = teil.wert(j);
            stand->folgt(stand->fuegeein(w, gestreut[j] ? streuung[j] : streue(w), schluessel[j]));
        }
    }
}

// The search of one part without a state, compiled in one piece.
template <typename Teil>
[[gnu::flatten]] void sucheohnestand(const Teil& teil, double zelle, double tol, std::vector<char>& weg) {
    suche(teil, zelle, tol, weg, nullptr);
}

} // namespace

void doppeltweg(Modell& m, Bogenspeicher* speicher, Doppelstand* stand) {
    Elementtabelle& t = m.tabelle;
    std::vector<char> linieweg(static_cast<std::size_t>(t.linienanzahl), 0);
    std::vector<char> bogenweg(static_cast<std::size_t>(t.boegenanzahl), 0);
    // The arc part runs also when the line part found no budget or used it up.
    if (stand) {
        suche(Linienteil{t}, 64 * linientol, linientol, linieweg, stand->linien_.get());
        suche(Bogenteil(t, speicher), 64 * bogenendtol, bogenendtol, bogenweg, stand->boegen_.get());
    } else {
        sucheohnestand(Linienteil{t}, 64 * linientol, linientol, linieweg);
        sucheohnestand(Bogenteil(t, speicher), 64 * bogenendtol, bogenendtol, bogenweg);
    }
    loeschemarkierte(t, linieweg, bogenweg);
}

namespace {

// killklein's limit: it deletes the lines and arcs no longer than this.
constexpr double killkleingrenze = 0.001;

// Whether killmini's walk in the order of the order list would find nothing to bridge (its tests,
// on every line and arc), and whether some element is short enough for killklein (its tests, in
// `klein`). Lines longer than twice killklein's limit by their squared length are no such element.
bool nichtszuueberbruecken(const Elementtabelle& t, bool& klein) {
    klein = false;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        const double q = (l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1);
        if (q > 0 && q < miniquadrat)
            return false;
        if (!(q > 4 * killkleingrenze * killkleingrenze) && std::sqrt(q) <= killkleingrenze)
            klein = true;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double laenge = 0;
        bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
        if (!(b.radius == 0) && laenge < minilaenge)
            return false;
        if (laenge <= killkleingrenze)
            klein = true;
    }
    return true;
}

} // namespace

// When the walk would bridge nothing, it changes nothing, and killklein, on the table as it is,
// changes it only when some element is short enough: both are left out then.
void killmini(Modell& m) {
    Elementtabelle& t = m.tabelle;
    if (bool klein = false; nichtszuueberbruecken(t, klein)) {
        if (klein)
            killklein(m);
        return;
    }
    const int32_t n = t.elementanzahl();
    Endenschieber schieber(m);
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        int16_t ergebnis = 1;
        if (ref >= bogenref) {
            const int32_t k = ref - bogenref;
            const Bogen b = t.boegen[k];
            if (b.radius == 0)
                continue;
            double laenge = 0;
            bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
            if (!(laenge < minilaenge))
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            bogenanfang(b, sx, sy);
            bogenende(b, ex, ey);
            schieber.verschiebe2(sx, sy, ex, ey, ergebnis, 2, k);
            if (ergebnis != 0)
                schieber.verschiebe2(ex, ey, sx, sy, ergebnis, 2, k);
            if (ergebnis == 0) {
                schieber.vergiss(ref);
                t.boegen[k].radius = 0;
            }
        } else {
            const Linie l = t.linien[ref];
            const double q = (l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1);
            if (!(q > 0 && q < miniquadrat))
                continue;
            schieber.verschiebe2(l.x1, l.y1, l.x2, l.y2, ergebnis, 1, ref);
            if (ergebnis != 0)
                schieber.verschiebe2(l.x2, l.y2, l.x1, l.y1, ergebnis, 1, ref);
            if (ergebnis == 0) {
                schieber.vergiss(ref);
                t.linien[ref] = Linie{0, 0, 0, 0, l.kontur, l.marke, l.objekt};
            }
        }
    }
    killklein(m);
}

} // namespace editorops
