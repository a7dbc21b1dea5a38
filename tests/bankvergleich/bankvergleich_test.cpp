// The fast passes against their plain scans (whole-table scans written straight from the rules) on
// the drawings of the benchmarks, at a small size: the tables must agree bit for bit after every
// pass. The benchmarks run the same drawings at full size and show only a fingerprint of the result.
#include "bogenglaetten.h"
#include "eckenbank.h"
#include "einlaufbank.h"
#include "geomlibladen.h"
#include "glaetten.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "pflegebank.h"
#include "referenz.h"
#include "schlichtglatt.h"
#include "uebergang.h"
#include "verarbeite.h"
#include "verbinden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editormodel;

// A second model with the table and the settings the passes read.
std::unique_ptr<Modell> abbild(const Modell& m) {
    // The copy carries the table and the settings listed here; other fields of the new model keep
    // their defaults. A pass that begins to read a further setting needs it added here, or the two
    // sides of a comparison would run under different conditions.
    auto b = std::make_unique<Modell>();
    kopieretabelle(m.tabelle, b->tabelle);
    b->grenzen = m.grenzen;
    b->c3faktor = m.c3faktor;
    b->massfaktor = m.massfaktor;
    b->stegbreite = m.stegbreite;
    b->stegzusatz = m.stegzusatz;
    b->einobjekt = m.einobjekt;
    b->stegliste = m.stegliste;
    b->ausgangssatz = m.ausgangssatz;
    return b;
}

// The library path is set once, before the first test of the suite, so that it is in place when
// the first pass runs.
class Bankvergleich : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
};

// ------------------------------------------------------------------------------------------------
// The transition passes and the line-arc junction repair (corner-search benchmark).

struct Eckenbild {
    const char* name;
    // Draws into the table of a freshly made model, before abbild takes the copy for the plain
    // side.
    std::function<void(Elementtabelle&)> zeichne;
};

// The list is built on the first call and kept for the whole run, so the returned reference stays
// valid. Both corner tests walk the same drawings through it.
const std::vector<Eckenbild>& eckenbilder() {
    static const std::vector<Eckenbild> b = {
        {"halbkreise", [](Elementtabelle& t) { eckenbank::halbkreise(t, 600); }},
        {"stern", [](Elementtabelle& t) { eckenbank::stern(t, 300); }},
        {"sternverstreut", [](Elementtabelle& t) { eckenbank::sternverstreut(t, 300); }},
        {"linsen", [](Elementtabelle& t) { eckenbank::linsen(t, 200, 200); }},
        {"schriftzug", [](Elementtabelle& t) { schriftzug::schriftzug(t, 10); }},
    };
    return b;
}

// The four passes run one after another on the same pair of models, so a pass works on what the
// earlier ones left behind. That is why a mismatch ends the test with ASSERT: after it the two
// tables have different starting points and later comparisons would mean nothing.
TEST_F(Bankvergleich, TransitionPassesAsThePlainScans) {
    using Pass = void (*)(Modell&, const rounding::Glattwerte&, rounding::Bogenablage*);
    using Schlicht = void (*)(Modell&, const rounding::Glattwerte&);
    // The lambdas capture nothing and so convert to plain function pointers. They fix the third
    // argument of the fast passes at nullptr and leave the arc store as the one thing that varies
    // between the two runs of a drawing.
    const struct {
        const char* name;
        Pass schnell;
        Schlicht schlicht;
    } passen[] = {
        {"glattbb", [](Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* a) { rounding::glattbb(m, g, nullptr, a); },
         schlichtglatt::schlichtglattbb},
        {"glattlb", [](Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* a) { rounding::glattlb(m, g, nullptr, a); },
         schlichtglatt::schlichtglattlb},
        {"glattbb2", [](Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* a) { rounding::glattbb2(m, g, nullptr, a); },
         schlichtglatt::schlichtglattbb2},
        {"glattbl", [](Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* a) { rounding::glattbl(m, g, nullptr, a); },
         schlichtglatt::schlichtglattbl},
    };
    for (const Eckenbild& bild : eckenbilder())
        for (const bool weitergeben : {false, true}) {
            SCOPED_TRACE(std::string(bild.name) + (weitergeben ? ", arc-end grid handed on" : ""));
            auto a = std::make_unique<Modell>();
            bild.zeichne(a->tabelle);
            auto b = abbild(*a);
            // A third copy is needed because both a and b are changed by the passes; this one
            // keeps the drawing as it was for the check at the end.
            const auto vorher = abbild(*a);
            // The store lives for the four passes of one run and is made anew for the next, since
            // what it holds belongs to the table of this run. Without handing on, the passes get a
            // null pointer instead.
            rounding::Bogenablage ablage;
            for (const auto& p : passen) {
                p.schnell(*a, eckenbank::glattwerte(), weitergeben ? &ablage : nullptr);
                p.schlicht(*b, eckenbank::glattwerte());
                // An empty string means that the tables agree; otherwise the text describes the
                // difference and gtest prints it together with the pass name.
                ASSERT_EQ(schlichtglatt::unterschied(b->tabelle, a->tabelle), "") << p.name;
            }
            // Guards against an empty success: if no pass touched the drawing, the comparisons
            // above would agree without testing anything.
            EXPECT_NE(schlichtglatt::unterschied(vorher->tabelle, a->tabelle), "") << "the passes changed nothing";
        }
}

TEST_F(Bankvergleich, LineArcJunctionRepairAsThePlainScan) {
    for (const Eckenbild& bild : eckenbilder()) {
        SCOPED_TRACE(bild.name);
        auto a = std::make_unique<Modell>();
        // The limits are set before abbild is called, so that the copy for the plain scan carries
        // the same values.
        a->grenzen.rklein = 0.01;
        a->grenzen.rgross = 1000;
        bild.zeichne(a->tabelle);
        auto b = abbild(*a);
        editorops::korrigiereuebergang(*a, 1.0);
        pflegetest::refkorrigiereuebergang(*b, 1.0);
        EXPECT_EQ(schlichtglatt::unterschied(b->tabelle, a->tabelle), "");
    }
}

// ------------------------------------------------------------------------------------------------
// The repair passes (repair-pass benchmark): each on its own copy of the drawing.

TEST_F(Bankvergleich, RepairPassesAsThePlainScans) {
    // Unlike the transition passes, these do not build on each other: a pass starts from the
    // untouched template on both sides. A mismatch therefore spoils no later comparison, and
    // EXPECT is enough.
    const struct {
        const char* name;
        std::function<void(Modell&)> zeichne;
    } bilder[] = {
        {"schrift", [](Modell& m) { pflegebank::schrift(m, 3000); }},
        {"stern", [](Modell& m) { pflegebank::stern(m, 2000); }},
        {"geteiltekreise", [](Modell& m) { pflegebank::geteiltekreise(m, 200); }},
    };
    // The wrappers bring passes with different parameters to one signature and give both sides the
    // same values. The count that schliessluecken returns through its reference is dropped, and
    // refbogenjoin takes one argument fewer than bogenjoin.
    const struct {
        const char* name;
        std::function<void(Modell&)> schnell, schlicht;
    } passen[] = {
        {"schliessluecken", [](Modell& m) { int16_t g = 0; editorops::schliessluecken(m, g); },
         [](Modell& m) { int16_t g = 0; pflegetest::refschliessluecken(m, g); }},
        {"endenpass", [](Modell& m) { editorops::endenpass(m); }, [](Modell& m) { pflegetest::refendenpass(m); }},
        {"korrigiereuebergang", [](Modell& m) { editorops::korrigiereuebergang(m, 1.0); },
         [](Modell& m) { pflegetest::refkorrigiereuebergang(m, 1.0); }},
        {"bogenglaetten", [](Modell& m) { editorops::bogenglaetten(m); }, [](Modell& m) { pflegetest::refbogenglaetten(m); }},
        {"linienjoin", [](Modell& m) { editorops::linienjoin(m, 1.0); }, [](Modell& m) { pflegetest::reflinienjoin(m, 1.0); }},
        {"verbindelinien", [](Modell& m) { editorops::verbindelinien(m, 0); },
         [](Modell& m) { pflegetest::refverbindelinien(m, 0); }},
        {"bogenjoin", [](Modell& m) { editorops::bogenjoin(m, 1, 0); }, [](Modell& m) { pflegetest::refbogenjoin(m, 0); }},
    };
    for (const auto& bild : bilder) {
        auto vorlage = std::make_unique<Modell>();
        // Limits first, then the drawing, then the contour analysis on the finished elements; the
        // copies made below inherit all of it from the template.
        pflegebank::neuegrenzen(*vorlage);
        bild.zeichne(*vorlage);
        if (std::string(bild.name) != "stern")  // the star has its contour numbers
            konturanalyse(*vorlage);
        // An empty table would let all comparisons agree without any work being done.
        ASSERT_GT(vorlage->tabelle.elementanzahl(), 0) << bild.name;
        int wirkung = 0;
        for (const auto& p : passen) {
            SCOPED_TRACE(std::string(bild.name) + ", " + p.name);
            auto a = abbild(*vorlage), b = abbild(*vorlage);
            p.schnell(*a);
            p.schlicht(*b);
            EXPECT_EQ(schlichtglatt::unterschied(b->tabelle, a->tabelle), "");
            // Adds 1 when the fast pass changed its copy. A drawing need not give work to all of
            // the passes, but the check below demands that at least one of them had an effect.
            wirkung += !schlichtglatt::unterschied(vorlage->tabelle, a->tabelle).empty();
        }
        EXPECT_GT(wirkung, 0) << bild.name << ": no pass changed the drawing";
    }
}

// ------------------------------------------------------------------------------------------------
// The lettering intake (intake benchmark): every step that has a plain form runs it on a copy of the
// model as the intake hands it over, and the tables must agree after the step.

TEST_F(Bankvergleich, IntakeStepsAsThePlainScans) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<Modell>()> zeichne;
    } bilder[] = {
        {"Pipeline", [] { return einlaufbank::abzug(*einlaufbank::zeichnung(false, 2000)); }},
        {"Pipeline mit Faecher", [] { return einlaufbank::abzug(*einlaufbank::zeichnung(true, 2000, 300)); }},
        {"Balkenschriftzug", [] {
             // The drawing may live on the stack, because abzug returns a model of its own that
             // outlasts v.
             Modell v;
             einlaufbank::balkenschriftzug(v, 8, false);
             return einlaufbank::abzug(v);
         }},
        {"Balkenschriftzug mit Balken", [] {
             Modell v;
             einlaufbank::balkenschriftzug(v, 8, true);
             return einlaufbank::abzug(v);
         }},
    };
    // One work folder serves all drawings and is removed after the last of them.
    const auto ordner = einlaufbank::werkordner("quenzel-bankvergleich-");
    for (const auto& bild : bilder) {
        SCOPED_TRACE(bild.name);
        // Gets one entry for each compared run of a step, so a step that the intake calls twice
        // counts twice. It is declared ahead of the lambdas that refer to it.
        std::vector<std::string> verglichen;
        // The step `name` on the model, its plain form on a copy of it.
        const auto paar = [&verglichen](const char* name, std::function<void(Modell&)> schnell,
                                        std::function<void(Modell&)> schlicht) {
            // The name and both forms are copied into the returned function, since they are
            // parameters of paar and gone by the time the intake calls it. The list is held by
            // reference and outlives the steps in this loop body.
            return [&verglichen, name, schnell, schlicht](Modell& m) {
                // The copy is taken before either form runs. The plain form works on the copy and
                // the fast one on the real model, so the intake goes on with the fast result, and
                // the next step is compared from that state.
                auto b = abbild(m);
                schlicht(*b);
                schnell(m);
                EXPECT_EQ(schlichtglatt::unterschied(b->tabelle, m.tabelle), "") << name;
                verglichen.push_back(name);
            };
        };
        const auto glatt = [&paar](const char* name, editorintake::Intakeschritte::Glattpass schnell,
                                   void (*schlicht)(Modell&, const rounding::Glattwerte&)) {
            return [&paar, name, schnell, schlicht](Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* a) {
                // The pass gets its values and the arc store through this wrapper, as paar knows
                // only functions of a model. Capturing by reference is fine here because the
                // function from paar is called at once.
                paar(name, [&](Modell& x) { schnell(x, g, a); }, [&](Modell& x) { schlicht(x, g); })(m);
            };
        };
        editorintake::Intakeschritte s;
        // The default step is handed over by value before the member is overwritten, so the
        // wrapper calls the original pass and not itself.
        s.glattbb = glatt("glattbb", s.glattbb, schlichtglatt::schlichtglattbb);
        s.glattlb = glatt("glattlb", s.glattlb, schlichtglatt::schlichtglattlb);
        s.glattbb2 = glatt("glattbb2", s.glattbb2, schlichtglatt::schlichtglattbb2);
        s.glattbl = glatt("glattbl", s.glattbl, schlichtglatt::schlichtglattbl);
        s.bogenglaetten = paar("bogenglaetten", editorops::bogenglaetten, pflegetest::refbogenglaetten);
        s.endenpass = paar("endenpass", editorops::endenpass, pflegetest::refendenpass);
        // Here the step has a further argument that is known only at the call, so the pair is put
        // together anew each time with the value bound into both forms.
        s.korrigiereuebergang = [&paar](Modell& m, double t) {
            paar("korrigiereuebergang", [t](Modell& x) { editorops::korrigiereuebergang(x, t); },
                 [t](Modell& x) { pflegetest::refkorrigiereuebergang(x, t); })(m);
        };
        s.linienjoin = [&paar](Modell& m, double f) {
            paar("linienjoin", [f](Modell& x) { editorops::linienjoin(x, f); },
                 [f](Modell& x) { pflegetest::reflinienjoin(x, f); })(m);
        };
        auto m = bild.zeichne();
        editorintake::verarbeite(*m, ordner, s);
        EXPECT_GT(m->tabelle.elementanzahl(), 0);
        // If the intake skipped the replaced steps, no comparison would fail; at least four must
        // really have taken place.
        EXPECT_GE(verglichen.size(), 4u);
    }
    std::filesystem::remove_all(ordner);
}

} // namespace
