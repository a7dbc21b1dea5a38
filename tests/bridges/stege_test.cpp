// The bridge editor's core driven as the window drives it: mouse sequences in picture units on a
// square "O" (outer ring 0..100 x 0..140, hole 20..80 x 20..120, world units), the cut with the
// outline, the rejections, the limit of 8, the edit commands with undo, the tground.dat rewrite and
// the per-font store.
#include "anzeige.h"
#include "befehle.h"
#include "programfolder.h"
#include "schnitte.h"
#include "stegdateiname.h"
#include "stegdatei.h"
#include "workfile.h"
#include "zeichendaten.h"
#include "zeichnen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace bridges;

class Flaeche : public Oberflaeche {
  public:
    void leeren() override { linien = 0; }
    void linie(double, double, double, double, int) override { ++linien; }
    void kreis(double, double, double, int) override {}
    void invertieren(bool an) override { xor_ = an; }
    void kreuzzeiger(bool) override {}
    void anzahl(const std::string& t) override { anzahltext = t; }
    void zeichenknoepfe(int a) override { aktiv = a; }
    int16_t ausrichtung() const override { return art; }
    void melde(const Meldung& m) override { meldungen.push_back(m); }
    void pause(double) override {}

    int linien = 0;
    bool xor_ = false;
    std::string anzahltext;
    int aktiv = -1;
    int16_t art = mitte;
    std::vector<Meldung> meldungen;
};

// A closed polygon in the order of the outline list: code 0, pairs 1-2, code 6.
void ring(std::vector<Konturpunkt>& p, std::vector<std::pair<double, double>> ecken) {
    p.push_back({ecken[0].first, ecken[0].second, tground::konturanfang});
    for (std::size_t i = 1; i < ecken.size(); ++i) {
        p.push_back({ecken[i - 1].first, ecken[i - 1].second, tground::linienanfang});
        p.push_back({ecken[i].first, ecken[i].second, tground::linienende});
    }
    p.push_back({ecken[0].first, ecken[0].second, tground::konturende});
}

std::vector<Konturpunkt> buchstabeO() {
    std::vector<Konturpunkt> p;
    ring(p, {{0, 0}, {100, 0}, {100, 140}, {0, 140}});
    ring(p, {{20, 20}, {20, 120}, {80, 120}, {80, 20}});
    return p;
}

std::string crlf(std::initializer_list<std::string> zeilen) {
    std::string s;
    for (const auto& z : zeilen)
        s += z + "\r\n";
    return s;
}

class Stege : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner = std::filesystem::temp_directory_path() / ("stege_test_" + std::to_string(getpid()) + "_" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(ordner / "workfiles");
        e.programmordner = ordner.string() + "/";
        tground::Datei d;
        d.text = "OO I";
        d.faktorg = 0.5;
        tground::Zeichenblock o{"O", 120, 0, 0, 100, 140, buchstabeO(), {}};
        tground::Zeichenblock blank{" ", 60, 10000, 10000, -10000, -10000, {}, {}};
        std::vector<Konturpunkt> balken;
        ring(balken, {{0, 0}, {20, 0}, {20, 140}, {0, 140}});
        tground::Zeichenblock i{"I", 40, 0, 0, 20, 140, balken, {}};
        d.bloecke = {o, o, blank, i};
        tground::schreibe(datei("tground.dat"), d, true);
        schreibe("stegm.dat", crlf({" 73", " 0", " 79", " 0", "10000", "gjpqy"}));
        ASSERT_TRUE(ladetext(e, f));
        ASSERT_TRUE(ladezeichen(e, f, "O"));
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    std::filesystem::path datei(const char* name) const { return ordner / "workfiles" / name; }
    void schreibe(const char* name, const std::string& inhalt) {
        const std::string& s = inhalt;
        std::FILE* h = std::fopen(datei(name).c_str(), "wb");
        std::fwrite(s.data(), 1, s.size(), h);
        std::fclose(h);
    }

    // A click at a world point, as the window reports it: the button, then the move at that point.
    void klick(double wx, double wy, int button = linkertaste) {
        double px = 0, py = 0;
        inBild(e, wx, wy, px, py);
        Bild1_MouseDown(e, f, button, 0, px, py);
        Bild1_MouseMove(e, f, button, 0, px, py);
    }
    void ziehe(double x1, double y1, double x2, double y2) {
        klick(x1, y1);
        klick(x2, y2);
    }
    std::vector<std::string> meldetexte() const {
        std::vector<std::string> t;
        for (const auto& m : f.meldungen)
            t.push_back(m.titel + " | " + m.text);
        return t;
    }

    std::filesystem::path ordner;
    Stegeditor e;
    Flaeche f;
};

TEST_F(Stege, BridgeAcrossTheRingIsStoredFromCrossingToCrossing) {
    EXPECT_EQ(e.zeichenfolge, "OOI");
    EXPECT_EQ(e.konturpunkte.size(), 16u);
    // The view: the outline squared, 10 % margin, widened to 4:3.
    EXPECT_NEAR(e.sichtfenster.xmin, -62, 1e-6);
    EXPECT_NEAR(e.sichtfenster.xmax, 162, 1e-6);
    EXPECT_NEAR(e.sichtfenster.ymin, -14, 1e-9);
    EXPECT_NEAR(e.sichtfenster.ymax, 154, 1e-9);

    zeichnenstarten(e, f, frei);
    EXPECT_EQ(e.stegmodus, zeichnen);
    EXPECT_EQ(f.aktiv, 0);
    ziehe(-10, 70, 30, 70); // from the background into the hole
    EXPECT_TRUE(f.meldungen.empty());
    ASSERT_EQ(e.steganzahl, 1);
    const Steg& s = e.haltestege[0];
    EXPECT_NEAR(s.x1, 20, 1e-9) << "end 1 on the right of a horizontal bridge";
    EXPECT_NEAR(s.x2, 0, 1e-9);
    EXPECT_NEAR(s.y1, 70, 0.5);
    EXPECT_NEAR(s.y2, 70, 0.5);
    EXPECT_EQ(s.stegart, mitte);
    EXPECT_EQ(f.anzahltext, " 1");
    EXPECT_EQ(e.stegmodus, zeichnen) << "the mode stays for the next bridge";
    EXPECT_EQ(e.klickzahl, 0);
    EXPECT_FALSE(stegeunveraendert(e));

    // Drawn vertically from the bottom across the lower ring, with alignment L.
    f.art = links;
    zeichnenstarten(e, f, vertikal);
    ziehe(50, 30, 53, -10);
    ASSERT_EQ(e.steganzahl, 2);
    EXPECT_NEAR(e.haltestege[1].x1, 50, 1e-9) << "the vertical constraint keeps x";
    EXPECT_NEAR(e.haltestege[1].x2, 50, 1e-9);
    EXPECT_NEAR(e.haltestege[1].y1, 0, 1e-9) << "end 1 at the bottom";
    EXPECT_NEAR(e.haltestege[1].y2, 20, 1e-9);
    EXPECT_EQ(e.haltestege[1].stegart, links);
}

TEST_F(Stege, RefusedBridgesTellWhyAndLeaveTheBridgesAsTheyWere) {
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    ASSERT_EQ(e.steganzahl, 1);
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        std::vector<std::string> meldungen;
    } faelle[] = {
        {"touches nothing", -50, 70, -40, 70,
         {"Fehler: 2 Konturpunkte nötig. | Verarbeitung nicht möglich ! Der Haltesteg berührt keine Kontur !"}},
        {"one crossing only", -10, 100, 10, 100, {}},
        {"second click on the first point", 10, 100, 10, 100,
         {"Fehler: 2 Konturpunkte nötig. | Verarbeitung nicht möglich ! Der Haltesteg berührt keine Kontur !"}},
        {"same ends", -10, 70.1, 30, 70.1, {"Error | Gleiche Endpunkte !"}},
        {"crossing the first bridge", -10, 60, 30, 80, {"Error | Überschneidung !"}},
    };
    for (const auto& fall : faelle) {
        f.meldungen.clear();
        ziehe(fall.x1, fall.y1, fall.x2, fall.y2);
        EXPECT_EQ(meldetexte(), fall.meldungen) << fall.name;
        EXPECT_EQ(e.steganzahl, 1) << fall.name;
        EXPECT_EQ(e.klickzahl, 0) << fall.name;
        EXPECT_EQ(e.stegmodus, zeichnen) << fall.name;
        EXPECT_EQ(f.anzahltext, " 1") << fall.name;
    }
    // A right click during the rubber band ends the mode without a bridge.
    klick(-10, 100);
    EXPECT_EQ(e.klickzahl, 2);
    klick(30, 100, rechtetaste);
    EXPECT_EQ(e.stegmodus, ruhe);
    EXPECT_EQ(e.steganzahl, 1);
    EXPECT_EQ(e.gummiband.gezeichnet, 0);
}

TEST(Schnitte, ThreeHitsOnTwoContoursTakeTheNearestPairOrFail) {
    Stegeditor e;
    // Outer, inner, inner: the farthest pair lies on different contours, so the nearest outer-inner
    // pair wins.
    e.konturpunkte = buchstabeO();
    Schnittergebnis r;
    getcuts2(e, -10, 70, 50, 70, r);
    EXPECT_EQ(r.s, 2);
    EXPECT_EQ(r.er, 0);
    EXPECT_NEAR(std::min(r.xs1, r.xs2), 0, 1e-9);
    EXPECT_NEAR(std::max(r.xs1, r.xs2), 20, 1e-9);
    // Across the whole letter: the farthest pair is outer-outer.
    getcuts2(e, -10, 70, 110, 70, r);
    EXPECT_EQ(r.s, 2);
    EXPECT_NEAR(std::fabs(r.xs1 - r.xs2), 100, 1e-9);
    // Contours too far apart: no pair.
    e.konturpunkte.clear();
    ring(e.konturpunkte, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ring(e.konturpunkte, {{200000, 0}, {200010, 0}, {200010, 10}, {200000, 10}});
    r = Schnittergebnis{};
    getcuts2(e, 5, 5, 200015, 5, r);
    EXPECT_EQ(r.er, 1);
    EXPECT_EQ(r.s, 3);
}

// A closed outline of quadratic curves through the points `auf`; control point k lies between point k
// and point k + 1. In the order of the outline list: code 0, triples 3-4-5, code 6.
void kurvenring(std::vector<Konturpunkt>& p, std::vector<std::pair<double, double>> auf,
                std::vector<std::pair<double, double>> kontrolle) {
    p.push_back({auf[0].first, auf[0].second, tground::konturanfang});
    for (std::size_t k = 0; k < auf.size(); ++k) {
        const auto& e = auf[(k + 1) % auf.size()];
        p.push_back({auf[k].first, auf[k].second, tground::kurvenanfang});
        p.push_back({kontrolle[k].first, kontrolle[k].second, tground::kontrollpunkt});
        p.push_back({e.first, e.second, tground::kurvenende});
    }
    p.push_back({auf[0].first, auf[0].second, tground::konturende});
}

TEST(Schnitte, ACrossingAtAnOutlinePointCountsOnce) {
    // A bold round "O": outer ring through (50, 140), (100, 70), (50, 0), (0, 70), the hole through
    // (50, 120), (80, 70), (50, 20), (20, 70); and a diamond of straight lines.
    std::vector<Konturpunkt> rund;
    kurvenring(rund, {{50, 140}, {100, 70}, {50, 0}, {0, 70}}, {{100, 140}, {100, 0}, {0, 0}, {0, 140}});
    kurvenring(rund, {{50, 120}, {80, 70}, {50, 20}, {20, 70}}, {{80, 120}, {80, 20}, {20, 20}, {20, 120}});
    std::vector<Konturpunkt> raute;
    ring(raute, {{0, 50}, {50, 0}, {100, 50}, {50, 100}});
    struct Fall {
        const char* name;
        const std::vector<Konturpunkt>* umriss;
        double x1, y1, x2, y2;
        int16_t s;
        double ax, ay, bx, by; // the two ends, in either order, when s is 2
    };
    const std::vector<Fall> faelle = {
        {"down through the top points of both rings", &rund, 50, 150, 50, 110, 2, 50, 140, 50, 120},
        {"one pixel aside", &rund, 50.5, 150, 50.5, 110, 2, 50.5, 139.95, 50.5, 119.945},
        {"across the left points of both rings", &rund, -10, 70, 30, 70, 2, 0, 70, 20, 70},
        {"through the middle points of two flattened curves", &rund, 87.5, 130, 87.5, -10, 2, 87.5, 122.5, 87.5, 17.5},
        {"touching the top point only", &rund, 30, 140, 70, 140, 0, 0, 0, 0, 0},
        {"through two corners of the diamond", &raute, 50, -10, 50, 110, 2, 50, 0, 50, 100},
        {"through the first corner of the diamond", &raute, -10, 50, 110, 50, 2, 0, 50, 100, 50},
        {"touching a corner of the diamond", &raute, -10, 0, 110, 0, 0, 0, 0, 0, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Stegeditor e;
        e.konturpunkte = *fall.umriss;
        Schnittergebnis r;
        getcuts2(e, fall.x1, fall.y1, fall.x2, fall.y2, r);
        ASSERT_EQ(r.s, fall.s);
        EXPECT_EQ(r.er, 0);
        if (fall.s != 2)
            continue;
        EXPECT_EQ(r.k1, kreuzung);
        EXPECT_EQ(r.k2, kreuzung);
        const bool gleichrum = std::hypot(r.xs1 - fall.ax, r.ys1 - fall.ay) < 0.05;
        EXPECT_NEAR(gleichrum ? r.xs1 : r.xs2, fall.ax, 0.05);
        EXPECT_NEAR(gleichrum ? r.ys1 : r.ys2, fall.ay, 0.05);
        EXPECT_NEAR(gleichrum ? r.xs2 : r.xs1, fall.bx, 0.05);
        EXPECT_NEAR(gleichrum ? r.ys2 : r.ys1, fall.by, 0.05);
    }
}

TEST_F(Stege, EightBridgesPerCharacter) {
    zeichnenstarten(e, f, horizontal);
    for (int i = 0; i < 8; ++i)
        ziehe(-10, 30 + 10 * i, 30, 30 + 10 * i);
    ASSERT_EQ(e.steganzahl, 8);
    EXPECT_TRUE(f.meldungen.empty());
    ziehe(110, 50, 70, 50); // the ninth, on the right side: cut and tested, then refused
    EXPECT_EQ(meldetexte(), std::vector<std::string>{"Error | Maximal 8 Haltestege pro Zeichen !"});
    EXPECT_EQ(f.meldungen[0].symbol, Symbol::information);
    EXPECT_EQ(e.steganzahl, 8);
    EXPECT_EQ(e.stegmodus, ruhe);
    f.meldungen.clear();
    zeichnenstarten(e, f, frei);
    EXPECT_EQ(meldetexte(), std::vector<std::string>{"Error | Maximal 8 Haltestege pro Zeichen !"});
    EXPECT_EQ(e.stegmodus, ruhe);
}

TEST_F(Stege, DeleteSwapAndUndo) {
    // Without bridges the commands refuse.
    Command10_Click(e, f);
    Command4_Click(e, f);
    EXPECT_EQ(meldetexte(), std::vector<std::string>(2, "Abbruch | Befehl kann nicht ausgeführt werden ! Keine Haltesteg !"));
    EXPECT_EQ(e.stegmodus, ruhe);
    f.meldungen.clear();

    zeichnenstarten(e, f, horizontal);
    for (double y : {40.0, 70.0, 100.0})
        ziehe(-10, y, 30, y);
    ASSERT_EQ(e.steganzahl, 3);

    // "Zurück" after drawing takes back every bridge of that draw mode.
    Command7_Click(e, f);
    EXPECT_EQ(e.steganzahl, 0);
    zeichnenstarten(e, f, horizontal);
    for (double y : {40.0, 70.0, 100.0})
        ziehe(-10, y, 30, y);

    // Delete the first: the others keep their order.
    Command10_Click(e, f);
    EXPECT_EQ(e.stegmodus, loeschen);
    klick(1, 41); // near (0, 40)
    ASSERT_EQ(e.steganzahl, 2);
    EXPECT_NEAR(e.haltestege[0].y1, 70, 1e-9);
    EXPECT_NEAR(e.haltestege[1].y1, 100, 1e-9);
    klick(50, 130); // far from every end: nothing
    EXPECT_EQ(e.steganzahl, 2);

    // Swap three times: M -> R -> L -> M.
    Command4_Click(e, f);
    EXPECT_EQ(e.stegmodus, tauschen);
    std::vector<int16_t> arten;
    for (int i = 0; i < 3; ++i) {
        klick(19, 71);
        arten.push_back(e.haltestege[0].stegart);
    }
    EXPECT_EQ(arten, (std::vector<int16_t>{rechts, links, mitte}));

    // "Alles löschen", then "Zurück" twice: the bridges come back both times.
    Command6_Click(e, f);
    EXPECT_EQ(e.steganzahl, 0);
    Command7_Click(e, f);
    EXPECT_EQ(e.steganzahl, 2);
    Command6_Click(e, f);
    Command7_Click(e, f);
    Command7_Click(e, f);
    EXPECT_EQ(e.steganzahl, 2);
    EXPECT_TRUE(f.meldungen.empty());
}

TEST_F(Stege, ChangedBridgesGoIntoEveryBlockOfTheCharacter) {
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    ASSERT_TRUE(schreibestege(e, f, "O"));
    const tground::Datei d = tground::lese(datei("tground.dat"));
    ASSERT_EQ(d.bloecke.size(), 4u);
    EXPECT_EQ(d.bloecke[0].stege.size(), 1u);
    EXPECT_EQ(d.bloecke[1].stege, d.bloecke[0].stege);
    EXPECT_TRUE(d.bloecke[3].stege.empty());
    EXPECT_EQ(d.faktorg, 0.5);
    const auto zeilen = workfile::readAllLines(datei("tground.dat"));
    EXPECT_EQ(zeilen.size(), workfile::LineReader::fromText(tground::inhalt(d, false)).lineCount())
        << "nothing follows the last block";
    EXPECT_EQ(e.fontstege['O'][0].x1, 1);

    // Reloaded, the character counts as unchanged; a move above 0.001 changes it.
    ASSERT_TRUE(ladezeichen(e, f, "O"));
    EXPECT_TRUE(stegeunveraendert(e));
    e.haltestege[0].x1 += 0.0009;
    EXPECT_TRUE(stegeunveraendert(e));
    e.haltestege[0].x1 += 0.0002;
    EXPECT_FALSE(stegeunveraendert(e));
    // "o" is another character.
    ASSERT_TRUE(ladezeichen(e, f, "o"));
    EXPECT_EQ(e.steganzahl, 0);

    // A cut tground.dat is refused and changes nothing.
    ASSERT_TRUE(ladezeichen(e, f, "O"));
    std::string inhalt;
    for (const auto& z : zeilen)
        inhalt += z + "\r\n";
    schreibe("tground.dat", inhalt.substr(0, inhalt.size() / 2));
    f.meldungen.clear();
    EXPECT_FALSE(ladezeichen(e, f, "I"));
    EXPECT_EQ(meldetexte(), std::vector<std::string>{"Error | Dateizugriff  !"});
    EXPECT_TRUE(e.konturpunkte.empty()) << "no outline of another character to draw on";
    EXPECT_EQ(e.steganzahl, 0);
    EXPECT_TRUE(stegeunveraendert(e)) << "a character that could not be read is not written back";
}

// A character that cannot be loaded (here one with more bridge records than the table holds) must
// not be written back on the next character change: its bridges would be replaced by none, in
// tground.dat and in the store.
TEST_F(Stege, CharacterThatCannotBeLoadedKeepsItsBridgesOnTheNextChange) {
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    ASSERT_TRUE(schreibestege(e, f, "O"));
    tground::Datei d = tground::lese(datei("tground.dat"));
    d.bloecke[3].stege.assign(12, tground::Steg{0, 5, 10, 5, 20});
    tground::schreibe(datei("tground.dat"), d, false);
    e.fontstege['I'][0].x1 = 3; // "I" has bridges in the store

    // The scroll bar's order: changed bridges written, count reset, then the next character.
    ASSERT_TRUE(ladezeichen(e, f, "O"));
    ASSERT_TRUE(stegeunveraendert(e));
    e.steganzahl = 0;
    f.meldungen.clear();
    EXPECT_FALSE(ladezeichen(e, f, "I"));
    EXPECT_EQ(meldetexte(), std::vector<std::string>{"Error | Dateizugriff  !"});
    EXPECT_EQ(f.anzahltext, " 0");
    // A bridge drawn now finds no outline.
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    EXPECT_EQ(e.steganzahl, 0);
    // Leaving "I": nothing to write.
    EXPECT_TRUE(stegeunveraendert(e));
    EXPECT_EQ(tground::lese(datei("tground.dat")).bloecke[3].stege.size(), 12u);
    EXPECT_EQ(e.fontstege['I'][0].x1, 3);
}

TEST_F(Stege, StoreIsWrittenAndReadBackForTheSameFontStyleAndResolution) {
    schreibe("workfile.zkt", crlf({"DejaVu Sans", "OO I", "0", "1", " 2"}));
    ladestegdatei(e, f, 96);
    const auto store = datei("DejaVuSans2.96");
    EXPECT_EQ(e.stegdateipfad, store.string());
    EXPECT_TRUE(std::filesystem::exists(store)) << "created empty at start";
    EXPECT_EQ(std::filesystem::file_size(store), 0u);

    ASSERT_TRUE(ladezeichen(e, f, "O"));
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    ziehe(50, 30, 50, -10);
    ASSERT_TRUE(schreibestege(e, f, "O"));
    const std::array<Steg, stegslots> gezeichnet = e.haltestege;
    e.zeichenversatz['O'] = 10; // written with a shift of 10
    ASSERT_TRUE(sichernstegdatei(e, f));
    const auto zeilen = workfile::readAllLines(store);
    EXPECT_EQ(zeilen.size(), 256u + 2 * 5);

    // A later run with a new text: the store brings the bridges back into tground.dat, 10 higher
    // since this text's shift of "O" is 0.
    tground::Datei d = tground::lese(datei("tground.dat"));
    for (auto& b : d.bloecke)
        b.stege.clear();
    tground::schreibe(datei("tground.dat"), d, true);
    Stegeditor neu;
    neu.programmordner = e.programmordner;
    ASSERT_TRUE(ladetext(neu, f));
    ladestegdatei(neu, f, 96);
    ASSERT_TRUE(ladezeichen(neu, f, "O"));
    ASSERT_EQ(neu.steganzahl, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(neu.haltestege[i].x1, gezeichnet[i].x1);
        EXPECT_EQ(neu.haltestege[i].y1, gezeichnet[i].y1 + 10);
        EXPECT_EQ(neu.haltestege[i].y2, gezeichnet[i].y2 + 10);
    }
    EXPECT_EQ(tground::lese(datei("tground.dat")).bloecke[1].stege.size(), 2u) << "every O";

    // Another style or resolution is another store.
    Stegeditor anders;
    anders.programmordner = e.programmordner;
    ASSERT_TRUE(ladetext(anders, f));
    ladestegdatei(anders, f, 120);
    EXPECT_EQ(anders.fontstege['O'][0].x1, 0);

    // All bridges deleted: the store goes.
    Command6_Click(neu, f);
    ASSERT_TRUE(schreibestege(neu, f, "O"));
    ASSERT_TRUE(sichernstegdatei(neu, f));
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(Stege, DamagedStoreIsNeitherAppliedNorOverwritten) {
    schreibe("workfile.zkt", crlf({"Bad/../Font", "OO I", "0", "1", " 1"}));
    const std::string name = stegdatei::stegdateiname("Bad/../Font", 1, 96);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    const auto store = datei(name.c_str());
    schreibe(name.c_str(), crlf({" 9"}));
    ladestegdatei(e, f, 96);
    EXPECT_EQ(e.stegdateipfad, store.string()) << "the name stays inside workfiles/";
    EXPECT_EQ(e.fontstege['O'][0].x1, 0);
    zeichnenstarten(e, f, frei);
    ziehe(-10, 70, 30, 70);
    schreibestege(e, f, "O");
    EXPECT_TRUE(sichernstegdatei(e, f));
    EXPECT_EQ(workfile::readAllLines(store), std::vector<std::string>{" 9"});

    // Garbage lines read as 0 would put the blocks out of step and turn garbage into bridges:
    // here "O" would get a bridge from (0, 0) to (0, 0). Such a store is refused the same way.
    std::string muell;
    for (int code = 0; code < 'O'; ++code)
        muell += "x\r\n";
    muell += " 1\r\n";
    for (int i = 0; i < 5; ++i)
        muell += "\x01\xfe\r\n";
    for (int code = 'O' + 1; code < 256; ++code)
        muell += "#\r\n";
    schreibe(name.c_str(), muell);
    const auto vorher = workfile::readAllLines(datei("tground.dat"));
    ladestegdatei(e, f, 96);
    EXPECT_EQ(e.fontstege['O'][0].x1, 0);
    EXPECT_EQ(workfile::readAllLines(datei("tground.dat")), vorher) << "nothing applied";
    EXPECT_TRUE(sichernstegdatei(e, f));
    EXPECT_EQ(workfile::readAllLines(store).size(), 256u + 5) << "nor written back";

    // Without workfile.zkt the store has no name and saving says so.
    std::filesystem::remove(datei("workfile.zkt"));
    ladestegdatei(e, f, 96);
    f.meldungen.clear();
    EXPECT_FALSE(sichernstegdatei(e, f));
    EXPECT_EQ(meldetexte(), std::vector<std::string>{"Error | Dateizugriff  !"});
}

} // namespace
