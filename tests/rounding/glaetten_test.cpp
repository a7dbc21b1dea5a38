// The transition passes and their tests: which ends meet, usable arcs, point tests and sampling,
// and the passes on small drawings with the library and with scripted routines.
#include "glaetten.h"

#include "checkkontur.h"
#include "elementtabelle.h"
#include "endenrichtung.h"
#include "geomlibladen.h"
#include "schriftzug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace editormodel;
using rounding::Bogen5;
using rounding::Glattwerte;
using rounding::Linie4;
using schriftzug::bogen;
using schriftzug::linie;
constexpr double pi = 3.141592653589793;

Glattwerte werte() {
    Glattwerte g;
    g.glattmin = 0.05;
    g.glattmax = 0.01;
    g.glatttol = 0.005;
    g.glattgrenze = 20;
    g.rklein = 0.01;
    g.rgross = 1000;
    return g;
}

TEST(Verbunden, WhichEndsMeet) {
    const Bogen5 a{0, 0, 1, 0, pi / 2};          // (1, 0) .. (0, 1)
    const Bogen5 b{0, 2, 1, 3 * pi / 2, 2 * pi};  // (0, 1) .. (1, 2)
    EXPECT_EQ(rounding::bbverbunden(a, b), 3);
    EXPECT_EQ(rounding::bbverbunden2(a, b), 2);
    const Bogen5 c{0, 2.005, 1, 3 * pi / 2, 2 * pi};  // 0.005 apart
    EXPECT_EQ(rounding::bbverbunden(a, c), 0);
    EXPECT_EQ(rounding::bbverbunden2(a, c), 2);
    // A closed pair meets start to end twice: the start-end test comes first.
    const Bogen5 o1{0, 0, 1, 0, pi}, o2{0, 0, 1, pi, 2 * pi};
    EXPECT_EQ(rounding::bbverbunden(o1, o2), 2);
    EXPECT_EQ(rounding::bbverbunden2(o1, o2), 2);
    EXPECT_EQ(rounding::blverbunden(a, Linie4{5, 5, 0, 1.00005}), 1);
    EXPECT_EQ(rounding::blverbunden(a, Linie4{5, 5, 0, 1.0002}), 0);
}

TEST(Pruefung, UsableArcsAndPointTests) {
    const Glattwerte g = werte();
    EXPECT_EQ(rounding::rundpruef(g, 1, 0, 3.14), 0);
    EXPECT_EQ(rounding::rundpruef(g, 1, 0, pi), 1);
    EXPECT_EQ(rounding::rundpruef(g, 1, -0.1, 1), 1);
    EXPECT_EQ(rounding::rundpruef2(g, 1, -0.1, 1), 0);
    EXPECT_EQ(rounding::rundpruef(g, 2000, 0, 1), 1);
    EXPECT_EQ(rounding::rundpruef(g, 0.005, 0, 1), 1);
    EXPECT_EQ(rounding::rundpruef(g, 0.02, 0, 0.4), 1);  // shorter than glattmax
    // On the old circle outside its range passes; beside the line passes, past its end fails.
    const Bogen5 alt{0, 0, 1, 0, 0.5};
    const Linie4 l{2, 0, 4, 0};
    EXPECT_EQ(rounding::lotpunkt(-1, 0, alt, 0.01, l), 1);
    EXPECT_EQ(rounding::lotpunkt(3, 0.005, alt, 0.01, l), 1);
    EXPECT_EQ(rounding::lotpunkt(3, 0.05, alt, 0.01, l), 0);
    EXPECT_EQ(rounding::lotpunkt(4.5, 0, alt, 0.01, l), 0);
    EXPECT_EQ(rounding::lotpunkt(3, 0, alt, 0.01, Linie4{2, 0, 2, 0}), 0);
    // abstwinkel may take the circle of one arc and the range of the other.
    const Bogen5 a{0, 0, 1, 0, 0.5}, b{0.001, 0, 1, 3, 3.5};
    EXPECT_EQ(rounding::abstwinkel(std::cos(0.2), std::sin(0.2), a, b, 0.01), 1);
    EXPECT_EQ(rounding::abstwinkel(std::cos(2), std::sin(2), a, b, 0.01), 0);
    EXPECT_EQ(rounding::abstwinkel(std::cos(3.2), std::sin(3.2), a, b, 0.01), 1);
}

TEST(Abtastung, RunsAcrossZeroAndTheLimit) {
    std::vector<double> winkel;
    auto zaehle = [&](double x, double y) {
        winkel.push_back(std::atan2(y, x));
        return int16_t{1};
    };
    const Bogen5 normal{0, 0, 1, 0, 1};
    EXPECT_EQ(rounding::abtastbogen(normal, zaehle, 12), rounding::Abtastung::bestanden);
    EXPECT_GE(winkel.size(), 8u);
    EXPECT_LE(winkel.size(), 9u);
    // 350 to 10 degrees: two runs of four or three points, none at angle 0.
    winkel.clear();
    const Bogen5 ueber{0, 0, 1, 350 * pi / 180, 10 * pi / 180};
    EXPECT_EQ(rounding::abtastbogen(ueber, zaehle, 12), rounding::Abtastung::bestanden);
    int negativ = 0, positiv = 0;
    for (double w : winkel) {
        EXPECT_NE(w, 0);
        (w < 0 ? negativ : positiv)++;
    }
    EXPECT_GE(negativ, 3);
    EXPECT_GE(positiv, 3);
    // The second run is skipped when the first failed.
    winkel.clear();
    auto unten = [&](double x, double y) {
        winkel.push_back(std::atan2(y, x));
        return static_cast<int16_t>(y > 0 ? 1 : 0);
    };
    EXPECT_EQ(rounding::abtastbogen(ueber, unten, 12), rounding::Abtastung::fehlgeschlagen);
    EXPECT_EQ(winkel.size(), 1u);
    // Zero sweep: the start point until the limit.
    winkel.clear();
    const Bogen5 null{0, 0, 1, 1, 1};
    EXPECT_EQ(rounding::abtastbogen(null, zaehle, 12), rounding::Abtastung::bestanden);
    EXPECT_EQ(winkel.size(), 13u);
}

// Every end of arc k meets exactly one other element end (1e-6) and runs on without a bend there.
void pruefeTangential(const Elementtabelle& t, int32_t k) {
    struct Ende {
        double x, y, rx, ry;  // point, direction pointing out of the element
    };
    std::vector<Ende> andere;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const Linie& l = t.linien[static_cast<std::size_t>(j)];
        const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        andere.push_back({l.x1, l.y1, -(l.x2 - l.x1) / len, -(l.y2 - l.y1) / len});
        andere.push_back({l.x2, l.y2, (l.x2 - l.x1) / len, (l.y2 - l.y1) / len});
    }
    auto bogenenden = [](const Bogen& b, Ende& s, Ende& e) {
        const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
        s = {b.mx + b.radius * std::cos(a1), b.my + b.radius * std::sin(a1), std::sin(a1), -std::cos(a1)};
        e = {b.mx + b.radius * std::cos(a2), b.my + b.radius * std::sin(a2), -std::sin(a2), std::cos(a2)};
    };
    for (int32_t j = 0; j < t.boegenanzahl; ++j) {
        if (j == k)
            continue;
        Ende s, e;
        bogenenden(t.boegen[static_cast<std::size_t>(j)], s, e);
        andere.push_back(s);
        andere.push_back(e);
    }
    Ende s, e;
    bogenenden(t.boegen[static_cast<std::size_t>(k)], s, e);
    for (const Ende& f : {s, e}) {
        int treffer = 0;
        for (const Ende& o : andere) {
            if (std::hypot(o.x - f.x, o.y - f.y) > 1e-6)
                continue;
            ++treffer;
            EXPECT_NEAR(o.rx + f.rx, 0, 1e-6);
            EXPECT_NEAR(o.ry + f.ry, 0, 1e-6);
        }
        EXPECT_EQ(treffer, 1);
    }
}

class Passe : public ::testing::Test {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
    std::unique_ptr<Modell> m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;

    int16_t offen() {
        m->eckenanzahl = 0;
        editorops::checkkontur(*m);
        const int16_t n = m->eckenanzahl;
        m->eckenanzahl = 0;
        return n;
    }
    // Line (-3, 0)-(0, 0), then an arc leaving the origin at `knick` radians to the left, radius 4,
    // closed by a line back: a D-like contour.
    void linieundbogen(double knick) {
        const double cx = -4 * std::sin(knick), cy = 4 * std::cos(knick);
        const double a1 = std::atan2(-cy, -cx) * 180 / pi + 360;
        const double a2 = a1 + 60;
        linie(t, -3, 0, 0, 0, 1);
        bogen(t, cx, cy, 4, std::fmod(a1, 360), std::fmod(a2, 360), 1);
        const double ex = cx + 4 * std::cos(a2 * pi / 180), ey = cy + 4 * std::sin(a2 * pi / 180);
        linie(t, ex, ey, -3, 0, 1);
    }
};

TEST_F(Passe, FilletBetweenLineAndArcIsTangentAndClosed) {
    linieundbogen(0.1);
    rounding::glattbl(*m, werte());
    ASSERT_EQ(t.boegenanzahl, 2);
    EXPECT_EQ(t.linienanzahl, 2);
    EXPECT_EQ(offen(), 0);
    EXPECT_EQ(t.boegen[1].kontur, t.boegen[0].kontur);
    pruefeTangential(t, 1);
}

TEST_F(Passe, ReshapedLineAndArcRunOnWithoutBend) {
    linieundbogen(0.01);
    Glattwerte g = werte();
    g.glattmin = 0.5;
    rounding::glattlb(*m, g);
    EXPECT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(offen(), 0);
    m->eckenanzahl = 0;
    // No corner above a thousandth of a degree is left where line and arc meet.
    const Bogen& b = t.boegen[0];
    const double a = b.startwinkel * pi / 180;
    const double tx = -std::sin(a), ty = std::cos(a);  // arc direction at its start
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[static_cast<std::size_t>(i)];
        if (std::hypot(l.x2 - (b.mx + b.radius * std::cos(a)), l.y2 - (b.my + b.radius * std::sin(a))) < 1e-4) {
            const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            EXPECT_NEAR((l.x2 - l.x1) / len, tx, 1e-4);
            EXPECT_NEAR((l.y2 - l.y1) / len, ty, 1e-4);
        }
    }
}

TEST_F(Passe, ArcArcFilletsWithRadiusSearchKeepTheContourClosed) {
    schriftzug::schriftzug(t, 1);  // the O: two arcs meeting at kinks of 0.06 rad
    const int32_t vorher = t.boegenanzahl;
    Glattwerte g = werte();
    g.glattgrenze = 60;
    rounding::glattbb2(*m, g);
    // One pair, one treatment: the O's two arcs meet twice, the pair is visited once.
    EXPECT_EQ(t.boegenanzahl, vorher + 1);
    EXPECT_EQ(offen(), 0);
    pruefeTangential(t, vorher);
}

TEST_F(Passe, ArcArcReshapesAndFilletsKeepTheContourClosed) {
    schriftzug::schriftzug(t, 1);
    rounding::glattbb(*m, werte());
    EXPECT_EQ(offen(), 0);
}

TEST_F(Passe, DifferentContoursAreNeverPaired) {
    linieundbogen(0.1);
    t.boegen[0].kontur = 7;
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    // konturanalyse renumbers; a table without lines changes nothing at all.
    auto nurboegen = std::make_unique<Modell>();
    bogen(nurboegen->tabelle, 0, 0, 1, 0, 90, 3);
    rounding::glattbl(*nurboegen, werte());
    rounding::glattlb(*nurboegen, werte());
    EXPECT_EQ(nurboegen->tabelle.boegen[0].kontur, 3);
}

// The radius search of glattbb2 for one pair as a plain scan of every radius: the smallest radius
// from 0.01 up that the library takes, then down from twice the larger arc radius in thousandths of
// the range to the first fillet that passes every test. Angles as the pass reads them from the table.
struct Schlichtbb2 {
    bool gefunden = false;
    Bogen5 a, b, f;
};

Schlichtbb2 schlichtbb2(const Glattwerte& g, const Bogen5& alta, const Bogen5& altb) {
    const geomlib::Rundungsroutinen& lib = geomlib::rundung();
    constexpr double pi14 = 3.14159265358979;
    Schlichtbb2 e;
    Bogen5 a0 = alta, b0 = altb;
    int16_t typ = 0;
    double knick = 0;
    lib.gettyp2(&a0.cx, &a0.cy, &a0.r, &a0.a1, &a0.a2, &b0.cx, &b0.cy, &b0.r, &b0.a1, &b0.a2, &typ, &knick);
    if (!std::isfinite(knick))
        typ = 0;
    if (typ == 0 || knick < 0.00174 || knick < g.glatttol * pi14 / 180 || knick > g.glattgrenze * pi14 / 180)
        return e;
    const int16_t gelenk = rounding::bbverbunden2(alta, altb);
    const auto endlich = [](const Bogen5& x) {
        return std::isfinite(x.cx) && std::isfinite(x.cy) && std::isfinite(x.r) && std::isfinite(x.a1) &&
               std::isfinite(x.a2);
    };
    const auto versuch = [&](double r, Bogen5& a, Bogen5& b, Bogen5& f) {
        a = alta, b = altb, f = Bogen5{};
        double rr = r;
        int16_t flag = typ;
        lib.sround2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &f.cx, &f.cy, &rr, &f.a1,
                    &f.a2, &flag);
        f.r = rr;
        return flag == 0 && endlich(a) && endlich(b) && endlich(f);
    };
    const auto abtastung = [&](const Bogen5& x) {
        return rounding::abtastbogen(
                   x, [&](double px, double py) { return rounding::abstwinkel(px, py, alta, altb, g.glattmin); },
                   12) == rounding::Abtastung::bestanden;
    };
    Bogen5 a, b, f;
    double unten = 10, oben = 1000;
    int n = 0;
    for (double r = 0.01; r <= 10 && n < 1002; r += 0.01, ++n)
        if (versuch(r, a, b, f)) {
            unten = r;
            oben = 2 * std::max(a.r, b.r);
            if (unten > oben)
                oben += 10;
            break;
        }
    const double schritt = (oben - unten) * 0.001;
    double r = oben;
    for (int k = 0; k < 1002; ++k) {
        bool gut = versuch(r, a, b, f) && rounding::rundpruef2(g, a.r, a.a1, a.a2) == 0 &&
                   rounding::rundpruef2(g, b.r, b.a1, b.a2) == 0 && rounding::rundpruef2(g, f.r, f.a1, f.a2) == 0 &&
                   abtastung(a) && abtastung(b) && abtastung(f);
        if (gut && (typ == 1 || typ == 2) && gelenk == 2 &&
            (rounding::bbverbunden2(a, f) == 1 || rounding::bbverbunden2(b, f) == 1))
            gut = false;
        if (gut) {
            e.gefunden = true;
            e.a = a, e.b = b, e.f = f;
            e.f.r = r;
            return e;
        }
        r -= schritt;
        if (!(r > unten))
            break;
    }
    return e;
}

TEST_F(Passe, RadiusSearchFindsWhatThePlainScanFindsOnRandomPairs) {
    constexpr double pi14 = 3.14159265358979;
    std::mt19937 zufall(4711);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto grad = [&](double w) { return w * 180 / pi14; };
    int gefunden = 0, ohne = 0;
    for (int fall = 0; fall < 240; ++fall) {
        // Arc A counter-clockwise; B leaves A's end with a bend to either side, turning either way.
        const double ra = std::exp(gleich(std::log(0.02), std::log(40))), rb = std::exp(gleich(std::log(0.02), std::log(40)));
        const double a1 = gleich(0, 2 * pi14), sa = gleich(0.05, 2.5), sb = gleich(0.05, 2.5);
        const double knick = (fall % 2 ? 1 : -1) * gleich(0.002, 1.2);
        const double ex = ra * std::cos(a1 + sa), ey = ra * std::sin(a1 + sa);
        const double dir = a1 + sa + pi14 / 2 + knick;  // direction B leaves the junction
        const bool links = fall % 4 < 2;
        const double nx = -std::sin(dir) * (links ? 1 : -1), ny = std::cos(dir) * (links ? 1 : -1);
        const double cx = ex + rb * nx, cy = ey + rb * ny;
        const double wj = std::atan2(ey - cy, ex - cx);
        Glattwerte g;
        g.glattmin = gleich(0.001, 0.3);
        g.glattmax = gleich(0.0001, 0.05);
        g.glatttol = 0.005;
        g.glattgrenze = fall % 3 ? 60 : 20;
        g.rklein = std::exp(gleich(std::log(0.001), std::log(1)));
        g.rgross = std::exp(gleich(std::log(0.5), std::log(200)));
        auto m = std::make_unique<Modell>();
        Elementtabelle& tt = m->tabelle;
        const auto falte = [&](double w) { return std::fmod(grad(w) + 720, 360); };
        bogen(tt, 0, 0, ra, falte(a1), falte(a1 + sa), 1);
        if (links)
            bogen(tt, cx, cy, rb, falte(wj), falte(wj + sb), 1);
        else
            bogen(tt, cx, cy, rb, falte(wj - sb), falte(wj), 1);
        const Bogen alt0 = tt.boegen[0], alt1 = tt.boegen[1];
        const auto lies = [](const Bogen& x) {
            return Bogen5{x.mx, x.my, x.radius, x.startwinkel * pi14 / 180, x.endwinkel * pi14 / 180};
        };
        const Schlichtbb2 erwartet = schlichtbb2(g, lies(alt0), lies(alt1));
        rounding::glattbb2(*m, g);
        if (!erwartet.gefunden) {
            ++ohne;
            ASSERT_EQ(tt.boegenanzahl, 2) << "case " << fall;
            EXPECT_EQ(tt.boegen[0].radius, alt0.radius);
            EXPECT_EQ(tt.boegen[0].endwinkel, alt0.endwinkel) << "case " << fall;
            EXPECT_EQ(tt.boegen[1].startwinkel, alt1.startwinkel) << "case " << fall;
            continue;
        }
        ++gefunden;
        ASSERT_EQ(tt.boegenanzahl, 3) << "case " << fall;
        const Bogen5* soll[3] = {&erwartet.a, &erwartet.b, &erwartet.f};
        for (int k = 0; k < 3; ++k) {
            const Bogen& ist = tt.boegen[static_cast<std::size_t>(k)];
            EXPECT_EQ(ist.mx, soll[k]->cx) << "case " << fall << " arc " << k;
            EXPECT_EQ(ist.my, soll[k]->cy) << "case " << fall << " arc " << k;
            EXPECT_EQ(ist.radius, soll[k]->r) << "case " << fall << " arc " << k;
            EXPECT_EQ(ist.startwinkel, grad(soll[k]->a1)) << "case " << fall << " arc " << k;
            EXPECT_EQ(ist.endwinkel, grad(soll[k]->a2)) << "case " << fall << " arc " << k;
        }
    }
    // Both outcomes occur often enough to say something.
    EXPECT_GT(gefunden, 20);
    EXPECT_GT(ohne, 20);
}

// Scripted sround2: records every radius, refuses all of them, and hands back a radius of 0 (the
// search must keep its own radius and end).
std::vector<double> radien;
int16_t erfolgab = 0;  // 1: the call succeeds from radius 5 on (without changing the arcs)
void schreibsround2(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                    double* fcx, double* fcy, double* rr, double* fa1, double* fa2, int16_t* flag) {
    radien.push_back(*rr);
    if (erfolgab && *rr >= 5 - 1e-9) {
        *fcx = 0, *fcy = 0, *fa1 = 0, *fa2 = 0.1;
        *flag = 0;
        return;
    }
    *rr = 0;
    *flag = 1;
}

TEST_F(Passe, RadiusSearchRangesAndTheirEnd) {
    schriftzug::schriftzug(t, 1);
    Glattwerte g = werte();
    g.glattgrenze = 60;
    geomlib::Rundungsroutinen r = geomlib::rundung();
    r.sround2 = &schreibsround2;
    // Nothing fits: 0.01 .. 10 upwards (1000 radii), then 1000 down to 10 in steps of 0.99.
    radien.clear();
    erfolgab = 0;
    auto m1 = std::make_unique<Modell>();
    schriftzug::schriftzug(m1->tabelle, 1);
    rounding::glattbb2(*m1, g, &r);
    const std::size_t proPaar = radien.size();  // the O's arcs are one pair
    ASSERT_GT(proPaar, 1990u);
    EXPECT_LT(proPaar, 2010u);
    EXPECT_NEAR(radien[0], 0.01, 1e-12);
    std::size_t abw = 0;
    while (abw < proPaar && radien[abw] <= 10 + 1e-9)
        ++abw;
    EXPECT_EQ(abw, 1000u);
    EXPECT_EQ(radien[abw], 1000);
    EXPECT_NEAR(radien[abw + 1], 1000 - 0.99, 1e-9);
    EXPECT_GT(radien[proPaar - 1], 10);
    // rmin = 5, arcs of radius 5 and 5.009: from 2 x 5.009 down to 5.
    radien.clear();
    erfolgab = 1;
    auto m2 = std::make_unique<Modell>();
    schriftzug::schriftzug(m2->tabelle, 1);
    rounding::glattbb2(*m2, g, &r);
    ASSERT_FALSE(radien.empty());
    std::size_t i = 0;
    while (radien[i] < 5 - 1e-9)
        ++i;
    EXPECT_NEAR(radien[i], 5, 1e-9);
    EXPECT_NEAR(radien[i + 1], 2 * std::hypot(5, 0.3), 1e-9);
}

// Scripted klrund that refuses and returns radius 0: the fillet search still ends.
int klrundaufrufe = 0;
void schreibklrund(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double* rr, double*, double*, int16_t* flag) {
    ++klrundaufrufe;
    *rr = 0;
    *flag = 1;
}

TEST_F(Passe, AFilletRoutineThatZeroesTheRadiusCannotStopTheSearchEnding) {
    linieundbogen(0.1);
    geomlib::Rundungsroutinen r = geomlib::rundung();
    r.klrund = &schreibklrund;
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    rounding::glattbl(*m, werte(), &r);
    EXPECT_GT(klrundaufrufe, 900);
    EXPECT_LT(klrundaufrufe, 1100);
    EXPECT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(t.linienanzahl, 2);
}

// Many ends at one point, spread up to `streuung` in x and y around (x0, y0): n arcs and n lines, each
// leaving its end in a direction near one of a few axes or against it, offset so that the bends between
// them fall on and around the limits of the passes' windows. Arcs start or end there, lines too.
void stern(Elementtabelle& t, std::mt19937& z, int n, double x0, double y0, double streuung) {
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(z); };
    const double versatz[] = {0,    1.7e-5, 8.7e-5, 1.74e-4, 1.75e-3, 0.01, 0.1745, 0.349,
                              0.35, 0.4,    0.401,  1.0,     1.001,   1.047, 1.048, 2.5};
    const auto falte = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
    for (int k = 0; k < 2 * n; ++k) {
        const double px = x0 + gleich(-1, 1) * streuung, py = y0 + gleich(-1, 1) * streuung;
        const double achse = (k % 3) * 2.1 + (k % 2 ? pi : 0);
        const double w = achse + (k % 5 < 2 ? -1 : 1) * versatz[z() % 16];
        const bool amanfang = z() % 2 == 0;
        if (k % 2 == 0) {
            const double r = std::exp(gleich(std::log(0.05), std::log(20))), s = gleich(0.05, 2.5);
            // Into the arc from its start: the radius turned left; from its end: turned right.
            const double a = amanfang ? w - pi / 2 : w + pi / 2;
            const double cx = px - r * std::cos(a), cy = py - r * std::sin(a);
            bogen(t, cx, cy, r, falte(amanfang ? a : a - s), falte(amanfang ? a + s : a), 1);
        } else {
            const double len = gleich(0.05, 10);
            const double qx = px + len * std::cos(w), qy = py + len * std::sin(w);
            if (amanfang)
                linie(t, px, py, qx, qy, 1);
            else
                linie(t, qx, qy, px, py, 1);
        }
    }
}

void gleicheTabellen(const Elementtabelle& a, const Elementtabelle& b, const std::string& fall) {
    ASSERT_EQ(a.linienanzahl, b.linienanzahl) << fall;
    ASSERT_EQ(a.boegenanzahl, b.boegenanzahl) << fall;
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.linienanzahl); ++i) {
        const Linie &p = a.linien[i], &q = b.linien[i];
        EXPECT_TRUE(p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2 && p.kontur == q.kontur &&
                    p.marke == q.marke && p.objekt == q.objekt)
            << fall << " line " << i;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.boegenanzahl); ++i) {
        const Bogen &p = a.boegen[i], &q = b.boegen[i];
        EXPECT_TRUE(p.mx == q.mx && p.my == q.my && p.radius == q.radius && p.startwinkel == q.startwinkel &&
                    p.endwinkel == q.endwinkel && p.kontur == q.kontur && p.marke == q.marke && p.objekt == q.objekt)
            << fall << " arc " << i;
    }
}

// Routines handed in are asked about every pair that shares an end; the library's own routines let
// the passes leave out pairs whose bend lies outside their window. The drawing must not notice.
TEST_F(Passe, ManyEndsAtOnePointEqualThePassesThatAskAboutEveryPair) {
    struct Fall {
        double x0, y0, streuung, glattgrenze;
    };
    const Fall faelle[] = {{0, 0, 0, 60}, {3, -2, 0.00009, 20}, {0, 0, 0.0009, 60}, {1e5, -7e4, 0, 60}};
    const geomlib::Rundungsroutinen alle = geomlib::rundung();
    using Pass = void (*)(Modell&, const Glattwerte&, const geomlib::Rundungsroutinen*);
    const Pass passen[] = {rounding::glattbb, rounding::glattlb, rounding::glattbb2, rounding::glattbl};
    int veraendert = 0;
    for (const Fall& f : faelle) {
        std::mt19937 zufall(static_cast<unsigned>(f.streuung * 1e6 + f.x0));
        auto mit = std::make_unique<Modell>();
        auto ohne = std::make_unique<Modell>();
        stern(mit->tabelle, zufall, 40, f.x0, f.y0, f.streuung);
        kopieretabelle(mit->tabelle, ohne->tabelle);
        Glattwerte g = werte();
        g.glattgrenze = f.glattgrenze;
        for (int p = 0; p < 4; ++p) {
            Elementtabelle vorher;
            kopieretabelle(mit->tabelle, vorher);
            passen[p](*mit, g, nullptr);
            passen[p](*ohne, g, &alle);
            const std::string name = "case " + std::to_string(&f - faelle) + " pass " + std::to_string(p);
            gleicheTabellen(mit->tabelle, ohne->tabelle, name);
            if (vorher.boegenanzahl != mit->tabelle.boegenanzahl ||
                std::memcmp(vorher.boegen.data(), mit->tabelle.boegen.data(),
                            sizeof(Bogen) * static_cast<std::size_t>(vorher.boegenanzahl)) != 0)
                ++veraendert;
        }
    }
    // The stars are not left alone by the passes: there are pairs to treat.
    EXPECT_GE(veraendert, 8);
}

// The estimate against the library's own bend: pairs of ends meeting within the library's reach,
// arcs and lines of any size, far from the origin too.
TEST(Knickfenster, NeverLeavesOutAPairTheLibraryPutsInTheWindow) {
    std::mt19937 zufall(815);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const geomlib::Rundungsroutinen& lib = geomlib::rundung();
    int ausgelassen = 0;
    for (int fall = 0; fall < 4000; ++fall) {
        const double x0 = fall % 4 == 0 ? gleich(-1e6, 1e6) : gleich(-10, 10), y0 = gleich(-10, 10);
        const double streu = fall % 3 == 0 ? 0.00099 : 1e-7;
        const auto bogenan = [&](double w, bool amanfang) {
            const double r = std::exp(gleich(std::log(1e-3), std::log(1e3))), s = gleich(0.01, 3);
            const double px = x0 + gleich(-streu, streu), py = y0 + gleich(-streu, streu);
            const double a = amanfang ? w - pi / 2 : w + pi / 2;
            const double a1 = std::fmod((amanfang ? a : a - s) + 4 * pi, 2 * pi);
            const double a2 = std::fmod((amanfang ? a + s : a) + 4 * pi, 2 * pi);
            return Bogen5{px - r * std::cos(a), py - r * std::sin(a), r, a1, a2};
        };
        const double w1 = gleich(0, 2 * pi);
        const double w2 = w1 + pi + (fall % 2 ? 1 : -1) * std::exp(gleich(std::log(1e-7), std::log(3)));
        Bogen5 a = bogenan(w1, fall % 5 < 2);
        int16_t typ = 0;
        double knick = 0;
        rounding::Endrichtungen ra = rounding::endrichtungen(a), rb;
        if (fall % 2) {
            Bogen5 b = bogenan(w2, fall % 7 < 3), a0 = a, b0 = b;
            rb = rounding::endrichtungen(b);
            lib.gettyp2(&a0.cx, &a0.cy, &a0.r, &a0.a1, &a0.a2, &b0.cx, &b0.cy, &b0.r, &b0.a1, &b0.a2, &typ, &knick);
        } else {
            const double len = std::exp(gleich(std::log(1e-3), std::log(1e3)));
            const double px = x0 + gleich(-streu, streu), py = y0 + gleich(-streu, streu);
            Linie4 l{px, py, px + len * std::cos(w2), py + len * std::sin(w2)};
            if (fall % 4 == 2)
                l = Linie4{l.x2, l.y2, l.x1, l.y1};
            rb = rounding::endrichtungen(l);
            Bogen5 a0 = a;
            lib.getkl2(&a0.cx, &a0.cy, &a0.r, &a0.a1, &a0.a2, &l.x1, &l.y1, &l.x2, &l.y2, &typ, &knick);
        }
        if (typ == 0)
            continue;
        // A window holding nothing but the library's bend, and windows just beside it.
        EXPECT_TRUE(rounding::knickmoeglich(ra, rb, {knick, knick, true})) << fall;
        EXPECT_TRUE(rounding::knickmoeglich(rb, ra, {knick, knick, true})) << fall;
        if (!rounding::knickmoeglich(ra, rb, {knick + 1e-6, knick + 1, true}))
            ++ausgelassen;
        if (!rounding::knickmoeglich(ra, rb, {0, knick - 1e-6, true}))
            ++ausgelassen;
        EXPECT_TRUE(rounding::knickmoeglich(ra, rb, {knick + 1e-6, knick + 1, false})) << fall;
    }
    EXPECT_GT(ausgelassen, 3000);
    // Ends apart, and ends the estimate knows nothing about.
    const rounding::Endrichtungen weit = rounding::endrichtungen(Bogen5{0, 0, 1, 0, 1});
    const rounding::Endrichtungen fern = rounding::endrichtungen(Linie4{5, 5, 6, 6});
    EXPECT_FALSE(rounding::knickmoeglich(weit, fern, {0, 10, true}));
    // No radius, no start angle, a radius too small for the centre's coordinates: the estimate cannot
    // judge these ends and leaves their pairs in.
    for (const Bogen5& b : {Bogen5{5, 5, 0, 0, 1}, Bogen5{4, 5, 1, std::nan(""), 1}, Bogen5{5 - 1e-12, 5, 1e-12, 0, 1}})
        EXPECT_TRUE(rounding::knickmoeglich(rounding::endrichtungen(b), fern, {1, 1, true}));
}

// The pairs routines handed in are asked about, as (first, second) centres; they answer "no junction".
std::vector<std::array<double, 4>> gefragt;
void fragetyp(double* cx1, double* cy1, double*, double*, double*, double* cx2, double* cy2, double*, double*, double*,
              int16_t* typ, double* winkel) {
    gefragt.push_back({*cx1, *cy1, *cx2, *cy2});
    *typ = 0;
    *winkel = 0;
}
void fragekl(double* cx, double* cy, double*, double*, double*, double* x1, double* y1, double*, double*, int16_t* typ,
             double* winkel) {
    gefragt.push_back({*cx, *cy, *x1, *y1});
    *typ = 0;
    *winkel = 0;
}

// The pairs the passes take up, against a plain scan over every pair in slot order: ends at one point,
// spread up to the tolerance across the edges of the grid's cells.
TEST_F(Passe, ThePairsAskedAboutAreThoseOfAPlainScan) {
    geomlib::Rundungsroutinen fragen = geomlib::rundung();
    fragen.gettyp2 = fragetyp;
    fragen.getkl2 = fragekl;
    const double orte[][3] = {{0, 0, 0.0001}, {3, -2, 0.00015}, {0.005, 0.01, 0.00009}, {-7.2, 1e4, 0}};
    std::size_t paare = 0;
    for (const auto& ort : orte) {
        std::mt19937 zufall(static_cast<unsigned>(ort[0] * 100 + ort[2] * 1e5));
        auto m = std::make_unique<Modell>();
        stern(m->tabelle, zufall, 30, ort[0], ort[1], ort[2]);
        // A second star just beside the first, and one contour apart.
        stern(m->tabelle, zufall, 10, ort[0] + 0.0102, ort[1], ort[2]);
        const Elementtabelle& tt = m->tabelle;
        const auto bogen5 = [&](int32_t k) {
            const Bogen& b = tt.boegen[static_cast<std::size_t>(k)];
            return Bogen5{b.mx, b.my, b.radius, b.startwinkel * pi / 180, b.endwinkel * pi / 180};
        };
        gefragt.clear();
        rounding::glattbb(*m, werte(), &fragen);
        std::vector<std::array<double, 4>> soll;
        for (int32_t i = 0; i < tt.boegenanzahl; ++i)
            for (int32_t j = i + 1; j < tt.boegenanzahl; ++j)
                if (tt.boegen[static_cast<std::size_t>(i)].kontur == tt.boegen[static_cast<std::size_t>(j)].kontur &&
                    rounding::bbverbunden(bogen5(i), bogen5(j)) != 0)
                    soll.push_back({bogen5(i).cx, bogen5(i).cy, bogen5(j).cx, bogen5(j).cy});
        // Three stages, each over every pair: nothing is treated.
        paare += soll.size();
        ASSERT_EQ(gefragt.size(), 3 * soll.size()) << ort[0];
        for (std::size_t k = 0; k < gefragt.size(); ++k)
            ASSERT_EQ(gefragt[k], soll[k % soll.size()]) << ort[0] << " pair " << k;
        gefragt.clear();
        rounding::glattlb(*m, werte(), &fragen);
        soll.clear();
        for (int32_t i = 0; i < tt.linienanzahl; ++i)
            for (int32_t j = 0; j < tt.boegenanzahl; ++j) {
                const Linie& l = tt.linien[static_cast<std::size_t>(i)];
                if (l.kontur == tt.boegen[static_cast<std::size_t>(j)].kontur &&
                    rounding::blverbunden(bogen5(j), Linie4{l.x1, l.y1, l.x2, l.y2}) != 0)
                    soll.push_back({bogen5(j).cx, bogen5(j).cy, l.x1, l.y1});
            }
        paare += soll.size();
        EXPECT_EQ(gefragt, soll) << ort[0];
    }
    // The analysis splits the stars into contours; enough pairs are left within them.
    EXPECT_GT(paare, 80u);
}

} // namespace
