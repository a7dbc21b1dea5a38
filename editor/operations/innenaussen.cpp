// Inside/outside classification by three rays.
//
// The plain test intersects every ray with every element of the other object. Here the extents of
// the elements of the other object across each ray direction are kept in a tree of strips: an element
// sits in the few nodes whose strips its extent covers, so a ray looks only at the elements whose
// extent reaches its own strip, however long they are, and those go through the same library call,
// unless a segment plainly crosses the ray or plainly misses it. The crossings are a sum over
// elements, so the counts are those of the plain test. The classification knows its rays' starts
// beforehand and leaves out of each direction's tree the elements that no start reaches across it.
// Where many lines reach across all strips of a node (the spokes of a fan, the teeth of a comb), the
// node keeps them as a bundle sorted along the direction: a ray counts the bundle's lines that
// plainly cross it by bisection and looks one by one only at those near its ends. An element so far
// from the other object that two of the three rays from anywhere on it pass that object's extents
// by counts no crossing on them: it lies outside without a ray (an object united with a small one
// has most of its elements there). Elements whose extents across each direction keep clear of all
// the starts' positions across it are left out of the rays' targets in the first walk already.
#include "innenaussen.h"

#include "boxraster.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Rays leave at this many radians times their number, this long.
constexpr double strahlwinkel = 1.3;
constexpr double strahllaenge = 10000;
// Two flagged points of one arc this close in x and in y are one crossing.
constexpr double beruehrtol = 0.001;
// Widening of the strips' ranges beyond the library's end tolerance and rounding.
constexpr double streifenrand = 1e-6;
// At most this many strips per direction (a power of two).
constexpr std::size_t hoechststreifen = std::size_t{1} << 17;
// Relative widening of an arc's circle across a direction, above the strips' widening and rounding.
constexpr double grobrand = 1e-5;
// Lines go into a node's bundle when they are at least this steep against the direction (sine of
// the angle) and the sum of their coordinates' sizes is below buendelgroesse; a node keeps a bundle
// of at least this many lines.
constexpr double buendelsteigung = 0.01;
constexpr double buendelgroesse = 1e9;
constexpr std::size_t mindestbuendel = 16;
// Relative tolerance of the order of a bundle's lines at the edges of its node.
constexpr double ordnungstoleranz = 1e-12;
// Relative margin of the bundles: twice that of the plain answers (klar).
constexpr double buendelrand = 2e-6;

// A ray and what deciding its crossings with segments needs.
struct Strahl {
    double px, py, ex, ey, dx, dy, laenge, groesse;
    Strahl(double x, double y, double x2, double y2)
        : px(x), py(y), ex(x2), ey(y2), dx(x2 - x), dy(y2 - y), laenge(std::sqrt(dx * dx + dy * dy)),
          groesse(std::fabs(x) + std::fabs(y) + std::fabs(x2) + std::fabs(y2)) {}
};

// Whether the ray crosses the segment from (ax, ay) to (bx, by), where the answer is plain: 1 when
// each of the two separates the ends of the other, 0 when the ends of one lie on one side of the
// other; -1 (undecided) when an end lies within the margin of the other's line or a value is not
// finite. The library reports points within 1e-10 of both segments and computes them in rounded
// arithmetic; the margin, a millionth of the size of the coordinates, lies far above both, so a
// plain answer is the library's.
int klar(const Strahl& s, double ax, double ay, double bx, double by) {
    const double groesse = s.groesse + std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by);
    if (!(groesse < 1e100))
        return -1;
    const double rand = 1e-6 * (1 + groesse);
    // Sides of the segment's ends of the ray's line, and of the ray's ends of the segment's line.
    const double m1 = rand * s.laenge;
    const double oa = s.dx * (ay - s.py) - s.dy * (ax - s.px), ob = s.dx * (by - s.py) - s.dy * (bx - s.px);
    if ((oa > m1 && ob > m1) || (oa < -m1 && ob < -m1))
        return 0;
    const double dx = bx - ax, dy = by - ay;
    const double m2 = rand * std::sqrt(dx * dx + dy * dy);
    const double op = dx * (s.py - ay) - dy * (s.px - ax), oe = dx * (s.ey - ay) - dy * (s.ex - ax);
    if ((op > m2 && oe > m2) || (op < -m2 && oe < -m2))
        return 0;
    const bool trennt1 = (oa > m1 && ob < -m1) || (oa < -m1 && ob > m1);
    const bool trennt2 = (op > m2 && oe < -m2) || (op < -m2 && oe > m2);
    return trennt1 && trennt2 ? 1 : -1;
}

} // namespace

// A point whose rays are counted, and the element (reference) it stands for.
struct Strahlstart {
    double x, y;
    int32_t ref;
};

namespace {

// Per direction, the range of the starts across it, for leaving out at once the elements that no ray
// from them can meet. A ray from a start at v across the direction looks at an element only when v
// lies in the element's extent across the direction: in its strips' lists that extent, the ends' v
// (for an arc, a part of its circle's) widened by streifenrand, and in a bundle the line's ends' v
// themselves. Those v are computed by the same products as here, and an arc's stay within its
// circle's, since a rounded product r * cos never exceeds r and rounding is monotone. So an element
// whose v all lie below the least start's v less a margin far above streifenrand and the rounding,
// or all above the largest one's plus it, in each of the three directions, is met by no ray: leaving
// it out changes no count. Starts whose v is no number are met only by elements whose extents are
// not finite, and those are never left out.
class Startstreifen {
  public:
    explicit Startstreifen(const std::vector<Strahlstart>* starts) {
        if (!starts)
            return;
        aktiv_ = true;
        for (int r = 0; r < 3; ++r) {
            Bahn& b = bahn_[r];
            const double theta = strahlwinkel * (r + 1);
            b.c = std::cos(theta);
            b.s = std::sin(theta);
            double v0 = HUGE_VAL, v1 = -HUGE_VAL;
            for (const Strahlstart& p : *starts) {
                const double v = -p.x * b.s + p.y * b.c;
                if (!std::isnan(v)) {
                    v0 = std::min(v0, v);
                    v1 = std::max(v1, v);
                }
            }
            b.unter = v0 - (1e-3 + 1e-9 * std::fabs(v0));
            b.ueber = v1 + (1e-3 + 1e-9 * std::fabs(v1));
        }
    }
    // Whether there are starts to leave elements out for.
    bool aktiv() const { return aktiv_; }
    // Whether no ray from the starts can meet element ref.
    bool abseits(const Elementtabelle& t, int32_t ref) const {
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            double groesst = 0;
            for (const Bahn& b : bahn_) {
                const double v1 = -l.x1 * b.s + l.y1 * b.c, v2 = -l.x2 * b.s + l.y2 * b.c;
                if (!((v1 < b.unter && v2 < b.unter) || (v1 > b.ueber && v2 > b.ueber)))
                    return false;
                groesst = std::max({groesst, std::fabs(v1), std::fabs(v2)});
            }
            return groesst <= DBL_MAX;
        }
        const Bogen& g = t.boegen[ref - bogenref];
        const double r0 = std::fabs(g.radius);
        double groesst = r0;
        for (const Bahn& b : bahn_) {
            const double v = -g.mx * b.s + g.my * b.c;
            if (!(v + r0 < b.unter || v - r0 > b.ueber))
                return false;
            groesst = std::max(groesst, std::fabs(v));
        }
        return groesst <= DBL_MAX;
    }

  private:
    struct Bahn {
        double c = 0, s = 0, unter = 0, ueber = 0;
    };
    bool aktiv_ = false;
    Bahn bahn_[3];
};

} // namespace

// The elements a ray may cross: per direction, strips across the direction.
class Strahlziele {
  public:
    // The elements of the order list that `nimm` takes (its arguments: mark and object).
    // With starts, only rays from those points are asked for: per direction, the elements whose
    // extent across it holds none of the points are left out, as no such ray ever looks at them.
    // With `kandidaten` (references in the order of the order list), only those are looked at.
    template <typename Auswahl>
    Strahlziele(const Elementtabelle& t, Auswahl nimm, const std::vector<Strahlstart>* starts = nullptr,
                const std::vector<int32_t>* kandidaten = nullptr)
        : t_(t) {
        const int32_t n = kandidaten ? static_cast<int32_t>(kandidaten->size()) : t.elementanzahl();
        // Worth its test per element only for starts far fewer than the elements.
        const Startstreifen streifen(starts && 8 * starts->size() <= static_cast<std::size_t>(n) ? starts : nullptr);
        for (int32_t p = 0; p < n; ++p) {
            const int32_t ref = kandidaten ? (*kandidaten)[static_cast<std::size_t>(p)] : t.reihenfolge[p];
            const int16_t marke = ref < bogenref ? t.linien[ref].marke : t.boegen[ref - bogenref].marke;
            const int16_t objekt = ref < bogenref ? t.linien[ref].objekt : t.boegen[ref - bogenref].objekt;
            if (nimm(marke, objekt) && !(streifen.aktiv() && streifen.abseits(t, ref)))
                ziele_.push_back(ref);
        }
        for (int r = 0; r < 3; ++r)
            baue(r, starts);
    }
    // The elements of the object other than objnr of the two picked ones, while their mark is 0.
    Strahlziele(const Elementtabelle& t, const Objektwahl& wahl, int16_t objnr,
                const std::vector<Strahlstart>* starts = nullptr, const std::vector<int32_t>* kandidaten = nullptr)
        : Strahlziele(
              t,
              [&](int16_t marke, int16_t objekt) {
                  return marke == 0 && objekt != objnr && (objekt == wahl.objekt1 || objekt == wahl.objekt2);
              },
              starts, kandidaten) {}

    // Crossings of the ray from (x, y) along number raynr.
    int16_t kreuzungen(double x, double y, int16_t raynr) const {
        // The three directions keep the cosine and sine of their angle.
        const int r = raynr - 1;
        const bool gerichtet = r >= 0 && r <= 2;
        // The ray's position across its direction; a ray beside the strips of its direction meets
        // none of their elements.
        const double quer = gerichtet ? richtung_[r].quer(x, y) : 0;
        const bool instreifen = gerichtet && richtung_[r].anzahl > 0 && quer >= richtung_[r].v0 && quer <= richtung_[r].v1;
        if (gerichtet && !instreifen && richtung_[r].weit.empty())
            return 0;
        const double theta = strahlwinkel * raynr;
        const double cosinus = gerichtet ? richtung_[r].c : std::cos(theta);
        const double sinus = gerichtet ? richtung_[r].s : std::sin(theta);
        const double ex = x + strahllaenge * cosinus, ey = y + strahllaenge * sinus;
        const Strahl strahl(x, y, ex, ey);
        int zaehler = 0;
        const auto pruefe = [&](int32_t ref) {
            if (ref < bogenref) {
                const Linie& l = t_.linien[ref];
                const int entschieden = klar(strahl, l.x1, l.y1, l.x2, l.y2);
                if (entschieden >= 0) {
                    zaehler += entschieden;
                    return;
                }
                double sx = 0, sy = 0;
                int16_t flag = 0;
                geomlib::lschnittpunktn(x, y, ex, ey, l.x1, l.y1, l.x2, l.y2, sx, sy, flag);
                if (flag == 1)
                    ++zaehler;
                return;
            }
            const Bogen& b = t_.boegen[ref - bogenref];
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            int16_t ok1 = 0, ok2 = 0;
            geomlib::klschnittpunktneu(x, y, ex, ey, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                       b.endwinkel * gradzurad, x1, y1, ok1, x2, y2, ok2);
            if (ok1 == 1 && ok2 == 1 && std::fabs(x1 - x2) < beruehrtol && std::fabs(y1 - y2) < beruehrtol)
                ++zaehler;
            else
                zaehler += (ok1 == 1) + (ok2 == 1);
        };
        if (!gerichtet) {
            for (const int32_t ref : ziele_)
                pruefe(ref);
            return static_cast<int16_t>(zaehler);
        }
        const Richtung& d = richtung_[r];
        const double u = d.laengs(x, y), v = quer;
        const auto sieh = [&](std::size_t z) {
            const Bereich& b = d.bereich[z];
            if (v >= b.vmin && v <= b.vmax && b.umax >= u && b.umin <= u + strahllaenge)
                pruefe(ziele_[z]);
        };
        const auto linie = [&](const int32_t* q) -> const Strich& { return d.linien[static_cast<std::size_t>(*q)]; };
        const auto einzeln = [&](const int32_t* q, const int32_t* ende) {
            for (; q != ende; ++q)
                sieh(linie(q).z);
        };
        // The margin of the plain test, taken twice with the largest coordinates of the bundles. An
        // ordered bundle's lines that cross the ray's line plainly between the ray's ends are a range
        // found by bisection, and only the lines at the ends go through one by one; they cross the
        // ray plainly when their ends keep off its line by the margin, all of them when the ray
        // keeps off the edges of the node's strips.
        const double rand = buendelrand * (1 + strahl.groesse + d.gmax);
        const double ue = d.laengs(ex, ey);
        const auto buendel = [&](std::size_t k) {
            const int32_t* anfang = d.striche.data() + d.banfang[k];
            const int32_t* ende = d.striche.data() + d.banfang[k + 1];
            const auto [lo, hi] = d.knotengrenzen(k);
            const double eta = rand / d.flachste[k];
            if (!d.geordnet[k] || !(strahl.groesse + d.gmax < buendelgroesse) || !(v >= lo && v <= hi) ||
                !(ue - u > 4 * eta)) {
                einzeln(anfang, ende);
                return;
            }
            const bool frei = v - lo > rand && hi - v > rand;
            const auto kreuzt = [&](const int32_t* q) {
                if (frei || (linie(q).va < v - rand && linie(q).vb > v + rand))
                    ++zaehler;
                else
                    einzeln(q, q + 1);
            };
            // The first line whose crossing with the ray's line lies beyond w (or at it, unless bis).
            const auto suche = [&](double w, bool bis) {
                const int32_t *a = anfang, *b = ende;
                while (a < b) {
                    const int32_t* m = a + (b - a) / 2;
                    const double p = linie(m).lage(v);
                    if (bis ? p <= w : p < w)
                        a = m + 1;
                    else
                        b = m;
                }
                return a;
            };
            const int32_t* i1 = suche(u - eta, false);
            const int32_t* i2 = std::max(i1, suche(u + eta, true));
            const int32_t* i3 = std::max(i2, suche(ue - eta, false));
            const int32_t* i4 = std::max(i3, suche(ue + eta, true));
            if (frei)
                zaehler += static_cast<int>(i3 - i2);
            else
                for (const int32_t* q = i2; q != i3; ++q)
                    kreuzt(q);
            for (const int32_t* q = i1; q != i2; ++q) {
                const double abstand = (linie(q).lage(v) - u) * linie(q).sinus;
                if (abstand > rand)
                    kreuzt(q);
                else if (abstand >= -rand)
                    einzeln(q, q + 1);
            }
            for (const int32_t* q = i3; q != i4; ++q) {
                const double abstand = (ue - linie(q).lage(v)) * linie(q).sinus;
                if (abstand > rand)
                    kreuzt(q);
                else if (abstand >= -rand)
                    einzeln(q, q + 1);
            }
        };
        if (instreifen)
            for (std::size_t k = d.anzahl + d.streifen(v); k >= 1; k /= 2) {
                for (int32_t i = d.anfang[k]; i < d.anfang[k + 1]; ++i)
                    sieh(static_cast<std::size_t>(d.liste[static_cast<std::size_t>(i)]));
                if (!d.banfang.empty() && d.banfang[k] != d.banfang[k + 1])
                    buendel(k);
            }
        for (const int32_t z : d.weit)
            sieh(static_cast<std::size_t>(z));
        return static_cast<int16_t>(zaehler);
    }

  private:
    // Extent of one element along the ray (u) and across it (v).
    struct Bereich {
        double umin, umax, vmin, vmax;
    };
    // A line of a bundle: its lower end across the direction (ua, va), its upper end's vb, the
    // change of u per v, the sine of its angle against the direction, and its number among the
    // targets.
    struct Strich {
        double ua, va, vb, steigung, sinus;
        std::size_t z;
        // Where it crosses the line across at v.
        double lage(double v) const { return ua + (v - va) * steigung; }
    };
    // The strips of one direction as the leaves of a tree (node k has the children 2k and 2k + 1, the
    // leaves are anzahl .. 2 anzahl - 1): an element sits in the nodes that cover its strips. Node k
    // holds liste[anfang[k] .. anfang[k + 1]), and as a bundle striche[banfang[k] .. banfang[k + 1])
    // the lines that reach across all its strips (their numbers in linien), in the order in which
    // they cross them when geordnet[k], the least steep of them with the sine flachste[k].
    struct Richtung {
        double c = 1, s = 0, v0 = 0, v1 = 0, hoehe = 1;
        std::size_t anzahl = 0;
        std::vector<Bereich> bereich;
        std::vector<int32_t> anfang, liste;
        // Elements with extents that are not finite.
        std::vector<int32_t> weit;
        std::vector<int32_t> banfang, striche;
        std::vector<Strich> linien;
        std::vector<double> flachste;
        std::vector<char> geordnet;
        // Largest sum of the coordinates' sizes of a line in a bundle.
        double gmax = 0;

        // Lower edge of strip number s (s = anzahl: the upper edge of the last); monotone in s.
        double grenze(std::size_t s) const { return v0 + static_cast<double>(s) * hoehe; }
        // Lower and upper edge of the strips of node k.
        std::pair<double, double> knotengrenzen(std::size_t k) const {
            std::size_t l = k, r = k;
            while (l < anzahl)
                l *= 2, r = 2 * r + 1;
            return {grenze(l - anzahl), grenze(r - anzahl + 1)};
        }

        // Position of a point along the direction and across it.
        double laengs(double x, double y) const { return x * c + y * s; }
        double quer(double x, double y) const { return -x * s + y * c; }
        // The strip of v in [v0, v1]; monotone in v.
        std::size_t streifen(double v) const {
            const double s = std::floor((v - v0) / hoehe);
            return s <= 0 ? 0 : s >= static_cast<double>(anzahl - 1) ? anzahl - 1 : static_cast<std::size_t>(s);
        }
        // Calls f with every node covering the strips s0 .. s1.
        template <typename F> void knoten(std::size_t s0, std::size_t s1, F&& f) const {
            for (std::size_t l = s0 + anzahl, r = s1 + anzahl + 1; l < r; l /= 2, r /= 2) {
                if (l & 1)
                    f(l++);
                if (r & 1)
                    f(--r);
            }
        }
    };

    void baue(int r, const std::vector<Strahlstart>* starts) {
        Richtung& d = richtung_[r];
        const double theta = strahlwinkel * (r + 1);
        d.c = std::cos(theta);
        d.s = std::sin(theta);
        d.bereich.resize(ziele_.size());
        std::vector<double> lagen;
        // Worth it only while the starts are no more than the targets.
        const bool filtern = starts && starts->size() <= ziele_.size();
        if (filtern) {
            lagen.reserve(starts->size());
            for (const Strahlstart& p : *starts)
                if (const double v = d.quer(p.x, p.y); !std::isnan(v))
                    lagen.push_back(v);
            std::sort(lagen.begin(), lagen.end());
        }
        // Whether a point of the starts lies across the direction in [v1, v2].
        const auto getroffen = [&](double v1, double v2) {
            if (lagen.empty() || v1 > lagen.back() || v2 < lagen.front())
                return false;
            const auto p = std::lower_bound(lagen.begin(), lagen.end(), v1);
            return p != lagen.end() && *p <= v2;
        };
        // The finite extents, in the order of the targets.
        std::vector<int32_t> glieder;
        double vmin = HUGE_VAL, vmax = -HUGE_VAL;
        for (std::size_t z = 0; z < ziele_.size(); ++z) {
            const int32_t ref = ziele_[z];
            Huelle h;
            if (ref < bogenref) {
                const Linie& l = t_.linien[ref];
                h = linienhuelle(d.laengs(l.x1, l.y1), d.quer(l.x1, l.y1), d.laengs(l.x2, l.y2), d.quer(l.x2, l.y2),
                                 streifenrand);
            } else {
                const Bogen& b = t_.boegen[ref - bogenref];
                const double mv = d.quer(b.mx, b.my);
                const double r0 = std::fabs(b.radius) + grobrand * (1 + std::fabs(mv) + std::fabs(b.radius));
                if (filtern && std::isfinite(mv) && std::isfinite(r0) && !getroffen(mv - r0, mv + r0))
                    continue;
                h = bogenhuelle(d.laengs(b.mx, b.my), mv, b.radius, b.startwinkel * gradzurad - theta,
                                b.endwinkel * gradzurad - theta, streifenrand);
            }
            if (!(std::isfinite(h.xmin) && std::isfinite(h.xmax) && std::isfinite(h.ymin) && std::isfinite(h.ymax)))
                h = {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
            d.bereich[z] = {h.xmin, h.xmax, h.ymin, h.ymax};
            if (!(std::isfinite(h.ymin) && std::isfinite(h.ymax)))
                d.weit.push_back(static_cast<int32_t>(z));
            else if (!filtern || getroffen(h.ymin, h.ymax)) {
                glieder.push_back(static_cast<int32_t>(z));
                vmin = std::min(vmin, h.ymin);
                vmax = std::max(vmax, h.ymax);
            }
        }
        if (glieder.empty())
            return;
        d.v0 = vmin;
        d.v1 = vmax;
        d.anzahl = 1;
        while (d.anzahl < glieder.size() && d.anzahl < hoechststreifen)
            d.anzahl *= 2;
        // A span beyond the largest number (lines across nearly the whole number range) is divided
        // bound by bound, so that the strips keep a finite height.
        const double spanne = vmax - vmin;
        const auto n = static_cast<double>(d.anzahl);
        d.hoehe = vmax > vmin ? (std::isfinite(spanne) ? spanne / n : vmax / n - vmin / n) : 1;
        // Per element its strips s0 .. s1, and for a line the strips a .. b that it reaches across
        // entirely (none when a > b) and its number in d.linien.
        struct Lage {
            uint32_t s0, s1, a, b;
            int32_t z, linie;
        };
        std::vector<Lage> orte(glieder.size());
        for (std::size_t g = 0; g < glieder.size(); ++g) {
            const std::size_t z = static_cast<std::size_t>(glieder[g]);
            Lage& lg = orte[g];
            lg.s0 = static_cast<uint32_t>(d.streifen(d.bereich[z].vmin));
            lg.s1 = static_cast<uint32_t>(d.streifen(d.bereich[z].vmax));
            lg.a = 1;
            lg.b = 0;
            lg.z = glieder[g];
            lg.linie = -1;
            const int32_t ref = ziele_[z];
            if (ref >= bogenref || lg.s1 < lg.s0 + 2)
                continue;
            const Linie& l = t_.linien[ref];
            double ua = d.laengs(l.x1, l.y1), va = d.quer(l.x1, l.y1);
            double ub = d.laengs(l.x2, l.y2), vb = d.quer(l.x2, l.y2);
            if (vb < va)
                std::swap(ua, ub), std::swap(va, vb);
            const double sinus = (vb - va) / std::sqrt((ub - ua) * (ub - ua) + (vb - va) * (vb - va));
            const double g1 = std::fabs(l.x1) + std::fabs(l.y1) + std::fabs(l.x2) + std::fabs(l.y2);
            if (!(sinus >= buendelsteigung && g1 < buendelgroesse))
                continue;
            lg.linie = static_cast<int32_t>(d.linien.size());
            d.linien.push_back({ua, va, vb, (ub - ua) / (vb - va), sinus, z});
            d.gmax = std::max(d.gmax, g1);
            lg.a = lg.s0 + 1;
            lg.b = lg.s1 - 1;
            while (lg.a <= lg.b && d.grenze(lg.a) < va)
                ++lg.a;
            while (lg.a <= lg.b && d.grenze(lg.b + 1) > vb)
                --lg.b;
        }
        // Calls f(k, lage, buendel) with every node of every element.
        const auto jedes = [&](auto&& f) {
            for (const Lage& lg : orte) {
                if (lg.a > lg.b) {
                    d.knoten(lg.s0, lg.s1, [&](std::size_t k) { f(k, lg, false); });
                    continue;
                }
                if (lg.a > lg.s0)
                    d.knoten(lg.s0, lg.a - 1, [&](std::size_t k) { f(k, lg, false); });
                d.knoten(lg.a, lg.b, [&](std::size_t k) { f(k, lg, true); });
                if (lg.b < lg.s1)
                    d.knoten(lg.b + 1, lg.s1, [&](std::size_t k) { f(k, lg, false); });
            }
        };
        // Bundles of too few lines go to the nodes' lists.
        std::vector<int32_t> bzahl(2 * d.anzahl + 1, 0);
        jedes([&](std::size_t k, const Lage&, bool buendel) { bzahl[k + 1] += buendel; });
        const auto gebuendelt = [&](std::size_t k, bool buendel) {
            return buendel && static_cast<std::size_t>(bzahl[k + 1]) >= mindestbuendel;
        };
        // Count, then fill the nodes.
        d.anfang.assign(2 * d.anzahl + 1, 0);
        jedes([&](std::size_t k, const Lage&, bool buendel) { d.anfang[k + 1] += !gebuendelt(k, buendel); });
        for (std::size_t k = 1; k < d.anfang.size(); ++k)
            d.anfang[k] += d.anfang[k - 1];
        d.liste.resize(static_cast<std::size_t>(d.anfang.back()));
        std::vector<int32_t> frei(d.anfang.begin(), d.anfang.end() - 1);
        bool mitbuendeln = false;
        for (std::size_t k = 0; k < 2 * d.anzahl; ++k) {
            if (static_cast<std::size_t>(bzahl[k + 1]) < mindestbuendel)
                bzahl[k + 1] = 0;
            else
                mitbuendeln = true;
        }
        if (mitbuendeln) {
            for (std::size_t k = 1; k < bzahl.size(); ++k)
                bzahl[k] += bzahl[k - 1];
            d.banfang = bzahl;
            d.striche.resize(static_cast<std::size_t>(d.banfang.back()));
        }
        std::vector<int32_t> bfrei(bzahl.begin(), bzahl.end() - 1);
        jedes([&](std::size_t k, const Lage& lg, bool buendel) {
            if (!buendel || bzahl[k + 1] == bzahl[k])
                d.liste[static_cast<std::size_t>(frei[k]++)] = lg.z;
            else
                d.striche[static_cast<std::size_t>(bfrei[k]++)] = lg.linie;
        });
        if (!mitbuendeln)
            std::vector<Strich>().swap(d.linien);
        if (mitbuendeln)
            ordne(d);
    }

    // Sorts every bundle along the direction at the middle of its node, notes whether it keeps that
    // order over all its strips, and its least steep line. Lines that meet at an edge of the node may
    // swap there by the rounding of their positions: every line at either edge lies at most a tiny
    // tolerance before all lines sorted ahead of it, so that it does so everywhere between; the
    // tolerance is far below the margins of the plain test.
    static void ordne(Richtung& d) {
        d.flachste.assign(2 * d.anzahl, 1);
        d.geordnet.assign(2 * d.anzahl, 0);
        for (std::size_t k = 1; k < 2 * d.anzahl; ++k) {
            int32_t* anfang = d.striche.data() + d.banfang[k];
            int32_t* ende = d.striche.data() + d.banfang[k + 1];
            if (anfang == ende)
                continue;
            const auto linie = [&](int32_t g) -> const Strich& { return d.linien[static_cast<std::size_t>(g)]; };
            const auto [lo, hi] = d.knotengrenzen(k);
            const double mitte = lo + (hi - lo) / 2;
            std::sort(anfang, ende, [&](int32_t p, int32_t q) { return linie(p).lage(mitte) < linie(q).lage(mitte); });
            double umfang = 0;
            for (const int32_t* g = anfang; g != ende; ++g) {
                const Strich& q = linie(*g);
                d.flachste[k] = std::min(d.flachste[k], q.sinus);
                umfang = std::max(umfang, std::fabs(q.ua) + std::fabs(q.steigung) * (std::fabs(lo - q.va) + std::fabs(hi - q.va)));
            }
            const double toleranz = ordnungstoleranz * (1 + umfang);
            bool geordnet = true;
            double vorlo = -HUGE_VAL, vorhi = -HUGE_VAL;
            for (const int32_t* g = anfang; g != ende && geordnet; ++g) {
                const double plo = linie(*g).lage(lo), phi = linie(*g).lage(hi);
                geordnet = plo >= vorlo - toleranz && phi >= vorhi - toleranz;
                vorlo = std::max(vorlo, plo);
                vorhi = std::max(vorhi, phi);
            }
            d.geordnet[k] = geordnet;
        }
    }

    const Elementtabelle& t_;
    std::vector<int32_t> ziele_;
    Richtung richtung_[3];
};

namespace {

// Inside when fewer than two of the three rays cross an even number of times; when the first two
// agree, the third cannot change the majority.
bool innen(const Strahlziele& ziele, double x, double y) {
    const auto gerade = [&](int16_t r) { return ziele.kreuzungen(x, y, r) % 2 == 0; };
    const bool erster = gerade(1);
    if (erster == gerade(2))
        return !erster;
    return !gerade(3);
}

// The middles of the elements of object objnr whose mark is 0, in the order of the table; arcs
// with equal angles and lines of length 0 are left out. Folds the stored angles of the arcs.
// The extents of the elements the rays count (those of the object other than objnr of the two
// picked ones, whatever their marks; arcs by their full circles), widened by far more than the
// library's tolerances: a ray that keeps out of them crosses none of those elements.
class Ferne {
  public:
    // With `andere`, the references of exactly those elements (the extents are minima and maxima:
    // their order does not matter).
    Ferne(const Elementtabelle& t, const Objektwahl& wahl, int16_t objnr, const std::vector<int32_t>* andere) {
        const auto zaehlt = [&](int16_t o) { return o != objnr && (o == wahl.objekt1 || o == wahl.objekt2); };
        const auto linie = [&](const Linie& l) {
            nimm(l.x1, l.y1);
            nimm(l.x2, l.y2);
        };
        const auto bogen = [&](const Bogen& b) {
            const double r = std::fabs(b.radius);
            nimm(b.mx - r, b.my - r);
            nimm(b.mx + r, b.my + r);
        };
        if (andere) {
            for (const int32_t ref : *andere) {
                if (ref < bogenref)
                    linie(t.linien[ref]);
                else
                    bogen(t.boegen[ref - bogenref]);
            }
        } else {
            for (int32_t i = 0; i < t.linienanzahl; ++i)
                if (zaehlt(t.linien[i].objekt))
                    linie(t.linien[i]);
            for (int32_t k = 0; k < t.boegenanzahl; ++k)
                if (zaehlt(t.boegen[k].objekt))
                    bogen(t.boegen[k]);
        }
        const double rand = fernrand + 1e-6 * (std::fabs(xmin_) + std::fabs(ymin_) + std::fabs(xmax_) + std::fabs(ymax_));
        xmin_ -= rand;
        ymin_ -= rand;
        xmax_ += rand;
        ymax_ += rand;
        for (int r = 0; r < 3; ++r) {
            const double theta = strahlwinkel * (r + 1);
            Schatten& w = schatten_[r];
            w.dx = std::cos(theta);
            w.dy = std::sin(theta);
            w.xmin = xmin_ - reichweite * std::max(w.dx, 0.0);
            w.xmax = xmax_ + reichweite * std::max(-w.dx, 0.0);
            w.ymin = ymin_ - reichweite * std::max(w.dy, 0.0);
            w.ymax = ymax_ + reichweite * std::max(-w.dy, 0.0);
            quer(w, xmin_, ymin_, xmax_, ymax_, w.qmin, w.qmax);
        }
    }

    // Whether every point of the box (widened for the rounding of a middle computed in it) sees at
    // least two of its three rays keep out of the extents: at least two even counts, outside.
    bool aussen(double xmin, double ymin, double xmax, double ymax) const {
        if (leer_)
            return true;
        const double rand = 1e-6 + 1e-9 * (std::fabs(xmin) + std::fabs(ymin) + std::fabs(xmax) + std::fabs(ymax));
        xmin -= rand;
        ymin -= rand;
        xmax += rand;
        ymax += rand;
        // Two rays that pass by decide; so do two that do not.
        int vorbei = 0;
        for (int r = 0; r < 3; ++r) {
            if (vorbeiam(r, xmin, ymin, xmax, ymax))
                ++vorbei;
            if (vorbei == 2 || vorbei + 2 == r + 1)
                return vorbei == 2;
        }
        return false;
    }

  private:
    // Beyond the library's tolerances for a crossing (a hundredth at most).
    static constexpr double fernrand = 0.1;
    // The ray's length with room for the rounding of its end.
    static constexpr double reichweite = strahllaenge + 1;

    void nimm(double x, double y) {
        leer_ = false;
        xmin_ = std::min(xmin_, x);
        ymin_ = std::min(ymin_, y);
        xmax_ = std::max(xmax_, x);
        ymax_ = std::max(ymax_, y);
    }
    // The points from which a ray of one direction meets the extents: the extents swept back along
    // it, with their range across the direction (-dy, dx).
    struct Schatten {
        double dx, dy, xmin, ymin, xmax, ymax, qmin, qmax;
    };
    static void quer(const Schatten& w, double x0, double y0, double x1, double y1, double& lo, double& hi) {
        const double a = -w.dy * x0, b = -w.dy * x1, c = w.dx * y0, d = w.dx * y1;
        lo = std::min(a, b) + std::min(c, d);
        hi = std::max(a, b) + std::max(c, d);
    }
    // The rays of direction r from the box's points keep out of the extents: the box and the
    // shadow lie apart across x, across y or across the direction (separating axes of two convex
    // figures). Comparisons with what is no number find nothing apart.
    bool vorbeiam(int r, double xmin, double ymin, double xmax, double ymax) const {
        const Schatten& w = schatten_[r];
        if (xmax < w.xmin || xmin > w.xmax || ymax < w.ymin || ymin > w.ymax)
            return true;
        double lo = 0, hi = 0;
        quer(w, xmin, ymin, xmax, ymax, lo, hi);
        const double spiel = 1e-9 * (std::fabs(lo) + std::fabs(hi) + std::fabs(w.qmin) + std::fabs(w.qmax));
        return hi + spiel < w.qmin || lo - spiel > w.qmax;
    }

    bool leer_ = true;
    double xmin_ = HUGE_VAL, ymin_ = HUGE_VAL, xmax_ = -HUGE_VAL, ymax_ = -HUGE_VAL;
    Schatten schatten_[3] = {};
};

// faltewinkel, which leaves an angle in [0, 360] as it is, without the call for those.
double falte(double grad) { return grad >= 0 && grad <= 360 ? grad : faltewinkel(grad); }

// The middles of the elements of objnr with mark 0 to be classified, in the order of the order list,
// but those that `ferne` shows outside, which go to `draussen`.
// With `eigene`, only those elements (references in the order of the order list) are looked at.
std::vector<Strahlstart> mitten(Elementtabelle& t, int16_t objnr, const Ferne& ferne, std::vector<int32_t>& draussen,
                                const std::vector<int32_t>* eigene) {
    std::vector<Strahlstart> starts;
    const int32_t n = eigene ? static_cast<int32_t>(eigene->size()) : t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = eigene ? (*eigene)[static_cast<std::size_t>(p)] : t.reihenfolge[p];
        double x = 0, y = 0;
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            if (b.objekt != objnr || b.marke != 0)
                continue;
            b.startwinkel = falte(b.startwinkel);
            b.endwinkel = falte(b.endwinkel);
            const double a1 = b.startwinkel;
            double a2 = b.endwinkel;
            if (a1 == a2)
                continue;
            const double r = std::fabs(b.radius);
            if (ferne.aussen(b.mx - r, b.my - r, b.mx + r, b.my + r)) {
                draussen.push_back(ref);
                continue;
            }
            if (a1 > a2)
                a2 += 360;
            geomlib::kdatdeg(b.mx, b.my, b.radius, a1 + (a2 - a1) / 2, x, y);
        } else {
            const Linie& l = t.linien[ref];
            if (l.objekt != objnr || l.marke != 0)
                continue;
            const double laenge = std::sqrt((l.x1 - l.x2) * (l.x1 - l.x2) + (l.y1 - l.y2) * (l.y1 - l.y2));
            if (laenge == 0)
                continue;
            if (ferne.aussen(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2))) {
                draussen.push_back(ref);
                continue;
            }
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
            winkelx(&x1, &y1, &x2, &y2, &w);
            x = l.x1 + laenge / 2 * std::cos(w);
            y = l.y1 + laenge / 2 * std::sin(w);
        }
        starts.push_back({x, y, ref});
    }
    return starts;
}

} // namespace

// The rays are built for the middles first; the marks of object objnr do not take part in them.
// Elements far enough from the other object that two rays from anywhere on them pass it by lie
// outside without a ray.
void innenaussen(Modell& m, const Objektwahl& wahl, int16_t objnr, std::vector<int32_t>* gesetzt) {
    innenaussen(m, wahl, objnr, nullptr, nullptr, gesetzt);
}

// The lists, when given, name the same elements as the walks through the order list would find, in
// the same order.
void innenaussen(Modell& m, const Objektwahl& wahl, int16_t objnr, const std::vector<int32_t>* eigene,
                 const std::vector<int32_t>* andere, std::vector<int32_t>* gesetzt) {
    Elementtabelle& t = m.tabelle;
    std::vector<int32_t> draussen;
    const std::vector<Strahlstart> starts = mitten(t, objnr, Ferne(t, wahl, objnr, andere), draussen, eigene);
    const Strahlziele ziele(t, wahl, objnr, &starts, andere);
    for (const Strahlstart& p : starts) {
        int16_t& marke = p.ref < bogenref ? t.linien[p.ref].marke : t.boegen[p.ref - bogenref].marke;
        marke = innen(ziele, p.x, p.y) ? 2 : 1;
    }
    for (const int32_t ref : draussen)
        (ref < bogenref ? t.linien[ref].marke : t.boegen[ref - bogenref].marke) = 1;
    if (gesetzt) {
        for (const Strahlstart& p : starts)
            gesetzt->push_back(p.ref);
        gesetzt->insert(gesetzt->end(), draussen.begin(), draussen.end());
    }
}

Objektinneres::Objektinneres(const Elementtabelle& t, int16_t objekt)
    : ziele_(std::make_unique<Strahlziele>(t, [objekt](int16_t, int16_t o) { return o == objekt; })) {}

Objektinneres::~Objektinneres() = default;

bool Objektinneres::innen(double x, double y) const { return editorops::innen(*ziele_, x, y); }

void strahltest(Modell& m, const Objektwahl& wahl, double x, double y, int16_t objnr, int16_t& ergebnis,
                int16_t& kreuzungen, int16_t raynr) {
    ergebnis = 0;
    kreuzungen = 0;
    const Strahlziele ziele(m.tabelle, wahl, objnr);
    kreuzungen = ziele.kreuzungen(x, y, raynr);
    if (kreuzungen % 2 == 0)
        ergebnis = 1;
}

} // namespace editorops
