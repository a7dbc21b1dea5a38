// Take-over of lettering through the whole intake: hand-over files of an "O" (one bridge, two
// bridges), an "A", an "8", overlapping characters and a real layout's "O"; the editor must hold
// closed contours in millimetres, each bridge a gap of its width, uncut bridges counted, and the same
// geometry whatever the scale factor.
#include "checkkontur.h"
#include "fixtures.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "konturanalyse.h"
#include "konturverfolgung.h"
#include "mergeobj.h"
#include "schablone.h"
#include "stegkanten.h"
#include "uebernahme.h"
#include "verarbeite.h"
#include "workfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace editormodel;
using namespace modelltest;

namespace {

constexpr double pi = 3.14159265358979;

std::string z(double v) { return workfile::formatNumber(v); }

// workrl.dat records in layout units (angles in radians), built up contour by contour.
struct Werk {
    std::vector<std::string> zeilen;
    void anfang(bool neuesobjekt) {
        zeilen.push_back("a");
        if (neuesobjekt)
            zeilen.push_back("n");
    }
    void linie(double x1, double y1, double x2, double y2) {
        zeilen.insert(zeilen.end(), {"1", z(x1), z(y1), z(x2), z(y2)});
    }
    void bogen(double cx, double cy, double r, double a1, double a2) {
        zeilen.insert(zeilen.end(), {"2", z(cx), z(cy), z(r), z(a1), z(a2)});
    }
    void kreis(double cx, double cy, double r) {
        bogen(cx, cy, r, 0, pi);
        bogen(cx, cy, r, pi, 2 * pi);
    }
    void vieleck(const std::vector<std::pair<double, double>>& p) {
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            linie(a.first, a.second, b.first, b.second);
        }
    }
    void ende() { zeilen.push_back("e"); }
};

struct Stegsatz {
    int art;
    double x1, y1, x2, y2;
};

// The hand-over files of one take-over; coordinates given in millimetres and divided by c3faktor,
// as the layout writes them.
void uebergabe(const Ordner& o, const Werk& w, const std::vector<Stegsatz>& stege, double c3, double breite,
               int einobjekt, double geteilt = 1.0) {
    (void)geteilt;
    o.schreibe("c3.dat", {z(c3), "1", z(breite), " 0", " 20", " 20"});
    std::vector<std::string> hl = {z(static_cast<double>(stege.size()))};
    for (const Stegsatz& s : stege)
        hl.insert(hl.end(), {z(s.art), z(s.x1 / c3), z(s.y1 / c3), z(s.x2 / c3), z(s.y2 / c3)});
    o.schreibe("hl.dat", hl);
    o.schreibe("orgdim.dat", {z(einobjekt), "0", " 100"});
    o.schreibe("workm.dat", {" 0", " 0"});
    std::vector<std::string> zl = w.zeilen;
    // Scale every number of the records by 1 / c3 (angles stay).
    std::vector<std::string> aus;
    for (size_t i = 0; i < zl.size();) {
        const std::string& tag = zl[i];
        aus.push_back(tag);
        ++i;
        if (tag == "1") {
            for (int k = 0; k < 4; ++k, ++i)
                aus.push_back(z(workfile::parseNumber(zl[i]) / c3));
        } else if (tag == "2") {
            for (int k = 0; k < 5; ++k, ++i)
                aus.push_back(k < 3 ? z(workfile::parseNumber(zl[i]) / c3) : zl[i]);
        }
    }
    aus.push_back("s");
    o.schreibe("workrl.dat", aus);
}

struct Ergebnis {
    int32_t linien = 0, boegen = 0, konturen = 0, offen = 0, stegfehler = 0;
    std::vector<std::string> meldungen;
};

Ergebnis uebernimm(Modell& m, const Ordner& o, Protokoll& p) {
    Uebernahmedienste d;
    d.verarbeite = [&o](Modell& mm) { editorintake::verarbeite(mm, o.pfad()); };
    EXPECT_TRUE(ladeeditor(m, o.pfad(), d));
    Ergebnis e;
    e.linien = m.tabelle.linienanzahl;
    e.boegen = m.tabelle.boegenanzahl;
    e.stegfehler = m.stegfehler;
    e.meldungen = p.meldungen();
    konturanalyse(m);
    int16_t mk = -1;
    maxkontur(m.tabelle, mk);
    e.konturen = mk + 1;
    editorops::checkkontur(m);
    e.offen = m.eckenanzahl;
    konturanalyse(m);
    return e;
}

class Intake : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK); }
};

// Ring "O": outer radius 10, inner 6, centre (20, 20) in millimetres.
Werk ring(double cx = 20, double cy = 20, bool neuesobjekt = false) {
    Werk w;
    w.anfang(neuesobjekt);
    w.kreis(cx, cy, 10);
    w.ende();
    w.anfang(false);
    w.kreis(cx, cy, 6);
    w.ende();
    return w;
}

// Midpoints of all elements.
std::vector<std::pair<double, double>> mitten(const Elementtabelle& t) {
    std::vector<std::pair<double, double>> v;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        v.emplace_back((t.linien[i].x1 + t.linien[i].x2) / 2, (t.linien[i].y1 + t.linien[i].y2) / 2);
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double a1 = b.startwinkel, a2 = b.endwinkel;
        if (a2 <= a1)
            a2 += 360;
        const double w = (a1 + a2) / 2 * gradzurad;
        v.emplace_back(b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w));
    }
    return v;
}

} // namespace

TEST_F(Intake, RingWithOneBridgeBecomesOneClosedOutlineWithAGapOfTheBridgeWidth) {
    Ordner o;
    // Bridge across the left side of the ring, from outside the outer circle into the hole.
    uebergabe(o, ring(), {{0, 9, 20, 15, 20}}, 1.0, 1.0, 0);
    Protokoll p;
    Modell m(&p);
    const Ergebnis e = uebernimm(m, o, p);
    EXPECT_EQ(e.stegfehler, 0);
    EXPECT_EQ(e.offen, 0);
    EXPECT_EQ(e.konturen, 1) << "outer and inner outline joined through the gap";
    EXPECT_TRUE(e.meldungen.empty());
    // The ring keeps its size of 20 mm; its centre (cx, cy).
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(m.tabelle, xmin, ymin, xmax, ymax, 1);
    // (the leftmost point went with the gap).
    EXPECT_NEAR(xmax - xmin, 10 + std::sqrt(100 - 0.25), 1e-6);
    EXPECT_NEAR(ymax - ymin, 20, 1e-6);
    const double cx = xmax - 10, cy = (ymin + ymax) / 2;
    // Nothing of the outline lies in the strip y = cy -+ 0.5 on the left; the strip edges are lines
    // from the outer to the inner circle.
    std::vector<double> kanten;
    for (const auto& [x, y] : mitten(m.tabelle))
        EXPECT_FALSE(x < cx && std::fabs(y - cy) < 0.499) << x << " " << y;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
        const Linie& l = m.tabelle.linien[i];
        EXPECT_NE(l.objekt, -2);
        if (std::fabs(l.y1 - l.y2) < 1e-6) {
            kanten.push_back(l.y1);
            EXPECT_NEAR(std::fabs(l.x2 - l.x1), std::sqrt(100 - 0.25) - std::sqrt(36 - 0.25), 1e-3);
        }
    }
    std::sort(kanten.begin(), kanten.end());
    ASSERT_EQ(kanten.size(), 2u);
    EXPECT_NEAR(kanten[1] - kanten[0], 1.0, 1e-6) << "the gap is the bridge width";
}

TEST_F(Intake, RingWithTwoOppositeBridgesBecomesTwoHalfRings) {
    Ordner o;
    uebergabe(o, ring(), {{0, 9, 20, 15, 20}, {0, 31, 20, 25, 20}}, 1.0, 1.0, 0);
    Protokoll p;
    Modell m(&p);
    const Ergebnis e = uebernimm(m, o, p);
    EXPECT_EQ(e.stegfehler, 0);
    EXPECT_EQ(e.offen, 0);
    EXPECT_EQ(e.konturen, 2);
    int waagerecht = 0;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        waagerecht += std::fabs(m.tabelle.linien[i].y1 - m.tabelle.linien[i].y2) < 1e-6;
    EXPECT_EQ(waagerecht, 4);
}

TEST_F(Intake, LettersAAndEightGetOneOutlineThroughEveryCounter) {
    struct Fall {
        const char* name;
        Werk w;
        std::vector<Stegsatz> stege;
    };
    Werk a;
    a.anfang(false);
    a.vieleck({{0, 0}, {4, 0}, {5, 3}, {9, 3}, {10, 0}, {14, 0}, {9, 20}, {5, 20}});
    a.ende();
    a.anfang(false);
    a.vieleck({{6, 7}, {8, 7}, {7, 12}});
    a.ende();
    Werk acht;
    acht.anfang(false);
    acht.vieleck({{0, 0}, {12, 0}, {12, 22}, {0, 22}});
    acht.ende();
    acht.anfang(false);
    acht.kreis(6, 6, 3);
    acht.ende();
    acht.anfang(false);
    acht.kreis(6, 16, 3);
    acht.ende();
    const std::vector<Fall> faelle = {
        {"A", a, {{0, 7, 11.5, 7, 20.5}}},
        {"8", acht, {{0, -1, 6, 3.5, 6}, {0, 13, 16, 8.5, 16}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ordner o;
        uebergabe(o, f.w, f.stege, 1.0, 0.8, 0);
        Protokoll p;
        Modell m(&p);
        const Ergebnis e = uebernimm(m, o, p);
        EXPECT_EQ(e.stegfehler, 0);
        EXPECT_EQ(e.offen, 0);
        EXPECT_EQ(e.konturen, 1);
        EXPECT_TRUE(e.meldungen.empty());
    }
}

TEST_F(Intake, ABridgeThatCannotBeCutIsCountedAndTheOutlinesStay) {
    Ordner o;
    // The second bridge lies far away from the ring: its strip line meets no outline.
    uebergabe(o, ring(), {{0, 9, 20, 15, 20}, {0, 100, 100, 101, 100}}, 1.0, 1.0, 0);
    Protokoll p;
    Modell m(&p);
    const Ergebnis e = uebernimm(m, o, p);
    EXPECT_EQ(e.stegfehler, 1);
    EXPECT_EQ(m.stegliste.stegerledigt[0], 0);
    EXPECT_EQ(m.stegliste.stegerledigt[1], 1);
    EXPECT_EQ(e.konturen, 1);
    EXPECT_EQ(e.offen, 0);
}

TEST_F(Intake, ScaleFactorGivesTheSameGeometryAtTheRightSize) {
    std::vector<std::vector<std::pair<double, double>>> ergebnisse;
    for (double c : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(c);
        Ordner o;
        uebergabe(o, ring(), {{0, 9, 20, 15, 20}}, c, 1.0, 0);
        Protokoll p;
        Modell m(&p);
        const Ergebnis e = uebernimm(m, o, p);
        EXPECT_EQ(e.stegfehler, 0);
        EXPECT_EQ(e.konturen, 1);
        EXPECT_EQ(m.c3faktor, c);
        EXPECT_EQ(m.massfaktor, 1.0);
        EXPECT_EQ(m.grenzen.bezugslaenge, 0.1);
        EXPECT_EQ(m.grenzen.rgross, 9000);
        EXPECT_EQ(m.grenzen.rklein, 0.1);
        auto v = mitten(m.tabelle);
        std::sort(v.begin(), v.end());
        ergebnisse.push_back(v);
    }
    for (size_t k = 1; k < ergebnisse.size(); ++k) {
        ASSERT_EQ(ergebnisse[k].size(), ergebnisse[0].size());
        for (size_t i = 0; i < ergebnisse[0].size(); ++i) {
            EXPECT_NEAR(ergebnisse[k][i].first, ergebnisse[0][i].first, 1e-6);
            EXPECT_NEAR(ergebnisse[k][i].second, ergebnisse[0][i].second, 1e-6);
        }
    }
}

TEST_F(Intake, OverlappingCharactersBecomeOneObjectWithoutInnerParts) {
    // Two rings 15 mm apart (negative spacing: their outer circles overlap), "as one object".
    Werk w = ring(20, 20);
    const Werk zweiter = ring(35, 20, true);
    w.zeilen.insert(w.zeilen.end(), zweiter.zeilen.begin(), zweiter.zeilen.end());
    Ordner o;
    uebergabe(o, w, {}, 1.0, 1.0, 1);
    Protokoll p;
    Modell m(&p);
    const Ergebnis e = uebernimm(m, o, p);
    EXPECT_EQ(e.offen, 0);
    EXPECT_TRUE(e.meldungen.empty());
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        EXPECT_EQ(m.tabelle.linien[i].objekt, 1);
    for (int32_t k = 0; k < m.tabelle.boegenanzahl; ++k)
        EXPECT_EQ(m.tabelle.boegen[k].objekt, 1);
    // The centres lie 10 mm right of and above the lower left corner of the extents, 15 mm apart: no
    // outline piece lies inside the material of either ring.
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(m.tabelle, xmin, ymin, xmax, ymax, 1);
    EXPECT_NEAR(xmax - xmin, 35, 1e-6);
    for (const auto& [x, y] : mitten(m.tabelle))
        for (const double cx : {xmin + 10, xmin + 25}) {
            const double d = std::hypot(x - cx, y - ymin - 10);
            EXPECT_FALSE(d > 6.01 && d < 9.99) << x << " " << y;
        }
    // Outer outline of the union, two holes: three closed contours.
    EXPECT_EQ(e.konturen, 3);
}

TEST_F(Intake, AnIStandingOnABarBecomesOneClosedOutline) {
    // A bar 0..30 x 0..5 and an "I" 10..14 x 0..20 standing on it, sharing the bar's base line, "as
    // one object", both outlines starting at each of their corners in turn and either character first:
    // the union is one closed outline whose base line runs from 0 to 30.
    const std::vector<std::pair<double, double>> balken = {{0, 0}, {30, 0}, {30, 5}, {0, 5}};
    const std::vector<std::pair<double, double>> ibalken = {{10, 0}, {14, 0}, {14, 20}, {10, 20}};
    const auto gedreht = [](std::vector<std::pair<double, double>> v, int k) {
        std::rotate(v.begin(), v.begin() + k, v.end());
        return v;
    };
    for (int ierst = 0; ierst < 2; ++ierst)
        for (int k = 0; k < 4; ++k) {
            Werk w;
            w.anfang(false);
            w.vieleck(gedreht(ierst ? ibalken : balken, k));
            w.ende();
            w.anfang(true);
            w.vieleck(gedreht(ierst ? balken : ibalken, k));
            w.ende();
            Ordner o;
            uebergabe(o, w, {}, 1.0, 1.0, 1);
            Protokoll p;
            Modell m(&p);
            const Ergebnis e = uebernimm(m, o, p);
            const std::string fall = std::to_string(ierst) + " " + std::to_string(k);
            EXPECT_EQ(e.offen, 0) << fall;
            EXPECT_TRUE(e.meldungen.empty()) << fall;
            EXPECT_EQ(e.konturen, 1) << fall;
            double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
            minmaxall(m.tabelle, xmin, ymin, xmax, ymax, 1);
            double unten = 0;
            for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
                const Linie& l = m.tabelle.linien[i];
                if (std::fabs(l.y1 - ymin) < 1e-6 && std::fabs(l.y2 - ymin) < 1e-6)
                    unten += std::fabs(l.x2 - l.x1);
            }
            EXPECT_NEAR(unten, 30, 1e-6) << fall;
        }
}

TEST_F(Intake, RealLayoutOTakesABridgeAndAnOpenContourIsReported) {
    Ordner o;
    std::ifstream in(GOLDEN_O, std::ios::binary);
    std::vector<std::string> zeilen;
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        zeilen.push_back(s);
    }
    // Extents of the records in layout units (the take-over without the pipeline).
    Werk w;
    w.zeilen.assign(zeilen.begin(), zeilen.end() - 1);
    uebergabe(o, w, {}, 1.0, 0, 0);
    Modell m0;
    ASSERT_TRUE(ladeeditor(m0, o.pfad(), {}));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(m0.tabelle, xmin, ymin, xmax, ymax, 1);
    ASSERT_GT(xmax - xmin, 1);

    // A bridge from left of the O into its hole, half way up.
    Protokoll p;
    Modell m(&p);
    const double ym = (ymin + ymax) / 2;
    uebergabe(o, w, {{0, xmin - 3, ym, xmin + 0.3 * (xmax - xmin), ym}}, 1.0, 1.0, 0);
    const Ergebnis e = uebernimm(m, o, p);
    EXPECT_EQ(e.stegfehler, 0);
    EXPECT_EQ(e.offen, 0);
    EXPECT_EQ(e.konturen, 1);

    // One element removed by hand from the records: the open contour is reported once.
    Werk offen;
    offen.zeilen = w.zeilen;
    const auto zwei = std::find(offen.zeilen.begin() + 2, offen.zeilen.end(), "2");
    offen.zeilen.erase(zwei, zwei + 6);
    Protokoll p2;
    Modell m2(&p2);
    uebergabe(o, offen, {}, 1.0, 0, 0);
    const Ergebnis e2 = uebernimm(m2, o, p2);
    ASSERT_EQ(e2.meldungen.size(), 1u);
    EXPECT_EQ(e2.meldungen[0], "meldung:Open contour !|Warning !|info");
}

TEST_F(Intake, ATwoPointContourOnAStemArrivesWithoutAnOpenEnd) {
    // An "l" (its corner points, in hundredths of the font's units as millimetres) with a contour of
    // two points running from a corner on the stem's edge down into the stem and back: two opposite
    // lines on top of each other, one end where the stem's edges meet as well. Whatever the scale,
    // with or without a bridge across the stem, no end is left open.
    const std::vector<std::pair<double, double>> stamm = {
        {8.35, 1.47}, {11.16, 1.42}, {11.16, 0},     {7.46, 0.04},  {5.81, 0.94},  {5.56, 2.58},
        {5.56, 13.42}, {2.67, 13.42}, {2.67, 14.84}, {7.36, 14.84}, {7.36, 2.37}, {7.61, 1.70}};
    for (const double c3 : {0.04, 1.0, 1.5})
        for (const bool steg : {false, true}) {
            SCOPED_TRACE("c3 " + z(c3) + (steg ? " with a bridge" : ""));
            Werk w;
            w.anfang(true);
            w.vieleck(stamm);
            w.ende();
            w.anfang(false);
            w.vieleck({{5.56, 1.42}, {5.56, 2.58}});
            w.ende();
            Ordner o;
            std::vector<Stegsatz> stege;
            if (steg)
                stege.push_back({0, 1.5, 8, 9, 8});
            uebergabe(o, w, stege, c3, steg ? 0.5 : 0, 0);
            Protokoll p;
            Modell m(&p);
            const Ergebnis e = uebernimm(m, o, p);
            EXPECT_EQ(e.offen, 0);
            EXPECT_EQ(e.meldungen, std::vector<std::string>{});
        }
}

TEST_F(Intake, AFailingStepLeavesNoSettingChangedAndDropsTheLettering) {
    Ordner o;
    uebergabe(o, ring(), {{0, 9, 20, 15, 20}}, 2.0, 1.0, 0);
    Protokoll p;
    Modell m(&p);
    m.grenzen = {0.08, 5000, 4000, 0.2, 0.01};
    const Grenzwerte vorher = m.grenzen;
    Uebernahmedienste d;
    // The join after the stencil step fails half-way, in the working scale of the stencil phase.
    editorintake::Intakeschritte s;
    s.linienjoin = [](Modell&, double) { throw std::out_of_range("slot"); };
    d.verarbeite = [&](Modell& mm) {
        mm.grenzen = vorher;
        editorintake::verarbeite(mm, o.pfad(), s);
    };
    ASSERT_TRUE(ladeeditor(m, o.pfad(), d));
    EXPECT_EQ(m.grenzen.bezugslaenge, vorher.bezugslaenge);
    EXPECT_EQ(m.grenzen.rgross, vorher.rgross);
    EXPECT_EQ(m.grenzen.rgross2, vorher.rgross2);
    EXPECT_EQ(m.grenzen.rklein, vorher.rklein);
    EXPECT_EQ(m.c3faktor, 2.0);
    EXPECT_EQ(m.massfaktor, 1.0);
    EXPECT_EQ(m.tabelle.elementanzahl(), 0);
    EXPECT_EQ(p.meldungen(), (std::vector<std::string>{"meldung:Schrift konnte nicht übernommen werden !|Error|kritisch"}));
}

TEST_F(Intake, TheBackupOfABridgeHoldsEverythingItRemoved) {
    Modell m;
    // More than the 1500 slots the buffer starts with, with their contour and object numbers.
    constexpr int32_t n = 4000;
    editorintake::Umrissliste liste;
    for (int32_t i = 0; i < n; ++i) {
        Linie l;
        l.x1 = i;
        l.x2 = i + 1;
        l.kontur = static_cast<int16_t>(i % 7);
        l.objekt = static_cast<int16_t>(1 + i % 3);
        ASSERT_TRUE(haengelinie(m.tabelle, l));
        Bogen b;
        b.mx = i;
        b.radius = 1;
        b.endwinkel = 90;
        b.objekt = 5;
        ASSERT_TRUE(haengebogen(m.tabelle, b));
        liste.push_back(i);
        liste.push_back(bogenref + i);
    }
    m.ergebnispuffer.pufferlinien = 0;
    m.ergebnispuffer.pufferboegen = 0;
    editorintake::puffersammle(m, liste);
    m.tabelle.linienanzahl = 0;
    m.tabelle.boegenanzahl = 0;
    ASSERT_TRUE(editorintake::pufferzurueck(m));
    ASSERT_EQ(m.tabelle.linienanzahl, n);
    ASSERT_EQ(m.tabelle.boegenanzahl, n);
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(m.tabelle.linien[i].x1, i);
        EXPECT_EQ(m.tabelle.linien[i].objekt, 1 + i % 3);
        EXPECT_EQ(m.tabelle.linien[i].kontur, i % 7);
        EXPECT_EQ(m.tabelle.boegen[i].mx, i);
        EXPECT_EQ(m.tabelle.reihenfolge[n + i], bogenref + i);
    }
}

TEST_F(Intake, MergeDropsAnObjectInsideAnotherAndLeavesMerelyNearObjectsApart) {
    // Object 1 a square 0..10, object 2 a square 3..6 inside it, object 3 an L-shaped outline whose
    // box overlaps object 1's box but whose outline neither crosses nor lies inside it.
    Modell m;
    quadrat(m.tabelle, 0, 0, 10, 1);
    quadrat(m.tabelle, 3, 3, 3, 2);
    const std::vector<std::pair<double, double>> l = {{11, -5}, {20, -5}, {20, 20}, {-5, 20}, {-5, 11}, {11, 11}};
    for (size_t i = 0; i < l.size(); ++i) {
        Linie s;
        s.x1 = l[i].first;
        s.y1 = l[i].second;
        s.x2 = l[(i + 1) % l.size()].first;
        s.y2 = l[(i + 1) % l.size()].second;
        s.objekt = 3;
        haenge(m.tabelle, s);
    }
    konturanalyse(m);
    editorops::Objektwahl w;
    m.einobjekt = 0;
    editorintake::mergeobj(m, w);
    EXPECT_EQ(w.objekt1, -1);
    EXPECT_EQ(w.objekt2, -1);
    std::map<int16_t, int> proobjekt;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        ++proobjekt[m.tabelle.linien[i].objekt];
    EXPECT_EQ(proobjekt, (std::map<int16_t, int>{{1, 4}, {3, 6}})) << "the inner square is gone";

    // With "one object" every element ends in object 1, and the connecting bars are appended as
    // objects above all others before the merging.
    Modell n;
    quadrat(n.tabelle, 0, 0, 10, 1);
    quadrat(n.tabelle, 30, 0, 10, 2);
    konturanalyse(n);
    Ausgangssatz& a = n.ausgangssatz;
    const double bar[4][4] = {{5, 4, 35, 4}, {35, 4, 35, 6}, {35, 6, 5, 6}, {5, 6, 5, 4}};
    for (int i = 0; i < 4; ++i) {
        a.linien[i] = Linie{bar[i][0], bar[i][1], bar[i][2], bar[i][3], 0, 0, 0};
        a.reihenfolge[i] = i;
    }
    a.linienanzahl = 4;
    n.einobjekt = 1;
    editorintake::mergeobj(n, w);
    for (int32_t i = 0; i < n.tabelle.linienanzahl; ++i)
        EXPECT_EQ(n.tabelle.linien[i].objekt, 1);
    int16_t mk = -1;
    maxkontur(n.tabelle, mk);
    EXPECT_EQ(mk, 0) << "squares and bar united into one outline";
    editorops::checkkontur(n);
    EXPECT_EQ(n.eckenanzahl, 0);
}

// The drawing merged into one object: one closed outline must be left; the length of its lines.
static double umrisslaenge(Modell& m) {
    konturanalyse(m);
    editorops::Objektwahl w;
    m.einobjekt = 1;
    editorintake::mergeobj(m, w);
    editorops::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
    int16_t mk = -1;
    maxkontur(m.tabelle, mk);
    EXPECT_EQ(mk, 0) << "one outline";
    double laenge = 0;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
        const Linie& l = m.tabelle.linien[i];
        laenge += std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    }
    return laenge;
}

TEST_F(Intake, MergeKeepsOneCopyOfAnEdgeTwoObjectsShare) {
    // Square 0..10 and rectangle 0..10 x 5..15 overlap; their left and right sides share 5..10.
    Modell m;
    quadrat(m.tabelle, 0, 0, 10, 1);
    const double p[5][2] = {{0, 5}, {10, 5}, {10, 15}, {0, 15}, {0, 5}};
    for (int k = 0; k < 4; ++k)
        haenge(m.tabelle, Linie{p[k][0], p[k][1], p[k + 1][0], p[k + 1][1], 0, 0, 2});
    EXPECT_NEAR(umrisslaenge(m), 50, 1e-6) << "the shared pieces once, the inner pieces gone";
}

TEST_F(Intake, MergeOnAFullTableKeepsTheLetteringUnmergedAndSaysSo) {
    struct Meldungen : EditorUi {
        std::vector<std::string> texte;
        void meldung(const std::string& text, const std::string& titel, Symbol symbol) override {
            texte.push_back(text + "|" + titel + (symbol == Symbol::kritisch ? "|kritisch" : "|?"));
        }
    } ui;
    Modell m(&ui);
    // A battlement whose 21 uprights cross a bar twice each, and filler far away up to 99990 lines:
    // the crossings need more lines than are left.
    std::vector<std::pair<double, double>> p = {{0, -2}, {20, -2}, {20, 10}};
    double y = 10;
    for (int x = 19; x >= 1; --x) {
        p.emplace_back(x, y);
        y = 10 - y;
        p.emplace_back(x, y);
    }
    p.emplace_back(0, y);
    for (size_t i = 0; i < p.size(); ++i)
        haenge(m.tabelle, Linie{p[i].first, p[i].second, p[(i + 1) % p.size()].first,
                                p[(i + 1) % p.size()].second, 0, 0, 1});
    const double bar[5][2] = {{-1, 5}, {21, 5}, {21, 7}, {-1, 7}, {-1, 5}};
    for (int k = 0; k < 4; ++k)
        haenge(m.tabelle, Linie{bar[k][0], bar[k][1], bar[k + 1][0], bar[k + 1][1], 1, 0, 2});
    for (int32_t i = 0; m.tabelle.linienanzahl < 99990; ++i)
        haenge(m.tabelle, Linie{1000.0 + i, 0, 1000.5 + i, 0, 2, 0, 3});
    konturanalyse(m);
    Elementtabelle vorher;
    kopieretabelle(m.tabelle, vorher);

    editorops::Objektwahl w;
    m.einobjekt = 0;
    editorintake::mergeobj(m, w);
    EXPECT_EQ(ui.texte, std::vector<std::string>{"Verschmelzen nicht möglich - Zu viele Elemente !|Abbruch|kritisch"});
    ASSERT_EQ(m.tabelle.linienanzahl, vorher.linienanzahl);
    ASSERT_EQ(m.tabelle.boegenanzahl, 0);
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
        const Linie &a = m.tabelle.linien[i], &b = vorher.linien[i];
        ASSERT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.objekt == b.objekt) << i;
    }
    EXPECT_EQ(w.objekt1, -1);
    EXPECT_EQ(w.objekt2, -1);
}

TEST_F(Intake, MergeDropsBothCopiesOfAnEdgeSharedFromOppositeSides) {
    // A stem 0..2 x 0..10 and a bar 2..8 x 8..10 snapped to its upper right corner: the bar's left
    // side lies on the stem's right side, the two objects on either side of it.
    Modell m;
    const double stiel[5][2] = {{0, 0}, {2, 0}, {2, 10}, {0, 10}, {0, 0}};
    const double steg[5][2] = {{2, 8}, {8, 8}, {8, 10}, {2, 10}, {2, 8}};
    for (int k = 0; k < 4; ++k) {
        haenge(m.tabelle, Linie{stiel[k][0], stiel[k][1], stiel[k + 1][0], stiel[k + 1][1], 0, 0, 1});
        haenge(m.tabelle, Linie{steg[k][0], steg[k][1], steg[k + 1][0], steg[k + 1][1], 1, 0, 2});
    }
    EXPECT_NEAR(umrisslaenge(m), 24 + 16 - 2 * 2, 1e-6);
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
        const Linie& l = m.tabelle.linien[i];
        EXPECT_FALSE(l.x1 == 2 && l.x2 == 2 && std::min(l.y1, l.y2) >= 8) << "no joint left between stem and bar";
    }
}

TEST_F(Intake, MergeDropsBothCopiesOfAnArcSharedFromOppositeSides) {
    // A right half disk of radius 3 and the rest of the rectangle 0..6 x -3..3 beside it: the arc lies
    // on the border of both objects' extents, the two objects on either side of it.
    Modell m;
    haenge(m.tabelle, Bogen{0, 0, 3, 270, 90, 0, 0, 1});
    haenge(m.tabelle, Linie{0, 3, 0, -3, 0, 0, 1});
    const double rest[4][2] = {{0, 3}, {6, 3}, {6, -3}, {0, -3}};
    for (int k = 0; k < 3; ++k)
        haenge(m.tabelle, Linie{rest[k][0], rest[k][1], rest[k + 1][0], rest[k + 1][1], 1, 0, 2});
    haenge(m.tabelle, Bogen{0, 0, 3, 270, 90, 1, 0, 2});
    EXPECT_NEAR(umrisslaenge(m), 24, 1e-6);
    EXPECT_EQ(m.tabelle.boegenanzahl, 0) << "no joint left between the two";
}

// Rings of arcs (neighbours overlapping) with a stem each, joined by a bar, made one object: the merge
// keeps the objects' extents, the contour analysis and the arcs' boxes from union to union, and
// the result is, to the bit, that of unions each searching the table afresh.
TEST_F(Intake, MergeOfManyArcObjectsAsWithFreshSearches) {
    const int zeichen = 9;
    const auto zeichne = [&](Modell& m) {
        for (int c = 0; c < zeichen; ++c) {
            const auto o = static_cast<int16_t>(c + 1);
            const double cx = 12.0 * c + 5, cy = 5;
            for (int i = 0; i < 16; ++i)
                haenge(m.tabelle, Bogen{cx, cy, 6.5, 22.5 * i, 22.5 * (i + 1), 0, 0, o});
            for (int i = 0; i < 12; ++i)
                haenge(m.tabelle, Bogen{cx + 0.3, cy, 3, 30.0 * i + 7, 30.0 * (i + 1) + 7, 0, 0, o});
            quadrat(m.tabelle, cx - 0.5, cy - 9, 1.5, o);
        }
        const double r[5][2] = {{-4, -1}, {12.0 * zeichen, -1}, {12.0 * zeichen, 0.8}, {-4, 0.8}, {-4, -1}};
        for (int k = 0; k < 4; ++k) {
            m.ausgangssatz.linien[static_cast<size_t>(k)] = Linie{r[k][0], r[k][1], r[k + 1][0], r[k + 1][1], 0, 0, 0};
            m.ausgangssatz.reihenfolge[static_cast<size_t>(k)] = k;
        }
        m.ausgangssatz.linienanzahl = 4;
        m.einobjekt = 1;
        konturanalyse(m);
    };
    Modell a, b;
    zeichne(a);
    zeichne(b);
    editorops::Objektwahl w;
    ASSERT_TRUE(editorintake::mergeobj(a, w));

    // The passes of the merge, every union on its own.
    editorintake::ausgangsanfuegen(b);
    const Elementtabelle& t = b.tabelle;
    int16_t hoechst = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        hoechst = std::max(hoechst, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        hoechst = std::max(hoechst, t.boegen[k].objekt);
    int unionen = 0;
    for (bool vereint = true; vereint;) {
        vereint = false;
        for (int16_t i = 1; i <= hoechst && !vereint; ++i)
            for (int16_t j = 2; j <= hoechst && !vereint; ++j) {
                if (j == i)
                    continue;
                w.objekt1 = i;
                w.objekt2 = j;
                int16_t flag = 0;
                ASSERT_TRUE(editorintake::merge2obj(b, w, flag));
                vereint = flag == 1;
                unionen += flag;
            }
    }
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        b.tabelle.linien[i].objekt = 1;
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        b.tabelle.boegen[k].objekt = 1;
    EXPECT_GE(unionen, zeichen);

    const Elementtabelle& u = a.tabelle;
    ASSERT_EQ(u.linienanzahl, t.linienanzahl);
    ASSERT_EQ(u.boegenanzahl, t.boegenanzahl);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie &x = u.linien[i], &y = t.linien[i];
        ASSERT_TRUE(x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 && x.kontur == y.kontur &&
                    x.marke == y.marke && x.objekt == y.objekt)
            << "line " << i;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen &x = u.boegen[k], &y = t.boegen[k];
        ASSERT_TRUE(x.mx == y.mx && x.my == y.my && x.radius == y.radius && x.startwinkel == y.startwinkel &&
                    x.endwinkel == y.endwinkel && x.kontur == y.kontur && x.marke == y.marke && x.objekt == y.objekt)
            << "arc " << k;
    }
    for (int32_t p = 0; p < t.elementanzahl(); ++p)
        ASSERT_EQ(u.reihenfolge[p], t.reihenfolge[p]) << p;
    editorops::checkkontur(a);
    EXPECT_EQ(a.eckenanzahl, 0);
}

TEST_F(Intake, MergeTakesFullCirclesAndAnglesModulo360) {
    // Two equal circles, one a single arc 0 to 360, the other 0 to 100 and 100 to 0; and a square
    // with a circle of one arc 90 to 90 over its right side.
    Modell m;
    haenge(m.tabelle, Bogen{0, 0, 3, 0, 360, 0, 0, 1});
    haenge(m.tabelle, Bogen{0, 0, 3, 0, 100, 1, 0, 2});
    haenge(m.tabelle, Bogen{0, 0, 3, 100, 0, 1, 0, 2});
    quadrat(m.tabelle, 20, 0, 10, 3);
    haenge(m.tabelle, Bogen{30, 5, 3, 90, 90, 3, 0, 4});
    konturanalyse(m);
    editorops::Objektwahl w;
    m.einobjekt = 0;
    editorintake::mergeobj(m, w);
    editorops::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
    std::set<int16_t> objekte;
    double kreis = 0;
    for (int32_t k = 0; k < m.tabelle.boegenanzahl; ++k) {
        const Bogen& b = m.tabelle.boegen[k];
        objekte.insert(b.objekt);
        if (b.mx == 0) {
            double laenge = 0;
            bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
            kreis += laenge;
        }
    }
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        objekte.insert(m.tabelle.linien[i].objekt);
    EXPECT_EQ(objekte, (std::set<int16_t>{1, 3})) << "each pair united";
    EXPECT_NEAR(kreis, 6 * pi, 1e-6) << "one whole circle of the two";
}
