// Intersections and splitting.
//
// The plain procedures scan the whole table for every pair and every point. Here a grid of element
// boxes supplies the candidates, which are then taken in the plain order (pairs by ascending indices,
// elements by ascending index) through the same exact tests, so the points, their order and the
// splits are those of the plain scans. A split shortens an element to a part of itself, so its old
// box stays valid; the appended rest is entered into the grid.
//
// A caller that searches again and again on a table that changes only in part (the merging of
// overlapping objects) keeps a store. The store holds the table as the last search left it; the next
// search pairs its elements with those of the same values there, in order where it can (abgleich),
// else wherever they stand (ergaenze). Every test of the searches reads only an element's stored
// values, so an element paired so behaves as its partner did. From that the search takes:
// - the pairs of selected elements: a pair of two elements that both stood unchanged among the
//   selected as the last search began, in the same order, leaves the points it left then (the
//   library gets the same values in the same order); only the pairs with another element are asked,
//   and only elements whose boxes meet the frame of those others are looked at;
// - the grids of the splits: an element keeps its place in the grids kept over the places;
// - the T-junctions: an end that lay inside no element as the last check began still does, unless
//   an element that did not stand so then holds it in its box of tpunkt.
// The arcs' boxes and ends of the pair search and the library's answers for pairs of arcs are kept
// by the arcs' values.
#include "schnittpunkte.h"

#include "boxraster.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "kreuzungssuche.h"
#include "streckenraster.h"
#include "endenraster.h"
#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// schnittpunkte: common ends and duplicate points agree within this in x and in y (strict).
constexpr double punkttol = 0.0001;
// Marks a point of the list removed as a duplicate; a point with this x or y is skipped.
constexpr double entfernt = -10000;
// Degrees to radians as the end points of the intersection search take them.
constexpr double gradzurad_enden = 0.01745329251994;
// trennepunkt: on-element tolerance (lines: distances and per-axis agreement; arcs: ends and radius).
constexpr double trenntol = 0.00001;
// Splits of one point: at most this many lines, and arcs.
constexpr int hoechstlinienteilungen = 20;
constexpr int hoechstbogenteilungen = 21;
// tpunkt: the box around an element that the point must lie in; end exclusion for lines and arcs;
// radius tolerance for arcs.
constexpr double tboxrand = 0.1;
constexpr double tlinienende = 0.000001;
constexpr double tbogenende = 0.0001;
constexpr double tradius = 0.0001;
// tpruef: ends of one element closer than this (per axis) make it degenerate.
constexpr double tpruefgleich = 0.001;
constexpr double tpruefkurz = 0.001;
// Widening of the grid's boxes beyond every tolerance above that is not a box of its own.
constexpr double rasterrand = 0.001;
// Arcs whose centre or radius reaches this (model units) are entered into the grid as full circles.
constexpr double bogenboxgrenze = 1e6;
// Widening of the boxes of the pair search beyond the library's end tolerance.
constexpr double paarrand = 1e-6;

struct Punkt {
    double x = 0, y = 0;
};

bool nahe(Punkt a, Punkt b, double tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }

// |hypot(dx, dy) - r| <= tol. The square root of the sum of squares differs from hypot by a few units
// in the last place where neither overflows nor underflows, so a distance far off the circle is
// refused without hypot and every other case takes the exact test.
bool aufkreis(double dx, double dy, double r, double tol) {
    const double d2 = dx * dx + dy * dy;
    if (d2 > 1e-200 && d2 < 1e200) {
        const double d = std::sqrt(d2);
        if (std::fabs(d - r) > tol + 1e-9 * (d + std::fabs(r)))
            return false;
    }
    return std::fabs(std::hypot(dx, dy) - r) <= tol;
}

Punkt anfang(const Bogen& b, double faktor) {
    const double a = b.startwinkel * faktor;
    return {b.mx + b.radius * std::cos(a), b.my + b.radius * std::sin(a)};
}

Punkt ende(const Bogen& b, double faktor) {
    const double a = b.endwinkel * faktor;
    return {b.mx + b.radius * std::cos(a), b.my + b.radius * std::sin(a)};
}

// ------------------------------------------------------------------------------------------------
// Splitting and the grid of all elements that splitting searches

struct Bogenenden {
    Punkt s, e;
};

// The grid's box of an arc: the arc itself when both stored angles lie in [0, 360] and its radius is
// positive: the containment rule then admits only directions on the arc from the start angle
// counter-clockwise to the end angle, and a split leaves parts of it. Its extents are those of its
// ends (from `enden`, asked only then) and of the points at 0, 90, 180, 270 and 360 degrees that it
// passes. Else the full circle, as tpunkt reads unfolded angles, also for circles so large or far
// out that the widening would not cover the rounding.
template <typename Enden> Huelle trennbox(const Bogen& b, Enden&& enden) {
    const double r = std::fabs(b.radius), a1 = b.startwinkel, a2 = b.endwinkel;
    if (!(a1 >= 0 && a1 <= 360 && a2 >= 0 && a2 <= 360 && b.radius > 0 && r < bogenboxgrenze &&
          std::fabs(b.mx) < bogenboxgrenze && std::fabs(b.my) < bogenboxgrenze))
        return {b.mx - r - rasterrand, b.my - r - rasterrand, b.mx + r + rasterrand, b.my + r + rasterrand};
    const Bogenenden en = enden();
    Huelle h = linienhuelle(en.s.x, en.s.y, en.e.x, en.e.y, rasterrand);
    for (int q = 0; q <= 4; ++q) {
        const double phi = 90.0 * q;
        if (a1 <= a2 ? (a1 <= phi && phi <= a2) : (phi >= a1 || phi <= a2)) {
            const double x = b.mx + (q % 4 == 0 ? r : q == 2 ? -r : 0), y = b.my + (q == 1 ? r : q == 3 ? -r : 0);
            h.xmin = std::min(h.xmin, x - rasterrand);
            h.xmax = std::max(h.xmax, x + rasterrand);
            h.ymin = std::min(h.ymin, y - rasterrand);
            h.ymax = std::max(h.ymax, y + rasterrand);
        }
    }
    return h;
}

// Entries found by N values compared bit for bit (0 and -0 apart): what is computed from them alone
// is the same whenever they are.
template <std::size_t N, typename Wert> using Bittafel = Werttafel<Werteintrag<Bits<N>, Wert>, Bitregel<N>>;

// Forgets everything when it holds more than `hoechst` entries.
template <typename Tafel> void begrenzetafel(Tafel& tafel, std::size_t hoechst) {
    if (tafel.anzahl() > hoechst)
        tafel.leere(1024);
}

// What the pair search takes of one arc: its box and its ends as the intersection search takes them.
struct Bogenwerte {
    Huelle paarbox;
    Bogenenden paarenden;
};

// The box about an element that an end point must lie in for tpunkt to look at the element further.
Huelle tbox(const Linie& l) {
    return {std::min(l.x1, l.x2) - tboxrand, std::min(l.y1, l.y2) - tboxrand, std::max(l.x1, l.x2) + tboxrand,
            std::max(l.y1, l.y2) + tboxrand};
}
Huelle tbox(const Bogen& b) {
    return {b.mx - b.radius - tboxrand, b.my - b.radius - tboxrand, b.mx + b.radius + tboxrand,
            b.my + b.radius + tboxrand};
}
// tbox(e).enthaelt(p.x, p.y), the same comparisons of the same bounds, taken one after the other.
bool intbox(const Linie& l, Punkt p) {
    return std::min(l.x1, l.x2) - tboxrand <= p.x && p.x <= std::max(l.x1, l.x2) + tboxrand &&
           std::min(l.y1, l.y2) - tboxrand <= p.y && p.y <= std::max(l.y1, l.y2) + tboxrand;
}
bool intbox(const Bogen& b, Punkt p) {
    return b.mx - b.radius - tboxrand <= p.x && p.x <= b.mx + b.radius + tboxrand &&
           b.my - b.radius - tboxrand <= p.y && p.y <= b.my + b.radius + tboxrand;
}

// The library's answer for two arcs.
struct Bogenkreuzung {
    Punkt p1, p2;
    int16_t ok1, ok2;
};

} // namespace

// Forgotten, so as not to grow without bound, once they hold far more than the table's arcs.
struct Schnittspeicher::Tafel {
    Bogenwerte& werte(const Bogen& b) {
        const double v[5] = {b.mx, b.my, b.radius, b.startwinkel, b.endwinkel};
        bool neu = false;
        Bogenwerte& w = boegen_.hole(bits(v), neu).wert;
        if (neu) {
            w.paarbox = bogenhuelle(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, paarrand);
            w.paarenden = {anfang(b, gradzurad_enden), ende(b, gradzurad_enden)};
        }
        return w;
    }
    // geomlib::kschnittpunkt of the two arcs (angles in degrees, as stored), asked once.
    const Bogenkreuzung& kreuzung(const Bogen& a, const Bogen& b) {
        const double v[10] = {a.mx, a.my, a.radius, a.startwinkel, a.endwinkel,
                              b.mx, b.my, b.radius, b.startwinkel, b.endwinkel};
        bool neu = false;
        Bogenkreuzung& k = paare_.hole(bits(v), neu).wert;
        if (neu)
            geomlib::kschnittpunkt(a.mx, a.my, a.radius, a.startwinkel * gradzurad, a.endwinkel * gradzurad, b.mx, b.my,
                                   b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, k.p1.x, k.p1.y, k.ok1,
                                   k.p2.x, k.p2.y, k.ok2);
        return k;
    }
    void begrenze(std::size_t boegen) {
        begrenzetafel(boegen_, 4 * boegen + 4096);
        begrenzetafel(paare_, 16 * boegen + 4096);
    }

    // The searches: each one counts up `runde` when it builds its grid.
    uint32_t runde = 0;

    // Grids of the splits kept from one search to the next: a place per element met, with its values
    // and where it stood in the table of the latest search that met it. An element keeps its place
    // from one search to the next when the pairing of the tables (abgleich, ergaenze) finds it again
    // with the same values; a place whose element stood nowhere in a search stays in the grids until
    // they are built anew.
    struct Platz {
        int32_t stelle = -1;
        uint32_t runde = 0;
        bool imraster = false;
    };
    template <typename Schluessel> struct Werte {
        std::vector<Schluessel> wert;
        std::vector<Platz> platz;
        std::size_t imraster = 0;
        // Takes place `p` (-1: a new one) for value s standing at place i of the table in search
        // `runde`; false when the value stood there already in this search (twice in the table).
        bool nimm(int32_t& p, const Schluessel& s, int32_t i, uint32_t runde, bool& eintragen) {
            if (p < 0) {
                p = static_cast<int32_t>(wert.size());
                wert.push_back(s);
                platz.push_back({});
            }
            Platz& q = platz[static_cast<std::size_t>(p)];
            if (q.runde == runde)
                return false;
            q.stelle = i;
            q.runde = runde;
            eintragen = !q.imraster;
            return true;
        }
        void hinein(int32_t q) {
            platz[static_cast<std::size_t>(q)].imraster = true;
            ++imraster;
        }
        // The grids built anew over the places `drin`.
        void nur(const std::vector<int32_t>& drin) {
            for (Platz& p : platz)
                p.imraster = false;
            imraster = 0;
            for (const int32_t q : drin)
                hinein(q);
        }
    };
    Werte<Bits<4>> linienwerte;
    Werte<Bits<5>> bogenwerte;
    std::unique_ptr<Streckenraster> linienraster;
    std::unique_ptr<Boxraster> bogenraster;

  private:
    Bittafel<5, Bogenwerte> boegen_{1024};
    Bittafel<10, Bogenkreuzung> paare_{1024};
};

// The table as the last search left it, and for each of its elements what the next search may take
// from it (`merk`, bits below): whether it stood there with these values as that search began and was
// selected, whether it stood there with these values as its T-junction check began, and then which
// of its ends lay inside no element of the table at that moment.
struct Schnittspeicher::Rueckblick {
    bool gueltig = false;
    // The stored values of each line and arc.
    std::vector<std::array<double, 4>> linien;
    std::vector<std::array<double, 5>> boegen;
    std::vector<uint8_t> lmerk, bmerk;
    // Their places in the kept grids of the splits (-1: none).
    std::vector<int32_t> lplatz, bplatz;
};

namespace {

enum : uint8_t { wieanfang = 1, wiepruef = 2, leeranfang = 4, leerende = 8 };

// The first of the stored values of an element, which follow one another (what every test of the
// searches reads of it; object, contour and mark aside), and their number.
const double* erstewert(const Linie& l) { return &l.x1; }
const double* erstewert(const Bogen& b) { return &b.mx; }
template <std::size_t N> const double* erstewert(const std::array<double, N>& w) { return w.data(); }
constexpr std::size_t wertzahl(const Linie*) { return 4; }
constexpr std::size_t wertzahl(const Bogen*) { return 5; }

// The stored values of an element and those kept of one agree bit for bit.
template <typename Element, std::size_t N> bool wertgleich(const Element& a, const std::array<double, N>& b) {
    static_assert(N == wertzahl(static_cast<const Element*>(nullptr)));
    return std::memcmp(erstewert(a), b.data(), N * sizeof(double)) == 0;
}
template <typename Element, std::size_t N> void behaltewert(const Element& e, std::array<double, N>& w) {
    std::memcpy(w.data(), erstewert(e), N * sizeof(double));
}

// Pairs elements of the table now with elements of the same values in the table the last search
// left, keeping their order: zu[i] the place there of element i (-1: none). Walks both tables side
// by side; where they part, it looks a few places ahead in either for the element the other stands
// at, so that elements removed, inserted or changed in a stretch of the table cost only that
// stretch. Elements it leaves unpaired are treated as new, which is always sound: a pairing is
// only ever taken as "the same values", never as "different ones". The pairs in order come as
// stretches (`laeufe`): elements i .. i + n - 1 paired with f .. f + n - 1.
struct Lauf {
    int32_t i, f, n;
};
struct Paarung {
    // zu[i]: the place in the table before of element i (-1: none).
    std::vector<int32_t> zu;
    std::vector<Lauf> laeufe;
    // The elements left unpaired now and before.
    std::vector<int32_t> offen, offenvorher;
};

// How many elements from jetzt[0] and vorher[0] on (at most `hoechst`) agree in their stored values.
template <typename Element, typename Wert> int32_t gleichelauf(const Element* jetzt, const Wert* vorher, int32_t hoechst) {
    int32_t k = 0;
    while (k < hoechst && wertgleich(jetzt[k], vorher[k]))
        ++k;
    return k;
}

// The stored values of the elements of the table as a search ends (`n` of them), kept in `werte`,
// which holds them as that search began (`paarung`, the pairing of its `nanfang` elements then with
// what `werte` held) but for those changed during it (`gewechselt`). A stretch paired at its own
// places holds values equal to those of its elements as the search began, and of those all but the
// changed ones still stand so: only the rest is written.
template <typename Element, std::size_t N>
void behalte(const Element* elemente, int32_t n, const Paarung* paarung, int32_t nanfang,
             const std::vector<int32_t>& gewechselt, std::vector<std::array<double, N>>& werte) {
    const auto schreibe = [&](int32_t von, int32_t bis) {
        for (int32_t i = von; i < bis; ++i)
            behaltewert(elemente[i], werte[static_cast<std::size_t>(i)]);
    };
    const bool stehen = paarung && static_cast<std::size_t>(std::min(n, nanfang)) <= werte.size();
    werte.resize(static_cast<std::size_t>(n));
    if (!stehen) {
        schreibe(0, n);
        return;
    }
    int32_t frei = 0;
    for (const Lauf& l : paarung->laeufe)
        if (l.i == l.f && l.i < n) {
            schreibe(frei, l.i);
            frei = std::max(frei, std::min(l.i + l.n, n));
        }
    schreibe(frei, n);
    for (const int32_t i : gewechselt)
        if (i < n)
            behaltewert(elemente[i], werte[static_cast<std::size_t>(i)]);
}

template <typename Element, typename Wert>
void abgleich(const Element* jetzt, int32_t n, const std::vector<Wert>& vorher, Paarung& p) {
    constexpr int32_t vorschau = 256;
    const auto m = static_cast<int32_t>(vorher.size());
    std::vector<int32_t>& zu = p.zu;
    zu.assign(static_cast<std::size_t>(n), -1);
    p.laeufe.clear();
    p.offen.clear();
    p.offenvorher.clear();
    int32_t i = 0, f = 0;
    while (i < n && f < m) {
        if (const int32_t k = gleichelauf(jetzt + i, vorher.data() + f, std::min(n - i, m - f)); k > 0) {
            p.laeufe.push_back({i, f, k});
            for (int32_t q = 0; q < k; ++q)
                zu[static_cast<std::size_t>(i + q)] = f + q;
            i += k;
            f += k;
            continue;
        }
        bool gefunden = false;
        for (int32_t d = 1; d <= vorschau && !gefunden; ++d) {
            if (f + d < m && wertgleich(jetzt[i], vorher[static_cast<std::size_t>(f + d)])) {
                for (; d > 0; --d)
                    p.offenvorher.push_back(f++);
                gefunden = true;
            } else if (i + d < n && wertgleich(jetzt[i + d], vorher[static_cast<std::size_t>(f)])) {
                for (; d > 0; --d)
                    p.offen.push_back(i++);
                gefunden = true;
            }
        }
        if (!gefunden) {
            p.offen.push_back(i++);
            p.offenvorher.push_back(f++);
        }
    }
    for (; i < n; ++i)
        p.offen.push_back(i);
    for (; f < m; ++f)
        p.offenvorher.push_back(f);
}

// The elements left unpaired by abgleich paired with unpaired elements of the same values in the
// table before, wherever they stand (a stretch moved far off, as the elements of an object that
// joined another). The pairing then no longer keeps the order, which only the pair search needs.
// The answer: the elements paired so.
template <typename Element, typename Wert>
std::vector<int32_t> ergaenze(const Element* jetzt, const std::vector<Wert>& vorher, Paarung& p) {
    std::vector<int32_t> gepaart;
    if (p.offen.empty() || p.offenvorher.empty())
        return gepaart;
    const auto streu = [](const auto& e) {
        uint64_t h = 0;
        for (std::size_t q = 0; q < wertzahl(static_cast<const Element*>(nullptr)); ++q) {
            uint64_t b = 0;
            std::memcpy(&b, erstewert(e) + q, sizeof b);
            h = (h ^ b) * 0x9E3779B97F4A7C15ull;
        }
        return h;
    };
    std::unordered_multimap<uint64_t, int32_t> frei;
    for (const int32_t f : p.offenvorher)
        frei.emplace(streu(vorher[static_cast<std::size_t>(f)]), f);
    for (const int32_t i : p.offen) {
        auto [von, bis] = frei.equal_range(streu(jetzt[i]));
        for (auto it = von; it != bis; ++it)
            if (wertgleich(jetzt[i], vorher[static_cast<std::size_t>(it->second)])) {
                p.zu[static_cast<std::size_t>(i)] = it->second;
                gepaart.push_back(i);
                frei.erase(it);
                break;
            }
    }
    return gepaart;
}

} // namespace

namespace {

class Trennraster {
  public:
    // With `speicher`, the grids are those it keeps over the places of the elements, with the
    // elements changed or appended during this search beside them; `plaetze` (when given) holds the
    // places of the elements of the table in those grids (-1: none yet).
    explicit Trennraster(const Elementtabelle& t, Schnittspeicher* speicher = nullptr,
                         const std::vector<int32_t>* lplaetze = nullptr,
                         const std::vector<int32_t>* bplaetze = nullptr)
        : speicher_(speicher) {
        if (speicher_ && ueberplaetze(t, lplaetze, bplaetze)) {
            neulinien_ = std::make_unique<Boxraster>(std::vector<Boxraster::Element>{});
            neuboegen_ = std::make_unique<Boxraster>(std::vector<Boxraster::Element>{});
            return;
        }
        baue(t);
    }
    // The places of the lines / arcs of the table as the search began in the kept grids (-1: none;
    // none either for those beyond the end of the list).
    const std::vector<int32_t>& linienplaetze() const { return linienplatz_; }
    const std::vector<int32_t>& bogenplaetze() const { return bogenplatz_; }
    Trennraster(const Trennraster&) = delete;
    Trennraster& operator=(const Trennraster&) = delete;

    void linieneu(const Elementtabelle& t, int32_t i, const Linie& l) {
        trageein(t, i, l);
        lwechsel.push_back(i);
        ++stand;
    }
    // Line i was shortened: entered again, as its new end may lie a tolerance off its old line.
    void liniegekuerzt(const Elementtabelle& t, int32_t i, const Linie& l) {
        trageein(t, i, l);
        lwechsel.push_back(i);
    }
    void bogenneu(const Elementtabelle& t, int32_t k) {
        if (boegen_)
            boegen_->fuegeein(k, bogenbox(t, k));
        else
            beiseite(t, k);
        bwechsel.push_back(k);
        ++stand;
    }
    // Arc k was shortened or folded: beside the kept grids, whose place of it no longer holds its
    // values. A grid of this search's own keeps its old box, which holds the new one.
    void bogengeaendert(const Elementtabelle& t, int32_t k) {
        if (!boegen_)
            beiseite(t, k);
    }
    // The lines whose box contains p, less some that do not pass near p: the on-line test of the
    // splits needs p within 10 trenntol and the rounding of that bound of the line, far within the
    // grid's width.
    void linien(const Elementtabelle& t, Punkt p, std::vector<int32_t>& ids) const {
        if (linien_)
            linien_->punkt(p.x, p.y, ids);
        else
            findeueberwerte(*speicher_->tafel->linienraster, speicher_->tafel->linienwerte, t.linien.data(), t.linienanzahl,
                       *neulinien_, p, ids);
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&](int32_t i) { return !linienbox(t.linien[i]).enthaelt(p.x, p.y); }),
                  ids.end());
    }
    void boegen(const Elementtabelle& t, Punkt p, std::vector<int32_t>& ids) const {
        if (boegen_)
            boegen_->punkt(p.x, p.y, ids);
        else
            findeueberwerte(*speicher_->tafel->bogenraster, speicher_->tafel->bogenwerte, t.boegen.data(), t.boegenanzahl,
                       *neuboegen_, p, ids);
    }

    // The start and end point of arc k from its stored angles, computed once until the arc changes.
    Bogenenden enden(const Elementtabelle& t, int32_t k) {
        const auto i = static_cast<std::size_t>(k);
        if (i >= bekannt_.size())
            bekannt_.resize(std::max(static_cast<std::size_t>(t.boegenanzahl), i + 1), 0);
        if (bekannt_.size() > endenplatz_) {
            // Storage left unwritten where nothing is known yet, with room for the arcs the splits
            // append, grown by half at least.
            const std::size_t platz =
                std::max(bekannt_.size() + bekannt_.size() / 8 + 1024, endenplatz_ + endenplatz_ / 2);
            auto mehr = std::make_unique_for_overwrite<std::array<double, 4>[]>(platz);
            std::copy_n(enden_.get(), endenplatz_, mehr.get());
            enden_ = std::move(mehr);
            endenplatz_ = platz;
        }
        std::array<double, 4>& e = enden_[i];
        if (!bekannt_[i]) {
            const Punkt s = anfang(t.boegen[k], gradzurad), n = ende(t.boegen[k], gradzurad);
            e = {s.x, s.y, n.x, n.y};
            bekannt_[i] = 1;
        }
        return {{e[0], e[1]}, {e[2], e[3]}};
    }
    // Arc k has been changed.
    void vergiss(int32_t k) {
        if (static_cast<std::size_t>(k) < bekannt_.size())
            bekannt_[static_cast<std::size_t>(k)] = 0;
        bwechsel.push_back(k);
    }

    // Arcs below this index have their stored angles folded.
    int32_t gefaltet = 0;
    // Counts the splits: the table is unchanged while it stays the same.
    uint64_t stand = 0;
    // The elements changed or appended, in the order of the changes (some more than once).
    std::vector<int32_t> lwechsel, bwechsel;
    // Working lists of the searches, kept between them.
    std::vector<int32_t> ids, treffer;
    std::vector<std::pair<int32_t, double>> bogentreffer;

  private:
    using Tafel = Schnittspeicher::Tafel;
    // Elements changed or appended during a search beside the kept grids: beyond this many, grids of
    // their own over the whole table are built.
    static constexpr int32_t beiseitegrenze = 512;

    static Streckenraster::Strecke strecke(int32_t i, const Linie& l) { return {i, l.x1, l.y1, l.x2, l.y2}; }
    static Bits<4> wertbits(const Linie& l) {
        const double v[4] = {l.x1, l.y1, l.x2, l.y2};
        return bits(v);
    }
    static Bits<5> wertbits(const Bogen& b) {
        const double v[5] = {b.mx, b.my, b.radius, b.startwinkel, b.endwinkel};
        return bits(v);
    }
    // The elements (of `anzahl` in `elemente`) whose values the store's grid finds at p and that
    // still have them at the place they stood as this search began, and those that `daneben` finds
    // (changed or appended since), each once.
    template <typename Raster, typename Werte, typename Element>
    void findeueberwerte(const Raster& raster, const Werte& werte, const Element* elemente, int32_t anzahl,
                    const Boxraster& daneben, Punkt p, std::vector<int32_t>& ids) const {
        ids.clear();
        raster.punkt(p.x, p.y, plaetze_);
        for (const int32_t q : plaetze_) {
            const Tafel::Platz& pl = werte.platz[static_cast<std::size_t>(q)];
            if (pl.runde == runde_ && pl.stelle < anzahl &&
                bitgleich(wertbits(elemente[pl.stelle]), werte.wert[static_cast<std::size_t>(q)]))
                ids.push_back(pl.stelle);
        }
        daneben.punkt(p.x, p.y, plaetze_);
        if (plaetze_.empty())
            return;
        ids.insert(ids.end(), plaetze_.begin(), plaetze_.end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    void trageein(const Elementtabelle& t, int32_t i, const Linie& l) {
        if (linien_) {
            linien_->fuegeein(strecke(i, l));
            return;
        }
        neulinien_->fuegeein(i, linienbox(l));
        if (++beiseite_ > beiseitegrenze)
            baue(t);
    }
    void beiseite(const Elementtabelle& t, int32_t k) {
        neuboegen_->fuegeein(k, bogenbox(t, k));
        if (++beiseite_ > beiseitegrenze)
            baue(t);
    }
    // Grids of their own over the table as it stands now.
    void baue(const Elementtabelle& t) {
        std::vector<Streckenraster::Strecke> s(static_cast<std::size_t>(t.linienanzahl));
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            s[static_cast<std::size_t>(i)] = strecke(i, t.linien[i]);
        std::vector<Boxraster::Element> b(static_cast<std::size_t>(t.boegenanzahl));
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            b[static_cast<std::size_t>(k)] = {k, bogenbox(t, k)};
        linien_ = std::make_unique<Streckenraster>(s, rasterrand);
        boegen_ = std::make_unique<Boxraster>(b);
        neulinien_.reset();
        neuboegen_.reset();
    }

    // The store's grids brought up to this table: every element takes the place given (its values
    // are those it had there) or a new one, the new places are entered, or all is built anew when
    // most of what the grids hold no longer stands in the table. False (grids of this search's own)
    // when a place is given twice.
    bool ueberplaetze(const Elementtabelle& t, const std::vector<int32_t>* lplaetze,
                      const std::vector<int32_t>* bplaetze) {
        Tafel& tafel = *speicher_->tafel;
        tafel.begrenze(static_cast<std::size_t>(t.boegenanzahl));
        runde_ = ++tafel.runde;
        bekannt_.assign(static_cast<std::size_t>(t.boegenanzahl), 0);
        const bool doppelt =
            !plaetzeein(tafel.linienwerte, t.linien.data(), t.linienanzahl, lplaetze, linienplatz_,
                        linieneintragen_) ||
            !plaetzeein(tafel.bogenwerte, t.boegen.data(), t.boegenanzahl, bplaetze, bogenplatz_,
                        bogeneintragen_);
        if (doppelt) {
            tafel.linienraster.reset();
            tafel.bogenraster.reset();
            tafel.linienwerte = {};
            tafel.bogenwerte = {};
            linienplatz_.clear();
            bogenplatz_.clear();
            return false;
        }
        // The lines' grid anew once some places in it no longer stand in the table: a long line split
        // again and again (a bar across the lettering) leaves each rest it had in every cell it passes,
        // or in the list searched at every point. The arcs' grid anew once most of it no longer does.
        const std::size_t lebendl = linienplatz_.size(), lebendb = bogenplatz_.size();
        const std::size_t totl = tafel.linienwerte.imraster + linieneintragen_.size() - lebendl;
        const std::size_t totb = tafel.bogenwerte.imraster + bogeneintragen_.size() - lebendb;
        if (!tafel.linienraster || totl > 64 + lebendl / 16 ||
            tafel.linienwerte.wert.size() > 4 * lebendl + 4096) {
            tafel.linienraster = std::make_unique<Streckenraster>(
                neueplaetze(tafel.linienwerte, t.linien.data(), t.linienanzahl, linienplatz_,
                            [&](int32_t p, int32_t i) { return strecke(p, t.linien[i]); }),
                rasterrand);
        } else {
            for (const int32_t q : linieneintragen_) {
                const int32_t i = tafel.linienwerte.platz[static_cast<std::size_t>(q)].stelle;
                tafel.linienraster->fuegeein(strecke(q, t.linien[i]));
                tafel.linienwerte.hinein(q);
            }
        }
        if (!tafel.bogenraster || totb > lebendb + 4096 ||
            tafel.bogenwerte.wert.size() > 4 * lebendb + 4096) {
            tafel.bogenraster = std::make_unique<Boxraster>(
                neueplaetze(tafel.bogenwerte, t.boegen.data(), t.boegenanzahl, bogenplatz_,
                            [&](int32_t p, int32_t k) { return Boxraster::Element{p, bogenbox(t, k)}; }));
        } else {
            for (const int32_t q : bogeneintragen_) {
                tafel.bogenraster->fuegeein(q, bogenbox(t, tafel.bogenwerte.platz[static_cast<std::size_t>(q)].stelle));
                tafel.bogenwerte.hinein(q);
            }
        }
        return true;
    }
    // The places of one kind anew, each element at the place of its index, and what the grid takes of
    // each (`eintrag` of its place and index).
    template <typename Werte, typename Element, typename Eintrag>
    std::vector<std::invoke_result_t<Eintrag&, int32_t, int32_t>>
    neueplaetze(Werte& werte, const Element* elemente, int32_t n, std::vector<int32_t>& platz,
                Eintrag&& eintrag) {
        werte = {};
        std::vector<std::invoke_result_t<Eintrag&, int32_t, int32_t>> v(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            int32_t p = -1;
            bool eintragen = false;
            werte.nimm(p, wertbits(elemente[i]), i, runde_, eintragen);
            platz[static_cast<std::size_t>(i)] = p;
            v[static_cast<std::size_t>(i)] = eintrag(p, i);
        }
        werte.nur(platz);
        return v;
    }
    // Every element of the table takes the place given (when that place holds its values) or a new
    // one; the places not in the grids are noted in `eintragen`. False when a place is taken twice.
    template <typename Werte, typename Element>
    bool plaetzeein(Werte& werte, const Element* elemente, int32_t n, const std::vector<int32_t>* gegeben,
                    std::vector<int32_t>& platz, std::vector<int32_t>& eintragen) {
        platz.resize(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const auto q0 = static_cast<std::size_t>(i);
            int32_t p = gegeben && q0 < gegeben->size() ? (*gegeben)[q0] : -1;
            if (p >= 0) {
                const auto q1 = static_cast<std::size_t>(p);
                if (q1 >= werte.wert.size() ||
                    std::memcmp(werte.wert[q1].data(), erstewert(elemente[i]), sizeof werte.wert[0]) != 0)
                    p = -1;
            }
            if (p < 0) {
                p = static_cast<int32_t>(werte.wert.size());
                werte.wert.push_back(wertbits(elemente[i]));
                werte.platz.push_back({});
            }
            Tafel::Platz& q = werte.platz[static_cast<std::size_t>(p)];
            if (q.runde == runde_)
                return false;
            q.stelle = i;
            q.runde = runde_;
            if (!q.imraster)
                eintragen.push_back(p);
            platz[static_cast<std::size_t>(i)] = p;
        }
        return true;
    }
    static Huelle linienbox(const Linie& l) { return linienhuelle(l.x1, l.y1, l.x2, l.y2, rasterrand); }
    Huelle bogenbox(const Elementtabelle& t, int32_t k) {
        return trennbox(t.boegen[k], [&] { return enden(t, k); });
    }

    Schnittspeicher* speicher_;
    std::vector<char> bekannt_;
    std::unique_ptr<std::array<double, 4>[]> enden_;
    std::size_t endenplatz_ = 0;
    // Grids of this search's own (none while the kept ones serve), and beside those the elements
    // changed or appended during the search.
    std::unique_ptr<Streckenraster> linien_;
    std::unique_ptr<Boxraster> boegen_;
    std::unique_ptr<Boxraster> neulinien_, neuboegen_;
    int32_t beiseite_ = 0;
    // This search's number in the store, and per element its place in the kept grids; the places new
    // to those grids.
    uint32_t runde_ = 0;
    std::vector<int32_t> linienplatz_, bogenplatz_, linieneintragen_, bogeneintragen_;
    mutable std::vector<int32_t> plaetze_;
};

// P lies so far off the line through the segment that the on-line test below cannot hold: that
// test needs P within trenntol in x and in y of a point it puts on the line. The bound leaves room
// for the rounding of that point at large coordinates.
bool weitablinie(const Linie& l, Punkt p) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double kreuz = (p.x - l.x1) * dy - (p.y - l.y1) * dx;
    const double grenze = 10 * trenntol + 1e-9 * (std::fabs(l.x1) + std::fabs(l.y1) + std::fabs(l.x2) + std::fabs(l.y2));
    return kreuz * kreuz > grenze * grenze * (dx * dx + dy * dy);
}

// The on-line test of the splits: P lies on the segment between its ends, away from both.
bool aufderlinie(const Linie& l, Punkt p) {
    if (weitablinie(l, p))
        return false;
    const double laenge = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
    const double d1 = std::sqrt((p.x - l.x1) * (p.x - l.x1) + (p.y - l.y1) * (p.y - l.y1));
    const double d2 = std::sqrt((p.x - l.x2) * (p.x - l.x2) + (p.y - l.y2) * (p.y - l.y2));
    if (!(d1 <= laenge && d1 >= trenntol && d2 >= trenntol))
        return false;
    double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    const Punkt q{l.x1 + d1 * std::cos(w), l.y1 + d1 * std::sin(w)};
    return nahe(q, p, trenntol);
}

// The direction w (radians, [0, 2 pi)) lies strictly inside the arc from a1 to a2.
bool imwinkel(double a1, double a2, double w) {
    if (a1 < a2)
        return a1 < w && w < a2;
    if (a1 > a2)
        return w > a1 || w < a2;
    return false;
}

double richtung(const Bogen& b, Punkt p) {
    double cx = b.mx, cy = b.my, px = p.x, py = p.y, w = 0;
    winkelx(&cx, &cy, &px, &py, &w);
    return w;
}

// Line i becomes start -> P, the rest P -> end is appended. False (nothing changed) when full.
bool teillinie(Elementtabelle& t, Trennraster& raster, int32_t i, Punkt p) {
    if (!platzfuer(t, 1, 0))
        return false;
    Linie rest = t.linien[i];
    rest.x1 = p.x;
    rest.y1 = p.y;
    t.linien[i].x2 = p.x;
    t.linien[i].y2 = p.y;
    haengelinie(t, rest);
    raster.liniegekuerzt(t, i, t.linien[i]);
    raster.linieneu(t, t.linienanzahl - 1, rest);
    return true;
}

// Arc k becomes start -> w, the rest w -> end is appended (w in radians).
bool teilbogen(Elementtabelle& t, Trennraster& raster, int32_t k, double w) {
    if (!platzfuer(t, 0, 1))
        return false;
    Bogen rest = t.boegen[k];
    rest.startwinkel = w * radzugrad;
    t.boegen[k].endwinkel = w * radzugrad;
    raster.vergiss(k);
    raster.bogengeaendert(t, k);
    haengebogen(t, rest);
    raster.bogenneu(t, t.boegenanzahl - 1);
    return true;
}

void falte(Elementtabelle& t, Trennraster& raster, int32_t bis) {
    for (int32_t k = raster.gefaltet; k <= bis && k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        // Angles within [0, 360] fold to themselves, bit for bit (-0 too): nothing changes.
        if (b.startwinkel >= 0 && b.startwinkel <= 360 && b.endwinkel >= 0 && b.endwinkel <= 360)
            continue;
        const double a1 = faltewinkel(b.startwinkel), a2 = faltewinkel(b.endwinkel);
        if (a1 != b.startwinkel || a2 != b.endwinkel)
            raster.vergiss(k);
        const bool anders =
            std::memcmp(&a1, &b.startwinkel, sizeof a1) != 0 || std::memcmp(&a2, &b.endwinkel, sizeof a2) != 0;
        if (anders) {
            raster.bwechsel.push_back(k);
        }
        b.startwinkel = a1;
        b.endwinkel = a2;
        if (anders)
            raster.bogengeaendert(t, k);
    }
    raster.gefaltet = std::max(raster.gefaltet, std::min(bis + 1, t.boegenanzahl));
}

bool trenne(Elementtabelle& t, Trennraster& raster, Punkt p) {
    // Whether a line qualifies does not depend on the splits of the others: test them all, then split
    // in index order.
    std::vector<int32_t>& ids = raster.ids;
    std::vector<int32_t>& treffer = raster.treffer;
    treffer.clear();
    raster.linien(t, p, ids);
    for (const int32_t i : ids)
        if (aufderlinie(t.linien[i], p))
            treffer.push_back(i);
    std::sort(treffer.begin(), treffer.end());
    int teilungen = 0;
    for (const int32_t i : treffer) {
        if (!teillinie(t, raster, i, p))
            return false;
        if (++teilungen == hoechstlinienteilungen)
            break;
    }

    // Arcs are folded as the plain scan reaches them, so they go in index order.
    raster.boegen(t, p, ids);
    std::sort(ids.begin(), ids.end());
    teilungen = 0;
    for (const int32_t k : ids) {
        falte(t, raster, k);
        const Bogen& b = t.boegen[k];
        if (!aufkreis(p.x - b.mx, p.y - b.my, b.radius, trenntol))
            continue;
        const auto [s, e] = raster.enden(t, k);
        if (nahe(p, s, trenntol) || nahe(p, e, trenntol))
            continue;
        const double w = richtung(b, p);
        if (!imwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, w))
            continue;
        if (!teilbogen(t, raster, k, w))
            return false;
        if (++teilungen == hoechstbogenteilungen)
            return true;
    }
    falte(t, raster, t.boegenanzahl - 1);
    return true;
}

// The tests of one element do not depend on the splits of the others: all are tested first, then
// the hits other than the element itself are split in index order. Answers true when no element at
// all (the element itself included) holds the point inside.
bool tsuche(Elementtabelle& t, Trennraster& raster, Punkt p, int32_t index, int16_t art, int16_t& flag) {
    flag = 0;
    bool leer = true;
    std::vector<int32_t>& ids = raster.ids;
    std::vector<int32_t>& treffer = raster.treffer;
    treffer.clear();
    raster.linien(t, p, ids);
    for (const int32_t k : ids) {
        const Linie& l = t.linien[k];
        if (!intbox(l, p))
            continue;
        if (nahe(p, {l.x1, l.y1}, tlinienende) || nahe(p, {l.x2, l.y2}, tlinienende))
            continue;
        if (!aufderlinie(l, p))
            continue;
        leer = false;
        if (!(art == 1 && k == index))
            treffer.push_back(k);
    }
    std::sort(treffer.begin(), treffer.end());
    for (const int32_t k : treffer)
        if (!teillinie(t, raster, k, p)) {
            flag = 1;
            return false;
        }

    raster.boegen(t, p, ids);
    std::vector<std::pair<int32_t, double>>& boegen = raster.bogentreffer;
    boegen.clear();
    for (const int32_t k : ids) {
        const Bogen& b = t.boegen[k];
        if (!intbox(b, p))
            continue;
        // The tests are independent: the cheap one on the circle first.
        if (!aufkreis(p.x - b.mx, p.y - b.my, b.radius, tradius))
            continue;
        const auto [s, e] = raster.enden(t, k);
        if (nahe(p, s, tbogenende) || nahe(p, e, tbogenende))
            continue;
        const double w = richtung(b, p);
        if (!imwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, w))
            continue;
        leer = false;
        if (!(art == 2 && k == index))
            boegen.emplace_back(k, w);
    }
    std::sort(boegen.begin(), boegen.end());
    for (const auto& [k, w] : boegen)
        if (!teilbogen(t, raster, k, w)) {
            flag = 1;
            return false;
        }
    return leer;
}

// tpunkt over the ends of many elements: an end point that lay inside no element is not searched
// again while no split has changed the table (many ends meeting at one point cost one search).
class Endenpruefung {
  public:
    Endenpruefung(Elementtabelle& t, Trennraster& raster)
        : t_(t), raster_(raster), tafel_(1024), anfang_(raster.stand) {}

    // True when p lay inside no element of the table as the check began (no split before it).
    bool pruefe(Punkt p, int32_t index, int16_t art, int16_t& flag) {
        Eintrag& e = eintrag(p);
        if (e.belegt && e.stand == raster_.stand) {
            flag = 0;
            return raster_.stand == anfang_;
        }
        if (!tsuche(t_, raster_, p, index, art, flag))
            return false;
        merke(e, p);
        return raster_.stand == anfang_;
    }
    bool unveraendert() const { return raster_.stand == anfang_; }

  private:
    // Points that lay inside no element, with the split count at that time, found by points equal as
    // numbers.
    struct Eintrag {
        Punkt schluessel;
        uint64_t stand = 0;
        bool belegt = false;
    };
    Eintrag& eintrag(Punkt p) { return tafel_.platz(p, Punktregel<Punkt>::streu(p)); }
    // p, whose slot is e, lies inside no element at the present split count.
    void merke(Eintrag& e, Punkt p) {
        if (e.belegt) {
            e.stand = raster_.stand;
            return;
        }
        tafel_.belege(e, p).stand = raster_.stand;
        if (!tafel_.platzfuer(0))
            tafel_.wachse(2 * tafel_.groesse());
    }
    Elementtabelle& t_;
    Trennraster& raster_;
    Werttafel<Eintrag, Punktregel<Punkt>> tafel_;
    uint64_t anfang_;
};

// ------------------------------------------------------------------------------------------------
// The intersection points

struct Kandidat {
    Punkt p;
    bool flag;
};

// The points that one pair of elements left (phase 1: lines i < j; 2: line i, arc j; 3: arcs i < j).
struct Paarfund {
    Kandidat k[2];
    int32_t i, j;
    int8_t phase, n;
};

// Two lines of which the start of the first is the start of the second, the end of the first the
// start of the second, or the start of the first the end of the second, exactly: their only common
// point is that end. The library computes that point exactly there in these three cases (its
// parameters come out as exactly 0 or 1), or reports none for parallel lines, so the common-end rule
// would drop it: the call is saved, the result is the same.
bool gemeinsamerpunkt(const Linie& a, const Linie& b) {
    return (a.x1 == b.x1 && a.y1 == b.y1) || (a.x2 == b.x1 && a.y2 == b.y1) || (a.x1 == b.x2 && a.y1 == b.y2);
}

// Drops candidates at a common end of the two elements (ends a of the first, b of the second), then
// the second of two equal candidates.
void bereinige(Kandidat* k, int n, const Punkt a[2], const Punkt b[2]) {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            if (!nahe(a[i], b[j], punkttol))
                continue;
            for (int c = 0; c < n; ++c)
                if (k[c].flag && nahe(k[c].p, a[i], punkttol))
                    k[c].flag = false;
        }
    if (n == 2 && k[0].flag && k[1].flag && nahe(k[0].p, k[1].p, punkttol))
        k[1].flag = false;
}

class Punktliste {
  public:
    void dazu(const Kandidat* k, int n) {
        for (int c = 0; c < n; ++c)
            if (k[c].flag)
                punkte_.push_back(k[c].p);
    }

    // Every point not removed removes the later points that agree with it.
    void ohnedoppelte() {
        // Cell numbers up to where a double still converts to one exactly.
        Endpunktraster zellen(punkttol, 4e18);
        const int32_t n = static_cast<int32_t>(punkte_.size());
        for (int32_t i = 0; i < n; ++i)
            zellen.eintragen(punkte_[i].x, punkte_[i].y, i);
        std::vector<char> weg(punkte_.size(), 0);
        std::vector<int32_t> nahebei;
        for (int32_t i = 0; i < n; ++i) {
            if (weg[i])
                continue;
            zellen.kandidaten(punkte_[i].x, punkte_[i].y, nahebei);
            for (const int32_t j : nahebei)
                if (j > i && !weg[j] && nahe(punkte_[i], punkte_[j], punkttol))
                    weg[j] = 1;
        }
        for (int32_t i = 0; i < n; ++i)
            if (weg[i])
                punkte_[i] = {entfernt, entfernt};
    }

    const std::vector<Punkt>& punkte() const { return punkte_; }

  private:
    std::vector<Punkt> punkte_;
};

// What the T-junction check knows of the ends of the selected elements from the search before: an
// end that lay inside no element of the table as that search's check began (leeranfang, leerende of
// an element marked wiepruef, whose values it still has) still lies inside no element, unless an
// element that did not stand so in that table (new, changed, appended by a split) has it in its box
// of tpunkt: every test of tpunkt reads only the element's values, and the first of them asks for
// the point inside that box. Such an end is not searched while the check has split nothing; a
// search of it would split nothing and change nothing. The check also notes, for the next search,
// which ends lay inside no element as it began.
class Leerwissen {
  public:
    // merk: per element of the table now the bits of the search before (0 where none).
    Leerwissen(const Elementtabelle& t, std::vector<uint8_t> lmerk, std::vector<uint8_t> bmerk)
        : lmerk_(std::move(lmerk)), bmerk_(std::move(bmerk)) {
        lfund.assign(lmerk_.size(), 0);
        bfund.assign(bmerk_.size(), 0);
        std::vector<Boxraster::Element> anders;
        bool etwas = false;
        for (std::size_t i = 0; i < lmerk_.size(); ++i) {
            if (lmerk_[i] & wiepruef)
                etwas = etwas || (lmerk_[i] & (leeranfang | leerende));
            else
                anders.push_back({static_cast<int32_t>(i), tbox(t.linien[static_cast<int32_t>(i)])});
        }
        for (std::size_t k = 0; k < bmerk_.size(); ++k) {
            if (bmerk_[k] & wiepruef)
                etwas = etwas || (bmerk_[k] & (leeranfang | leerende));
            else
                anders.push_back({static_cast<int32_t>(k), tbox(t.boegen[static_cast<int32_t>(k)])});
        }
        if (!etwas) {
            std::fill(lmerk_.begin(), lmerk_.end(), 0);
            std::fill(bmerk_.begin(), bmerk_.end(), 0);
            return;
        }
        // The frame about those boxes; a box with a bound that is not a number holds no point.
        for (const Boxraster::Element& e : anders) {
            const Huelle& h = e.h;
            if (!(h.xmin <= h.xmax && h.ymin <= h.ymax))
                continue;
            rahmen_ = keine_ ? h : Huelle{std::min(rahmen_.xmin, h.xmin), std::min(rahmen_.ymin, h.ymin),
                                          std::max(rahmen_.xmax, h.xmax), std::max(rahmen_.ymax, h.ymax)};
            keine_ = false;
        }
        if (!keine_)
            anders_ = std::make_unique<Boxraster>(anders);
    }

    // The bits of element i of the kind (true: line) as the search before left them.
    uint8_t linie(int32_t i) const { return lesen(lmerk_, i); }
    uint8_t bogen(int32_t k) const { return lesen(bmerk_, k); }
    // No box of an element that changed since holds p.
    bool frei(Punkt p) {
        if (keine_ || !rahmen_.enthaelt(p.x, p.y))
            return true;
        anders_->punkt(p.x, p.y, ids_);
        return ids_.empty();
    }
    // No box of an element that changed since meets the square about the circle of arc b, which holds
    // both its ends as computed from the stored angles: |r cos a| <= |r|, and the sums round
    // monotonically.
    bool kreisfrei(const Bogen& b) const {
        if (keine_)
            return true;
        const double r = std::fabs(b.radius);
        return b.mx + r < rahmen_.xmin || b.mx - r > rahmen_.xmax || b.my + r < rahmen_.ymin ||
               b.my - r > rahmen_.ymax;
    }

    // Per element of the table as the check began: which ends lay inside no element then.
    std::vector<uint8_t> lfund, bfund;

  private:
    static uint8_t lesen(const std::vector<uint8_t>& v, int32_t i) {
        return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
    }
    std::vector<uint8_t> lmerk_, bmerk_;
    Huelle rahmen_;
    bool keine_ = true;
    std::unique_ptr<Boxraster> anders_;
    std::vector<int32_t> ids_;
};

// Where the finding for element i goes (none without a list or beyond it).
uint8_t* fundplatz(std::vector<uint8_t>* fund, int32_t i) {
    const auto q = static_cast<std::size_t>(i);
    return fund && q < fund->size() ? &(*fund)[q] : nullptr;
}

// The end points of the selected elements checked for T-junctions, with what `wissen` knows.
void tpruefeenden(Elementtabelle& t, Trennraster& raster, const Objektwahl& wahl, Endenpruefung& enden,
                  int16_t& flag, Leerwissen* wissen) {
    flag = 0;
    // One end: searched unless known to lie inside no element; noted when it did.
    const auto ende = [&](Punkt p, int32_t i, int16_t art, uint8_t merk, uint8_t bit, uint8_t* fund) {
        if ((merk & bit) && enden.unveraendert() && wissen->frei(p)) {
            *fund |= bit;
            return true;
        }
        const bool leer = enden.pruefe(p, i, art, flag);
        if (flag == 1)
            return false;
        if (leer && fund)
            *fund |= bit;
        return true;
    };
    const int32_t nl = t.linienanzahl;
    for (int32_t i = 0; i < nl; ++i) {
        const Linie l = t.linien[i];
        if (!wahl.gewaehlt(l.objekt) || nahe({l.x1, l.y1}, {l.x2, l.y2}, tpruefgleich))
            continue;
        const uint8_t merk = wissen ? wissen->linie(i) : 0;
        uint8_t* fund = fundplatz(wissen ? &wissen->lfund : nullptr, i);
        if (!ende({l.x1, l.y1}, i, 1, merk, leeranfang, fund) ||
            !ende({l.x2, l.y2}, i, 1, merk, leerende, fund))
            return;
    }
    const int32_t nb = t.boegenanzahl;
    for (int32_t k = 0; k < nb; ++k) {
        const Bogen b = t.boegen[k];
        if (!wahl.gewaehlt(b.objekt))
            continue;
        const uint8_t merk = wissen ? wissen->bogen(k) : 0;
        uint8_t* fund = fundplatz(wissen ? &wissen->bfund : nullptr, k);
        // Both ends known and far from every change: the arc was checked as it is, so it is not too
        // short to be checked either.
        if ((merk & (leeranfang | leerende)) == (leeranfang | leerende) && enden.unveraendert() &&
            wissen->kreisfrei(b)) {
            *fund |= leeranfang | leerende;
            continue;
        }
        const auto [s, e] = raster.enden(t, k);
        double laenge = 0;
        bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
        if (nahe(s, e, tpruefgleich) && laenge <= tpruefkurz)
            continue;
        if (!ende(s, k, 2, merk, leeranfang, fund) || !ende(e, k, 2, merk, leerende, fund))
            return;
    }
}

// tpruef over a grid whose boxes hold the elements of the table, with what `wissen` knows.
void tpruefe(Elementtabelle& t, Trennraster& raster, const Objektwahl& wahl, int16_t& flag,
             Leerwissen* wissen = nullptr) {
    Endenpruefung enden(t, raster);
    tpruefeenden(t, raster, wahl, enden, flag, wissen);
}

// The square about the circle of arc b widened by paarrand: it holds the arc's box of the pair search,
// whose bounds are the centre plus or minus |r| times a cosine or sine (at most |r|, and the sums
// round monotonically), widened by the same amount; for a full circle it is that box. A bound that is
// not a number here is one in that box too.
Huelle kreisbox(const Bogen& b) {
    const double r0 = std::fabs(b.radius);
    return {b.mx - r0 - paarrand, b.my - r0 - paarrand, b.mx + r0 + paarrand, b.my + r0 + paarrand};
}

// The pairs of selected elements whose boxes meet, each asked of the library as the plain scan asks
// it (the lower index first), and what remains of its points after the common-end rule. The boxes and
// ends of the arcs are computed when first asked for.
class Paarfinder {
  public:
    Paarfinder(const Elementtabelle& t, const Objektwahl& wahl, Schnittspeicher* speicher) : t_(t), speicher_(speicher) {
        const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
        lh.resize(static_cast<std::size_t>(nl));
        bereit_.assign(static_cast<std::size_t>(nb), 0);
        // Storage left unwritten until an arc is first asked for.
        roh_ = std::make_unique_for_overwrite<std::array<double, 8>[]>(static_cast<std::size_t>(nb));
        for (int32_t i = 0; i < nl; ++i) {
            const Linie& l = t.linien[i];
            if (!wahl.gewaehlt(l.objekt))
                continue;
            lh[static_cast<std::size_t>(i)] = linienhuelle(l.x1, l.y1, l.x2, l.y2, paarrand);
            lsel.push_back(i);
        }
        for (int32_t k = 0; k < nb; ++k)
            if (wahl.gewaehlt(t.boegen[k].objekt))
                bsel.push_back(k);
    }

    // The box of the pair search of selected arc k, and its ends as the intersection search takes them.
    Huelle bogenbox(int32_t k) const { return bereite(k).h; }
    Punkt bogenanfang(int32_t k) const { return bereite(k).s; }
    Punkt bogenende(int32_t k) const { return bereite(k).e; }

    // Lines i < j; false when no point remains.
    bool linien(int32_t i, int32_t j, Paarfund& f) const {
        const Linie& a = t_.linien[i];
        const Linie& b = t_.linien[j];
        if (gemeinsamerpunkt(a, b))
            return false;
        int16_t flag = 0;
        geomlib::lschnittpunktn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, f.k[0].p.x, f.k[0].p.y, flag);
        f.k[0].flag = flag == 1;
        if (!f.k[0].flag)
            return false;
        const Punkt ea[2] = {{a.x1, a.y1}, {a.x2, a.y2}};
        const Punkt eb[2] = {{b.x1, b.y1}, {b.x2, b.y2}};
        bereinige(f.k, 1, ea, eb);
        return fund(f, 1, i, j, 1);
    }
    // Line i and arc j.
    bool linieundbogen(int32_t i, int32_t j, Paarfund& f) const {
        const Linie& a = t_.linien[i];
        const Bogen& b = t_.boegen[j];
        int16_t ok1 = 0, ok2 = 0;
        geomlib::klschnittpunktneu(a.x1, a.y1, a.x2, a.y2, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                   b.endwinkel * gradzurad, f.k[0].p.x, f.k[0].p.y, ok1, f.k[1].p.x, f.k[1].p.y, ok2);
        const Punkt ea[2] = {{a.x1, a.y1}, {a.x2, a.y2}};
        const Punkt eb[2] = {bogenanfang(j), bogenende(j)};
        return zwei(f, ok1, ok2, ea, eb, 2, i, j);
    }
    // Arcs i < j.
    bool boegen(int32_t i, int32_t j, Paarfund& f) const {
        const Bogen& a = t_.boegen[i];
        const Bogen& b = t_.boegen[j];
        int16_t ok1 = 0, ok2 = 0;
        if (speicher_) {
            const Bogenkreuzung& kr = speicher_->tafel->kreuzung(a, b);
            f.k[0].p = kr.p1;
            f.k[1].p = kr.p2;
            ok1 = kr.ok1;
            ok2 = kr.ok2;
        } else {
            geomlib::kschnittpunkt(a.mx, a.my, a.radius, a.startwinkel * gradzurad, a.endwinkel * gradzurad, b.mx, b.my,
                                   b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, f.k[0].p.x, f.k[0].p.y,
                                   ok1, f.k[1].p.x, f.k[1].p.y, ok2);
        }
        const Punkt ea[2] = {bogenanfang(i), bogenende(i)};
        const Punkt eb[2] = {bogenanfang(j), bogenende(j)};
        return zwei(f, ok1, ok2, ea, eb, 3, i, j);
    }

    // Every pair, by the grids of the plain search.
    std::vector<Paarfund> alle() const {
        std::vector<Boxraster::Element> bliste;
        bliste.reserve(bsel.size());
        for (const int32_t k : bsel)
            bliste.push_back({k, bogenbox(k)});
        const Linienpaarsuche linienpaare(t_, lsel, lh);
        const Boxraster braster(bliste);
        std::vector<Paarfund> funde;
        std::vector<int32_t> partner;
        Paarfund f{};
        for (const int32_t i : lsel) {
            linienpaare.partner(i, partner);
            for (const int32_t j : partner)
                if (linien(i, j, f))
                    funde.push_back(f);
        }
        for (const int32_t i : lsel) {
            braster.box(lh[static_cast<std::size_t>(i)], partner);
            for (const int32_t j : partner)
                if (linieundbogen(i, j, f))
                    funde.push_back(f);
        }
        for (const int32_t i : bsel) {
            braster.box(bogenbox(i), partner, i);
            for (const int32_t j : partner)
                if (boegen(i, j, f))
                    funde.push_back(f);
        }
        return funde;
    }

    std::vector<int32_t> lsel, bsel;
    std::vector<Huelle> lh;

  private:
    struct Bogendaten {
        Huelle h;
        Punkt s, e;
    };
    Bogendaten bereite(int32_t k) const {
        const auto q = static_cast<std::size_t>(k);
        std::array<double, 8>& r = roh_[q];
        if (!bereit_[q]) {
            const Bogen& b = t_.boegen[k];
            Bogendaten d;
            if (speicher_) {
                const Bogenwerte& e = speicher_->tafel->werte(b);
                d = {e.paarbox, e.paarenden.s, e.paarenden.e};
            } else {
                d = {bogenhuelle(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad,
                                 paarrand),
                     anfang(b, gradzurad_enden), ende(b, gradzurad_enden)};
            }
            r = {d.h.xmin, d.h.ymin, d.h.xmax, d.h.ymax, d.s.x, d.s.y, d.e.x, d.e.y};
            bereit_[q] = 1;
            return d;
        }
        return {{r[0], r[1], r[2], r[3]}, {r[4], r[5]}, {r[6], r[7]}};
    }
    // The two points the library flagged (ok1, ok2) less those at common ends (ends ea, eb).
    static bool zwei(Paarfund& f, int16_t ok1, int16_t ok2, const Punkt ea[2], const Punkt eb[2], int phase, int32_t i,
                     int32_t j) {
        f.k[0].flag = ok1 == 1;
        f.k[1].flag = ok2 == 1;
        if (!f.k[0].flag && !f.k[1].flag)
            return false;
        bereinige(f.k, 2, ea, eb);
        return fund(f, phase, i, j, 2);
    }
    static bool fund(Paarfund& f, int phase, int32_t i, int32_t j, int n) {
        if (!f.k[0].flag && !(n == 2 && f.k[1].flag))
            return false;
        f.phase = static_cast<int8_t>(phase);
        f.n = static_cast<int8_t>(n);
        f.i = i;
        f.j = j;
        return true;
    }
    const Elementtabelle& t_;
    Schnittspeicher* speicher_;
    mutable std::vector<char> bereit_;
    std::unique_ptr<std::array<double, 8>[]> roh_;
};

// The frame about boxes; a box with a bound that is not a number meets no box and is left out.
struct Rahmen {
    Huelle h;
    bool leer = true;
    void dazu(const Huelle& b) {
        if (!(b.xmin <= b.xmax && b.ymin <= b.ymax))
            return;
        h = leer ? b
                 : Huelle{std::min(h.xmin, b.xmin), std::min(h.ymin, b.ymin), std::max(h.xmax, b.xmax),
                          std::max(h.ymax, b.ymax)};
        leer = false;
    }
    // False only when b meets no box taken in.
    bool trifft(const Huelle& b) const { return !leer && h.trifft(b); }
};

} // namespace

// What the pair search keeps for the next: the pairs of its selected elements that left points, by
// their places in its table as it began.
struct Schnittspeicher::Paare {
    std::vector<Paarfund> funde;
};

namespace {

// What the search before knew of the elements of the table now: for each selected element that
// stood among its selected as it began, with the same values, and was not changed by it, its place
// then (-1 for the others); the places are paired in order (abgleich), so two such elements stand in
// the same order as then. `groesse`: the number of lines and arcs of that table.
struct Vorwissen {
    std::vector<int32_t> linien, boegen;
    // The other way: per place then, the element now (-1: none).
    std::vector<int32_t> lvon, bvon;
};

// The pairs with at least one element the search before did not know (new to the selection, changed,
// or moved out of order); the others give the points they gave then: the library is asked the same
// values in the same order, and the ends and boxes come from the values alone. Empty answer (false)
// when so many elements or pairs are new that the plain search is quicker.
bool neuepaare(const Elementtabelle& t, const Paarfinder& p, const std::vector<Paarfund>& vorher,
               const Vorwissen& wissen, std::vector<Paarfund>& funde) {
    std::vector<char> ln(static_cast<std::size_t>(t.linienanzahl), 0), bn(static_cast<std::size_t>(t.boegenanzahl), 0);
    std::vector<Boxraster::Element> nl, nb;
    Rahmen rl, rb;
    for (const int32_t i : p.lsel)
        if (wissen.linien[static_cast<std::size_t>(i)] < 0) {
            ln[static_cast<std::size_t>(i)] = 1;
            nl.push_back({i, p.lh[static_cast<std::size_t>(i)]});
            rl.dazu(nl.back().h);
        }
    for (const int32_t k : p.bsel)
        if (wissen.boegen[static_cast<std::size_t>(k)] < 0) {
            bn[static_cast<std::size_t>(k)] = 1;
            nb.push_back({k, p.bogenbox(k)});
            rb.dazu(nb.back().h);
        }
    const std::size_t alle = p.lsel.size() + p.bsel.size();
    if (2 * (nl.size() + nb.size()) > alle)
        return false;
    const Boxraster lr(nl), br(nb);
    // Pairs looked at, beyond which the plain search is taken.
    std::size_t budget = 16 * alle + 10000;
    std::vector<int32_t> ids;
    Paarfund f{};
    auto zaehle = [&](std::size_t n) {
        if (n > budget)
            return false;
        budget -= n;
        return true;
    };
    // Two new elements of one kind are asked once, from the lower index.
    const auto einmal = [](const std::vector<char>& neu, int32_t x, int32_t y) {
        return y != x && !(neu[static_cast<std::size_t>(x)] && y < x);
    };
    // Element x (box h) with the new elements in `raster`; `frage` asks the pair when it is one to ask.
    const auto mitneuen = [&](int32_t x, const Huelle& h, const Boxraster& raster, auto&& frage) {
        raster.box(h, ids);
        if (!zaehle(ids.size()))
            return false;
        for (const int32_t y : ids)
            if (frage(x, y))
                funde.push_back(f);
        return true;
    };
    // An element whose box misses the frame of the new lines (arcs) meets none of them and is passed
    // over; the box of an arc is first taken as the square about its circle (kreisbox).
    bool gefragt = true;
    for (const int32_t x : p.lsel) {
        const Huelle& h = p.lh[static_cast<std::size_t>(x)];
        if (rl.trifft(h) &&
            !mitneuen(x, h, lr, [&](int32_t a, int32_t b) {
                return einmal(ln, a, b) && p.linien(std::min(a, b), std::max(a, b), f);
            }))
            gefragt = false;
        if (gefragt && rb.trifft(h) &&
            !mitneuen(x, h, br, [&](int32_t a, int32_t b) { return p.linieundbogen(a, b, f); }))
            gefragt = false;
        if (!gefragt)
            break;
    }
    for (std::size_t q = 0; gefragt && q < p.bsel.size(); ++q) {
        const int32_t x = p.bsel[q];
        const bool neu = bn[static_cast<std::size_t>(x)] != 0;
        const Huelle w = kreisbox(t.boegen[x]);
        const bool zulinien = !neu && rl.trifft(w), zuboegen = rb.trifft(w);
        if (!zulinien && !zuboegen)
            continue;
        const Huelle h = p.bogenbox(x);
        if (zulinien && rl.trifft(h) &&
            !mitneuen(x, h, lr, [&](int32_t a, int32_t b) { return p.linieundbogen(b, a, f); }))
            gefragt = false;
        if (gefragt && zuboegen && rb.trifft(h) &&
            !mitneuen(x, h, br, [&](int32_t a, int32_t b) {
                return einmal(bn, a, b) && p.boegen(std::min(a, b), std::max(a, b), f);
            }))
            gefragt = false;
    }
    if (!gefragt)
        return false;
    // The pairs of elements known from the search before: their points of then.
    const std::vector<int32_t>& lvon = wissen.lvon;
    const std::vector<int32_t>& bvon = wissen.bvon;
    const auto jetzt = [](const std::vector<int32_t>& von, int32_t v) {
        return v >= 0 && static_cast<std::size_t>(v) < von.size() ? von[static_cast<std::size_t>(v)] : -1;
    };
    for (const Paarfund& g : vorher) {
        const int32_t i = jetzt(g.phase != 3 ? lvon : bvon, g.i), j = jetzt(g.phase == 1 ? lvon : bvon, g.j);
        if (i < 0 || j < 0)
            continue;
        Paarfund h = g;
        h.i = i;
        h.j = j;
        funde.push_back(h);
    }
    return true;
}

// The intersection points of the selected elements, all found before any split, duplicates marked.
// With `speicher`, the pairs of elements known from the search before (`wissen`) are not asked again.
Punktliste schnittliste(const Elementtabelle& t, const Objektwahl& wahl, Schnittspeicher* speicher,
                        const Vorwissen* wissen = nullptr) {
    const Paarfinder p(t, wahl, speicher);
    std::vector<Paarfund> funde;
    if (!speicher || !wissen || !neuepaare(t, p, speicher->paare->funde, *wissen, funde))
        funde = p.alle();
    if (speicher)
        speicher->paare->funde = funde;
    std::sort(funde.begin(), funde.end(), [](const Paarfund& a, const Paarfund& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.i != b.i ? a.i < b.i : a.j < b.j;
    });
    Punktliste liste;
    for (const Paarfund& f : funde)
        liste.dazu(f.k, f.n);
    liste.ohnedoppelte();
    return liste;
}

bool teileandenpunkten(Elementtabelle& t, Trennraster& raster, const Punktliste& liste) {
    for (const Punkt& p : liste.punkte()) {
        if (p.x == entfernt || p.y == entfernt)
            continue;
        if (!trenne(t, raster, p))
            return false;
    }
    return true;
}

} // namespace

Schnittspeicher::Schnittspeicher()
    : tafel(std::make_unique<Tafel>()), paare(std::make_unique<Paare>()),
      rueckblick(std::make_unique<Rueckblick>()) {}

Schnittspeicher::~Schnittspeicher() = default;

bool trennepunkt(Modell& m, double x, double y) {
    Trennraster raster(m.tabelle);
    return trenne(m.tabelle, raster, {x, y});
}

void tpunkt(Modell& m, double x, double y, int32_t index, int16_t art, int16_t& flag) {
    Trennraster raster(m.tabelle);
    tsuche(m.tabelle, raster, {x, y}, index, art, flag);
}

bool schnittpunkte(Modell& m, const Objektwahl& wahl) {
    const Punktliste liste = schnittliste(m.tabelle, wahl, nullptr);
    Trennraster raster(m.tabelle);
    return teileandenpunkten(m.tabelle, raster, liste);
}

void tpruef(Modell& m, const Objektwahl& wahl, int16_t& flag) {
    Trennraster raster(m.tabelle);
    tpruefe(m.tabelle, raster, wahl, flag);
}

namespace {

// What the search before left for the elements of the table now, from the elements of the same
// values they are paired with in order (the stretches `laeufe`): for the selected ones that stood
// among its selected as it began and that it did not change, their places in its table as it began
// (`bekannt`, see Vorwissen); for all, their places in the kept grids (-1: none) and their bits (0:
// none). A stretch hands its places and bits over as a whole.
template <typename Element>
void uebernimm(const Element* jetzt, const Objektwahl& wahl, const Paarung& paarung,
               const std::vector<int32_t>& platz, const std::vector<uint8_t>& merk,
               std::vector<int32_t>& bekannt, std::vector<int32_t>& von, std::vector<int32_t>& plaetze,
               std::vector<uint8_t>& bits) {
    const std::size_t n = paarung.zu.size();
    bekannt.assign(n, -1);
    von.assign(merk.size(), -1);
    plaetze.assign(n, -1);
    bits.assign(n, 0);
    for (const Lauf& l : paarung.laeufe) {
        const auto i0 = static_cast<std::size_t>(l.i), f0 = static_cast<std::size_t>(l.f);
        const auto k = static_cast<std::size_t>(l.n);
        std::copy_n(platz.begin() + static_cast<std::ptrdiff_t>(f0), k, plaetze.begin() + static_cast<std::ptrdiff_t>(i0));
        std::copy_n(merk.begin() + static_cast<std::ptrdiff_t>(f0), k, bits.begin() + static_cast<std::ptrdiff_t>(i0));
        for (std::size_t q = 0; q < k; ++q)
            if ((bits[i0 + q] & wieanfang) && wahl.gewaehlt(jetzt[i0 + q].objekt)) {
                bekannt[i0 + q] = static_cast<int32_t>(f0 + q);
                von[f0 + q] = static_cast<int32_t>(i0 + q);
            }
    }
}
// The same for the elements paired out of order (not for the pair search).
void uebernimmauch(const std::vector<int32_t>& gepaart, const std::vector<int32_t>& zu,
                   const std::vector<int32_t>& platz, const std::vector<uint8_t>& merk,
                   std::vector<int32_t>& plaetze, std::vector<uint8_t>& bits) {
    for (const int32_t i : gepaart) {
        const auto f = static_cast<std::size_t>(zu[static_cast<std::size_t>(i)]);
        plaetze[static_cast<std::size_t>(i)] = platz[f];
        bits[static_cast<std::size_t>(i)] = merk[f];
    }
}

// What the elements of the table as it ends hand on to the next search (`gewechselt`: the elements
// changed during this one, from `ab` on those changed since its T-junction check began): their bits,
// wieanfang for the selected ones that stood so as it began (`nanfang` elements), wiepruef for those
// that stood so as the check began (`npruef` elements) with the ends found then inside no element
// (`fund`); and their places in the kept grids, those they had as it began (`platz`) unless their
// values changed since.
template <typename Element>
void hinterlasse(const Element* elemente, int32_t n, const Objektwahl& wahl, int32_t nanfang, int32_t npruef,
                 const std::vector<uint8_t>& fund, const std::vector<int32_t>& gewechselt, std::size_t ab,
                 const std::vector<int32_t>& platz, std::vector<uint8_t>& merk, std::vector<int32_t>& plaetze) {
    merk.assign(static_cast<std::size_t>(n), 0);
    plaetze.assign(static_cast<std::size_t>(n), -1);
    for (int32_t i = 0; i < std::min(n, npruef); ++i)
        merk[static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(wiepruef | fund[static_cast<std::size_t>(i)]);
    const auto nplatz = std::min({static_cast<std::size_t>(std::max(0, std::min(n, nanfang))), platz.size()});
    std::copy_n(platz.begin(), nplatz, plaetze.begin());
    for (int32_t i = 0; i < std::min(n, nanfang); ++i)
        if (wahl.gewaehlt(elemente[i].objekt))
            merk[static_cast<std::size_t>(i)] |= wieanfang;
    for (std::size_t q = 0; q < gewechselt.size(); ++q) {
        const auto i = static_cast<std::size_t>(gewechselt[q]);
        if (i >= merk.size())
            continue;
        merk[i] = q < ab ? static_cast<uint8_t>(merk[i] & ~wieanfang) : 0;
        plaetze[i] = -1;
    }
}

// The bits of the elements of the table as the T-junction check begins (`n` of them): those taken
// over as the search began, but for the elements changed or appended since.
std::vector<uint8_t> merkjetzt(std::vector<uint8_t> bits, int32_t n, const std::vector<int32_t>& gewechselt) {
    bits.resize(static_cast<std::size_t>(n), 0);
    for (const int32_t i : gewechselt)
        if (static_cast<std::size_t>(i) < bits.size())
            bits[static_cast<std::size_t>(i)] = 0;
    return bits;
}


} // namespace

bool schnittpunkteundtpruef(Modell& m, const Objektwahl& wahl, int16_t& flag, const std::function<void()>& dazwischen,
                            Schnittspeicher* speicher) {
    flag = 0;
    Elementtabelle& t = m.tabelle;
    Schnittspeicher::Rueckblick* rueck = speicher ? speicher->rueckblick.get() : nullptr;
    const bool mitrueck = rueck && rueck->gueltig && !dazwischen;
    const int32_t nl0 = t.linienanzahl, nb0 = t.boegenanzahl;
    Vorwissen vorwissen;
    std::vector<int32_t> lplaetze, bplaetze;
    std::vector<uint8_t> lbits, bbits;
    Paarung pl, pb;
    if (mitrueck) {
        abgleich(t.linien.data(), nl0, rueck->linien, pl);
        abgleich(t.boegen.data(), nb0, rueck->boegen, pb);
        uebernimm(t.linien.data(), wahl, pl, rueck->lplatz, rueck->lmerk, vorwissen.linien, vorwissen.lvon,
                  lplaetze, lbits);
        uebernimm(t.boegen.data(), wahl, pb, rueck->bplatz, rueck->bmerk, vorwissen.boegen, vorwissen.bvon,
                  bplaetze, bbits);
        uebernimmauch(ergaenze(t.linien.data(), rueck->linien, pl), pl.zu, rueck->lplatz, rueck->lmerk,
                      lplaetze, lbits);
        uebernimmauch(ergaenze(t.boegen.data(), rueck->boegen, pb), pb.zu, rueck->bplatz, rueck->bmerk,
                      bplaetze, bbits);
    }
    if (rueck)
        rueck->gueltig = false;
    const Punktliste liste = schnittliste(t, wahl, speicher, mitrueck ? &vorwissen : nullptr);
    Trennraster raster(t, speicher, mitrueck ? &lplaetze : nullptr, mitrueck ? &bplaetze : nullptr);
    if (!teileandenpunkten(t, raster, liste))
        return false;
    if (dazwischen)
        dazwischen();
    if (!rueck) {
        tpruefe(t, raster, wahl, flag);
        return true;
    }
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
    const std::size_t lab = raster.lwechsel.size(), bab = raster.bwechsel.size();
    Leerwissen wissen(t, merkjetzt(std::move(lbits), nl, raster.lwechsel),
                      merkjetzt(std::move(bbits), nb, raster.bwechsel));
    tpruefe(t, raster, wahl, flag, &wissen);
    if (flag != 0 || dazwischen)
        return true;
    hinterlasse(t.linien.data(), t.linienanzahl, wahl, nl0, nl, wissen.lfund, raster.lwechsel, lab,
                raster.linienplaetze(), rueck->lmerk, rueck->lplatz);
    hinterlasse(t.boegen.data(), t.boegenanzahl, wahl, nb0, nb, wissen.bfund, raster.bwechsel, bab,
                raster.bogenplaetze(), rueck->bmerk, rueck->bplatz);
    behalte(t.linien.data(), t.linienanzahl, mitrueck ? &pl : nullptr, nl0, raster.lwechsel, rueck->linien);
    behalte(t.boegen.data(), t.boegenanzahl, mitrueck ? &pb : nullptr, nb0, raster.bwechsel, rueck->boegen);
    rueck->gueltig = true;
    return true;
}


} // namespace editorops
