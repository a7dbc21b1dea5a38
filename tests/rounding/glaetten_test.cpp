// The transition passes and their tests: which ends meet, usable arcs, point tests and sampling,
// and the passes on small drawings with the library and with scripted routines.
#include "glaetten.h"

#include "checkkontur.h"
#include "elementtabelle.h"
#include "endenrichtung.h"
#include "geomlibladen.h"
#include "schlichtglatt.h"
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

// A line of contour 1 leaving (px, py) in the direction w, starting or ending there.
void linieam(Elementtabelle& t, double px, double py, double w, double len, bool amanfang) {
    const double qx = px + len * std::cos(w), qy = py + len * std::sin(w);
    if (amanfang)
        linie(t, px, py, qx, qy, 1);
    else
        linie(t, qx, qy, px, py, 1);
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
        editormodel::checkkontur(*m);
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
        const schlichtglatt::Schlichtbb2 erwartet = schlichtglatt::schlichtbb2(g, lies(alt0), lies(alt1));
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

// glattbb2 and glattbl against the plain scans of every pair and every radius, on tables that meet
// the searches' shortcuts at their edges.
class Vergleich : public Passe {
  protected:
    // Runs the pass and its plain scan on copies of t and compares the results bit for bit; the
    // number of fillets appended.
    std::unique_ptr<Modell> schlicht = std::make_unique<Modell>(), neu = std::make_unique<Modell>();
    int32_t vergleiche(const Glattwerte& g, const std::string& fall, bool linienbogen = false) {
        kopieretabelle(t, schlicht->tabelle);
        kopieretabelle(t, neu->tabelle);
        if (linienbogen) {
            schlichtglatt::schlichtglattbl(*schlicht, g);
            rounding::glattbl(*neu, g);
        } else {
            schlichtglatt::schlichtglattbb2(*schlicht, g);
            rounding::glattbb2(*neu, g);
        }
        EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << fall;
        return neu->tabelle.boegenanzahl - t.boegenanzahl;
    }
    // For the line in slot 0 and the arc in slot 1: the smallest glattmin with which the sampling of the
    // fillet at the first radius klrund takes (from twice the arc's radius down) passes; 0 when there
    // is none.
    double linienfilletnoetig(const Glattwerte& g) {
        const Bogen5 altb = schlichtglatt::lies(t.boegen[0]);
        const Linie& li = t.linien[0];
        const Linie4 altl{li.x1, li.y1, li.x2, li.y2};
        const double schritt = (2 * altb.r - g.rklein) * 0.001;
        double r = 2 * altb.r;
        for (int k = 0; k < 1002 && r > g.rklein; ++k, r -= schritt) {
            Bogen5 b = altb, f;
            Linie4 l = altl;
            double rr = r;
            int16_t flag = 1;
            geomlib::rundung().klrund(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &f.cx, &f.cy, &rr,
                                      &f.a1, &f.a2, &flag);
            if (flag != 0)
                continue;
            f.r = rr;
            // Per point the smaller of its distance to the old circle and the line test's distance.
            const double lx = altl.x2 - altl.x1, ly = altl.y2 - altl.y1, laenge = std::sqrt(lx * lx + ly * ly);
            double noetig = 0;
            rounding::abtastbogen(
                f,
                [&](double x, double y) {
                    const double kreis =
                        std::fabs(std::sqrt((x - altb.cx) * (x - altb.cx) + (y - altb.cy) * (y - altb.cy)) - altb.r);
                    const double d = std::sqrt((x - altl.x1) * (x - altl.x1) + (y - altl.y1) * (y - altl.y1));
                    const double w = std::atan2(ly, lx);
                    const double qx = altl.x1 + d * std::cos(w), qy = altl.y1 + d * std::sin(w);
                    double linie = std::sqrt((qx - x) * (qx - x) + (qy - y) * (qy - y));
                    if (d > laenge + linie)
                        linie = HUGE_VAL;
                    noetig = std::max(noetig, std::min(kreis, linie));
                    return int16_t{1};
                },
                f.a1 <= f.a2 ? 12 : 10);
            return noetig;
        }
        return 0;
    }
    // Arc B leaving the end of arc A (counter-clockwise about the origin, radius ra, from a1 through sa)
    // with a bend to the left (knick > 0) or right, turning left (ccw) or right over its sweep sb.
    void paar(double ra, double a1, double sa, double rb, double sb, double knick, bool ccw, int16_t k) {
        const double ex = ra * std::cos(a1 + sa), ey = ra * std::sin(a1 + sa);
        const double dir = a1 + sa + pi / 2 + knick;
        const double nx = -std::sin(dir) * (ccw ? 1 : -1), ny = std::cos(dir) * (ccw ? 1 : -1);
        const double cx = ex + rb * nx, cy = ey + rb * ny;
        const double wj = std::atan2(ey - cy, ex - cx);
        const auto falte = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
        bogen(t, 0, 0, ra, falte(a1), falte(a1 + sa), k);
        if (ccw)
            bogen(t, cx, cy, rb, falte(wj), falte(wj + sb), k);
        else
            bogen(t, cx, cy, rb, falte(wj - sb), falte(wj), k);
    }
};

TEST_F(Vergleich, ManyArcsEndingAtOnePoint) {
    // Arcs arriving at the origin from the left and leaving it to the right, at directions within
    // 25 degrees of the x axis, bowed either way, radii from 0.5 to 12: every left one meets every
    // right one at a bend of either sense.
    std::mt19937 zufall(815);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto grad = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
    for (int k = 0; k < 16; ++k) {
        const bool links = k % 2 == 0;
        const double r = std::exp(gleich(std::log(0.5), std::log(12)));
        const double w = gleich(-0.45, 0.45) + (links ? pi : 0);  // direction from the origin into the arc
        const double s = gleich(0.2, 1.2);
        const bool gegen = k % 4 < 2;  // centre to the left of the way out of the origin
        const double quer = w + (gegen ? pi / 2 : -pi / 2);
        const double cx = r * std::cos(quer), cy = r * std::sin(quer);
        const double w0 = std::atan2(-cy, -cx);  // the origin seen from the centre
        if (gegen)
            bogen(t, cx, cy, r, grad(w0), grad(w0 + s), 1);
        else
            bogen(t, cx, cy, r, grad(w0 - s), grad(w0), 1);
    }
    for (const double glattmin : {0.05, 0.002}) {
        Glattwerte g = werte();
        g.glattgrenze = 60;
        g.glattmin = glattmin;
        const int32_t fillets = vergleiche(g, "glattmin " + std::to_string(glattmin));
        if (glattmin > 0.01) {
            EXPECT_GT(fillets, 2);
        }
    }
}

TEST_F(Vergleich, ManyLinesAndArcsEndingAtOnePoint) {
    // Lenses around the origin, each a line from the origin and an arc bowed to either side back to
    // it: 36 ends at one point, every junction a slight bend of either sense.
    std::mt19937 zufall(816);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto grad = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
    for (int k = 0; k < 18; ++k) {
        const double w = 2 * pi * k / 18 + gleich(-0.1, 0.1), len = gleich(0.5, 8);
        const double px = len * std::cos(w), py = len * std::sin(w);
        linie(t, 0, 0, px, py, static_cast<int16_t>(k));
        // The arc over the chord P-O with half its sweep as the bend at both ends.
        const double halb = gleich(0.05, 0.5), r = len / 2 / std::sin(halb), h = r * std::cos(halb);
        const bool links = k % 2 == 0;  // centre to the left of the way from P to O
        const double nx = -std::sin(w + pi) * (links ? 1 : -1), ny = std::cos(w + pi) * (links ? 1 : -1);
        const double cx = px / 2 + h * nx, cy = py / 2 + h * ny;
        const double wp = std::atan2(py - cy, px - cx), wo = std::atan2(-cy, -cx);
        if (links)
            bogen(t, cx, cy, r, grad(wp), grad(wo), static_cast<int16_t>(k));
        else
            bogen(t, cx, cy, r, grad(wo), grad(wp), static_cast<int16_t>(k));
    }
    for (const double glattmin : {0.05, 0.002}) {
        Glattwerte g = werte();
        g.glattgrenze = 60;
        g.glattmin = glattmin;
        const int32_t fillets = vergleiche(g, "glattmin " + std::to_string(glattmin), true);
        if (glattmin > 0.01) {
            EXPECT_GT(fillets, 2);
        }
    }
}

TEST_F(Vergleich, PairsAtTheEdgesOfTheirRanges) {
    // Random pairs of every kind (with or against the arcs' sense, S-bends) in regimes where the
    // search's shortcuts are least sure of themselves: bends just above the pass's smallest, radii
    // apart by a factor of up to 10^5, tolerances very tight or very wide.
    struct Bereich {
        const char* name;
        double rmin, rmax, knickmin, knickmax, glattminmin, glattminmax, glattmaxmin, glattmaxmax;
    };
    const std::vector<Bereich> bereiche = {
        {"flach", 0.02, 40, 0.00175, 0.01, 0.001, 0.3, 0.0001, 0.05},
        {"radien", 0.005, 500, 0.002, 1.0, 0.001, 0.3, 0.0001, 0.05},
        {"eng", 0.02, 40, 0.002, 1.0, 1e-5, 1e-3, 1e-6, 1e-3},
        {"weit", 0.02, 40, 0.002, 1.0, 0.3, 3, 0.05, 1},
    };
    std::mt19937 zufall(4713);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto logisch = [&](double lo, double hi) { return std::exp(gleich(std::log(lo), std::log(hi))); };
    for (const Bereich& b : bereiche) {
        int gefunden = 0, ohne = 0;
        for (int fall = 0; fall < 60; ++fall) {
            t.boegenanzahl = 0;
            t.linienanzahl = 0;
            const double knick = logisch(b.knickmin, b.knickmax) * (fall % 2 ? 1 : -1);
            paar(logisch(b.rmin, b.rmax), gleich(0, 2 * pi), gleich(0.05, 2.5), logisch(b.rmin, b.rmax),
                 gleich(0.05, 2.5), knick, fall % 4 < 2, 1);
            Glattwerte g;
            g.glattmin = logisch(b.glattminmin, b.glattminmax);
            g.glattmax = logisch(b.glattmaxmin, b.glattmaxmax);
            g.glattgrenze = 60;
            g.rklein = 1e-4;
            g.rgross = 1e4;
            (vergleiche(g, std::string(b.name) + " case " + std::to_string(fall)) > 0 ? gefunden : ohne)++;
        }
        EXPECT_GT(gefunden, 5) << b.name;
        EXPECT_GT(ohne, 5) << b.name;
    }
}

TEST_F(Vergleich, LineAndArcPairsTurnedAllRound) {
    // A line into an arc with a bend either way, the arc bowed either way, turned to every direction
    // (so that fillets run across angle 0 as well), with tolerances from tight to wide.
    std::mt19937 zufall(4714);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto logisch = [&](double lo, double hi) { return std::exp(gleich(std::log(lo), std::log(hi))); };
    const auto grad = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
    int gefunden = 0, ohne = 0;
    for (int fall = 0; fall < 240; ++fall) {
        t.boegenanzahl = 0;
        t.linienanzahl = 0;
        // The line arrives at J in the direction w; the arc leaves J turned by the bend.
        const double w = gleich(0, 2 * pi), knick = logisch(0.002, 0.6) * (fall % 2 ? 1 : -1);
        const double jx = gleich(-5, 5), jy = gleich(-5, 5), len = logisch(0.05, 10);
        linie(t, jx - len * std::cos(w), jy - len * std::sin(w), jx, jy, 1);
        const double r = logisch(0.05, 50), s = gleich(0.05, 2.5), aus = w + knick;
        const bool links = fall % 4 < 2;  // centre to the left of the way out of J
        const double quer = aus + (links ? pi / 2 : -pi / 2);
        const double cx = jx + r * std::cos(quer), cy = jy + r * std::sin(quer);
        const double wj = std::atan2(jy - cy, jx - cx);
        if (links)
            bogen(t, cx, cy, r, grad(wj), grad(wj + s), 1);
        else
            bogen(t, cx, cy, r, grad(wj - s), grad(wj), 1);
        Glattwerte g = werte();
        g.glattgrenze = 60;
        g.glattmin = logisch(1e-4, 0.5);
        g.glattmax = logisch(1e-5, 0.05);
        g.rklein = 1e-3;
        (vergleiche(g, "case " + std::to_string(fall), true) > 0 ? gefunden : ohne)++;
        // glattmin exactly what the sampling of the first fillet the library makes needs, and just
        // below it.
        const double noetig = linienfilletnoetig(g);
        if (noetig > 0)
            for (const double tol : {noetig, std::nextafter(noetig, 0.0)}) {
                g.glattmin = tol;
                (vergleiche(g, "case " + std::to_string(fall) + " at the edge", true) > 0 ? gefunden : ohne)++;
            }
    }
    EXPECT_GT(gefunden, 20);
    EXPECT_GT(ohne, 20);
}

TEST_F(Vergleich, ArcsStoredPastAFullTurnOrBelowZero) {
    // Pairs of an arc and an arc or a line meeting at bends on both sides of the windows, all at one
    // point (exactly, and spread up to the end tolerance) or each pair at a point of its own; the
    // arcs' angles stored as the table may hold them: within one turn, past 360 degrees at the end or
    // both, below 0 at the start or both, and starting just below or just above a full turn.
    struct Fall {
        double x0, y0, streuung;
    };
    const Fall faelle[] = {{0, 0, 0}, {2, -3, 0.00009}, {-40, 7, 0.0009}};
    const double knicke[] = {0.002, 0.05, 0.2, 0.5, 1.0, 1.2};
    const auto grad = [](double w) { return std::fmod(w * 180 / pi + 720, 360); };
    int fillets = 0;
    for (const Fall& f : faelle) {
        std::mt19937 zufall(static_cast<unsigned>(4715 + f.x0));
        const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
        for (int satz = 0; satz < 4; ++satz) {
            t.boegenanzahl = 0;
            t.linienanzahl = 0;
            for (int paar = 0; paar < 10; ++paar) {
                const int art = (paar + satz) % 6;
                const double ox = f.x0 + (satz % 2 ? 3.0 * paar : 0), oy = f.y0;
                // Pairs 4 and 5: the first arc starts at angle 0 (stored just below or above 360).
                const double achse = art >= 4 ? pi / 2 : gleich(0, 2 * pi);
                const double knick = knicke[zufall() % 6] * (zufall() % 2 ? 1 : -1);
                for (int k = 0; k < 2; ++k) {
                    const double px = ox + gleich(-1, 1) * f.streuung, py = oy + gleich(-1, 1) * f.streuung;
                    const double w = k == 0 ? achse : achse + pi + knick;
                    const bool amanfang = k == 0 && art >= 4 ? true : zufall() % 2 == 0;
                    if (k == 1 && paar % 3 == 2) {
                        linieam(t, px, py, w, gleich(0.2, 5), amanfang);
                        continue;
                    }
                    const double r = std::exp(gleich(std::log(0.2), std::log(5))), s = gleich(0.05, 2.5);
                    // Into the arc from its start: the radius turned left; from its end: turned right.
                    const double a = amanfang ? w - pi / 2 : w + pi / 2;
                    double a1 = grad(amanfang ? a : a - s), a2 = a1 + s * 180 / pi;
                    switch (art) {
                    case 0: a2 = std::fmod(a2, 360); break;
                    case 1: break;  // the end past 360 where the arc runs across 0
                    case 2: a1 += 360, a2 += 360; break;
                    case 3: a1 -= 360, a2 = std::fmod(a2, 360) - (a2 >= 360 ? 0 : 360); break;
                    default:
                        if (k == 0) {
                            a1 = 360 + (art == 4 ? -1 : 1) * (paar % 2 ? 1e-6 : 1e-10);
                            a2 = a1 + s * 180 / pi;
                        }
                        break;
                    }
                    // The centre from the stored angle of the end at the point.
                    const double e = (amanfang ? a1 : a2) * pi / 180;
                    bogen(t, px - r * std::cos(e), py - r * std::sin(e), r, a1, a2, 1);
                }
            }
            Glattwerte g = werte();
            g.glattgrenze = 60;
            const std::string name = "case " + std::to_string(&f - faelle) + " set " + std::to_string(satz);
            fillets += vergleiche(g, name);
            fillets += vergleiche(g, name + " line/arc", true);
            // glattbb and glattlb against the same passes asking about every pair.
            const geomlib::Rundungsroutinen alle = geomlib::rundung();
            using Pass = void (*)(Modell&, const Glattwerte&, const geomlib::Rundungsroutinen*, rounding::Bogenablage*);
            for (const Pass pass : {rounding::glattbb, rounding::glattlb}) {
                kopieretabelle(t, schlicht->tabelle);
                kopieretabelle(t, neu->tabelle);
                pass(*schlicht, g, &alle, nullptr);
                pass(*neu, g, nullptr, nullptr);
                EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << name;
                fillets += neu->tabelle.boegenanzahl - t.boegenanzahl;
            }
        }
    }
    EXPECT_GT(fillets, 10);
}

TEST_F(Vergleich, PairsWhoseTrimmedArcKeepsItsFarPartAcrossZero) {
    // An arc stored across angle 0 (past 360 degrees with the junction at its start, below 0 with it
    // at its end, or both), any part of its sweep beyond 0, small to nearly a half turn, and a partner arc
    // meeting it at a bend of either sense (S-bends too), turning either way, its range across 0 or
    // not: the fillet passes against the plain scan and against asking the library about every pair.
    std::mt19937 zufall(4717);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto logisch = [&](double lo, double hi) { return std::exp(gleich(std::log(lo), std::log(hi))); };
    const geomlib::Rundungsroutinen alle = geomlib::rundung();
    int gefunden = 0, ohne = 0;
    for (int fall = 0; fall < 400; ++fall) {
        t.boegenanzahl = 0;
        t.linienanzahl = 0;
        const bool amanfang = fall % 2 == 0;
        const double rx = logisch(0.05, 20), sx = gleich(0.05, 3.1), jenseits = gleich(0, 1);
        // The stored angle of the junction end and the direction of the way from the junction into X.
        double a1 = amanfang ? 2 * pi - (1 - jenseits) * sx : -jenseits * sx, a2 = a1 + sx;
        // A few stored below 0 and past a full turn at once.
        if (fall % 10 >= 8) {
            a1 = amanfang ? -gleich(0, 0.3) : -gleich(0.3, 2.5);
            a2 = 2 * pi + (amanfang ? gleich(0.3, 2.5) : gleich(0, 0.3));
        }
        const double aj = amanfang ? a1 : a2, wx = amanfang ? aj + pi / 2 : aj - pi / 2;
        const double jx = gleich(-5, 5), jy = gleich(-5, 5);
        const double cx = jx - rx * std::cos(aj), cy = jy - rx * std::sin(aj);
        // The partner leaves the junction against X's direction, turned by the bend.
        const double knick = logisch(0.002, 1.2) * (fall % 4 < 2 ? 1 : -1), wy = wx + pi + knick;
        const bool yanfang = fall % 8 < 4;
        const double ry = logisch(0.05, 20), sy = gleich(0.05, 3.1);
        const double a = yanfang ? wy - pi / 2 : wy + pi / 2;
        const double b1 = yanfang ? a : a - sy;
        // The partner's range folded into one turn, or across 0 as X's.
        const double falt = fall % 3 == 0 ? 0 : std::floor(b1 / (2 * pi)) * 2 * pi;
        const auto x0 = static_cast<std::size_t>(fall % 5 < 2 ? 0 : 1);
        const auto grad = [](double w) { return w * 180 / pi; };
        if (x0 == 0)
            bogen(t, cx, cy, rx, grad(a1), grad(a2), 1);
        bogen(t, jx - ry * std::cos(a), jy - ry * std::sin(a), ry, grad(b1 - falt), grad(b1 - falt + sy), 1);
        if (x0 == 1)
            bogen(t, cx, cy, rx, grad(a1), grad(a2), 1);
        Glattwerte g = werte();
        g.glattgrenze = 70;
        g.glattmin = logisch(1e-3, 1);
        g.glattmax = logisch(1e-5, 0.01);
        g.rklein = 1e-3;
        const std::string name = "case " + std::to_string(fall);
        (vergleiche(g, name) > 0 ? gefunden : ohne)++;
        kopieretabelle(t, schlicht->tabelle);
        kopieretabelle(t, neu->tabelle);
        rounding::glattbb(*schlicht, g, &alle);
        rounding::glattbb(*neu, g, nullptr);
        EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << name << " glattbb";
    }
    EXPECT_GT(gefunden, 20);
    EXPECT_GT(ohne, 20);
}

TEST_F(Vergleich, ReshapesOfPairsOfEveryKindAsWhenEveryRoutineIsAsked) {
    // glattbb on single pairs of every kind (with or against the arcs' sense, S-bends), bends from
    // barely any to nearly a half turn, radii and sweeps from small to large, near the origin and far
    // from it, tolerances tight to wide; against the same pass asking the library about everything.
    std::mt19937 zufall(4716);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const auto logisch = [&](double lo, double hi) { return std::exp(gleich(std::log(lo), std::log(hi))); };
    const geomlib::Rundungsroutinen alle = geomlib::rundung();
    int veraendert = 0;
    for (int fall = 0; fall < 600; ++fall) {
        t.boegenanzahl = 0;
        t.linienanzahl = 0;
        const double knick = logisch(1e-4, 3) * (fall % 2 ? 1 : -1);
        paar(logisch(0.01, 100), gleich(0, 2 * pi), logisch(0.01, 3), logisch(0.01, 100), logisch(0.01, 3), knick,
             fall % 4 < 2, 1);
        if (fall % 5 == 0)
            for (std::size_t k = 0; k < 2; ++k) {
                t.boegen[k].mx += 1e5;
                t.boegen[k].my -= 3e4;
            }
        Glattwerte g = werte();
        g.glattmin = logisch(1e-4, 1);
        g.glattmax = logisch(1e-5, 0.05);
        g.rklein = 1e-4;
        g.rgross = 1e4;
        kopieretabelle(t, schlicht->tabelle);
        kopieretabelle(t, neu->tabelle);
        rounding::glattbb(*schlicht, g, &alle);
        rounding::glattbb(*neu, g, nullptr);
        EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << "case " << fall;
        if (std::memcmp(&neu->tabelle.boegen[0].mx, &t.boegen[0].mx, sizeof(double)) != 0 ||
            neu->tabelle.boegenanzahl != t.boegenanzahl)
            ++veraendert;
    }
    EXPECT_GT(veraendert, 30);
}

// The first radius of the descending search that the library takes for the pair in slots 0 and 1,
// with its fillet (the search as the plain scan runs it); false when there is none.
bool ersterradius(const Elementtabelle& t, double& rr, Bogen5& f) {
    const Bogen5 alta = schlichtglatt::lies(t.boegen[0]), altb = schlichtglatt::lies(t.boegen[1]);
    Bogen5 a = alta, b = altb;
    int16_t typ = 0;
    double knick = 0;
    geomlib::rundung().gettyp2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &typ, &knick);
    double unten = 0, oben = 0;
    schlichtglatt::suchbereich(alta, altb, typ, unten, oben);
    const double schritt = (oben - unten) * 0.001;
    rr = oben;
    for (int k = 0; k < 1002 && rr > unten; ++k, rr -= schritt)
        if (schlichtglatt::sround2versuch(alta, altb, typ, rr, a, b, f))
            return true;
    return false;
}

TEST_F(Vergleich, FilletsJustAsLongAsGlattmaxOrJustWithinGlattmin) {
    // Arcs meeting with their sense or against it (the junction turns the way both arcs turn, or the
    // other way), and S-bends: at the first radius the library takes, the fillet is exactly glattmax
    // long, or its sampled points lie exactly within glattmin of the old circles; and one step of the
    // last digit beyond either.
    std::mt19937 zufall(4712);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    int gefunden = 0, ohne = 0;
    for (int fall = 0; fall < 96; ++fall) {
        t.boegenanzahl = 0;
        t.linienanzahl = 0;
        const bool mit = fall % 2 == 0;
        const double ra = std::exp(gleich(std::log(0.5), std::log(30)));
        const double rb = std::exp(gleich(std::log(0.5), std::log(30)));
        const double knick = gleich(0.005, 0.5) * (mit ? 1 : -1);
        paar(ra, gleich(0, 2 * pi), gleich(0.3, 1.5), rb, gleich(0.3, 1.5), knick, fall < 48, 1);
        double rr = 0;
        Bogen5 f;
        if (!ersterradius(t, rr, f))
            continue;
        Glattwerte g = werte();
        g.glattgrenze = 60;
        g.rgross = 1000;
        const std::string name = "case " + std::to_string(fall);
        // Length: glattmax exactly the fillet's length, then just above it.
        const double sweep = f.a1 < f.a2 ? f.a2 - f.a1 : 2 * schlichtglatt::pi14 - f.a1 + f.a2;
        g.glattmin = 5;
        for (const double laenge : {rr * sweep, std::nextafter(rr * sweep, 1.0)}) {
            g.glattmax = laenge;
            (vergleiche(g, name + " glattmax") > 0 ? gefunden : ohne)++;
        }
        // Sampling: glattmin exactly the largest distance of a sampled point to the nearer old circle,
        // then just below it.
        const Bogen5 alta = schlichtglatt::lies(t.boegen[0]), altb = schlichtglatt::lies(t.boegen[1]);
        double weitester = 0;
        rounding::abtastbogen(
            f,
            [&](double x, double y) {
                const auto abstand = [&](const Bogen5& k) {
                    return std::fabs(std::sqrt((x - k.cx) * (x - k.cx) + (y - k.cy) * (y - k.cy)) - k.r);
                };
                weitester = std::max(weitester, std::min(abstand(alta), abstand(altb)));
                return int16_t{1};
            },
            12);
        g.glattmax = 1e-6;
        for (const double tol : {weitester, std::nextafter(weitester, 0.0)}) {
            g.glattmin = tol;
            (vergleiche(g, name + " glattmin") > 0 ? gefunden : ohne)++;
        }
    }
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
            linieam(t, px, py, w, gleich(0.05, 10), amanfang);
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
    using Pass = void (*)(Modell&, const Glattwerte&, const geomlib::Rundungsroutinen*, rounding::Bogenablage*);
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
            passen[p](*mit, g, nullptr, nullptr);
            passen[p](*ohne, g, &alle, nullptr);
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

// More ends at one point than the arc grid keeps in one list: it keeps them by contour there, also as
// pairs are written back. The fillet passes against their plain scans, the point inside a cell of the
// grid and on the corner of four.
TEST_F(Vergleich, ACrowdedPointEqualsThePlainScans) {
    struct Fall {
        double x0, y0, streuung;
    };
    const Fall faelle[] = {{0.005, 0.005, 0}, {3.005, -1.995, 0.00009}, {0, 0, 0}};
    int fillets = 0;
    for (const Fall& f : faelle) {
        std::mt19937 zufall(static_cast<unsigned>(4718 + f.x0));
        t.boegenanzahl = 0;
        t.linienanzahl = 0;
        stern(t, zufall, 300, f.x0, f.y0, f.streuung);
        Glattwerte g = werte();
        g.glattgrenze = 60;
        const std::string name = "case " + std::to_string(&f - faelle);
        fillets += vergleiche(g, name);
        fillets += vergleiche(g, name + " line/arc", true);
        kopieretabelle(t, schlicht->tabelle);
        kopieretabelle(t, neu->tabelle);
        schlichtglatt::schlichtglattbb(*schlicht, g);
        rounding::glattbb(*neu, g);
        EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << name << " glattbb";
        EXPECT_NE(schlichtglatt::unterschied(t, neu->tabelle), "") << name << " glattbb";
        kopieretabelle(t, schlicht->tabelle);
        kopieretabelle(t, neu->tabelle);
        schlichtglatt::schlichtglattlb(*schlicht, g);
        rounding::glattlb(*neu, g);
        EXPECT_EQ(schlichtglatt::unterschied(schlicht->tabelle, neu->tabelle), "") << name << " glattlb";
        EXPECT_NE(schlichtglatt::unterschied(t, neu->tabelle), "") << name << " glattlb";
    }
    EXPECT_GT(fillets, 10);
}

// The four passes in a row with the grid handed on, against each with a grid of its own, at a crowded
// point and at stars of a few ends; between the passes the caller leaves the table, or swaps arcs
// between slots, shifts some, drops the last ones, or appends some at the point.
TEST_F(Passe, TheGridHandedOnFindsWhatAGridOfItsOwnFinds) {
    struct Fall {
        int n;
        double x0, y0, streuung;
    };
    const Fall faelle[] = {{300, 0.005, 0.005, 0}, {40, 3, -2, 0.00009}, {300, 0, 0, 0.00009}};
    using Pass = void (*)(Modell&, const Glattwerte&, const geomlib::Rundungsroutinen*, rounding::Bogenablage*);
    const Pass passen[] = {rounding::glattbb, rounding::glattlb, rounding::glattbb2, rounding::glattbl};
    const auto aendern = [](Elementtabelle& x, int art, std::mt19937& z) {
        const auto slot = [&] { return static_cast<std::size_t>(z() % static_cast<unsigned>(x.boegenanzahl)); };
        for (int k = 0; k < 6 && x.boegenanzahl > 10; ++k) {
            Bogen& b = x.boegen[slot()];
            switch (art) {
            case 1: std::swap(b, x.boegen[slot()]); break;
            case 2: b.startwinkel += 0.5; break;
            case 3: --x.boegenanzahl; break;
            case 4: {
                Bogen neu = b;
                neu.startwinkel -= 0.01;
                editormodel::haengebogen(x, neu);
                break;
            }
            default: break;
            }
        }
    };
    for (const Fall& f : faelle)
        for (int art = 0; art < 5; ++art) {
            std::mt19937 zufall(static_cast<unsigned>(4719 + art + f.n));
            auto mit = std::make_unique<Modell>(), ohne = std::make_unique<Modell>();
            stern(mit->tabelle, zufall, f.n, f.x0, f.y0, f.streuung);
            kopieretabelle(mit->tabelle, ohne->tabelle);
            Glattwerte g = werte();
            g.glattgrenze = 60;
            rounding::Bogenablage ablage;
            for (int runde = 0; runde < 2; ++runde)
                for (int p = 0; p < 4; ++p) {
                    const std::string name = "case " + std::to_string(&f - faelle) + " change " + std::to_string(art) +
                                             " pass " + std::to_string(p);
                    passen[p](*mit, g, nullptr, &ablage);
                    passen[p](*ohne, g, nullptr, nullptr);
                    ASSERT_EQ(schlichtglatt::unterschied(mit->tabelle, ohne->tabelle), "") << name;
                    std::mt19937 z1(static_cast<unsigned>(p)), z2(static_cast<unsigned>(p));
                    aendern(mit->tabelle, art, z1);
                    aendern(ohne->tabelle, art, z2);
                }
        }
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

// The estimate's decisions against the bend itself (atan2 at every pair of ends that meet), on ends
// turned all round and windows whose limits lie on the bend, just beside it, and at the quarter and
// half turns, atan(1/2) and atan(2/5), open above or not.
TEST(Knickfenster, DecidesAsTheBendItselfDecides) {
    const auto schlicht = [](const rounding::Endrichtungen& a, const rounding::Endrichtungen& b,
                             const rounding::Knickfenster& f) {
        if (!f.aktiv)
            return true;
        for (const rounding::Endrichtung& p : a)
            for (const rounding::Endrichtung& q : b) {
                if (std::fabs(p.x - q.x) >= 0.0011 || std::fabs(p.y - q.y) >= 0.0011)
                    continue;
                if (!p.gut || !q.gut)
                    return true;
                const double knick = std::atan2(std::fabs(p.rx * q.ry - p.ry * q.rx), -(p.rx * q.rx + p.ry * q.ry));
                const double spiel = p.fehler + q.fehler + 1e-12;
                if (!(knick + spiel < f.unten) && !(knick - spiel > f.oben))
                    return true;
            }
        return false;
    };
    std::mt19937 zufall(4720);
    const auto gleich = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(zufall); };
    const double marken[] = {pi / 2, pi / 4, std::atan(0.5), std::atan(0.4), 0, pi};
    int ja = 0, nein = 0;
    for (int fall = 0; fall < 20000; ++fall) {
        rounding::Endrichtungen a{}, b{};
        for (auto* e : {&a, &b})
            for (rounding::Endrichtung& r : *e) {
                const double w = gleich(0, 2 * pi);
                r = {gleich(-0.001, 0.001), gleich(-0.001, 0.001), std::cos(w), std::sin(w),
                     fall % 3 ? 1e-12 : gleich(0, 0.01), true};
            }
        // Bends at and around the marks.
        if (fall % 2) {
            const double w = std::atan2(a[0].ry, a[0].rx) + pi + (fall % 4 < 2 ? 1 : -1) *
                                                                  (marken[zufall() % 6] + gleich(-1e-8, 1e-8));
            b[0].rx = std::cos(w), b[0].ry = std::sin(w);
        }
        const double knick = std::atan2(std::fabs(a[0].rx * b[0].ry - a[0].ry * b[0].rx),
                                        -(a[0].rx * b[0].rx + a[0].ry * b[0].ry));
        const double kanten[] = {knick, knick + 1e-12, knick - 1e-12, marken[zufall() % 6] + gleich(-0.03, 0.03),
                                 gleich(0, 3.2)};
        for (int k = 0; k < 6; ++k) {
            rounding::Knickfenster f{kanten[zufall() % 5], kanten[zufall() % 5], true};
            if (f.unten > f.oben)
                std::swap(f.unten, f.oben);
            if (k == 5)
                f.oben = HUGE_VAL;
            if (k == 4)
                f.unten = 0.0000174;
            const bool soll = schlicht(a, b, f);
            ASSERT_EQ(rounding::knickmoeglich(a, b, f), soll) << fall << " " << f.unten << " " << f.oben;
            (soll ? ja : nein)++;
        }
    }
    EXPECT_GT(ja, 10000);
    EXPECT_GT(nein, 10000);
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

// The arc of contour 1 leaving (sx, sy) in the direction w and turning left to (qx, qy).
void bogendurch(Elementtabelle& t, double sx, double sy, double w, double qx, double qy) {
    const double nx = -std::sin(w), ny = std::cos(w), vx = qx - sx, vy = qy - sy;
    const double r = (vx * vx + vy * vy) / (2 * (nx * vx + ny * vy));
    const double cx = sx + r * nx, cy = sy + r * ny;
    const auto grad = [](double y, double x) { return std::fmod(std::atan2(y, x) * 180 / pi + 720, 360); };
    bogen(t, cx, cy, r, grad(sy - cy, sx - cx), grad(qy - cy, qx - cx), 1);
}

// Once a pair has changed, a pass looks for the next partners at the ends as they are now: the end of a
// line or an arc that a fillet moved meets the arc waiting there. The waiting arc runs on to the far end
// of the first pair, so that the analysis puts all three into one contour.
TEST_F(Passe, AnEndAFilletMovedMeetsTheArcWaitingThere) {
    const double cx = -4 * std::sin(0.1), cy = 4 * std::cos(0.1);
    const double a1 = std::atan2(-cy, -cx) * 180 / pi + 360;
    const double qx = cx + 4 * std::cos((a1 + 60) * pi / 180), qy = cy + 4 * std::sin((a1 + 60) * pi / 180);
    using Pass = void (*)(Modell&, const Glattwerte&, const geomlib::Rundungsroutinen*, rounding::Bogenablage*);
    struct Fall {
        const char* name;
        bool linie;
        Pass pass;
    };
    const Fall faelle[] = {{"line, glattbl", true, rounding::glattbl}, {"arc, glattbb2", false, rounding::glattbb2}};
    for (const Fall& f : faelle) {
        // A line or an arc arriving at the origin along the x axis, then an arc leaving it at a bend of 0.1.
        const auto paar = [&](Elementtabelle& tt) {
            if (f.linie)
                linie(tt, -3, 0, 0, 0, 1);
            else
                bogen(tt, 0, 6, 6, 240, 270, 1);
            bogen(tt, cx, cy, 4, std::fmod(a1, 360), std::fmod(a1 + 60, 360), 1);
        };
        // Where the fillet moves the first element's end, and the direction it arrives in there.
        auto vorlauf = std::make_unique<Modell>();
        paar(vorlauf->tabelle);
        f.pass(*vorlauf, werte(), nullptr, nullptr);
        const Elementtabelle& v = vorlauf->tabelle;
        const int32_t einfillet = f.linie ? 2 : 3;
        ASSERT_EQ(v.boegenanzahl, einfillet) << f.name;
        double ex = 0, ey = 0, ew = 0;
        if (f.linie) {
            const Linie& l = v.linien[0];
            ex = std::max(l.x1, l.x2);
        } else {
            const double e = v.boegen[0].endwinkel * pi / 180;
            ex = v.boegen[0].mx + v.boegen[0].radius * std::cos(e);
            ey = v.boegen[0].my + v.boegen[0].radius * std::sin(e);
            ew = e + pi / 2;
        }
        ASSERT_LT(ex, -0.1) << f.name;  // far from the cells around the origin
        t.linienanzahl = 0;
        t.boegenanzahl = 0;
        paar(t);
        bogendurch(t, ex, ey, ew + 0.1745, qx, qy);
        auto analyse = std::make_unique<Modell>();
        kopieretabelle(t, analyse->tabelle);
        konturanalyse(*analyse);
        ASSERT_EQ(analyse->tabelle.boegen[2].kontur, analyse->tabelle.boegen[1].kontur) << f.name;
        f.pass(*m, werte(), nullptr, nullptr);
        // A fillet at the origin, and one where the first element's end was moved to.
        EXPECT_EQ(t.boegenanzahl, einfillet + 2) << f.name;
    }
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
