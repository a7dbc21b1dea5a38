// Gap removal and pair pick points on hand-made characters.
#include "extents.h"
#include "textwerkzeuge.h"
#include "werkzeughilfe.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using werkzeughilfe::kasten;
using werkzeughilfe::Zeichen;

// A T of one contour: stem 35 .. 45, bar 0 .. 60 from 90 to 100.
Zeichen tee() {
    return {"T", 80, {{{35, 0}, {45, 0}, {45, 90}, {60, 90}, {60, 100}, {0, 100}, {0, 90}, {35, 90}}}};
}

// Each test gets its own program folder and tool state, and the status texts are collected in the
// order in which they are reported.
class Abstand : public ::testing::Test {
  protected:
    layouttest::Programmordner ordner;
    layout::Werkzeugstand w;
    std::vector<std::string> status;

    void SetUp() override {
        w.status = [this](const std::string &s) { status.push_back(s); };
    }
    // Runs the gap removal and lays the text out again with its corrections.
    layout::Layoutmodell entferne(const std::vector<Zeichen> &text, bool erwartet = true) {
        layout::Layoutmodell m = werkzeughilfe::gelegt(ordner, text);
        // A nonzero spacing is planted so that the check below can see the gap removal reset it,
        // in the failing case as well.
        m.zeichenabstand[1] = 7;
        EXPECT_EQ(layout::zwischenraeume(m, w), erwartet);
        EXPECT_EQ(m.zeichenabstand[1], 0);
        // The corrections show in the boxes only after the text has been loaded and shaped again,
        // in this order. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(layout::ladetground(m) && layout::schriftform(m));
        return m;
    }
    bool profileUebrig() const {
        for (const auto &e : std::filesystem::directory_iterator(ordner.pfad() / "workfiles"))
            if (e.path().extension() == ".tmp")
                return true;
        return false;
    }
};

TEST_F(Abstand, TDotXMovesTheDotUnderTheBarAndTheXUpToTheBar) {
    const layout::Layoutmodell m = entferne({tee(), kasten(".", 5, 0, 15, 10, 20), kasten("x", 5, 0, 45, 95, 50)});
    const layout::Box t = layout::zeichenbox(m, 1), punkt = layout::zeichenbox(m, 2), x = layout::zeichenbox(m, 3);
    // The T is 60 font units wide, so its measured width divided by 60 converts font units into
    // layout units; the stem's right edge is at 45 of them.
    const double massstab = (t.xmax - t.xmin) / 60;
    const double stamm = t.xmin + 45 * massstab;
    EXPECT_NEAR(punkt.xmin, stamm - 0.05, 1e-6) << "the dot overlaps the stem by 0.05";
    // The x is 95 high and so reaches into the bar's band from 90 to 100. Its limit is therefore
    // the T two places back, although the dot is its direct neighbour.
    EXPECT_NEAR(x.xmin, t.xmax - 0.05, 1e-6) << "the x stops at the bar of the T, not at the dot";
    EXPECT_LT(m.zwischenraumkorrektur[1], 0);
    EXPECT_LT(m.zwischenraumkorrektur[2], 0);
    EXPECT_FALSE(profileUebrig());
    // This must be an ASSERT, as the lines below index the list.
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[0], "Please wait.... !  Examine contour > 1 from  3 <");
    EXPECT_EQ(status.back(), "") << "the status label is hidden at the end";
}

TEST_F(Abstand, PairsThatTouchBlanksAndCharactersWithoutOutlineStayAsTheyAre) {
    // A overlaps B already; a blank and an empty mark (no outline) in between the others.
    const layout::Layoutmodell m =
        entferne({kasten("A", 10, 0, 50, 100, 40), kasten("B", 0, 0, 40, 100, 60), {" ", 40, {}},
                  kasten("C", 10, 0, 50, 100, 60), {"_", 30, {}}, kasten("D", 10, 0, 50, 100, 60),
                  kasten("E", 10, 0, 50, 100, 60)});
    // Entry i holds the correction between characters i and i + 1, so 1 to 5 cover the overlapping
    // pair and the pairs next to the blank or the empty mark.
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_EQ(m.zwischenraumkorrektur[i], 0) << i;
    // D ends at 50 of its width 60 and E starts at 10, which leaves a gap of 10 + 10 = 20 font
    // units. The box is 40 units wide, so 20 * width / 40 is the gap in layout units, and 0.05
    // more makes the two overlap.
    EXPECT_NEAR(m.zwischenraumkorrektur[6], -(20 * (layout::zeichenbox(m, 6).xmax - layout::zeichenbox(m, 6).xmin) / 40) - 0.05, 1e-6)
        << "the last pair is still measured";
    EXPECT_TRUE(m.meldungen.empty());
    EXPECT_FALSE(profileUebrig());
}

// The first mark covers the heights 60 to 100 and the second 0 to 40, so at no height is there a
// distance to measure.
TEST_F(Abstand, PairsWithoutACommonScanlineStay) {
    // A high mark followed by a low one.
    const layout::Layoutmodell m = entferne({kasten("'", 10, 60, 20, 100, 30), kasten(",", 10, 0, 20, 40, 30)});
    EXPECT_EQ(m.zwischenraumkorrektur[1], 0);
}

TEST_F(Abstand, AProfileThatCannotBeWrittenEndsWithoutCorrections) {
    // A directory that already has the name of the second profile keeps that file from being
    // opened for writing, after the first one could be written.
    std::filesystem::create_directory(ordner.datei("kon 2.tmp"));
    const layout::Layoutmodell m =
        entferne({kasten("A", 10, 0, 50, 100, 60), kasten("B", 10, 0, 50, 100, 60), kasten("C", 10, 0, 50, 100, 60)},
                 false);
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].titel, "Error");
    EXPECT_EQ(m.meldungen[0].text, "Dateizugriff !");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m.zwischenraumkorrektur[i], 0);
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("kon 1.tmp"))) << "the profiles written are removed";
}

TEST(Paarpunkte, LeftMostPointOfEveryCharacterAfterTheFirst) {
    layouttest::Programmordner ordner;
    layout::Layoutmodell m = werkzeughilfe::gelegt(ordner, {kasten("A", 10, 0, 50, 100, 60), kasten("B", 10, 20, 50, 100, 60)});
    layout::Werkzeugstand w;
    // Preset to 1 so that the reset to 0 is visible below.
    w.paarpunkte[2].paarwahl = 1;
    layout::paarabstand(m, w, 0, 10);
    const layout::Box a = layout::zeichenbox(m, 1), b = layout::zeichenbox(m, 2);
    // The first character has no predecessor and gets the marker for no point.
    EXPECT_EQ(w.paarpunkte[1].x, layout::keinpaarpunkt);
    EXPECT_NEAR(w.paarpunkte[2].x, b.xmin, 1e-4);
    EXPECT_GE(w.paarpunkte[2].y, b.ymin - 1e-9) << "the lowest scanline that meets B";
    // The scanline may lie above B's lower edge by less than a two-hundredth of A's height, which
    // is half a font unit for a height of 100.
    EXPECT_LT(w.paarpunkte[2].y, b.ymin + (a.ymax - a.ymin) / 200 + 1e-9);
    EXPECT_EQ(w.paarpunkte[2].paarwahl, 0);
    EXPECT_DOUBLE_EQ(w.schieberechts, 10 + a.xmin);

    // A copy moved right by d gets a point moved by d on the same scanline.
    layout::Layoutmodell n = werkzeughilfe::gelegt(ordner, {kasten("A", 10, 0, 50, 100, 60), kasten("B", 17, 20, 57, 100, 60)});
    layout::paarabstand(n, w, 0, 10);
    // B stands 7 font units further right here; the shift is taken from the boxes because the
    // layout scales the font units.
    const double d = layout::zeichenbox(n, 2).xmin - b.xmin;
    EXPECT_NEAR(w.paarpunkte[2].x, b.xmin + d, 1e-4);
}

TEST(Paarpunkte, ALetterAfterABlankHasAPointOnlyInModeZero) {
    layouttest::Programmordner ordner;
    layout::Layoutmodell m =
        werkzeughilfe::gelegt(ordner, {kasten("A", 10, 0, 50, 100, 60), {" ", 40, {}}, kasten("B", 10, 0, 50, 100, 60)});
    layout::Werkzeugstand w;
    layout::paarabstand(m, w, 0, 0);
    EXPECT_EQ(w.paarpunkte[2].x, layout::keinpaarpunkt);
    EXPECT_NE(w.paarpunkte[3].x, layout::keinpaarpunkt);
    // The same tool state is used again, so the second call also has to clear the point that mode
    // 0 left for character 3.
    layout::paarabstand(m, w, 1, 0);
    EXPECT_EQ(w.paarpunkte[2].x, layout::keinpaarpunkt);
    EXPECT_EQ(w.paarpunkte[3].x, layout::keinpaarpunkt);
}

} // namespace
