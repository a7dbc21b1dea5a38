// The layout engine: spacing, the guides of the twenty shapes, the preparation of the point list and
// the placement of points into the band on a straight line, an arc and a wave.
#include "arcmeasure.h"
#include "engine.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "pointprep.h"
#include "shapeguides.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using layout::Konturpunkt;

layout::Layoutmodell modellMit(std::vector<Konturpunkt> punkte, int16_t zeichen = 1) {
    layout::Layoutmodell m;
    m.konturpunkte = std::move(punkte);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    m.zeichenanzahl = zeichen;
    return m;
}

// A closed rectangle contour of character z from (x0, y0) to (x1, y1).
std::vector<Konturpunkt> rechteck(double x0, double y0, double x1, double y1, int32_t z) {
    const double h = y1 - y0;
    return {{x0, y0, 0, z, h}, {x0, y0, 1, z, h}, {x1, y0, 2, z, h}, {x1, y0, 1, z, h}, {x1, y1, 2, z, h},
            {x1, y1, 1, z, h}, {x0, y1, 2, z, h}, {x0, y1, 1, z, h}, {x0, y0, 2, z, h}, {x0, y0, 6, z, h}};
}

void haenge(std::vector<Konturpunkt>& a, const std::vector<Konturpunkt>& b) { a.insert(a.end(), b.begin(), b.end()); }

TEST(Fuehrung, EveryShapeHasItsElementsNodesAndEndFlags) {
    const struct {
        int16_t form;
        int16_t linien, boegen, knoten;
        std::vector<int> anfang, ende;
    } faelle[] = {
        {0, 2, 0, 0, {0}, {0}},   {1, 2, 0, 0, {0}, {0}},   {2, 2, 0, 0, {0}, {0}},
        {3, 3, 0, 1, {0}, {0}},   {4, 0, 2, 0, {0}, {0}},   {5, 0, 2, 0, {0}, {0}},
        {6, 0, 4, 0, {}, {0, 1}}, {7, 0, 4, 0, {0, 1}, {}}, {8, 3, 0, 1, {0}, {0}},
        {9, 0, 2, 0, {0}, {0}},   {10, 0, 2, 0, {0}, {0}},  {11, 2, 0, 0, {1}, {1}},
        {12, 2, 0, 0, {1}, {1}},  {13, 1, 1, 0, {0}, {0}},  {14, 1, 1, 0, {0}, {0}},
        {15, 1, 1, 0, {0}, {0}},  {16, 4, 0, 2, {2}, {3}},  {17, 4, 0, 2, {3}, {2}},
        {18, 4, 0, 2, {0}, {1}},  {19, 4, 0, 2, {0}, {1}},
    };
    for (const auto& f : faelle) {
        layout::Layoutmodell m;
        m.formindex = f.form;
        m.h = 100;
        m.H = 120;
        layout::baueFuehrung(m, layout::Box{0, 0, 200, 100});
        EXPECT_EQ(m.formlinienanzahl, f.linien) << "shape " << f.form;
        EXPECT_EQ(m.formbogenanzahl, f.boegen) << "shape " << f.form;
        EXPECT_EQ(m.knotenanzahl, f.knoten) << "shape " << f.form;
        for (int k = 0; k < layout::formkapazitaet; ++k) {
            const bool anfang = std::find(f.anfang.begin(), f.anfang.end(), k) != f.anfang.end();
            const bool ende = std::find(f.ende.begin(), f.ende.end(), k) != f.ende.end();
            EXPECT_EQ(m.formanfang[k], anfang ? 1 : 0) << "shape " << f.form << " element " << k;
            EXPECT_EQ(m.formende[k], ende ? 1 : 0) << "shape " << f.form << " element " << k;
        }
    }
}

TEST(Fuehrung, NodeFollowsTheNodePositionAndArcsOverhangByThreePercent) {
    layout::Layoutmodell m;
    m.formindex = 3;
    m.h = 100;
    m.H = 150;
    m.knotenposition = 30;
    layout::baueFuehrung(m, layout::Box{0, 0, 200, 100});
    EXPECT_DOUBLE_EQ(m.knotenpunkte[0].x, 130);
    EXPECT_DOUBLE_EQ(m.formlinien[1].y2, 150);

    m = layout::Layoutmodell{};
    m.formindex = 9;
    m.h = 100;
    m.H = 150;
    layout::baueFuehrung(m, layout::Box{0, 0, 100, 100});
    const auto& b = m.formboegen[0];
    // The arch through (0, 0), (50, 50), (100, 0) is the upper half of the circle about (50, 0).
    EXPECT_NEAR(b.cx, 50, 1e-9);
    EXPECT_NEAR(b.r, 50, 1e-9);
    EXPECT_NEAR(b.a1, -0.03 * 180, 1e-7);
    EXPECT_NEAR(b.a2, 180 + 0.03 * 180, 1e-7);
    EXPECT_NEAR(m.formboegen[1].cy, 100, 1e-9);
    EXPECT_EQ(m.formboegen[1].seite, 1);
}

TEST(Fuehrung, VerlaengereAddsATenthKeepingDirectionAndMiddle) {
    double x1 = 1, y1 = 1, x2 = 4, y2 = 5;
    layout::verlaengere(x1, y1, x2, y2);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 5.1, 1e-9);
    EXPECT_NEAR((x1 + x2) / 2, 2.5, 1e-9);
    EXPECT_NEAR((y1 + y2) / 2, 3, 1e-9);
}

// Expected guides for the box (0, -20) .. (200, 100), h 50, H 75 and the node 10 right of the middle:
// f = 1.5, A = 50, a = 25, D = 6.25, node x n = 110. The engine hands over boxes with a bottom of 0
// (the base line); a bottom off 0 shows where each formula takes the bottom of the box.
struct Strecke {
    double x1, y1, x2, y2;
    int16_t seite;
};

// The segment P1 -> P2 lengthened by 0.05 beyond each end.
Strecke verlaengert(double x1, double y1, double x2, double y2, int16_t seite) {
    const double l = std::hypot(x2 - x1, y2 - y1);
    const double ux = (x2 - x1) / l * 0.05, uy = (y2 - y1) / l * 0.05;
    return {x1 - ux, y1 - uy, x2 + ux, y2 + uy, seite};
}

layout::Layoutmodell gebauteFuehrung(int16_t form) {
    layout::Layoutmodell m;
    m.formindex = form;
    m.h = 50;
    m.H = 75;
    m.knotenposition = 10;
    layout::baueFuehrung(m, layout::Box{0, -20, 200, 100});
    return m;
}

TEST(Fuehrung, LinesAndNodesOfEveryShapeFollowTheBoxAndHeights) {
    const struct {
        int16_t form;
        std::vector<Strecke> linien; // in index order
        std::vector<std::pair<double, double>> knoten;
    } faelle[] = {
        {0, {{-1, -20, 201, -20, 0}, {0, 100, 200, 100, 1}}, {}},
        {1, {{-1, -20, 201, -20, 0}, {0, 100, 200, 160, 1}}, {}},
        {2, {{-1, -20, 201, -20, 0}, {200, 100, 0, 130, 1}}, {}},
        {3, {{-1, -20, 201, -20, 0}, {110, 100, 0, 130, 1}, {200, 130, 110, 100, 1}}, {{110, 100}}},
        {8, {{-0.1, -20, 200.1, -20, 0}, {0, 100, 110, 130, 1}, {110, 130, 200, 100, 1}}, {{110, 130}}},
        {11, {verlaengert(200, 50, 0, 75, 1), verlaengert(200, -50, 0, -75, 0)}, {}},
        {12, {verlaengert(0, 50, 200, 75, 1), verlaengert(0, -50, 200, -75, 0)}, {}},
        {13, {{-1, -20, 201, -20, 0}}, {}},
        {14, {{-1, 100, 201, 100, 1}}, {}},
        {15, {{-1, 150, 201, 150, 1}}, {}},
        {16,
         {{0, 100, 110, 106.25, 1}, {110, 106.25, 200, 100, 1}, {0, -20, 110, -26.25, 0}, {110, -26.25, 200, -20, 0}},
         {{110, 106.25}, {110, -26.25}}},
        {17, {{110, 50, 0, 55, 1}, {200, 55, 110, 50, 1}, {110, -50, 0, -75, 0}, {200, -75, 110, -50, 0}},
         {{110, 50}, {110, -50}}},
        {18, {{0, -20, 110, -70, 0}, {110, -70, 200, -20, 0}, {0, 80, 110, 30, 1}, {110, 30, 200, 80, 1}},
         {{110, -70}, {110, 30}}},
        {19, {{0, -20, 110, 30, 0}, {110, 30, 200, -20, 0}, {0, 80, 110, 130, 1}, {110, 130, 200, 80, 1}},
         {{110, 30}, {110, 130}}},
    };
    for (const auto& f : faelle) {
        const auto m = gebauteFuehrung(f.form);
        ASSERT_EQ(m.formlinienanzahl, static_cast<int16_t>(f.linien.size())) << "shape " << f.form;
        for (std::size_t k = 0; k < f.linien.size(); ++k) {
            const auto& l = m.formlinien[k];
            const auto& e = f.linien[k];
            EXPECT_NEAR(l.x1, e.x1, 1e-9) << "shape " << f.form << " line " << k;
            EXPECT_NEAR(l.y1, e.y1, 1e-9) << "shape " << f.form << " line " << k;
            EXPECT_NEAR(l.x2, e.x2, 1e-9) << "shape " << f.form << " line " << k;
            EXPECT_NEAR(l.y2, e.y2, 1e-9) << "shape " << f.form << " line " << k;
            EXPECT_EQ(l.seite, e.seite) << "shape " << f.form << " line " << k;
        }
        ASSERT_EQ(m.knotenanzahl, static_cast<int16_t>(f.knoten.size())) << "shape " << f.form;
        for (std::size_t k = 0; k < f.knoten.size(); ++k) {
            EXPECT_NEAR(m.knotenpunkte[k].x, f.knoten[k].first, 1e-9) << "shape " << f.form << " node " << k;
            EXPECT_NEAR(m.knotenpunkte[k].y, f.knoten[k].second, 1e-9) << "shape " << f.form << " node " << k;
        }
    }
}

// Counter-clockwise sweep in degrees from a to b, in (0, 360].
double gegenUhr(double a, double b) {
    double s = std::fmod(b - a, 360.0);
    if (s <= 0)
        s += 360;
    return s;
}

// Difference of two angles in degrees, brought into (-180, 180].
double winkelabstand(double a, double b) {
    const double s = gegenUhr(b, a);
    return s > 180 ? s - 360 : s;
}

TEST(Fuehrung, ArcsRunThroughTheirThreePointsWithTheirEndOverhangs) {
    constexpr double ueber = -1; // the end reaches 3 % of the sweep beyond its point
    const struct {
        int16_t form;
        int k;
        double x1, y1, x3, y3, x2, y2; // start, third point, end of the construction
        int16_t seite;
        double ueberA1, ueberA2; // degrees the stored a1 lies before, a2 after its point
    } faelle[] = {
        {4, 0, 0, -20, 100, -70, 200, -20, 0, ueber, ueber},
        {5, 0, 0, -20, 100, -45, 200, -20, 0, ueber, ueber},
        {5, 1, 0, 80, 100, 105, 200, 80, 1, ueber, ueber},
        // Wave first up: arc P rises, its a1 at the junction x = 100 reaches 1 degree past it.
        {6, 0, -0.1, -20, 49.95, 5, 100, -20, 0, 1.0, ueber},
        {6, 1, 100, -20, 150.05, -45, 200.1, -20, 0, 0, ueber},
        // Wave first down: arc P dips, its a2 at the junction reaches 1 degree past it.
        {7, 0, -0.1, -20, 49.95, -45, 100, -20, 0, ueber, 1.0},
        {7, 1, 100, -20, 150.05, 5, 200.1, -20, 0, ueber, 0},
        {9, 0, 0, -20, 100, 30, 200, -20, 0, ueber, ueber},
        {10, 0, 0, -45, 100, -20, 200, -45, 0, ueber, ueber},
        {10, 1, 0, 105, 100, 80, 200, 105, 1, ueber, ueber},
        {13, 0, 0, 80, 100, 130, 200, 80, 1, ueber, ueber},
        {14, 0, 0, -20, 100, -70, 200, -20, 0, ueber, ueber},
        {15, 0, 0, -20, 100, 30, 200, -20, 0, ueber, ueber},
    };
    const double grad = 57.2957795130823;
    for (const auto& f : faelle) {
        const auto m = gebauteFuehrung(f.form);
        ASSERT_LT(f.k, m.formbogenanzahl) << "shape " << f.form;
        const auto& b = m.formboegen[f.k];
        const std::string fall = "shape " + std::to_string(f.form) + " arc " + std::to_string(f.k);
        EXPECT_EQ(b.seite, f.seite) << fall;
        for (auto [x, y] : {std::pair{f.x1, f.y1}, std::pair{f.x3, f.y3}, std::pair{f.x2, f.y2}})
            EXPECT_NEAR(std::hypot(x - b.cx, y - b.cy), b.r, 1e-7 * b.r) << fall;
        // Undo the overhangs: the overlap e is 3 % of the sweep between the two points.
        const double w1 = std::atan2(f.y1 - b.cy, f.x1 - b.cx) * grad;
        const double w2 = std::atan2(f.y2 - b.cy, f.x2 - b.cx) * grad;
        const double w3 = std::atan2(f.y3 - b.cy, f.x3 - b.cx) * grad;
        // The counter-clockwise run from one end passes the third point before the other end.
        const bool vonP1 = gegenUhr(w1, w3) < gegenUhr(w1, w2);
        const double anfang = vonP1 ? w1 : w2, ende = vonP1 ? w2 : w1;
        const double e = 0.03 * gegenUhr(anfang, ende);
        const double u1 = f.ueberA1 == ueber ? e : f.ueberA1;
        const double u2 = f.ueberA2 == ueber ? e : f.ueberA2;
        EXPECT_NEAR(winkelabstand(b.a1 + u1, anfang), 0, 1e-7) << fall;
        EXPECT_NEAR(winkelabstand(b.a2 - u2, ende), 0, 1e-7) << fall;
        // Arcs with an upper copy: the same arc raised by the top of the box, upper edge.
        if ((f.form == 4 || f.form == 9 || f.form == 6 || f.form == 7) && f.k < 2) {
            const auto& c = m.formboegen[f.k + 2 - (f.form == 4 || f.form == 9 ? 1 : 0)];
            EXPECT_EQ(c.cx, b.cx) << fall;
            EXPECT_NEAR(c.cy, b.cy + 100, 1e-9) << fall;
            EXPECT_EQ(c.r, b.r) << fall;
            EXPECT_EQ(c.a1, b.a1) << fall;
            EXPECT_EQ(c.a2, b.a2) << fall;
            EXPECT_EQ(c.seite, 1) << fall;
        }
    }
}

TEST(Vorbereitung, ClosesOpenContoursWithAStraightLine) {
    auto m = modellMit({{0, 0, 0, 1, 5}, {0, 0, 1, 1, 5}, {10, 0, 2, 1, 5}, {10, 0, 1, 1, 5}, {10, 5, 2, 1, 5},
                        {0, 0, 6, 1, 5}, {50, 0, 0, 1, 5}, {50, 0, 1, 1, 5}, {50, 0, 2, 1, 5}, {50, 0, 6, 1, 5}});
    ASSERT_TRUE(layout::schliessekontur(m, -1000));
    ASSERT_EQ(m.punktanzahl, 12);
    // The open contour got the line (10, 5) -> (0, 0); the closed one stays as it was.
    EXPECT_EQ(m.konturpunkte[5].code, layout::linienanfang);
    EXPECT_EQ(m.konturpunkte[5].x, 10);
    EXPECT_EQ(m.konturpunkte[6].code, layout::linienende);
    EXPECT_EQ(m.konturpunkte[6].x, 0);
    EXPECT_EQ(m.konturpunkte[7].code, layout::konturende);
    EXPECT_EQ(m.konturpunkte[11].code, layout::konturende);
}

TEST(Vorbereitung, SplitsLinesAtTheKink) {
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        bool geteilt;
        double sy;
    } faelle[] = {
        {"crossing line", 0, 0, 100, 50, true, 25},
        {"right to left", 100, 50, 0, 0, true, 25},
        {"nearly vertical", 50, 0, 50.01, 10, false, 0},
        {"ending 0.05 before the kink", 0, 0, 49.95, 0, true, 0},
        {"ending 0.1 before the kink", 0, 0, 49.9, 0, false, 0},
    };
    for (const auto& f : faelle) {
        auto m = modellMit({{f.x1, f.y1, 0, 1, 1}, {f.x1, f.y1, 1, 1, 1}, {f.x2, f.y2, 2, 1, 1}, {f.x1, f.y1, 6, 1, 1}});
        m.konturpunkte[3] = {f.x2, f.y2, 6, 1, 1};
        ASSERT_TRUE(layout::schliessekontur(m, 50));
        const auto& p = m.konturpunkte;
        EXPECT_EQ(p[2].code == layout::linienende && p[2].x == 50, f.geteilt) << f.name;
        if (f.geteilt) {
            EXPECT_NEAR(p[2].y, f.sy, 1e-9) << f.name;
            EXPECT_EQ(p[3].code, layout::linienanfang) << f.name;
            EXPECT_EQ(p[3].x, 50) << f.name;
            EXPECT_EQ(p[4].x, f.x2) << f.name;
        }
    }
}

TEST(Vorbereitung, GivesLinesWiderThanATenthAMiddlePoint) {
    auto m = modellMit({{0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}, {0.1, 3, 2, 1, 1}, {0.1, 3, 1, 1, 1}, {10.1, 7, 2, 1, 1},
                        {0, 0, 6, 1, 1}});
    ASSERT_TRUE(layout::schliessekontur2(m));
    // The closing line (10.1, 7) -> (0, 0) comes first; then only the wide lines get a middle point.
    std::vector<int16_t> codes;
    for (const auto& p : m.konturpunkte)
        codes.push_back(p.code);
    EXPECT_EQ(codes, (std::vector<int16_t>{0, 1, 2, 1, 10, 1, 2, 1, 10, 1, 2, 6}));
    EXPECT_NEAR(m.konturpunkte[4].x, 5.1, 1e-9);
    EXPECT_NEAR(m.konturpunkte[4].y, 5, 1e-9);
}

TEST(Vorbereitung, AListThatWouldOutgrowItsCapacityStaysAsItWas) {
    std::vector<Konturpunkt> punkte{{0, 0, 0, 1, 1}};
    for (int k = 0; k < 75500; ++k) {
        punkte.push_back({k * 1.0, 0, 1, 1, 1});
        punkte.push_back({k + 1.0, 0, 2, 1, 1});
    }
    punkte.push_back({75500, 0, 6, 1, 1});
    auto m = modellMit(punkte);
    m.formindex = 9;
    m.H = 150;
    EXPECT_FALSE(layout::schliessekontur2(m));
    EXPECT_EQ(m.punktanzahl, 151002);
    EXPECT_FALSE(layout::schriftform(m));
    EXPECT_EQ(m.meldungen.at(0).text, "Dateizugriff !");
}

TEST(Vorbereitung, InsertionNeedsTheSlotTwoBeyondTheOldCount) {
    // One insertion into a list of n entries: a line (0, 0) -> (10, 0), then fillers. With an open
    // contour the closing line is the insertion (the kink lies far away), otherwise the middle point.
    const struct {
        const char* name;
        bool offen;
        int32_t n;
        bool gelingt;
    } faelle[] = {
        {"middle point, grows to 301000", false, 300998, true},
        {"middle point, would grow to 301001", false, 300999, false},
        {"closing line, grows to 301000", true, 300998, true},
        {"closing line, would grow to 301001", true, 300999, false},
    };
    for (const auto& f : faelle) {
        std::vector<Konturpunkt> punkte{{0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}, {10, 0, 2, 1, 1}};
        punkte.resize(f.n - 1, Konturpunkt{10, 0, 0, 1, 1});
        punkte.push_back({f.offen ? 0.0 : 10.0, 0, 6, 1, 1});
        auto m = modellMit(punkte);
        const bool ok = f.offen ? layout::schliessekontur(m, -1000) : layout::schliessekontur2(m);
        EXPECT_EQ(ok, f.gelingt) << f.name;
        EXPECT_EQ(m.punktanzahl, f.gelingt ? f.n + 2 : f.n) << f.name;
    }
}

TEST(Engine, SpacingMovesEachCharacterByTheCorrectionsBeforeIt) {
    auto punkte = rechteck(0, 0, 10, 20, 1);
    haenge(punkte, rechteck(20, 0, 30, 20, 2));
    haenge(punkte, rechteck(40, 0, 50, 20, 3));
    auto m = modellMit(punkte, 3);
    m.zeichenabstand[1] = 2;
    m.zwischenraumkorrektur[1] = 1;
    m.zeichenabstand[2] = 4;
    ASSERT_TRUE(layout::schriftform(m));
    EXPECT_NEAR(m.konturpunkte[0].x, 0, 1e-12);
    EXPECT_NEAR(m.konturpunkte[10].x, 23, 1e-12);
    EXPECT_NEAR(m.konturpunkte[20].x, 47, 1e-12);
    EXPECT_EQ(m.c3faktor, 1.0);
    EXPECT_EQ(m.breiteText, " 57");
}

TEST(Engine, SpacingSumsTheCorrectionsOneAfterTheOther) {
    // s := s + spacing + correction, added left to right: two tiny corrections after a sum of 1 are
    // each lost in the rounding, while their sum alone would not be. The third character starts at
    // x = 0, so its shift shows unrounded.
    auto punkte = rechteck(0, 0, 10, 20, 1);
    haenge(punkte, rechteck(20, 0, 30, 20, 2));
    haenge(punkte, rechteck(0, 0, 10, 20, 3));
    auto m = modellMit(punkte, 3);
    m.zeichenabstand[1] = 1;
    m.zeichenabstand[2] = 1e-16;
    m.zwischenraumkorrektur[2] = 1e-16;
    ASSERT_TRUE(layout::schriftform(m));
    EXPECT_EQ(m.konturpunkte[20].x, 1.0);
}

TEST(Engine, StraightLineWithFittingStretchesEveryCharacterToTheBand) {
    auto punkte = rechteck(0, 0, 10, 50, 1);
    haenge(punkte, rechteck(20, 0, 30, 20, 2));
    auto m = modellMit(punkte, 2);
    m.konturEinpassen = true;
    ASSERT_TRUE(layout::schriftform(m));
    // The second character, 20 high, fills the band of 50: stretched by 2.5.
    EXPECT_NEAR(m.konturpunkte[14].y, 50, 1e-9);
    EXPECT_NEAR(m.konturpunkte[10].y, 0, 1e-9);
    EXPECT_NEAR(m.konturpunkte[4].y, 50, 1e-9);
}

TEST(Engine, StraightLineWithoutFittingKeepsProportionsAndDescenders) {
    auto m = modellMit(rechteck(0, -20, 10, 100, 1));
    ASSERT_TRUE(layout::schriftform(m));
    // Lower edge on the base line, upper edge at 100: every y stays, the descender below the edge.
    EXPECT_NEAR(m.konturpunkte[0].y, -20, 1e-9);
    EXPECT_NEAR(m.konturpunkte[4].y, 100, 1e-9);
    EXPECT_EQ(m.formlinien[0].y1, 0);
    EXPECT_EQ(m.formlinien[1].y1, 100);
    EXPECT_EQ(m.hoeheText, " 120");

    // A text entirely below the base line ("_") stays where it is instead of turning upside down.
    m = modellMit(rechteck(0, -20, 10, -5, 1));
    ASSERT_TRUE(layout::schriftform(m));
    EXPECT_NEAR(m.konturpunkte[0].y, -20, 1e-9);
    EXPECT_NEAR(m.konturpunkte[4].y, -5, 1e-9);
}

TEST(Engine, ArcPlacesEveryPointBetweenTheTwoArcs) {
    // An arch of H / h = 1.3 over a square 100 wide and 100 high: the lower arc runs through (0, 0),
    // (50, 30) and (100, 0), the upper arc is the same raised by 100.
    auto m = modellMit(rechteck(0, 0, 100, 100, 1));
    m.formindex = 9;
    m.h = 100;
    m.H = 130;
    ASSERT_TRUE(layout::schriftform(m));
    ASSERT_EQ(m.punktanzahl, 14);
    const double r = (2500.0 + 900) / 60, cy = 30 - r;
    for (const auto& p : m.konturpunkte) {
        const double bogen = cy + std::sqrt(r * r - (p.x - 50) * (p.x - 50));
        const bool oben = p.y > bogen + 50;
        EXPECT_NEAR(p.y, bogen + (oben ? 100 : 0), 1e-6) << "x " << p.x;
    }
    // The bottom line got its middle point, now on the crown of the lower arc.
    EXPECT_EQ(m.konturpunkte[2].code, layout::mittelpunkt);
    EXPECT_NEAR(m.konturpunkte[2].y, 30, 1e-6);
}

TEST(Engine, WavePlacesPointsOnBothArcsAndRemovesTheOverlapAfterwards) {
    auto m = modellMit(rechteck(0, 0, 100, 100, 1));
    m.formindex = 6;
    m.h = 100;
    m.H = 120;
    ASSERT_TRUE(layout::schriftform(m));
    // The wave meets at x = 50 on y = 0: the bottom line is split there and its point stays at 0.
    bool junction = false;
    for (const auto& p : m.konturpunkte)
        if (std::fabs(p.x - 50) < 1e-9 && p.y < 50) {
            EXPECT_NEAR(p.y, 0, 1e-6);
            junction = true;
        }
    EXPECT_TRUE(junction);
    // Arc P (first half, rising) meets the junction with its start angle, exactly once the run ends.
    const auto& p = m.formboegen[0];
    const double w = layout::richtung(p.cx, p.cy, 50, 0) * 57.2957795130823;
    EXPECT_NEAR(p.a1, w, 1e-7);
    EXPECT_NEAR(m.formboegen[2].a1, w, 1e-7);
    // The middle of the first half of the bottom line lies near the crest of arc P, amplitude 10.
    int gefunden = 0;
    for (const auto& q : m.konturpunkte)
        if (std::fabs(q.x - 25) < 1e-9 && q.y < 50) {
            EXPECT_NEAR(q.y, 10, 1e-3);
            ++gefunden;
        }
    EXPECT_GE(gefunden, 1);
}

TEST(Engine, BridgeEndsAreProbedEachAtItsOwnPlace) {
    // A square 100 high on shape 0 and a bridge of its character with its own height 50: the end left
    // of the base line misses the lower edge and keeps one fifth of its y; the other end is placed with
    // the bridge's height when fitting, with the top of the text box otherwise.
    const struct {
        bool einpassen;
        double y2;
    } faelle[] = {{true, 0 + 100 * 20 / 50.0}, {false, 0 + 100 * 20 / 100.0}};
    for (const auto& f : faelle) {
        auto m = modellMit(rechteck(0, 0, 100, 100, 1));
        m.haltestege = {{0, -5, 10, 50, 20, 1, 50}};
        m.steganzahl = 1;
        m.konturEinpassen = f.einpassen;
        ASSERT_TRUE(layout::schriftform(m));
        const auto& s = m.haltestege[0];
        EXPECT_NEAR(s.y1, 0.2 * 10, 1e-12) << "fitting " << f.einpassen;
        EXPECT_NEAR(s.y2, f.y2, 1e-9) << "fitting " << f.einpassen;
        EXPECT_NEAR(s.zeichenhoehe, f.einpassen ? 0.2 * 50 : 50, 1e-12) << "fitting " << f.einpassen;
    }
}

TEST(Engine, CharacterOfHeightZeroStopsTheRun) {
    auto m = modellMit({{0, 0, 0, 1, 0}, {0, 0, 1, 1, 0}, {10, 0, 2, 1, 0}, {0, 0, 6, 1, 0}});
    m.konturEinpassen = true;
    EXPECT_FALSE(layout::schriftform(m));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, "Dateizugriff !");
    EXPECT_TRUE(m.breiteText.empty());
}

TEST(Engine, TextWithoutHeightStopsTheRunWithoutFittingToo) {
    // A text lying entirely below the base line, its top on 0: the placement divides by the top of the
    // box, and the rhombus divides by it already while its guide is built.
    const struct {
        int16_t form;
    } faelle[] = {{0}, {16}, {18}};
    for (const auto& f : faelle) {
        auto m = modellMit(rechteck(0, -20, 100, 0, 1));
        m.formindex = f.form;
        m.H = 150;
        m.c3faktor = 0.5;
        EXPECT_FALSE(layout::schriftform(m)) << "shape " << f.form;
        ASSERT_EQ(m.meldungen.size(), 1u) << "shape " << f.form;
        EXPECT_EQ(m.meldungen[0].text, "Dateizugriff !") << "shape " << f.form;
        EXPECT_EQ(m.meldungen[0].titel, "Error") << "shape " << f.form;
        EXPECT_TRUE(m.breiteText.empty()) << "shape " << f.form;
        EXPECT_EQ(m.c3faktor, 0.5) << "shape " << f.form;
    }
}

TEST(Engine, LaysOutTheTextReadFromTheWorkFile) {
    layouttest::Programmordner ordner;
    auto m = ordner.modell();
    ordner.schreibe("tground.dat", layouttest::liesDatei(layouttest::fixture("three.dat")));
    m.h = 140;
    m.formindex = 0;
    ASSERT_TRUE(layout::ladetground(m));
    ASSERT_TRUE(layout::schriftform(m));
    // Without fitting, shape 0 keeps the base line and the top at 140, the descender at -40.
    EXPECT_NEAR(m.konturpunkte[4].y, 140, 1e-9);
    EXPECT_NEAR(m.konturpunkte[0].y, -40, 1e-9);
}

} // namespace
