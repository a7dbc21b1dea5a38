// Project file, shap.dat, th.dat fallback, bridge-store marks, wif.dat and the exception list.
#include "projekt.h"

#include "ausnahmen.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

namespace {

using namespace textinput;
using testhilfe::crlf;

class ProjektDateien : public testhilfe::Programmordner {
  protected:
    testhilfe::Meldungen m;
    // The order matters: a project naming an unknown font gets the second entry, here "DejaVu
    // Sans".
    const std::vector<std::string> fonts{"Arial", "DejaVu Sans", "Times New Roman"};
};

TEST_F(ProjektDateien, ProjectIsWrittenWithLiteralFlagsAndANumberedStyle) {
    // The font name is held in UTF-8, the text in Windows-1252. The text literal is split because
    // the hex escape would otherwise swallow the following e as another digit.
    const Projekt p{"Caf\xC3\xA9 Sans",
                    "Gr\xFC\xDF"
                    "e",
                    true, false, 2};
    sichernarbeit(programmordner, p, m.melder());
    EXPECT_TRUE(m.liste.empty());
    // On disk the name is Windows-1252 too, so the two bytes C3 A9 become E9. The flags stand
    // without a leading blank, the style has one.
    EXPECT_EQ(inhalt("workfile.zkt"), crlf({"Caf\xE9 Sans",
                                            "Gr\xFC\xDF"
                                            "e",
                                            "1", "0", " 2"}));

    Projekt geladen;
    // The saved name has to be in the font list handed over, otherwise loading would choose
    // another font.
    ASSERT_TRUE(ladedcf(programmordner, geladen, {"Caf\xC3\xA9 Sans", "Other"}));
    EXPECT_EQ(geladen.schriftname, p.schriftname);
    EXPECT_EQ(geladen.text, p.text);
    EXPECT_TRUE(geladen.grundlinie);
    EXPECT_FALSE(geladen.stege);
    EXPECT_EQ(geladen.stil, 2);
}

TEST_F(ProjektDateien, ProjectPathKeepsItsCase) {
    const Projekt p{"Arial", "x", false, true, 1};
    ASSERT_TRUE(sichernprojekt(datei("Mein.zkt"), p));
    EXPECT_TRUE(std::filesystem::exists(datei("Mein.zkt")));
    ASSERT_TRUE(sichernprojekt(datei("other"), p));
    // An extension already given is left alone; a name without one gets ".ZKT" in capitals.
    EXPECT_TRUE(std::filesystem::exists(datei("other.ZKT")));
}

TEST_F(ProjektDateien, FontNameWindows1252CannotHoldIsAFileError) {
    // The name begins with a Greek capital omega, which has no place in Windows-1252, so saving
    // reports a file error.
    sichernarbeit(programmordner, {"\xCE\xA9mega", "x", false, false, 1}, m.melder());
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0], dateifehler);
}

TEST_F(ProjektDateien, ShortProjectLoadsOnlyTheTextText) {
    for (const std::string bytes : {"", "ab\r\n"}) {
        lege("workfile.zkt", bytes);
        // Every field is preset to something recognisable, so that those the failed load leaves
        // alone can be told from the text it sets. One line is not enough: even its "ab" is not
        // taken over.
        Projekt p{"Keep", "old", true, true, 3};
        EXPECT_FALSE(ladedcf(programmordner, p, fonts));
        EXPECT_EQ(p.text, "Text");
        EXPECT_EQ(p.schriftname, "Keep");
        EXPECT_TRUE(p.grundlinie);
        EXPECT_EQ(p.stil, 3);
    }
}

TEST_F(ProjektDateien, LoadingRules) {
    struct Fall {
        std::vector<std::string> zeilen;
        std::vector<std::string> fonts;
        std::string schrift, text;
        bool grundlinie;
        int16_t stil;
    };
    // A flag counts as set only for "1", so "2" gives false, and the style 7 ends up as 1. The
    // short file still delivers the three lines it has.
    const std::vector<Fall> faelle = {
        {{"Arial", "", "1", "0", " 3"}, fonts, "Arial", "Text", true, 3},     // empty text
        {{"Gone", "x", "0", "1", " 2"}, fonts, "DejaVu Sans", "x", false, 2}, // unknown font: second
        {{"Gone", "x", "0", "1", " 2"}, {"Only"}, "Only", "x", false, 2},     // one font: the first
        {{"Arial", "x", "2", "0", " 7"}, fonts, "Arial", "x", false, 1},      // other values
        {{"Arial", "x", "1"}, fonts, "Arial", "x", true, 1},                  // short file
    };
    for (const auto& f : faelle) {
        lege("workfile.zkt", crlf(f.zeilen));
        Projekt p;
        ladedcf(programmordner, p, f.fonts);
        EXPECT_EQ(p.schriftname, f.schrift) << f.zeilen[0];
        EXPECT_EQ(p.text, f.text);
        EXPECT_EQ(p.grundlinie, f.grundlinie);
        EXPECT_EQ(p.stil, f.stil);
    }
}

TEST_F(ProjektDateien, ShapAndC3) {
    sichernshap(programmordner, true, m.melder());
    EXPECT_EQ(inhalt("shap.dat"), crlf({"3", "1"}));
    sichernshap(programmordner, false, m.melder());
    EXPECT_EQ(inhalt("shap.dat"), crlf({"3", "0"}));
    vorgabec3(programmordner, m.melder());
    EXPECT_EQ(inhalt("c3.dat"), crlf({"2", "1", "1", "0", "1", "100", "0"}));
    EXPECT_TRUE(m.liste.empty());

    // Nothing was reported up to here, so the two messages at the end are one from each call.
    std::filesystem::remove_all(ordner / "workfiles");
    sichernshap(programmordner, true, m.melder());
    vorgabec3(programmordner, m.melder());
    EXPECT_EQ(m.liste, (std::vector<Meldung>{dateifehler, dateifehler}));
}

TEST_F(ProjektDateien, ThFallback) {
    EXPECT_EQ(getunit(programmordner), 0);
    // One line counts like no file and gives 0, while two lines, still without the third that
    // holds the value, give 9000.
    lege("th.dat", "1\r\n");
    EXPECT_EQ(getunit(programmordner), 0);
    lege("th.dat", crlf({"-3", " .05", " 8000", " .1", " .01"}));
    EXPECT_EQ(getunit(programmordner), 8000);
    lege("th.dat", crlf({"-3", " .05"}));
    EXPECT_EQ(getunit(programmordner), 9000);
}

TEST(Stegdateiname, Cases) {
    struct Fall {
        std::string schrift;
        int16_t stil;
        unsigned dpi;
        std::string name;
    };
    // Blanks and NULs go first, then separators, tabs and the first dot of a pair become "_". The
    // order shows in ". ./x": it turns into "../x" and then "_._x". Style 0 adds no digit. The
    // string with NULs needs its explicit length of 7, since a plain literal would end at the
    // first one.
    const std::vector<Fall> faelle = {
        {"Times New Roman", 2, 96, "TimesNewRoman2.96"},
        {"Arial", 1, 120, "Arial1.120"},
        {"Arial", 0, 96, "Arial.96"},
        {"../../etc/x", 3, 96, "_.__._etc_x3.96"},
        {"a\\b", 1, 96, "a_b1.96"},
        {std::string("Ari\0al\0", 7), 1, 96, "Arial1.96"}, // NULs are removed like blanks
        {"Ari\tal", 1, 96, "Ari_al1.96"},
        {". ./x", 1, 96, "_._x1.96"}, // no ".." once the blank is gone
    };
    for (const auto& f : faelle)
        EXPECT_EQ(stegdateiname(f.schrift, f.stil, f.dpi), f.name) << f.schrift;
}

TEST_F(ProjektDateien, BridgeStoreMarks) {
    // An empty store is no store: it earns no mark and is deleted on the way. The stores of style
    // 1 are not touched while style 2 is asked for.
    lege("Arial2.96", "");
    lege("TimesNewRoman2.96", crlf({" 0"}));
    lege("DejaVuSans1.96", crlf({" 0"}));
    EXPECT_EQ(steginfo(programmordner, fonts, 2, 96),
              (std::vector<std::string>{"Arial", "DejaVu Sans", "Times New Roman *"}));
    EXPECT_FALSE(std::filesystem::exists(datei("Arial2.96")));
    EXPECT_TRUE(std::filesystem::exists(datei("DejaVuSans1.96")));
    EXPECT_EQ(steginfo(programmordner, fonts, 1, 96),
              (std::vector<std::string>{"Arial", "DejaVu Sans *", "Times New Roman"}));
}

TEST_F(ProjektDateien, WifIsResetForTheWayBack) {
    lege("wif.dat", crlf({" 4711", "3.14"}));
    EXPECT_TRUE(wifzuruecksetzen(programmordner));
    // The first line is kept and the second set to "0". With only one line, or no file, the call
    // returns false, and it does not create a file.
    EXPECT_EQ(inhalt("wif.dat"), crlf({" 4711", "0"}));

    lege("wif.dat", crlf({" 4711"}));
    EXPECT_FALSE(wifzuruecksetzen(programmordner));
    std::filesystem::remove(datei("wif.dat"));
    EXPECT_FALSE(wifzuruecksetzen(programmordner));
    EXPECT_FALSE(std::filesystem::exists(datei("wif.dat")));
}

TEST_F(ProjektDateien, ExceptionListFromStegm) {
    EXPECT_EQ(getausnahme(programmordner), "");
    // The list is the line after the marker "10000", which may come first when there are no pairs.
    // A file cut off before the marker gives an empty list, as does a missing one.
    lege("stegm.dat", crlf({"10000", "fgjpq"}));
    EXPECT_EQ(getausnahme(programmordner), "fgjpq");
    lege("stegm.dat", crlf({" 97", " 0", "10000", ""}));
    EXPECT_EQ(getausnahme(programmordner), "");
    lege("stegm.dat", "1\r");
    EXPECT_EQ(getausnahme(programmordner), "");
}

} // namespace
