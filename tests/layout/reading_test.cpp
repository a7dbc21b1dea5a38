// Reading tground.dat into the layout tables and scaling the text to the wanted height and width.
#include "layouttestutil.h"
#include "outlinereader.h"
#include "scaling.h"
#include "workfile.h"

#include <gtest/gtest.h>

namespace {

using layouttest::Programmordner;

// Points of character z.
std::vector<layout::Konturpunkt> punkteVon(const layout::Layoutmodell& m, int32_t z) {
    // The matches come back in file order, so an index counts within the character: [4] is the
    // fifth point of that character, not of the text. A character without points gives an empty
    // vector, which must not be indexed.
    std::vector<layout::Konturpunkt> p;
    for (const auto& k : m.konturpunkte)
        if (k.zeichen == z)
            p.push_back(k);
    return p;
}

// Gives each test its own program folder and model. A test sets h and the options between laden
// and ladetground, because the scaling runs as part of the reading.
class Lesen : public ::testing::Test {
  protected:
    // Must stay declared before m: members are initialised in declaration order, and m is built
    // from this folder.
    Programmordner ordner;
    layout::Layoutmodell m = ordner.modell();
    // Puts the input files in place without reading them; the test calls ladetground itself.
    void laden(const std::string& fixture, const std::string& thr = "") {
        ordner.schreibe("tground.dat", layouttest::liesDatei(layouttest::fixture(fixture)));
        // An empty thr deletes thr.dat, so that a case in a loop cannot inherit the option of the
        // one before. Removing a file that does not exist is no error.
        if (thr.empty())
            std::filesystem::remove(ordner.datei("thr.dat"));
        else
            ordner.schreibe("thr.dat", thr);
    }
};

TEST_F(Lesen, PlacesCharactersByAdvanceWidthAndMovesTextOntoXZero) {
    laden("three.dat");
    m.h = 140;  // the text's highest point: the scaling keeps font units
    ASSERT_TRUE(layout::ladetground(m));
    EXPECT_EQ(m.zeichenanzahl, 3);
    EXPECT_EQ(m.textzeichen, "a b");
    EXPECT_EQ(m.zeichen[2], " ");
    EXPECT_EQ(m.punktanzahl, 16);
    // Advance widths 50 and 60: the third character moves right by 110; the blank adds no points.
    EXPECT_TRUE(punkteVon(m, 2).empty());
    // The point's own x of 5 plus the advances of "a" (50) and of the blank (60).
    EXPECT_DOUBLE_EQ(punkteVon(m, 3)[0].x, 5 + 110);
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].x, 0);
    // The character's own extent, from -40 to 140, not the height of the whole text.
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].zeichenhoehe, 180);
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].y, -40);
    ASSERT_EQ(m.steganzahl, 1);
    // A bridge moves with its character, here by the same 110 as the points of character 3.
    EXPECT_DOUBLE_EQ(m.haltestege[0].x1, 10 + 110);
    EXPECT_DOUBLE_EQ(m.haltestege[0].zeichenhoehe, 100);
    EXPECT_EQ(m.haltestege[0].stegart, 1);
}

TEST_F(Lesen, FittingSetsEveryCharacterAndItsBridgesOntoYZero) {
    laden("three.dat");
    m.konturEinpassen = true;
    m.h = 180;  // the highest point after fitting: the scaling keeps font units
    ASSERT_TRUE(layout::ladetground(m));
    // Fitting lifts character 1 by 40, so its range of -40 to 140 becomes 0 to 180, while its
    // height stays 180.
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].y, 0);
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[4].y, 180);
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].zeichenhoehe, 180);
    // Character 3 already has its lowest point at 0, so neither it nor its bridge is shifted.
    EXPECT_DOUBLE_EQ(m.haltestege[0].y1, 20);
}

TEST_F(Lesen, LeftEdgeMovesOnlyATextReachingLeftOfZero) {
    const struct {
        double xlinks;
        double erwartet;
    } faelle[] = {{-12, 0}, {5, 5}};
    // Both cases share one model, so the second read must replace the points of the first; points
    // merely appended would leave the old x of 0 at index 0.
    for (const auto& f : faelle) {
        const std::string x = workfile::formatNumber(f.xlinks);
        const std::string x2 = workfile::formatNumber(f.xlinks + 10);
        ordner.schreibe("tground.dat", "t\r\n 0\r\n 1\r\n 0\r\n 1\r\nt\r\n 20\r\n 0\r\n 0\r\n 0\r\n 0\r\n 4\r\n" + x +
                                           "\r\n 0\r\n 0\r\n" + x + "\r\n 0\r\n 1\r\n" + x2 +
                                           "\r\n 5\r\n 2\r\n" + x + "\r\n 0\r\n 6\r\n 0\r\n 0\r\n");
        std::filesystem::remove(ordner.datei("thr.dat"));
        ASSERT_TRUE(layout::ladetground(m));
        EXPECT_DOUBLE_EQ(m.konturpunkte[0].x, f.erwartet) << "leftmost x " << f.xlinks;
    }
}

TEST_F(Lesen, MissingFileReportsFileAccess) {
    EXPECT_FALSE(layout::ladetground(m));
    EXPECT_EQ(m.punktanzahl, 0);
    EXPECT_EQ(m.steganzahl, 0);
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, "Dateizugriff !");
    EXPECT_EQ(m.meldungen[0].titel, "Error");
}

// A refused file leaves the tables of the text read before exactly as they were, and no scaling runs.
TEST_F(Lesen, RefusedFileLeavesTheTablesAsTheyWere) {
    const std::string ganz = layouttest::liesDatei(layouttest::fixture("three.dat"));
    // Complete records of character, advance, four values, no points and no bridges, so that the
    // count is the sole reason to refuse the file.
    std::string vieleZeichen = "t\r\n 0\r\n 256\r\n 0\r\n 1\r\n";
    for (int k = 0; k < 256; ++k)
        vieleZeichen += " \r\n 10\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n";
    std::string vieleStege = "t\r\n 0\r\n 1\r\n 0\r\n 1\r\nt\r\n 20\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n 1602\r\n";
    for (int k = 0; k < 1602; ++k)
        vieleStege += " 0\r\n 1\r\n 1\r\n 2\r\n 2\r\n";
    // Changes the first line that reads 6, which has to be a contour end code and not a
    // coordinate. If the fixture lost that line, find would return npos and replace would throw.
    std::string falscherCode = ganz;
    falscherCode.replace(falscherCode.find(" 6\r\n"), 4, " 7\r\n");
    // The cuts end the file at different depths: the second comes so late that a reader filling
    // the tables while it parses would already have overwritten them.
    const struct {
        const char* name;
        std::string inhalt;
    } faelle[] = {
        {"cut in the middle", ganz.substr(0, ganz.size() / 2)},
        {"cut before the last bridge", ganz.substr(0, ganz.rfind(" 1\r\n"))},
        {"count that is a word", "t\r\n 0\r\n abc\r\n 0\r\n 1\r\n"},
        {"point code out of range", falscherCode},
        {"256 characters", vieleZeichen + " 0\r\n"},
        {"1602 bridges", vieleStege + " 0\r\n"},
    };
    for (const auto& f : faelle) {
        // A good read before each case renews the state that the refused read must preserve.
        laden("three.dat");
        m.h = 140;
        ASSERT_TRUE(layout::ladetground(m));
        const std::vector<layout::Konturpunkt> punkte = m.konturpunkte;
        const std::vector<layout::Haltesteg> stege = m.haltestege;
        const std::string hoehe = m.hoeheText;
        // Cleared so that the single message expected below can come from the refused read alone.
        m.meldungen.clear();
        ordner.schreibe("tground.dat", f.inhalt);
        EXPECT_FALSE(layout::ladetground(m)) << f.name;
        ASSERT_EQ(m.meldungen.size(), 1u) << f.name;
        EXPECT_EQ(m.meldungen[0].text, "Dateizugriff !") << f.name;
        EXPECT_EQ(m.zeichenanzahl, 3) << f.name;
        EXPECT_EQ(m.textzeichen, "a b") << f.name;
        EXPECT_EQ(m.punktanzahl, 16) << f.name;
        ASSERT_EQ(m.konturpunkte.size(), punkte.size()) << f.name;
        for (std::size_t i = 0; i < punkte.size(); ++i) {
            EXPECT_EQ(m.konturpunkte[i].x, punkte[i].x) << f.name;
            EXPECT_EQ(m.konturpunkte[i].y, punkte[i].y) << f.name;
        }
        ASSERT_EQ(m.steganzahl, 1) << f.name;
        EXPECT_EQ(m.haltestege[0].x1, stege[0].x1) << f.name;
        EXPECT_EQ(m.hoeheText, hoehe) << f.name;
    }
}

TEST_F(Lesen, ScalesToTheWantedHeight) {
    // three.dat reaches from y = -40 to y = 140; its lowest point of character 3 lies at 0.
    const struct {
        // The factor is h divided by a reference. Highest point: 70 / 140 = 0.5. Line text: 100 /
        // 200 = 0.5, which puts the top at 70. Fitting: the top stands at 180 once the character
        // is lifted, so 90 / 180 = 0.5 gives 90.
        const char* name;
        std::string thr;
        bool einpassen;
        double h;
        double hoechstesY; // y of the top point of character 1 after scaling
    } faelle[] = {
        {"height of the highest point", "0\r\n", false, 70, 70},
        {"line text: reference 200", "1\r\n", false, 100, 140 * 0.5},
        {"fitting ignores line text", "1\r\n", true, 90, 90},
        {"missing thr.dat: option off", "", false, 100, 100},
    };
    for (const auto& f : faelle) {
        laden("three.dat", f.thr);
        m.konturEinpassen = f.einpassen;
        m.h = f.h;
        ASSERT_TRUE(layout::ladetground(m)) << f.name;
        EXPECT_NEAR(punkteVon(m, 1)[4].y, f.hoechstesY, 1e-9) << f.name;
    }
}

TEST_F(Lesen, ScalingKeepsLeftEdgeAndBaseLine) {
    laden("three.dat", "0\r\n");
    m.h = 100;
    ASSERT_TRUE(layout::ladetground(m));
    // About 0.714: the base line stays at 0, the low point goes from -40 to about -28.57 and x
    // from 115 to about 82.14.
    const double f = 100.0 / 140;
    EXPECT_NEAR(punkteVon(m, 1)[0].y, -40 * f, 1e-9);
    EXPECT_NEAR(punkteVon(m, 1)[0].x, 0, 1e-12);
    EXPECT_NEAR(punkteVon(m, 3)[0].x, 115 * f, 1e-9);
    EXPECT_NEAR(punkteVon(m, 1)[0].zeichenhoehe, 180 * f, 1e-9);
    EXPECT_NEAR(m.haltestege[0].zeichenhoehe, 100 * f, 1e-9);
    // The full extent of 180 * 100 / 140 = 128.571 with two decimals and a leading blank, not the
    // wanted h of 100.
    EXPECT_EQ(m.hoeheText, " 128.57");
}

TEST_F(Lesen, ReferenceOfATextBelowOrOnTheBaseLine) {
    // A highest point not above 0 cannot serve as the reference, so 200 takes its place although
    // line text is off: -10 becomes -5. With a top of 0, a division by it would yield NaN and fail
    // the comparison.
    const struct {
        double ytop;
        double erwartet; // y of the top point with h = 100
    } faelle[] = {{-10, -10 * 100.0 / 200}, {0, 0}};
    for (const auto& f : faelle) {
        const std::string y = workfile::formatNumber(f.ytop);
        ordner.schreibe("tground.dat", "t\r\n 0\r\n 1\r\n 0\r\n 1\r\nt\r\n 20\r\n 0\r\n 0\r\n 0\r\n 0\r\n 3\r\n 0\r\n-20\r\n 0\r\n 5\r\n" +
                                           y + "\r\n 1\r\n 5\r\n-20\r\n 2\r\n 0\r\n 0\r\n");
        ordner.schreibe("thr.dat", "0\r\n");
        m.h = 100;
        ASSERT_TRUE(layout::ladetground(m));
        EXPECT_NEAR(m.konturpunkte[1].y, f.erwartet, 1e-12) << "top " << f.ytop;
    }
}

TEST_F(Lesen, TargetWidthStretchesXAndTheSpacing) {
    laden("three.dat", "0\r\n");
    // Equals the highest point, so the height factor is 1 and the changes below come from the
    // width alone.
    m.h = 140;
    m.zielbreite = 150;
    // The width factor is 150 / 100 = 1.5, taken from these two fields and not from the measured
    // width of the text.
    m.ausgangsbreite = 100;
    m.zielbreiteaktiv = 1;
    m.zeichenabstand[1] = 2;
    m.zwischenraumkorrektur[255] = -4;
    m.knotenposition = 10;
    ASSERT_TRUE(layout::ladetground(m));
    EXPECT_DOUBLE_EQ(punkteVon(m, 3)[0].x, 115 * 1.5);
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[4].y, 140);
    // The stretch acts on x, so y and the character height keep their values.
    EXPECT_DOUBLE_EQ(punkteVon(m, 1)[0].zeichenhoehe, 180);
    EXPECT_DOUBLE_EQ(m.zeichenabstand[1], 3);
    EXPECT_DOUBLE_EQ(m.zwischenraumkorrektur[255], -6);
    EXPECT_DOUBLE_EQ(m.knotenposition, 15);
    EXPECT_DOUBLE_EQ(m.breitenfaktor, 1.5);

    // The points are read afresh from the file, so the earlier stretch of 1.5 does not carry over
    // to them.
    m.zielbreiteaktiv = 0;
    ASSERT_TRUE(layout::ladetground(m));
    EXPECT_DOUBLE_EQ(punkteVon(m, 3)[0].x, 115);
}

TEST(Endmass, ScalesPointsBridgesAndBarsAboutTheOrigin) {
    layout::Layoutmodell m;
    m.konturpunkte = {{3, 4, 0, 1, 7}};
    // The counts are kept apart from the containers and must be set to match them.
    m.punktanzahl = 1;
    m.haltestege = {{0, 1, 2, 3, 4, 1, 7}};
    m.steganzahl = 1;
    m.verbindungsstege.boegen[0] = {10, 0, 5, 0, 90, 3};
    m.verbindungsstege.bogenanzahl = 1;
    m.verbindungsstege.linien[0] = {1, 1, 2, 2, 3};
    m.verbindungsstege.linienanzahl = 1;
    layout::endmass(m, 2);
    EXPECT_DOUBLE_EQ(m.konturpunkte[0].x, 6);
    EXPECT_DOUBLE_EQ(m.konturpunkte[0].y, 8);
    // Unlike the scaling in ladetground, endmass leaves the character height as it was.
    EXPECT_DOUBLE_EQ(m.konturpunkte[0].zeichenhoehe, 7);
    EXPECT_DOUBLE_EQ(m.haltestege[0].x2, 6);
    const auto& b = m.verbindungsstege.boegen[0];
    EXPECT_DOUBLE_EQ(b.cx, 20);
    EXPECT_DOUBLE_EQ(b.r, 10);
    // Scaling about the origin moves the centre and doubles the radius but turns nothing; the
    // angles are in degrees and are compared with a tolerance.
    EXPECT_NEAR(b.a1, 0, 1e-9);
    EXPECT_NEAR(b.a2, 90, 1e-9);
    EXPECT_DOUBLE_EQ(m.verbindungsstege.linien[0].y2, 4);
}

} // namespace
