// works.dat reading and writing, renumbering of objects, splitting of large arcs.
#include "arbeitsdatei.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace editormodel;
using namespace modelltest;

namespace {

// One line and one arc, already in the state a load leaves (analysed, objects without gaps).
const std::vector<std::string> kleinewerkdatei = {
    " 1", " 1",                                         // counts
    " 0", " 10", " .5", "-2", " 0", " 1", " 0",         // line: x1 x2 y1 y2 kontur objekt marke
    " 5", " 6", " 2.5", " 90", " 180", " 1", " 2", " 1", // arc: mx my r start end objekt marke kontur
    " 0", " 100000"};                                  // order list

// Each line, the last one too, ends in CR LF. The byte comparisons below depend on that.
std::string text(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const std::string& z : zeilen)
        s += z + "\r\n";
    return s;
}

} // namespace

TEST(Arbeitsdatei, ReadsTheFieldsInTheirFileOrder) {
    Ordner o;
    o.schreibe("works.dat", kleinewerkdatei);
    Modell m;
    ASSERT_TRUE(ladeworks(m, o.pfad() / "works.dat"));
    const Elementtabelle& t = m.tabelle;
    ASSERT_EQ(t.linienanzahl, 1);
    ASSERT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(t.linien[0].x1, 0);
    EXPECT_EQ(t.linien[0].x2, 10);
    EXPECT_EQ(t.linien[0].y1, 0.5);
    EXPECT_EQ(t.linien[0].y2, -2);
    // A line stores kontur, objekt, marke, but an arc stores objekt, marke, kontur. The arc's mark
    // 2 differs from its contour 1, so reading them in the line's order would show.
    EXPECT_EQ(t.linien[0].objekt, 1);
    EXPECT_EQ(t.boegen[0].radius, 2.5);
    EXPECT_EQ(t.boegen[0].startwinkel, 90);
    EXPECT_EQ(t.boegen[0].endwinkel, 180);
    EXPECT_EQ(t.boegen[0].marke, 2);
    EXPECT_EQ(t.boegen[0].kontur, 1);
}

TEST(Arbeitsdatei, LoadedFileWrittenAgainIsByteIdentical) {
    Ordner o;
    o.schreibe("klein.dat", kleinewerkdatei);
    // A larger drawing: two squares and a circle in two objects, analysed and written once.
    Modell quelle;
    quadrat(quelle.tabelle, 0, 0, 10.25, 1);
    // A side of 1/3 has no finite decimal form, so the round trip also tests that a written number
    // reads back to one that is written the same way.
    quadrat(quelle.tabelle, 20, 0, 1.0 / 3, 2);
    kreis(quelle.tabelle, 40, 5, 4.125, 2);
    // Numbering has to come before the write: loading leaves a table analysed, and unnumbered
    // contours in the file would come back changed on the second write.
    nummeriere(quelle);
    ASSERT_TRUE(schreibeworks(quelle.tabelle, o.pfad() / "gross.dat"));

    for (const char* name : {"klein.dat", "gross.dat"}) {
        Modell m;
        ASSERT_TRUE(ladeworks(m, o.pfad() / name));
        ASSERT_TRUE(schreibeworks(m.tabelle, o.pfad() / "wieder.dat"));
        EXPECT_EQ(o.lies("wieder.dat"), o.lies(name)) << name;
    }
    // klein.dat is never written by schreibeworks, so this ties the fixture's line ends to those
    // of text(), while the loop ties the writer's output to the fixture.
    EXPECT_EQ(o.lies("klein.dat"), text(kleinewerkdatei));
    // The directory does not exist, so the write reports false.
    EXPECT_FALSE(schreibeworks(quelle.tabelle, o.pfad() / "fehlt" / "works.dat"));
}

TEST(Arbeitsdatei, UnreadableFileIsRefusedAndTheTableKept) {
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
    };
    // Dropping the last line leaves one order entry where the counts call for two.
    std::vector<std::string> abgeschnitten(kleinewerkdatei.begin(), kleinewerkdatei.end() - 1);
    std::vector<std::string> kontur40000 = kleinewerkdatei;
    // Index 6 is the line's contour number, after the two counts and four coordinates. 40000 is
    // above 32767, the highest 16-bit signed value.
    kontur40000[6] = " 40000";
    const std::vector<Fall> faelle = {
        {"negative line count", {"-1", " 0"}},
        {"arc count above the capacity", {" 0", " 100000"}},
        {"order list cut short", abgeschnitten},
        {"contour number beyond 16 bits", kontur40000},
        {"count lines that are no numbers", {"abc", "abc"}},
        {"arc count line empty", {" 0", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ordner o;
        o.schreibe("works.dat", f.zeilen);
        Protokoll p;
        Modell m(&p);
        // The square gives the table contents that a refused load could damage: four lines, no
        // arcs and their order.
        quadrat(m.tabelle, 0, 0, 3);
        const Elementtabelle vorher = m.tabelle;
        EXPECT_FALSE(ladeworks(m, o.pfad() / "works.dat"));
        // Exactly one message is expected, whichever field made the file unreadable.
        EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Dateizugriff !|Error|kritisch"});
        EXPECT_EQ(m.tabelle.linienanzahl, 4);
        EXPECT_EQ(m.tabelle.boegenanzahl, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.tabelle.linien[i].x1, vorher.linien[i].x1);
        EXPECT_EQ(m.tabelle.reihenfolge, vorher.reihenfolge);
    }
}

TEST(Arbeitsdatei, ZeroCountsAreAnEmptyDrawing) {
    Ordner o;
    // Two zero counts are a complete file without elements or order list. The load succeeds and
    // the square is gone, unlike the file without any line, which is refused and leaves the table
    // alone.
    o.schreibe("works.dat", {"0", " 0"});
    Protokoll p;
    Modell m(&p);
    quadrat(m.tabelle, 0, 0, 3);
    EXPECT_TRUE(ladeworks(m, o.pfad() / "works.dat"));
    EXPECT_EQ(m.tabelle.elementanzahl(), 0);
    EXPECT_TRUE(p.meldungen().empty());
}

// A value without a number form ends the write with false; the old file stays and nothing throws.
TEST(Arbeitsdatei, ValueWithoutNumberFormIsNotWritten) {
    for (double wert : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(wert);
        Ordner o;
        o.schreibe("works.dat", kleinewerkdatei);
        Modell m;
        quadrat(m.tabelle, 0, 0, 3);
        // The bad value sits in the third line of the square, so the numbers ahead of it can be
        // written and the failure comes midway.
        m.tabelle.linien[2].y1 = wert;
        // Starts as true so that a throw, which would skip the assignment, also fails the check
        // for false.
        bool geschrieben = true;
        EXPECT_NO_THROW(geschrieben = schreibeworks(m.tabelle, o.pfad() / "works.dat"));
        EXPECT_FALSE(geschrieben);
        EXPECT_EQ(o.lies("works.dat"), text(kleinewerkdatei));
    }
}

TEST(Arbeitsdatei, EmptyOrMissingFileChangesNothingSilently) {
    Ordner o;
    o.schreibe("leer.dat", {});
    Protokoll p;
    Modell m(&p);
    quadrat(m.tabelle, 0, 0, 3);
    EXPECT_FALSE(ladeworks(m, o.pfad() / "leer.dat"));
    EXPECT_FALSE(ladeworks(m, o.pfad() / "fehlt.dat"));
    // Looks at all recorded events, not just messages, so a status text would fail the test too.
    EXPECT_TRUE(p.ereignisse.empty());
    EXPECT_EQ(m.tabelle.linienanzahl, 4);
}

TEST(Arbeitsdatei, NummeriereClosesGapsInObjectNumbersFromTheTop) {
    Modell m;
    quadrat(m.tabelle, 0, 0, 1, 1);
    quadrat(m.tabelle, 5, 0, 1, 4);
    quadrat(m.tabelle, 10, 0, 1, 7);
    // Each gap takes the highest number in use. With 1, 4, 7 the gap 2 takes 7, then the gap 3
    // takes 4, so the last square ends up before the middle one.
    nummeriere(m);
    EXPECT_EQ(m.tabelle.linien[0].objekt, 1);
    EXPECT_EQ(m.tabelle.linien[4].objekt, 3);
    EXPECT_EQ(m.tabelle.linien[8].objekt, 2);
    // Contours are numbered from 0, one for each square of four lines.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m.tabelle.linien[i].kontur, i / 4);
}

TEST(Arbeitsdatei, NummeriereCountsLinesAndArcsAsUsersOfANumber) {
    // Each line number is one square, each arc number one circle, all apart from each other.
    struct Fall {
        const char* name;
        std::vector<int16_t> linien, boegen;
        std::vector<int16_t> linienneu, boegenneu;
    };
    // In the first case 2 is held by an arc, so the first gap is 3 and takes 4. In the second, 1
    // takes the arc's 5 and 2 takes the line's 3. With only the arcs 2 and 6, 1 takes 6. Numbers
    // of 0 and below neither move nor fill a gap.
    const std::vector<Fall> faelle = {
        {"gap filled by an arc", {1, 4}, {2}, {1, 3}, {2}},
        {"highest number on an arc", {3}, {5}, {2}, {1}},
        {"only arcs", {}, {2, 6}, {}, {2, 1}},
        {"unnumbered elements stay", {0, 2}, {-2}, {0, 1}, {-2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Modell m;
        // Squares of side 1 stand 10 apart and the circles lie at y = 50, so no two figures touch
        // and join into one contour.
        for (std::size_t i = 0; i < f.linien.size(); ++i)
            quadrat(m.tabelle, 10.0 * i, 0, 1, f.linien[i]);
        for (std::size_t k = 0; k < f.boegen.size(); ++k)
            kreis(m.tabelle, 10.0 * k, 50, 1, f.boegen[k]);
        nummeriere(m);
        for (std::size_t i = 0; i < f.linien.size(); ++i)
            for (std::size_t s = 0; s < 4; ++s)
                EXPECT_EQ(m.tabelle.linien[4 * i + s].objekt, f.linienneu[i]) << "square " << i;
        for (std::size_t k = 0; k < f.boegen.size(); ++k)
            for (std::size_t s = 0; s < 2; ++s)
                EXPECT_EQ(m.tabelle.boegen[2 * k + s].objekt, f.boegenneu[k]) << "circle " << k;
    }
}

TEST(Arbeitsdatei, NummeriereCompactsMarksUpToTheHighestContour) {
    Modell m;
    quadrat(m.tabelle, 0, 0, 1);
    quadrat(m.tabelle, 5, 0, 1);
    quadrat(m.tabelle, 10, 0, 1);
    // Mark 2 is in use and mark 1 is not, so 2 moves down to 1. Mark 0 means unmarked and stays.
    for (int i = 0; i < 12; ++i)
        m.tabelle.linien[i].marke = i < 4 ? 2 : 0;
    nummeriere(m);
    EXPECT_EQ(m.tabelle.linien[0].marke, 1);
    EXPECT_EQ(m.tabelle.linien[5].marke, 0);
}

TEST(Arbeitsdatei, TeilebogenSplitsArcsAboveTheLimit) {
    Elementtabelle t;
    haenge(t, bogen(0, 0, 1, 90, 300));
    haenge(t, bogen(0, 0, 1, 300, 150));
    haenge(t, bogen(0, 0, 1, 0, 180));
    haenge(t, bogen(0, 0, 1, 30, 30));
    t.boegen[1].kontur = 6;
    t.boegen[1].objekt = 3;
    ASSERT_TRUE(teilebogen(t, 180));
    ASSERT_EQ(t.boegenanzahl, 6);
    struct Soll {
        double a1, a2;
    };
    // An arc above the limit is halved: the first half keeps its place, the second goes to the end
    // of the table. 300 to 150 sweeps 210 degrees through 0, so its middle is 300 + 105 = 405,
    // that is 45. A sweep of exactly 180 stays whole, as does the empty one from 30 to 30.
    const std::vector<Soll> soll = {{90, 195}, {300, 45}, {0, 180}, {30, 30}, {195, 300}, {45, 150}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(t.boegen[k].startwinkel, soll[k].a1) << k;
        EXPECT_DOUBLE_EQ(t.boegen[k].endwinkel, soll[k].a2) << k;
    }
    // Arc 5 is the second half of arc 1 and has to carry its contour and object, or the split
    // would tear the contour apart.
    EXPECT_EQ(t.boegen[5].kontur, 6);
    EXPECT_EQ(t.boegen[5].objekt, 3);
    // The order list names an arc as 100000 plus its index, and the new halves are entered at its
    // end.
    EXPECT_EQ(t.reihenfolge[4], 100004);
    EXPECT_EQ(t.reihenfolge[5], 100005);
}

TEST(Arbeitsdatei, TeilebogenWithoutRoomChangesNothing) {
    Elementtabelle t;
    // Leaves one free place, which the large arc below takes. Its second half then has nowhere to
    // go.
    for (int32_t k = 0; k < maxelemente - 1; ++k)
        ASSERT_TRUE(haengebogen(t, bogen(0, 0, 1, 0, 90)));
    haenge(t, bogen(0, 0, 1, 0, 270));
    EXPECT_FALSE(teilebogen(t, 180));
    EXPECT_EQ(t.boegenanzahl, maxelemente);
    // The end angle is still 270, so the arc was not shortened to its first half before the lack
    // of room was noticed.
    EXPECT_EQ(t.boegen[maxelemente - 1].endwinkel, 270);
}
