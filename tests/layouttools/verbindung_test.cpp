// The connecting bar: its arc pieces, the rectangle under a straight text, the band along an arc,
// repeated builds, and the failures that leave no bar.
#include "extents.h"
#include "textwerkzeuge.h"
#include "verbindung.h"
#include "werkzeughilfe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using werkzeughilfe::kasten;
using werkzeughilfe::Zeichen;

// Builds connecting bars for small texts of box characters and checks their geometry. stueckeDer
// reduces the lines and arcs of a bar to pairs of end points, and einRing tests whether these
// pairs close into one chain. The first test calls bogenverbindung directly; the Bar tests lay out
// a text, call konturverbindung and read the bar from the model and its left and right limits from
// the tool state. A failed build has to leave no pieces, and limits of -1.
constexpr double grad = 0.0174532925199433;
// Largest distance at which two piece ends still count as the same point.
constexpr double treffen = 0.001;

struct Stueck {
    double ax, ay, bx, by;
};

// An arc is represented only by its two ends, so the ring check sees how pieces connect but not
// how they curve; radius and centre are tested separately.
std::vector<Stueck> stueckeDer(const layout::Verbindungsstege &v) {
    std::vector<Stueck> s;
    for (int k = 0; k < v.linienanzahl; ++k)
        s.push_back({v.linien[k].x1, v.linien[k].y1, v.linien[k].x2, v.linien[k].y2});
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const auto &b = v.boegen[k];
        // Stored arcs keep their angles in degrees, while bogenverbindung takes radians, hence the
        // factor here.
        s.push_back({b.cx + b.r * std::cos(b.a1 * grad), b.cy + b.r * std::sin(b.a1 * grad),
                     b.cx + b.r * std::cos(b.a2 * grad), b.cy + b.r * std::sin(b.a2 * grad)});
    }
    return s;
}

// True when the pieces, each walked either way round, form one closed chain using every piece.
bool einRing(std::vector<Stueck> s) {
    if (s.empty())
        return false;
    // The walk starts at the first piece's a end, leaves it at b, and has to come back to this
    // point once the pieces are used up.
    const double sx = s[0].ax, sy = s[0].ay;
    double x = s[0].bx, y = s[0].by;
    s.erase(s.begin());
    while (!s.empty()) {
        bool weiter = false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The first piece that touches the current end is taken, without trying alternatives,
            // so the test relies on just two ends meeting at each joint.
            if (std::hypot(s[i].ax - x, s[i].ay - y) < treffen) {
                x = s[i].bx, y = s[i].by;
            } else if (std::hypot(s[i].bx - x, s[i].by - y) < treffen) {
                x = s[i].ax, y = s[i].ay;
            } else {
                continue;
            }
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
            weiter = true;
            // The erase shifts the later pieces, so the search starts over from the new end.
            break;
        }
        if (!weiter)
            return false;
    }
    return std::hypot(x - sx, y - sy) < treffen;
}

TEST(Bogenstuecke, HalvesStayArcsWithinTheLimitsElseBecomeChords) {
    const layout::Layoutmodell m;
    struct Fall {
        const char *name;
        double r, a1, a2;
        int boegen, linien;
    };
    // The arc is built in halves. At radius 20000 the halves of 1 degree are about 349 long and
    // become two chords each; at radius 10 a sweep of 0.004 has halves of 0.02, one chord each. An
    // arc that passes angle 0 or closes a full circle yields four pieces.
    const Fall faelle[] = {
        {"quarter circle", 10, 0, 90 * grad, 2, 0},
        {"through angle 0", 10, 300 * grad, 60 * grad, 4, 0},
        {"equal angles: full circle", 10, 90 * grad, 90 * grad, 4, 0},
        {"radius beyond rgross, long halves", 20000, 89 * grad, 91 * grad, 0, 4},
        {"short halves", 10, 0, 0.004, 0, 2},
    };
    for (const Fall &f : faelle) {
        layout::Verbindungsstege v;
        // The centre lies off the origin so that a dropped offset would show, and the last
        // argument has to come back as the status of the pieces.
        ASSERT_TRUE(layout::bogenverbindung(m, v, 5, -3, f.r, f.a1, f.a2, 2)) << f.name;
        EXPECT_EQ(v.bogenanzahl, f.boegen) << f.name;
        EXPECT_EQ(v.linienanzahl, f.linien) << f.name;
        for (int k = 0; k < v.bogenanzahl; ++k) {
            EXPECT_NEAR(v.boegen[k].r, f.r, 1e-6) << f.name;
            EXPECT_NEAR(v.boegen[k].cx, 5, 1e-6) << f.name;
            EXPECT_NEAR(v.boegen[k].cy, -3, 1e-6) << f.name;
            EXPECT_EQ(v.boegen[k].status, 2) << f.name;
        }
    }
    layout::Verbindungsstege v;
    ASSERT_TRUE(layout::bogenverbindung(m, v, 0, 0, 10, 0, 90 * grad, 1));
    for (int k = 0; k < 2; ++k) {
        double sweep = v.boegen[k].a2 - v.boegen[k].a1;
        // A piece that ends at angle 0 can have a2 smaller than a1; adding 360 gives the true
        // sweep.
        if (sweep < 0)
            sweep += 360;
        EXPECT_NEAR(sweep, 45, 1e-6);
    }
    EXPECT_TRUE(einRing([&] {
        auto s = stueckeDer(v);
        // Two radii over the centre close the quarter arc from (10, 0) to (0, 10), so the ring
        // check can be used on it.
        s.push_back({0, 10, 0, 0});
        s.push_back({0, 0, 10, 0});
        return s;
    }())) << "the two halves meet at 45 degrees and reach both ends";

    layout::Verbindungsstege voll;
    // With one slot free the first half is still stored. The call then fails, and the count stays
    // at the capacity without passing it.
    voll.bogenanzahl = layout::verbindungskapazitaet - 1;
    EXPECT_FALSE(layout::bogenverbindung(m, voll, 0, 0, 10, 0, 90 * grad, 1)) << "no slot for the second half";
    EXPECT_EQ(voll.bogenanzahl, layout::verbindungskapazitaet);
}

class Bar : public ::testing::Test {
  protected:
    layouttest::Programmordner ordner;
    layout::Werkzeugstand w;

    // Lays out the characters on the given shape and switches on a bar of width 4; the tests
    // compare with this width.
    layout::Layoutmodell text(const std::vector<Zeichen> &zeichen, int16_t form, double H = 120) {
        layout::Layoutmodell m = werkzeughilfe::gelegt(ordner, zeichen, form, H);
        m.konturverbindung = true;
        m.verbindungText = "4";
        return m;
    }
    static std::vector<Zeichen> abc() {
        // Each box is 40 wide within a width of 60, so neighbours stand 20 font units apart.
        return {kasten("A", 10, 0, 50, 100, 60), kasten("B", 10, 0, 50, 100, 60), kasten("C", 10, 0, 50, 100, 60)};
    }
};

TEST_F(Bar, StraightTextGetsAClosedRectangleFromTheFirstToTheLastCharacter) {
    layout::Layoutmodell m = text(abc(), 0);
    ASSERT_TRUE(layout::konturverbindung(m, w));
    const auto &v = m.verbindungsstege;
    ASSERT_EQ(v.bogenanzahl, 0);
    ASSERT_EQ(v.linienanzahl, 4) << "parallel edge, guide edge and the two ends";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v.linien[k].status, 4);
    EXPECT_TRUE(einRing(stueckeDer(v)));
    const layout::Box zeichen = layout::gesamtmass(m, layout::massKontur);
    // The bar keeps 0.2 below the guide's first line, which serves as the reference for its lower
    // edge.
    const double unten = m.formlinien[0].y1 - 0.2;
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const auto &s : stueckeDer(v))
        for (auto [x, y] : {std::pair{s.ax, s.ay}, std::pair{s.bx, s.by}}) {
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        }
    EXPECT_NEAR(xmin, zeichen.xmin, 1e-6);
    EXPECT_NEAR(xmax, zeichen.xmax, 1e-6);
    EXPECT_NEAR(ymin, unten, 1e-9) << "0.2 below the lower edge of the guide";
    // The height equals the width text "4" set by text().
    EXPECT_NEAR(ymax - ymin, 4, 1e-9);
    // For a straight text the limits are exactly the outer edges of the first and last outline.
    EXPECT_DOUBLE_EQ(w.verbindungxmin, zeichen.xmin);
    EXPECT_DOUBLE_EQ(w.verbindungxmax, zeichen.xmax);
    for (int k = 0; k < 4; ++k) {
        const auto &l = v.linien[k];
        EXPECT_TRUE(std::fabs(l.x1 - l.x2) < 1e-9 || std::fabs(l.y1 - l.y2) < 1e-9) << "axis-parallel sides";
    }
}

TEST_F(Bar, ArcTextGetsABandAlongTheArc) {
    // Shape 9 is the arch and shape 4 the bowl; they differ in the side on which the parallel edge
    // lies.
    for (int16_t form : {9, 4}) {
        layout::Layoutmodell m = text(abc(), form, 150);
        ASSERT_TRUE(layout::konturverbindung(m, w)) << form;
        const auto &v = m.verbindungsstege;
        // The band has two curved edges, and each of them consists of at least two halves.
        ASSERT_GE(v.bogenanzahl, 4) << form;
        EXPECT_TRUE(einRing(stueckeDer(v))) << form;
        const layout::Formbogen &g = m.formboegen[0];
        // The guide's first arc supplies the radius and centre for the comparisons below, so it
        // has to be the one with side 0.
        ASSERT_EQ(g.seite, 0);
        // An arch lies above its centre: the parallel edge outside (r + w); a bowl inside (r - w).
        const double r2 = form == 9 ? g.r + 4 : g.r - 4;
        for (int k = 0; k < v.bogenanzahl; ++k) {
            const auto &b = v.boegen[k];
            EXPECT_NEAR(b.cx, g.cx, 1e-6) << form;
            // The gap of 0.2 comes from moving the centre down; the radius of the guide edge stays
            // as it is.
            EXPECT_NEAR(b.cy, g.cy - 0.2, 1e-6) << form;
            EXPECT_TRUE(std::fabs(b.r - g.r) < 1e-6 || std::fabs(b.r - r2) < 1e-6) << form << " radius " << b.r;
            EXPECT_EQ(b.status, 4);
        }
        // The closing pieces at the limits; inside a bowl the inner edge starts right of the limit,
        // so the end pieces are cut there and stay beside them.
        EXPECT_EQ(v.linienanzahl, form == 9 ? 2 : 4) << form;
        const layout::Box zeichen = layout::gesamtmass(m, layout::massKontur);
        EXPECT_GE(w.verbindungxmin, zeichen.xmin - 1e-9);
        EXPECT_LE(w.verbindungxmax, zeichen.xmax + 1e-9);
        // On an arc the limits may lie inside the outline's box, but by less than 1, and not
        // outside it.
        EXPECT_LT(w.verbindungxmin, zeichen.xmin + 1);
        EXPECT_GT(w.verbindungxmax, zeichen.xmax - 1);
    }
}

TEST_F(Bar, RepeatedBuildsGiveTheSameBarAndLeaveTheGuideAlone) {
    for (int16_t form : {11, 12, 16, 17, 18, 19}) {
        layout::Layoutmodell m = text(abc(), form, 150);
        // This has to be a copy, since the check is whether the build changes the guide lines in
        // the model.
        const auto fuehrung = m.formlinien;
        ASSERT_TRUE(layout::konturverbindung(m, w)) << form;
        // The second build writes into the same member, so the first bar is copied before that
        // call.
        const layout::Verbindungsstege erste = m.verbindungsstege;
        ASSERT_TRUE(layout::konturverbindung(m, w)) << form;
        const auto &zweite = m.verbindungsstege;
        // Equal counts show that a new build replaces the old pieces and does not append to them.
        ASSERT_EQ(zweite.linienanzahl, erste.linienanzahl) << form;
        for (int k = 0; k < erste.linienanzahl; ++k) {
            // Exact comparison is intended: the same input has to give the same numbers, without
            // drift from one build to the next.
            EXPECT_EQ(zweite.linien[k].x1, erste.linien[k].x1) << form;
            EXPECT_EQ(zweite.linien[k].y2, erste.linien[k].y2) << form;
        }
        for (int k = 0; k < m.formlinienanzahl; ++k) {
            EXPECT_EQ(m.formlinien[k].x1, fuehrung[k].x1) << form;
            EXPECT_EQ(m.formlinien[k].x2, fuehrung[k].x2) << form;
        }
        EXPECT_TRUE(einRing(stueckeDer(zweite))) << form;
    }
}

TEST_F(Bar, ABarThatCannotBeCutLeavesNothingBehind) {
    // A blank as the first character: no left limit.
    layout::Layoutmodell m = text({{" ", 40, {}}, kasten("A", 10, 0, 50, 100, 60), kasten("B", 10, 0, 50, 100, 60)}, 0);
    EXPECT_FALSE(layout::konturverbindung(m, w));
    EXPECT_EQ(m.verbindungsstege.linienanzahl, 0);
    EXPECT_EQ(m.verbindungsstege.bogenanzahl, 0);
    // After a failure both limits are -1, which tells a missing bar from one with real limits.
    EXPECT_EQ(w.verbindungxmin, -1);
    EXPECT_EQ(w.verbindungxmax, -1);

    // A width of 0: both edges coincide and the cut cannot find two points on a side.
    layout::Layoutmodell n = text(abc(), 0);
    n.verbindungText = "";
    EXPECT_FALSE(layout::konturverbindung(n, w));
    EXPECT_EQ(n.verbindungsstege.linienanzahl, 0);

    // A width beyond the range of a double, typed after the width was last checked: no bar either.
    for (const char *breite : {"1e400", "-1e400"}) {
        layout::Layoutmodell o = text(abc(), 0);
        o.verbindungText = breite;
        EXPECT_FALSE(layout::konturverbindung(o, w)) << breite;
        EXPECT_EQ(o.verbindungsstege.linienanzahl, 0) << breite;
        // The tool state is shared by all the cases in this test, so each failure has to leave its
        // limits at -1.
        EXPECT_EQ(w.verbindungxmin, -1) << breite;
    }
}

TEST(Grenzen, OneCharacterSetsBothLimitsAndAMissingCharacterNone) {
    layouttest::Programmordner ordner;
    layout::Layoutmodell m = werkzeughilfe::gelegt(ordner, {kasten("A", 10, 0, 50, 100, 60)}, 0);
    m.konturverbindung = true;
    layout::Werkzeugstand w;
    // The only character is both the first and the last, so the left and the right limit come from
    // the same outline.
    ASSERT_TRUE(layout::konturverbindung(m, w));
    const layout::Box b = layout::gesamtmass(m, layout::massKontur);
    EXPECT_DOUBLE_EQ(w.verbindungxmin, b.xmin);
    EXPECT_DOUBLE_EQ(w.verbindungxmax, b.xmax);

    double xl, yl, xr, yr;
    // Character 2 does not exist in this text. The limits then keep their start values 100000 and
    // -100000, left greater than right, which marks that nothing was found.
    layout::verbindungsgrenzen(m, 2, 2, xl, yl, xr, yr);
    EXPECT_EQ(xl, 100000);
    EXPECT_EQ(xr, -100000);
}

} // namespace
