// The checks of the twenty shape dialogs, over the whole shape table.
#include "formtabelle.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using layout::Formart;

// Presses the accept button of every shape dialog with typed texts and compares the outcome with
// the expected message or the stored sizes. druecke builds a fresh model, runs formuebernahme on
// it and returns the verdict together with the model; erwarteAbgelehnt and erwarteAngenommen then
// check both. Shape 0 takes only h, in the first text; the others take H first and h second. They
// fall into ratio shapes, where H is at most 6 h, and width shapes, where the text width limits H.
// The remaining tests read the shape table, the sketches and the field texts directly.
const char *const hoehe1 = "Zeichenhöhe 8 bis 1000 mm ! Wert(e) bitte ändern.";
const char *const hoehe2 = "Zeichenhöhe 8 bis 1000 mm ! Bitte ändern.";
const char *const groesser = "H muß größer als h sein ! Bitte ändern.";
const char *const verhaeltnis = "Maximales Verhältnis H/h = 6. Maße H oder h bitte ändern !";
const char *const breite = "Bitte verkleinern Sie den Wert für H oder vergrößern Sie den Wert für h !";

// The state before a press. A refused press has to leave exactly these values, so modell and
// erwarteAbgelehnt both take them from here.
struct Vorher {
    int16_t formindex = 7;
    double h = 100, H = 130;
};

layout::Layoutmodell modell() {
    layout::Layoutmodell m;
    const Vorher v;
    m.formindex = v.formindex;
    m.h = v.h;
    m.H = v.H;
    return m;
}

// One press on "Übernehmen" of shape k with Text1 = t1, Text2 = t2 and a layout width of 200 at h 100.
struct Ergebnis {
    layout::Formpruefung p;
    layout::Layoutmodell m;
};
Ergebnis druecke(int16_t k, const std::string &t1, const std::string &t2) {
    // Each press starts from a new model, so no case depends on the one before it.
    Ergebnis e{{}, modell()};
    e.p = layout::formuebernahme(e.m, k, t1, t2, " 200");
    return e;
}

// A refusal needs the right title and text, and must leave shape, h and H untouched.
void erwarteAbgelehnt(const Ergebnis &e, int16_t k, const char *titel, const char *text, const std::string &fall) {
    const Vorher v;
    EXPECT_FALSE(e.p.angenommen) << "shape " << k << ": " << fall;
    EXPECT_EQ(e.p.meldung.titel, titel) << "shape " << k << ": " << fall;
    EXPECT_EQ(e.p.meldung.text, text) << "shape " << k << ": " << fall;
    EXPECT_EQ(e.m.formindex, v.formindex) << "shape " << k << ": " << fall;
    EXPECT_EQ(e.m.h, v.h) << "shape " << k << ": " << fall;
    EXPECT_EQ(e.m.H, v.H) << "shape " << k << ": " << fall;
}

// The message text is added to the output so that an unexpected refusal shows its reason.
void erwarteAngenommen(const Ergebnis &e, int16_t k, double h, double H, const std::string &fall) {
    EXPECT_TRUE(e.p.angenommen) << "shape " << k << ": " << fall << " " << e.p.meldung.text;
    EXPECT_EQ(e.m.formindex, k) << "shape " << k << ": " << fall;
    EXPECT_DOUBLE_EQ(e.m.h, h) << "shape " << k << ": " << fall;
    EXPECT_DOUBLE_EQ(e.m.H, H) << "shape " << k << ": " << fall;
}

TEST(Formdialoge, TheTableNamesTheWindowsAndKindsOfTheTwentyShapes) {
    const char *fenster[] = {"form12", "form13", "form14", "form23", "form17", "form18", "form19",
                             "form20", "form15", "form21", "form25", "form31", "form30", "form33",
                             "form34", "form35", "form36", "form37", "form38", "form39"};
    // These nine are the width shapes; with shape 0 as the height shape, the other ten are ratio
    // shapes.
    const std::set<int> breit{4, 5, 6, 7, 9, 10, 13, 14, 15};
    for (int16_t k = 0; k < layout::formanzahl; ++k) {
        const auto &e = layout::formeintrag(k);
        EXPECT_STREQ(e.fenster, fenster[k]);
        const Formart art = k == 0 ? Formart::hoehe : breit.count(k) ? Formart::breite : Formart::verhaeltnis;
        EXPECT_EQ(e.art, art) << k;
        // The leading blank in the label of shape 1 is part of the expected text.
        EXPECT_STREQ(e.beschriftung1, k == 0 ? "h:" : k == 1 ? " H:" : "H:");
        EXPECT_STREQ(e.grenzen, k == 0 ? "" : art == Formart::breite ? "h: 8 bis 1000 mm" : "H, h: 8 bis 1000 mm");
        const auto s = layout::formskizze(k);
        EXPECT_FALSE(s.unten.empty()) << k;
        // Shape 0 has a single dimension to show, the others have both H and h.
        EXPECT_EQ(s.pfeile.size(), k == 0 ? 1u : 2u) << k;
    }
    EXPECT_STREQ(layout::formeintrag(6).anfangH, "140");
    EXPECT_STREQ(layout::formeintrag(7).anfangH, "100");
    EXPECT_STREQ(layout::formeintrag(4).anfangH, "150");
    EXPECT_STREQ(layout::formeintrag(3).anfangH, "130");
}

TEST(Formdialoge, HeightLimitsOfEveryShape) {
    for (int16_t k = 0; k < layout::formanzahl; ++k) {
        const auto &e = layout::formeintrag(k);
        // Shapes 0, 1 and 4 use the longer wording of the height message, the rest the shorter
        // one.
        const char *meldung = k == 1 || k == 0 || k == 4 ? hoehe1 : hoehe2;
        EXPECT_STREQ(e.hoehenmeldung, meldung) << k;
        if (e.art == Formart::hoehe) {
            // The height shape derives H as 1.2 h, so 8 gives 9.6. Both limits, 8 and 1000, belong
            // to the accepted range.
            erwarteAngenommen(druecke(k, "8", ""), k, 8, 9.6, "h = 8");
            erwarteAngenommen(druecke(k, "1000", ""), k, 1000, 1200, "h = 1000");
            erwarteAngenommen(druecke(k, "50", ""), k, 50, 60, "h = 50 stores H = 60");
            for (const char *falsch : {"7.99", "1000.01", "", "abc", "7,9"})
                erwarteAbgelehnt(druecke(k, falsch, ""), k, "Exit", meldung, std::string("h = ") + falsch);
            continue;
        }
        // H is the first argument and h the second, so this is h = 8 with H just above it.
        erwarteAngenommen(druecke(k, "9", "8"), k, 8, 9, "h = 8");
        // Width shapes limit only h to 1000. At h = 1000 the width 200 grows to 2000, which allows
        // 600 more, so H = 1001 is accepted.
        if (e.art == Formart::breite)
            erwarteAngenommen(druecke(k, "1001", "1000"), k, 1000, 1001, "h = 1000");
        else // h = 1000 passes the height check; H cannot exceed it within its own limit.
            erwarteAbgelehnt(druecke(k, "1000", "1000"), k, "Exit", groesser, "h = H = 1000");
        for (const char *falsch : {"7.99", "1000.5", ""})
            erwarteAbgelehnt(druecke(k, "120", falsch), k, "Exit", meldung, std::string("h = ") + falsch);
    }
}

TEST(Formdialoge, RatioShapesAllowHUpToSixTimesH) {
    for (int16_t k : {1, 2, 3, 8, 11, 12, 16, 17, 18, 19}) {
        // H has to be greater than h; equal values are already refused.
        erwarteAbgelehnt(druecke(k, "100", "100"), k, "Exit", groesser, "H = h");
        // Six times h is still allowed, while 600.01 at h = 100 is not.
        erwarteAngenommen(druecke(k, "600", "100"), k, 100, 600, "H = 6 h");
        erwarteAbgelehnt(druecke(k, "600.01", "100"), k, "Info", verhaeltnis, "H above 6 h");
        erwarteAbgelehnt(druecke(k, "1001", "900"), k, "Exit", layout::formeintrag(k).hoehenmeldung, "H = 1001");
        // With H = 7 and h = 100 the height message appears and not the one about H being greater
        // than h, so the range check comes first.
        erwarteAbgelehnt(druecke(k, "7", "100"), k, "Exit", layout::formeintrag(k).hoehenmeldung, "H = 7");
    }
}

TEST(Formdialoge, WidthShapesAllowHAboveHByAShareOfTheTextWidth) {
    for (int16_t k : {4, 5, 6, 7, 9, 10, 13, 14, 15}) {
        // Width 200 at h = 100: allowance 60, limit H = 160.1.
        erwarteAngenommen(druecke(k, "160.1", "100"), k, 100, 160.1, "the limit itself");
        // The limit is h + 0.3 * width + 0.1, here 100 + 60 + 0.1. The label names 160, without
        // the extra 0.1.
        Ergebnis ueber = druecke(k, "160.2", "100");
        erwarteAbgelehnt(ueber, k, "Info", breite, "above the limit");
        EXPECT_EQ(ueber.p.meldung.symbol, layout::Symbol::information);
        EXPECT_TRUE(ueber.p.label4gesetzt);
        EXPECT_EQ(ueber.p.label4, "Maximaler Wert für H: 160") << k;
        // Doubling h doubles the width the check uses: allowance 120.
        erwarteAngenommen(druecke(k, "319.9", "200"), k, 200, 319.9, "h doubled");
        // At h = 200 the width counts as 400, so the allowance is 120 and the label reads 320.
        EXPECT_EQ(druecke(k, "320.2", "200").p.label4, "Maximaler Wert für H: 320");
        Ergebnis gleich = druecke(k, "100", "100");
        erwarteAbgelehnt(gleich, k, "Exit", groesser, "H = h");
        EXPECT_EQ(gleich.p.label4, "") << "Label4 is cleared";
        // An empty label that is marked as set differs from one left alone: the dialog has to wipe
        // an older hint.
        EXPECT_TRUE(gleich.p.label4gesetzt);
        EXPECT_EQ(gleich.p.meldung.symbol, layout::Symbol::kritisch);
    }
    // The shown value is rounded to one decimal: width 123.45 at h 100 allows 37.035.
    layout::Layoutmodell m = modell();
    // 123.45 * 0.3 = 37.035 gives 137.035, shown as 137 with no decimal; 124.45 * 0.3 = 37.335
    // gives 137.335, shown as 137.3. H = 200 lies above both limits, so the label is filled each
    // time.
    EXPECT_EQ(layout::formuebernahme(m, 5, "200", "100", " 123.45").label4, "Maximaler Wert für H: 137");
    EXPECT_EQ(layout::formuebernahme(m, 5, "200", "100", " 124.45").label4, "Maximaler Wert für H: 137.3");
}

TEST(Formdialoge, FieldsShowTheStoredValuesOrTheInitialTexts) {
    layout::Layoutmodell m;
    m.h = 50;
    m.H = 75.5;
    // Shape 0 shows h in the first field and leaves the second empty; the others show H and then
    // h. Stored positive numbers are written with a leading blank.
    EXPECT_EQ(layout::formfelder(m, 0), (std::pair<std::string, std::string>{" 50", ""}));
    EXPECT_EQ(layout::formfelder(m, 6), (std::pair<std::string, std::string>{" 75.5", " 50"}));
    // A stored 0 counts as not set, so the initial texts appear, and these have no leading blank.
    m.h = 0;
    m.H = 0;
    EXPECT_EQ(layout::formfelder(m, 0), (std::pair<std::string, std::string>{"100", ""}));
    EXPECT_EQ(layout::formfelder(m, 6), (std::pair<std::string, std::string>{"140", "100"}));
}

// Typed texts that are no height at all, or a number beyond the range of a double, are refused with the
// shape's height message; nothing escapes the check.
TEST(Formdialoge, HostileTextsAreRefusedWithTheHeightMessage) {
    for (int16_t k = 0; k < layout::formanzahl; ++k) {
        const char *meldung = layout::formeintrag(k).hoehenmeldung;
        // Some of these are readable numbers outside 8 to 1000, such as 1e308 or -0; others
        // overflow a double or are no plain number.
        for (const char *falsch : {"1e400", "-1e400", "1e308", "-0", "nan", "inf", " ", "5e999"}) {
            const std::string fall = std::string("h = ") + falsch;
            if (layout::formeintrag(k).art == Formart::hoehe) {
                erwarteAbgelehnt(druecke(k, falsch, ""), k, "Exit", meldung, fall);
                continue;
            }
            erwarteAbgelehnt(druecke(k, "120", falsch), k, "Exit", meldung, fall);
        }
        if (layout::formeintrag(k).art == Formart::verhaeltnis) {
            // Ratio shapes check H against the height range as well, so an overflow in either
            // direction ends in the height message.
            erwarteAbgelehnt(druecke(k, "1e400", "100"), k, "Exit", meldung, "H = 1e400");
            erwarteAbgelehnt(druecke(k, "-1e400", "100"), k, "Exit", meldung, "H = -1e400");
        } else if (layout::formeintrag(k).art == Formart::breite) {
            // Width shapes have no height check on H. A huge positive H therefore fails at the
            // width limit, and a huge negative one earlier, at the comparison with h.
            erwarteAbgelehnt(druecke(k, "1e400", "100"), k, "Info", breite, "H = 1e400");
            erwarteAbgelehnt(druecke(k, "-1e400", "100"), k, "Exit", groesser, "H = -1e400");
        }
    }
}

} // namespace
