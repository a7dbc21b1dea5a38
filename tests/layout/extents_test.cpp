// Extents of the lettering, of arcs and of characters, and the dimension display.
#include "extents.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr double grad = 0.0174532925199433;

// The count is read from m.konturpunkte after the move, since the moved-from parameter no longer
// holds a reliable size. Only the points and their count are set here, so a test that needs
// zeichenanzahl or bars adds them itself.
layout::Layoutmodell modellMit(std::vector<layout::Konturpunkt> punkte) {
    layout::Layoutmodell m;
    m.konturpunkte = std::move(punkte);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    return m;
}

TEST(Gesamtmass, EmptyListGivesStartValuesOrTheDefaultView) {
    const auto m = modellMit({});
    const auto b = layout::gesamtmass(m, layout::massKontur);
    EXPECT_EQ(b.xmin, 1e50);
    EXPECT_EQ(b.ymax, -1e50);
    const auto v = layout::gesamtmass(m, layout::massAnsicht);
    EXPECT_EQ(v.xmin, 0);
    EXPECT_EQ(v.xmax, 639);
    EXPECT_EQ(v.ymin, 0);
    EXPECT_EQ(v.ymax, 479);
}

// Worked through: the points span 100 by 50, the height grows to 100 about its centre 25 (-25 to
// 75), and a tenth is added on each side (-10 to 110, -35 to 85). Then only x is widened by
// zugabe, about 20 per side.
TEST(Gesamtmass, ViewBoxIsSquaredWidenedAndProportioned) {
    const auto m = modellMit({{0, 0, 1, 1}, {100, 50, 2, 1}});
    const auto v = layout::gesamtmass(m, layout::massAnsicht);
    // The factor must stay 1.333333333: an exact 4/3 would shift the x limits by about 2e-8, more
    // than the tolerance of 1e-9.
    const double zugabe = (1.333333333 * 120 - 120) / 2;
    EXPECT_NEAR(v.xmin, -10 - zugabe, 1e-9);
    EXPECT_NEAR(v.xmax, 110 + zugabe, 1e-9);
    EXPECT_NEAR(v.ymin, -35, 1e-9);
    EXPECT_NEAR(v.ymax, 85, 1e-9);

    // A single point has no extent to scale from, so the box takes a side of 640 before the
    // widening, giving a height of 768 centred on the point.
    const auto punkt = modellMit({{10, 20, 6, 1}});
    const auto p = layout::gesamtmass(punkt, layout::massAnsicht);
    EXPECT_NEAR((p.xmin + p.xmax) / 2, 10, 1e-9);
    EXPECT_NEAR((p.ymin + p.ymax) / 2, 20, 1e-9);
    EXPECT_NEAR(p.ymax - p.ymin, 640 * 1.2, 1e-9);
}

TEST(Gesamtmass, SamplesCurvesAndTakesUsableBentLinesAsArcs) {
    // A curve from (0, 0) over (5, 10) to (10, 0) reaches y = 5.
    const auto kurve = modellMit({{0, 0, 3, 1}, {5, 10, 4, 1}, {10, 0, 5, 1}});
    EXPECT_NEAR(layout::gesamtmass(kurve, layout::massKontur).ymax, 5, 1e-9);

    // A bent line A (0, 0), M (5, 5), B (10, 0): the arc's top is the middle point, its ends the chord.
    const auto gebogen = modellMit({{0, 0, 1, 1}, {5, 5, 10, 1}, {5, 5, 1, 1}, {10, 0, 2, 1}});
    const auto b = layout::gesamtmass(gebogen, layout::massKontur);
    EXPECT_NEAR(b.ymax, 5, 1e-9);
    EXPECT_NEAR(b.xmax, 10, 1e-9);

    // A middle point less than 0.01 off the ends in y: only the chord counts.
    const auto flach = modellMit({{0, 0, 1, 1}, {5, 0.005, 10, 1}, {5, 0.005, 1, 1}, {10, 0, 2, 1}});
    EXPECT_NEAR(layout::gesamtmass(flach, layout::massKontur).ymax, 0, 1e-12);
}

// The bar reaches x = 50 while the contour ends at 10, so xmax alone tells whether it was counted.
// Both the mode and konturverbindung are needed; the first and third checks each take one away.
TEST(Gesamtmass, BarsCountOnlyInTheirModeWithConnectionTicked) {
    auto m = modellMit({{0, 0, 1, 1}, {10, 10, 2, 1}});
    m.verbindungsstege.linien[0] = {0, 0, 50, -5, 3};
    m.verbindungsstege.linienanzahl = 1;
    m.konturverbindung = true;
    EXPECT_EQ(layout::gesamtmass(m, layout::massKontur).xmax, 10);
    EXPECT_EQ(layout::gesamtmass(m, layout::massMitStegen).xmax, 50);
    m.konturverbindung = false;
    EXPECT_EQ(layout::gesamtmass(m, layout::massMitStegen).xmax, 10);
}

TEST(Bogenminmax, TakesTheQuarterPointsInsideTheSweep) {
    // The first sweep passes through 0 degrees, so xmax is 1 although both ends lie at cos 10. The
    // second passes no quarter point and is bounded by its ends; the third gets ymax = 1 from 90
    // degrees.
    const struct {
        double a1, a2;
        double xmin, ymin, xmax, ymax;
    } faelle[] = {
        {350 * grad, 10 * grad, std::cos(10 * grad), -std::sin(10 * grad), 1, std::sin(10 * grad)},
        {10 * grad, 80 * grad, std::cos(80 * grad), std::sin(10 * grad), std::cos(10 * grad),
         std::sin(80 * grad)},
        {0, 180 * grad, -1, 0, 1, 1},
    };
    for (const auto& f : faelle) {
        const auto b = layout::bogenminmax(0, 0, 1, f.a1, f.a2);
        EXPECT_NEAR(b.xmin, f.xmin, 1e-9);
        EXPECT_NEAR(b.ymin, f.ymin, 1e-9);
        EXPECT_NEAR(b.xmax, f.xmax, 1e-9);
        EXPECT_NEAR(b.ymax, f.ymax, 1e-9);
    }
}

TEST(Zeichenbox, FallsBackToTheNearestEarlierCharacterWithPoints) {
    // The last value of each point is its character number: characters 1 and 3 have points, 2 has
    // none. Asking for 2 therefore gives the box of 1, while restbox from 2 onwards finds the
    // points of 3.
    auto m = modellMit({{0, 0, 1, 1}, {5, 7, 2, 1}, {20, 1, 1, 3}, {30, 2, 2, 3}});
    m.zeichenanzahl = 3;
    EXPECT_EQ(layout::zeichenbox(m, 2).xmax, 5);
    EXPECT_EQ(layout::zeichenbox(m, 3).xmin, 20);
    EXPECT_EQ(layout::restbox(m, 2).xmin, 20);
    EXPECT_EQ(layout::restbox(m, 4).xmin, 1e50);
    // Only character 2 has points and the fallback never looks forward, so asking for 1 leaves the
    // start value.
    const auto ohne = modellMit({{0, 0, 1, 2}});
    EXPECT_EQ(layout::zeichenbox(ohne, 1).xmin, 1e50);
}

TEST(Zeigemasse, ShowsHeightAndWidthRoundedToTwoDecimals) {
    // 12.125 is exact in binary, hence a true tie at two decimals; the expected 12.12 rules out
    // rounding halves up. The height shows that trailing zeros are dropped and a leading blank is
    // kept.
    auto m = modellMit({{0, 0, 1, 1}, {12.125, 3.005, 2, 1}});
    layout::zeigemasse(m);
    EXPECT_EQ(m.hoeheText, " 3");
    EXPECT_EQ(m.breiteText, " 12.12");
}

} // namespace
