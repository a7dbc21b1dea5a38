// Lettering keeps its proportions without "Kontur einpassen": real text converted by the text-input
// program (DejaVu Sans) and laid out on the straight shape, measured against the exact extents of the
// font's own outlines; and on every shape the base line lands on the lower edge while descenders hang
// below it in proportion.
#include "engine.h"
#include "extents.h"
#include "glyphsource.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "schrifttestutil.h"
#include "shapeguides.h"
#include "workfile.h"
#include "schriftschnitt.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned bildschirmdpi = 96;

using layouttest::Ausdehnung;
using layouttest::konvertiere;
using layouttest::layoutausdehnung;
using layouttest::schriftausdehnung;

TEST(Proportionen, EveryCharacterOnTheStraightShapeKeepsTheRatioOfItsFont) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, bildschirmdpi);
    ASSERT_TRUE(font);
    // Without and with characters reaching below the base line.
    for (const std::string text : {"HOBEL", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Gep\xE4" "ck @ \xA7 jQy"}) {
        layouttest::Programmordner ordner;
        ASSERT_NO_FATAL_FAILURE(konvertiere(ordner, *font, text));
        auto m = ordner.modell();
        m.h = 50;
        m.formindex = 0;
        ASSERT_TRUE(layout::ladetground(m)) << text;
        ASSERT_TRUE(layout::schriftform(m)) << text;
        ASSERT_TRUE(m.meldungen.empty()) << text;

        double unten = 1e300, oben = -1e300;
        for (int32_t z = 1; z <= m.zeichenanzahl; ++z) {
            const auto code = static_cast<uint8_t>(text.at(z - 1));
            if (code == ' ')
                continue;
            const Ausdehnung soll = schriftausdehnung(font->outline(code).words);
            const Ausdehnung ist = layoutausdehnung(m, z);
            EXPECT_NEAR(ist.verhaeltnis() / soll.verhaeltnis(), 1, 0.002)
                << text << ": character " << z << " '" << text[z - 1] << "'";
            unten = std::min(unten, ist.ymin);
            oben = std::max(oben, ist.ymax);
        }
        // The highest point stands at h; the shown height is the true extent of the text.
        EXPECT_NEAR(oben, 50, 0.01) << text;
        EXPECT_NEAR(workfile::parseNumber(m.hoeheText), oben - unten, 0.02) << text;
    }
}

TEST(Proportionen, CharactersStandWhereTheFontsOwnAdvancesPutThem) {
    // Bold with accented capitals, blanks and the euro sign before a figure.
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::bold);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::bold, bildschirmdpi);
    ASSERT_TRUE(font);
    const std::string text = "\xC4pfel & \xD6l \x80" "5";
    layouttest::Programmordner ordner;
    ASSERT_NO_FATAL_FAILURE(konvertiere(ordner, *font, text));
    auto m = ordner.modell();
    m.h = 50;
    ASSERT_TRUE(layout::ladetground(m));
    ASSERT_TRUE(layout::schriftform(m));

    // The left end of every character's ink, in font pixels from the pen start and in the layout.
    const Ausdehnung erstesSoll = schriftausdehnung(font->outline(static_cast<uint8_t>(text[0])).words);
    const Ausdehnung erstesIst = layoutausdehnung(m, 1);
    const double massstab = (erstesIst.xmax - erstesIst.xmin) / (erstesSoll.xmax - erstesSoll.xmin);
    double stift = 0;
    double rechtsVorher = -1e300;
    for (int32_t z = 1; z <= m.zeichenanzahl; ++z) {
        const glyphs::GlyphOutline g = font->outline(static_cast<uint8_t>(text.at(z - 1)));
        if (text[z - 1] != ' ') {
            const Ausdehnung soll = schriftausdehnung(g.words);
            const Ausdehnung ist = layoutausdehnung(m, z);
            EXPECT_NEAR(ist.xmin, erstesIst.xmin + massstab * (stift + soll.xmin - erstesSoll.xmin), 0.005)
                << "character " << z;
            EXPECT_GT(ist.xmin, rechtsVorher) << "character " << z << " overlaps the one before";
            rechtsVorher = ist.xmax;
        }
        stift += g.advance;
    }
}

// Every shape without fitting over a text reaching 30 below the base line and 100 above it: the
// guide is the band of the part above the base line, a point on the base line lands on the lower
// edge at its x, the top on the upper edge, and a point below the base line lies below the lower
// edge by its share of the band.
struct Kante {
    double y;
    bool gefunden;
};

// Height of one side of the guide at x: the first line of that side reaching over x, else the first
// arc whose sweep passes over x (the sample x lie clear of the ends, so at most one point qualifies).
Kante kante(const layout::Layoutmodell& m, int16_t seite, double x) {
    for (int k = 0; k < m.formlinienanzahl; ++k) {
        const auto& l = m.formlinien[k];
        if (l.seite != seite || x < std::min(l.x1, l.x2) || x > std::max(l.x1, l.x2) || l.x1 == l.x2)
            continue;
        return {l.y1 + (x - l.x1) * (l.y2 - l.y1) / (l.x2 - l.x1), true};
    }
    const double grad = 57.2957795130823;
    for (int k = 0; k < m.formbogenanzahl; ++k) {
        const auto& b = m.formboegen[k];
        if (b.seite != seite || std::fabs(x - b.cx) > b.r)
            continue;
        const double d = std::sqrt(b.r * b.r - (x - b.cx) * (x - b.cx));
        for (const double y : {b.cy + d, b.cy - d}) {
            const double w = std::atan2(y - b.cy, x - b.cx) * grad;
            const double lauf = std::fmod(std::fmod(w - b.a1, 360.0) + 360.0, 360.0);
            if (lauf <= b.a2 - b.a1)
                return {y, true};
        }
    }
    return {0, false};
}

TEST(Proportionen, EveryShapePutsTheBaseLineOnTheLowerEdgeAndDescendersBelowIt) {
    const double xs[] = {25, 60, 140, 175};
    const double ys[] = {-30, 0, 40, 100};
    for (int16_t form = 0; form < layout::formenanzahl; ++form) {
        // Single points (a contour start closed on itself) are placed as they are, nothing inserted.
        layout::Layoutmodell m;
        auto punkt = [&](double x, double y) {
            m.konturpunkte.push_back({x, y, layout::konturanfang, 1, 130});
            m.konturpunkte.push_back({x, y, layout::konturende, 1, 130});
        };
        punkt(0, -30);
        punkt(200, 100);
        for (const double x : xs)
            for (const double y : ys)
                punkt(x, y);
        m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
        m.zeichenanzahl = 1;
        m.formindex = form;
        m.h = 50;
        m.H = 75;
        m.knotenposition = 10;
        ASSERT_TRUE(layout::schriftform(m)) << "shape " << form;
        ASSERT_EQ(m.punktanzahl, 36) << "shape " << form;

        // The guide is the one of the band from the base line to the top.
        layout::Layoutmodell band = m;
        band.formlinienanzahl = band.formbogenanzahl = band.knotenanzahl = 0;
        band.formanfang.fill(0);
        band.formende.fill(0);
        ASSERT_TRUE(layout::baueFuehrung(band, layout::Box{0, 0, 200, 100}));
        if (form == 6)
            band.formboegen[0].a1 += 1.0, band.formboegen[2].a1 += 1.0;
        if (form == 7)
            band.formboegen[0].a2 -= 1.0, band.formboegen[2].a2 -= 1.0;
        ASSERT_EQ(m.formlinienanzahl, band.formlinienanzahl) << "shape " << form;
        ASSERT_EQ(m.formbogenanzahl, band.formbogenanzahl) << "shape " << form;
        for (int k = 0; k < m.formlinienanzahl; ++k) {
            EXPECT_EQ(m.formlinien[k].y1, band.formlinien[k].y1) << "shape " << form << " line " << k;
            EXPECT_EQ(m.formlinien[k].y2, band.formlinien[k].y2) << "shape " << form << " line " << k;
        }
        for (int k = 0; k < m.formbogenanzahl; ++k) {
            EXPECT_EQ(m.formboegen[k].cy, band.formboegen[k].cy) << "shape " << form << " arc " << k;
            EXPECT_EQ(m.formboegen[k].r, band.formboegen[k].r) << "shape " << form << " arc " << k;
        }

        int32_t i = 4;
        for (const double x : xs) {
            const Kante u = kante(m, 0, x), o = kante(m, 1, x);
            ASSERT_TRUE(u.gefunden && o.gefunden) << "shape " << form << " x " << x;
            for (const double y : ys) {
                const double soll = u.y + (o.y - u.y) * y / 100;
                EXPECT_NEAR(m.konturpunkte[i].y, soll, 1e-6) << "shape " << form << " x " << x << " y " << y;
                if (form == 0) {
                    EXPECT_NEAR(m.konturpunkte[i].y, y, 1e-12) << "x " << x << " y " << y;
                }
                i += 2;
            }
        }
    }
}

} // namespace
