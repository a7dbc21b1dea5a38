// The hand-over companion files (hl.dat, c3.dat, th.dat, top.dat) and the layout state file.
#include "handover.h"
#include "layouttestutil.h"
#include "statefile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using layouttest::Programmordner;

// Pins the exact bytes of the hand-over files and of the state file vel2b.dat, then the way they
// load back. Each test owns a temporary program folder; the models made from it share its files,
// so one model saves and a second one loads. Writers are checked through the raw file text, where
// a number that is not negative has a leading blank and a fraction below one has no leading zero.
// Loading is checked field by field, and a refused file must leave the model as it was.
TEST(Uebergabedateien, BridgesScaleAndLimitsInTheWorkFileForm) {
    Programmordner ordner;
    auto m = ordner.modell();
    ASSERT_TRUE(layout::sichernhl(m));
    EXPECT_EQ(ordner.lies("hl.dat"), " 0\r\n");
    // Only the first five of the seven values reach hl.dat, after the count; the trailing 1 and 7
    // do not appear in the expected text.
    m.haltestege = {{2, 1.5, -2, 3, 4, 1, 7}};
    m.steganzahl = 1;
    ASSERT_TRUE(layout::sichernhl(m));
    EXPECT_EQ(ordner.lies("hl.dat"), " 1\r\n 2\r\n 1.5\r\n-2\r\n 3\r\n 4\r\n");

    m.c3faktor = 0.5;
    m.h = 100;
    m.stegbreiteText = "2";
    ASSERT_TRUE(layout::sichernc3(m));
    EXPECT_EQ(ordner.lies("c3.dat"), " .5\r\n1\r\n2\r\n 0\r\n 100\r\n 100\r\n");

    // With no earlier th.dat the first line comes out empty. Once the file exists, its first line
    // (-12.5) is carried over and only the four lines after it are rewritten.
    ASSERT_TRUE(layout::sichernth(m));
    EXPECT_EQ(ordner.lies("th.dat"), "\r\n .05\r\n 9000\r\n .1\r\n .01\r\n");
    ordner.schreibe("th.dat", "-12.5\r\n 1\r\n 2\r\n 3\r\n 4\r\n");
    ASSERT_TRUE(layout::sichernth(m));
    EXPECT_EQ(ordner.lies("th.dat"), "-12.5\r\n .05\r\n 9000\r\n .1\r\n .01\r\n");
}

TEST(Uebergabedateien, WritersReportAFolderThatCannotBeWritten) {
    Programmordner ordner;
    auto m = ordner.modell();
    // The folder is removed after modell(), because modell() itself writes thr.dat into workfiles.
    std::filesystem::remove_all(ordner.pfad() / "workfiles");
    EXPECT_FALSE(layout::sichernhl(m));
    EXPECT_FALSE(layout::sichernc3(m));
    EXPECT_FALSE(layout::sichernth(m));
    // Three writers fail but two messages are expected, so a caller has to check the return values
    // and not just the message list.
    EXPECT_EQ(m.meldungen.size(), 2u);
}

TEST(Uebergabedateien, WindowPositionKeepsTheEditorsLines) {
    Programmordner ordner;
    auto m = ordner.modell();
    int32_t top = 0, left = 0;
    // Three bytes count as no file: top becomes -1 instead of the 1 that the text holds.
    ordner.schreibe("top.dat", "1\r\n");
    layout::ladetop(m, top, left);
    EXPECT_EQ(top, -1);

    ordner.schreibe("top.dat", " 300\r\n 450\r\n/home/x\r\nvier\r\n");
    layout::ladetop(m, top, left);
    EXPECT_EQ(top, 300);
    EXPECT_EQ(left, 450);
    m.fensterTop = 15;
    m.fensterLeft = 30;
    ASSERT_TRUE(layout::sicherntop(m));
    EXPECT_EQ(ordner.lies("top.dat"), " 15\r\n 30\r\n/home/x\r\nvier\r\n");
}

TEST(Uebergabedateien, ShortOrBrokenWindowPositionKeepsWhatWasRead) {
    const struct {
        const char* name;
        std::string inhalt;
        int32_t top, left;
        const char* danach; // top.dat written back with Top 15, Left 30
    } faelle[] = {
        {"three bytes count as missing", " 1\r", -1, 77, " 15\r\n 30\r\n\r\n\r\n"},
        {"only the top line", " 300\r\n", 300, 77, " 15\r\n 30\r\n\r\n\r\n"},
        {"ends before line 4", " 300\r\n 450\r\n/home/x\r\n", 300, 450, " 15\r\n 30\r\n\r\n\r\n"},
        {"all four lines", " 300\r\n 450\r\n/home/x\r\n\r\n", 300, 450, " 15\r\n 30\r\n/home/x\r\n\r\n"},
    };
    for (const auto& f : faelle) {
        Programmordner ordner;
        auto m = ordner.modell();
        // Old texts are set first to show that loading replaces them even when the file is short;
        // otherwise "alt" would turn up in the rewritten file.
        m.topZeile3 = "alt";
        m.topZeile4 = "alt";
        ordner.schreibe("top.dat", f.inhalt);
        // Start values that show what the load touches: top is overwritten in every case, left
        // keeps 77 when the file has no second line.
        int32_t top = 5, left = 77;
        layout::ladetop(m, top, left);
        EXPECT_EQ(top, f.top) << f.name;
        EXPECT_EQ(left, f.left) << f.name;
        m.fensterTop = 15;
        m.fensterLeft = 30;
        ASSERT_TRUE(layout::sicherntop(m)) << f.name;
        EXPECT_EQ(ordner.lies("top.dat"), f.danach) << f.name;
    }
}

TEST(Layoutstand, RoundTripWithTheSpacingAsBeforeTheWidthStretch) {
    Programmordner ordner;
    auto m = ordner.modell();
    m.formindex = 9;
    m.h = 40;
    m.H = 55.5;
    m.zeichenabstand[3] = 2.5;
    m.zwischenraumkorrektur[255] = -1.25;
    m.zeichenabstand[256] = 7;
    m.knotenposition = 10;
    // With textbreiteAendern set, spacings, corrections and node position are divided by this
    // factor on saving: 2.5 / 1.25 = 2, -1.25 / 1.25 = -1 and 10 / 1.25 = 8.
    m.breitenfaktor = 1.25;
    m.textbreiteAendern = true;
    m.formAnzeigen = true;
    m.stegbreiteText = "2";
    m.positionierenAktiv = true;
    m.alsEinObjekt = true;
    m.letztebreite = 123.5;
    ASSERT_TRUE(layout::sichernstand(m));
    // The last width and alsEinObjekt have no line in vel2b.dat; ladestand takes them from
    // orgdim.dat, so both files are written before the load.
    ASSERT_TRUE(layout::sichernorgdim(m));
    const auto z = layouttest::zeilen(ordner.lies("vel2b.dat"));
    // 5 leading lines, 256 pairs of spacing and correction, and 7 closing lines make 524. Spacing
    // i is at index 5 + 2 * i.
    ASSERT_EQ(z.size(), 524u);
    EXPECT_EQ(z[5 + 2 * 3], " 2");
    EXPECT_EQ(z[517], "1");
    EXPECT_EQ(z[520], " 2");
    EXPECT_EQ(z[522], " 8");
    EXPECT_EQ(ordner.lies("orgdim.dat"), "1\r\n1\r\n 123.5\r\n");

    auto n = ordner.modell();
    // Set to 1 so that the 0 expected below must come from the load.
    n.zielbreiteaktiv = 1;
    ASSERT_TRUE(layout::ladestand(n));
    EXPECT_EQ(n.formindex, 9);
    EXPECT_EQ(n.H, 55.5);
    EXPECT_EQ(n.zeichenabstand[3], 2);
    EXPECT_EQ(n.zwischenraumkorrektur[255], -1);
    // The file covers indexes 0 to 255, so the 7 stored at 256 is not carried over.
    EXPECT_EQ(n.zeichenabstand[256], 0);
    EXPECT_EQ(n.knotenposition, 8);
    EXPECT_TRUE(n.formAnzeigen);
    EXPECT_FALSE(n.konturverbindung);
    EXPECT_EQ(n.stegbreiteText, " 2");
    EXPECT_TRUE(n.positionierenAktiv);
    EXPECT_TRUE(n.alsEinObjekt);
    EXPECT_TRUE(n.textbreiteAendern);
    EXPECT_TRUE(n.textbreiteSichtbar);
    EXPECT_EQ(n.zielbreiteaktiv, 0);
    EXPECT_EQ(n.letztebreite, 123.5);
    EXPECT_EQ(n.ereignissperre, 0);
}

TEST(Layoutstand, EveryValueHasItsOwnLineInTheFixedOrder) {
    Programmordner ordner;
    auto m = ordner.modell();
    m.formindex = 17;
    m.h = 40.5;
    m.H = 61;
    m.stegbreitemin = .25;
    m.stegbreitemax = 3.5;
    for (int i = 0; i <= 256; ++i) {
        m.zeichenabstand[i] = i + .5;
        m.zwischenraumkorrektur[i] = -i;
    }
    m.formAnzeigen = false;
    m.konturverbindung = true;
    m.konturEinpassen = false;
    // Both texts are written as the number they start with: "2,5" ends at the comma and gives 2,
    // "4.5 mm" gives 4.5.
    m.stegbreiteText = "2,5";
    m.verbindungText = "4.5 mm";
    m.knotenposition = -3.25;
    m.positionierenAktiv = false;
    ASSERT_TRUE(layout::sichernstand(m));
    const auto z = layouttest::zeilen(ordner.lies("vel2b.dat"));
    ASSERT_EQ(z.size(), 524u);
    const struct {
        int zeile; // 1-based
        const char* text;
    } faelle[] = {
        {1, " 17"}, {2, " 40.5"}, {3, " 61"}, {4, " .25"}, {5, " 3.5"},
        {6, " .5"}, {7, " 0"},    {8, " 1.5"}, {9, "-1"},  {516, " 255.5"}, {517, "-255"},
        {518, "0"}, {519, "1"},   {520, "0"}, {521, " 2"}, {522, " 4.5"},   {523, "-3.25"}, {524, "0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(z[f.zeile - 1], f.text) << "line " << f.zeile;

    // Read back, each line lands in its own field; the two texts keep the line as written.
    auto n = ordner.modell();
    n.positionierenAktiv = true;
    n.zeichenabstand[256] = 9;
    ASSERT_TRUE(layout::ladestand(n));
    EXPECT_EQ(n.formindex, 17);
    EXPECT_EQ(n.h, 40.5);
    EXPECT_EQ(n.H, 61);
    EXPECT_EQ(n.stegbreitemin, .25);
    EXPECT_EQ(n.stegbreitemax, 3.5);
    EXPECT_EQ(n.zeichenabstand[0], .5);
    EXPECT_EQ(n.zwischenraumkorrektur[1], -1);
    EXPECT_EQ(n.zeichenabstand[255], 255.5);
    EXPECT_EQ(n.zwischenraumkorrektur[255], -255);
    EXPECT_EQ(n.zeichenabstand[256], 9);
    EXPECT_FALSE(n.formAnzeigen);
    EXPECT_TRUE(n.konturverbindung);
    EXPECT_FALSE(n.konturEinpassen);
    EXPECT_EQ(n.stegbreiteText, " 2");
    EXPECT_EQ(n.verbindungText, " 4.5");
    EXPECT_EQ(n.knotenposition, -3.25);
    EXPECT_FALSE(n.positionierenAktiv);
}

TEST(Layoutstand, WithoutWidthOptionTheSpacingIsWrittenAsItIs) {
    Programmordner ordner;
    auto m = ordner.modell();
    m.zeichenabstand[1] = 2.5;
    // The factor alone changes nothing: textbreiteAendern is not set here, so 2.5 is written
    // undivided.
    m.breitenfaktor = 1.25;
    ASSERT_TRUE(layout::sichernstand(m));
    EXPECT_EQ(layouttest::zeilen(ordner.lies("vel2b.dat"))[7], " 2.5");
}

TEST(Layoutstand, CheckLinesRestoreOnlyOnExactlyOne) {
    Programmordner ordner;
    auto m = ordner.modell();
    ASSERT_TRUE(layout::sichernstand(m));
    auto z = layouttest::zeilen(ordner.lies("vel2b.dat"));
    // A check line is compared by value: " 1" with its blank still counts as one, while "2" gives
    // false and clears the flag preset to true below.
    z[517] = " 1";
    z[518] = "2";
    std::string text;
    for (const auto& l : z)
        text += l + "\r\n";
    ordner.schreibe("vel2b.dat", text);
    auto n = ordner.modell();
    n.konturverbindung = true;
    ASSERT_TRUE(layout::ladestand(n));
    EXPECT_TRUE(n.formAnzeigen);
    EXPECT_FALSE(n.konturverbindung);
}

TEST(Layoutstand, ShortOrTruncatedFileRestoresNothing) {
    Programmordner ordner;
    const struct {
        const char* name;
        std::string inhalt;
    } faelle[] = {{"two bytes", " 1"}, {"first lines only", " 7\r\n 50\r\n 60\r\n 1\r\n 2\r\n 3\r\n"}};
    for (const auto& f : faelle) {
        ordner.schreibe("vel2b.dat", f.inhalt);
        auto n = ordner.modell();
        EXPECT_FALSE(layout::ladestand(n)) << f.name;
        // The truncated file starts with shape 7 and h 50, yet the defaults 0 and 100 remain: no
        // field may be set before the whole file has been accepted.
        EXPECT_EQ(n.formindex, 0) << f.name;
        EXPECT_EQ(n.h, 100) << f.name;
        EXPECT_FALSE(n.textbreiteSichtbar) << f.name;
    }
}

// A valid file with some lines replaced (1-based line numbers).
std::string standMit(const Programmordner& ordner, std::vector<std::pair<int, std::string>> ersatz) {
    auto m = ordner.modell();
    // EXPECT instead of ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(layout::sichernstand(m));
    auto z = layouttest::zeilen(ordner.lies("vel2b.dat"));
    for (const auto& [zeile, text] : ersatz)
        z[zeile - 1] = text;
    std::string text;
    for (const auto& l : z)
        text += l + "\r\n";
    return text;
}

TEST(Layoutstand, AFileWithAValueItCannotHoldRestoresNothing) {
    Programmordner ordner;
    // Each case breaks one rule and adjusts the neighbouring value where needed, so that no other
    // rule refuses the file: h 1000.5 comes with H 1200 to keep H above h. For shape 11 with h 10,
    // H may reach 60, hence 60.1.
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> ersatz;
    } faelle[] = {
        {"bridge width beyond a Double", {{521, " 9E999"}}},
        {"bar width no number", {{522, "abc"}}},
        {"shape index 20", {{1, " 20"}}},
        {"shape index -1", {{1, "-1"}}},
        {"shape index no number", {{1, "x"}}},
        {"h below 8", {{2, " 7.9"}, {3, " 20"}}},
        {"h above 1000", {{2, " 1000.5"}, {3, " 1200"}}},
        {"H not above h", {{2, " 50"}, {3, " 50"}}},
        {"straight edges, H above 1000", {{1, " 1"}, {2, " 500"}, {3, " 1001"}}},
        {"straight edges, H above 6 h", {{1, " 11"}, {2, " 10"}, {3, " 60.1"}}},
        {"spacing no number", {{6, "abc"}}},
        {"spacing beyond a Double", {{517, "-1E400"}}},
        {"check line empty", {{519, ""}}},
        {"node position no number", {{523, "-"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.schreibe("vel2b.dat", standMit(ordner, f.ersatz));
        auto n = ordner.modell();
        // The default file holds the same shape, h and H as a new model, so those fields alone
        // would not reveal a partial restore in most cases; this text would.
        n.stegbreiteText = "3";
        EXPECT_FALSE(layout::ladestand(n));
        EXPECT_EQ(n.formindex, 0);
        EXPECT_EQ(n.h, 100);
        EXPECT_EQ(n.H, 120);
        EXPECT_EQ(n.stegbreiteText, "3");
        EXPECT_FALSE(n.textbreiteSichtbar);
        // The state of the window is still written on "Next".
        EXPECT_TRUE(layout::sichernstand(n));
        // A refused state file is passed over silently, without a message to the user.
        EXPECT_TRUE(n.meldungen.empty());
    }
}

TEST(Layoutstand, ShapesAndHeightsAtTheirLimitsAreRestored) {
    Programmordner ordner;
    // Values exactly on a limit are accepted: h at 8 and 1000, H at 6 h for shape 1 (600 for 100),
    // shape index 19 as the last. Shape 4 with H 2000 shows that the upper limits on H do not hold
    // for every shape.
    const struct {
        int16_t formindex;
        double h, H;
    } faelle[] = {{0, 8, 9.6}, {0, 1000, 1200}, {1, 100, 600}, {19, 500, 1000}, {4, 100, 2000}, {9, 8, 8.5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.formindex);
        auto m = ordner.modell();
        m.formindex = f.formindex;
        m.h = f.h;
        m.H = f.H;
        ASSERT_TRUE(layout::sichernstand(m));
        auto n = ordner.modell();
        ASSERT_TRUE(layout::ladestand(n));
        EXPECT_EQ(n.formindex, f.formindex);
        EXPECT_EQ(n.h, f.h);
        EXPECT_EQ(n.H, f.H);
    }
}

} // namespace
