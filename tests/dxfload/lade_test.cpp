// The loader: DXF files of three versions written by ezdxf, converted into projo.con and compared with
// what ezdxf itself reads from them; the exact text of projo.con; what it cannot convert; broken files;
// par.dat; the whole program.
#include "dxfhilfe.h"
#include "lade.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace dxftest;

// DXF_FIXTUREN has to be a string literal, not a path object: the test of the broken files joins
// it with "/fehlt.dxf" at compile time to form the expected message.
const fs::path fixturen = DXF_FIXTUREN;
const std::vector<std::string> versionen = {"R12", "R2000", "R2018"};

// The lines and arcs ezdxf found in a fixture.
dxfload::Ergebnis erwartet(const std::string& name) {
    // Each record is a tag and its numbers: L with four coordinates, or another tag with centre,
    // radius, start point and end point. A file that can't be opened gives an empty result and no
    // error here, so it shows up later as a difference in the comparison.
    std::ifstream ein(fixturen / (name + ".erwartet"));
    dxfload::Ergebnis e;
    std::string art;
    while (ein >> art) {
        if (art == "L") {
            dxfload::Strecke s;
            ein >> s.x1 >> s.y1 >> s.x2 >> s.y2;
            e.linien.push_back(s);
        } else {
            double cx, cy, r, sx, sy, ex, ey;
            ein >> cx >> cy >> r >> sx >> sy >> ex >> ey;
            // The angles are computed from the end points, and atan2 answers in -180 to 180. An
            // arc that starts straight below its centre gets -90 here, while projo.con holds 270
            // for the same direction, so the comparison must not depend on the turn in which an
            // angle is given.
            constexpr double grad = 180.0 / 3.14159265358979323846;
            double a1 = std::atan2(sy - cy, sx - cx) * grad, a2 = std::atan2(ey - cy, ex - cx) * grad;
            // For a full circle the two points coincide and atan2 would give two equal angles, an
            // arc without any sweep. 0 and 360 is the form in which projo.con holds a circle.
            if (std::hypot(ex - sx, ey - sy) < 1e-12)
                a1 = 0, a2 = 360;
            e.boegen.push_back({cx, cy, r, a1, a2});
        }
    }
    return e;
}

// Runs the conversion inside the test process. par.dat must be written first, because the loader
// takes the path of the DXF file from there and not as an argument. The folder is passed as text
// with its closing slash, which a path object would not add by itself.
dxfload::Ladebericht ladeeinmal(const fs::path& ordner, const fs::path& dxf) {
    schreibepardat(ordner, dxf);
    return dxfload::lade(ordner.string() + "/");
}

// Five drawings in three versions make 15 runs, each in a folder of its own, so a result can't
// come from an earlier run. The count in the report is checked against the file read back, and the
// file against the values of ezdxf.
TEST(DxfLoader, FixturesOfEveryVersionGiveWhatEzdxfReads) {
    for (const std::string art : {"grund", "bulges", "spiegel", "bloecke", "uebrig"}) {
        for (const std::string& v : versionen) {
            const std::string name = art + "_" + v;
            const fs::path ordner = neuerordner(name);
            const dxfload::Ladebericht b = ladeeinmal(ordner, fixturen / (name + ".dxf"));
            ASSERT_TRUE(b.erfolg) << name << ": " << b.meldung;
            const dxfload::Ergebnis ist = liesprojocon(ordner / "workfiles/projo.con");
            EXPECT_EQ(b.linien, ist.linien.size()) << name;
            EXPECT_EQ(vergleiche(ist, erwartet(name), 1e-9), "") << name;
            // Written angles are normalised: the start lies in 0 up to but not including 360, and
            // so does the end, except for the pair 0 and 360 of a full circle. An arc that ends on
            // the positive x axis therefore has the end 0, not 360.
            for (const dxfload::Kreisbogen& k : ist.boegen) {
                EXPECT_GE(k.start, 0) << name;
                EXPECT_LT(k.start, 360) << name;
                EXPECT_TRUE(k.ende >= 0 && (k.ende < 360 || (k.start == 0 && k.ende == 360))) << name;
            }
        }
    }
}

TEST(DxfLoader, ProjoConTextIsExact) {
    // The two counts come first, then seven values for each line and eight for each arc, one value
    // to a row ended by CR LF. A number that is not negative has a blank where the minus sign
    // would stand, and a fraction below one has no zero before its point: 0.5 becomes " .5".
    const std::string soll = " 2\r\n 3\r\n"
                             " 0\r\n 10\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n"
                             " 10\r\n 10\r\n 0\r\n 5.5\r\n 0\r\n 0\r\n 0\r\n"
                             " 5\r\n 5\r\n 2\r\n 0\r\n 90\r\n 0\r\n 0\r\n 0\r\n"
                             "-1.25\r\n 3\r\n .5\r\n 270\r\n 45\r\n 0\r\n 0\r\n 0\r\n"
                             " 1\r\n 1\r\n 3\r\n 0\r\n 360\r\n 0\r\n 0\r\n 0\r\n";
    // One expected text serves the three versions, so nothing in the result may depend on the
    // version of the DXF file.
    for (const std::string& v : versionen) {
        const fs::path ordner = neuerordner("text_" + v);
        ASSERT_TRUE(ladeeinmal(ordner, fixturen / ("grund_" + v + ".dxf")).erfolg) << v;
        EXPECT_EQ(liesdatei(ordner / "workfiles/projo.con"), soll) << v;
        // A count of 1 means projo.con alone. It also relies on neuerordner handing out a
        // workfiles folder with nothing in it.
        EXPECT_EQ(std::distance(fs::directory_iterator(ordner / "workfiles"), fs::directory_iterator()), 1)
            << v << ": no temporary file is left";
    }
}

// The three loads share one folder, and each replaces the projo.con of the one before, so the file
// must be read again after each load. The indexes rely on the elements keeping a fixed order from
// the drawing to the file.
TEST(DxfLoader, BulgesMirrorsAndBlockReferences) {
    // A few values by hand, beside the comparison with ezdxf above.
    const fs::path ordner = neuerordner("hand");
    ASSERT_TRUE(ladeeinmal(ordner, fixturen / "bulges_R2000.dxf").erfolg);
    dxfload::Ergebnis e = liesprojocon(ordner / "workfiles/projo.con");
    ASSERT_GE(e.boegen.size(), 1u);
    // Bulge 1 from (0, 0) to (10, 0): the half circle below the chord, counter-clockwise.
    EXPECT_EQ(vergleiche({{}, {e.boegen[0]}, {}, false}, {{}, {{5, 0, 5, 180, 0}}, {}, false}, 1e-12), "");

    ASSERT_TRUE(ladeeinmal(ordner, fixturen / "spiegel_R12.dxf").erfolg);
    e = liesprojocon(ordner / "workfiles/projo.con");
    ASSERT_GE(e.boegen.size(), 2u);
    // ARC (5, 5) r 2 from 10 to 80 degrees with the extrusion (0, 0, -1): x mirrored, 100 .. 170.
    EXPECT_EQ(vergleiche({{}, {e.boegen[0]}, {}, false}, {{}, {{-5, 5, 2, 100, 170}}, {}, false}, 1e-12), "");
    // Mirroring x turns an angle a into 180 - a and reverses the direction, so start and end
    // change places: 180 - 80 = 100 and 180 - 10 = 170 for the arc above. The circle only has its
    // centre mirrored and keeps 0 to 360.
    EXPECT_EQ(e.boegen[1].mx, -3);
    EXPECT_EQ(e.boegen[1].start, 0);
    EXPECT_EQ(e.boegen[1].ende, 360);

    ASSERT_TRUE(ladeeinmal(ordner, fixturen / "bloecke_R2018.dxf").erfolg);
    e = liesprojocon(ordner / "workfiles/projo.con");
    // AUSSEN at (100, 50), 90 degrees, scale 1.5: its line (0, 0) - (0, 4) runs from (100, 50) to (94, 50).
    ASSERT_GE(e.linien.size(), 1u);
    // Worked through: (0, 4) scaled by 1.5 is (0, 6), turned by 90 degrees it is (-6, 0), and
    // moved by (100, 50) it is (94, 50).
    EXPECT_EQ(vergleiche({{e.linien[0]}, {}, {}, false}, {{{100, 50, 94, 50}}, {}, {}, false}, 1e-12), "");
    // The array of 3 x 2 references of INNEN: 6 lines and 6 arcs beside the rest.
    EXPECT_EQ(e.linien.size(), 2u + 1u + 2u + 6u);
    EXPECT_EQ(e.boegen.size(), 1u + 1u + 1u + 6u);
}

// The key is the bare entity name when the type has no counterpart in projo.con, and has a reason
// in brackets when just this one element can't be converted. An unevenly scaled arc is part of an
// ellipse, which a centre and one radius can't describe, whereas a line stays a line under the
// same scaling.
TEST(DxfLoader, WhatCannotBeConvertedIsCountedByName) {
    const std::map<std::string, long> r12 = {{"TEXT", 1}, {"POINT", 1}, {"ARC (ungleich skaliert)", 1}};
    std::map<std::string, long> neuer = r12;
    neuer.insert({{"SPLINE", 1}, {"ELLIPSE", 1}, {"HATCH", 1}});
    for (const std::string& v : versionen) {
        const fs::path ordner = neuerordner("uebrig_" + v);
        const dxfload::Ladebericht b = ladeeinmal(ordner, fixturen / ("uebrig_" + v + ".dxf"));
        ASSERT_TRUE(b.erfolg) << v;
        // The whole map is compared, so an unexpected extra name fails the test as surely as a
        // missing one.
        EXPECT_EQ(b.uebersprungen, v == "R12" ? r12 : neuer) << v;
        // The line of the paper space is neither converted nor counted; the distorted block keeps its line.
        EXPECT_EQ(b.linien, 2u) << v;
        EXPECT_EQ(b.boegen, 0u) << v;
    }
}

TEST(DxfLoader, NumbersBeyondTheRangeOfProjoConAreCountedNotWritten) {
    // A LINE ending at y -1e309 (beyond the Double range) or at the largest Double: projo.con could
    // not hold them, so they are counted as not converted, and the file holds what its reader takes.
    const fs::path ordner = neuerordner("ausserhalb");
    const fs::path dxf = ordner / "ausserhalb.dxf";
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    // The three ends differ in one number: the first overflows a Double, the second is the largest
    // finite Double, and 5 is an ordinary value that has to come through although its neighbours
    // are dropped.
    for (const char* y : {"-1e309", "1.7976931348623157e308", "5"})
        text += std::string("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n") + y + "\n";
    text += "0\nCIRCLE\n8\n0\n10\n-1e309\n20\n0\n40\n1\n";
    text += "0\nENDSEC\n0\nEOF\n";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the loader opens it.
    std::ofstream(dxf, std::ios::binary) << text;
    const dxfload::Ladebericht b = ladeeinmal(ordner, dxf);
    ASSERT_TRUE(b.erfolg) << b.meldung;
    EXPECT_EQ(b.linien, 1u);
    EXPECT_EQ(b.boegen, 0u);
    EXPECT_EQ(b.uebersprungen, (std::map<std::string, long>{{"LINE (Zahl außerhalb des Bereichs)", 2},
                                                            {"CIRCLE (Zahl außerhalb des Bereichs)", 1}}));
    const dxfload::Ergebnis e = liesprojocon(ordner / "workfiles/projo.con");
    // Tolerance 0: the small whole numbers of the remaining line have to survive the way through
    // the text exactly.
    EXPECT_EQ(vergleiche(e, {{{0, 0, 1, 5}}, {}, {}, false}, 0), "");
}

TEST(DxfLoader, BrokenFilesGiveAMessageAndNoProjoCon) {
    struct Fall {
        const char* datei;
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {"binaer.dxf", "Binäre DXF-Datei: bitte als Text-DXF (ASCII) speichern !"},
        {"halb.dxf", "Unvollständige DXF-Datei (kein EOF) !"},
        {"unsinn.dxf", "Beschädigte DXF-Datei: Zeile 1 ist kein Gruppencode !"},
        {"leer.dxf", "Die DXF-Datei ist leer !"},
        {"fehlt.dxf", "DXF-Datei nicht gefunden: " DXF_FIXTUREN "/fehlt.dxf !"},
    };
    for (const Fall& f : faelle) {
        const fs::path ordner = neuerordner(std::string("kaputt_") + f.datei);
        // An earlier result is planted first. A failed load has to remove it, or whoever reads
        // projo.con next would take the old drawing for the new one.
        std::ofstream(ordner / "workfiles/projo.con") << " 1\r\n 0\r\n";
        const dxfload::Ladebericht b = ladeeinmal(ordner, fixturen / f.datei);
        EXPECT_FALSE(b.erfolg) << f.datei;
        EXPECT_EQ(b.meldung, f.meldung) << f.datei;
        EXPECT_FALSE(fs::exists(ordner / "workfiles/projo.con")) << f.datei << ": the old result is gone too";
    }
}

TEST(DxfLoader, ParDatPath) {
    struct Fall {
        std::string pardat, pfad;
    };
    // The path ends at the first NUL or line end, and blanks in it or before it belong to it.
    // Texts with a NUL inside need their length spelled out, since a plain literal would stop at
    // the NUL: ten characters of path, the NUL and "rest" make 15.
    const std::vector<Fall> faelle = {
        {std::string("/a b/c.dxf\0\r\n", 14), "/a b/c.dxf"},
        {"/x/y.DXF\r\n", "/x/y.DXF"},
        {"/x/y.dxf", "/x/y.dxf"},
        {std::string(" /lead.dxf\0rest", 15), " /lead.dxf"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(dxfload::dxfpfad(f.pardat), f.pfad);
    // No par.dat is written into this folder, so lade is called directly and not through
    // ladeeinmal.
    const fs::path ordner = neuerordner("ohnepar");
    const dxfload::Ladebericht b = dxfload::lade(ordner.string() + "/");
    EXPECT_EQ(b.meldung, "par.dat nicht gefunden !");
}

TEST(DxfLoader, TheGroupCheckReadsLineByLine) {
    // Blanks and CR around a line, a last line without its line end, what follows EOF, and every
    // kind of broken group with the line it names.
    struct Fall {
        // An empty message stands for success; the loop derives the expected value of erfolg from
        // it.
        std::string text, meldung;
        std::size_t linien;
    };
    const std::string linie = "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n";
    const std::string kopf = "0\nSECTION\n2\nENTITIES\n";
    const std::vector<Fall> faelle = {
        {kopf + linie + "0\nENDSEC\n0\nEOF", "", 1},
        {" \t0 \r\nSECTION\t\r\n  2\r\nENTITIES \r\n" + linie + "0\r\nENDSEC\r\n0\r\nEOF  \r\n", "", 1},
        {kopf + linie + "0\nENDSEC\n0\nEOF\nRest ohne Gruppen", "", 1},
        {kopf + linie + "0\nENDSEC\n", "Unvollständige DXF-Datei (kein EOF) !", 0},
        {kopf + linie + "0\nENDSEC\n0\nEOFX\n", "Unvollständige DXF-Datei (kein EOF) !", 0},
        {kopf + "0", "Beschädigte DXF-Datei: Zeile 5 ohne Wert !", 0},
        {kopf + "\n0\nEOF\n", "Beschädigte DXF-Datei: Zeile 5 ist kein Gruppencode !", 0},
        {kopf + "+0\nEOF\n", "Beschädigte DXF-Datei: Zeile 5 ist kein Gruppencode !", 0},
        {kopf + "-1\nX\n0\nEOF\n", "Beschädigte DXF-Datei: Zeile 5 ist kein Gruppencode !", 0},
        {kopf + "1 0\nX\n0\nEOF\n", "Beschädigte DXF-Datei: Zeile 5 ist kein Gruppencode !", 0},
        {kopf + "99999999999\nX\n0\nEOF\n", "Beschädigte DXF-Datei: Zeile 5 ist kein Gruppencode !", 0},
        {"0\nSECTION\n2\n", "Unvollständige DXF-Datei (kein EOF) !", 0},
        {kopf + "0\nLWPOLYLINE\n90\n 9 \r\n0\nEOF\n", "Beschädigte DXF-Datei: Zeile 8 nennt zu viele Punkte !", 0},
        {kopf + "0\nLINE\n90\n9\n0\nEOF\n", "", 1},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        const fs::path ordner = neuerordner("gruppen" + std::to_string(i));
        // Binary mode keeps the mixture of LF and CR LF byte for byte.
        std::ofstream(ordner / "a.dxf", std::ios::binary) << f.text;
        const dxfload::Ladebericht b = ladeeinmal(ordner, ordner / "a.dxf");
        EXPECT_EQ(b.meldung, f.meldung) << i;
        EXPECT_EQ(b.erfolg, f.meldung.empty()) << i;
        EXPECT_EQ(b.linien, f.linien) << i;
    }
}

// The count is held against what the file can contain before the library reads it. Refusing later
// would be of no use, because the memory is requested as soon as the count is read.
TEST(DxfLoader, AListCountBeyondTheFileIsRefusedBeforeTheLibrarySetsItUp) {
    // Ten million points named in a file of a few groups; the library would set up (and for the
    // LWPOLYLINE fill) lists of that size before it reads a single point.
    const std::string anfang = "0\nSECTION\n2\nENTITIES\n";
    const std::string ende = "0\nENDSEC\n0\nEOF\n";
    const std::vector<std::string> koerper = {
        "0\nLWPOLYLINE\n8\n0\n90\n10000000\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n",
        "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n10000000\n40\n0\n",
        "0\nSPLINE\n8\n0\n70\n8\n71\n3\n73\n10000000\n10\n0\n20\n0\n",
        "0\nSPLINE\n8\n0\n70\n8\n71\n3\n74\n10000000\n11\n0\n21\n0\n",
        "0\nLEADER\n8\n0\n76\n10000000\n10\n0\n20\n0\n",
    };
    for (std::size_t i = 0; i < koerper.size(); ++i) {
        const fs::path ordner = neuerordner("anzahl" + std::to_string(i));
        std::ofstream(ordner / "a.dxf", std::ios::binary) << anfang << koerper[i] << ende;
        const dxfload::Ladebericht b = ladeeinmal(ordner, ordner / "a.dxf");
        const int zeile = i == 0 || i == 4 ? 10 : 14;
        EXPECT_EQ(b.meldung, "Beschädigte DXF-Datei: Zeile " + std::to_string(zeile) + " nennt zu viele Punkte !")
            << koerper[i];
        EXPECT_FALSE(fs::exists(ordner / "workfiles/projo.con"));
    }
    // A count that the file can hold is read as before.
    const fs::path ordner = neuerordner("anzahlgut");
    // The same LWPOLYLINE with the true count of 2: two points, not closed, make one line.
    std::ofstream(ordner / "a.dxf", std::ios::binary)
        << anfang << "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n" << ende;
    const dxfload::Ladebericht b = ladeeinmal(ordner, ordner / "a.dxf");
    EXPECT_TRUE(b.erfolg) << b.meldung;
    EXPECT_EQ(b.linien, 1u);
}

// Opening a pipe for reading waits until someone opens it for writing, so the loader must look at
// the kind of file before it opens it. A folder gets the same message.
TEST(DxfLoader, APipeOrAFolderIsNoDxfFileAndNeverBlocks) {
    const fs::path ordner = neuerordner("keinedatei");
    const fs::path rohr = ordner / "rohr.dxf";
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    // Should the loader open the pipe, this writer lets it go on after a while, so the test ends.
    std::thread notnagel([rohr] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // With O_NONBLOCK, opening a pipe for writing fails at once when nobody is reading. That
        // is the expected case here, and without the flag this thread would itself hang and the
        // join below with it.
        const int fd = ::open(rohr.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    // No ASSERT may stand between the start of the thread and its join: it would leave the
    // function, and destroying a thread that is still joinable ends the program. The duration is
    // taken before the join, which itself waits for the three seconds.
    const auto start = std::chrono::steady_clock::now();
    dxfload::Ladebericht b = ladeeinmal(ordner, rohr);
    const auto dauer = std::chrono::steady_clock::now() - start;
    notnagel.join();
    EXPECT_EQ(b.meldung, "Keine DXF-Datei: " + rohr.string() + " !");
    EXPECT_LT(dauer, std::chrono::milliseconds(2500)) << "refused before the writer lets the pipe go";
    EXPECT_FALSE(fs::exists(ordner / "workfiles/projo.con"));

    fs::create_directory(ordner / "ordner.dxf");
    b = ladeeinmal(ordner, ordner / "ordner.dxf");
    EXPECT_EQ(b.meldung, "Keine DXF-Datei: " + (ordner / "ordner.dxf").string() + " !");

    // par.dat itself a pipe: the loader does not wait on it either.
    fs::remove(ordner / "par.dat");
    // mkfifo fails if the name is taken, hence the removal of the ordinary par.dat just before.
    ASSERT_EQ(::mkfifo((ordner / "par.dat").c_str(), 0600), 0);
    b = dxfload::lade(ordner.string() + "/");
    EXPECT_EQ(b.meldung, "par.dat nicht gefunden !");
}

// The program has to write byte for byte what the conversion inside the test process writes. The
// folder name has a blank in it, so the path must reach the program in one piece.
TEST(DxfLoader, TheProgramWritesProjoConOrSaysWhyNot) {
    const fs::path ordner = neuerordner("programm ordner", true);
    schreibepardat(ordner, fixturen / "grund_R2018.dxf");
    EXPECT_EQ(starteloader(ordner), 0);
    const fs::path vergleich = neuerordner("programm vergleich");
    ASSERT_TRUE(ladeeinmal(vergleich, fixturen / "grund_R2018.dxf").erfolg);
    EXPECT_EQ(liesdatei(ordner / "workfiles/projo.con"), liesdatei(vergleich / "workfiles/projo.con"));

    // The folder is used again on purpose: it still holds the projo.con of the successful run,
    // which the failing run has to remove.
    schreibepardat(ordner, fixturen / "halb.dxf");
    EXPECT_EQ(starteloader(ordner), 1);
    EXPECT_FALSE(fs::exists(ordner / "workfiles/projo.con"));
    EXPECT_NE(liesdatei(ordner / "bericht.txt").find("Unvollständige DXF-Datei (kein EOF) !"), std::string::npos);

    schreibepardat(ordner, fixturen / "uebrig_R2000.dxf");
    // Elements that can't be converted do not make the run a failure: the exit code stays 0 and
    // the report lists them by name.
    EXPECT_EQ(starteloader(ordner), 0);
    EXPECT_TRUE(fs::exists(ordner / "workfiles/projo.con"));
    EXPECT_NE(liesdatei(ordner / "bericht.txt").find("    SPLINE: 1"), std::string::npos);
}

} // namespace

namespace {

TEST(DxfUmsetzung, BlocksThatReferToThemselvesOrMultiplyWithoutEndStop) {
    using namespace dxfload;
    DxfInhalt selbst;
    DxfEinfuegung a;
    a.block = "A";
    // Block A places itself twice and has one line. The one visit to A yields the line, and each
    // of the two inner references is counted and not entered, hence 1 and 2.
    selbst.bloecke["A"].elemente = {a, a, DxfLinie{{0, 0}, {1, 0}}};
    selbst.modellbereich = {a};
    Ergebnis e = setzeum(selbst);
    EXPECT_FALSE(e.zugross);
    EXPECT_EQ(e.linien.size(), 1u);
    EXPECT_EQ(e.uebersprungen["INSERT (Block enthält sich selbst)"], 2);

    // 60 levels of blocks that each place the next twice, and nothing at the bottom: 2^60 visits.
    DxfInhalt lawine;
    for (int i = 0; i < 60; ++i) {
        DxfEinfuegung n;
        n.block = "B" + std::to_string(i + 1);
        lawine.bloecke["B" + std::to_string(i)].elemente = {n, n};
    }
    // operator[] creates the empty block, so the last level refers to a block that exists. As no
    // element is ever produced, a limit on the number of elements would not end this; the visits
    // themselves must be counted.
    lawine.bloecke["B60"];
    DxfEinfuegung start;
    start.block = "B0";
    lawine.modellbereich = {start};
    e = setzeum(lawine);
    EXPECT_TRUE(e.zugross);

    // One reference of an empty block as an array of 30000 x 30000 places.
    DxfInhalt feld;
    feld.bloecke["LEER"];
    DxfEinfuegung gitter;
    gitter.block = "LEER";
    gitter.spalten = gitter.zeilen = 30000;
    gitter.spaltenabstand = gitter.zeilenabstand = 1;
    feld.modellbereich = {gitter};
    // Ends at the visit limit (a run through all 9 * 10^8 places would outlast the test's time-out).
    e = setzeum(feld);
    EXPECT_TRUE(e.zugross);
}

TEST(DxfUmsetzung, ArcsWithoutARadiusAboveZeroAreDroppedAndCounted) {
    using namespace dxfload;
    struct Fall {
        const char* name;
        DxfBogen bogen;
        const char* zaehler;
    };
    // The flag after the two angles marks a circle and decides whether the drop is counted under
    // CIRCLE or ARC.
    const std::vector<Fall> faelle = {
        {"arc -7", DxfBogen{{10, 10}, -7, 0, 90, false, {}}, "ARC (Radius <= 0)"},
        {"arc -20", DxfBogen{{0, 0}, -20, 45, 300, false, {}}, "ARC (Radius <= 0)"},
        {"arc 0", DxfBogen{{1, 1}, 0, 0, 90, false, {}}, "ARC (Radius <= 0)"},
        {"circle -1", DxfBogen{{3, 3}, -1, 0, 360, true, {}}, "CIRCLE (Radius <= 0)"},
    };
    for (const Fall& f : faelle) {
        DxfInhalt inhalt;
        // The bad arc stands between a good line and a good arc, which shows that dropping it does
        // not disturb its neighbours.
        inhalt.modellbereich = {DxfLinie{{0, 0}, {1, 0}}, f.bogen, DxfBogen{{5, 5}, 2, 0, 90, false, {}}};
        const Ergebnis e = setzeum(inhalt);
        EXPECT_EQ(e.linien.size(), 1u) << f.name;
        ASSERT_EQ(e.boegen.size(), 1u) << f.name;
        EXPECT_EQ(e.boegen[0].radius, 2) << f.name;
        EXPECT_EQ(e.uebersprungen, (std::map<std::string, long>{{f.zaehler, 1}})) << f.name;
    }
    // A block placed at scale 0 leaves no arc of radius 0 behind either.
    DxfInhalt null;
    null.bloecke["B"].elemente = {DxfBogen{{0, 0}, 3, 0, 90, false, {}}};
    DxfEinfuegung ein;
    ein.block = "B";
    // The check has to look at the radius after scaling: 3 * 0 = 0. Both factors are equal, so
    // this is counted as a radius and not as uneven scaling.
    ein.sx = ein.sy = 0;
    null.modellbereich = {ein};
    const Ergebnis e = setzeum(null);
    EXPECT_TRUE(e.boegen.empty());
    EXPECT_EQ(e.uebersprungen, (std::map<std::string, long>{{"ARC (Radius <= 0)", 1}}));
}

} // namespace
