// Reading outline records into the outline point list, flattening, the outline drawing's segment
// list, the reader of one character and the font list file.
#include "fontbas.h"

#include "testhilfe.h"
#include "schriftschnitt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace textinput;
using testhilfe::P;
using testhilfe::Umriss;

// Strips the coordinates, so that the order of the codes can be compared as one sequence and a
// failure prints it whole.
std::vector<int16_t> codes(const std::vector<Konturpunkt>& k) {
    std::vector<int16_t> c;
    for (const auto& e : k)
        c.push_back(e.code);
    return c;
}

// Every entry with code 1 or 3 repeats the entry before it; code 6 repeats the contour's code 0.
void pruefeWiederholungen(const std::vector<Konturpunkt>& k) {
    // Moves on at every code 0, so that in a list of several contours each code 6 is held against
    // its own start.
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (k[i].code == konturanfang)
            anfang = i;
        if (k[i].code == linienanfang || k[i].code == kurvenanfang) {
            // Guards the access to k[i - 1]: at i = 0 the index would wrap. An ASSERT leaves only
            // this helper, and the calling test goes on.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(k[i].x, k[i - 1].x);
            EXPECT_EQ(k[i].y, k[i - 1].y);
        }
        if (k[i].code == konturende) {
            EXPECT_EQ(k[i].x, k[anfang].x);
            EXPECT_EQ(k[i].y, k[anfang].y);
        }
    }
}

// Every point costs a pair of codes 1 and 2, the start and the end one entry each. For k = 3 that
// is 0, 1, 2, 1, 2, 1, 2, 6: eight entries.
TEST(Glyphkontur, StraightRecordOfKPointsGives2KPlus2Entries) {
    for (const std::size_t k : {1u, 3u, 7u}) {
        std::vector<P> punkte;
        for (std::size_t i = 0; i < k; ++i)
            punkte.push_back({10.0 * (i + 1), 5.0 * i});
        const auto words = Umriss().polygon({0, 0}).lines(punkte).fertig();
        std::vector<Punkt> lokal;
        std::vector<Konturpunkt> kp;
        ASSERT_EQ(glyphkontur(words, 135, 300, lokal, &kp, nullptr), Walk::ok);
        std::vector<int16_t> erwartet{konturanfang};
        for (std::size_t i = 0; i < k; ++i)
            erwartet.insert(erwartet.end(), {linienanfang, linienende});
        erwartet.push_back(konturende);
        EXPECT_EQ(codes(kp), erwartet) << k;
        pruefeWiederholungen(kp);
    }
}

TEST(Glyphkontur, QuadraticRecordOfThreePointsGivesTwoPiecesThroughTheMidpoint) {
    const auto words = Umriss().polygon({0, 0}).spline({{0, 40}, {40, 40}, {40, 0}}).fertig();
    std::vector<Punkt> lokal;
    std::vector<Konturpunkt> kp;
    ASSERT_EQ(glyphkontur(words, 135, 300, lokal, &kp, nullptr), Walk::ok);
    // The inner points (0, 40) and (40, 40) are both control points, so the first piece ends
    // halfway between them at (20, 40). Placed with x + 135 and y - 100 this gives (155, -60), the
    // end of one piece and the start of the next.
    const std::vector<Konturpunkt> erwartet = {
        {135, -100, 0}, {135, -100, 3}, {135, -60, 4},  {155, -60, 5},
        {155, -60, 3},  {175, -60, 4},  {175, -100, 5}, {135, -100, 6},
    };
    EXPECT_EQ(kp, erwartet);
    // The local list holds the start, 16 flattened points per piece and the start again.
    EXPECT_EQ(lokal.size(), 1u + 2 * 16 + 1);
}

TEST(Glyphkontur, PointIsPlacedOnTheBaseLineFrame) {
    const auto words = Umriss().polygon({10, 50}).lines({{20, 50}}).fertig();
    std::vector<Punkt> lokal;
    std::vector<Konturpunkt> kp;
    ASSERT_EQ(glyphkontur(words, 135, 300, lokal, &kp, nullptr), Walk::ok);
    EXPECT_EQ(kp.front(), (Konturpunkt{145, -50, konturanfang}));
    EXPECT_EQ(lokal.front(), (Punkt{145, -50}));
}

// The old entries have y = 2, which a second flip over the whole list would change. The new
// contour of one point adds 2 * 1 + 2 = 4 entries to the two already there.
TEST(Glyphkontur, EntriesAreAppendedBehindWhatTheListHolds) {
    const auto words = Umriss().polygon({0, 0}).lines({{10, 0}}).fertig();
    std::vector<Punkt> lokal;
    std::vector<Konturpunkt> kp{{1, 2, konturanfang}, {1, 2, konturende}};
    ASSERT_EQ(glyphkontur(words, 135, 300, lokal, &kp, nullptr), Walk::ok);
    ASSERT_EQ(kp.size(), 6u);
    EXPECT_EQ(kp[1], (Konturpunkt{1, 2, konturende})); // earlier entries are not flipped again
    EXPECT_EQ(kp[2], (Konturpunkt{135, -100, konturanfang}));
}

TEST(Glyphkontur, HeaderOfAnotherTypeEndsTheWalkWithItsMessageAndKeepsNothing) {
    auto words = Umriss().polygon({0, 0}).lines({{10, 0}}).polygon({0, 0}).lines({{10, 0}}).fertig();
    // Both contours are built from the same records, so the second header begins exactly at half
    // the words. The first contour stays valid, which shows that its finished entries are dropped
    // too.
    words[words.size() / 2 + 1] = 23; // type word of the second contour
    testhilfe::Meldungen m;
    std::vector<Punkt> lokal;
    std::vector<Konturpunkt> kp;
    EXPECT_EQ(glyphkontur(words, 135, 300, lokal, &kp, m.melder()), Walk::formatfehler);
    EXPECT_TRUE(kp.empty());
    EXPECT_TRUE(lokal.empty());
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0], (Meldung{"Error !", "", Symbol::keins}));
}

// One straight record of k points needs 2k + 2 entries; 99999 is the most a character may have.
TEST(Glyphkontur, OutlinePastTheEntryLimitIsNeverKeptHalfRead) {
    struct Fall {
        std::size_t punkte;
        bool passt;
    };
    // 49998 points need 99998 entries, 49999 need 100000. The entry already in the list has to
    // survive the refusal, so the size goes back to 1 and not to 0.
    for (const Fall f : {Fall{49998, true}, Fall{49999, false}}) {
        std::vector<P> punkte(f.punkte, P{10, 10});
        const auto words = Umriss().polygon({0, 0}).lines(punkte).fertig();
        testhilfe::Meldungen m;
        std::vector<Punkt> lokal;
        std::vector<Konturpunkt> kp{{7, 7, konturanfang}};
        const Walk walk = glyphkontur(words, 135, 300, lokal, &kp, m.melder());
        if (f.passt) {
            EXPECT_EQ(walk, Walk::ok);
            EXPECT_EQ(kp.size(), 1 + 2 * f.punkte + 2);
            EXPECT_TRUE(m.liste.empty());
        } else {
            EXPECT_EQ(walk, Walk::zuviele);
            EXPECT_EQ(kp.size(), 1u);
            EXPECT_TRUE(lokal.empty());
            ASSERT_EQ(m.liste.size(), 1u);
            EXPECT_EQ(m.liste[0], (Meldung{"Zu viele Grafikelemente !", "Error", Symbol::kritisch}));
        }
    }
}

// Here y(t) = 40 t (1 - t), with its peak of 10 at t = 0.5, which 15 steps never hit. At t = 7/15
// the value is 9.96 and reaches 10 only by rounding to whole numbers.
TEST(Bezierpunkte, FifteenStepsOfASymmetricArch) {
    const auto p = bezierpunkte(15, {0, 10, 20}, {0, 20, 0});
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ(p.front(), (Punkt{0, 0}));
    EXPECT_EQ(p.back(), (Punkt{20, 0}));
    double hoechstes = 0;
    for (const auto& q : p) {
        EXPECT_EQ(q.x, std::nearbyint(q.x));
        EXPECT_EQ(q.y, std::nearbyint(q.y));
        hoechstes = std::max(hoechstes, q.y);
    }
    EXPECT_EQ(hoechstes, 10);
    EXPECT_EQ(p[7].y, 10); // t = 7/15 and 8/15 lie either side of t = 0.5
    EXPECT_EQ(p[8].y, 10);
}

TEST(Bezierpunkte, HalvesRoundToTheEvenNeighbour) {
    // x(t) = 5 t on a straight piece: at t = 0.5 and 0.9 the values 2.5 and 4.5.
    const auto p = bezierpunkte(10, {0, 2.5, 5}, {0, 0, 0});
    // Rounding halves up would give 3 and 5 for these two. The 1.5 at index 3 becomes 2 under
    // either rule.
    EXPECT_EQ(p[5].x, 2);
    EXPECT_EQ(p[9].x, 4);
    EXPECT_EQ(p[3].x, 2); // 1.5
}

// The result holds two points per segment, so inner corners appear twice, and the last pair leads
// back to the start. Outline y = 20 becomes 300 - 20 = 280 here, where glyphkontur would store 20
// - 100 = -80.
TEST(Glyphlinien, PairsWithoutFlipAndTheStartOpeningNone) {
    const auto words = Umriss().polygon({0, 0}).lines({{10, 0}, {10, 20}}).fertig();
    const auto paare = glyphlinien(words, 135, 300, 16, nullptr);
    const std::vector<Punkt> erwartet = {
        {135, 300}, {145, 300}, {145, 300}, {145, 280}, {145, 280}, {135, 300},
    };
    EXPECT_EQ(paare, erwartet);
}

TEST(Glyphlinien, QuadraticPieceIsFlattenedWithTheGivenSteps) {
    const auto words = Umriss().polygon({0, 0}).spline({{0, 40}, {40, 40}}).fertig();
    const auto paare = glyphlinien(words, 0, 0, 16, nullptr);
    // Sixteen steps give 17 points, the one at t = 0 included, and each ends a pair; one more pair
    // closes the contour. That makes 36 entries, and index 33 is the second point of the
    // seventeenth pair, the end of the curve.
    EXPECT_EQ(paare.size(), 2u * (17 + 1));
    EXPECT_EQ(paare[2 * 16 + 1], (Punkt{40, -40}));
    EXPECT_EQ(paare.back(), (Punkt{0, 0}));
}

// The numbers are picked to be traced through the results: 'I' is a box from (10, 0) to (30, 100)
// with advance 40, the space has an advance but no outline, and the height of 310 shows up in the
// box of the space.
class GlyphleserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        schrift.zeichen['I'] = {Umriss().polygon({10, 0}).lines({{30, 0}, {30, 100}, {10, 100}}).fertig(),
                                40};
        schrift.zeichen[' '] = {{}, 25};
        schrift.hoehe = 310;
    }
    testhilfe::Testschrift schrift;
    testhilfe::Meldungen m;
};

TEST_F(GlyphleserTest, ModusOneFillsTheListAndTheBox) {
    Glyphleser leser(schrift, m.melder());
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen('I', breite, 1, anzahl);
    EXPECT_EQ(breite, 40);
    // Counts flattened points, not list entries: the start, three corners and the start again are
    // 5, while the list needs 2 * 3 + 2 = 8. The box is in placed coordinates, so x runs from 135
    // + 10 to 135 + 30 and y from 0 - 100 to 100 - 100.
    EXPECT_EQ(anzahl, 5);
    EXPECT_EQ(leser.konturpunkte.size(), 8u);
    EXPECT_EQ(leser.glyphbox.xmin, 145);
    EXPECT_EQ(leser.glyphbox.xmax, 165);
    EXPECT_EQ(leser.glyphbox.ymin, -100);
    EXPECT_EQ(leser.glyphbox.ymax, 0);
}

TEST_F(GlyphleserTest, OtherModusOnlyMeasuresAndModusZeroReadsNothing) {
    Glyphleser leser(schrift, m.melder());
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen('I', breite, 2, anzahl);
    EXPECT_TRUE(leser.konturpunkte.empty());
    EXPECT_EQ(leser.glyphbox.ymin, -100);

    // No advance in this font is -1, so finding it unchanged proves that modus 0 leaves the width
    // alone, while the count is still set to 0.
    breite = -1;
    leser.malen('I', breite, 0, anzahl);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(breite, -1);
}

TEST_F(GlyphleserTest, SpaceHasAnAdvanceNoEntriesAndTheBlankBox) {
    Glyphleser leser(schrift, m.melder());
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen(' ', breite, 1, anzahl);
    EXPECT_EQ(breite, 25);
    EXPECT_EQ(anzahl, 0);
    EXPECT_TRUE(leser.konturpunkte.empty());
    EXPECT_EQ(leser.glyphbox.xmin, 0);
    EXPECT_EQ(leser.glyphbox.xmax, 25);
    EXPECT_EQ(leser.glyphbox.ymin, 0);
    // 0.3 times the text height of 310.
    EXPECT_DOUBLE_EQ(leser.glyphbox.ymax, 93);
}

TEST_F(GlyphleserTest, CharacterWithoutOutlineKeepsTheStartValues) {
    // The answer for characters the font does not hold. Unlike the space, 'x' gets no substitute
    // box although its outline is just as empty: the box keeps its inverted start values, with
    // xmin at 10000 and ymax at -10000.
    schrift.fehlt = {{}, 30};
    Glyphleser leser(schrift, m.melder());
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen('x', breite, 1, anzahl);
    EXPECT_EQ(breite, 30);
    EXPECT_TRUE(leser.konturpunkte.empty());
    EXPECT_EQ(leser.glyphbox.xmin, 10000);
    EXPECT_EQ(leser.glyphbox.ymax, -10000);
}

TEST(GlyphleserDejaVu, CapitalIAndSpaceOfARealFont) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, 96);
    ASSERT_NE(font, nullptr);
    Glyphleser leser(*font, nullptr);
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen('I', breite, 1, anzahl);
    EXPECT_EQ(codes(leser.konturpunkte), (std::vector<int16_t>{0, 1, 2, 1, 2, 1, 2, 6}));
    EXPECT_EQ(leser.glyphbox.ymin, -100); // the base line
    EXPECT_NEAR(leser.glyphbox.ymax, 94.4, 0.05);

    // The same reader is used again on purpose: the space replaces the box but neither adds to the
    // list nor clears it, so the eight entries of 'I' are still there afterwards.
    leser.malen(' ', breite, 1, anzahl);
    EXPECT_GT(breite, 0);
    EXPECT_EQ(leser.konturpunkte.size(), 8u);
    EXPECT_DOUBLE_EQ(leser.glyphbox.ymax, 0.3 * font->textHeight());
}

class Fontdat : public testhilfe::Programmordner {};

TEST_F(Fontdat, CountAndNames) {
    // The count may have a leading blank, and the names are Windows-1252 in the file: the single
    // byte E9 comes back as the UTF-8 pair C3 A9.
    lege("font.dat", testhilfe::crlf({" 3", "Arial", "Caf\xE9 Sans", "Times New Roman"}));
    EXPECT_EQ(fontanzahl(datei("font.dat")), 3);
    EXPECT_EQ(ladefonts(datei("font.dat")),
              (std::vector<std::string>{"Arial", "Caf\xC3\xA9 Sans", "Times New Roman"}));
}

// fontanzahl needs just the first line. ladefonts takes the count as a promise and throws when
// names are missing, instead of returning a shorter list.
TEST_F(Fontdat, CountIsReadWithoutTheNamesAndShortFileIsAnError) {
    lege("font.dat", testhilfe::crlf({"3"}));
    EXPECT_EQ(fontanzahl(datei("font.dat")), 3);
    EXPECT_THROW(ladefonts(datei("font.dat")), workfile::WorkFileError);
    EXPECT_THROW(ladefonts(datei("missing.dat")), workfile::WorkFileError);
}

} // namespace
