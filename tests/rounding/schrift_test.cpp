// Rounding of typed lettering: texts in installed fonts taken over as the programs do it, every corner
// rounded by the panel with one radius. Whatever the panel reports, the drawing must stay free of
// crossings, of points where more than two ends meet and of open ends.
#include "schrifttext.h"

#include "geomlibladen.h"
#include "glaetten.h"
#include "schlichtglatt.h"
#include "verarbeite.h"
#include "schriftschnitt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr const char* kleinbuchstaben = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* grossbuchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct Schriftfall {
    const char* name;
    const char* schrift;
    const char* text;
    double hoehe;   // character height (mm)
    double radius;
};

void PrintTo(const Schriftfall& f, std::ostream* os) { *os << f.name; }

// The lettering rounded by the panel; not run when the font is not installed or a step of the chain
// failed (ausfall says which).
struct Lauf {
    bool gelaufen = false;
    schrifttext::Ausfall ausfall;
    schrifttext::Panelergebnis panel;
    schrifttext::Befund vorher, nachher;
};

Lauf runde(const char* schrift, const char* text, double hoehe, double radius) {
    Lauf l;
    schrifttext::Ordner o;
    auto m = schrifttext::lettering(o, schrift, text, hoehe, l.ausfall);
    if (!m)
        return l;
    l.gelaufen = true;
    l.vorher = schrifttext::pruefe(m->tabelle);
    l.panel = schrifttext::rundealle(*m, o, radius);
    l.nachher = schrifttext::pruefe(m->tabelle);
    return l;
}

std::string bericht(const Lauf& l) {
    std::ostringstream s;
    s << "before " << l.vorher.kreuzungen << "/" << l.vorher.mehrfachpunkte << "/" << l.vorher.offeneenden << " " << l.vorher.beispiel << "; "
      << l.panel.label13 << (l.panel.fehlgeschlagen ? " (undone)" : "") << "; " << l.nachher.kreuzungen
      << " crossings, " << l.nachher.mehrfachpunkte << " multiple points, " << l.nachher.offeneenden
      << " open ends " << l.nachher.beispiel;
    return s.str();
}

bool sauber(const schrifttext::Befund& b) { return b.kreuzungen == 0 && b.mehrfachpunkte == 0 && b.offeneenden == 0; }

class Schrift : public ::testing::TestWithParam<Schriftfall> {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
};

TEST_P(Schrift, RoundedLetteringHasNoCrossingsNorMultiplePoints) {
    const Schriftfall& f = GetParam();
    QUENZEL_SCHRIFTSCHNITT(f.schrift, glyphs::FontStyle::normal);

    const Lauf l = runde(f.schrift, f.text, f.hoehe, f.radius);
    if (!l.gelaufen) {
        ASSERT_TRUE(l.ausfall.schriftfehlt) << l.ausfall.grund;
        GTEST_SKIP() << l.ausfall.grund;
    }
    ASSERT_TRUE(sauber(l.vorher)) << "the lettering before the rounding: " << l.vorher.beispiel;
    EXPECT_FALSE(l.panel.fehlgeschlagen) << bericht(l);
    EXPECT_NE(l.panel.label13, "Gerundet: 0 Ecken") << bericht(l);
    EXPECT_TRUE(sauber(l.nachher)) << bericht(l);
}

INSTANTIATE_TEST_SUITE_P(
    Lettering, Schrift,
    ::testing::Values(
        // Two corners at the foot of the "r" planned together: the second finds its sides cut away.
        Schriftfall{"FreeSerifLowerCase", "FreeSerif", kleinbuchstaben, 20, 0.5},
        // The fillets in the inner corners of the "w" would cross its strokes.
        Schriftfall{"FreeMonoW", "FreeMono", "w", 20, 3},
        // Across the radii and the cases of other fonts.
        Schriftfall{"FreeSansUpperSmallRadius", "FreeSans", grossbuchstaben, 50, 0.15},
        Schriftfall{"DejaVuSansUpper", "DejaVu Sans", grossbuchstaben, 20, 1},
        Schriftfall{"DejaVuSerifLower", "DejaVu Serif", kleinbuchstaben, 10, 2},
        Schriftfall{"LiberationSansLowerLargeRadius", "Liberation Sans", kleinbuchstaben, 20, 3},
        Schriftfall{"LiberationMonoUpper", "Liberation Mono", grossbuchstaben, 50, 1.5}),
    [](const ::testing::TestParamInfo<Schriftfall>& i) { return std::string(i.param.name); });

// The fillet passes of the take-over (arc/arc and line/arc) against the plain scans of every pair and
// every radius, on the letters and digits of installed font faces as the intake hands them to them:
// the same drawing bit for bit.
struct Glattfall {
    const char* name;
    const char* schrift;
    glyphs::FontStyle stil;
};

void PrintTo(const Glattfall& f, std::ostream* os) { *os << f.name; }

class Glattschrift : public ::testing::TestWithParam<Glattfall> {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
};

TEST_P(Glattschrift, FilletPassesChangeTheLetteringAsThePlainScans) {
    const Glattfall& f = GetParam();
    QUENZEL_SCHRIFTSCHNITT(f.schrift, f.stil);

    schrifttext::Ordner o;
    schrifttext::Ausfall ausfall;
    if (!schrifttext::uebergabe(o, f.schrift, f.stil, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                20, ausfall)) {
        ASSERT_TRUE(ausfall.schriftfehlt) << ausfall.grund;
        GTEST_SKIP() << ausfall.grund;
    }
    using Pass = void (*)(editormodel::Modell&, const rounding::Glattwerte&, rounding::Bogenablage*);
    using Schlicht = void (*)(editormodel::Modell&, const rounding::Glattwerte&);
    int laeufe = 0;
    int32_t fillets = 0;
    // The pass on the model with the grid the intake hands on, its plain scan on a copy of the table
    // as the intake hands it over.
    const auto vergleich = [&](Pass pass, Schlicht schlicht) {
        return [&fillets, &laeufe, pass, schlicht](editormodel::Modell& m, const rounding::Glattwerte& g,
                                                   rounding::Bogenablage* ablage) {
            EXPECT_NE(ablage, nullptr);
            auto kopie = std::make_unique<editormodel::Modell>();
            editormodel::kopieretabelle(m.tabelle, kopie->tabelle);
            schlicht(*kopie, g);
            const int32_t vorher = m.tabelle.boegenanzahl;
            pass(m, g, ablage);
            EXPECT_EQ(schlichtglatt::unterschied(kopie->tabelle, m.tabelle), "");
            fillets += m.tabelle.boegenanzahl - vorher;
            ++laeufe;
        };
    };
    editorintake::Intakeschritte schritte;
    schritte.glattbb2 = vergleich([](editormodel::Modell& m, const rounding::Glattwerte& g,
                                     rounding::Bogenablage* a) { rounding::glattbb2(m, g, nullptr, a); },
                                  schlichtglatt::schlichtglattbb2);
    schritte.glattbl = vergleich([](editormodel::Modell& m, const rounding::Glattwerte& g,
                                    rounding::Bogenablage* a) { rounding::glattbl(m, g, nullptr, a); },
                                 schlichtglatt::schlichtglattbl);
    auto m = std::make_unique<editormodel::Modell>();
    const auto ordner = schrifttext::werk(o);
    ASSERT_TRUE(schrifttext::uebernimm(
        *m, o, [&](editormodel::Modell& mm) { editorintake::verarbeite(mm, ordner, schritte); }));
    EXPECT_EQ(laeufe, 2);
    EXPECT_GT(fillets, 100);
}

INSTANTIATE_TEST_SUITE_P(Lettering, Glattschrift,
                         ::testing::Values(Glattfall{"FreeSerifItalic", "FreeSerif", glyphs::FontStyle::italic},
                                           Glattfall{"DejaVuSans", "DejaVu Sans", glyphs::FontStyle::normal}),
                         [](const ::testing::TestParamInfo<Glattfall>& i) { return std::string(i.param.name); });

// Every font of the list, lower and upper case, at radii over the panel's range; run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*Sweep*'. Prints one line per run. SCHRIFT, when
// set, names the one font to run.
TEST(SchriftSweep, DISABLED_FontsCasesAndRadii) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    const char* schriften[] = {"FreeSerif",    "FreeMono",        "FreeSans",         "DejaVu Sans",
                               "DejaVu Serif", "Liberation Sans", "Liberation Serif", "Liberation Mono"};
    const double hoehen[] = {10, 20, 50};
    const double radien[] = {0.15, 0.3, 0.5, 1, 1.5, 2, 3};
    for (const char* schrift : schriften)
        QUENZEL_SCHRIFTSCHNITT(schrift, glyphs::FontStyle::normal);
    int fehler = 0;
    const char* nur = std::getenv("SCHRIFT");
    for (const char* schrift : schriften)
        for (const char* text : {kleinbuchstaben, grossbuchstaben})
            for (double h : hoehen)
                for (double r : radien) {
                    if (nur && std::string(nur) != schrift)
                        break;
                    const Lauf l = runde(schrift, text, h, r);
                    if (!l.gelaufen && l.ausfall.schriftfehlt) {
                        std::printf("skip %s: %s\n", schrift, l.ausfall.grund.c_str());
                        break;
                    }
                    if (!l.gelaufen) {
                        ++fehler;
                        std::printf("FAIL %s h %g: %s\n", schrift, h, l.ausfall.grund.c_str());
                        continue;
                    }
                    // Crossings the lettering had before are not the rounding's.
                    const bool vorher = l.vorher.kreuzungen > 0;
                    const bool gut = l.nachher.mehrfachpunkte == 0 && l.nachher.offeneenden == 0 &&
                                     (vorher || l.nachher.kreuzungen == 0);
                    fehler += !gut;
                    std::printf("%s %s %s h %g R %g: %s\n", !gut ? "FAIL" : (vorher ? "pre " : "ok  "), schrift,
                                text == kleinbuchstaben ? "lower" : "upper", h, r, bericht(l).c_str());
                    std::fflush(stdout);
                }
    EXPECT_EQ(fehler, 0);
}

} // namespace
