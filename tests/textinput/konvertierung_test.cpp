// The conversion of a text into tground.dat, stegm.dat and th.dat, on a small hand-made font.
#include "konvertierung.h"

#include "ausnahmen.h"
#include "testhilfe.h"
#include "schriftschnitt.h"

#include <gtest/gtest.h>

namespace {

using namespace textinput;
using testhilfe::P;
using testhilfe::Umriss;

// Glyph coordinates are placed at x = 135 + fx, y = fy - 100 by the reader.
class Konvertierung : public testhilfe::Programmordner {
  protected:
    // The shapes differ in their lowest point: b at -5 sets the reference, g reaches down to -30,
    // and o starts at 10, above the base line. The number after each outline is the character's
    // width.
    void SetUp() override {
        Programmordner::SetUp();
        schrift.zeichen['b'] = {Umriss().polygon({10, -5}).lines({{30, -5}, {30, 100}, {10, 100}}).fertig(),
                                40};
        // Two control points in a row imply a curve point halfway between them, here (20, 40), so
        // this one record becomes two quadratic pieces.
        schrift.zeichen['a'] = {Umriss().polygon({0, 0}).spline({{0, 40}, {40, 40}, {40, 0}}).fertig(), 45};
        schrift.zeichen['g'] = {Umriss().polygon({0, -30}).lines({{20, -30}, {20, 50}, {0, 50}}).fertig(),
                                30};
        schrift.zeichen['o'] = {Umriss().polygon({0, 10}).lines({{30, 10}, {30, 60}, {0, 60}}).fertig(), 35};
        schrift.zeichen[' '] = {{}, 25};
        schrift.hoehe = 300;
        auftrag.ausnahmeliste = standardausnahmen;
    }

    // Only the text is replaced; mode, exception list and fallback stay as the test has set them.
    // The reader is new for each call, but m keeps collecting, so a test that converts repeatedly
    // clears the list itself when it counts messages.
    Konvertierungsergebnis konvertiere(const std::string& text) {
        auftrag.text = text;
        Glyphleser leser(schrift, m.melder());
        return startkonv(programmordner, auftrag, leser, m.melder());
    }

    // The blocks of tground.dat after its five header lines: character line to bridge count.
    std::vector<std::vector<std::string>> bloecke() {
        const auto z = zeilen("tground.dat");
        std::vector<std::vector<std::string>> b;
        std::size_t i = 5;
        // The condition stops one line before the end, because the closing zero belongs to no
        // block.
        while (i + 1 < z.size()) {
            // The seventh line of a block is its entry count. This local m hides the message
            // collector of the fixture.
            const auto m = static_cast<std::size_t>(workfile::parseNumber(z[i + 6]));
            // Eight fixed lines (character, width, four box values, entry count, bridge count)
            // plus three per entry. The a of the byte-exact test has 8 entries, so its block takes
            // 32 lines and the next one starts at 5 + 32 = 37.
            b.emplace_back(z.begin() + static_cast<long>(i), z.begin() + static_cast<long>(i + 8 + 3 * m));
            i += 8 + 3 * m;
        }
        // The steps must land exactly on the closing zero; a wrong count in some block shows up
        // here.
        EXPECT_EQ(i + 1, z.size());
        EXPECT_EQ(z.back(), " 0");
        return b;
    }

    // stegm.dat as pairs of code and value, up to the marker.
    std::vector<std::pair<int, double>> versatz() {
        const auto z = zeilen("stegm.dat");
        std::vector<std::pair<int, double>> v;
        // Lines are taken in twos up to the marker "10000", which is written without the leading
        // blank of the numbers. The exception list behind it is not read.
        for (std::size_t i = 0; i + 1 < z.size() && z[i] != "10000"; i += 2)
            v.emplace_back(static_cast<int>(workfile::parseNumber(z[i])), workfile::parseNumber(z[i + 1]));
        return v;
    }

    testhilfe::Testschrift schrift;
    testhilfe::Meldungen m;
    Konvertierungsauftrag auftrag;
};

TEST_F(Konvertierung, SmallTextGivesByteExactFiles) {
    const auto e = konvertiere("ab");
    EXPECT_TRUE(e.weiter);
    EXPECT_TRUE(m.liste.empty());
    // Each character has 8 entries. For b these are the start, two for each of its three lines,
    // and the closing entry; for a the start, two quadratic pieces of three entries, and the
    // closing entry.
    EXPECT_EQ(e.gesamtanzahl, 16);
    // The reference is the lowest point of b (fy = -5); faktorg = 50 / (0 - -105).
    // clang-format off
    EXPECT_EQ(inhalt("tground.dat"), testhilfe::crlf({
        "ab", " 0", " 2", " 0", " .476190476190476",
        "a", " 45", " 135", " 5", " 175", " 45", " 8",
        " 135", " 5", " 0",
        " 135", " 5", " 3",
        " 135", " 45", " 4",
        " 155", " 45", " 5",
        " 155", " 45", " 3",
        " 175", " 45", " 4",
        " 175", " 5", " 5",
        " 135", " 5", " 6",
        " 0",
        "b", " 40", " 145", " 0", " 165", " 105", " 8",
        " 145", " 0", " 0",
        " 145", " 0", " 1",
        " 165", " 0", " 2",
        " 165", " 0", " 1",
        " 165", " 105", " 2",
        " 165", " 105", " 1",
        " 145", " 105", " 2",
        " 145", " 0", " 6",
        " 0",
        " 0",
    }));
    // clang-format on
    EXPECT_EQ(inhalt("stegm.dat"), testhilfe::crlf({" 97", " 0", " 98", " 0", "10000", "gjpqyQ+-*/"}));
    // The reference is -5 - 100 = -105; its minus sign takes the place of the leading blank. With
    // no th.dat beforehand, the third line comes from thFallback, still 0 here, and the others
    // stay empty.
    EXPECT_EQ(inhalt("th.dat"), testhilfe::crlf({"-105", "", " 0", "", ""}));
    EXPECT_EQ(inhalt("c3.dat"), testhilfe::crlf({"2", "1", "1", "0", "1", "100", "0"}));
}

TEST_F(Konvertierung, TextIsCleanedOfControlCharactersAndOuterBlanks) {
    // The tab is removed, not turned into a blank, so a and b become neighbours. The count in the
    // third header line is that of the cleaned text.
    const auto e = konvertiere("  a\tb  ");
    EXPECT_EQ(e.text, "ab");
    const auto z = zeilen("tground.dat");
    EXPECT_EQ(z[0], "ab");
    EXPECT_EQ(z[2], " 2");
    EXPECT_EQ(bloecke().size(), 2u);
}

TEST_F(Konvertierung, TextWithoutCharactersWritesNothing) {
    // The last case needs both steps: removing the control characters leaves two blanks, and
    // trimming those leaves nothing.
    for (const std::string text : {"", "    ", " \t\r\n "}) {
        m.liste.clear();
        const auto e = konvertiere(text);
        EXPECT_FALSE(e.weiter);
        EXPECT_EQ(e.text, "");
        ASSERT_EQ(m.liste.size(), 1u);
        EXPECT_EQ(m.liste[0], (Meldung{"Kein Text !", "Exit", Symbol::kritisch}));
        // The refusal has to come before the first write, so not even th.dat may appear.
        EXPECT_TRUE(std::filesystem::is_empty(ordner / "workfiles"));
    }
}

TEST_F(Konvertierung, NormalModeShiftsEveryCharacterByTheReference) {
    // The text has characters at, above and below the reference. In this mode they keep their
    // heights relative to one another, so the stored offsets are all 0.
    konvertiere("bog");
    for (const auto& [code, wert] : versatz())
        EXPECT_EQ(wert, 0) << code;
    const auto b = bloecke();
    EXPECT_EQ(b[0][3], " 0");  // ymin of b
    // The lowest point of g is -30 - 100 = -130, and less the reference of -105 that leaves -25.
    EXPECT_EQ(b[2][3], "-25"); // the descender of g stays below the base line
}

TEST_F(Konvertierung, BaseLineModeMovesAllButTheExceptions) {
    auftrag.grundlinie = true;
    konvertiere("og");
    // o: lowest y -90, moved onto 0, 15 above the reference; g is in the list and keeps it.
    EXPECT_EQ(versatz(), (std::vector<std::pair<int, double>>{{'g', 0}, {'o', 15}}));
    const auto b = bloecke();
    EXPECT_EQ(b[0][3], " 0");
    // The whole character moves, not just its lower edge: the top of o is 60 - 100 + 105 = 65,
    // less the offset of 15 gives 50.
    EXPECT_EQ(b[0][5], " 50");
    EXPECT_EQ(b[1][3], "-25");

    // With no exceptions left, g is moved like the rest and its lowest point lands on 0 instead of
    // -25.
    auftrag.ausnahmeliste = "";
    konvertiere("og");
    EXPECT_EQ(bloecke()[1][3], " 0");
}

TEST_F(Konvertierung, BlankGivesABlockWithoutEntries) {
    konvertiere("a b");
    const auto b = bloecke();
    ASSERT_EQ(b.size(), 3u);
    // Eight lines are the shortest block possible: without an outline both the entry count and the
    // bridge count are 0. The box spans the width of 25.
    EXPECT_EQ(b[1], (std::vector<std::string>{" ", " 25", " 0", " 0", " 25", " 90", " 0", " 0"}));
}

TEST_F(Konvertierung, RepeatedCharacterGivesEqualBlocksAndOnePair) {
    konvertiere("oo");
    const auto b = bloecke();
    ASSERT_EQ(b.size(), 2u);
    // tground.dat follows the text and has one block per occurrence, whereas stegm.dat has one
    // pair per distinct code.
    EXPECT_EQ(b[0], b[1]);
    EXPECT_EQ(versatz().size(), 1u);
}

TEST_F(Konvertierung, FontWithoutBKeepsTheCharactersOnTheBaseLine) {
    // The reference is taken from b even when the text does not contain it. Without b it falls
    // back to -100, which is where the reader puts the font's base line.
    schrift.zeichen.erase('b');
    const auto e = konvertiere("o");
    EXPECT_TRUE(e.weiter);
    EXPECT_EQ(zeilen("th.dat")[0], "-100");
    const auto b = bloecke();
    EXPECT_EQ(b[0][3], " 10"); // o starts 10 above the base line
}

TEST_F(Konvertierung, ThDatKeepsItsOtherLines) {
    lege("th.dat", testhilfe::crlf({"-3", " .05", " 9000", " .1", " .01"}));
    konvertiere("a");
    // Only the first line is renewed; the other four survive unchanged.
    EXPECT_EQ(inhalt("th.dat"), testhilfe::crlf({"-105", " .05", " 9000", " .1", " .01"}));

    std::filesystem::remove(datei("th.dat"));
    // The fallback counts only when there is no file to keep a value from, so the file had to be
    // removed first.
    auftrag.thFallback = 7000;
    konvertiere("a");
    EXPECT_EQ(zeilen("th.dat"), (std::vector<std::string>{"-105", "", " 7000", "", ""}));
}

TEST_F(Konvertierung, ShortThDatEndsTheConversionWithTheFileMessage) {
    lege("th.dat", testhilfe::crlf({"-3", " .05"}));
    const auto e = konvertiere("a");
    EXPECT_FALSE(e.weiter);
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0], dateifehler);
    // th.dat is dealt with before tground.dat, so a th.dat that is too short stops the run before
    // any character data is written.
    EXPECT_FALSE(std::filesystem::exists(datei("tground.dat")));
}

TEST_F(Konvertierung, MissingWorkFolderGivesTheFileMessage) {
    std::filesystem::remove_all(ordner / "workfiles");
    const auto e = konvertiere("a");
    EXPECT_FALSE(e.weiter);
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0], dateifehler);
}

// 49000 straight points give 98002 entries a character; four such characters pass 300500.
TEST_F(Konvertierung, TooManyEntriesWriteTheFilesButNotC3) {
    // The points may coincide, since it is their number that matters: 49000 lines with two entries
    // each, plus start and closing entry.
    schrift.zeichen['x'] = {Umriss().polygon({0, 0}).lines(std::vector<P>(49000, P{1, 1})).fertig(), 10};
    const auto e = konvertiere("xxxx");
    EXPECT_FALSE(e.weiter);
    EXPECT_EQ(e.gesamtanzahl, 4 * 98002);
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0], zuvieleelemente);
    EXPECT_TRUE(std::filesystem::exists(datei("tground.dat")));
    EXPECT_TRUE(std::filesystem::exists(datei("stegm.dat")));
    // The total is judged after the two files are written. The missing c3.dat is the trace the
    // refusal leaves on disk.
    EXPECT_FALSE(std::filesystem::exists(datei("c3.dat")));
}

// The chain goes on only while the entries of all characters stay below 300501: three characters
// of 99998 entries and one of 506 (straight points only) or 507 (one quadratic piece as well).
TEST_F(Konvertierung, EntryTotalBoundary) {
    // 2 * 49998 + 2 = 99998 entries, which still fits the limit for a single character.
    schrift.zeichen['x'] = {Umriss().polygon({0, 0}).lines(std::vector<P>(49998, P{1, 1})).fertig(), 10};
    schrift.zeichen['z'] = {Umriss().polygon({0, 0}).lines(std::vector<P>(252, P{1, 1})).fertig(), 10};
    // 251 lines give 502 entries, the quadratic piece three more, start and closing entry two:
    // 507.
    schrift.zeichen['y'] = {
        Umriss().polygon({0, 0}).lines(std::vector<P>(251, P{1, 1})).spline({{2, 2}, {3, 1}}).fertig(), 10};
    struct Fall {
        std::string text;
        int32_t gesamt;
        bool weiter;
    };
    // Three x make 299994 entries; adding 506 gives 300500, which passes, and adding 507 gives
    // 300501, which does not.
    for (const Fall& f : {Fall{"xxxz", 300500, true}, Fall{"xxxy", 300501, false}}) {
        m.liste.clear();
        // The first case writes c3.dat, so it must go before the second can show that none is
        // written.
        std::filesystem::remove(datei("c3.dat"));
        const auto e = konvertiere(f.text);
        EXPECT_EQ(e.gesamtanzahl, f.gesamt) << f.text;
        EXPECT_EQ(e.weiter, f.weiter) << f.text;
        EXPECT_EQ(std::filesystem::exists(datei("c3.dat")), f.weiter) << f.text;
        EXPECT_EQ(m.liste, f.weiter ? std::vector<Meldung>{} : std::vector<Meldung>{zuvieleelemente}) << f.text;
    }
}

TEST_F(Konvertierung, CharacterPastTheEntryLimitIsWrittenWithoutEntries) {
    // 2 * 50000 + 2 = 100002 entries are too many for one character, while 99998 in the test above
    // are accepted.
    schrift.zeichen['x'] = {Umriss().polygon({0, 0}).lines(std::vector<P>(50000, P{1, 1})).fertig(), 10};
    const auto e = konvertiere("ax");
    EXPECT_TRUE(e.weiter);
    const auto b = bloecke();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1][6], " 0");
    // How often the message is shown is left open; only its kind is fixed. The conversion still
    // counts as successful.
    EXPECT_FALSE(m.liste.empty());
    for (const auto& meldung : m.liste)
        EXPECT_EQ(meldung, zuvieleelemente);
}

class KonvertierungDejaVu : public testhilfe::Programmordner {};

TEST_F(KonvertierungDejaVu, NormalModePutsTheLowestPointOfBOnTheBaseLine) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, 96);
    ASSERT_NE(font, nullptr);
    testhilfe::Meldungen m;
    Glyphleser leser(*font, m.melder());
    Konvertierungsauftrag auftrag{"Hb", false, standardausnahmen, 0};
    const auto e = startkonv(programmordner, auftrag, leser, m.melder());
    EXPECT_TRUE(e.weiter);
    EXPECT_TRUE(m.liste.empty());
    const auto z = zeilen("stegm.dat");
    EXPECT_EQ(z, (std::vector<std::string>{" 72", " 0", " 98", " 0", "10000", "gjpqyQ+-*/"}));

    // The reference comes from the rounded flattened curve, the box from the exact entries: the
    // bowl of b reaches at most half a pixel past the base line.
    const double bezug = workfile::parseNumber(zeilen("th.dat")[0]);
    const auto t = zeilen("tground.dat");
    ASSERT_EQ(t[5], "H");
    EXPECT_DOUBLE_EQ(workfile::parseNumber(t[8]), -100 - bezug); // H stands on the font's base line
    const std::size_t b = 5 + 8 + 3 * static_cast<std::size_t>(workfile::parseNumber(t[11]));
    ASSERT_EQ(t[b], "b");
    EXPECT_NEAR(workfile::parseNumber(t[b + 3]), 0, 0.5);
}

TEST(Textbereinigen, Cases) {
    struct Fall {
        std::string ein, aus;
    };
    // The inner blank stays and control characters vanish without a substitute. The byte 0xE4 is
    // negative where char is signed, so a plain comparison with the blank would wrongly drop it.
    const std::vector<Fall> faelle = {
        {"  ab  ", "ab"}, {"a b", "a b"}, {"\x01x\x1Fy", "xy"}, {"   ", ""}, {"\xE4 ", "\xE4"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(textbereinigen(f.ein), f.aus) << f.ein;
}

} // namespace
