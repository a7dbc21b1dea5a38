// Places and grid of square cells over element ends (see punktraster.h).
#include "punktraster.h"

#include "werttafel.h"

#include <bit>
#include <cstring>

namespace editormodel {

namespace {

uint64_t bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Counting sort: the members of each group in ascending order. gruppe[k] is the group of member k
// (-1: none); fills anfang (groups + 1 entries) and liste.
void sortiere(const std::vector<int32_t>& gruppe, int32_t gruppen, std::vector<int32_t>& anfang,
              std::vector<int32_t>& liste) {
    anfang.assign(static_cast<std::size_t>(gruppen) + 1, 0);
    for (int32_t g : gruppe)
        if (g >= 0)
            ++anfang[g + 1];
    for (int32_t g = 0; g < gruppen; ++g)
        anfang[g + 1] += anfang[g];
    liste.resize(anfang[gruppen]);
    std::vector<int32_t> naechster(anfang.begin(), anfang.end() - 1);
    for (std::size_t k = 0; k < gruppe.size(); ++k)
        if (gruppe[k] >= 0)
            liste[naechster[gruppe[k]]++] = static_cast<int32_t>(k);
}

} // namespace

// The bits in which the keys differ at all, taken from the lowest in as few passes as a table of
// counters no larger than the keys (at least 256, at most 65536 counters) allows; passes in which
// every key has the same digit are left out.
void radixsortiere(std::vector<Schluesselpaar>& a) {
    if (a.empty())
        return;
    uint64_t verschieden = 0;
    for (const Schluesselpaar& p : a)
        verschieden |= p.schluessel ^ a[0].schluessel;
    if (verschieden == 0)
        return;
    const int unten = std::countr_zero(verschieden);
    const int stellen = 64 - std::countl_zero(verschieden) - unten;
    int hoechstbreite = 8;
    while (hoechstbreite < 16 && (std::size_t{1} << (hoechstbreite + 1)) <= a.size())
        ++hoechstbreite;
    const int paesse = (stellen + hoechstbreite - 1) / hoechstbreite;
    const int breite = (stellen + paesse - 1) / paesse;
    const uint64_t ziffer = (uint64_t{1} << breite) - 1;
    std::vector<Schluesselpaar> hilfe(a.size());
    std::vector<int32_t> zaehler(static_cast<std::size_t>(ziffer) + 2);
    for (int schub = unten; schub < unten + stellen; schub += breite) {
        if (((verschieden >> schub) & ziffer) == 0)
            continue;
        std::fill(zaehler.begin(), zaehler.end(), 0);
        for (const Schluesselpaar& p : a)
            ++zaehler[((p.schluessel >> schub) & ziffer) + 1];
        for (std::size_t k = 1; k < zaehler.size(); ++k)
            zaehler[k] += zaehler[k - 1];
        for (const Schluesselpaar& p : a)
            hilfe[zaehler[(p.schluessel >> schub) & ziffer]++] = p;
        a.swap(hilfe);
    }
}

namespace {

// The members 0 .. n - 1 in the order of their keys, equal keys by number.
std::vector<int32_t> nachschluessel(const std::vector<uint64_t>& schluessel) {
    std::vector<Schluesselpaar> a(schluessel.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        a[k] = {schluessel[k], static_cast<int32_t>(k)};
    radixsortiere(a);
    std::vector<int32_t> reihe(a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        reihe[k] = a[k].id;
    return reihe;
}

// Side (as a power of two) of an occupancy map of cells taken modulo the side, for `anzahl` cells:
// about one bit in 64 set, from 64 x 64 up to 4096 x 4096.
int kartenseite(int64_t anzahl) {
    int seite = 6;
    while (seite < 12 && (int64_t{1} << (2 * seite)) < 64 * anzahl)
        ++seite;
    return seite;
}

// Few places share a cell with many others (the places a cell's places look at grow with the
// square of its places): the lists come from the cells.
bool lockerzellen(const Ortsliste& orte) {
    int64_t paare = 0;
    for (int32_t c = 0; c < orte.zellenanzahl(); ++c) {
        const int64_t m = orte.zellanfang(c + 1) - orte.zellanfang(c);
        paare += m * m;
    }
    return paare <= 16 * static_cast<int64_t>(orte.anzahl());
}

// Sort key of a double that orders like the values (-0 taken as 0; no NaN given).
uint64_t ordnend(double v) {
    const uint64_t b = bits(v + 0.0);
    return (b >> 63) != 0 ? ~b : b | (1ull << 63);
}

// Cell numbers of the numbering along a Z-curve stay within +-2^30, so that no key of a cell is
// `fernschluessel`, the key of the places in no cell.
constexpr double zellgrenze = 1073741824.0;
constexpr uint64_t fernschluessel = ~0ull;

// floor(v) for |v| < 2^62.
int64_t boden(double v) {
    const auto t = static_cast<int64_t>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}

// The cell of a point already scaled to cell units; false beyond the cell numbers.
bool zelle(double sx, double sy, int64_t& ix, int64_t& iy) {
    if (!(std::fabs(sx) < zellgrenze) || !(std::fabs(sy) < zellgrenze))
        return false;
    ix = boden(sx);
    iy = boden(sy);
    return true;
}

} // namespace

Ortsliste::Ortsliste(const std::vector<double>& x, const std::vector<double>& y) {
    gruppiere(x, y);
    sortiere(ortvonpunkt_, anzahl(), anfang_, punkte_);
}

// The places, numbered in the order of their lowest point.
void Ortsliste::gruppiere(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    ortvonpunkt_.assign(n, -1);
    // The slots hold place numbers; a place's coordinates are its key.
    struct Fach {
        int32_t ort = 0;
        bool belegt = false;
    };
    Werttafel<Fach, Wortregel> tafel(tafelgroesse(n));
    ortx_.reserve(n);
    orty_.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]))
            continue;
        const double px = x[k] + 0.0, py = y[k] + 0.0;  // + 0.0 turns -0 into 0
        Fach& f = tafel.platz(mische(bits(px), bits(py)),
                              [&](const Fach& e) { return ortx_[e.ort] == px && orty_[e.ort] == py; });
        if (!f.belegt) {
            tafel.belege(f).ort = static_cast<int32_t>(ortx_.size());
            ortx_.push_back(x[k]);
            orty_.push_back(y[k]);
        }
        ortvonpunkt_[k] = f.ort;
    }
}

Ortsliste::Ortsliste(const std::vector<double>& x, const std::vector<double>& y, int exponent)
    : zellexponent_(exponent) {
    gruppiere(x, y);
    const int32_t n = anzahl();
    const double skala = std::ldexp(1.0, -exponent);
    std::vector<Schluesselpaar> a(static_cast<std::size_t>(n));
    for (int32_t o = 0; o < n; ++o) {
        int64_t ix = 0, iy = 0;
        a[o] = {zelle(ortx_[o] * skala, orty_[o] * skala, ix, iy) ? zschluessel(ix, iy) : fernschluessel, o};
    }
    radixsortiere(a);  // stable: within a cell by the lowest point
    zellschluessel_.reserve(static_cast<std::size_t>(n));
    zellx_.reserve(static_cast<std::size_t>(n));
    zelly_.reserve(static_cast<std::size_t>(n));
    zellanfang_.reserve(static_cast<std::size_t>(n) + 1);
    std::vector<int32_t> neu(static_cast<std::size_t>(n));
    std::vector<double> nx(static_cast<std::size_t>(n)), ny(static_cast<std::size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        const int32_t o = a[k].id;
        neu[o] = k;
        nx[k] = ortx_[o];
        ny[k] = orty_[o];
        if (a[k].schluessel == fernschluessel) {
            if (k > 0 && a[k - 1].schluessel != fernschluessel)
                zellanfang_.push_back(k);  // the places in no cell follow the last cell
        } else if (k == 0 || a[k].schluessel != a[k - 1].schluessel) {
            int64_t ix = 0, iy = 0;
            zelle(nx[k] * skala, ny[k] * skala, ix, iy);
            zellschluessel_.push_back(a[k].schluessel);
            zellx_.push_back(static_cast<int32_t>(ix));
            zelly_.push_back(static_cast<int32_t>(iy));
            zellanfang_.push_back(k);
        }
    }
    if (!zellschluessel_.empty() && zellanfang_.size() == zellschluessel_.size())
        zellanfang_.push_back(n);
    ortx_.swap(nx);
    orty_.swap(ny);
    for (int32_t& o : ortvonpunkt_)
        if (o >= 0)
            o = neu[o];
    sortiere(ortvonpunkt_, n, anfang_, punkte_);
}

Nachbarn::Nachbarn(const Ortsliste& orte, double reichweite, int32_t hoechstens) : reichweite_(reichweite) {
    const double seite = orte.hatzellen() ? std::ldexp(1.0, orte.zellexponent()) : 0;
    if (seite >= reichweite && seite <= 8 * reichweite && lockerzellen(orte)) {
        auszellen(orte, hoechstens);
        return;
    }
    const int32_t n = orte.anzahl();
    anfang_.assign(n, 0);
    ende_.assign(n, 0);
    // Strips of height 2^e > reichweite: y * 2^-e is exact, so a place within the reach lies in the
    // same strip or the one just above or below. Places are sorted by strip, then by x.
    const double skala = std::ldexp(1.0, -(std::ilogb(reichweite) + 1));
    std::vector<double> streifen(n);
    std::vector<uint64_t> schluessel(n);
    for (int32_t o = 0; o < n; ++o) {
        streifen[o] = std::floor(orte.y(o) * skala) + 0.0;
        schluessel[o] = ordnend(orte.x(o));
    }
    const std::vector<int32_t> nachx = nachschluessel(schluessel);
    std::vector<Schluesselpaar> paare(n);
    for (int32_t k = 0; k < n; ++k) {
        const double v = streifen[nachx[k]];
        paare[k] = {std::isfinite(v) ? ordnend(v) : ~0ull, nachx[k]};
    }
    radixsortiere(paare);
    std::vector<int32_t> reihe(n);
    for (int32_t k = 0; k < n; ++k)
        reihe[k] = paare[k].id;
    std::vector<double> xs(n), ys(n), ss(n);
    for (int32_t k = 0; k < n; ++k) {
        xs[k] = orte.x(reihe[k]);
        ys[k] = orte.y(reihe[k]);
        ss[k] = streifen[reihe[k]];
    }
    // Runs of one strip.
    std::vector<int32_t> lauf;
    for (int32_t k = 0; k < n; ++k)
        if (k == 0 || ss[k] != ss[k - 1])
            lauf.push_back(k);
    lauf.push_back(n);
    const int32_t laeufe = static_cast<int32_t>(lauf.size()) - 1;

    // Within each neighbouring strip the places within the reach in x form a window [von, bis)
    // that only moves on as x grows. Each place's list follows the one of the place before it.
    liste_.reserve(static_cast<std::size_t>(n) * 2);
    for (int32_t i = 0; i < laeufe; ++i) {
        struct Fenster {
            int32_t von, bis, ende;
        };
        Fenster f[3];
        int nf = 0;
        const double v = ss[lauf[i]];
        const bool fern = !std::isfinite(v);  // far beyond any grid: always crowded
        if (i > 0 && v - 1 != v && ss[lauf[i - 1]] == v - 1)
            f[nf++] = {lauf[i - 1], lauf[i - 1], lauf[i]};
        f[nf++] = {lauf[i], lauf[i], lauf[i + 1]};
        if (i + 1 < laeufe && v + 1 != v && ss[lauf[i + 1]] == v + 1)
            f[nf++] = {lauf[i + 1], lauf[i + 1], lauf[i + 2]};
        for (int32_t k = lauf[i]; k < lauf[i + 1]; ++k) {
            const int32_t o = reihe[k];
            int32_t anzahl = 0;
            for (int j = 0; j < nf; ++j) {
                Fenster& w = f[j];
                while (w.von < w.ende && xs[w.von] < xs[k] && !(std::fabs(xs[w.von] - xs[k]) < reichweite))
                    ++w.von;
                w.bis = std::max(w.bis, w.von);
                while (w.bis < w.ende && std::fabs(xs[w.bis] - xs[k]) < reichweite)
                    ++w.bis;
                anzahl += w.bis - w.von;
            }
            if (fern || anzahl > hoechstens) {
                anfang_[o] = -1;
                continue;
            }
            anfang_[o] = static_cast<int32_t>(liste_.size());
            for (int j = 0; j < nf; ++j)
                for (int32_t q = f[j].von; q < f[j].bis; ++q)
                    if (std::fabs(ys[q] - ys[k]) < reichweite)
                        liste_.push_back(reihe[q]);
            ende_[o] = static_cast<int32_t>(liste_.size());
        }
    }
}

// A place within the reach lies in the cell of the place or in one next to it (cells are no
// narrower than the reach, and rounding is monotonic). Occupied cells are marked in a map of bits
// (cells taken modulo its side), so that the cells next to a cell are looked up only where the map
// shows one.
void Nachbarn::auszellen(const Ortsliste& orte, int32_t hoechstens) {
    const int32_t n = orte.anzahl(), zn = orte.zellenanzahl();
    anfang_.assign(n, -1);  // places in no cell are crowded
    ende_.assign(n, 0);
    const double skala = std::ldexp(1.0, -orte.zellexponent());
    const int seite = kartenseite(zn);
    const int64_t maske = (int64_t{1} << seite) - 1;
    std::vector<uint64_t> belegt(static_cast<std::size_t>((int64_t{1} << (2 * seite)) / 64), 0);
    auto bit = [&](int64_t ix, int64_t iy) { return static_cast<uint64_t>((ix & maske) | ((iy & maske) << seite)); };
    for (int32_t c = 0; c < zn; ++c) {
        const uint64_t b = bit(orte.zellx(c), orte.zelly(c));
        belegt[b >> 6] |= 1ull << (b & 63);
    }
    // The places of the cell at ix, iy: [von, bis), empty when there is no such cell.
    const std::vector<uint64_t>& schluessel = orte.zellschluessel();
    auto zelle = [&](int64_t ix, int64_t iy, int32_t& von, int32_t& bis) {
        von = bis = 0;
        const uint64_t b = bit(ix, iy);
        if (!((belegt[b >> 6] >> (b & 63)) & 1))
            return;
        const uint64_t k = Ortsliste::zschluessel(ix, iy);
        const auto it = std::lower_bound(schluessel.begin(), schluessel.end(), k);
        if (it == schluessel.end() || *it != k)
            return;
        const auto z = static_cast<int32_t>(it - schluessel.begin());
        von = orte.zellanfang(z);
        bis = orte.zellanfang(z + 1);
    };
    const int64_t grenze = 8 * static_cast<int64_t>(hoechstens);
    liste_.reserve(static_cast<std::size_t>(n) * 2);
    for (int32_t c = 0; c < zn; ++c) {
        const int64_t cx = orte.zellx(c), cy = orte.zelly(c);
        const int32_t eigenvon = orte.zellanfang(c), eigenbis = orte.zellanfang(c + 1);
        // The cells around, looked up when a place of this cell first needs them.
        struct Bereich {
            int32_t von, bis;
            bool bekannt;
        };
        Bereich um[3][3] = {};
        for (int32_t o = eigenvon; o < eigenbis; ++o) {
            const double x = orte.x(o), y = orte.y(o);
            const auto beginn = static_cast<int32_t>(liste_.size());
            int64_t gesehen = 0;
            auto sammle = [&](int32_t von, int32_t bis) {
                gesehen += bis - von;
                if (gesehen > grenze)
                    return;
                for (int32_t q = von; q < bis; ++q)
                    if (std::fabs(orte.x(q) - x) < reichweite_ && std::fabs(orte.y(q) - y) < reichweite_)
                        liste_.push_back(q);
            };
            sammle(eigenvon, eigenbis);
            const int dxvon = boden((x - reichweite_) * skala) < cx ? -1 : 0;
            const int dxbis = boden((x + reichweite_) * skala) > cx ? 1 : 0;
            const int dyvon = boden((y - reichweite_) * skala) < cy ? -1 : 0;
            const int dybis = boden((y + reichweite_) * skala) > cy ? 1 : 0;
            if ((dxvon | dxbis | dyvon | dybis) != 0)
                for (int dx = dxvon; dx <= dxbis; ++dx)
                    for (int dy = dyvon; dy <= dybis; ++dy) {
                        Bereich& u = um[dx + 1][dy + 1];
                        if (dx == 0 && dy == 0)
                            continue;
                        if (!u.bekannt) {
                            zelle(cx + dx, cy + dy, u.von, u.bis);
                            u.bekannt = true;
                        }
                        sammle(u.von, u.bis);
                    }
            if (gesehen > grenze || static_cast<int32_t>(liste_.size()) - beginn > hoechstens) {
                liste_.resize(static_cast<std::size_t>(beginn));
                continue;
            }
            anfang_[o] = beginn;
            ende_[o] = static_cast<int32_t>(liste_.size());
        }
    }
}

// Blocks of 4 x 4 cells take 16 neighbouring slots, so that a search along the drawing finds its
// cells close together; the blocks themselves are spread at random.
uint64_t Punktraster::streuwert(double ix, double iy, uint8_t fern) {
    constexpr double grenze = 4e18;
    if (fern != 0 || !(std::fabs(ix) < grenze) || !(std::fabs(iy) < grenze))
        return mische(bits(ix) + fern, bits(iy));
    const int64_t x = static_cast<int64_t>(ix), y = static_cast<int64_t>(iy);
    return (mische(static_cast<uint64_t>(x >> 2), static_cast<uint64_t>(y >> 2)) << 4) |
           static_cast<uint64_t>((x & 3) | ((y & 3) << 2));
}

Punktraster::Punktraster(const Ortsliste& orte, int exponent) : skala_(std::ldexp(1.0, -exponent)) {
    const int32_t n = orte.anzahl();
    zellevonort_.assign(n, -1);
    zellen_.leere(static_cast<std::size_t>(n));
    seite_ = kartenseite(n);
    belegt_.assign(static_cast<std::size_t>((int64_t{1} << (2 * seite_)) / 64), 0);
    for (int32_t o = 0; o < n; ++o) {
        bool fx = false, fy = false;
        const double ix = achse(orte.x(o), fx), iy = achse(orte.y(o), fy);
        const uint8_t fern = static_cast<uint8_t>((fx ? 1 : 0) | (fy ? 2 : 0));
        bool neu = false;
        zellevonort_[o] = zellen_.nummerfuer(Zelle{ix, iy, fern}, streuwert(ix, iy, fern), neu);
        if (neu) {
            const int64_t b = bit(ix, iy, fern);
            if (b >= 0)
                belegt_[b >> 6] |= 1ull << (b & 63);
        }
    }
    sortiere(zellevonort_, zellen_.anzahl(), anfang_, orte_);
}

Ortsbaum::Ortsbaum(const Ortsliste& orte) {
    orte_.resize(static_cast<std::size_t>(orte.anzahl()));
    for (int32_t o = 0; o < orte.anzahl(); ++o)
        orte_[o] = o;
    if (!orte_.empty()) {
        knoten_.reserve(4 * orte_.size() / blatt + 1);
        baue(orte, 0, orte.anzahl());
    }
}

int32_t Ortsbaum::baue(const Ortsliste& orte, int32_t anfang, int32_t ende) {
    const auto k = static_cast<int32_t>(knoten_.size());
    Knoten knoten{INFINITY, -INFINITY, INFINITY, -INFINITY, anfang, ende, -1, -1};
    for (int32_t i = anfang; i < ende; ++i) {
        knoten.xmin = std::min(knoten.xmin, orte.x(orte_[i]));
        knoten.xmax = std::max(knoten.xmax, orte.x(orte_[i]));
        knoten.ymin = std::min(knoten.ymin, orte.y(orte_[i]));
        knoten.ymax = std::max(knoten.ymax, orte.y(orte_[i]));
    }
    knoten_.push_back(knoten);
    if (ende - anfang <= blatt)
        return k;
    // The side compared in halves of the coordinates, which cannot overflow.
    const bool inx = knoten.xmax / 2 - knoten.xmin / 2 >= knoten.ymax / 2 - knoten.ymin / 2;
    const int32_t mitte = anfang + (ende - anfang) / 2;
    std::nth_element(orte_.begin() + anfang, orte_.begin() + mitte, orte_.begin() + ende, [&](int32_t a, int32_t b) {
        return inx ? orte.x(a) < orte.x(b) : orte.y(a) < orte.y(b);
    });
    const int32_t links = baue(orte, anfang, mitte);
    const int32_t rechts = baue(orte, mitte, ende);
    knoten_[k].links = links;
    knoten_[k].rechts = rechts;
    return k;
}

} // namespace editormodel
