// The conversion of the laid-out lettering into line and arc records: golden files for a square, an
// "o" of quadratic pieces and a circle of curves, a checker that reads workrl.dat as the editor does,
// and the rules of the conversion and the arc fitting.
#include "arcfit.h"
#include "contourconvert.h"
#include "engine.h"
#include "handover.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "sampling.h"
#include "workfile.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <gtest/gtest.h>

namespace {

using layouttest::Programmordner;
namespace fs = std::filesystem;

// Reads the fixture, lays it out on a straight line, scales it as "Next" does and writes the records.
struct Uebergabe {
    Programmordner ordner;
    layout::Layoutmodell m = ordner.modell();
    std::vector<layouttest::Kurve> kurven;

    explicit Uebergabe(const std::string& fixture, double h = 10) {
        ordner.schreibe("tground.dat", layouttest::liesDatei(layouttest::fixture(fixture)));
        m.h = h;
        m.H = 1.2 * h;
        EXPECT_TRUE(layout::ladetground(m));
        EXPECT_TRUE(layout::schriftform(m));
        layouttest::fertigstellen(m);
        EXPECT_TRUE(layout::sichernc3(m));
        kurven = layouttest::kurvenDerListe(m);
        EXPECT_TRUE(layout::schreibeworkrl(m));
    }
};

struct Goldfall {
    const char* fixture;
    const char* gold;
    int konturen;
};

void PrintTo(const Goldfall& f, std::ostream* os) { *os << f.fixture; }

class Goldfiles : public ::testing::TestWithParam<Goldfall> {};

TEST_P(Goldfiles, WorkrlMatchesTheCheckedFileAndReadsBackClosed) {
    const auto& f = GetParam();
    Uebergabe u(f.fixture);
    const std::string erzeugt = u.ordner.lies("workrl.dat");
    const fs::path gold = fs::path(LAYOUT_TEST_GOLDEN) / f.gold;
    const std::string erwartet = layouttest::liesDatei(gold);
    if (erzeugt != erwartet) {
        std::ofstream(fs::path(gold).concat(".out"), std::ios::binary) << erzeugt;
        ADD_FAILURE() << "workrl.dat differs from " << gold << "; written beside it as .out";
    }
    const double c3 = workfile::parseNumber(layouttest::zeilen(u.ordner.lies("c3.dat")).at(0));
    const auto konturen = layouttest::liesWorkrl(u.ordner.datei("workrl.dat"));
    ASSERT_EQ(static_cast<int>(konturen.size()), f.konturen);
    layouttest::pruefeGeschlossen(konturen, c3);
    if (!u.kurven.empty())
        layouttest::pruefeBoegen(konturen, u.kurven, {}, c3, u.m.kleinlaenge);
}

INSTANTIATE_TEST_SUITE_P(Lettering, Goldfiles,
                         ::testing::Values(Goldfall{"square.dat", "square.workrl.dat", 1},
                                           Goldfall{"o.dat", "o.workrl.dat", 2},
                                           Goldfall{"circle.dat", "circle.workrl.dat", 1}),
                         [](const auto& info) {
                             std::string n = info.param.fixture;
                             return n.substr(0, n.find('.'));
                         });

TEST(Workrl, OneObjectPerCharacterAndAClosingLineWhereTheContourIsOpen) {
    Uebergabe o("o.dat");
    const auto z = layouttest::zeilen(o.ordner.lies("workrl.dat"));
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(z[0], "a");
    EXPECT_EQ(z[1], "n");
    EXPECT_EQ(std::count(z.begin(), z.end(), "n"), 1);
    EXPECT_EQ(std::count(z.begin(), z.end(), "a"), 2);
    EXPECT_EQ(z.back(), "s");

    Uebergabe quadrat("square.dat");
    const auto k = layouttest::liesWorkrl(quadrat.ordner.datei("workrl.dat"));
    ASSERT_EQ(k.size(), 1u);
    ASSERT_EQ(k[0].elemente.size(), 4u);
    EXPECT_DOUBLE_EQ(k[0].elemente[3].y2, 0);
    EXPECT_DOUBLE_EQ(k[0].elemente[3].x2, 0);
}

TEST(Workrl, TextWithoutPointsGivesOnlyTheEndTag) {
    Programmordner ordner;
    auto m = ordner.modell();
    ASSERT_TRUE(layout::schreibeworkrl(m));
    EXPECT_EQ(ordner.lies("workrl.dat"), "s\r\n");
}

TEST(Workrl, BentLinesClosingLinesAndEmptyContoursInTheRecordBlocks) {
    Programmordner ordner;
    auto m = ordner.modell();
    // A bent line stored as (1, A) (10, M) (1, M) (2, B); the first contour ends away from its last
    // point, the second on it; then a contour without records of the same character.
    m.konturpunkte = {{0, 0, 0, 1},  {0, 0, 1, 1},  {10, 0, 2, 1},  {10, 0, 1, 1},  {12, 5, 10, 1},
                      {12, 5, 1, 1}, {10, 10, 2, 1}, {0, 0, 6, 1},   {20, 0, 0, 2},  {20, 0, 1, 2},
                      {30, 0, 2, 2}, {30, 0, 1, 2},  {20, 0, 2, 2},  {20, 0, 6, 2},  {20, 0, 0, 2},
                      {20, 0, 6, 2}};
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    ASSERT_TRUE(layout::schreibeworkrl(m));
    const auto z = layouttest::zeilen(ordner.lies("workrl.dat"));
    // The arc's five values ("#") are compared as numbers: the circle through A, M and B has its
    // centre at (4.75, 5); its arc runs counter-clockwise from A over M (angle 0) to B.
    const std::vector<std::string> erwartet = {
        "a", "n", "1", " 0", " 0", " 10", " 0", "2", "#", "#", "#", "#", "#", "1", " 10", " 10", " 0", " 0", "e",
        "a", "n", "1", " 20", " 0", " 30", " 0", "1", " 30", " 0", " 20", " 0", "e",
        "a", "e", "s"};
    const double bogen[] = {4.75, 5, 7.25, std::atan2(-5, 5.25) + 2 * std::numbers::pi, std::atan2(5, 5.25)};
    ASSERT_EQ(z.size(), erwartet.size());
    for (std::size_t i = 0, b = 0; i < z.size(); ++i) {
        if (erwartet[i] == "#")
            EXPECT_NEAR(workfile::parseNumber(z[i]), bogen[b++], 1e-9) << "line " << i;
        else
            EXPECT_EQ(z[i], erwartet[i]) << "line " << i;
    }
}

TEST(Workrl, ConnectingBarsAreWrittenOnlyWhenTickedAndFinished) {
    Programmordner ordner;
    auto m = ordner.modell();
    ordner.schreibe("workm.dat", "old");
    ASSERT_TRUE(layout::schreibeworkrl(m));
    EXPECT_FALSE(fs::exists(ordner.datei("workm.dat")));

    m.konturverbindung = true;
    auto& v = m.verbindungsstege;
    v.boegen[0] = {1, 2, 3, 0, 90, 3};
    v.boegen[1] = {9, 9, 9, 0, 10, 2};
    v.bogenanzahl = 2;
    v.linien[0] = {0, 0, 1, 0, 1};
    v.linien[1] = {0, 0, 5, 5, 4};
    v.linienanzahl = 2;
    ASSERT_TRUE(layout::schreibeworkrl(m));
    EXPECT_EQ(ordner.lies("workm.dat"), " 1\r\n 1\r\n 1\r\n 2\r\n 3\r\n 0\r\n 1.5707963267949\r\n 0\r\n"
                                        " 0\r\n 0\r\n 5\r\n 5\r\n 0\r\n");
}

TEST(Workrl, AFailedWriteIsReportedAndNotTakenForSuccess) {
    Programmordner ordner;
    auto m = ordner.modell();
    fs::remove_all(ordner.pfad() / "workfiles");
    EXPECT_FALSE(layout::schreibeworkrl(m));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].titel, "Error");
}

// A normalised list of one contour (record entries only) and the records konvertierekontur gives it.
std::vector<std::string> konvertiere(std::vector<layout::Konturpunkt> liste, double c3 = 1) {
    layout::Layoutmodell m;
    m.c3faktor = c3;
    m.konturpunkte = std::move(liste);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    workfile::LineWriter out;
    layout::konvertierekontur(m, 0, m.punktanzahl - 1, out);
    return layouttest::zeilen(out.bytes());
}

TEST(Konvertierung, BentLineBecomesAnArcOrItsChord) {
    const struct {
        const char* name;
        double mx, my, bx, by, c3;
        const char* tag;
    } faelle[] = {
        {"proper bend", 5, 3, 10, 0.5, 1, "2"},
        {"middle at the height of the start", 5, 0, 10, 10, 1, "1"},
        {"radius above the largest", 5000, 1, 10000, 0, 1, "1"},
        {"radius below the smallest", 0.02, 0.02, 0.04, 0, 1, "1"},
        {"flat only at final size", 5, 3, 10, 0.5, 0.001, "1"},
        {"middle on the slanted chord", 5, 5, 10, 10, 1, "1"},
        {"middle 0.007 beside the slanted chord", 5 - 0.005, 5 + 0.005, 10, 10, 1, "1"},
        {"middle 0.007 beside the chord at a hundredth of the size", 5 - 0.5, 5 + 0.5, 10, 10, 0.01, "1"},
        {"middle 0.014 beside the slanted chord", 5 - 0.01, 5 + 0.01, 10, 10, 1, "2"},
    };
    for (const auto& f : faelle) {
        const auto z = konvertiere({{0, 0, 10, 1}, {f.mx, f.my, 0, 1}, {f.bx, f.by, 0, 1}}, f.c3);
        ASSERT_GE(z.size(), 2u) << f.name;
        EXPECT_EQ(z[0], "n") << f.name;
        EXPECT_EQ(z[1], f.tag) << f.name;
        if (z[1] != "2")
            continue;
        // The arc runs from A to B or from B to A.
        ASSERT_GE(z.size(), 7u) << f.name;
        const double cx = workfile::parseNumber(z[2]), cy = workfile::parseNumber(z[3]), r = workfile::parseNumber(z[4]);
        for (const int k : {5, 6}) {
            const double w = workfile::parseNumber(z[static_cast<std::size_t>(k)]);
            const double px = cx + r * std::cos(w), py = cy + r * std::sin(w);
            const bool amende = std::hypot(px, py) < 1e-6 || std::hypot(px - f.bx, py - f.by) < 1e-6;
            EXPECT_TRUE(amende) << f.name << ": end at " << px << " " << py;
        }
    }
}

TEST(Konvertierung, FlatCurveBecomesOneLine) {
    const auto z = konvertiere({{0, 0, 3, 1}, {0.04, 5, 0, 1}, {0, 10, 0, 1}});
    EXPECT_EQ(z, (std::vector<std::string>{"n", "1", " 0", " 0", " 0", " 10"}));
}

TEST(Konvertierung, CornerBetweenTwoCurvesEndsTheRun) {
    layout::Layoutmodell glatt;
    glatt.konturpunkte = {{0, 0, 3}, {10, 10, 0}, {20, 10, 0}, {20, 10, 3}, {30, 10, 0}, {40, 0, 0}};
    glatt.punktanzahl = 6;
    EXPECT_EQ(layout::kurvenwinkel(glatt, 0), 0);
    layout::Layoutmodell knick = glatt;
    knick.konturpunkte[4] = {20, 20, 0};
    EXPECT_EQ(layout::kurvenwinkel(knick, 0), 1);
}

TEST(Konvertierung, DirectionsJustBelowAFullTurnCompareWithThoseJustAboveZero) {
    // Two curves meeting at (20, 0); the first ends heading slightly downwards (just below a full
    // turn), the second starts heading slightly upwards.
    const struct {
        const char* name;
        double ersterY1, zweiterY1;
        int16_t knick;
    } faelle[] = {
        {"turn of 0.2 across the full turn", 1, 1, 0},
        {"end direction outside the wrap window", 2.37, 0.2, 1},
    };
    for (const auto& f : faelle) {
        layout::Layoutmodell m;
        m.konturpunkte = {{0, 0, 3},  {10, f.ersterY1, 0},  {20, 0, 0},
                          {20, 0, 3}, {30, f.zweiterY1, 0}, {40, 0, 0}};
        m.punktanzahl = 6;
        EXPECT_EQ(layout::kurvenwinkel(m, 0), f.knick) << f.name;
    }
}

TEST(Konvertierung, OnlyAChangeOfCharacterStartsANewObject) {
    layout::Layoutmodell m;
    m.konturpunkte = {{0, 0, 1, 4}, {1, 0, 0, 4}};
    m.punktanzahl = 2;
    workfile::LineWriter out;
    layout::konvertierekontur(m, 0, 1, out);
    layout::konvertierekontur(m, 0, 1, out);
    const auto z = layouttest::zeilen(out.bytes());
    EXPECT_EQ(std::count(z.begin(), z.end(), "n"), 1);
    EXPECT_EQ(m.letzteszeichen, 4);
}

// Points of a circle about (0, 0) from angle a to angle b in n steps.
void kreispunkte(std::vector<double>& x, std::vector<double>& y, double r, double a, double b, int n) {
    for (int k = 0; k <= n; ++k) {
        x.push_back(r * std::cos(a + (b - a) * k / n));
        y.push_back(r * std::sin(a + (b - a) * k / n));
    }
}

TEST(Bogenanpassung, PointsOfOneCircleBecomeArcsOfAtMostAQuarterTurn) {
    std::vector<double> x, y;
    kreispunkte(x, y, 100, 0.1, 1.4, 19);
    auto s = layout::passebogen(0, 19, x, y, layout::Passgrenzen{});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].bogen);
    EXPECT_NEAR(s[0].r, 100, 1e-6);

    x.clear(), y.clear();
    kreispunkte(x, y, 100, 0, 3, 60);
    s = layout::passebogen(0, 60, x, y, layout::Passgrenzen{});
    EXPECT_GE(s.size(), 2u);
    for (const auto& p : s) {
        ASSERT_TRUE(p.bogen);
        EXPECT_LE(p.a1 < p.a2 ? p.a2 - p.a1 : 6.283185307 - p.a1 + p.a2, 1.57);
    }
}

TEST(Bogenanpassung, AFailedSegmentIsALineOnlyAtTheStartOfTheContourList) {
    // Points of a circle of radius 10 at angles 0, 1, 2, 3: no arc over two segments passes (sweep 2),
    // so every segment is emitted alone, through its predecessor where there is one.
    std::vector<double> x, y;
    kreispunkte(x, y, 10, 0, 3, 3);
    const struct {
        const char* name;
        int32_t j0;
        std::vector<bool> boegen;
    } faelle[] = {
        {"run from index 0", 0, {false, true, true}},
        {"run from index 1", 1, {true, true}},
    };
    for (const auto& f : faelle) {
        const auto s = layout::passebogen(f.j0, 3, x, y, layout::Passgrenzen{});
        ASSERT_EQ(s.size(), f.boegen.size()) << f.name;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].bogen, f.boegen[i]) << f.name << ", piece " << i;
            if (s[i].bogen) {
                EXPECT_NEAR(s[i].r, 10, 1e-9) << f.name;
                EXPECT_NEAR(s[i].a2 - s[i].a1, 1, 1e-9) << f.name;
            }
        }
    }
}

TEST(Bogenanpassung, AnArcIsTakenOnlyWhereItLiesCloserToTheOutlineThanItsChord) {
    // Points of a circle of radius 100: one at 50 degrees, one at 60, then every degree from 80 to 90.
    // The wide step from 60 to 80 degrees leaves room for an outline that bends the other way.
    std::vector<double> x, y;
    const double grad = std::numbers::pi / 180;
    auto punkt = [&](double w) {
        x.push_back(100 * std::cos(w * grad));
        y.push_back(100 * std::sin(w * grad));
    };
    punkt(50);
    punkt(60);
    for (int w = 80; w <= 90; ++w)
        punkt(w);
    const struct {
        const char* name;
        int32_t j0;
        bool gegenbogen; // the outline from 60 to 80 degrees bends towards the centre
        std::vector<bool> boegen;
    } faelle[] = {
        {"outline on the circle", 0, false, {true}},
        {"outline bent the other way, run from index 0", 0, true, {false, false, true}},
        {"outline on the circle, run from index 1", 1, false, {true}},
        {"outline bent the other way, run from index 1", 1, true, {false, true}},
    };
    for (const auto& f : faelle) {
        layout::Zwischenpunkte z;
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            const double w = (std::atan2(y[i], x[i]) + std::atan2(y[i + 1], x[i + 1])) / 2;
            z.x.push_back(100 * std::cos(w));
            z.y.push_back(100 * std::sin(w));
        }
        z.x.push_back(x.back()), z.y.push_back(y.back());
        if (f.gegenbogen) {
            // The point of the circle at 70 degrees mirrored at the chord from 60 to 80 degrees.
            const double mx = (x[1] + x[2]) / 2, my = (y[1] + y[2]) / 2;
            z.x[1] = 2 * mx - z.x[1], z.y[1] = 2 * my - z.y[1];
        }
        const auto s =
            layout::passebogen(f.j0, static_cast<int32_t>(x.size()) - 1, x, y, layout::Passgrenzen{}, &z);
        ASSERT_EQ(s.size(), f.boegen.size()) << f.name;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].bogen, f.boegen[i]) << f.name << ", piece " << i;
            if (s[i].bogen) {
                EXPECT_NEAR(s[i].r, 100, 1e-6) << f.name << ", piece " << i;
            }
        }
        // Where the outline bends the other way, the wide step is covered by its chord.
        if (f.gegenbogen) {
            const auto& weit = s[f.j0 == 0 ? 1 : 0];
            EXPECT_EQ(weit.x1, x[1]) << f.name;
            EXPECT_EQ(weit.x2, x[2]) << f.name;
        }
    }
}

TEST(Bogenanpassung, StraightRunBecomesOneLine) {
    std::vector<double> x, y;
    // A curvature far below the largest radius: no arc passes, the lines are joined.
    for (int k = 0; k <= 19; ++k)
        x.push_back(k * 0.5), y.push_back(1e-6 * k * k);
    const auto s = layout::passebogen(0, 19, x, y, layout::Passgrenzen{});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].bogen);
    EXPECT_EQ(s[0].x1, 0);
    EXPECT_EQ(s[0].x2, 9.5);
}

// Start and end of a fitted piece in contour order (an arc runs counter-clockwise, so a piece that
// runs clockwise along the contour is read from a2 to a1).
void stueckenden(const layout::Passstueck& p, double& ax, double& ay, double& bx, double& by) {
    if (!p.bogen) {
        ax = p.x1, ay = p.y1, bx = p.x2, by = p.y2;
        return;
    }
    ax = p.cx + p.r * std::cos(p.a1), ay = p.cy + p.r * std::sin(p.a1);
    bx = p.cx + p.r * std::cos(p.a2), by = p.cy + p.r * std::sin(p.a2);
}

TEST(Bogenanpassung, DegenerateRunStillGivesAClosedChain) {
    // Repeated and collinear points: every circle through them is degenerate.
    std::vector<double> x{0, 0, 0, 1, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9};
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        y[i] = x[i];
    const auto s = layout::passebogen(0, 19, x, y, layout::Passgrenzen{});
    ASSERT_FALSE(s.empty());
    double ax, ay, bx, by;
    stueckenden(s.front(), ax, ay, bx, by);
    EXPECT_NEAR(ax, 0, 1e-9);
    stueckenden(s.back(), ax, ay, bx, by);
    EXPECT_NEAR(bx, 9, 1e-9);
    for (std::size_t i = 1; i < s.size(); ++i) {
        double cx, cy, dx, dy;
        stueckenden(s[i - 1], ax, ay, bx, by);
        stueckenden(s[i], cx, cy, dx, dy);
        EXPECT_NEAR(bx, cx, 1e-9);
        EXPECT_NEAR(by, cy, 1e-9);
    }
}

TEST(Bogenanpassung, StraightDiagonalCurveKeepsItsContourClosed) {
    // A quadratic piece whose control point is the middle of its chord: its samples are collinear.
    Programmordner ordner;
    auto m = ordner.modell();
    m.konturpunkte = {{0, 0, 0, 1}, {0, 0, 3, 1}, {5, 5, 4, 1}, {10, 10, 5, 1},
                      {10, 10, 1, 1}, {10, 0, 2, 1}, {0, 0, 6, 1}};
    m.punktanzahl = 7;
    ASSERT_TRUE(layout::schreibeworkrl(m));
    const auto k = layouttest::liesWorkrl(ordner.datei("workrl.dat"));
    ASSERT_EQ(k.size(), 1u);
    layouttest::pruefeGeschlossen(k, 1);
    EXPECT_EQ(k[0].elemente.size(), 3u);
}

} // namespace
