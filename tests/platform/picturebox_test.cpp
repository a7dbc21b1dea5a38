// Picture box: drawing calls in the backing image, inverting drawing, scale units of mouse reports.
#include "palette.h"
#include "picturebox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

using platform::paletteColor;
using platform::PictureBox;

namespace {

// A box of 320 x 240 pixels in the default scale of 640 x 480 units: one pixel is two units.
class PictureBoxTest : public ::testing::Test {
  protected:
    // The back colour has to be set before clear(), which fills the image with it. The pixel
    // counts below rely on a white picture.
    void SetUp() override {
        box.resize(320, 240);
        box.setBackColor(Qt::white);
        box.clear();
    }
    // Reads the backing image and not the widget, so no paint event is needed before a check.
    QColor at(int x, int y) const { return box.image().pixelColor(x, y); }
    // Number of pixels of colour c inside r.
    int count(const QColor& c, QRect r = QRect()) const {
        // A null rectangle, the default, stands for the whole image.
        if (r.isNull())
            r = box.image().rect();
        int n = 0;
        // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
        // loops.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += at(x, y) == c ? 1 : 0;
        return n;
    }
    PictureBox box;
};

TEST(Palette, StandardColours) {
    struct Case {
        int number;
        QRgb rgb;
    };
    // The values are red, green and blue without alpha, which the comparison masks out. Number 16
    // lies beyond the sixteen colours and gives black.
    const std::vector<Case> cases = {{0, 0x000000},  {1, 0x000080},  {2, 0x008000}, {3, 0x008080},
                                     {4, 0x800000},  {7, 0xC0C0C0},  {9, 0x0000FF}, {12, 0xFF0000},
                                     {14, 0xFFFF00}, {15, 0xFFFFFF}, {16, 0x000000}};
    for (const Case& c : cases)
        EXPECT_EQ(paletteColor(c.number).rgb() & 0xFFFFFF, c.rgb) << "colour " << c.number;
}

TEST_F(PictureBoxTest, DrawingCallsLandAtScaledPositionsInPaletteColours) {
    // Two units make one pixel, so (100, 60) lands on pixel (50, 30).
    box.point(100, 60, 14);
    EXPECT_EQ(at(50, 30), paletteColor(14));

    // The line below names no colour and therefore takes this one. It runs from pixel 10 to pixel
    // 100 in row 20; the checks look at 99 and 101 and leave the end pixel itself open.
    box.setForeColor(4);
    box.line(20, 40, 200, 40);
    EXPECT_EQ(at(10, 20), paletteColor(4));
    EXPECT_EQ(at(99, 20), paletteColor(4));
    EXPECT_EQ(at(101, 20), QColor(Qt::white));

    // 400 to 440 units are pixels 200 to 220 with both ends included, so each side is 21 pixels
    // long.
    box.filledBox(400, 300, 440, 340, 2);
    EXPECT_EQ(count(paletteColor(2), QRect(200, 150, 21, 21)), 21 * 21);

    // The outline covers pixels 250 to 300 across and 10 to 50 down. Row 30 meets its left and
    // right sides, column 275 its top.
    box.box(500, 20, 600, 100, 9);
    EXPECT_EQ(at(250, 30), paletteColor(9));
    EXPECT_EQ(at(300, 30), paletteColor(9));
    EXPECT_EQ(at(275, 10), paletteColor(9));
    EXPECT_EQ(at(275, 30), QColor(Qt::white)) << "the box is an outline";

    // The centre is pixel (160, 120) and the radius 50 pixels, so the right end lies near x = 210
    // and the top near y = 70. The small rectangles leave a pixel or two of play around them.
    box.circle(320, 240, 100, 12);
    EXPECT_GT(count(paletteColor(12), QRect(208, 118, 4, 5)), 0) << "right end of the circle";
    EXPECT_GT(count(paletteColor(12), QRect(158, 68, 5, 4)), 0) << "top of the circle";
    EXPECT_EQ(at(160, 120), QColor(Qt::white)) << "the circle is not filled";

    box.clear();
    EXPECT_EQ(count(QColor(Qt::white)), 320 * 240);
}

TEST_F(PictureBoxTest, PositionsRoundToTheNearestPixelHalvesAwayFromZero) {
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives 1.0 in double
    // arithmetic, so rounding by floor(x + 0.5) would yield 1 where 0 is right. -0.5 goes to -1
    // and falls outside the picture, while -0.49999999999999994 goes to 0 and is drawn.
    for (double pixel : {0.5, 1.5, 2.5, 0.49999999999999994, 1.4999999999999998, 2.5000000000000004, 118.5,
                         -0.5, -0.49999999999999994, 239.49999999999997}) {
        box.clear();
        // Doubling a double is exact, so the box gets the intended fraction without a rounding
        // error from the test.
        box.point(2 * pixel, 2 * pixel, 4);
        const long expected = std::lround(pixel);
        // Collects the inked pixels in one rectangle. Comparing it with a rectangle of 1 x 1
        // checks the position and also that nothing else was drawn.
        QRect inked;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(x, y) == paletteColor(4))
                    inked |= QRect(x, y, 1, 1);
        if (expected < 0) {
            EXPECT_TRUE(inked.isNull()) << pixel;
            continue;
        }
        EXPECT_EQ(inked, QRect(int(expected), int(expected), 1, 1)) << pixel;
    }
}

TEST_F(PictureBoxTest, ScaleWithOffsetAndSize) {
    box.resize(400, 400);
    box.clear();
    // The first two values are the units at the top left corner, the others the extent. With 400
    // units on 400 pixels, y = -100 lies 200 below -300 and so lands on row 200.
    box.setScale(0, -300, 400, 400);
    box.point(200, -100, 1);
    EXPECT_EQ(at(200, 200), paletteColor(1));
    // The short form also puts the origin back to 0, 0. Now 639 units span 400 pixels, and pixel
    // 200, half way down, is 479 / 2 = 239.5 units.
    box.setScale(639, 479);
    EXPECT_NEAR(box.toPixels(639, 479).x(), 400.0, 1e-9);
    EXPECT_NEAR(box.toScale(QPointF(200, 200)).y(), 239.5, 1e-9);
}

TEST_F(PictureBoxTest, DrawWidthWidensLines) {
    box.line(20, 100, 300, 100, 0);
    int thin = count(paletteColor(0));
    box.clear();
    box.setDrawWidth(3);
    box.line(20, 100, 300, 100, 0);
    // The 3 pixels taken off allow for ends that differ between a thin and a wide line.
    EXPECT_GE(count(paletteColor(0)), 3 * thin - 3);
}

TEST_F(PictureBoxTest, TextTakesSizeAndWeight) {
    // Draws the text on a clean picture and returns the number of its pixels and their height. The
    // position (20, 20) is pixel (10, 10).
    auto inked = [this](double size, bool bold) {
        box.clear();
        box.setFontSize(size);
        box.setFontBold(bold);
        box.text(20, 20, QStringLiteral("Haltesteg"), 0);
        QRect bounds;
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(x, y) == paletteColor(0)) {
                    bounds |= QRect(x, y, 1, 1);
                    ++n;
                }
        // Black and white pixels together must fill the picture, so smoothed edges in grey would
        // fail here.
        EXPECT_EQ(n + count(QColor(Qt::white)), 320 * 240) << "text in the palette colour only";
        EXPECT_GE(bounds.top(), 10) << "text hangs below its top-left corner";
        EXPECT_GE(bounds.left(), 10);
        return std::make_pair(n, bounds.height());
    };
    auto [smallInk, smallHeight] = inked(8, false);
    auto [largeInk, largeHeight] = inked(20, false);
    auto [boldInk, boldHeight] = inked(20, true);
    EXPECT_GT(smallInk, 0);
    // The size grows by 20 / 8 = 2.5, and asking for more than double leaves room for the rounding
    // of glyph heights.
    EXPECT_GT(largeHeight, 2 * smallHeight);
    EXPECT_GT(boldInk, largeInk);
    (void)boldHeight;
}

TEST_F(PictureBoxTest, InvertingTwiceRestoresThePicture) {
    // Blue on the left half, white on the right and a red diagonal across: the inverted figures
    // then lie over different colours, and a restore that works on white alone would be noticed.
    box.filledBox(0, 0, 320, 480, 1);
    box.line(0, 0, 640, 480, 4);
    box.setFontSize(14);
    // Taken before the draw mode changes, with pixels of its own that later drawing in the box
    // cannot reach.
    const QImage before = box.image().copy();

    // The triangle must stay at index 1, because the check with wide lines at the end picks it by
    // number.
    const std::vector<std::function<void()>> figures = {
        [&] { box.line(10, 10, 630, 470); },
        [&] {
            box.line(100, 100, 300, 100);
            box.line(300, 100, 300, 300);
            box.line(300, 300, 100, 100);
        },
        [&] { box.box(50, 50, 600, 400); },
        [&] { box.filledBox(200, 200, 500, 300); },
        [&] { box.point(321, 241); },
        [&] { box.circle(320, 240, 150); },
        [&] { box.text(40, 300, QStringLiteral("ABC")); },
    };
    box.setDrawMode(PictureBox::DrawMode::invert);
    box.setForeColor(14);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i]();
        // Without this check a figure that draws nothing would pass the comparison after the
        // second call.
        EXPECT_NE(box.image(), before) << "figure " << i << " changed nothing";
        figures[i]();
        EXPECT_EQ(box.image(), before) << "figure " << i << " left traces";
    }
    box.setDrawWidth(3);
    figures[1]();
    figures[1]();
    EXPECT_EQ(box.image(), before) << "wide lines";
}

// A drawing of the kinds a redraw makes: lines and arcs as polylines in several colours and widths,
// boxes, points, circles, text, and inverted figures over them.
void drawing(PictureBox& box) {
    // Covers the whole box, so the result does not depend on what was there before. This holds if
    // the box arrives in normal draw mode.
    box.filledBox(0, 0, 640, 480, 15);
    for (int i = 0; i < 40; ++i)
        box.line(10 + 15 * i, 20, 600 - 13 * i, 460, i % 16);
    box.setDrawWidth(3);
    // Sixty chords of 0.1 radian reach 6.0 of about 6.28, so the ellipse stays slightly open.
    // Neighbouring chords share their ends, as in a drawn arc.
    for (int k = 0; k < 60; ++k) {
        const double a = k * 0.1, b = (k + 1) * 0.1;
        box.line(320 + 150 * std::cos(a), 240 + 110 * std::sin(a), 320 + 150 * std::cos(b),
                 240 + 110 * std::sin(b), 12);
    }
    box.setDrawWidth(1);
    box.box(30, 30, 200, 150, 9);
    box.point(321, 241, 4);
    box.circle(500, 100, 60, 2);
    box.setFontSize(14);
    box.text(40, 300, QStringLiteral("Haltesteg"), 0);
    box.setDrawMode(PictureBox::DrawMode::invert);
    // Used by the inverted calls that name no colour; the box and the circle below bring their
    // own.
    box.setForeColor(14);
    box.line(0, 0, 640, 480);
    box.line(640, 0, 0, 480);
    box.filledBox(100, 100, 300, 200);
    box.setDrawWidth(2);
    box.box(50, 50, 600, 400, 3);
    box.circle(320, 240, 100, 9);
    box.text(400, 400, QStringLiteral("ABC"));
    // Mode and width go back to normal, because the callers draw further lines after this and
    // compare them.
    box.setDrawMode(PictureBox::DrawMode::normal);
    box.setDrawWidth(1);
    box.line(0, 240, 640, 240, 1);
}

TEST_F(PictureBoxTest, ABatchDrawsThePictureOfTheCallsOneByOne) {
    drawing(box);
    const QImage oneByOne = box.image().copy();

    PictureBox batched;
    batched.resize(320, 240);
    batched.setBackColor(Qt::white);
    QImage midway;
    {
        // The batch lasts to the end of this block. The picture is compared after it has closed,
        // apart from the one reading taken midway.
        PictureBox::Batch batch(batched);
        batched.clear();
        batched.line(0, 0, 640, 480, 4);
        // Reading the picture inside the batch must show the line drawn so far. The calls that
        // follow must not alter this image, which is compared at the end with a box holding that
        // one line.
        midway = batched.image();
        batched.line(0, 480, 640, 0, 4);
        // Wipes both diagonals in the middle of the batch, so neither may turn up in the final
        // picture.
        batched.clear();
        drawing(batched);
        {
            // A batch within a batch: its end must not cut off the outer one, and the line drawn
            // after it has to arrive too.
            PictureBox::Batch inner(batched);
            batched.line(0, 10, 640, 10, 2);
        }
        batched.line(0, 20, 640, 20, 2);
    }
    // The same two lines drawn singly, to match those around the end of the inner batch. The copy
    // oneByOne was made before them and must differ, which proves that they reached the picture.
    box.line(0, 10, 640, 10, 2);
    box.line(0, 20, 640, 20, 2);
    EXPECT_EQ(batched.image(), box.image());
    EXPECT_NE(batched.image(), oneByOne);

    PictureBox single;
    single.resize(320, 240);
    single.setBackColor(Qt::white);
    single.clear();
    single.line(0, 0, 640, 480, 4);
    EXPECT_EQ(midway, single.image()) << "a picture read during the batch keeps what it showed";
    // Comparing images takes their format into account, so the grabbed picture is converted first.
    const QImage shown = batched.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, box.image()) << "the box shows the batch's picture";
}

// A line call in scale units with its colour.
struct Strich {
    double x1, y1, x2, y2;
    int color;
};

// Lines of the kinds a redraw makes, over a box of 320 x 240 pixels in 640 x 480 units: the grid of a
// full element table (a short line and a quarter arc's chord in each cell, black and light red by
// turns), every short offset at a few places, random lines of every length across the whole box and
// beyond its edges, lines of no length, ends close to halves of a pixel and to the edges, and repeats
// straight after the same line and after another colour.
std::vector<Strich> striche() {
    std::vector<Strich> s;
    // Steps of 4.3 units are 2.15 pixels, so the ends fall on changing fractions of a pixel. 112
    // rows of 149 cells with two lines each make 33376 lines.
    for (double y = 1; y < 480; y += 4.3)
        for (double x = 1; x < 640; x += 4.3) {
            s.push_back({x, y, x + 2.1, y, 0});
            s.push_back({x + 1.6, y, x, y + 1.6, 12});
        }
    // Offsets of -20 to 20 pixels both ways give 41 x 41 = 1681 lines around each of the four
    // places, among them one of no length. The mask keeps the colour within 0 to 15 for negative
    // sums too: -1 & 15 is 15.
    for (const QPoint at : {QPoint(100, 100), QPoint(410, 333), QPoint(7, 7), QPoint(632, 472)})
        for (int dy = -20; dy <= 20; ++dy)
            for (int dx = -20; dx <= 20; ++dx)
                s.push_back({double(at.x()), double(at.y()), at.x() + 2.0 * dx, at.y() + 2.0 * dy, (dx + dy) & 15});
    // The fixed seed gives the same lines on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 zufall(1729);
    std::uniform_real_distribution<double> ueberall(-40, 680), laenge(0, 1), richtung(-1, 1);
    std::uniform_int_distribution<int> farbe(0, 15), halbe(0, 1280), rand(0, 9);
    for (int i = 0; i < 6000; ++i) {
        const double x = ueberall(zufall), y = ueberall(zufall) * 0.75;
        // The exponent is spread evenly, not the length, so short reaches are as frequent as long
        // ones: a draw of 0 gives 0 units, 0.5 about 31 and nearly 1 about 999.
        const double reichweite = std::pow(10.0, 3 * laenge(zufall)) - 1; // 0 to 999 units
        // The braces fix the order of the random draws from left to right; as arguments in round
        // brackets they could be evaluated in another order.
        s.push_back({x, y, x + reichweite * richtung(zufall), y + reichweite * richtung(zufall), farbe(zufall)});
        switch (i % 6) {
        case 0: // no length
            s.push_back({x, y, x, y, farbe(zufall)});
            break;
        // With L as the random line and K as the other one, the list goes L, L, K, L. After K is
        // added, the first L stands third from the end.
        case 1: // the same line again, straight after and after another colour
            s.push_back(s.back());
            s.push_back({x, y, x + 3, y + 1, farbe(zufall)});
            s.push_back(s[s.size() - 3]);
            break;
        // x moves in steps of 0.5 units up to 640, y in steps of 0.375 up to 480. Half pixels,
        // which are odd units, come up among them: 2 x 0.5 = 1 unit is pixel 0.5, and 8 x 0.375 =
        // 3 units is pixel 1.5.
        case 2: // ends on halves of a pixel (one pixel is two units)
            s.push_back({halbe(zufall) * 0.5, halbe(zufall) * 0.375, halbe(zufall) * 0.5, halbe(zufall) * 0.375,
                         farbe(zufall)});
            break;
        // One short line from the top left corner inwards, one from the bottom right corner
        // inwards, and a long one along the bottom edge.
        case 3: { // ends close to an edge
            const double a = rand(zufall), b = 639 - rand(zufall), c = rand(zufall), d = 479 - rand(zufall);
            s.push_back({a, c, a + 2 * rand(zufall), c + 2 * rand(zufall), farbe(zufall)});
            s.push_back({b, d, b - 2 * rand(zufall), d - 2 * rand(zufall), farbe(zufall)});
            s.push_back({a, d, b, d - rand(zufall), farbe(zufall)});
            break;
        }
        // Remainders 4 and 5 add nothing, so there the random line is followed directly by the
        // next one.
        default:
            break;
        }
    }
    return s;
}

TEST_F(PictureBoxTest, ABatchDrawsEveryLineWithThePixelsOfASingleCall) {
    // Built once and used for both boxes in each round, so the two draw identical lines in the
    // same order.
    const std::vector<Strich> s = striche();
    const auto untergrund = [](PictureBox& b) {
        b.resize(320, 240);
        b.setBackColor(Qt::white);
        b.clear();
        // Sixteen colours in overlapping steps down the diagonal, so that inverting meets each
        // palette colour. The last boxes reach beyond the edge, where they are cut off.
        for (int k = 0; k < 16; ++k)
            b.filledBox(40 * k, 30 * k, 40 * k + 120, 30 * k + 90, k);
    };
    // Two modes by three widths make six rounds, and each starts with two new boxes so that no
    // picture carries over.
    for (const auto mode : {PictureBox::DrawMode::normal, PictureBox::DrawMode::invert})
        for (const int width : {1, 2, 3}) {
            PictureBox single;
            untergrund(single);
            single.setDrawMode(mode);
            single.setDrawWidth(width);
            for (const Strich& l : s)
                single.line(l.x1, l.y1, l.x2, l.y2, l.color);

            PictureBox batched;
            untergrund(batched);
            batched.setDrawMode(mode);
            batched.setDrawWidth(width);
            {
                // The block closes the batch before the picture is read for the comparison.
                PictureBox::Batch batch(batched);
                for (const Strich& l : s)
                    batched.line(l.x1, l.y1, l.x2, l.y2, l.color);
            }
            const QImage a = single.image(), b = batched.image();
            // Counts the differing pixels and keeps the position of the first, so a failure names
            // a place to look at instead of just two unequal images.
            int anders = 0;
            QPoint erstes(-1, -1);
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y) && anders++ == 0)
                        erstes = QPoint(x, y);
            EXPECT_EQ(anders, 0) << "invert " << (mode == PictureBox::DrawMode::invert) << ", width " << width
                                 << ": first at " << erstes.x() << ", " << erstes.y();
        }
}

TEST_F(PictureBoxTest, InvertingAChainLeavesNoGapsAtTheJoints) {
    box.setDrawMode(PictureBox::DrawMode::invert);
    // Both lines touch (200, 100), which is pixel (100, 50). Inverted by neither line it would
    // stay white, and inverted by both it would be white again, so black means that exactly one of
    // them drew it.
    box.line(100, 100, 200, 100, 15);
    box.line(200, 100, 200, 200, 15);
    EXPECT_EQ(at(100, 50), QColor(Qt::black)) << "white inverted on white gives black at the joint";
}

TEST_F(PictureBoxTest, MouseReportsArriveInScaleUnits) {
    struct Report {
        int kind; // 0 down, 1 move, 2 up, 3 wheel
        // 1 is left, 2 is right and 4 is middle. A move carries the sum of the buttons held, so
        // left and right give 3. For the wheel this field holds the rotation.
        int button;
        // Shift is 1, Ctrl is 2 and Alt is 4.
        int shift;
        double x;
        double y;
    };
    std::vector<Report> got;
    QObject::connect(&box, &PictureBox::mouseDown, [&](int b, int s, double x, double y) {
        got.push_back({0, b, s, x, y});
    });
    QObject::connect(&box, &PictureBox::mouseMove, [&](int b, int s, double x, double y) {
        got.push_back({1, b, s, x, y});
    });
    QObject::connect(&box, &PictureBox::mouseUp, [&](int b, int s, double x, double y) {
        got.push_back({2, b, s, x, y});
    });
    QObject::connect(&box, &PictureBox::wheel, [&](int r, int s, double x, double y) {
        got.push_back({3, r, s, x, y});
    });
    // 639 x 479 units on 640 x 480 pixels make a unit slightly larger than a pixel, so reports
    // passed on in plain pixels would be noticed.
    box.setScale(639, 479);
    box.resize(640, 480);

    // sendEvent delivers at once, so the report is in `got` when the call returns and the order of
    // the calls is the order of the reports.
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, at, box.mapToGlobal(at), button, buttons, mods);
        QApplication::sendEvent(&box, &e);
    };
    mouse(QEvent::MouseButtonPress, {320, 240}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    mouse(QEvent::MouseMove, {64, 48}, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, {0, 480}, Qt::RightButton, Qt::NoButton, Qt::AltModifier);
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QWheelEvent wheel(QPointF(640, 0), box.mapToGlobal(QPointF(640, 0)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &wheel);

    // A position is multiplied by 639 / 640 across and 479 / 480 down: 320 gives 319.5, 64 gives
    // 63.9, 48 gives 47.9 and 10 gives 9.984375 across. The wheel's -120 comes through unchanged.
    const std::vector<Report> expected = {{0, 1, 1, 319.5, 239.5},
                                          {1, 3, 2, 63.9, 47.9},
                                          {2, 2, 4, 0.0, 479.0},
                                          {0, 4, 0, 9.984375, 9.979166666666666},
                                          {3, -120, 1, 639.0, 0.0}};
    // Ends the test on a missing or extra report, since the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].button, expected[i].button) << i;
        EXPECT_EQ(got[i].shift, expected[i].shift) << i;
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
    }
}

TEST_F(PictureBoxTest, PaintingShowsTheBackingImage) {
    box.filledBox(0, 0, 640, 480, 3);
    // grab() has the widget paint itself, so this checks the way from the backing image to the
    // screen, which the tests that read image() leave out.
    QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixelColor(100, 100), paletteColor(3));
}

} // namespace
