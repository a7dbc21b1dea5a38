// Outline tracing, splitting and the strip piece.
//
// The trace takes, after every step, the first element in order-list order whose start or end meets
// the current point. Instead of scanning the whole order list each time, the ends are grouped in a
// grid of cells of the agreement tolerance; a point can only agree with ends in its own and the eight
// neighbouring cells, and the lowest position among those is the one the plain scan finds. The grid
// keeps, per order position, the element's values it was built from; bringing it up to a changed
// table compares those bit for bit and enters anew only the positions that differ, so the arc ends
// (sine and cosine) are computed once per arc and change. A caller that knows what it changed (an
// element split in place, elements removed or appended, the last ones cut off) tells the grid of
// just that, and the grid looks at nothing else.
#include "konturverfolgung.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <bit>

namespace editorintake {

using namespace editormodel;

namespace {

// Two element ends agree when they differ by less than this in x and in y (model units).
constexpr double endtol = 0.001;
// Arcs are looked at only when the point lies in the square of half-side radius + this about the centre.
constexpr double bogenrand = 0.1;
// teilelement: half length of the perpendicular through the point; the foot and the radius must agree
// with the point within endtol.
constexpr double lotlaenge = 200;
constexpr double pihalbe = 1.5707963267949;

bool gleich(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < endtol && std::fabs(ay - by) < endtol;
}


} // namespace

void elementtreffer(const Elementtabelle& t, int32_t ref, double px, double py, double qx, double qy, double x[2],
                    double y[2], int16_t ok[2]) {
    x[0] = x[1] = y[0] = y[1] = 0;
    ok[0] = ok[1] = 0;
    if (ref >= bogenref) {
        const Bogen& b = t.boegen[ref - bogenref];
        geomlib::klschnittpunktneu(px, py, qx, qy, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                   b.endwinkel * gradzurad, x[0], y[0], ok[0], x[1], y[1], ok[1]);
    } else {
        const Linie& l = t.linien[ref];
        linienschnitt(px, py, qx, qy, l.x1, l.y1, l.x2, l.y2, x[0], y[0], ok[0]);
    }
}

void elementanfang(const Elementtabelle& t, int32_t ref, double& x, double& y) {
    if (ref >= bogenref) {
        bogenanfang(t.boegen[ref - bogenref], x, y);
    } else {
        x = t.linien[ref].x1;
        y = t.linien[ref].y1;
    }
}

void elementende(const Elementtabelle& t, int32_t ref, double& x, double& y) {
    if (ref >= bogenref) {
        bogenende(t.boegen[ref - bogenref], x, y);
    } else {
        x = t.linien[ref].x2;
        y = t.linien[ref].y2;
    }
}

Endenraster::Endenraster(const Elementtabelle& t) : t_(t) { baue(); }

void Endenraster::baue() {
    const int32_t n = t_.elementanzahl();
    enden_.leere(2 * static_cast<std::size_t>(n));
    stufen_.assign(1, Stufe{});
    stufen_[0].kaesten.leere(static_cast<std::size_t>(n));
    grosse_.clear();
    kastenfaecher_.clear();
    // Cells of box level 0 about as large as the median element, so that most boxes of lines and of
    // short arcs cover one or two each way. An arc counts with its length (at most its diameter), not with the
    // box of its whole circle that it is entered with: a lettering cut into many short pieces of
    // large circles would otherwise get cells far larger than its strokes, and the search about a
    // point would read every element of several characters. (The size of the cells decides only how
    // much a search reads, never what it finds.)
    std::vector<double> ausmasse;
    ausmasse.reserve(static_cast<std::size_t>(n));
    for (int32_t p = 0; p < n; ++p) {
        double roh[5];
        const int32_t ref = t_.reihenfolge[p];
        lies(ref, roh);
        double bogen = roh[4] - roh[3];
        if (bogen <= 0)
            bogen += 360;
        const double a = ref >= bogenref ? std::fabs(roh[2]) * std::min(2.0, bogen * gradzurad)
                                         : std::max(std::fabs(roh[2] - roh[0]), std::fabs(roh[3] - roh[1]));
        if (std::isfinite(a))
            ausmasse.push_back(a);
    }
    kastenexponent_ = 0;
    if (!ausmasse.empty()) {
        const auto mitte = ausmasse.begin() + static_cast<std::ptrdiff_t>(ausmasse.size() / 2);
        std::nth_element(ausmasse.begin(), mitte, ausmasse.end());
        int e = 0;
        std::frexp(*mitte, &e);
        kastenexponent_ = std::clamp(e + 1, -20, 40);
    }
    kastenfaktor_ = std::ldexp(1.0, -kastenexponent_);
    // Room for the elements a stencil step appends, so that the entries are not moved each time.
    eintraege_.clear();
    eintraege_.reserve(static_cast<std::size_t>(n) + static_cast<std::size_t>(n) / 4 + 1024);
    eintraege_.resize(static_cast<std::size_t>(n));
    kennungen_.resize(static_cast<std::size_t>(n));
    frei_.clear();
    for (int32_t p = 0; p < n; ++p) {
        kennungen_[static_cast<std::size_t>(p)] = p;
        lese(p, p);
    }
    // Each cell's list at its final size at once, filled in ascending order (level 0 of the boxes,
    // which holds most).
    Faecher& kaesten = stufen_[0].kaesten;
    std::vector<int32_t> endenzahl(enden_.anzahl(), 0), kastenzahl(kaesten.anzahl(), 0);
    for (const Eintrag& e : eintraege_) {
        jedeszelle(e, [&](int32_t f) { ++endenzahl[static_cast<std::size_t>(f)]; }, [&](int32_t f) {
            if (e.stufe == 0)
                ++kastenzahl[static_cast<std::size_t>(f)];
        });
    }
    enden_.reserviere(endenzahl);
    kaesten.reserviere(kastenzahl);
    for (int32_t p = 0; p < n; ++p)
        trageein(p);
}

void Endenraster::lies(int32_t ref, double roh[5]) const {
    if (ref >= bogenref) {
        const Bogen& b = t_.boegen[ref - bogenref];
        roh[0] = b.mx;
        roh[1] = b.my;
        roh[2] = b.radius;
        roh[3] = b.startwinkel;
        roh[4] = b.endwinkel;
    } else {
        const Linie& l = t_.linien[ref];
        roh[0] = l.x1;
        roh[1] = l.y1;
        roh[2] = l.x2;
        roh[3] = l.y2;
        roh[4] = 0;
    }
}

bool Endenraster::unveraendert(int32_t p) const {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(kennungen_[static_cast<std::size_t>(p)])];
    const int32_t ref = t_.reihenfolge[p];
    // Bit for bit: -0 and 0 give ends that differ in their sign.
    const auto gleichebits = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    if (ref >= bogenref) {
        if (!e.bogen)
            return false;
        const Bogen& b = t_.boegen[ref - bogenref];
        return gleichebits(b.mx, e.roh[0]) && gleichebits(b.my, e.roh[1]) && gleichebits(b.radius, e.roh[2]) &&
               gleichebits(b.startwinkel, e.roh[3]) && gleichebits(b.endwinkel, e.roh[4]);
    }
    if (e.bogen)
        return false;
    const Linie& l = t_.linien[ref];
    return gleichebits(l.x1, e.roh[0]) && gleichebits(l.y1, e.roh[1]) && gleichebits(l.x2, e.roh[2]) && gleichebits(l.y2, e.roh[3]);
}

int64_t Endenraster::kastenzelle(double v) const { return static_cast<int64_t>(std::floor(v * kastenfaktor_)); }

void Endenraster::lese(int32_t p, int32_t k) {
    Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
    const int32_t ref = t_.reihenfolge[p];
    e.bogen = ref >= bogenref;
    lies(ref, e.roh);
    elementanfang(t_, ref, e.sx, e.sy);
    elementende(t_, ref, e.ex, e.ey);
    const auto fachvon = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12)
            return -1;
        return enden_.fachfuer(zelle(x), zelle(y));
    };
    e.f1 = fachvon(e.sx, e.sy);
    e.f2 = fachvon(e.ex, e.ey);

    // The box: a line's ends, an arc's whole circle.
    double x0 = std::min(e.roh[0], e.roh[2]), x1 = std::max(e.roh[0], e.roh[2]);
    double y0 = std::min(e.roh[1], e.roh[3]), y1 = std::max(e.roh[1], e.roh[3]);
    if (e.bogen) {
        const double r = std::fabs(e.roh[2]);
        x0 = e.roh[0] - r;
        x1 = e.roh[0] + r;
        y0 = e.roh[1] - r;
        y1 = e.roh[1] + r;
    }
    e.stufe = -1;
    if (!(std::fabs(x0) <= 1e12 && std::fabs(x1) <= 1e12 && std::fabs(y0) <= 1e12 && std::fabs(y1) <= 1e12))
        return;
    // Level-0 cell numbers lie within 2^61 in size (1e12 times at most 2^20): by level 62 every box
    // covers at most two cells each way.
    const int64_t ax0 = kastenzelle(x0), ax1 = kastenzelle(x1), ay0 = kastenzelle(y0), ay1 = kastenzelle(y1);
    int l = 0;
    while ((ax1 >> l) - (ax0 >> l) > 1 || (ay1 >> l) - (ay0 >> l) > 1)
        ++l;
    e.stufe = static_cast<int8_t>(l);
    e.kx0 = ax0 >> l;
    e.kx1 = ax1 >> l;
    e.ky0 = ay0 >> l;
    e.ky1 = ay1 >> l;
    Stufe& st = static_cast<std::size_t>(l) < stufen_.size() ? stufen_[static_cast<std::size_t>(l)] : stufe(l);
    if (st.kmaxx < st.kminx) {
        st.kminx = e.kx0;
        st.kmaxx = e.kx1;
        st.kminy = e.ky0;
        st.kmaxy = e.ky1;
    }
    st.kminx = std::min(st.kminx, e.kx0);
    st.kmaxx = std::max(st.kmaxx, e.kx1);
    st.kminy = std::min(st.kminy, e.ky0);
    st.kmaxy = std::max(st.kmaxy, e.ky1);
    e.k0 = static_cast<int32_t>(kastenfaecher_.size());
    for (int64_t x = e.kx0; x <= e.kx1; ++x)
        for (int64_t y = e.ky0; y <= e.ky1; ++y)
            kastenfaecher_.push_back(st.kaesten.fachfuer(x, y));
}

Endenraster::Stufe& Endenraster::stufe(int l) {
    while (static_cast<int>(stufen_.size()) <= l) {
        stufen_.emplace_back();
        stufen_.back().kaesten.leere(16);
    }
    return stufen_[static_cast<std::size_t>(l)];
}

template <class F, class G>
void Endenraster::jedeszelle(const Eintrag& e, F&& endzelle, G&& kastenzelle) const {
    for (const int32_t f : {e.f1, e.f2 == e.f1 ? -1 : e.f2})
        if (f >= 0)
            endzelle(f);
    if (e.stufe >= 0)
        for (int32_t k = e.k0; k < e.k0 + static_cast<int32_t>((e.kx1 - e.kx0 + 1) * (e.ky1 - e.ky0 + 1)); ++k)
            kastenzelle(kastenfaecher_[static_cast<std::size_t>(k)]);
}

void Endenraster::trageein(int32_t k) {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
    jedeszelle(e, [&](int32_t f) { enden_.trageein(f, k); },
               [&](int32_t f) { stufen_[static_cast<std::size_t>(e.stufe)].kaesten.trageein(f, k); });
    if (e.stufe < 0)
        grosse_.insert(std::lower_bound(grosse_.begin(), grosse_.end(), k), k);
}

void Endenraster::trageaus(int32_t k) {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
    jedeszelle(e, [&](int32_t f) { enden_.trageaus(f, k); },
               [&](int32_t f) { stufen_[static_cast<std::size_t>(e.stufe)].kaesten.trageaus(f, k); });
    if (e.stufe < 0) {
        const auto it = std::lower_bound(grosse_.begin(), grosse_.end(), k);
        if (it != grosse_.end() && *it == k)
            grosse_.erase(it);
    }
}

void Endenraster::haenge(int32_t p) {
    const auto k = static_cast<int32_t>(eintraege_.size());
    eintraege_.emplace_back();
    kennungen_.push_back(k);
    lese(p, k);
    trageein(k);
}

void Endenraster::gibfrei(int32_t k) {
    trageaus(k);
    if (frei_.empty() || frei_.back() < k)
        frei_.push_back(k);
    else
        frei_.insert(std::lower_bound(frei_.begin(), frei_.end(), k), k);
}

void Endenraster::verdichte() {
    if (frei_.empty())
        return;
    // Slots below the first free one keep their numbers; from there on every slot takes its position.
    const int32_t ab = frei_.front();
    std::vector<int32_t> neu(eintraege_.size() - static_cast<std::size_t>(ab), -1);
    for (std::size_t p = static_cast<std::size_t>(ab); p < kennungen_.size(); ++p) {
        const int32_t k = kennungen_[p];
        neu[static_cast<std::size_t>(k - ab)] = static_cast<int32_t>(p);
        eintraege_[p] = eintraege_[static_cast<std::size_t>(k)];
        kennungen_[p] = static_cast<int32_t>(p);
    }
    eintraege_.resize(kennungen_.size());
    frei_.clear();
    enden_.umnummern(neu, ab);
    for (Stufe& st : stufen_)
        st.kaesten.umnummern(neu, ab);
    for (int32_t& k : grosse_)
        if (k >= ab)
            k = neu[static_cast<std::size_t>(k - ab)];
}

void Endenraster::abgleich() {
    const int32_t n = t_.elementanzahl();
    const int32_t alt = anzahl();
    std::vector<int32_t> geaendert;
    for (int32_t p = 0; p < std::min(n, alt); ++p)
        if (!unveraendert(p))
            geaendert.push_back(p);
    // Far-reaching changes: building anew is as quick.
    if (static_cast<int64_t>(geaendert.size()) + std::abs(n - alt) > n / 4 + 64) {
        baue();
        return;
    }
    for (int32_t p = alt - 1; p >= n; --p)
        gibfrei(kennungen_[static_cast<std::size_t>(p)]);
    kennungen_.resize(static_cast<std::size_t>(std::min(n, alt)));
    for (const int32_t p : geaendert) {
        const int32_t k = kennungen_[static_cast<std::size_t>(p)];
        trageaus(k);
        lese(p, k);
        trageein(k);
    }
    for (int32_t p = alt; p < n; ++p)
        haenge(p);
    if (frei_.size() > kennungen_.size() / 8 + 64)
        verdichte();
}

void Endenraster::angehaengt() {
    const int32_t n = t_.elementanzahl();
    const int32_t alt = anzahl();
    // The positions cut off leave the grid, the new ones come in; so many that abgleich builds anew.
    const int32_t bleibt = std::min(n, alt);
    if (n - bleibt > n / 4 + 64) {
        abgleich();
        return;
    }
    for (int32_t p = alt - 1; p >= bleibt; --p)
        gibfrei(kennungen_[static_cast<std::size_t>(p)]);
    kennungen_.resize(static_cast<std::size_t>(bleibt));
    for (int32_t p = bleibt; p < n; ++p)
        haenge(p);
    if (frei_.size() > kennungen_.size() / 8 + 64)
        verdichte();
}

template <class F>
void Endenraster::positionenvon(int32_t ref, F&& nimm) const {
    const int32_t n = std::min(anzahl(), t_.elementanzahl());
    const int32_t* reihe = t_.reihenfolge.data();
    // Every position holding `ref` took the same values from the table when the grid last saw it, so
    // all of them are entered in the same cells, among them the cell of their start. That is the
    // cell of the start as the table has it now, unless the element was changed in place since
    // (veraendert): either all the positions holding it are then found in the cell of its present
    // start, or none is, and the order list is read.
    double sx = 0, sy = 0;
    elementanfang(t_, ref, sx, sy);
    if (std::isfinite(sx) && std::isfinite(sy) && std::fabs(sx) <= 1e12 && std::fabs(sy) <= 1e12) {
        const int32_t f = enden_.fach(zelle(sx), zelle(sy));
        bool gefunden = false;
        if (f >= 0)
            for (const int32_t k : enden_.positionen(f)) {
                const int32_t p = platz(k);
                if (p < n && reihe[p] == ref) {
                    nimm(p);
                    gefunden = true;
                }
            }
        if (gefunden)
            return;
    }
    for (const int32_t* q = std::find(reihe, reihe + n, ref); q != reihe + n; q = std::find(q + 1, reihe + n, ref))
        nimm(static_cast<int32_t>(q - reihe));
}

void Endenraster::veraendert(int32_t ref) {
    // Only the positions holding `ref` can differ from what the grid took from them; entering an
    // element anew whose values did not change leaves every cell as it was (its lists ascend).
    std::vector<int32_t> positionen;
    positionenvon(ref, [&positionen](int32_t p) { positionen.push_back(p); });
    for (const int32_t p : positionen) {
        const int32_t k = kennungen_[static_cast<std::size_t>(p)];
        trageaus(k);
        lese(p, k);
        trageein(k);
    }
    angehaengt();
}

std::vector<int32_t> Endenraster::positionen(const Umrissliste& liste) const {
    std::vector<int32_t> positionen;
    for (const int32_t ref : liste)
        positionenvon(ref, [&positionen](int32_t p) { positionen.push_back(p); });
    std::sort(positionen.begin(), positionen.end());
    positionen.erase(std::unique(positionen.begin(), positionen.end()), positionen.end());
    return positionen;
}

void Endenraster::entfernt(const std::vector<int32_t>& positionen) {
    if (positionen.empty())
        return;
    // Their slots leave; the other positions keep their slots, and from the first that leaves on
    // every run of them moves down in the list of slots by the number that left before it.
    for (const int32_t p : positionen)
        gibfrei(kennungen_[static_cast<std::size_t>(p)]);
    const auto n = static_cast<int32_t>(kennungen_.size());
    int32_t q = positionen.front();
    for (std::size_t i = 0; i < positionen.size(); ++i) {
        const int32_t von = positionen[i] + 1;
        const int32_t bis = i + 1 < positionen.size() ? positionen[i + 1] : n;
        if (von >= bis)
            continue;
        std::copy(kennungen_.begin() + von, kennungen_.begin() + bis, kennungen_.begin() + q);
        q += bis - von;
    }
    kennungen_.resize(static_cast<std::size_t>(q));
    if (frei_.size() > kennungen_.size() / 8 + 64)
        verdichte();
}

template <class F>
void Endenraster::umgebung(double x, double y, int64_t weite, F&& zelleinhalt) const {
    const int64_t zx = zelle(x), zy = zelle(y);
    for (int64_t dx = -weite; dx <= weite; ++dx)
        for (int64_t dy = -weite; dy <= weite; ++dy) {
            const int32_t f = enden_.fach(zx + dx, zy + dy);
            if (f >= 0)
                zelleinhalt(f);
        }
}

int32_t Endenraster::suche(double cx, double cy, int32_t ohne, int16_t& seite) const {
    // Ends lie within 1e12; a point farther out (or not finite) meets none.
    if (!(std::fabs(cx) < 2e12) || !(std::fabs(cy) < 2e12))
        return -1;
    int32_t best = -1;
    umgebung(cx, cy, 1, [&](int32_t f) {
        // Slots ascend with the positions: the first that meets C is the cell's lowest.
        for (const int32_t k : enden_.positionen(f)) {
            if (best >= 0 && k >= best)
                break;
            int16_t s = 0;
            if (trifft(k, cx, cy, ohne, s)) {
                best = k;
                seite = s;
                break;
            }
        }
    });
    return best >= 0 ? platz(best) : -1;
}

int32_t Endenraster::endenbei(double x, double y, double tol) const {
    int32_t anzahl = 0;
    // Two cells either way: the cells of ends within the tolerance, whatever the rounding of the cell
    // numbers, as long as these are far below the precision of a double; farther out every end is
    // looked at.
    if (!(std::fabs(x) < 1e9) || !(std::fabs(y) < 1e9)) {
        for (const int32_t k : kennungen_) {
            const Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
            anzahl += std::fabs(e.sx - x) < tol && std::fabs(e.sy - y) < tol;
            anzahl += std::fabs(e.ex - x) < tol && std::fabs(e.ey - y) < tol;
        }
        return anzahl;
    }
    umgebung(x, y, 2, [&](int32_t f) {
        // Each end counts in its own cell only (an element may be entered in two).
        for (const int32_t k : enden_.positionen(f)) {
            const Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
            if (e.f1 == f && std::fabs(e.sx - x) < tol && std::fabs(e.sy - y) < tol)
                ++anzahl;
            if (e.f2 == f && std::fabs(e.ex - x) < tol && std::fabs(e.ey - y) < tol)
                ++anzahl;
        }
    });
    return anzahl;
}

void Endenraster::enden(int32_t p, double& sx, double& sy, double& ex, double& ey) const {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(kennungen_[static_cast<std::size_t>(p)])];
    sx = e.sx;
    sy = e.sy;
    ex = e.ex;
    ey = e.ey;
}

int64_t Endenraster::zelle(double v) { return static_cast<int64_t>(editormodel::zellzahl(v, endtol)); }

void Endenraster::Faecher::leere(std::size_t erwartet) {
    zellen_.leere(erwartet);
    faecher_.clear();
    faecher_.reserve(erwartet);
}

int32_t Endenraster::Faecher::fach(int64_t x, int64_t y) const { return zellen_.nummer({x, y}); }

int32_t Endenraster::Faecher::fachfuer(int64_t x, int64_t y) {
    bool neu = false;
    const editormodel::Rasterzelle z{x, y};
    const int32_t f = zellen_.nummerfuer(z, editormodel::Zellregel::streu(z), neu);
    if (neu)
        faecher_.emplace_back();
    return f;
}

void Endenraster::Faecher::trageein(int32_t f, int32_t p) {
    Fach& c = faecher_[static_cast<std::size_t>(f)];
    if (!c.ausgelagert && c.anzahl < 2) {
        if (c.anzahl == 1 && c.nah[0] > p) {
            c.nah[1] = c.nah[0];
            c.nah[0] = p;
        } else {
            c.nah[c.anzahl] = p;
        }
        ++c.anzahl;
        return;
    }
    if (!c.ausgelagert) {
        c.mehr.assign(c.nah, c.nah + c.anzahl);
        c.ausgelagert = true;
    }
    if (c.mehr.empty() || c.mehr.back() < p)
        c.mehr.push_back(p);
    else
        c.mehr.insert(std::lower_bound(c.mehr.begin(), c.mehr.end(), p), p);
}

void Endenraster::Faecher::trageaus(int32_t f, int32_t p) {
    Fach& c = faecher_[static_cast<std::size_t>(f)];
    if (c.ausgelagert) {
        const auto it = std::lower_bound(c.mehr.begin(), c.mehr.end(), p);
        if (it != c.mehr.end() && *it == p)
            c.mehr.erase(it);
    } else if (c.anzahl > 0 && c.nah[0] == p) {
        c.nah[0] = c.nah[1];
        --c.anzahl;
    } else if (c.anzahl == 2 && c.nah[1] == p) {
        --c.anzahl;
    }
}

void Endenraster::Faecher::reserviere(const std::vector<int32_t>& anzahl) {
    for (std::size_t f = 0; f < anzahl.size(); ++f)
        if (anzahl[f] > 2) {
            faecher_[f].mehr.reserve(static_cast<std::size_t>(anzahl[f]));
            faecher_[f].ausgelagert = true;
        }
}

void Endenraster::Faecher::umnummern(const std::vector<int32_t>& neu, int32_t ab) {
    // A cell's positions ascend: those below `ab` keep their numbers, and so does a cell whose last
    // lies below it.
    const auto verschiebe = [&](int32_t* liste, std::size_t anzahl) {
        for (std::size_t i = anzahl; i > 0 && liste[i - 1] >= ab; --i)
            liste[i - 1] = neu[static_cast<std::size_t>(liste[i - 1] - ab)];
    };
    for (Fach& c : faecher_) {
        if (c.ausgelagert)
            verschiebe(c.mehr.data(), c.mehr.size());
        else
            verschiebe(c.nah, static_cast<std::size_t>(c.anzahl));
    }
}

bool Endenraster::trifft(int32_t k, double cx, double cy, int32_t ohne, int16_t& seite) const {
    const Eintrag& e = eintraege_[static_cast<std::size_t>(k)];
    if (e.bogen) {
        // Centre and radius.
        const double h = e.roh[2] + bogenrand;
        if (cx < e.roh[0] - h || cx > e.roh[0] + h || cy < e.roh[1] - h || cy > e.roh[1] + h)
            return false;
    }
    const int16_t s = gleich(e.sx, e.sy, cx, cy) ? 1 : gleich(e.ex, e.ey, cx, cy) ? 2 : 0;
    // The excluded element is looked up last: its position costs a search among the free slots.
    if (s == 0 || (ohne >= 0 && t_.reihenfolge[platz(k)] == ohne))
        return false;
    seite = s;
    return true;
}

void kontursuche(const Elementtabelle& t, int32_t start, Umrissliste& liste, int16_t& fehler) {
    kontursuche(Endenraster(t), start, liste, fehler);
}

void kontursuche(const Endenraster& raster, int32_t start, Umrissliste& liste, int16_t& fehler) {
    const Elementtabelle& t = raster.tabelle();
    fehler = 1;
    liste.assign(1, start);
    double cx = 0, cy = 0, zx = 0, zy = 0;
    elementanfang(t, start, cx, cy);
    elementende(t, start, zx, zy);
    int32_t letztes = start;
    for (;;) {
        int16_t seite = 0;
        const int32_t p = raster.suche(cx, cy, letztes, seite);
        if (p < 0)
            return;
        const int32_t ref = t.reihenfolge[p];
        liste.push_back(ref);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        raster.enden(p, sx, sy, ex, ey);
        cx = seite == 1 ? ex : sx;
        cy = seite == 1 ? ey : sy;
        letztes = ref;
        if (static_cast<int32_t>(liste.size()) > maxumriss - 1)
            return;
        if (gleich(cx, cy, zx, zy)) {
            fehler = 0;
            return;
        }
    }
}

void teilelement(Elementtabelle& t, double px, double py, Umrissliste& liste, int16_t& fehler, Endenraster* raster) {
    fehler = 1;
    for (const int32_t ref : liste) {
        double x = 0, y = 0;
        elementanfang(t, ref, x, y);
        if (gleich(x, y, px, py)) {
            fehler = 0;
            return;
        }
        elementende(t, ref, x, y);
        if (gleich(x, y, px, py)) {
            fehler = 0;
            return;
        }
    }
    for (const int32_t ref : liste) {
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            double cx = b.mx, cy = b.my, w = 0;
            winkelx(&cx, &cy, &px, &py, &w);
            int16_t aussen = 1;
            imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, px, py, aussen);
            if (aussen != 0 || std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius) >= endtol)
                continue;
            Bogen rest = b;
            rest.startwinkel = w * radzugrad;
            rest.endwinkel = b.endwinkel;
            rest.marke = 0;
            if (!haengebogen(t, rest))
                return;
            t.boegen[ref - bogenref].endwinkel = w * radzugrad;
            liste.push_back(bogenref + t.boegenanzahl - 1);
            if (raster != nullptr)
                raster->veraendert(ref);
            fehler = 0;
            return;
        }
        Linie& l = t.linien[ref];
        double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
        winkelx(&x1, &y1, &x2, &y2, &w);
        const double qx = px - lotlaenge * std::cos(w + pihalbe), qy = py - lotlaenge * std::sin(w + pihalbe);
        const double rx = px + lotlaenge * std::cos(w + pihalbe), ry = py + lotlaenge * std::sin(w + pihalbe);
        double fx = 0, fy = 0;
        int16_t treffer = 0;
        linienschnitt(l.x1, l.y1, l.x2, l.y2, qx, qy, rx, ry, fx, fy, treffer);
        if (treffer != 1 || std::hypot(px - fx, py - fy) >= endtol)
            continue;
        // The new piece carries the split line's contour and object; a stale slot would mislead the
        // analysis that follows.
        Linie rest = l;
        rest.x1 = fx;
        rest.y1 = fy;
        rest.marke = 0;
        if (!haengelinie(t, rest))
            return;
        t.linien[ref].x2 = fx;
        t.linien[ref].y2 = fy;
        liste.push_back(t.linienanzahl - 1);
        if (raster != nullptr)
            raster->veraendert(ref);
        fehler = 0;
        return;
    }
}

namespace {

// Touch test of one element against the edge points A and B.
void beruehrt(const Elementtabelle& t, int32_t ref, double ax, double ay, double bx, double by, int& beruehrungen,
              int& seite) {
    double sx = 0, sy = 0, ex = 0, ey = 0;
    elementanfang(t, ref, sx, sy);
    elementende(t, ref, ex, ey);
    if (gleich(ax, ay, sx, sy)) {
        ++beruehrungen;
        seite = 1;
    }
    if (gleich(ax, ay, ex, ey)) {
        ++beruehrungen;
        seite = 2;
    }
    if (gleich(bx, by, sx, sy)) {
        ++beruehrungen;
        seite = 1;
    }
    if (gleich(bx, by, ex, ey)) {
        ++beruehrungen;
        seite = 2;
    }
}

} // namespace

void konturstueck(const Elementtabelle& t, double ax, double ay, double bx, double by, Umrissliste& liste,
                  int16_t& fehler) {
    fehler = 0;
    Umrissliste stueck;
    int beruehrungen = 0, seite = 0;
    bool gewendet = false;
    const int32_t anzahl = static_cast<int32_t>(liste.size());
    for (int32_t k = 0; k < anzahl; ++k) {
        stueck.push_back(liste[k]);
        beruehrt(t, liste[k], ax, ay, bx, by, beruehrungen, seite);
        if (k == 0 && beruehrungen == 1 && anzahl > 1) {
            double sx = 0, sy = 0, ex = 0, ey = 0, s1x = 0, s1y = 0, e1x = 0, e1y = 0;
            elementanfang(t, liste[0], sx, sy);
            elementende(t, liste[0], ex, ey);
            elementanfang(t, liste[1], s1x, s1y);
            elementende(t, liste[1], e1x, e1y);
            const double vx = seite == 1 ? ex : sx, vy = seite == 1 ? ey : sy;
            if (gleich(s1x, s1y, vx, vy) || gleich(e1x, e1y, vx, vy))
                gewendet = true;
        }
        if ((beruehrungen == 1 && !gewendet) || beruehrungen > 1)
            break;
    }
    if (beruehrungen == 0 || (beruehrungen == 1 && gewendet)) {
        fehler = 1;
        return;
    }
    if (beruehrungen == 2) {
        liste = stueck;
        return;
    }
    for (int32_t k = anzahl - 1; k >= 0; --k) {
        stueck.push_back(liste[k]);
        beruehrt(t, liste[k], ax, ay, bx, by, beruehrungen, seite);
        if (beruehrungen > 1)
            break;
    }
    if (beruehrungen < 2)
        fehler = 1;
    else if (beruehrungen == 2)
        liste = stueck;
}

} // namespace editorintake
