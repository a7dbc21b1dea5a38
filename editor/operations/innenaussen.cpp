// Inside/outside classification by three rays.
//
// The plain test intersects every ray with every element of the other object. Here the extents of
// the elements of the other object across each ray direction are kept in a tree of strips: an element
// sits in the few nodes whose strips its extent covers, so a ray looks only at the elements whose
// extent reaches its own strip, however long they are, and those go through the same library call,
// unless a segment plainly crosses the ray or plainly misses it. The crossings are a sum over
// elements, so the counts are those of the plain test. The classification knows its rays' starts
// beforehand and leaves out of each direction's tree the elements that no start reaches across it.
#include "innenaussen.h"

#include "boxraster.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <algorithm>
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

// The elements a ray may cross: per direction, strips across the direction.
class Strahlziele {
  public:
    // The elements of the order list that `nimm` takes (its arguments: mark and object).
    // With starts, only rays from those points are asked for: per direction, the elements whose
    // extent across it holds none of the points are left out, as no such ray ever looks at them.
    template <typename Auswahl>
    Strahlziele(const Elementtabelle& t, Auswahl nimm, const std::vector<Strahlstart>* starts = nullptr) : t_(t) {
        const int32_t n = t.elementanzahl();
        for (int32_t p = 0; p < n; ++p) {
            const int32_t ref = t.reihenfolge[p];
            const int16_t marke = ref < bogenref ? t.linien[ref].marke : t.boegen[ref - bogenref].marke;
            const int16_t objekt = ref < bogenref ? t.linien[ref].objekt : t.boegen[ref - bogenref].objekt;
            if (nimm(marke, objekt))
                ziele_.push_back(ref);
        }
        for (int r = 0; r < 3; ++r)
            baue(r, starts);
    }
    // The elements of the object other than objnr of the two picked ones, while their mark is 0.
    Strahlziele(const Elementtabelle& t, const Objektwahl& wahl, int16_t objnr,
                const std::vector<Strahlstart>* starts = nullptr)
        : Strahlziele(
              t,
              [&](int16_t marke, int16_t objekt) {
                  return marke == 0 && objekt != objnr && (objekt == wahl.objekt1 || objekt == wahl.objekt2);
              },
              starts) {}

    // Crossings of the ray from (x, y) along number raynr.
    int16_t kreuzungen(double x, double y, int16_t raynr) const {
        // The three directions keep the cosine and sine of their angle.
        const int r = raynr - 1;
        const bool gerichtet = r >= 0 && r <= 2;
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
        const double u = d.laengs(x, y), v = d.quer(x, y);
        const auto sieh = [&](const int32_t* z, const int32_t* ende) {
            for (; z != ende; ++z) {
                const Bereich& b = d.bereich[*z];
                if (v >= b.vmin && v <= b.vmax && b.umax >= u && b.umin <= u + strahllaenge)
                    pruefe(ziele_[*z]);
            }
        };
        if (d.anzahl > 0 && v >= d.v0 && v <= d.v1)
            for (std::size_t k = d.anzahl + d.streifen(v); k >= 1; k /= 2)
                sieh(d.liste.data() + d.anfang[k], d.liste.data() + d.anfang[k + 1]);
        sieh(d.weit.data(), d.weit.data() + d.weit.size());
        return static_cast<int16_t>(zaehler);
    }

  private:
    // Extent of one element along the ray (u) and across it (v).
    struct Bereich {
        double umin, umax, vmin, vmax;
    };
    // The strips of one direction as the leaves of a tree (node k has the children 2k and 2k + 1, the
    // leaves are anzahl .. 2 anzahl - 1): an element sits in the nodes that cover its strips. Node k
    // holds liste[anfang[k] .. anfang[k + 1]).
    struct Richtung {
        double c = 1, s = 0, v0 = 0, v1 = 0, hoehe = 1;
        std::size_t anzahl = 0;
        std::vector<Bereich> bereich;
        std::vector<int32_t> anfang, liste;
        // Elements with extents that are not finite.
        std::vector<int32_t> weit;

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
        d.hoehe = vmax > vmin ? (vmax - vmin) / static_cast<double>(d.anzahl) : 1;
        // Count, then fill the nodes.
        d.anfang.assign(2 * d.anzahl + 1, 0);
        const auto jedes = [&](auto&& f) {
            for (const int32_t g : glieder) {
                const std::size_t z = static_cast<std::size_t>(g);
                const Bereich& b = d.bereich[z];
                d.knoten(d.streifen(b.vmin), d.streifen(b.vmax), [&](std::size_t k) { f(k, z); });
            }
        };
        jedes([&](std::size_t k, std::size_t) { ++d.anfang[k + 1]; });
        for (std::size_t k = 1; k < d.anfang.size(); ++k)
            d.anfang[k] += d.anfang[k - 1];
        d.liste.resize(static_cast<std::size_t>(d.anfang.back()));
        std::vector<int32_t> frei(d.anfang.begin(), d.anfang.end() - 1);
        jedes([&](std::size_t k, std::size_t z) { d.liste[static_cast<std::size_t>(frei[k]++)] = static_cast<int32_t>(z); });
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
std::vector<Strahlstart> mitten(Elementtabelle& t, int16_t objnr) {
    std::vector<Strahlstart> starts;
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        double x = 0, y = 0;
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            if (b.objekt != objnr || b.marke != 0)
                continue;
            b.startwinkel = faltewinkel(b.startwinkel);
            b.endwinkel = faltewinkel(b.endwinkel);
            const double a1 = b.startwinkel;
            double a2 = b.endwinkel;
            if (a1 == a2)
                continue;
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
void innenaussen(Modell& m, const Objektwahl& wahl, int16_t objnr) {
    Elementtabelle& t = m.tabelle;
    const std::vector<Strahlstart> starts = mitten(t, objnr);
    const Strahlziele ziele(t, wahl, objnr, &starts);
    for (const Strahlstart& p : starts) {
        int16_t& marke = p.ref < bogenref ? t.linien[p.ref].marke : t.boegen[p.ref - bogenref].marke;
        marke = innen(ziele, p.x, p.y) ? 2 : 1;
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
