// Joining of collinear lines and of arcs of one circle.
//
// The passes scan pairs (i, j), i < j, and restart after a join. Here the partners of a line come
// from an index of the element ends, those of an arc from its circle's cell of a table of all arcs
// sorted by circle and angle, in index order; absorbed elements are only marked while the pass runs
// (the later elements keep their order) and deleted together at the end. Where a pass restarts from
// the first element after a join, only pairs with the element that the join changed can have a new
// outcome: the scan goes back to the first element that now pairs with it, and otherwise carries on
// where it was. The results are those of the plain restarting scans.
#include "verbinden.h"

#include "arbeitsdatei.h"
#include "endenindex.h"
#include "endenschieben.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Ends closer than this in x and in y meet (as in the open-contour search); a join needs exactly the
// two ends of its own elements there.
constexpr double treffpunkttol = 0.0001;

// --- cells ----------------------------------------------------------------------------------------

// The cells of ends and of circles are found by the shared tables (model/werttafel.h).

// Values beyond this (or not finite) are kept outside the cells, where every search sees them.
constexpr double zellgrenze = 1e12;

// The cell number of v; false when v is not finite or too far out for a cell.
bool zellnummer(double v, double zelle, int64_t& n) {
    if (!(std::fabs(v) <= 2 * zellgrenze))
        return false;
    n = static_cast<int64_t>(editormodel::zellzahl(v, zelle));
    return true;
}

bool weitdraussen(double v) { return !(std::fabs(v) <= zellgrenze); }

// The cell numbers that values within `reichweite` of v can have: v's own, and a neighbour when v lies
// that close to the border of its cell. Answers how many (0 when v has no cell).
int zellnachbarn(double v, double zelle, double reichweite, int64_t (&n)[2]) {
    if (!zellnummer(v, zelle, n[0]))
        return 0;
    const double rest = v - static_cast<double>(n[0]) * zelle;
    if (rest < reichweite) {
        n[1] = n[0] - 1;
        return 2;
    }
    if (zelle - rest < reichweite) {
        n[1] = n[0] + 1;
        return 2;
    }
    return 1;
}

// The element ends near a point (as the end index finds and counts them) for a pass that changes
// few elements: the ends as they were at the start, chained by cell from a table of the cells' first
// ends, and the ends of changed elements in lists by cell beside them. entferne() before an element
// changes or goes, fuegeein() after it changed.
class Endenzaehler {
  public:
    explicit Endenzaehler(const Elementtabelle& t, const std::function<bool(int32_t)>& weg = {})
        : t_(t), linien_(t.linienanzahl), alt_(static_cast<std::size_t>(t.linienanzahl + t.boegenanzahl), 0),
          neu_(static_cast<std::size_t>(t.linienanzahl + t.boegenanzahl)) {
        enden_.reserve(2 * static_cast<std::size_t>(t.linienanzahl + t.boegenanzahl));
        const auto nimm = [&](int32_t ref) {
            if (weg && weg(ref))
                return;
            alt_[platz(ref)] = 1;
            for (int e = 0; e < 2; ++e) {
                Ende n{};
                n.ref = ref;
                endpunkt(t_, endschluessel(ref, e), n.x, n.y);
                if (!zelle(n.x, n.y, n.z))
                    weit_.push_back(n);
                else
                    enden_.push_back(n);
            }
        };
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            nimm(i);
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            nimm(bogenref + k);
        koepfe_.leere(tafelgroesse(enden_.size()));
        naechstes_.resize(enden_.size());
        for (std::size_t p = 0; p < enden_.size(); ++p) {
            Kopf& k = kopf(enden_[p].z);
            naechstes_[p] = k.erstes;
            if (!k.belegt)
                koepfe_.belege(k);
            k.erstes = static_cast<int32_t>(p);
        }
    }
    void entferne(int32_t ref) {
        alt_[platz(ref)] = 0;
        for (const Rasterzelle& z : neu_[platz(ref)]) {
            auto& v = *nachher_.finde(z);
            v.erase(std::remove_if(v.begin(), v.end(), [&](const Ende& e) { return e.ref == ref; }), v.end());
        }
        neu_[platz(ref)].clear();
        nachherweit_.erase(std::remove_if(nachherweit_.begin(), nachherweit_.end(),
                                          [&](const Ende& e) { return e.ref == ref; }),
                           nachherweit_.end());
    }
    void fuegeein(int32_t ref) {
        for (int e = 0; e < 2; ++e) {
            Ende n{};
            n.ref = ref;
            endpunkt(t_, endschluessel(ref, e), n.x, n.y);
            if (!zelle(n.x, n.y, n.z)) {
                nachherweit_.push_back(n);
                continue;
            }
            nachher_.liste(n.z).push_back(n);
            auto& zellen = neu_[platz(ref)];
            if (std::find(zellen.begin(), zellen.end(), n.z) == zellen.end())
                zellen.push_back(n.z);
        }
    }
    // f(ref) for the ends whose x and y each differ from (x, y) by less than tol (at most
    // treffpunkttol), in no particular order, until `bis` of them are seen; answers how many (at
    // most bis).
    template <class F> int besuche(double x, double y, double tol, int bis, F&& f) const {
        int n = 0;
        durchlaufe(x, y, tol, [&](int32_t ref) {
            f(ref);
            return ++n < bis;
        });
        return std::min(n, bis);
    }
    // Those ends counted up to `bis`.
    int zaehle(double x, double y, double tol, int bis) const {
        return besuche(x, y, tol, bis, [](int32_t) {});
    }

  private:
    struct Ende {
        double x, y;
        int32_t ref;
        Rasterzelle z;
    };
    // A cell's first end, which begins its chain (-1 in a free slot); the cell is that of the end.
    struct Kopf {
        int32_t erstes = -1;
        bool belegt = false;
    };
    // f(ref) for the ends near (x, y) as above until f answers false.
    template <class F> void durchlaufe(double x, double y, double tol, F&& f) const {
        bool weiter = true;
        const auto nimm = [&](const Ende& e, bool alt) {
            if (weiter && (!alt || alt_[platz(e.ref)]) && std::fabs(e.x - x) < tol &&
                std::fabs(e.y - y) < tol)
                weiter = f(e.ref);
        };
        for (const Ende& e : weit_)
            nimm(e, true);
        for (const Ende& e : nachherweit_)
            nimm(e, false);
        int64_t zx[2], zy[2];
        const int nx = zellnachbarn(x, zelle_, 2 * treffpunkttol, zx), ny = zellnachbarn(y, zelle_, 2 * treffpunkttol, zy);
        for (int ix = 0; ix < nx && weiter; ++ix)
            for (int iy = 0; iy < ny && weiter; ++iy) {
                const Rasterzelle z{zx[ix], zy[iy]};
                const uint64_t h = Zellregel::streu(z);
                const Kopf& k = kopf(z, h);
                for (int32_t p = k.erstes; p >= 0 && weiter; p = naechstes_[static_cast<std::size_t>(p)])
                    nimm(enden_[static_cast<std::size_t>(p)], true);
                if (nachher_.anzahl() > 0)
                    if (const auto* l = nachher_.finde(z, h))
                        for (const Ende& e : *l)
                            nimm(e, false);
            }
    }
    static constexpr double zelle_ = 10 * treffpunkttol;
    static bool zelle(double x, double y, Rasterzelle& z) {
        return !weitdraussen(x) && !weitdraussen(y) && zellnummer(x, zelle_, z.ix) &&
               zellnummer(y, zelle_, z.iy);
    }
    // The slot of cell z: the one that holds its chain, else the free one where it would go.
    Kopf& kopf(const Rasterzelle& z) {
        return koepfe_.platz(Zellregel::streu(z), [&](const Kopf& k) {
            return enden_[static_cast<std::size_t>(k.erstes)].z == z;
        });
    }
    const Kopf& kopf(const Rasterzelle& z, uint64_t h) const {
        return koepfe_.platz(h, [&](const Kopf& k) {
            return enden_[static_cast<std::size_t>(k.erstes)].z == z;
        });
    }
    // Place of an element in the per-element lists: lines first, then arcs.
    std::size_t platz(int32_t ref) const {
        return static_cast<std::size_t>(ref < bogenref ? ref : linien_ + (ref - bogenref));
    }

    const Elementtabelle& t_;
    std::vector<Ende> enden_, weit_, nachherweit_;
    Werttafel<Kopf, Zellregel> koepfe_;
    std::vector<int32_t> naechstes_;  // per end: the next end of the same cell (-1: none)
    int32_t linien_;                        // line count at the start
    std::vector<char> alt_;                 // the element's ends of the start still hold
    std::vector<std::vector<Rasterzelle>> neu_;  // cells of its ends in the side lists
    Listentafel<Zellregel, Ende> nachher_;
};

struct Linienpass {
    double endtol;         // shared point, per axis, strict (not above treffpunkttol)
    double richtung;       // largest direction difference (radians, inclusive)
    double hersatz;        // deviation when 2 a c is 0
    bool identisch;        // identical lines: the second goes
    double faktorgrenze;   // linienjoin: 0.01 * faktor; verbindelinien: unused
    bool eng;              // verbindelinien's join condition
    bool alleobjekte;      // pairs across objects
};

// nichts: the pair stays; identisch: line j goes; beide: both lines go; verbinden: line i becomes the
// joined line and line j goes.
enum class Ausgang { nichts, identisch, beide, verbinden };

bool trifft(double x1, double y1, double x2, double y2, double tol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

struct Kopie {
    double x1, y1, x2, y2;
    void drehe() {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
};

// Two lines on top of each other, with the ends of the copy at (x1, y1) and (x2, y2): which of them
// go without leaving an end of another element, or of the line that stays, alone. A pair in
// opposite senses is a closed contour of its own and goes only as a whole; of a pair in one sense
// the second goes where both points keep a third end.
Ausgang deckungsgleich(const Kopie& a, bool gegenlaeufig, const Endenzaehler& idx) {
    const int n1 = idx.zaehle(a.x1, a.y1, treffpunkttol, 4), n2 = idx.zaehle(a.x2, a.y2, treffpunkttol, 4);
    if (!gegenlaeufig && n1 >= 3 && n2 >= 3)
        return Ausgang::identisch;
    if (n1 != 3 && n2 != 3)
        return Ausgang::beide;
    return Ausgang::nichts;
}

// The common line test; on a join `ergebnis` is the joined line.
Ausgang linientest(const Linie& la, const Linie& lb, const Linienpass& p, const Endenzaehler& idx, Kopie& ergebnis) {
    Kopie a{la.x1, la.y1, la.x2, la.y2}, b{lb.x1, lb.y1, lb.x2, lb.y2};
    const double t = p.endtol;
    bool gegenlaeufig = false;  // as stored, B runs back along A
    if (trifft(a.x1, a.y1, b.x1, b.y1, t)) {
        a.drehe();
    } else if (trifft(a.x2, a.y2, b.x1, b.y1, t)) {
        gegenlaeufig = true;
    } else if (trifft(a.x1, a.y1, b.x2, b.y2, t)) {
        a.drehe();
        b.drehe();
        gegenlaeufig = true;
    } else if (trifft(a.x2, a.y2, b.x2, b.y2, t)) {
        b.drehe();
    } else {
        return Ausgang::nichts;
    }
    if (p.identisch && trifft(a.x1, a.y1, b.x2, b.y2, t))
        return deckungsgleich(a, gegenlaeufig, idx);
    double wa = 0, wb = 0;
    winkelx(&a.x1, &a.y1, &a.x2, &a.y2, &wa);
    winkelx(&b.x1, &b.y1, &b.x2, &b.y2, &wb);
    if (!(std::fabs(wa - wb) <= p.richtung))
        return Ausgang::nichts;
    const double c = std::hypot(b.x2 - a.x1, b.y2 - a.y1);
    const double la_ = std::hypot(a.x2 - a.x1, a.y2 - a.y1);
    const double lb_ = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
    double h = p.hersatz;
    if (2 * la_ * c != 0) {
        double w = 0;
        arccos((la_ * la_ + c * c - lb_ * lb_) / (2 * la_ * c), w);
        h = std::fabs(std::sin(w)) * la_;
    }
    const bool verbinde = p.eng ? h < 0.0001
                                : (h < p.faktorgrenze || la_ < p.faktorgrenze || c < p.faktorgrenze);
    if (!verbinde)
        return Ausgang::nichts;
    // The shared point must belong to these two lines alone.
    if (idx.zaehle(a.x2, a.y2, treffpunkttol, 3) > 2)
        return Ausgang::nichts;
    ergebnis = {a.x1, a.y1, b.x2, b.y2};
    return Ausgang::verbinden;
}

class Linienjoin {
  public:
    Linienjoin(Modell& m, const Linienpass& p)
        : t_(m.tabelle), p_(p), idx_(m.tabelle), weg_(static_cast<std::size_t>(m.tabelle.linienanzahl), 0) {}

    // Partner of line i: the smallest j > i (vorgaenger: the smallest j < i pairing as the first line
    // with i as the second) with an outcome other than nichts; aus and k are that partner's outcome
    // and joined line.
    int32_t partner(int32_t i, Ausgang& aus, Kopie& k) {
        return suche(i, [&](int32_t j) {
            return j > i && passt(i, j) && nimmausgang(t_.linien[i], t_.linien[j], aus, k);
        });
    }
    int32_t vorgaenger(int32_t i, Ausgang& aus, Kopie& k) {
        return suche(i, [&](int32_t j) {
            return j < i && passt(j, i) && nimmausgang(t_.linien[j], t_.linien[i], aus, k);
        });
    }
    void fuehreaus(int32_t i, int32_t j, Ausgang aus, const Kopie& k) {
        if (aus == Ausgang::verbinden) {
            idx_.entferne(i);
            Linie& l = t_.linien[i];
            l.x1 = k.x1;
            l.y1 = k.y1;
            l.x2 = k.x2;
            l.y2 = k.y2;
            idx_.fuegeein(i);
        }
        if (aus == Ausgang::beide) {
            idx_.entferne(i);
            weg_[static_cast<std::size_t>(i)] = 1;
        }
        idx_.entferne(j);
        weg_[static_cast<std::size_t>(j)] = 1;
    }
    bool weg(int32_t i) const { return weg_[static_cast<std::size_t>(i)] != 0; }
    void schliesse() { loeschemarkierte(t_, weg_, {}); }

  private:
    bool nimmausgang(const Linie& a, const Linie& b, Ausgang& aus, Kopie& k) const {
        Kopie neu{};
        const Ausgang e = linientest(a, b, p_, idx_, neu);
        if (e == Ausgang::nichts)
            return false;
        aus = e;
        k = neu;
        return true;
    }
    bool passt(int32_t i, int32_t j) const {
        return !weg(i) && !weg(j) && (p_.alleobjekte || t_.linien[i].objekt == t_.linien[j].objekt);
    }
    template <class F> int32_t suche(int32_t i, F&& pruefe) {
        const Linie& l = t_.linien[i];
        // At an end where more than two ends meet no join is possible; an identical line must then
        // also lie at the other end. The partners at an end are the lines among the ends counted
        // there (the shared point of a pair lies within treffpunkttol, as endtol is no wider).
        kandidaten_.clear();
        const auto nimm = [&](double x, double y, int bis) {
            const std::size_t vorher = kandidaten_.size();
            const int n = idx_.besuche(x, y, treffpunkttol, bis, [&](int32_t ref) {
                if (ref < bogenref && ref != i)
                    kandidaten_.push_back(ref);
            });
            if (n >= bis)
                kandidaten_.resize(vorher);
            return n;
        };
        const bool voll1 = nimm(l.x1, l.y1, 3) > 2;
        const bool voll2 = nimm(l.x2, l.y2, 3) > 2;
        if (voll1 && voll2) {
            // Only an identical line can pair: it lies at both ends, so the end with fewer ends suffices.
            if (!p_.identisch)
                return -1;
            for (int grenze = 16;; grenze *= 2) {
                const int n1 = idx_.zaehle(l.x1, l.y1, treffpunkttol, grenze);
                const int n2 = idx_.zaehle(l.x2, l.y2, treffpunkttol, grenze);
                if (n1 < grenze || n2 < grenze) {
                    if (n1 <= n2)
                        nimm(l.x1, l.y1, n1 + 1);
                    else
                        nimm(l.x2, l.y2, n2 + 1);
                    break;
                }
            }
        }
        std::sort(kandidaten_.begin(), kandidaten_.end());
        kandidaten_.erase(std::unique(kandidaten_.begin(), kandidaten_.end()), kandidaten_.end());
        for (int32_t j : kandidaten_)
            if (pruefe(j))
                return j;
        return -1;
    }

    Elementtabelle& t_;
    Linienpass p_;
    Endenzaehler idx_;
    std::vector<char> weg_;
    std::vector<int32_t> kandidaten_;
};

// --- arcs ---------------------------------------------------------------------------------------

// Same circle: radius and centre within this (per axis, strict).
constexpr double kreistol = 0.001;
// Angles run on: plain difference in degrees below this.
constexpr double winkeltol = 0.00008;
// The far end must agree within this (per axis, strict).
constexpr double fernendtol = 0.00001;
// Largest joined sweep (degrees).
constexpr double hoechstsweepgrad = 300;
// Arcs that sweep more than this (radians) join only with a partner that sweeps less.
constexpr double grossbogen = 5.0;

// Arcs by circle and by their start and end angles: entries (arc, angle) in cells of the circle
// (centre and radius), sorted by kind and angle within a cell. besuche() visits every entry whose
// circle lies within the circle tolerance of the given one and whose angle lies within the angle
// tolerance of the start or end angle asked for (and some more: the caller tests exactly). Entries
// made after ordne() go to a side table.
class Kreisraster {
  public:
    enum Art : uint8_t { anfang = 0, ende = 1 };
    // Room for the cells of `boegen` arcs before the table of cells first grows.
    explicit Kreisraster(std::size_t boegen) : zellen_(boegen) {}
    void fuegeein(const Bogen& b, Art art, double w, int32_t k) {
        Kreiszelle z{};
        const bool drin = !weitdraussen(b.mx) && !weitdraussen(b.my) && !weitdraussen(b.radius) && std::isfinite(w) &&
                          zellnummer(b.mx, zelle, z.ix) && zellnummer(b.my, zelle, z.iy) &&
                          zellnummer(b.radius, zelle, z.ir);
        if (!drin) {
            weit_.push_back(k);
            return;
        }
        bool neu = false;
        const int32_t c = zellen_.nummerfuer(z, Kreiszellregel::streu(z), neu);
        if (geordnet_) {
            if (static_cast<std::size_t>(c) >= nachher_.size())
                nachher_.resize(static_cast<std::size_t>(c) + 1);
            nachher_[static_cast<std::size_t>(c)].push_back({art, w, k});
        } else {
            eintraege_.push_back({art, w, k});
            nummern_.push_back(c);
        }
    }
    void ordne() {
        // The entries grouped by cell, the cells by number (in the order of their first entry), the
        // entries of a cell in their own order, by counting; then within a cell by kind and angle.
        faecher_.assign(static_cast<std::size_t>(zellen_.anzahl()), Fach{});
        for (const int32_t c : nummern_)
            ++faecher_[static_cast<std::size_t>(c)].ende;
        int32_t summe = 0;
        for (Fach& f : faecher_) {
            f.anfang = f.mitte = summe;
            summe += f.ende;
        }
        std::vector<Eintrag> eintraege(eintraege_.size());
        for (std::size_t p = 0; p < eintraege_.size(); ++p) {
            int32_t& stelle = faecher_[static_cast<std::size_t>(nummern_[p])].mitte;
            eintraege[static_cast<std::size_t>(stelle++)] = eintraege_[p];
        }
        for (Fach& f : faecher_) {
            f.ende = f.mitte;
            const auto von = eintraege.begin() + f.anfang, bis = eintraege.begin() + f.ende;
            std::sort(von, bis, [](const Eintrag& x, const Eintrag& y) {
                return x.art != y.art ? x.art < y.art : x.w != y.w ? x.w < y.w : x.k < y.k;
            });
            f.mitte = static_cast<int32_t>(
                std::find_if(von, bis, [](const Eintrag& e) { return e.art == ende; }) - eintraege.begin());
        }
        eintraege_ = std::move(eintraege);
        nummern_ = {};
        geordnet_ = true;
    }
    // f(k) for the arcs whose start may lie at angle `wanfang` and those whose end may lie at `wende`
    // of a circle near b's.
    template <class F> void besuche(const Bogen& b, double wanfang, double wende, F&& f) const {
        for (int32_t k : weit_)
            f(k);
        int64_t x[2], y[2], r[2];
        const int nx = zellnachbarn(b.mx, zelle, reichweite, x), ny = zellnachbarn(b.my, zelle, reichweite, y),
                  nr = zellnachbarn(b.radius, zelle, reichweite, r);
        const auto imfenster = [](double v, double w) { return v >= w - 2 * winkeltol && v <= w + 2 * winkeltol; };
        const auto lies = [&](int32_t von, int32_t bis, double w) {
            if (!std::isfinite(w) || von >= bis)
                return;
            auto it = std::lower_bound(eintraege_.begin() + von, eintraege_.begin() + bis, w - 2 * winkeltol,
                                       [](const Eintrag& e, double v) { return e.w < v; });
            for (; it != eintraege_.begin() + bis && it->w <= w + 2 * winkeltol; ++it)
                f(it->k);
        };
        for (int ix = 0; ix < nx; ++ix)
            for (int iy = 0; iy < ny; ++iy)
                for (int ir = 0; ir < nr; ++ir) {
                    const Kreiszelle z{x[ix], y[iy], r[ir]};
                    const int32_t c = zellen_.nummer(z, Kreiszellregel::streu(z));
                    if (c < 0)
                        continue;
                    const auto s = static_cast<std::size_t>(c);
                    if (s < faecher_.size()) {
                        lies(faecher_[s].anfang, faecher_[s].mitte, wanfang);
                        lies(faecher_[s].mitte, faecher_[s].ende, wende);
                    }
                    if (s < nachher_.size())
                        for (const Eintrag& e : nachher_[s])
                            if (imfenster(e.w, e.art == anfang ? wanfang : wende))
                                f(e.k);
                }
    }

  private:
    // Circles within kreistol of each other: cells ten times as wide, so that a query mostly reads
    // one cell; the neighbour cell is read within twice the tolerance of a border.
    static constexpr double zelle = 10 * kreistol;
    static constexpr double reichweite = 2 * kreistol;
    struct Eintrag {
        Art art;
        double w;
        int32_t k;
    };
    // Per cell number, the cell's entries in eintraege_: those of starts in [anfang, mitte), those
    // of ends in [mitte, ende).
    struct Fach {
        int32_t anfang = 0, mitte = 0, ende = 0;
    };
    Nummerntafel<Kreiszellregel> zellen_;
    std::vector<Eintrag> eintraege_;
    std::vector<int32_t> nummern_;  // before ordne(): the cell number of each entry
    std::vector<Fach> faecher_;     // of the cells known at ordne()
    bool geordnet_ = false;
    std::vector<std::vector<Eintrag>> nachher_;  // per cell number: entries made after ordne()
    std::vector<int32_t> weit_;
};

class Bogenjoin {
  public:
    Bogenjoin(Modell& m, int16_t nurwahl)
        : t_(m.tabelle), nurwahl_(nurwahl), raster_(static_cast<std::size_t>(m.tabelle.boegenanzahl)),
          weg_(static_cast<std::size_t>(m.tabelle.boegenanzahl), 0) {
        for (int32_t k = 0; k < t_.boegenanzahl; ++k) {
            raster_.fuegeein(t_.boegen[k], Kreisraster::anfang, t_.boegen[k].startwinkel, k);
            raster_.fuegeein(t_.boegen[k], Kreisraster::ende, t_.boegen[k].endwinkel, k);
        }
        raster_.ordne();
    }

    // Outcome of the pair (A = arc i, B = arc j), i < j: 1 A followed by B, 2 B followed by A, 0 none.
    int paar(int32_t i, int32_t j, double& neuend) {
        const Bogen& a = t_.boegen[i];
        const Bogen& b = t_.boegen[j];
        if (a.objekt != b.objekt && nurwahl_ == 2)
            return 0;
        double sa = 0, sb = 0;
        bogenwinkel(a.startwinkel * gradzurad, a.endwinkel * gradzurad, sa);
        bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, sb);
        if (!(sa <= grossbogen || sb <= grossbogen))
            return 0;
        const bool kreis = std::fabs(a.radius - b.radius) < kreistol && std::fabs(a.mx - b.mx) < kreistol &&
                           std::fabs(a.my - b.my) < kreistol;
        if (!kreis)
            return 0;
        // Case 1: A followed by B.
        if (std::fabs(a.endwinkel - b.startwinkel) < winkeltol && fernendegleich(a, b, b.endwinkel) && frei(a)) {
            double s = 0;
            bogenwinkelgrad(a.startwinkel, b.endwinkel, s);
            if (!(s <= hoechstsweepgrad))
                return 0;
            neuend = b.endwinkel;
            return 1;
        }
        // Case 2: B followed by A.
        if (std::fabs(a.startwinkel - b.endwinkel) < winkeltol && fernendegleich(b, a, a.endwinkel) && frei(b)) {
            double s = 0;
            bogenwinkelgrad(b.startwinkel, a.endwinkel, s);
            if (!(s <= hoechstsweepgrad))
                return 0;
            neuend = a.endwinkel;
            return 2;
        }
        return 0;
    }

    // Smallest partner j > i of arc i, or with `zurueck` the smallest j < i pairing with i as B.
    // A partner starts where i ends or ends where i starts (on the same circle, angles within the
    // tolerance).
    int32_t partner(int32_t i, bool zurueck, int& fall, double& neuend) {
        const Bogen& a = t_.boegen[i];
        kandidaten_.clear();
        const auto nimm = [&](int32_t j) {
            if (j != i && (zurueck ? j < i : j > i) && !weg(j))
                kandidaten_.push_back(j);
        };
        raster_.besuche(a, a.endwinkel, a.startwinkel, nimm);
        std::sort(kandidaten_.begin(), kandidaten_.end());
        kandidaten_.erase(std::unique(kandidaten_.begin(), kandidaten_.end()), kandidaten_.end());
        for (int32_t j : kandidaten_) {
            double ne = 0;
            const int f = zurueck ? paar(j, i, ne) : paar(i, j, ne);
            if (f != 0) {
                fall = f;
                neuend = ne;
                return j;
            }
        }
        return -1;
    }

    // Joins the pair; answers the arc that survives.
    int32_t fuehreaus(int32_t i, int32_t j, int fall, double neuend) {
        const int32_t bleibt = fall == 1 ? i : j, geht = fall == 1 ? j : i;
        if (zaehler_) {
            zaehler_->entferne(bogenref + bleibt);
            zaehler_->entferne(bogenref + geht);
        }
        t_.boegen[bleibt].endwinkel = neuend;
        if (zaehler_)
            zaehler_->fuegeein(bogenref + bleibt);
        // The start of the survivor stays; its end is now where the other arc ended.
        raster_.fuegeein(t_.boegen[bleibt], Kreisraster::ende, neuend, bleibt);
        weg_[static_cast<std::size_t>(geht)] = 1;
        return bleibt;
    }
    bool weg(int32_t k) const { return weg_[static_cast<std::size_t>(k)] != 0; }
    void schliesse() { loeschemarkierte(t_, {}, weg_); }

  private:
    // The point of A's circle at angle w (degrees) equals B's own point there.
    bool fernendegleich(const Bogen& a, const Bogen& b, double w) const {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        geomlib::kdatdeg(a.mx, a.my, a.radius, w, x1, y1);
        geomlib::kdatdeg(b.mx, b.my, b.radius, w, x2, y2);
        return std::fabs(x1 - x2) < fernendtol && std::fabs(y1 - y2) < fernendtol;
    }
    // Where the first arc ends no third end may meet. The count of ends is built when first needed.
    bool frei(const Bogen& erster) {
        if (!zaehler_)
            zaehler_.emplace(t_, [this](int32_t ref) { return ref >= bogenref && weg(ref - bogenref); });
        double x = 0, y = 0;
        bogenende(erster, x, y);
        return zaehler_->zaehle(x, y, treffpunkttol, 3) <= 2;
    }

    Elementtabelle& t_;
    int16_t nurwahl_;
    std::optional<Endenzaehler> zaehler_;
    Kreisraster raster_;  // arcs by their start and by their end (every end an arc had)
    std::vector<char> weg_;
    std::vector<int32_t> kandidaten_;
};

void linienscan(Modell& m, const Linienpass& p, bool zurueckspringen) {
    Linienjoin pass(m, p);
    const int32_t n = m.tabelle.linienanzahl;
    int32_t ab = 0;
    int32_t i = 0;
    while (i < n) {
        if (pass.weg(i)) {
            ab = std::max(ab, i + 1);
            i = ab;
            continue;
        }
        Ausgang aus = Ausgang::nichts;
        Kopie k{};
        const int32_t j = pass.partner(i, aus, k);
        if (j < 0) {
            ab = std::max(ab, i + 1);
            i = ab;
            continue;
        }
        pass.fuehreaus(i, j, aus, k);
        if (zurueckspringen && aus == Ausgang::verbinden) {
            Ausgang a2 = Ausgang::nichts;
            Kopie k2{};
            const int32_t v = pass.vorgaenger(i, a2, k2);
            if (v >= 0) {
                ab = std::max(ab, i);
                i = v;
            }
        }
    }
    pass.schliesse();
}

} // namespace

void linienjoin(Modell& m, double faktor) {
    linienscan(m, Linienpass{0.0001, 0.018, 100000, true, 0.01 * faktor, false, false}, false);
}

void verbindelinien(Modell& m, int16_t nurwahl) {
    linienscan(m, Linienpass{0.000001, 0.000166666666666667, 1.1, false, 0, true, nurwahl != 2}, true);
}

void bogenjoin(Modell& m, int16_t ohneteilung, int16_t nurwahl) {
    {
        Bogenjoin pass(m, nurwahl);
        const int32_t n = m.tabelle.boegenanzahl;
        int32_t ab = 0, i = 0;
        while (i < n) {
            if (pass.weg(i)) {
                ab = std::max(ab, i + 1);
                i = ab;
                continue;
            }
            int fall = 0;
            double neuend = 0;
            const int32_t j = pass.partner(i, false, fall, neuend);
            if (j < 0) {
                ab = std::max(ab, i + 1);
                i = ab;
                continue;
            }
            const int32_t bleibt = pass.fuehreaus(i, j, fall, neuend);
            // Back to the first earlier arc that now pairs with the changed one.
            int f2 = 0;
            double n2 = 0;
            const int32_t v = pass.partner(bleibt, true, f2, n2);
            if (v >= 0 && v < i) {
                ab = std::max(ab, i);
                i = v;
            }
        }
        pass.schliesse();
    }
    if (ohneteilung == 0) {
        teilebogen(m.tabelle, 270);
        konturanalyse(m);
    }
}

int32_t verbindeaehnliche(Modell& m, int16_t nurwahl) {
    konturanalyse(m);
    const int32_t vorher = m.tabelle.elementanzahl();
    bogenjoin(m, 1, nurwahl);
    verbindelinien(m, nurwahl);
    return vorher - m.tabelle.elementanzahl();
}

} // namespace editorops
