// The preview drawing on its own: the repair of unusable bent lines, arcs through angle 0, and the
// inverted outline that a second drawing takes away.
#include "vorschau.h"

#include "picturebox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layout::Konturpunkt;

class Vorschautest : public ::testing::Test {
  protected:
    // The view is 160 by 120 units on 640 by 480 pixels, so both axes have 4 pixels a unit, and y
    // = 0 falls on row 240. Pixel counts and rows in the tests below rest on this scale unless a
    // test sets its own view.
    Vorschautest() : vorschau(bild, m, w, s) {
        bild.setFixedSize(640, 480);
        s.sicht = {-20, 140, -60, 60};
    }

    // A line from (0, 0) to (100, 0) bent through its middle point (50, d).
    void gebogeneLinie(double d) {
        // The middle point stands twice, first as mittelpunkt and then as the linienanfang of the
        // second half, so one bent line takes four entries. A test that looks for the repair reads
        // entry 1.
        m.konturpunkte = {
            Konturpunkt{0, 0, layout::linienanfang, 1, 0}, Konturpunkt{50, d, layout::mittelpunkt, 1, 0},
            Konturpunkt{50, d, layout::linienanfang, 1, 0}, Konturpunkt{100, 0, layout::linienende, 1, 0}};
        m.punktanzahl = 4;
        m.zeichenanzahl = 1;
    }

    // Counts exact colour matches with the alpha byte masked off, so a pixel blended with its
    // surroundings does not count.
    int punkte(QRgb farbe) const {
        const QImage b = bild.image();
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y) & 0xffffff) == (farbe & 0xffffff);
        return n;
    }

    // Members are built in the order of their declaration. vorschau has to stay last because its
    // constructor is handed the four above it.
    platform::PictureBox bild;
    layout::Layoutmodell m;
    layout::Werkzeugstand w;
    layout::Vorschaustand s;
    layout::Vorschau vorschau;
};

TEST_F(Vorschautest, UnusableBentLinesBecomeStraight) {
    // Sagitta of a chord of 100 for the radius r.
    auto hoehe = [](double r) { return r - std::sqrt(r * r - 2500); };
    struct Fall {
        double d;
        bool bogen;
    };
    // The limit lies between the radii 799 and 801, that is between sagittas of about 1.566 and
    // 1.562. A bend of 0.04 would need a radius of about 31250. hoehe(50) is a half circle, and
    // its negative bends to the other side.
    for (const Fall &fall : std::vector<Fall>{
             {hoehe(799), true}, {hoehe(801), false}, {0.04, false}, {hoehe(50), true}, {-hoehe(50), true}}) {
        // The points are set anew for each case because paint() itself rewrites the code of an
        // unusable middle point in the model.
        gebogeneLinie(fall.d);
        vorschau.paint();
        EXPECT_EQ(m.konturpunkte[1].code == layout::mittelpunkt, fall.bogen) << fall.d;
        // Arcs are light red, straight lines black.
        EXPECT_EQ(punkte(qRgb(255, 0, 0)) > 0, fall.bogen) << fall.d;
        EXPECT_EQ(punkte(qRgb(0, 0, 0)) > 0, !fall.bogen) << fall.d;
    }
}

TEST_F(Vorschautest, ArcsThroughZeroAndDegenerateSweeps) {
    const double grad = 0.0174532925199433;
    bild.clear();
    // Equal start and end angles mean no sweep at all, not a full circle, so the cleared picture
    // stays without a black pixel.
    vorschau.kreis(320, 240, 100, 1.0, 1.0, 0);
    EXPECT_EQ(punkte(qRgb(0, 0, 0)), 0);
    // A sweep too small to advance the angle still ends.
    vorschau.kreis(320, 240, 100, 1.0, std::nextafter(1.0, 2.0), 0);
    bild.clear();
    // From 350 to 10 degrees the arc has to pass 0 and sweep 20 degrees, not run back over the
    // other 340. Its pixels then lie at x = 418 to 420, all right of the split at 400, and its
    // length of about 35 pixels clears the bound of 25.
    vorschau.kreis(320, 240, 100, 350 * grad, 10 * grad, 0);
    const QImage b = bild.image();
    int links = 0, rechts = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qGray(b.pixel(x, y)) < 64)
                (x < 400 ? links : rechts)++;
    EXPECT_EQ(links, 0);
    EXPECT_GT(rechts, 25);
}

TEST_F(Vorschautest, ViewWidthLimits) {
    gebogeneLinie(10);
    struct Fall {
        double breite;
        bool gezeichnet;
    };
    // Both limits belong to the accepted range: 0.15 and 300000 are drawn, while 0.1 and 300001
    // give the message and a replaced view.
    for (const Fall &fall : std::vector<Fall>{{0.1, false}, {0.15, true}, {300000, true}, {300001, false}}) {
        m.meldungen.clear();
        // The height is three quarters of the width, as in the 640 by 480 picture, so only the
        // width decides the case.
        s.sicht = {0, fall.breite, 0, fall.breite * 0.75};
        vorschau.paint();
        EXPECT_EQ(m.meldungen.empty(), fall.gezeichnet) << fall.breite;
        if (!fall.gezeichnet) {
            EXPECT_EQ(m.meldungen[0].text, "Overflow ! View.");
            EXPECT_EQ(s.sicht.xmax, 639);
        }
    }
}

TEST_F(Vorschautest, InvertedOutlineComesAndGoes) {
    m.konturpunkte = {Konturpunkt{0, 0, 0, 1, 0},  Konturpunkt{0, 0, 1, 1, 0},   Konturpunkt{50, 0, 2, 1, 0},
                      Konturpunkt{50, 0, 3, 1, 0}, Konturpunkt{80, 40, 4, 1, 0}, Konturpunkt{50, 50, 5, 1, 0},
                      Konturpunkt{0, 0, 6, 1, 0},  Konturpunkt{0, 0, 0, 1, 0}};
    m.punktanzahl = 8;
    m.zeichenanzahl = 1;
    vorschau.paint();
    // A deep copy, so the drawing that follows cannot change the picture kept for the comparison.
    const QImage vorher = bild.image().copy();
    vorschau.zeichnezeichen(1, 5, 0);
    EXPECT_NE(bild.image(), vorher);
    EXPECT_EQ(s.vorschauaktiv, 1);
    // The same call with the same arguments inverts the same pixels a second time, which brings
    // back what was there before.
    vorschau.zeichnezeichen(1, 5, 0);
    EXPECT_EQ(bild.image(), vorher);
    // A draw mode left on inverting would spoil whatever is drawn next.
    EXPECT_EQ(bild.drawMode(), platform::PictureBox::DrawMode::normal);
}

TEST_F(Vorschautest, BridgeBandsLieOnTheSideTheirKindNames) {
    // A bridge from (0, 0) to (100, 0), width 2; 4 pixels a millimetre, model y = 0 at pixel row 240.
    struct Fall {
        int16_t stegart;
        int oben, unten; // pixel rows of the band's long red edges
    };
    // Width 2 at 4 pixels a unit makes a band of 8 rows. Kind 1 puts it above the axis (232 to
    // 240), kind 2 below it (240 to 248), and the kinds 0 and 7 centre it (236 to 244).
    for (const Fall &fall : std::vector<Fall>{{1, 232, 240}, {2, 240, 248}, {0, 236, 244}, {7, 236, 244}}) {
        m.haltestege = {layout::Haltesteg{fall.stegart, 0, 0, 100, 0}};
        m.steganzahl = 1;
        m.stegbreiteText = "2";
        vorschau.paint();
        const QImage b = bild.image();
        int oben = -1, unten = -1;
        for (int y = 0; y < b.height(); ++y) {
            int rot = 0;
            for (int x = 0; x < b.width(); ++x)
                rot += (b.pixel(x, y) & 0xffffff) == 0xff0000;
            // A long edge covers about 400 pixels of its row, whereas the short edges add a few to
            // each, so 300 picks out the long ones.
            if (rot > 300) {
                if (oben < 0)
                    oben = y;
                unten = y;
            }
        }
        EXPECT_NEAR(oben, fall.oben, 1) << fall.stegart;
        EXPECT_NEAR(unten, fall.unten, 1) << fall.stegart;
        // The two grey diagonals.
        EXPECT_GT(punkte(qRgb(192, 192, 192)), 300) << fall.stegart;
    }
}

TEST_F(Vorschautest, BridgeWidthBeyondADoubleDrawsNoBandAndThePaintGoesOn) {
    // With d = 0 the line is straight and about 400 black pixels long, hence the bound of 300
    // below.
    gebogeneLinie(0);
    m.haltestege = {layout::Haltesteg{1, 0, 0, 100, 0}};
    m.steganzahl = 1;
    // The text has the form of a number but exceeds the largest double, about 1.8E308.
    m.stegbreiteText = "9E999";
    EXPECT_NO_THROW(vorschau.paint());
    EXPECT_EQ(punkte(qRgb(192, 192, 192)), 0) << "no grey diagonals of a band";
    EXPECT_GT(punkte(qRgb(0, 0, 0)), 300) << "the outline is drawn";
}

TEST_F(Vorschautest, MovePreviewWithoutAPickedPairEndsTheMode) {
    struct Fall {
        int16_t vorschauaktiv;
        int gewaehlt; // picked pair, 0 none
        int16_t modusDanach;
    };
    // The mode falls to 0 in just one case, an active preview with no pair picked. A picked pair
    // keeps mode 3, and so does a preview that is not active.
    for (const Fall &fall : std::vector<Fall>{{1, 0, 0}, {1, 2, 3}, {0, 0, 3}}) {
        gebogeneLinie(10);
        m.zeichenanzahl = 2;
        // For gewaehlt = 0 the mark lands on entry 0. The first case thus also shows that entry 0
        // does not count as a picked pair.
        for (int i = 0; i <= 2; ++i)
            w.paarpunkte[i].paarwahl = i == fall.gewaehlt ? 1 : 0;
        s.mausmodus = 3;
        s.vorschauaktiv = fall.vorschauaktiv;
        vorschau.paint();
        EXPECT_EQ(s.mausmodus, fall.modusDanach) << fall.vorschauaktiv << " " << fall.gewaehlt;
    }
}

TEST_F(Vorschautest, PairMarkersInsideThePictureOnly) {
    m.zeichenanzahl = 4;
    // One unit is one pixel here, so entry 3 lies on a corner of the picture and entry 4 is 60
    // pixels beyond its right edge.
    s.sicht = {0, 640, 0, 480};
    w.paarpunkte[2] = {100, 100, 1};
    w.paarpunkte[3] = {640, 0, 0};
    w.paarpunkte[4] = {700, 100, 0};
    bild.clear();
    vorschau.zeigemarken();
    EXPECT_GT(punkte(qRgb(0, 128, 0)), 20);
    const int rot = punkte(qRgb(128, 0, 0));
    EXPECT_GT(rot, 0);
    EXPECT_LT(rot, 30);
}

} // namespace
