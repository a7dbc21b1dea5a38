// Joining of collinear lines and of arcs of one circle.
//
// The passes scan pairs (i, j), i < j, and restart after a join. Here an index of the element ends
// gives the partners of a line or arc, in index order; absorbed elements are only marked while the
// pass runs (the later elements keep their order) and deleted together at the end. Where a pass
// restarts from the first element after a join, only pairs with the element that the join changed can
// have a new outcome: the scan goes back to the first element that now pairs with it, and otherwise
// carries on where it was. The results are those of the plain restarting scans.
#include "verbinden.h"

#include "arbeitsdatei.h"
#include "endenindex.h"
#include "endenschieben.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "zev2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Ends closer than this in x and in y meet (as in the open-contour search); a join needs exactly the
// two ends of its own elements there.
constexpr double treffpunkttol = 0.0001;
// Cell of the end index of the line passes.
constexpr double linienzelle = 0.0001;

struct Linienpass {
    double endtol;         // shared point, per axis, strict
    double richtung;       // largest direction difference (radians, inclusive)
    double hersatz;        // deviation when 2 a c is 0
    bool identisch;        // identical lines: the second goes
    double faktorgrenze;   // linienjoin: 0.01 * faktor; verbindelinien: unused
    bool eng;              // verbindelinien's join condition
    bool alleobjekte;      // pairs across objects
};

enum class Ausgang { nichts, identisch, verbinden };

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

// The common line test; on a join `ergebnis` is the joined line.
Ausgang linientest(const Linie& la, const Linie& lb, const Linienpass& p, const Endenindex& idx, Kopie& ergebnis) {
    Kopie a{la.x1, la.y1, la.x2, la.y2}, b{lb.x1, lb.y1, lb.x2, lb.y2};
    const double t = p.endtol;
    if (trifft(a.x1, a.y1, b.x1, b.y1, t)) {
        a.drehe();
    } else if (trifft(a.x2, a.y2, b.x1, b.y1, t)) {
    } else if (trifft(a.x1, a.y1, b.x2, b.y2, t)) {
        a.drehe();
        b.drehe();
    } else if (trifft(a.x2, a.y2, b.x2, b.y2, t)) {
        b.drehe();
    } else {
        return Ausgang::nichts;
    }
    if (p.identisch && trifft(a.x1, a.y1, b.x2, b.y2, t))
        return Ausgang::identisch;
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
        : t_(m.tabelle), p_(p), idx_(m.tabelle, linienzelle),
          weg_(static_cast<std::size_t>(m.tabelle.linienanzahl), 0) {}

    // Partner of line i: the smallest j > i (or, with `vor`, the smallest j < grenze pairing as the
    // first line with i as the second) with an outcome other than nichts.
    // The outcome and the joined line are those of the partner returned: a candidate that fails
    // after a better one was found leaves them alone.
    int32_t partner(int32_t i, Ausgang& aus, Kopie& k) const {
        return suche(i, [&](int32_t j) {
            return j > i && passt(i, j) && nimmausgang(t_.linien[i], t_.linien[j], aus, k);
        }, endschluessel(i, 1));
    }
    int32_t vorgaenger(int32_t i, Ausgang& aus, Kopie& k) const {
        return suche(i, [&](int32_t j) {
            return j < i && passt(j, i) && nimmausgang(t_.linien[j], t_.linien[i], aus, k);
        }, -1);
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
    template <class F> int32_t suche(int32_t i, F&& pruefe, int64_t ab) const {
        const Linie& l = t_.linien[i];
        // At an end where more than two ends meet no join is possible; an identical line must then
        // also lie at the other end.
        const bool voll1 = idx_.zaehle(l.x1, l.y1, treffpunkttol, 3) > 2;
        const bool voll2 = idx_.zaehle(l.x2, l.y2, treffpunkttol, 3) > 2;
        const auto test = [&](int64_t s) {
            if (s >= ersterbogenschluessel)
                return false;
            return pruefe(schluesselref(s));
        };
        const double r = std::max(p_.endtol, treffpunkttol);
        int64_t best = -1;
        const auto nimm = [&](double x, double y) {
            const int64_t s = idx_.erster(
                x, y, r, 0, ab, [&](int64_t k) { return (best < 0 || k < best) && test(k); }, ersterbogenschluessel);
            if (s >= 0 && (best < 0 || s < best))
                best = s;
        };
        if (voll1 && voll2) {
            // Only an identical line can pair: it lies at both ends, so the end with fewer ends suffices.
            if (!p_.identisch)
                return -1;
            for (int grenze = 16;; grenze *= 2) {
                const int n1 = idx_.zaehle(l.x1, l.y1, treffpunkttol, grenze);
                const int n2 = idx_.zaehle(l.x2, l.y2, treffpunkttol, grenze);
                if (n1 < grenze || n2 < grenze) {
                    if (n1 <= n2)
                        nimm(l.x1, l.y1);
                    else
                        nimm(l.x2, l.y2);
                    break;
                }
            }
        } else {
            if (!voll1)
                nimm(l.x1, l.y1);
            if (!voll2)
                nimm(l.x2, l.y2);
        }
        return best < 0 ? -1 : schluesselref(best);
    }

    Elementtabelle& t_;
    Linienpass p_;
    Endenindex idx_;
    std::vector<char> weg_;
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
// Cell of the index of all ends (for the count at the joint).
constexpr double bogenzelle = treffpunkttol;

// Arcs by circle (centre and radius, cells of the circle tolerance) and by one of their angles
// (cells of the angle tolerance): the arcs that can continue an arc lie in the 81 cells around it.
class Kreisindex {
  public:
    Kreisindex(const Elementtabelle& t, bool endwinkel) : t_(t), endwinkel_(endwinkel) {
        orte_.resize(static_cast<std::size_t>(t.boegenanzahl));
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            fuegeein(k);
    }
    void fuegeein(int32_t k) {
        Zelle z{};
        Ort& o = orte_[static_cast<std::size_t>(k)];
        o.drin = true;
        o.weit = !zelle(t_.boegen[k], winkel(t_.boegen[k]), z);
        o.z = z;
        if (o.weit)
            weit_.insert(k);
        else
            faecher_[z].insert(k);
    }
    void entferne(int32_t k) {
        Ort& o = orte_[static_cast<std::size_t>(k)];
        if (!o.drin)
            return;
        o.drin = false;
        if (o.weit) {
            weit_.erase(k);
            return;
        }
        auto it = faecher_.find(o.z);
        it->second.erase(k);
        if (it->second.empty())
            faecher_.erase(it);
    }
    // The smallest arc index in (ab, bis) near the circle of b at angle w (degrees) passing pruefe.
    template <class F> int32_t erster(const Bogen& b, double w, int32_t ab, int32_t bis, F&& pruefe) const {
        int32_t bester = -1;
        const auto suche = [&](const std::set<int32_t>& fach) {
            for (auto it = fach.upper_bound(ab); it != fach.end() && *it < bis; ++it) {
                if (bester >= 0 && *it >= bester)
                    break;
                if (pruefe(*it)) {
                    bester = *it;
                    break;
                }
            }
        };
        suche(weit_);
        // Cells are twice the tolerance, so a value's neighbourhood spans its cell and the nearer
        // neighbour cell in each dimension: 16 cells.
        Zelle z{};
        if (!zelle(b, w, z))
            return bester;
        const int64_t nx = nachbar(b.mx, kreiszelle), ny = nachbar(b.my, kreiszelle);
        const int64_t nr = nachbar(b.radius, kreiszelle), nw = nachbar(w, winkelzelle);
        for (int64_t a : {int64_t{0}, nx})
            for (int64_t c : {int64_t{0}, ny})
                for (int64_t d : {int64_t{0}, nr})
                    for (int64_t e : {int64_t{0}, nw}) {
                        auto it = faecher_.find(Zelle{z.x + a, z.y + c, z.r + d, z.w + e});
                        if (it != faecher_.end())
                            suche(it->second);
                    }
        return bester;
    }

  private:
    struct Zelle {
        int64_t x, y, r, w;
        bool operator==(const Zelle& o) const { return x == o.x && y == o.y && r == o.r && w == o.w; }
    };
    struct Streuung {
        static uint64_t mische(uint64_t v) {
            v += 0x9E3779B97F4A7C15ull;
            v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
            v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
            return v ^ (v >> 31);
        }
        std::size_t operator()(const Zelle& z) const {
            uint64_t h = mische(static_cast<uint64_t>(z.x));
            for (int64_t v : {z.y, z.r, z.w})
                h = mische(h ^ static_cast<uint64_t>(v));
            return static_cast<std::size_t>(h);
        }
    };
    struct Ort {
        Zelle z;
        bool drin = false, weit = false;
    };
    double winkel(const Bogen& b) const { return endwinkel_ ? b.endwinkel : b.startwinkel; }
    static bool stufe(double v, double zelle, int64_t& n) {
        const double q = std::floor(v / zelle);
        if (!(std::fabs(q) < 1e15))
            return false;
        n = static_cast<int64_t>(q);
        return true;
    }
    static bool zelle(const Bogen& b, double w, Zelle& z) {
        return stufe(b.mx, kreiszelle, z.x) && stufe(b.my, kreiszelle, z.y) && stufe(b.radius, kreiszelle, z.r) &&
               stufe(w, winkelzelle, z.w);
    }
    // -1 or +1: the neighbour cell that values within half a cell of v can lie in.
    static int64_t nachbar(double v, double zelle) {
        const double rest = v / zelle - std::floor(v / zelle);
        return rest < 0.5 ? -1 : 1;
    }
    static constexpr double kreiszelle = 2 * kreistol;
    static constexpr double winkelzelle = 2 * winkeltol;

    const Elementtabelle& t_;
    bool endwinkel_;
    std::vector<Ort> orte_;
    std::unordered_map<Zelle, std::set<int32_t>, Streuung> faecher_;
    std::set<int32_t> weit_;
};

class Bogenjoin {
  public:
    Bogenjoin(Modell& m, int16_t nurwahl)
        : t_(m.tabelle), nurwahl_(nurwahl), idx_(m.tabelle, bogenzelle), anfaenge_(m.tabelle, false),
          enden_(m.tabelle, true), weg_(static_cast<std::size_t>(m.tabelle.boegenanzahl), 0) {}

    // Outcome of the pair (A = arc i, B = arc j), i < j: 1 A followed by B, 2 B followed by A, 0 none.
    int paar(int32_t i, int32_t j, double& neuend) const {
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
        if (std::fabs(a.endwinkel - b.startwinkel) < winkeltol && fernendegleich(a, b, b.endwinkel) &&
            frei(a, true)) {
            double s = 0;
            bogenwinkelgrad(a.startwinkel, b.endwinkel, s);
            if (!(s <= hoechstsweepgrad))
                return 0;
            neuend = b.endwinkel;
            return 1;
        }
        // Case 2: B followed by A.
        if (std::fabs(a.startwinkel - b.endwinkel) < winkeltol && fernendegleich(b, a, a.endwinkel) &&
            frei(b, true)) {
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
    // tolerance), and the other way round when i is the second arc.
    int32_t partner(int32_t i, bool zurueck, int& fall, double& neuend) const {
        const Bogen& a = t_.boegen[i];
        const int32_t ab = zurueck ? -1 : i, bis = zurueck ? i : INT32_MAX;
        int32_t best = -1;
        const auto test = [&](int32_t j) {
            if ((best >= 0 && j >= best) || weg(j))
                return false;
            double ne = 0;
            const int f = zurueck ? paar(j, i, ne) : paar(i, j, ne);
            if (f == 0)
                return false;
            fall = f;
            neuend = ne;
            return true;
        };
        const auto nimm = [&](int32_t j) {
            if (j >= 0 && (best < 0 || j < best))
                best = j;
        };
        if (!zurueck) {
            nimm(anfaenge_.erster(a, a.endwinkel, ab, bis, test));
            nimm(enden_.erster(a, a.startwinkel, ab, bis, test));
        } else {
            nimm(enden_.erster(a, a.startwinkel, ab, bis, test));
            nimm(anfaenge_.erster(a, a.endwinkel, ab, bis, test));
        }
        return best;
    }

    // Joins the pair; answers the arc that survives.
    int32_t fuehreaus(int32_t i, int32_t j, int fall, double neuend) {
        const int32_t bleibt = fall == 1 ? i : j, geht = fall == 1 ? j : i;
        idx_.entferne(bogenref + bleibt);
        idx_.entferne(bogenref + geht);
        enden_.entferne(bleibt);
        enden_.entferne(geht);
        anfaenge_.entferne(geht);
        t_.boegen[bleibt].endwinkel = neuend;
        idx_.fuegeein(bogenref + bleibt);
        enden_.fuegeein(bleibt);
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
    // Where the first arc ends no third end may meet.
    bool frei(const Bogen& erster, bool) const {
        double x = 0, y = 0;
        bogenende(erster, x, y);
        return idx_.zaehle(x, y, treffpunkttol, 3) <= 2;
    }

    Elementtabelle& t_;
    int16_t nurwahl_;
    Endenindex idx_;  // every end, for the count at the joint
    Kreisindex anfaenge_, enden_;
    std::vector<char> weg_;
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
