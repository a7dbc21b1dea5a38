// Real lettering from the text-input program (the text "Hob" in DejaVu Sans): laid out on a straight
// line, an arc and a wave, the base line of every character follows the lower edge of the band, and
// the records handed to the editor close and stay on the curves; on bands all but flat too.
#include "arcmeasure.h"
#include "engine.h"
#include "extents.h"
#include "handover.h"
#include "layouttestutil.h"
#include "schrifttestutil.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "workfile.h"

#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

struct Formfall {
    int16_t form;
    const char* name;
};

void PrintTo(const Formfall& f, std::ostream* os) { *os << f.name; }

class Schriftzug : public ::testing::TestWithParam<Formfall> {};

// Height of the lower edge at x, from the definition of the shape over the box 0 .. w, 0 .. t.
double unterkante(int16_t form, double x, double w, double t, double h, double H) {
    const double a = (H - h) * 0.5 * t / h;
    auto aufBogen = [x](const layout::Kreis& k, double nahe) {
        const double d = std::sqrt(k.r * k.r - (x - k.cx) * (x - k.cx));
        return std::fabs(k.cy + d - nahe) < std::fabs(k.cy - d - nahe) ? k.cy + d : k.cy - d;
    };
    switch (form) {
    case 9: {
        const double A = 2 * a;
        return aufBogen(layout::kreisdurch(0, 0, w, 0, w / 2, A), A);
    }
    case 6: {
        const double x1 = -0.1, b = w + 0.2;
        if (x <= x1 + 0.5 * b)
            return aufBogen(layout::kreisdurch(x1, 0, x1 + 0.5 * b, 0, x1 + 0.25 * b, a), 0);
        return aufBogen(layout::kreisdurch(x1 + 0.5 * b, 0, x1 + b, 0, x1 + 0.75 * b, -a), 0);
    }
    default:
        return 0;
    }
}

TEST_P(Schriftzug, BaseLineFollowsTheLowerEdgeAndTheRecordsClose) {
    const auto& f = GetParam();
    layouttest::Programmordner ordner;
    auto m = ordner.modell();
    ordner.schreibe("tground.dat", layouttest::liesDatei(layouttest::fixture("dejavu_hob.dat")));
    m.h = 10;
    m.H = 14;
    m.formindex = f.form;
    m.konturEinpassen = true;
    ASSERT_TRUE(layout::ladetground(m));
    // With fitting every character stands on y = 0; remember where its base points are.
    const double xmin = layout::gesamtbox(m).xmin;
    std::vector<double> basis;
    for (const auto& p : m.konturpunkte)
        if (p.y == 0 && p.code != layout::kontrollpunkt)
            basis.push_back(p.x - xmin);
    ASSERT_GE(basis.size(), 4u);
    const auto box = layout::gesamtbox(m);
    ASSERT_TRUE(layout::schriftform(m));
    ASSERT_TRUE(m.meldungen.empty());

    for (const double x : basis) {
        const double u = unterkante(f.form, x, box.xmax - box.xmin, box.ymax - box.ymin, m.h, m.H);
        bool gefunden = false;
        for (const auto& p : m.konturpunkte)
            gefunden = gefunden || (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - u) < 1e-6);
        EXPECT_TRUE(gefunden) << "base point at x " << x << " expected at y " << u;
    }

    layouttest::fertigstellen(m);
    const auto kurven = layouttest::kurvenDerListe(m);
    const auto gebogene = layouttest::gebogeneDerListe(m);
    ASSERT_TRUE(layout::sichernc3(m));
    ASSERT_TRUE(layout::schreibeworkrl(m));
    const auto konturen = layouttest::liesWorkrl(ordner.datei("workrl.dat"));
    // H, o and b: one, two and two contours, one object each.
    ASSERT_EQ(konturen.size(), 5u);
    EXPECT_EQ(konturen.front().objekt, 1);
    EXPECT_EQ(konturen.back().objekt, 3);
    const double c3 = workfile::parseNumber(layouttest::zeilen(ordner.lies("c3.dat")).at(0));
    layouttest::pruefeGeschlossen(konturen, c3);
    layouttest::pruefeBoegen(konturen, kurven, gebogene, c3, m.kleinlaenge);
}

TEST(Schriftformen, AnAlmostFlatBandKeepsTheRecordsClosed) {
    // With H within a hundredth of a millimetre of h the bent lines are all but straight: where the
    // middle lies on the chord, the circle through the three points is no arc from one end to the
    // other ("vwxyz47" in DejaVu Sans at h 50 on shape 7 came out open).
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, 96);
    ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) must be installed";
    layouttest::Programmordner ordner;
    layouttest::konvertiere(ordner, *font, "vwxyz47AVWX");
    const struct {
        double h, H;
    } hoehen[] = {{50, 50.0001}, {400, 400.001}};
    for (const int16_t form : {4, 6, 7, 9})
        for (const auto& hh : hoehen) {
            SCOPED_TRACE("shape " + std::to_string(form) + " h " + std::to_string(hh.h));
            auto m = ordner.modell();
            m.h = hh.h;
            m.H = hh.H;
            m.formindex = form;
            ASSERT_TRUE(layout::ladetground(m));
            ASSERT_TRUE(layout::schriftform(m));
            ASSERT_TRUE(m.meldungen.empty());
            layouttest::fertigstellen(m);
            ASSERT_TRUE(layout::sichernc3(m));
            ASSERT_TRUE(layout::schreibeworkrl(m));
            const double c3 = workfile::parseNumber(layouttest::zeilen(ordner.lies("c3.dat")).at(0));
            layouttest::pruefeGeschlossen(layouttest::liesWorkrl(ordner.datei("workrl.dat")), c3);
        }
}

INSTANTIATE_TEST_SUITE_P(Formen, Schriftzug,
                         ::testing::Values(Formfall{0, "straight"}, Formfall{9, "arc"}, Formfall{6, "wave"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
