// Take-over of lettering: the hand-over readers and the whole take-over with the intake's sizing.
#include "uebernahme.h"
#include "fixtures.h"
#include "konturanalyse.h"

#include <gtest/gtest.h>

using namespace editormodel;
using namespace modelltest;

namespace {

// The first value becomes c3faktor (2) and the third is the one ladestegbreite reads. All six
// belong to the file: SettingsFiles shows ladec3 refusing one with five.
const std::vector<std::string> c3 = {" 2", "1", " 3", " 0", " 20", " 20"};
// A count, then for each bridge its kind and the four coordinates x1, y1, x2, y2: here one bridge
// of kind 0 from (1, 2) to (3, 4).
const std::vector<std::string> hl = {" 1", " 0", " 1", " 2", " 3", " 4"};
const std::vector<std::string> orgdim = {"1", "0", " 100"};
// One connecting bar: a half circle (radians) closed by a line, both in contour 0.
const std::vector<std::string> workm = {" 1", " 1", " 100", " 0", " 1", " 0", " 3.14159265358979", " 0",
                                        " 99", " 0", " 101", " 0", " 0"};
// Character 1: a square; character 2: an arc of 270 degrees closed by two lines through its centre.
const std::vector<std::string> workrl = {
    "a", "1", " 0", " 0", " 10", " 0", "1", " 10", " 0", " 10", " 10", "1", " 10", " 10", " 0", " 10",
    "1", " 0", " 10", " 0", " 0", "e", "n", "a", "2", " 30", " 5", " 5", " 0", " 4.71238898038469",
    "1", " 30", " 0", " 30", " 5", "1", " 30", " 5", " 35", " 5", "e", "s"};

void legeuebergabean(const Ordner& o) {
    o.schreibe("c3.dat", c3);
    o.schreibe("hl.dat", hl);
    o.schreibe("orgdim.dat", orgdim);
    o.schreibe("workm.dat", workm);
    o.schreibe("workrl.dat", workrl);
}

// Stands in for the intake pipeline: everything by c3faktor about the origin, contours analysed.
void bringeaufgroesse(Modell& m) {
    // The factor is taken once and shared by both lambdas. They touch lengths and positions only:
    // angles stay, because scaling alike in x and y about the origin does not turn anything.
    const double f = m.c3faktor;
    Elementtabelle& t = m.tabelle;
    auto linie = [f](Linie& l) {
        l.x1 *= f;
        l.y1 *= f;
        l.x2 *= f;
        l.y2 *= f;
    };
    auto bogen = [f](Bogen& b) {
        b.mx *= f;
        b.my *= f;
        b.radius *= f;
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        linie(t.linien[i]);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        bogen(t.boegen[k]);
    // The braces build a whole new Steg from the old coordinates before it is assigned, so no
    // value is multiplied twice. The kind of a bridge lives in its own array and is not touched.
    for (int32_t s = 0; s < m.stegliste.steganzahl; ++s) {
        Steg& st = m.stegliste.stege[s];
        st = {st.x1 * f, st.y1 * f, st.x2 * f, st.y2 * f};
    }
    // The connecting bars sit in their own table, which the loops over m.tabelle do not reach;
    // without these two loops they would stay at half size while the letters double.
    for (int32_t i = 0; i < m.ausgangssatz.linienanzahl; ++i)
        linie(m.ausgangssatz.linien[i]);
    for (int32_t k = 0; k < m.ausgangssatz.boegenanzahl; ++k)
        bogen(m.ausgangssatz.boegen[k]);
    // Comes last so that contours are analysed on the final coordinates. It also renumbers them:
    // the reader counts the square as contour 0, while the test below expects it as contour 1.
    konturanalyse(m);
}

} // namespace

TEST(Uebernahme, SmallLetteringLoadsInMillimetresAndDegrees) {
    Ordner o;
    legeuebergabean(o);
    Protokoll p;
    Modell m(&p);
    // Four lines that are in the drawing beforehand. The six lines expected later are all from
    // workrl.dat, so the take-over has to replace the drawing and not add to it.
    quadrat(m.tabelle, 500, 500, 1);
    int thgelesen = 0;
    Uebernahmedienste dienste;
    // Counts its calls and sets a value of its own, so the test can tell that ladeeditor ran the
    // service exactly once and that rgross = 5000 survives the rest of the take-over.
    dienste.ladeth = [&](Modell& mm) {
        ++thgelesen;
        mm.grenzen.rgross = 5000;
    };
    dienste.verarbeite = bringeaufgroesse;
    ASSERT_TRUE(ladeeditor(m, o.pfad(), dienste));

    EXPECT_EQ(thgelesen, 1);
    EXPECT_EQ(m.grenzen.rgross, 5000);
    EXPECT_EQ(m.c3faktor, 2);
    EXPECT_EQ(m.einobjekt, 1);
    const Elementtabelle& t = m.tabelle;
    ASSERT_EQ(t.linienanzahl, 6);
    ASSERT_EQ(t.boegenanzahl, 2);
    struct L {
        double x1, y1, x2, y2;
        int16_t kontur, objekt;
    };
    // File coordinates times c3faktor 2: the square of side 10 becomes side 20, and the line from
    // (30, 5) to (35, 5) becomes (60, 10) to (70, 10).
    const std::vector<L> linien = {{0, 0, 20, 0, 1, 1},    {20, 0, 20, 20, 1, 1}, {20, 20, 0, 20, 1, 1},
                                   {0, 20, 0, 0, 1, 1},    {60, 0, 60, 10, 0, 2}, {60, 10, 70, 10, 0, 2}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(t.linien[i].x1, linien[i].x1, 1e-9);
        EXPECT_NEAR(t.linien[i].y1, linien[i].y1, 1e-9);
        EXPECT_NEAR(t.linien[i].x2, linien[i].x2, 1e-9);
        EXPECT_NEAR(t.linien[i].y2, linien[i].y2, 1e-9);
        EXPECT_EQ(t.linien[i].kontur, linien[i].kontur);
        EXPECT_EQ(t.linien[i].objekt, linien[i].objekt);
    }
    // The arc of 270 degrees is split in two halves; radius and centre doubled, angles in degrees.
    const double halb[2][2] = {{0, 135}, {135, 270}};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(t.boegen[k].mx, 60, 1e-9);
        EXPECT_NEAR(t.boegen[k].my, 10, 1e-9);
        EXPECT_NEAR(t.boegen[k].radius, 10, 1e-9);
        EXPECT_NEAR(t.boegen[k].startwinkel, halb[k][0], 1e-9);
        EXPECT_NEAR(t.boegen[k].endwinkel, halb[k][1], 1e-9);
        EXPECT_EQ(t.boegen[k].kontur, 0);
        EXPECT_EQ(t.boegen[k].objekt, 2);
    }
    EXPECT_EQ(std::vector<int32_t>(t.reihenfolge.begin(), t.reihenfolge.begin() + 8),
              (std::vector<int32_t>{100000, 100001, 4, 5, 0, 1, 2, 3}));

    // Connecting bars kept apart in walking order, bridges read, both brought to size.
    const Ausgangssatz& a = m.ausgangssatz;
    // The bars keep the order of workm.dat, arc before line. Centre 100 becomes 200, radius 1
    // becomes 2, the line end 101 becomes 202, and the end angle of pi radians is held as 180
    // degrees.
    ASSERT_EQ(a.boegenanzahl, 1);
    ASSERT_EQ(a.linienanzahl, 1);
    EXPECT_EQ(a.reihenfolge[0], 100000);
    EXPECT_EQ(a.reihenfolge[1], 0);
    EXPECT_NEAR(a.boegen[0].mx, 200, 1e-9);
    EXPECT_NEAR(a.boegen[0].radius, 2, 1e-9);
    EXPECT_NEAR(a.boegen[0].endwinkel, 180, 1e-9);
    EXPECT_NEAR(a.linien[0].x2, 202, 1e-9);
    ASSERT_EQ(m.stegliste.steganzahl, 1);
    EXPECT_NEAR(m.stegliste.stege[0].x2, 6, 1e-12);
    EXPECT_NEAR(m.stegliste.stege[0].y2, 8, 1e-12);

    // The view window fits the result: extents 0..70 by 0..20 squared, widened, 4:3.
    EXPECT_NEAR(m.sichtfenster.ymin, -25 - 7, 1e-9);
    EXPECT_NEAR(m.sichtfenster.ymax, 45 + 7, 1e-9);
    EXPECT_NEAR((m.sichtfenster.xmin + m.sichtfenster.xmax) / 2, 35, 1e-9);

    // The order matters here: the notice goes on before anything else is reported, is taken down
    // again, and only then is the end of the take-over announced.
    EXPECT_EQ(p.ereignisse.front(), "bild11:an");
    EXPECT_EQ(p.ereignisse[p.ereignisse.size() - 2], "bild11:aus");
    EXPECT_EQ(p.ereignisse.back(), "nachuebernahme");
    EXPECT_TRUE(p.meldungen().empty());
}

TEST(Uebernahme, WorkrlTagsCountContoursAndObjects) {
    Ordner o;
    // "1" leads a line of four numbers and "2" an arc of five; "e" ends a contour, "n" moves on to
    // the next object and "s" ends the file.
    o.schreibe("workrl.dat", {"a", "1", " 0", " 0", " 1", " 0", "e", "a", "1", " 5", " 5", " 6", " 5", "e", "n",
                              "a", "2", " 9", " 9", " 1", " 0", " 1.5", "e", "s"});
    Modell m;
    ASSERT_TRUE(ladework(m, o.pfad()));
    const Elementtabelle& t = m.tabelle;
    ASSERT_EQ(t.linienanzahl, 2);
    ASSERT_EQ(t.boegenanzahl, 1);
    // Contour numbers run on across objects: the arc after "n" is contour 2, not 0, while its
    // object goes from 1 to 2.
    EXPECT_EQ(t.linien[0].kontur, 0);
    EXPECT_EQ(t.linien[1].kontur, 1);
    EXPECT_EQ(t.linien[0].objekt, 1);
    EXPECT_EQ(t.linien[1].objekt, 1);
    EXPECT_EQ(t.boegen[0].kontur, 2);
    EXPECT_EQ(t.boegen[0].objekt, 2);
    // The file gives radians, the table holds degrees: 1.5 becomes about 85.94.
    EXPECT_NEAR(t.boegen[0].endwinkel, 1.5 * 57.2957795130823, 1e-12);
    // No workm.dat was written, and ladework still succeeds: the bars are optional and their table
    // simply stays empty.
    EXPECT_EQ(m.ausgangssatz.linienanzahl + m.ausgangssatz.boegenanzahl, 0);
    EXPECT_GT(m.sichtfenster.xmax, 9);
}

TEST(Uebernahme, ShortWorkmIsIgnored) {
    Ordner o;
    o.schreibe("workm.dat", {" 1"});  // 4 bytes with CR LF: read, and too short
    // The record has no leading "a", yet the file loads once the bars no longer stand in the way.
    o.schreibe("workrl.dat", {"1", " 0", " 0", " 1", " 0", "e", "s"});
    {
        Protokoll p;
        Modell m(&p);
        EXPECT_FALSE(ladework(m, o.pfad()));
        EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Fehler ! Dateizugriff !|Error|kritisch"});
    }
    // Taking off the last byte leaves 3. From 4 bytes on the file is read and must be complete; at
    // 3 it counts as holding no bars, and workrl.dat is loaded as usual.
    std::filesystem::resize_file(o.pfad() / "workm.dat", 3);
    Protokoll p;
    Modell m(&p);
    EXPECT_TRUE(ladework(m, o.pfad()));
    EXPECT_EQ(m.ausgangssatz.boegenanzahl, 0);
    EXPECT_EQ(m.tabelle.linienanzahl, 1);
    EXPECT_TRUE(p.meldungen().empty());
}

TEST(Uebernahme, BrokenHandOverFilesGiveTheFileMessage) {
    // An empty workm means that no such file is written, so the case tests workrl.dat alone.
    struct Fall {
        const char* name;
        std::vector<std::string> workm, workrl;
    };
    // The bar file starts with the number of arcs, then the number of lines. The case with whole
    // bars is the telling one: workm.dat reads well and the failure comes only in workrl.dat, yet
    // the bars must not be kept.
    const std::vector<Fall> faelle = {
        {"too many bar arcs", {" 642", " 0"}, {"s"}},
        {"negative bar count", {" 0", "-1"}, {"s"}},
        {"workrl.dat without its end tag", {}, {"1", " 0", " 0", " 1", " 0", "e"}},
        {"line record cut short", {}, {"1", " 0", " 0"}},
        {"bars whole, contours without the end tag", workm, {"1", " 0", " 0", " 1", " 0", "e"}},
        {"bar record cut short", {" 1", " 1", " 100", " 0"}, {"s"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ordner o;
        if (!f.workm.empty())
            o.schreibe("workm.dat", f.workm);
        o.schreibe("workrl.dat", f.workrl);
        Protokoll p;
        Modell m(&p);
        // A window and a square set beforehand, so that a partial load would show as a changed
        // window, count, coordinate or order.
        m.sichtfenster = {0, 639, 0, 479};
        quadrat(m.tabelle, 0, 0, 3);
        const Elementtabelle vorher = m.tabelle;
        EXPECT_FALSE(ladework(m, o.pfad()));
        EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Fehler ! Dateizugriff !|Error|kritisch"});
        EXPECT_EQ(m.sichtfenster.xmax, 639);
        // Nothing of the refused files reaches the model.
        EXPECT_EQ(m.tabelle.linienanzahl, 4);
        EXPECT_EQ(m.tabelle.boegenanzahl, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.tabelle.linien[i].x2, vorher.linien[i].x2);
        EXPECT_EQ(m.tabelle.reihenfolge, vorher.reihenfolge);
        EXPECT_EQ(m.ausgangssatz.linienanzahl + m.ausgangssatz.boegenanzahl, 0);
    }
}

TEST(Uebernahme, RefusedBridgeFileLeavesTheBridgeListAsItWas) {
    Ordner o;
    Protokoll p;
    Modell m(&p);
    o.schreibe("hl.dat", hl);
    // A good file first, so that there is a list to lose: a reader that filled the list while
    // reading would overwrite this bridge before noticing the fault.
    ASSERT_TRUE(ladehl(m, o.pfad()));
    ASSERT_EQ(m.stegliste.steganzahl, 1);

    // The bad records hold 9s and 8s, which do not occur in the good bridge (1, 2, 3, 4), so a
    // value that slipped through would be seen below.
    const std::vector<std::vector<std::string>> kaputt = {
        {" 5", " 0", " 9", " 9", " 9", " 9", " 1", " 8", " 8", " 8", " 8"},  // says 5, holds 2
        {" 2002"},                                                             // above the capacity
        {" 1", " 0", " 9", " 9"},                                              // record cut short
    };
    for (const auto& datei : kaputt) {
        SCOPED_TRACE(datei.front());
        o.schreibe("hl.dat", datei);
        // The log gathers events over all rounds; cleared, it must hold exactly one message for
        // each refused file.
        p.ereignisse.clear();
        EXPECT_FALSE(ladehl(m, o.pfad()));
        EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Dateizugriff !|Error|kritisch"});
        EXPECT_EQ(m.stegliste.steganzahl, 1);
        EXPECT_EQ(m.stegliste.stegart[0], 0);
        EXPECT_EQ(m.stegliste.stege[0].x1, 1);
        EXPECT_EQ(m.stegliste.stege[0].y2, 4);
    }
}

TEST(Uebernahme, SettingsFiles) {
    Ordner o;
    Protokoll p;
    Modell m(&p);

    // A factor of 0 would shrink everything to a point; ladec3 accepts the file but c3faktor ends
    // at 1.
    o.schreibe("c3.dat", {" 0", "1", " 2.5", " 0", " 20", " 20"});
    EXPECT_TRUE(ladec3(m, o.pfad()));
    EXPECT_EQ(m.c3faktor, 1.0);
    ladestegbreite(m, o.pfad());
    EXPECT_EQ(m.stegbreite, 2.5);

    // One value short: the file is refused as a whole, and the 3 at its start does not reach
    // c3faktor.
    o.schreibe("c3.dat", {" 3", "1", " 2.5", " 0", " 20"});
    EXPECT_FALSE(ladec3(m, o.pfad()));
    EXPECT_EQ(m.c3faktor, 1.0);
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Dateizugriff !|Error|kritisch"});

    // Too short to have a third value, so stegbreite keeps the 2.5 read before.
    o.schreibe("c3.dat", {" 3"});
    ladestegbreite(m, o.pfad());
    EXPECT_EQ(m.stegbreite, 2.5);

    // No orgdim.dat is in this folder; holeorgdim then clears the flag and does not leave the old
    // 1 standing.
    m.einobjekt = 1;
    holeorgdim(m, o.pfad());
    EXPECT_EQ(m.einobjekt, 0);

    o.schreibe("hl.dat", {" 2002"});
    p.ereignisse.clear();
    EXPECT_FALSE(ladehl(m, o.pfad()));
    EXPECT_EQ(m.stegliste.steganzahl, 0);
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"meldung:Dateizugriff !|Error|kritisch"});
}
