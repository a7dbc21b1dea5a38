// Cell keys, hashing and the table of entries found by values: the one place where the editor's
// grids, indexes and kept states get their cell arithmetic, their hash mixing and their open
// addressing. No Qt.
//
// Who uses it (change a routine here and these follow):
//   mische, zellzahl, zellevon, zellbereich, zellschluessel: model/punktraster (Ortsliste,
//     Punktraster), model/konturanalyse (Paarstand), model/bogenspeicher, model/endenraster
//     (Endpunktraster), operations/endenindex (also the arc ends of operations/uebergang),
//     operations/zellpaare, operations/kreuzungssuche, operations/doppeltweg,
//     operations/schnittpunkte, rounding/glaetten (its arc-end grid), rounding/eckensuche
//     (Endenfeld), rounding/eckenverfolgung, intake/konturverfolgung (Endenraster),
//     operations/verbinden (its cells of ends and of circles), intake/mergeobj (its grid of shared
//     edges). Two grids keep a bound of their own on coordinates instead of zellevon's on cell
//     numbers, which decides what lies off the grid: rounding/eckenverfolgung (Endenindex) and
//     operations/verbinden.
//   Werttafel: model/bogenspeicher, model/konturanalyse (Paarstand), model/punktraster (Ortsliste),
//     model/endenraster, operations/schnittpunkte, operations/doppeltweg, rounding/eckensuche,
//     operations/zellpaare (its runs, by Streuregel), operations/verbinden (the chains of the end
//     count), rounding/glaetten (the lists by contour of crowded cells).
//   Nummerntafel (keys numbered as they come): operations/endenindex (Zelltafel),
//     operations/kreuzungssuche, model/punktraster (Punktraster), intake/konturverfolgung,
//     operations/verbinden (the circles' cells of Kreisraster, by Kreiszelle).
//   Listentafel (a list per key): rounding/eckenverfolgung (Endenindex: ends and boxes),
//     rounding/glaetten (Bogenraster), operations/verbinden (the ends of changed elements).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace editormodel {

// --- hashing ---------------------------------------------------------------------------------------

// The hash of a few words: each word with its high half folded into its low half (round
// coordinates differ only in their high bits, which a product would lose), times a factor of its
// own, the products added (a combination by xor lets small cell numbers cancel each other), then
// the high bits folded into the low ones, which pick a slot. Every table and every grid of the
// editor hashes through this.
inline constexpr uint64_t streufaktor[] = {
    0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0x27D4EB2F165667C5ULL,
    0x94D049BB133111EBULL, 0xD6E8FEB86659FD93ULL, 0xFF51AFD7ED558CCDULL, 0xC4CEB9FE1A85EC53ULL,
    0x9FB21C651E98DF25ULL, 0x2127599BF4325C37ULL, 0x880355F21E6D1965ULL, 0xA0761D6478BD642FULL,
    0xE7037ED1A0B428DBULL, 0x8EBC6AF09C88C6E3ULL, 0x589965CC75374CC3ULL, 0x1D8E4E27C47D124FULL};

template <typename... W> constexpr uint64_t mische(W... w) {
    static_assert(sizeof...(W) >= 1 && sizeof...(W) <= std::size(streufaktor));
    uint64_t h = 0;
    std::size_t i = 0;
    const auto falte = [](uint64_t v) { return v ^ (v >> 32); };
    ((h += falte(static_cast<uint64_t>(w)) * streufaktor[i++]), ...);
    h ^= h >> 32;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h;
}

// The words of an array.
template <std::size_t N> constexpr uint64_t mische(const std::array<uint64_t, N>& w) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) { return mische(w[I]...); }(std::make_index_sequence<N>{});
}

// --- cells -----------------------------------------------------------------------------------------

// The cell of v among cells of side `zelle` shifted by `versatz` cells: floor(v / zelle + versatz),
// a whole number held as a double (not finite where v is not). A shift by an odd fraction keeps
// round coordinates, where many ends meet, inside a cell. No shift is -0.0, which adds nothing (not
// even to -0), so that the compiler leaves the addition out.
inline double zellzahl(double v, double zelle, double versatz = -0.0) { return std::floor(v / zelle + versatz); }

// The cell of (x, y); false when either number is not below `grenze` in size (also for a point that
// is not finite): such points go to a list that every search of the grid reads.
inline bool zellevon(double x, double y, double zelle, double grenze, int64_t& ix, int64_t& iy,
                     double versatz = -0.0) {
    const double fx = zellzahl(x, zelle, versatz), fy = zellzahl(y, zelle, versatz);
    if (!(std::fabs(fx) < grenze) || !(std::fabs(fy) < grenze))
        return false;
    ix = static_cast<int64_t>(fx);
    iy = static_cast<int64_t>(fy);
    return true;
}

// Walks the cells (as zellzahl numbers them) that the box of half-width r around (x, y) touches,
// their numbers clamped to +-grenze, x outer, y inner, as f(ix, iy); stops where f answers false.
// None for a box that is not finite.
template <class F>
inline void zellbereich(double x, double y, double r, double zelle, double versatz, double grenze, F&& f) {
    const double ax = std::max(zellzahl(x - r, zelle, versatz), -grenze);
    const double bx = std::min(zellzahl(x + r, zelle, versatz), grenze);
    const double ay = std::max(zellzahl(y - r, zelle, versatz), -grenze);
    const double by = std::min(zellzahl(y + r, zelle, versatz), grenze);
    if (!(ax <= bx) || !(ay <= by))
        return;
    for (auto ix = static_cast<int64_t>(ax); ix <= static_cast<int64_t>(bx); ++ix)
        for (auto iy = static_cast<int64_t>(ay); iy <= static_cast<int64_t>(by); ++iy)
            if (!f(ix, iy))
                return;
}

// The key of a cell whose numbers lie within +-2^31: one word, different for different cells
// (beyond that, cells far apart share keys).
inline uint64_t zellschluessel(int64_t ix, int64_t iy) {
    return (static_cast<uint64_t>(ix) << 32) | static_cast<uint64_t>(static_cast<uint32_t>(iy));
}

// --- open addressing -------------------------------------------------------------------------------

// The number of slots for `anzahl` entries kept at most half full: a power of two, at least 16.
inline std::size_t tafelgroesse(std::size_t anzahl) {
    std::size_t groesse = 16;
    while (groesse < 2 * anzahl)
        groesse *= 2;
    return groesse;
}

// Open addressing with linear probing over a power-of-two number of slots. The entry type is the
// caller's: besides its own fields it holds `schluessel` (the key) and `belegt` (false in an entry
// value-initialised, which a free slot is). The rule gives the key type (Regel::Schluessel), its hash
// (Regel::streu) and when a stored key is the key looked for (Regel::gleich(gespeichert, gesucht)):
// a key that a rule does not find equal to itself gets a new entry every time. The caller keeps the
// table at most half full (platzfuer, wachse), or hole does.
template <typename Eintrag, typename Regel> class Werttafel {
  public:
    using Schluessel = typename Regel::Schluessel;

    Werttafel() = default;
    // `groesse` free slots: none or a power of two.
    explicit Werttafel(std::size_t groesse) : eintraege_(groesse) {}

    static uint64_t streu(const Schluessel& s) { return Regel::streu(s); }

    std::size_t groesse() const { return eintraege_.size(); }
    std::size_t anzahl() const { return anzahl_; }
    // Whether n more keys leave the table at most half full.
    bool platzfuer(std::size_t n) const { return 2 * (anzahl_ + n) <= eintraege_.size(); }

    // The slot of key s with hash h: its entry, or the free slot where it would go. The table must
    // have a free slot.
    Eintrag& platz(const Schluessel& s, uint64_t h) {
        return platz(h, [&](const Eintrag& e) { return Regel::gleich(e.schluessel, s); });
    }
    const Eintrag& platz(const Schluessel& s, uint64_t h) const {
        return platz(h, [&](const Eintrag& e) { return Regel::gleich(e.schluessel, s); });
    }
    // The same for entries that hold their key elsewhere: the first slot from hash h on that is free
    // or whose entry `trifft` takes for the key looked for.
    template <class Trifft> Eintrag& platz(uint64_t h, Trifft&& trifft) { return eintraege_[suche(h, trifft)]; }
    template <class Trifft> const Eintrag& platz(uint64_t h, Trifft&& trifft) const {
        return eintraege_[suche(h, trifft)];
    }
    // The first free slot from hash h on, for a key that the table does not hold.
    Eintrag& frei(uint64_t h) {
        const std::size_t maske = eintraege_.size() - 1;
        std::size_t i = h & maske;
        while (eintraege_[i].belegt)
            i = (i + 1) & maske;
        return eintraege_[i];
    }
    // The entry of key s with hash h, or none; also in a table without slots.
    Eintrag* finde(const Schluessel& s, uint64_t h) {
        if (eintraege_.empty())
            return nullptr;
        Eintrag& e = platz(s, h);
        return e.belegt ? &e : nullptr;
    }
    const Eintrag* finde(const Schluessel& s, uint64_t h) const {
        if (eintraege_.empty())
            return nullptr;
        const Eintrag& e = platz(s, h);
        return e.belegt ? &e : nullptr;
    }
    // Takes the free slot e, which platz or frei gave for s, for s. Room is the caller's concern.
    Eintrag& belege(Eintrag& e, const Schluessel& s) {
        e.schluessel = s;
        return belege(e);
    }
    // The same for an entry that holds its key elsewhere.
    Eintrag& belege(Eintrag& e) {
        e.belegt = true;
        ++anzahl_;
        return e;
    }
    // The entry of key s with hash h; `neu` says that it was made now, its own fields as in a free
    // slot. The table doubles when that makes it more than half full.
    Eintrag& hole(const Schluessel& s, uint64_t h, bool& neu) {
        Eintrag* e = &platz(s, h);
        neu = !e->belegt;
        if (neu) {
            belege(*e, s);
            if (2 * anzahl_ > eintraege_.size())
                e = ziehe(2 * eintraege_.size(), e);
        }
        return *e;
    }
    Eintrag& hole(const Schluessel& s, bool& neu) { return hole(s, Regel::streu(s), neu); }

    // The entries moved, slot by slot in order, into `groesse` slots (a power of two, more than
    // their number).
    void wachse(std::size_t groesse) { ziehe(groesse, nullptr); }
    // Nothing held, `groesse` free slots.
    void leere(std::size_t groesse) {
        eintraege_.assign(groesse, Eintrag{});
        anzahl_ = 0;
    }

    // The slots, taken or free, by place.
    Eintrag& operator[](std::size_t i) { return eintraege_[i]; }
    const Eintrag& operator[](std::size_t i) const { return eintraege_[i]; }
    std::size_t stelle(const Eintrag& e) const { return static_cast<std::size_t>(&e - eintraege_.data()); }
    auto begin() { return eintraege_.begin(); }
    auto end() { return eintraege_.end(); }
    auto begin() const { return eintraege_.begin(); }
    auto end() const { return eintraege_.end(); }

  private:
    template <class Trifft> std::size_t suche(uint64_t h, Trifft& trifft) const {
        const std::size_t maske = eintraege_.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            const Eintrag& e = eintraege_[i];
            if (!e.belegt || trifft(e))
                return i;
        }
    }
    // wachse, and where the entry `mit` went (also one whose key its rule does not find again).
    Eintrag* ziehe(std::size_t groesse, const Eintrag* mit) {
        std::vector<Eintrag> alt(groesse);
        alt.swap(eintraege_);
        Eintrag* neu = nullptr;
        for (Eintrag& e : alt)
            if (e.belegt) {
                Eintrag& f = frei(Regel::streu(e.schluessel));
                f = std::move(e);
                if (&e == mit)
                    neu = &f;
            }
        return neu;
    }

    std::vector<Eintrag> eintraege_;
    std::size_t anzahl_ = 0;
};

// Keys of N words: doubles taken bit for bit (0 and -0 apart, a number that is no number found again
// by its bits).
template <std::size_t N> using Bits = std::array<uint64_t, N>;

template <std::size_t N> Bits<N> bits(const double (&v)[N]) {
    Bits<N> w;
    std::memcpy(w.data(), v, sizeof w);
    return w;
}

// Word by word (the library's comparison of arrays calls memcmp).
template <std::size_t N> bool bitgleich(const Bits<N>& a, const Bits<N>& b) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ((a[I] == b[I]) && ...);
    }(std::make_index_sequence<N>{});
}

// The rule for N doubles compared bit for bit.
template <std::size_t N> struct Bitregel {
    using Schluessel = Bits<N>;
    static uint64_t streu(const Schluessel& w) { return mische(w); }
    static bool gleich(const Schluessel& a, const Schluessel& b) { return bitgleich(a, b); }
};

// The rule for points (members x and y) compared as numbers: 0 and -0 alike (the hash takes -0 as
// 0), a point with a coordinate that is no number never found again.
template <typename Punkt> struct Punktregel {
    using Schluessel = Punkt;
    static uint64_t streu(const Punkt& p) {
        auto bits = [](double v) {
            uint64_t b = 0;
            v += 0.0;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        return mische(bits(p.x), bits(p.y));
    }
    static bool gleich(const Punkt& a, const Punkt& b) { return a.x == b.x && a.y == b.y; }
};

// A cell of a grid by its two numbers, and the rule for it.
struct Rasterzelle {
    int64_t ix = 0, iy = 0;
    bool operator==(const Rasterzelle&) const = default;
};
struct Zellregel {
    using Schluessel = Rasterzelle;
    static uint64_t streu(const Rasterzelle& z) { return mische(z.ix, z.iy); }
    static bool gleich(const Rasterzelle& a, const Rasterzelle& b) { return a == b; }
};

// The rule for keys of one word (a cell's zellschluessel).
struct Wortregel {
    using Schluessel = uint64_t;
    static uint64_t streu(uint64_t s) { return mische(s); }
    static bool gleich(uint64_t a, uint64_t b) { return a == b; }
};

// The rule for keys of one word that are already hashes (a mische of a cell's numbers): the key is
// its own hash.
struct Streuregel {
    using Schluessel = uint64_t;
    static uint64_t streu(uint64_t s) { return s; }
    static bool gleich(uint64_t a, uint64_t b) { return a == b; }
};

// A cell of a grid by three numbers (a circle's centre and radius), and the rule for it.
struct Kreiszelle {
    int64_t ix = 0, iy = 0, ir = 0;
    bool operator==(const Kreiszelle&) const = default;
};
struct Kreiszellregel {
    using Schluessel = Kreiszelle;
    static uint64_t streu(const Kreiszelle& z) { return mische(z.ix, z.iy, z.ir); }
    static bool gleich(const Kreiszelle& a, const Kreiszelle& b) { return a == b; }
};

// An entry of a key and one value.
template <typename Schluessel, typename Wert> struct Werteintrag {
    Schluessel schluessel{};
    bool belegt = false;
    Wert wert{};
};

// A list per key (the elements or ends in the cells of a grid): a Werttafel of one list each. The
// lists stay where they are while the table holds other keys until it grows: who keeps a pointer to a
// list makes no new key meanwhile. A table made without room takes its first slots with its first key.
template <typename Regel, typename Wert = int32_t> class Listentafel {
  public:
    using Schluessel = typename Regel::Schluessel;
    using Liste = std::vector<Wert>;

    Listentafel() = default;
    // Room for `erwartet` keys before the table first grows.
    explicit Listentafel(std::size_t erwartet) : tafel_(tafelgroesse(erwartet)) {}
    void leere(std::size_t erwartet = 0) { tafel_.leere(tafelgroesse(erwartet)); }

    std::size_t anzahl() const { return tafel_.anzahl(); }
    // The list of key s (with hash h), made empty when s has none.
    Liste& liste(const Schluessel& s, uint64_t h) {
        if (tafel_.groesse() == 0)
            tafel_.leere(tafelgroesse(0));
        bool neu = false;
        return tafel_.hole(s, h, neu).wert;
    }
    Liste& liste(const Schluessel& s) { return liste(s, Regel::streu(s)); }
    // The list of key s (with hash h); null when s has none.
    const Liste* finde(const Schluessel& s, uint64_t h) const {
        const Eintrag* e = tafel_.finde(s, h);
        return e ? &e->wert : nullptr;
    }
    Liste* finde(const Schluessel& s, uint64_t h) {
        Eintrag* e = tafel_.finde(s, h);
        return e ? &e->wert : nullptr;
    }
    const Liste* finde(const Schluessel& s) const { return finde(s, Regel::streu(s)); }
    Liste* finde(const Schluessel& s) { return finde(s, Regel::streu(s)); }

  private:
    using Eintrag = Werteintrag<Schluessel, Liste>;
    Werttafel<Eintrag, Regel> tafel_;
};

// Keys numbered 0, 1, 2, ... as they come (the cells of a grid, the places of points): a Werttafel
// whose slots hold the numbers, the keys kept by number. The rule is a Werttafel's.
template <typename Regel> class Nummerntafel {
  public:
    using Schluessel = typename Regel::Schluessel;

    // Room for `erwartet` keys before the table first grows.
    explicit Nummerntafel(std::size_t erwartet = 0) { leere(erwartet); }
    void leere(std::size_t erwartet) {
        const std::size_t groesse = tafelgroesse(erwartet);
        tafel_.leere(groesse);
        schluessel_.clear();
        schluessel_.reserve(erwartet);
    }

    int32_t anzahl() const { return static_cast<int32_t>(schluessel_.size()); }
    const Schluessel& schluessel(int32_t n) const { return schluessel_[static_cast<std::size_t>(n)]; }

    // The number of key s with hash h, -1 when it has none.
    int32_t nummer(const Schluessel& s, uint64_t h) const {
        const Fach& f = tafel_.platz(h, trifft(s));
        return f.belegt ? f.nummer : -1;
    }
    int32_t nummer(const Schluessel& s) const { return nummer(s, Regel::streu(s)); }
    // The number of key s with hash h, the next number when it has none (`neu` then).
    int32_t nummerfuer(const Schluessel& s, uint64_t h, bool& neu) {
        if (!tafel_.platzfuer(1)) {
            tafel_.leere(2 * tafel_.groesse());
            for (std::size_t n = 0; n < schluessel_.size(); ++n)
                tafel_.belege(tafel_.frei(Regel::streu(schluessel_[n]))).nummer = static_cast<int32_t>(n);
        }
        Fach& f = tafel_.platz(h, trifft(s));
        neu = !f.belegt;
        if (neu) {
            tafel_.belege(f).nummer = anzahl();
            schluessel_.push_back(s);
        }
        return f.nummer;
    }
    int32_t nummerfuer(const Schluessel& s) {
        bool neu = false;
        return nummerfuer(s, Regel::streu(s), neu);
    }

  private:
    struct Fach {
        int32_t nummer = 0;
        bool belegt = false;
    };
    auto trifft(const Schluessel& s) const {
        return [this, &s](const Fach& f) { return Regel::gleich(schluessel_[static_cast<std::size_t>(f.nummer)], s); };
    }
    Werttafel<Fach, Regel> tafel_;
    std::vector<Schluessel> schluessel_;
};

} // namespace editormodel
