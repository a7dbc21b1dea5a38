// The DXF import proper on hand-written projo.con files: placing beside the drawing, each warning,
// the refusals and their limits, a failure while reading, the split of large arcs, the removal of
// tiny elements; and a drawing written as DXF, loaded and imported again.
#include "dxfimport.h"
#include "doppeltweg.h"
#include "lade.h"

#include "elementtabelle.h"
#include "geometrie.h"
#include "workfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace editormodel;
using namespace editorintake;

// Keeps every call of the import in call order, so a test can compare whole sequences. warte()
// just adds up the seconds, so a requested pause costs the test no time.
struct Protokoll : Importanzeige {
    std::vector<int> gezeigt;
    std::vector<std::pair<int, std::string>> beschriftet;
    std::vector<std::string> fehlermeldungen;
    std::vector<std::string> stati;
    double gewartet = 0;
    void zeige(int i) override { gezeigt.push_back(i); }
    void beschrifte(int i, const std::string& t) override { beschriftet.emplace_back(i, t); }
    void fehler(const std::string& t) override { fehlermeldungen.push_back(t); }
    void warte(double s) override { gewartet += s; }
    void status(const std::string& t) override { stati.push_back(t); }
    // Tells warnings from progress rows by number alone, which relies on the warning rows being
    // numbered from warnungoffen upwards. The set drops order and repeats: a row shown twice
    // counts once.
    std::set<int> warnungen() const {
        std::set<int> w;
        for (int i : gezeigt)
            if (i >= warnungoffen)
                w.insert(i);
        return w;
    }
};

// Point by point, the handy order for test tables; schreibe() rearranges the values for the file.
struct L {
    double x1, y1, x2, y2;
};
// Centre, radius and two angles in degrees. The arc runs from a1 upwards to a2, through 0 when a2
// is smaller: 350 to 200 spans 210 degrees.
struct B {
    double mx, my, r, a1, a2;
};

class DxfImport : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes that run at the same time apart. Each
    // test starts with a new model and without a projo.con.
    void SetUp() override {
        ordner = fs::temp_directory_path() / ("quenzel-dxfimport-" + std::to_string(::getpid()));
        fs::create_directories(ordner);
        projo = ordner / "projo.con";
        fs::remove(projo);
        m = std::make_unique<Modell>();
    }
    void TearDown() override { fs::remove_all(ordner); }

    // Writes both counts first, then seven numbers per line and eight per arc. The three zeros
    // fill up each record; without them the values of the next element would slip into its place.
    void schreibe(const std::vector<L>& linien, const std::vector<B>& boegen) {
        workfile::LineWriter w;
        w.number(static_cast<double>(linien.size()));
        w.number(static_cast<double>(boegen.size()));
        // The file wants both x before both y: {0, 0, 10, 0} is written as 0, 10, 0, 0, 0, 0, 0.
        for (const L& l : linien)
            for (double v : {l.x1, l.x2, l.y1, l.y2, 0.0, 0.0, 0.0})
                w.number(v);
        for (const B& b : boegen)
            for (double v : {b.mx, b.my, b.r, b.a1, b.a2, 0.0, 0.0, 0.0})
                w.number(v);
        w.commit(projo);
    }
    // For files that schreibe() cannot produce, such as wrong counts or cut-off records. The
    // temporary stream closes at the end of the statement, so the text is on disk before the
    // import opens it.
    void schreibetext(const std::string& text) { std::ofstream(projo, std::ios::binary) << text; }

    // The user's drawing: a square 0..100 of object 1 and a half circle above it.
    void altezeichnung() {
        // The first corner is repeated at the end, so side i runs from point i to point i + 1 and
        // the fourth side closes the square.
        const double e[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            Linie l;
            l.x1 = e[i][0], l.y1 = e[i][1], l.x2 = e[i + 1][0], l.y2 = e[i + 1][1], l.objekt = 1;
            haengelinie(m->tabelle, l);
        }
        Bogen b;
        // From 180 to 360 degrees the arc passes below its centre, from (20, 150) through (50,
        // 120) to (80, 150). The drawing is therefore 150 high, which the placing test counts on.
        b.mx = 50, b.my = 150, b.radius = 30, b.startwinkel = 180, b.endwinkel = 360, b.objekt = 2, b.kontur = 1;
        haengebogen(m->tabelle, b);
    }

    // The elements of the table moved so that their lower left corner lies at the origin.
    std::multiset<std::vector<double>> form(const Elementtabelle& t) {
        Elementtabelle k;
        kopieretabelle(t, k);
        // The loops below run over these counts, so they are set to those of the source table.
        k.linienanzahl = t.linienanzahl;
        k.boegenanzahl = t.boegenanzahl;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        minmaxall(k, x0, y0, x1, y1, 2);
        std::multiset<std::vector<double>> s;
        // Six decimals absorb the rounding left by moving a drawing away and back; exact doubles
        // could differ in the last digits.
        const auto r = [](double v) { return std::round(v * 1e6) / 1e6; };
        // Lines enter as four values and arcs as five, so one cannot be mistaken for the other.
        // The multiset ignores table order but counts duplicates; a reversed line is a different
        // entry, while object and contour numbers are not compared.
        for (int32_t i = 0; i < k.linienanzahl; ++i)
            s.insert({r(k.linien[i].x1 - x0), r(k.linien[i].y1 - y0), r(k.linien[i].x2 - x0), r(k.linien[i].y2 - y0)});
        for (int32_t i = 0; i < k.boegenanzahl; ++i)
            s.insert({r(k.boegen[i].mx - x0), r(k.boegen[i].my - y0), r(k.boegen[i].radius), r(k.boegen[i].startwinkel),
                      r(k.boegen[i].endwinkel)});
        return s;
    }

    fs::path ordner, projo;
    std::unique_ptr<Modell> m;
    Protokoll p;
};

TEST_F(DxfImport, TheImportedDrawingLiesBesideTheOldOne) {
    altezeichnung();
    const auto alt = form(m->tabelle);
    // A triangle and a circle made of two halves, both closed, so no warning is due. The circle
    // reaches 20 + 2 = 22, which gives the height used below.
    schreibe({{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 0}}, {{20, 20, 2, 0, 180}, {20, 20, 2, 180, 360}});
    const Importausgang aus = importiere(*m, projo, p);
    EXPECT_FALSE(aus.warnung);
    EXPECT_FALSE(aus.abgebrochen);
    // zeileoffen appears here although nothing is open: it is a progress row, and the comparison
    // fixes the order of the rows too.
    EXPECT_EQ(p.gezeigt, (std::vector<int>{zeilekleine, zeileradiussuche, zeileoffen, zeileeinfuegen}));
    EXPECT_EQ(p.beschriftet, (std::vector<std::pair<int, std::string>>{
                                 {zeilekleine, "Search very small elements < 0.001 ...."},
                                 {zeileeinfuegen, "DXF-Import finished."}}));
    EXPECT_EQ(p.stati, (std::vector<std::string>{"Insert....", "Please wait.....sort elements.....", ""}));
    EXPECT_EQ(p.gewartet, 1.0);
    // An import that succeeds removes its input file; a refused one leaves it in place.
    EXPECT_FALSE(fs::exists(projo));
    const Elementtabelle& t = m->tabelle;
    ASSERT_EQ(t.linienanzahl, 4 + 3);
    ASSERT_EQ(t.boegenanzahl, 1 + 2);
    // The imported elements at the origin (lines first), the old drawing 5 above them, centred.
    EXPECT_EQ(t.linien[0].x1, 0);
    EXPECT_EQ(t.linien[1].y2, 10);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    minmaxall(m->tabelle, x0, y0, x1, y1, 2);
    // 22 for the imported part, 5 for the gap and 150 for the old drawing: the top lies at 177.
    EXPECT_DOUBLE_EQ(y1, 22 + 5 + 150);
    // Index 3 is the first line behind the three imported ones, the square's lower edge, moved
    // from y = 0 to 27.
    EXPECT_DOUBLE_EQ(t.linien[3].y1, 22 + 5);
    // The old drawing comes back whole.
    Elementtabelle oben;
    // Collects just the old elements: the lines behind the three imported ones and the arc behind
    // the two imported ones. form() takes out the shift, so they can be compared with the state
    // before the import.
    for (int32_t i = 3; i < t.linienanzahl; ++i)
        haengelinie(oben, t.linien[i]);
    haengebogen(oben, t.boegen[2]);
    EXPECT_EQ(form(oben), alt);
}

TEST_F(DxfImport, EachWarningOnItsOwnDrawing) {
    // One import into an empty table: the elements going in, the exact set of warnings expected,
    // and the numbers of lines and arcs left afterwards.
    struct Fall {
        const char* name;
        std::vector<L> linien;
        std::vector<B> boegen;
        std::set<int> warnungen;
        int32_t linienda, boegenda;
    };
    // The cases lie on both sides of the limits. A line of 0.01 is reported but stays; one of
    // 0.0005 is below 0.001 and goes, leaving 3 of 4 lines. The arc of radius 5 over 0.1 degrees
    // is about 0.0087 long, so it stays. A radius of exactly 10000 gives no warning, 10000.5 does.
    const std::vector<Fall> faelle = {
        {"closed", {{0, 0, 10, 0}, {10, 0, 0, 10}, {0, 10, 0, 0}}, {}, {}, 3, 0},
        {"short line", {{0, 0, 10, 0}, {10, 0, 10, 0.01}, {10, 0.01, 0, 0}}, {}, {warnungkurz}, 3, 0},
        {"tiny line removed", {{0, 0, 10, 0}, {10, 0, 10, 0.0005}, {10, 0.0005, 0, 10}, {0, 10, 0, 0}}, {},
         {warnungkurz, warnungentfernt}, 3, 0},
        {"short arc", {{0, 0, 10, 0}}, {{0, 5, 5, 270, 270.1}}, {warnungkurz, warnungoffen}, 1, 1},
        {"open contour", {{0, 0, 10, 0}}, {}, {warnungoffen}, 1, 0},
        {"radius above 10000", {}, {{0, 0, 10000.5, 0, 180}, {0, 0, 10000.5, 180, 360}}, {warnungradius}, 0, 2},
        {"radius exactly 10000", {}, {{0, 0, 10000, 0, 180}, {0, 0, 10000, 180, 360}}, {}, 0, 2},
    };
    for (const Fall& f : faelle) {
        // A new model and an empty record for each case; otherwise elements and warnings of the
        // case before would be counted again.
        m = std::make_unique<Modell>();
        p = Protokoll{};
        schreibe(f.linien, f.boegen);
        const Importausgang aus = importiere(*m, projo, p);
        EXPECT_EQ(p.warnungen(), f.warnungen) << f.name;
        EXPECT_EQ(aus.warnung, !f.warnungen.empty()) << f.name;
        EXPECT_EQ(m->tabelle.linienanzahl, f.linienda) << f.name;
        EXPECT_EQ(m->tabelle.boegenanzahl, f.boegenda) << f.name;
        EXPECT_EQ(m->eckenanzahl, 0) << f.name << ": the open ends are not kept";
        EXPECT_TRUE(p.fehlermeldungen.empty()) << f.name;
    }
}

TEST_F(DxfImport, RefusalsBringTheOldDrawingBackOnce) {
    struct Fall {
        const char* name;
        std::string text; // empty: no projo.con
        std::string meldung;
    };
    // The counts are chosen against the limit of 99999: 4 old lines + 99996 and 1 old arc + 99999
    // both make 100000. Those two files hold nothing but the counts, so the refusal has to come
    // before any element is read. In the last case a valid line and arc precede the bad one.
    const std::vector<Fall> faelle = {
        {"missing", "", "Can not load DXF-File !"},
        {"empty", "\r\n", "Can not load DXF-File !"},
        {"nothing in it", " 0\r\n 0\r\n", "Can not load DXF-File !"},
        {"negative count", "-1\r\n 0\r\n", "Can not load DXF-File !"},
        {"count beyond a Long", " 1E+20\r\n 0\r\n", "Can not load DXF-File !"},
        {"too many lines", " 99996\r\n 0\r\n", "Too many elements !"},
        {"too many arcs", " 0\r\n 99999\r\n", "Too many elements !"},
        {"arc of radius -7", " 0\r\n 1\r\n 5\r\n 5\r\n-7\r\n 0\r\n 90\r\n 0\r\n 0\r\n 0\r\n", "Can not load DXF-File !"},
        {"second arc of radius 0", " 1\r\n 2\r\n 0\r\n 1\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n 5\r\n 5\r\n 2\r\n 0\r\n 90\r\n 0\r\n 0\r\n 0\r\n"
         " 9\r\n 9\r\n 0\r\n 0\r\n 90\r\n 0\r\n 0\r\n 0\r\n", "Can not load DXF-File !"},
    };
    for (const Fall& f : faelle) {
        m = std::make_unique<Modell>();
        p = Protokoll{};
        altezeichnung();
        const auto alt = form(m->tabelle);
        // A refused file stays on disk, so the file of the case before must go or "missing" would
        // find one.
        fs::remove(projo);
        if (!f.text.empty())
            schreibetext(f.text);
        const Importausgang aus = importiere(*m, projo, p);
        // Comparing the whole vector also demands that the message comes exactly once.
        EXPECT_EQ(p.fehlermeldungen, std::vector<std::string>{f.meldung}) << f.name;
        EXPECT_FALSE(aus.warnung) << f.name;
        EXPECT_FALSE(aus.abgebrochen) << f.name;
        // A drawing brought back twice would show 8 lines and 2 arcs here.
        EXPECT_EQ(m->tabelle.linienanzahl, 4) << f.name;
        EXPECT_EQ(m->tabelle.boegenanzahl, 1) << f.name;
        // form() ignores where the drawing lies; its position is checked by the next test.
        EXPECT_EQ(form(m->tabelle), alt) << f.name;
        // The store that held the drawing during the import must be empty again.
        EXPECT_EQ(m->merkspeicher.merklinien, 0) << f.name;
        EXPECT_EQ(p.gezeigt, std::vector<int>{zeileeinfuegen}) << f.name;
        EXPECT_EQ(fs::exists(projo), !f.text.empty()) << f.name << ": a refused file stays";
    }
}

// Compares bare coordinates instead of form(), so a drawing that came back whole but shifted fails
// here.
TEST_F(DxfImport, RefusalsAndFailuresLeaveTheDrawingWhereItWas) {
    struct Fall {
        const char* name;
        std::string text;
        std::string meldung;
    };
    // An empty text writes an empty file here, whereas the test above leaves the file out. 1E999
    // exceeds the range of a double: as a count it refuses the file, as a coordinate it counts as
    // a failure while reading, with the other message.
    const std::vector<Fall> faelle = {
        {"nothing in it", " 0\r\n 0\r\n", "Can not load DXF-File !"},
        {"empty", "", "Can not load DXF-File !"},
        {"count out of range", " 1E999\r\n 0\r\n", "Can not load DXF-File !"},
        {"coordinate out of range", " 1\r\n 0\r\n 1E999\r\n 1\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n",
         "File access error !"},
    };
    for (const Fall& f : faelle) {
        m = std::make_unique<Modell>();
        p = Protokoll{};
        Linie l;
        l.x2 = 10, l.objekt = 1;
        haengelinie(m->tabelle, l);
        Bogen b;
        b.mx = 5, b.my = 2, b.radius = 1, b.startwinkel = 0, b.endwinkel = 90, b.objekt = 1;
        haengebogen(m->tabelle, b);
        schreibetext(f.text);
        const Importausgang aus = importiere(*m, projo, p);
        EXPECT_EQ(p.fehlermeldungen, std::vector<std::string>{f.meldung}) << f.name;
        EXPECT_FALSE(aus.eingefuegt) << f.name;
        const Elementtabelle& t = m->tabelle;
        ASSERT_EQ(t.linienanzahl, 1) << f.name;
        ASSERT_EQ(t.boegenanzahl, 1) << f.name;
        EXPECT_EQ(t.linien[0].x1, 0) << f.name;
        EXPECT_EQ(t.linien[0].y1, 0) << f.name;
        EXPECT_EQ(t.linien[0].x2, 10) << f.name;
        EXPECT_EQ(t.linien[0].y2, 0) << f.name;
        EXPECT_EQ(t.boegen[0].mx, 5) << f.name;
        EXPECT_EQ(t.boegen[0].my, 2) << f.name;
    }
}

TEST_F(DxfImport, TheElementLimitCountsTheDrawingSetAside) {
    // 4 old lines: 99995 more make 99999 and are taken; 99996 are refused (checked above).
    altezeichnung();
    // Each line is 0.5 long with a gap of 0.5 to the next, far above the 0.001 limit. Removing
    // tiny elements therefore takes none away and the final count is exact.
    std::vector<L> linien;
    for (int i = 0; i < 99995; ++i)
        linien.push_back({i * 1.0, 0, i * 1.0 + 0.5, 0});
    schreibe(linien, {});
    importiere(*m, projo, p);
    EXPECT_TRUE(p.fehlermeldungen.empty());
    EXPECT_EQ(m->tabelle.linienanzahl, 99999);
}

TEST_F(DxfImport, AFailureWhileReadingKeepsNothingOfTheFile) {
    altezeichnung();
    const auto alt = form(m->tabelle);
    // The file announces 3 lines but ends after the seven numbers of the first, so reading fails
    // at the second.
    schreibetext(" 3\r\n 0\r\n 0\r\n 10\r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n");
    const Importausgang aus = importiere(*m, projo, p);
    EXPECT_TRUE(aus.abgebrochen);
    EXPECT_EQ(p.fehlermeldungen, std::vector<std::string>{"File access error !"});
    EXPECT_EQ(form(m->tabelle), alt);
    // 4 lines and 1 arc: the one line that was read completely is not kept either.
    EXPECT_EQ(m->tabelle.elementanzahl(), 5);
}

TEST_F(DxfImport, ArcsAbove180DegreesAreSplit) {
    // 1 + 2 + 2 arcs come out. They lie 20 apart with radius 5, so none touches another.
    schreibe({}, {{0, 0, 5, 0, 180}, {20, 0, 5, 0, 180.0001}, {40, 0, 5, 350, 200}});
    importiere(*m, projo, p);
    // 180 stays whole; 180.0001 and the 210 degrees through 0 are halved.
    EXPECT_EQ(m->tabelle.boegenanzahl, 5);
}

TEST_F(DxfImport, KillminiReconnectsOverATinyArc) {
    // A line, a tiny arc and a line: the arc goes, the first line's end moves onto the arc's far end,
    // where the second line starts.
    Linie a;
    a.x1 = 0, a.y1 = 0, a.x2 = 10, a.y2 = 0;
    haengelinie(m->tabelle, a);
    Bogen b;
    // 0.02 degrees at radius 1 is about 0.00035, below the limit of 0.001. At 270 degrees the arc
    // starts at (10, 0), right at the end of the first line.
    b.mx = 10, b.my = 1, b.radius = 1, b.startwinkel = 270, b.endwinkel = 270.02;
    haengebogen(m->tabelle, b);
    double ex = 0, ey = 0;
    // The far end comes from the program's own function, so the checks below can demand equal
    // doubles without a tolerance.
    bogenende(b, ex, ey);
    Linie c;
    c.x1 = ex, c.y1 = ey, c.x2 = 20, c.y2 = 5;
    haengelinie(m->tabelle, c);
    editorops::killmini(*m);
    ASSERT_EQ(m->tabelle.boegenanzahl, 0);
    ASSERT_EQ(m->tabelle.linienanzahl, 2);
    EXPECT_EQ(m->tabelle.linien[0].x2, ex);
    EXPECT_EQ(m->tabelle.linien[0].y2, ey);
    EXPECT_EQ(m->tabelle.linien[1].x1, ex);
    // The order list must close up over the removed arc and name both lines in sequence.
    EXPECT_EQ(m->tabelle.reihenfolge[0], 0);
    EXPECT_EQ(m->tabelle.reihenfolge[1], 1);
}

TEST_F(DxfImport, ADrawingWrittenAsDxfComesBackElementByElement) {
    // Lines and arcs of at most 180 degrees, lower left corner at the origin: the import gives them
    // back unmoved and unsplit.
    Elementtabelle t;
    // Long fractions and 1e-7 test the digits that survive both files. The arc from 300 to 45
    // passes through 0 and spans 105 degrees; the one from 91.25 to 271.25 is exactly 180, the
    // largest that stays whole.
    const std::vector<L> linien = {{0, 0, 100, 0}, {100, 0, 100, 37.125}, {3.14159265358979, 2.71828182845905, 61.8, 1e-7}};
    const std::vector<B> boegen = {{50, 37.125, 50, 0, 180}, {1.5, 2, 0.25, 300, 45}, {70, 10, 7.5, 91.25, 271.25}};
    for (const L& l : linien) {
        Linie x;
        x.x1 = l.x1, x.y1 = l.y1, x.x2 = l.x2, x.y2 = l.y2;
        haengelinie(t, x);
    }
    for (const B& b : boegen) {
        Bogen x;
        x.mx = b.mx, x.my = b.my, x.radius = b.r, x.startwinkel = b.a1, x.endwinkel = b.a2;
        haengebogen(t, x);
    }
    // The same table goes out in both versions. Model and record start anew, or the second import
    // would be placed beside the first.
    for (const bool r12 : {false, true}) {
        m = std::make_unique<Modell>();
        p = Protokoll{};
        const fs::path dxf = ordner / "zurueck.dxf";
        std::string meldung;
        ASSERT_TRUE(schreibezeichnungdxf(t, dxf, r12, meldung)) << meldung;
        fs::create_directories(ordner / "workfiles");
        // The loader takes the path of the drawing from par.dat: path, one NUL, CR LF. The stream
        // closes with the statement, before lade() runs.
        std::ofstream(ordner / "par.dat", std::ios::binary) << dxf.string() << '\0' << "\r\n";
        ASSERT_TRUE(dxfload::lade(ordner.string() + "/").erfolg);
        // Reads the loader's result in workfiles/, not the projo.con that the other tests write
        // themselves.
        importiere(*m, ordner / "workfiles/projo.con", p);
        const Elementtabelle& z = m->tabelle;
        ASSERT_EQ(z.linienanzahl, t.linienanzahl);
        ASSERT_EQ(z.boegenanzahl, t.boegenanzahl);
        // Compared index by index, so the order of the elements has to survive as well as their
        // values.
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            EXPECT_NEAR(z.linien[i].x1, t.linien[i].x1, 1e-9) << i;
            EXPECT_NEAR(z.linien[i].y1, t.linien[i].y1, 1e-9) << i;
            EXPECT_NEAR(z.linien[i].x2, t.linien[i].x2, 1e-9) << i;
            EXPECT_NEAR(z.linien[i].y2, t.linien[i].y2, 1e-9) << i;
        }
        for (int32_t i = 0; i < t.boegenanzahl; ++i) {
            EXPECT_NEAR(z.boegen[i].mx, t.boegen[i].mx, 1e-9) << i;
            EXPECT_NEAR(z.boegen[i].my, t.boegen[i].my, 1e-9) << i;
            EXPECT_NEAR(z.boegen[i].radius, t.boegen[i].radius, 1e-9) << i;
            EXPECT_NEAR(z.boegen[i].startwinkel, t.boegen[i].startwinkel, 1e-9) << i;
            EXPECT_NEAR(z.boegen[i].endwinkel, t.boegen[i].endwinkel, 1e-9) << i;
        }
    }
}

} // namespace
