// Stencil apertures in real lettering: characters typed in installed fonts go through the text input,
// the layout and the take-over; bridges are laid into them from the top of each counter, along the
// shortest way from each counter to the outline around it, and across the strokes. After the
// stencil step no material outside the strips may have changed and no outline may be open, whether
// a bridge was cut or counted as failed.
#include "checkkontur.h"
#include "fixtures.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "konturanalyse.h"
#include "schriftprobe.h"
#include "uebernahme.h"
#include "verarbeite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace editormodel;
using namespace schriftprobe;

namespace {

struct Lauf {
    int stege = 0;
    int stegfehler = 0;
    Urteil urteil;
    double kuerzestes = 0;  // the shortest element of the finished lettering, millimetres
};

double kuerzestes(const Elementtabelle& t) {
    double k = 1e300;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        k = std::min(k, std::hypot(t.linien[i].x2 - t.linien[i].x1, t.linien[i].y2 - t.linien[i].y1));
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen& b = t.boegen[i];
        double sweep = 0;
        bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, sweep);
        k = std::min(k, b.radius * sweep);
    }
    return k;
}

// One take-over of the text with bridges laid as given and moved by `versatz` working units to the
// right; false when the chain could not make the lettering.
bool laufe(const Auftrag& a, Lage lage, Lauf& l, double versatz = 0) {
    modelltest::Ordner p;
    if (!schreibe(p, a))
        return false;
    Modell roh;
    if (!ladeeditor(roh, werk(p), {}))
        return false;
    konturanalyse(roh);
    std::vector<schriftprobe::Steg> st = stege(roh.tabelle, lage);
    // Working units of the stencil step per unit of the records (height 200, bezugslaenge 0.015).
    const double arbeit = a.hoehe / 200 * 0.1 / 0.015;
    for (schriftprobe::Steg& e : st) {
        e.x1 += versatz / arbeit;
        e.x2 += versatz / arbeit;
    }
    schreibestege(p, st);
    l.stege = static_cast<int>(st.size());
    modelltest::Protokoll protokoll;
    Modell m(&protokoll);
    Uebernahmedienste d;
    d.verarbeite = [&](Modell& mm) {
        editorintake::Intakeschritte s;
        s.schablone = [&](Modell& x) {
            const std::vector<Sehne> vorher = sehnen(x.tabelle);
            editorintake::schablone(x);
            l.stegfehler = x.stegfehler;
            l.urteil = beurteile(vorher, x);
        };
        editorintake::verarbeite(mm, werk(p), s);
    };
    if (!ladeeditor(m, werk(p), d))
        return false;
    l.kuerzestes = kuerzestes(m.tabelle);
    return true;
}

const char* lagename(Lage l) {
    switch (l) {
    case Lage::vonoben:
        return "from the counter's top";
    case Lage::kuerzest:
        return "along the shortest way";
    case Lage::quer:
        return "across the strokes";
    case Lage::bisoben:
        return "up to the top";
    }
    return "";
}

class Schriftzug : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK); }
};

struct Fall {
    const char* familie;
    glyphs::FontStyle stil;
    const char* text;
    Lage lage;
    double versatz = 0;            // of the bridges, working units to the right
    bool allegeschnitten = false;  // every bridge must be cut
    bool rundbar = false;          // no element of the result shorter than the rounding takes
};

std::string beschreibe(const Fall& f) {
    std::ostringstream s;
    s << f.familie << (f.stil == glyphs::FontStyle::bold ? " bold" : f.stil == glyphs::FontStyle::italic ? " italic" : "")
      << " \"" << f.text << "\" " << lagename(f.lage);
    return s.str();
}

void pruefe(const Fall& f) {
    SCOPED_TRACE(beschreibe(f));
    if (!installiert(f.familie)) {
        std::cout << "[  SKIPPED ] " << f.familie << " is not installed\n";
        return;
    }
    Auftrag a;
    a.familie = f.familie;
    a.stil = f.stil;
    a.text = f.text;
    Lauf l;
    ASSERT_TRUE(laufe(a, f.lage, l, f.versatz));
    ASSERT_GT(l.stege, 0);
    if (std::getenv("QUENZEL_STEGSWEEP") != nullptr)
        std::cout << beschreibe(f) << ": " << l.stegfehler << "/" << l.stege << " failed, outside " << l.urteil.fremd
                  << ", open " << l.urteil.offen << ", shortest " << l.kuerzestes << "\n";
    EXPECT_EQ(l.urteil.fremd, 0) << "material changed outside the strips, first at " << l.urteil.fx << " "
                                 << l.urteil.fy << " (" << l.stegfehler << " of " << l.stege
                                 << " bridges failed)";
    EXPECT_EQ(l.urteil.offen, 0) << l.stegfehler << " of " << l.stege << " bridges failed";
    if (f.allegeschnitten) {
        EXPECT_EQ(l.stegfehler, 0);
    }
    if (f.rundbar) {
        EXPECT_GE(l.kuerzestes, 0.02) << l.stegfehler << " of " << l.stege << " bridges failed";
    }
}

} // namespace

TEST_F(Schriftzug, ABridgeEndingAtACornerRemovesNothingBeyondItsStrip) {
    const Fall faelle[] = {
        // The shortest way from the counter ends at the corner of bowl and stem; one strip edge
        // passes the corner and meets the stem's far side.
        {"DejaVu Sans", glyphs::FontStyle::normal, "d", Lage::kuerzest},
        // Across the left stroke just below the bar: the upper strip edge runs inside the bar and
        // meets the outline only at the far right, and the bar's lower edge lies in the band.
        {"Liberation Serif", glyphs::FontStyle::normal, "e", Lage::quer},
        // Both counters to the top: the strips overlap, and the second bridge's upper end lies in
        // the gap of the first; its base line finds the outline only at the letter's foot.
        {"DejaVu Sans", glyphs::FontStyle::normal, "B", Lage::bisoben},
        {"DejaVu Serif", glyphs::FontStyle::normal, "8", Lage::bisoben},
    };
    for (const Fall& f : faelle)
        pruefe(f);
}

TEST_F(Schriftzug, ABridgeEndBesideAJunctionFindsTheOutlineThere) {
    const Fall faelle[] = {
        // A vertical bridge through the middle of the symmetric counter, where a line and an arc
        // meet at the counter's top, drawn a little beside that junction.
        {"FreeMono", glyphs::FontStyle::normal, "0", Lage::vonoben, 0.002, true},
        {"FreeMono", glyphs::FontStyle::normal, "0", Lage::vonoben, 0.004, true},
    };
    for (const Fall& f : faelle)
        pruefe(f);
}

TEST_F(Schriftzug, TheStencilStepLeavesNoElementTooShortForTheRounding) {
    // Vertical bridges whose strip edges meet the outline just beside a junction split off arc
    // pieces shorter than the 0.02 mm the rounding takes.
    const Fall faelle[] = {
        {"DejaVu Serif", glyphs::FontStyle::italic, "D", Lage::vonoben, 0, false, true},
        {"DejaVu Serif", glyphs::FontStyle::bold, "&", Lage::vonoben, 0, false, true},
        {"Liberation Serif", glyphs::FontStyle::normal, "0", Lage::vonoben, 0, false, true},
        {"DejaVu Sans", glyphs::FontStyle::italic, "8", Lage::vonoben, 0, false, true},
    };
    for (const Fall& f : faelle)
        pruefe(f);
}

TEST_F(Schriftzug, AGlyphWithAContourOfTwoPointsArrivesClosed) {
    // The "l" of Liberation Mono 2 holds a contour that runs from the stem's edge straight down and
    // back: two opposite lines on top of each other, one end among the stem's ends. The lettering
    // arrives without an open end, with or without bridges.
    const std::string datei = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
    if (!std::filesystem::exists(datei))
        GTEST_SKIP() << datei << " is missing (fonts-liberation2)";
    for (const double hoehe : {8.0, 20.0, 300.0}) {
        for (const bool mitstegen : {false, true}) {
            SCOPED_TRACE(std::to_string(hoehe) + (mitstegen ? " mm with bridges" : " mm"));
            Auftrag a;
            a.datei = datei;
            a.text = "jkl";
            a.hoehe = hoehe;
            modelltest::Ordner p;
            ASSERT_TRUE(schreibe(p, a));
            if (mitstegen) {
                Modell roh;
                ASSERT_TRUE(ladeeditor(roh, werk(p), {}));
                konturanalyse(roh);
                schreibestege(p, stege(roh.tabelle, Lage::quer));
            }
            modelltest::Protokoll protokoll;
            Modell m(&protokoll);
            Uebernahmedienste d;
            d.verarbeite = [&](Modell& mm) { editorintake::verarbeite(mm, werk(p)); };
            ASSERT_TRUE(ladeeditor(m, werk(p), d));
            EXPECT_EQ(protokoll.meldungen(), std::vector<std::string>{});
            editorops::checkkontur(m);
            EXPECT_EQ(m.eckenanzahl, 0);
        }
    }
}

// The larger sweep over fonts, styles, characters and the three ways of laying bridges; run by hand
// (QUENZEL_STEGSWEEP=1), it prints every case that fails and a summary.
TEST_F(Schriftzug, SweepOverFonts) {
    if (std::getenv("QUENZEL_STEGSWEEP") == nullptr)
        GTEST_SKIP() << "set QUENZEL_STEGSWEEP=1 to run the sweep";
    const std::pair<const char*, glyphs::FontStyle> schriften[] = {
        {"DejaVu Sans", glyphs::FontStyle::normal},      {"DejaVu Sans", glyphs::FontStyle::bold},
        {"DejaVu Sans", glyphs::FontStyle::italic},      {"DejaVu Serif", glyphs::FontStyle::normal},
        {"DejaVu Serif", glyphs::FontStyle::bold},       {"DejaVu Serif", glyphs::FontStyle::italic},
        {"Liberation Sans", glyphs::FontStyle::normal},  {"Liberation Sans", glyphs::FontStyle::bold},
        {"Liberation Sans", glyphs::FontStyle::italic},  {"Liberation Serif", glyphs::FontStyle::normal},
        {"Liberation Serif", glyphs::FontStyle::bold},   {"Liberation Serif", glyphs::FontStyle::italic},
        {"FreeSerif", glyphs::FontStyle::normal},        {"FreeMono", glyphs::FontStyle::normal},
    };
    const char* zeichen = std::getenv("QUENZEL_STEGSWEEP_ZEICHEN");
    const std::string alle = zeichen != nullptr ? zeichen
                                                : "ABDKMOPQRWXabdegkmopqswx04689$&%@";
    int faelle = 0, schlecht = 0, fehlgeschlagen = 0, stegeinsgesamt = 0, kurz = 0;
    for (const auto& [familie, stil] : schriften) {
        if (!installiert(familie))
            continue;
        for (const char c : alle)
            for (const Lage lage : {Lage::vonoben, Lage::kuerzest, Lage::quer, Lage::bisoben}) {
                Auftrag a;
                a.familie = familie;
                a.stil = stil;
                a.text = std::string(1, c);
                Lauf l;
                const Fall f{familie, stil, a.text.c_str(), lage};
                if (!laufe(a, lage, l) || l.stege == 0)
                    continue;
                ++faelle;
                stegeinsgesamt += l.stege;
                fehlgeschlagen += l.stegfehler;
                const bool falsch = l.urteil.fremd != 0 || l.urteil.offen != 0;
                schlecht += falsch;
                kurz += l.kuerzestes < 0.02;
                if (falsch || l.kuerzestes < 0.02)
                    std::cout << beschreibe(f) << ": outside " << l.urteil.fremd << " at " << l.urteil.fx << " "
                              << l.urteil.fy << ", open " << l.urteil.offen << ", failed " << l.stegfehler << "/"
                              << l.stege << ", shortest " << l.kuerzestes << " mm\n";
            }
    }
    std::cout << faelle << " cases, " << stegeinsgesamt << " bridges, " << fehlgeschlagen << " failed, " << schlecht
              << " cases with material changed outside a strip or open ends, " << kurz
              << " with an element below 0.02 mm\n";
    EXPECT_EQ(schlecht, 0);
}
