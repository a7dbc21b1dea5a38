// Line-arc junction repair and arc smoothing.
#include "bogenglaetten.h"
#include "uebergang.h"

#include "hilfen.h"
#include "referenz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace optest;

constexpr double pi = 3.141592653589793;

std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    return m;
}

// Arc r 10 about the origin from 0 to 90 degrees; a line from Q = (10.5, -3) to its start (10, 0),
// prolonged it crosses the circle again at about 18.9 degrees.
void junction(Elementtabelle& t, bool umgekehrt, int16_t linienkontur) {
    haengebogen(t, bogen(0, 0, 10, 0, 90, 1));
    Linie l = umgekehrt ? linie(10, 0, 10.5, -3, 1) : linie(10.5, -3, 10, 0, 1);
    l.kontur = linienkontur;
    haengelinie(t, l);
}

TEST(Uebergang, TheLineIsProlongedToTheSecondCrossing) {
    for (bool umgekehrt : {false, true}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        junction(t, umgekehrt, 0);
        editorops::korrigiereuebergang(*m, 1.0);
        const double erwartet = std::atan2(3 * 1.0810810810810811, 10 - 0.5 * 1.0810810810810811) * 180 / pi;
        EXPECT_NEAR(t.boegen[0].startwinkel, erwartet, 1e-6);
        EXPECT_DOUBLE_EQ(t.linien[0].x1, 10.5);
        EXPECT_DOUBLE_EQ(t.linien[0].y1, -3);
        double sx = 0, sy = 0;
        bogenanfang(t.boegen[0], sx, sy);
        EXPECT_NEAR(t.linien[0].x2, sx, 1e-9);
        EXPECT_NEAR(t.linien[0].y2, sy, 1e-9);
    }
}

TEST(Uebergang, SmallToleranceOtherContourOrTangentLeaveItAlone) {
    struct Fall {
        double t;
        int16_t kontur;
        bool tangential;
    };
    for (const Fall& f : {Fall{0.5, 0, false}, Fall{1.0, 1, false}, Fall{1.0, 0, true}}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        if (f.tangential) {
            haengebogen(t, bogen(0, 0, 10, 0, 90, 1));
            haengelinie(t, linie(10, -3, 10, 0, 1));
        } else {
            junction(t, false, f.kontur);
        }
        Elementtabelle vorher;
        kopieretabelle(t, vorher);
        editorops::korrigiereuebergang(*m, f.t);
        EXPECT_TRUE(gleichetabelle(t, vorher));
    }
}

TEST(Uebergang, ResultsEqualThePlainPass) {
    int wirkung = 0;
    for (uint32_t saat = 1; saat <= 10; ++saat) {
        auto a = modell(), b = modell();
        pflegetest::zufallszeichnung(*a, saat, 300);
        pflegetest::zufallszeichnung(*b, saat, 300);
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::korrigiereuebergang(*a, 1.0);
        pflegetest::refkorrigiereuebergang(*b, 1.0);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    EXPECT_GT(wirkung, 5);
}

// Many lines and arcs with an end at the origin or up to `streuung` away from it (in x and in y),
// in random directions, sweeps and radii, most in one contour: every line meets every arc there.
void stern(Modell& m, uint32_t saat, int n, double streuung) {
    std::mt19937 zufall(saat);
    const auto wert = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
    Elementtabelle& t = m.tabelle;
    for (int i = 0; i < n; ++i) {
        const int16_t kontur = static_cast<int16_t>(i % 7 == 0 ? 2 : 1);
        const double w = wert(0, 2 * pi), laenge = wert(0.05, 10);
        const double px = wert(-streuung, streuung), py = wert(-streuung, streuung);
        Linie l = linie(px, py, px + laenge * std::cos(w), py + laenge * std::sin(w), 1);
        l.kontur = kontur;
        if (i % 2 == 0) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        haengelinie(t, l);
        const double r = i % 13 == 0 ? wert(0.04, 0.3) : wert(0.2, 20), a = wert(0, 360);
        const double sweep = i % 11 == 0 ? wert(300, 360) : wert(1, 200);
        const double a1 = i % 3 == 0 ? a - sweep : a, a2 = i % 3 == 0 ? a : a + sweep;
        const double mx = -r * std::cos(a * pi / 180), my = -r * std::sin(a * pi / 180);
        // Angles as stored: most within a turn, some a turn below or above it.
        const double turn = i % 5 == 0 ? 360 : i % 5 == 1 ? -360 : 0;
        Bogen b = i % 5 < 2 ? bogen(mx, my, r, a1 + turn, a2 + turn, 1) : bogen(mx, my, r, faltewinkel(a1), faltewinkel(a2), 1);
        b.kontur = kontur;
        haengebogen(t, b);
    }
}

// Every element moved by (dx, dy).
void verschiebe(Elementtabelle& t, double dx, double dy) {
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        t.linien[i].x1 += dx;
        t.linien[i].x2 += dx;
        t.linien[i].y1 += dy;
        t.linien[i].y2 += dy;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        t.boegen[k].mx += dx;
        t.boegen[k].my += dy;
    }
}

TEST(Uebergang, ManyEndsAtOnePointEqualThePlainPass) {
    struct Fall {
        uint32_t saat;
        int n;
        double t, streuung;
        double dx = 0, dy = 0;  // the point, moved off the origin
    };
    // Besides the origin, points where a crowd lies across the borders of the search's cells.
    const std::vector<Fall> faelle = {{1, 200, 1.0, 0.0009},  {2, 200, 0.05, 0.0009}, {3, 300, 100, 0.0009},
                                      {4, 60, 1.0, 0.0009},   {5, 300, 0.3, 0.0009},  {6, 400, 1.0, 0},
                                      {7, 400, 0.2, 1e-5},    {8, 800, 1.0, 0.0004},
                                      {9, 400, 1.0, 0.0009, 0.002728, 0.002728},
                                      {10, 400, 1.0, 0.0009, 0.002, -0.002},
                                      {11, 300, 1.0, 0.0009, 1000.5, -3.25}};
    int wirkung = 0;
    for (const Fall& f : faelle) {
        auto a = modell(), b = modell();
        stern(*a, f.saat, f.n, f.streuung);
        stern(*b, f.saat, f.n, f.streuung);
        verschiebe(a->tabelle, f.dx, f.dy);
        verschiebe(b->tabelle, f.dx, f.dy);
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::korrigiereuebergang(*a, f.t);
        pflegetest::refkorrigiereuebergang(*b, f.t);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << f.saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    EXPECT_EQ(wirkung, static_cast<int>(faelle.size()));
}

// Arc r 5 about the origin, 0 to 90 degrees, ending at (0, 5) heading in -x; a line of length 0.05
// leaves its end at `knick` rad to the tangent.
void glattfall(Elementtabelle& t, double knick, int16_t linienkontur) {
    haengebogen(t, bogen(0, 0, 5, 0, 90, 1));
    Linie l = linie(0, 5, -0.05 * std::cos(knick), 5 - 0.05 * std::sin(knick), 1);
    l.kontur = linienkontur;
    haengelinie(t, l);
}

TEST(Bogenglaetten, AShortTangentialLineIsAbsorbed) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    glattfall(t, 0, 0);
    editorops::bogenglaetten(*m);
    ASSERT_EQ(t.linienanzahl, 0);
    ASSERT_EQ(t.boegenanzahl, 1);
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bogenanfang(t.boegen[0], sx, sy);
    bogenende(t.boegen[0], ex, ey);
    EXPECT_NEAR(sx, 5, 1e-9);
    EXPECT_NEAR(sy, 0, 1e-9);
    EXPECT_NEAR(ex, -0.05, 1e-9);
    EXPECT_NEAR(ey, 5, 1e-9);
}

TEST(Bogenglaetten, KinkedForeignLongOrScaledLinesStay) {
    struct Fall {
        double knick;
        int16_t kontur;
        double massfaktor;
    };
    for (const Fall& f : {Fall{0.3, 0, 1}, Fall{0, 1, 1}, Fall{0, 0, 2.5}, Fall{0, 0, 0}}) {
        auto m = modell();
        m->massfaktor = f.massfaktor;
        glattfall(m->tabelle, f.knick, f.kontur);
        editorops::bogenglaetten(*m);
        EXPECT_EQ(m->tabelle.linienanzahl, 1) << f.knick << " " << f.kontur << " " << f.massfaktor;
    }
}

TEST(Bogenglaetten, ATinyLineAtAnArcEndGoes) {
    auto m = modell();
    haengebogen(m->tabelle, bogen(0, 0, 5, 0, 90, 1));
    haengelinie(m->tabelle, linie(5, 0, 5.00005, -0.00005, 1));
    editorops::bogenglaetten(*m);
    EXPECT_EQ(m->tabelle.linienanzahl, 0);
}

TEST(Bogenglaetten, ResultsEqualThePlainPass) {
    int wirkung = 0;
    for (uint32_t saat = 1; saat <= 12; ++saat) {
        auto a = modell(), b = modell();
        pflegetest::zufallszeichnung(*a, saat, 250);
        pflegetest::zufallszeichnung(*b, saat, 250);
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::bogenglaetten(*a);
        pflegetest::refbogenglaetten(*b);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    EXPECT_GT(wirkung, 5);
}

// Arcs that start or end at one point (hub (hx, hy)) and short lines there, nearly along the arcs'
// tangents or not, some reversed, some a hair beside the hub; all in one contour.
void glattstern(Modell& m, uint32_t saat, int n, double hx, double hy) {
    std::mt19937 zufall(saat);
    const auto wert = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
    Elementtabelle& t = m.tabelle;
    for (int i = 0; i < n; ++i) {
        const double r = wert(0.5, 8), a = wert(0, 360), sweep = wert(10, 120);
        const double mx = hx - r * std::cos(a * pi / 180), my = hy - r * std::sin(a * pi / 180);
        const bool amanfang = i % 2 == 0;
        haengebogen(t, amanfang ? bogen(mx, my, r, a, faltewinkel(a + sweep), 1)
                                : bogen(mx, my, r, faltewinkel(a - sweep), a, 1));
        // The line leaves the hub backwards along the tangent, turned by up to 0.3 rad.
        const double tangente = (a + (amanfang ? -90 : 90)) * pi / 180 + wert(-0.3, 0.3);
        const double laenge = wert(0.00005, 0.12), ex = wert(-0.0004, 0.0004), ey = wert(-0.0004, 0.0004);
        Linie l = linie(hx + ex, hy + ey, hx + laenge * std::cos(tangente), hy + laenge * std::sin(tangente), 1);
        if (i % 3 == 0) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        haengelinie(t, l);
    }
}

TEST(Bogenglaetten, ManyEndsAtOnePointEqualThePlainPass) {
    struct Fall {
        uint32_t saat;
        int n;
        double hx, hy;
    };
    // The hub at the origin, on and beside borders of the search's cells, far out.
    const std::vector<Fall> faelle = {{1, 150, 0, 0},           {2, 300, 0, 0},      {3, 200, 0.001364, 0.001364},
                                      {4, 200, 0.002, -0.003}, {5, 150, 500.25, 7}, {6, 80, -0.0006, 0.0004}};
    int wirkung = 0;
    for (const Fall& f : faelle) {
        auto a = modell(), b = modell();
        glattstern(*a, f.saat, f.n, f.hx, f.hy);
        glattstern(*b, f.saat, f.n, f.hx, f.hy);
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::bogenglaetten(*a);
        pflegetest::refbogenglaetten(*b);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << f.saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    EXPECT_EQ(wirkung, static_cast<int>(faelle.size()));
}

} // namespace
