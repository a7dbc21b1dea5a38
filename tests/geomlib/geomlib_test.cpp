// The intersection library as the programs see it: loaded by name at run time, its contract pinned by
// tables of cases, every reported point checked on both elements for random pairs, its exports and
// their version, and zev2's routine of the same name kept apart from it.
#include "geomlib.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sends segments and arcs through small helpers that call the library and collect up to two points
// with their flags in an Ergebnis. Tables of fixed cases and a loop over random elements use the
// same helpers; the random loop measures each reported point with the abstand functions, which
// compute distances independently of the library. Further tests inspect the library file's symbols
// and call zev2's routine beside ours. The library path is state shared by the whole process, so
// the test that points it at a missing file sets it back before it ends.
constexpr double pi = 3.141592653589793;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The start values 77 and 7 are ones that no case expects, so an output the routine leaves
// unwritten fails the checks for zero coordinates or for a flag of 0 or 1. Only a flag of exactly
// 1 counts as a hit in treffer.
struct Ergebnis {
    double x1 = 77, y1 = 77, x2 = 77, y2 = 77;
    int16_t ok1 = 7, ok2 = 7;
    int treffer() const { return (ok1 == 1) + (ok2 == 1); }
};

std::ostream& operator<<(std::ostream& os, const Ergebnis& e) {
    return os << "(" << e.x1 << ", " << e.y1 << ") ok " << e.ok1 << "; (" << e.x2 << ", " << e.y2 << ") ok "
              << e.ok2;
}

struct Seg {
    double x1, y1, x2, y2;
};
struct Arc {
    double cx, cy, r, a1, a2;
};

Ergebnis segbogen(Seg s, Arc b) {
    Ergebnis e;
    geomlib::klschnittpunktneu(s.x1, s.y1, s.x2, s.y2, b.cx, b.cy, b.r, b.a1, b.a2, e.x1, e.y1, e.ok1, e.x2, e.y2,
                               e.ok2);
    return e;
}

Ergebnis bogenbogen(Arc a, Arc b) {
    Ergebnis e;
    geomlib::kschnittpunkt(a.cx, a.cy, a.r, a.a1, a.a2, b.cx, b.cy, b.r, b.a1, b.a2, e.x1, e.y1, e.ok1, e.x2,
                           e.y2, e.ok2);
    return e;
}

Ergebnis segseg(Seg a, Seg b) {
    Ergebnis e;
    geomlib::lschnittpunktn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, e.x1, e.y1, e.ok1);
    // This routine reports at most one point, so the second flag is cleared by hand; x2 and y2
    // keep their start value of 77.
    e.ok2 = 0;
    return e;
}

// Distances of a point from a segment and from an arc (radians, counter-clockwise; equal angles: full).
double abstand(Seg s, double px, double py) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double l2 = dx * dx + dy * dy;
    // t is the position of the point's foot along the segment, 0 at the start and 1 at the end.
    // Clamping makes a point beyond an end count from that end: for (0, 0) to (4, 0) and the point
    // (7, 4), t = 28 / 16 = 1.75 becomes 1 and the distance is 5. A segment of zero length would
    // divide by zero, so t is 0 and the distance is taken from its start.
    double t = l2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.x1 + t * dx - px, s.y1 + t * dy - py);
}

double abstand(Arc b, double px, double py) {
    auto norm = [](double a) {
        // fmod keeps the sign of its first argument, so a negative remainder needs one more turn:
        // -pi / 2 becomes 3 * pi / 2.
        double w = std::fmod(a, 2 * pi);
        return w < 0 ? w + 2 * pi : w;
    };
    const double a1 = norm(b.a1), a2 = norm(b.a2);
    // The comparison comes after the reduction to one turn, so 0 to 2 * pi is a full circle just
    // like two equal angles. An arc from 300 to 60 degrees gets -240 + 360 = 120 degrees.
    const double sweep = a1 == a2 ? 2 * pi : norm(a2 - a1);
    // The point's direction is measured from the arc's start, which makes arcs through 0 need no
    // special case. With 300 to 60 degrees, direction 0 gives 60 and lies inside the sweep of 120;
    // direction 180 gives 240 and lies in the gap, where the nearer end decides the distance.
    const double w = norm(std::atan2(py - b.cy, px - b.cx) - a1);
    if (w <= sweep)
        return std::fabs(std::hypot(px - b.cx, py - b.cy) - b.r);
    const double sx = b.cx + b.r * std::cos(b.a1), sy = b.cy + b.r * std::sin(b.a1);
    const double ex = b.cx + b.r * std::cos(b.a2), ey = b.cy + b.r * std::sin(b.a2);
    return std::min(std::hypot(px - sx, py - sy), std::hypot(px - ex, py - ey));
}

// ------------------------------------------------------------------------------------------------
// Segment and arc

struct SegBogenFall {
    // This also becomes the test's name in GoogleTest, so it must be unique within the table and
    // consist of letters, digits and underscores.
    const char* name;
    Seg s;
    Arc b;
    // Kept apart from the point list because a case may leave the points out: long_ray expects one
    // hit but names no coordinates.
    int treffer;
    std::vector<std::pair<double, double>> punkte;  // expected flagged points, in any order
};

// GoogleTest finds this overload by argument type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const SegBogenFall& f, std::ostream* os) { *os << f.name; }

class SegmentUndBogen : public ::testing::TestWithParam<SegBogenFall> {};

// Looks for each expected point among the flagged ones, in either slot. A surplus reported point
// is not noticed here, so the callers compare the number of hits as well.
void pruefepunkte(const Ergebnis& e, const std::vector<std::pair<double, double>>& soll) {
    std::vector<std::pair<double, double>> ist;
    if (e.ok1 == 1)
        ist.emplace_back(e.x1, e.y1);
    if (e.ok2 == 1)
        ist.emplace_back(e.x2, e.y2);
    for (const auto& p : soll) {
        bool gefunden = false;
        for (const auto& q : ist)
            gefunden = gefunden || (std::fabs(p.first - q.first) < 1e-12 && std::fabs(p.second - q.second) < 1e-12);
        EXPECT_TRUE(gefunden) << "missing (" << p.first << ", " << p.second << ") in " << e;
    }
}

TEST_P(SegmentUndBogen, FlagsAndPoints) {
    const auto& f = GetParam();
    const Ergebnis e = segbogen(f.s, f.b);
    EXPECT_TRUE((e.ok1 == 0 || e.ok1 == 1) && (e.ok2 == 0 || e.ok2 == 1)) << e;
    EXPECT_EQ(e.treffer(), f.treffer) << e;
    // A single hit must use the first slot, so a caller may stop reading when ok1 is 0.
    EXPECT_FALSE(e.ok1 == 0 && e.ok2 == 1) << "flagged points come first: " << e;
    // Coordinates of an unflagged point must be written as zero; the start value 77 would show
    // that they were left alone.
    if (e.ok1 == 0) {
        EXPECT_TRUE(e.x1 == 0 && e.y1 == 0) << e;
    }
    if (e.ok2 == 0) {
        EXPECT_TRUE(e.x2 == 0 && e.y2 == 0) << e;
    }
    pruefepunkte(e, f.punkte);
}

// Degrees to radians, for the tables below.
const double g = pi / 180;

// Arcs are written as centre, radius, start and end angle. A tangent counts as one point, and
// points exactly on an end of either element count too. The arc from 300 to 60 degrees passes
// through 0, so a segment along +x hits it, while one along -x meets the circle at 180 degrees, in
// the gap. In the 0_360 case the product need not equal 2 * pi bit for bit, yet the circle must
// still be full. Zero length, a radius of zero or less, NaN and an infinite angle all give no hit.
INSTANTIATE_TEST_SUITE_P(
    Vertrag, SegmentUndBogen,
    ::testing::Values(
        SegBogenFall{"quarter_arc_one_point", {-2, 0, 2, 0}, {0, 0, 1, 0, pi / 2}, 1, {{1, 0}}},
        SegBogenFall{"full_circle_0_to_2pi", {-2, 0, 2, 0}, {0, 0, 1, 0, 2 * pi}, 2, {{-1, 0}, {1, 0}}},
        SegBogenFall{"full_circle_equal_angles", {-2, 0, 2, 0}, {0, 0, 1, 1.2, 1.2}, 2, {{-1, 0}, {1, 0}}},
        SegBogenFall{"full_circle_stored_0_360", {-2, 0, 2, 0}, {0, 0, 1, 0, 360 * 0.0174532925199433}, 2,
                     {{-1, 0}, {1, 0}}},
        SegBogenFall{"tangent_gives_its_point", {-2, 1, 2, 1}, {0, 0, 1, 0, pi}, 1, {{0, 1}}},
        SegBogenFall{"tangent_vertical", {1, -5, 1, 5}, {0, 0, 1, 0, 0}, 1, {{1, 0}}},
        SegBogenFall{"miss", {-2, 1.5, 2, 1.5}, {0, 0, 1, 0, 0}, 0, {}},
        SegBogenFall{"wrap_through_0_300_to_60", {0, 0, 2, 0}, {0, 0, 1, 300 * g, 60 * g}, 1, {{1, 0}}},
        SegBogenFall{"wrap_excludes_the_gap", {0, 0, -2, 0}, {0, 0, 1, 300 * g, 60 * g}, 0, {}},
        SegBogenFall{"angle_370_degrees", {0, 0, 2, 2 * std::tan(5 * g)}, {0, 0, 1, 0, 370 * g}, 1,
                     {{std::cos(5 * g), std::sin(5 * g)}}},
        SegBogenFall{"negative_angles", {0, 0, 0, -2}, {0, 0, 1, -pi, -pi / 4}, 1, {{0, -1}}},
        SegBogenFall{"point_exactly_at_the_arc_end", {1, -1, 1, 1}, {0, 0, 1, 0, pi / 2}, 1, {{1, 0}}},
        SegBogenFall{"point_exactly_at_the_segment_end", {0, 0, 1, 0}, {0, 0, 1, 0, pi}, 1, {{1, 0}}},
        SegBogenFall{"one_crossing_one_flag", {0, 0, 5, 0}, {0, 0, 1, 0, 0}, 1, {{1, 0}}},
        SegBogenFall{"long_ray", {0.5, 0, 0.5 + 10000 * std::cos(1.3), 10000 * std::sin(1.3)}, {0, 0, 1, 0, 0},
                     1, {}},
        SegBogenFall{"zero_length_segment_on_the_circle", {1, 0, 1, 0}, {0, 0, 1, 0, 0}, 0, {}},
        SegBogenFall{"radius_zero", {-2, 0, 2, 0}, {0, 0, 0, 0, 0}, 0, {}},
        SegBogenFall{"negative_radius", {-2, 0, 2, 0}, {0, 0, -1, 0, 0}, 0, {}},
        SegBogenFall{"nan", {-2, 0, 2, nan}, {0, 0, 1, 0, 0}, 0, {}},
        SegBogenFall{"infinite_angle", {-2, 0, 2, 0}, {0, 0, 1, 0, std::numeric_limits<double>::infinity()}, 0,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------------
// Two arcs

struct BogenBogenFall {
    const char* name;
    Arc a, b;
    int treffer;
    std::vector<std::pair<double, double>> punkte;
};

void PrintTo(const BogenBogenFall& f, std::ostream* os) { *os << f.name; }

class ZweiBoegen : public ::testing::TestWithParam<BogenBogenFall> {};

// Which of two hits comes first is left open here; only the count, the flag values and the
// expected points matter.
TEST_P(ZweiBoegen, FlagsAndPoints) {
    const auto& f = GetParam();
    const Ergebnis e = bogenbogen(f.a, f.b);
    EXPECT_TRUE((e.ok1 == 0 || e.ok1 == 1) && (e.ok2 == 0 || e.ok2 == 1)) << e;
    EXPECT_EQ(e.treffer(), f.treffer) << e;
    pruefepunkte(e, f.punkte);
}

// Unit circles with centres 1 apart meet at x = 0.5 and y = ±sqrt(1 - 0.25); the upper halves keep
// only the positive one. Touching from inside means that the centre distance equals the difference
// of the radii: 2 - 1 = 1, with the point at (2, 0). Coincident circles give no hit even where the
// arcs overlap, since no single point could stand for the shared stretch. In the case with both
// ends, the point lies at 60 degrees on the first arc and at 120 degrees on the second, where one
// ends and the other starts.
INSTANTIATE_TEST_SUITE_P(
    Vertrag, ZweiBoegen,
    ::testing::Values(
        BogenBogenFall{"two_full_circles", {0, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, 2,
                       {{0.5, std::sqrt(0.75)}, {0.5, -std::sqrt(0.75)}}},
        BogenBogenFall{"upper_halves_only", {0, 0, 1, 0, pi}, {1, 0, 1, 0, pi}, 1, {{0.5, std::sqrt(0.75)}}},
        BogenBogenFall{"touching_outside", {0, 0, 1, 0, 0}, {2, 0, 1, 0, 0}, 1, {{1, 0}}},
        BogenBogenFall{"touching_inside", {0, 0, 2, 0, 0}, {1, 0, 1, 0, 0}, 1, {{2, 0}}},
        BogenBogenFall{"touching_wrap_arcs", {0, 0, 1, 350 * g, 10 * g}, {2, 0, 1, 170 * g, 190 * g}, 1, {{1, 0}}},
        BogenBogenFall{"apart", {0, 0, 1, 0, 0}, {3, 0, 1, 0, 0}, 0, {}},
        BogenBogenFall{"one_inside_the_other", {0, 0, 3, 0, 0}, {0.5, 0, 1, 0, 0}, 0, {}},
        BogenBogenFall{"coincident_circles", {0, 0, 1, 0, pi}, {0, 0, 1, pi / 2, 3 * pi / 2}, 0, {}},
        BogenBogenFall{"concentric", {0, 0, 1, 0, 0}, {0, 0, 2, 0, 0}, 0, {}},
        BogenBogenFall{"point_exactly_at_both_ends", {0, 0, 1, 0, pi / 3}, {1, 0, 1, 2 * pi / 3, pi}, 1,
                       {{0.5, std::sqrt(0.75)}}},
        BogenBogenFall{"radius_zero", {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, 0, {}},
        BogenBogenFall{"nan_centre", {nan, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------------
// Two segments

struct SegSegFall {
    const char* name;
    Seg a, b;
    int treffer;
    // Read only when treffer is 1; without a hit the routine must return (0, 0).
    double x, y;
};

void PrintTo(const SegSegFall& f, std::ostream* os) { *os << f.name; }

class ZweiSegmente : public ::testing::TestWithParam<SegSegFall> {};

TEST_P(ZweiSegmente, FlagAndPoint) {
    const auto& f = GetParam();
    const Ergebnis e = segseg(f.a, f.b);
    // The flag must be valid before it is compared, so a stray value such as the initial 7 ends
    // the case here.
    ASSERT_TRUE(e.ok1 == 0 || e.ok1 == 1) << e;
    EXPECT_EQ(e.ok1, f.treffer) << e;
    if (f.treffer == 1) {
        EXPECT_NEAR(e.x1, f.x, 1e-12);
        EXPECT_NEAR(e.y1, f.y, 1e-12);
    } else {
        EXPECT_TRUE(e.x1 == 0 && e.y1 == 0) << e;
    }
}

// Collinear segments give no hit even if they share just one end, as at (4, 0), whereas two
// segments meeting there at an angle give one. The long ray starts at y = 0.5 and has to climb
// 19.5 to reach y = 20, which moves x by 19.5 / tan(1.3) from 0.25.
INSTANTIATE_TEST_SUITE_P(
    Vertrag, ZweiSegmente,
    ::testing::Values(SegSegFall{"cross", {0, 0, 2, 2}, {0, 2, 2, 0}, 1, 1, 1},
                      SegSegFall{"vertical_and_horizontal", {1, -5, 1, 5}, {-3, 2, 3, 2}, 1, 1, 2},
                      SegSegFall{"t_junction_at_an_end", {0, 0, 4, 0}, {2, 0, 2, 3}, 1, 2, 0},
                      SegSegFall{"common_end", {0, 0, 4, 0}, {4, 0, 4, 3}, 1, 4, 0},
                      SegSegFall{"short_of_each_other", {0, 0, 1, 0}, {2, -1, 2, 1}, 0, 0, 0},
                      SegSegFall{"parallel", {0, 0, 4, 0}, {0, 1, 4, 1}, 0, 0, 0},
                      SegSegFall{"collinear_overlap", {0, 0, 4, 0}, {2, 0, 6, 0}, 0, 0, 0},
                      SegSegFall{"collinear_overlap_vertical", {0, 0, 0, 4}, {0, 2, 0, 6}, 0, 0, 0},
                      SegSegFall{"collinear_touching_ends", {0, 0, 4, 0}, {4, 0, 6, 0}, 0, 0, 0},
                      SegSegFall{"zero_length", {1, 0, 1, 0}, {0, 0, 2, 0}, 0, 0, 0},
                      SegSegFall{"long_ray_exact",
                                 {0.25, 0.5, 0.25 + 10000 * std::cos(1.3), 0.5 + 10000 * std::sin(1.3)},
                                 {-100, 20, 100, 20}, 1, 0.25 + 19.5 / std::tan(1.3), 20},
                      SegSegFall{"nan", {0, 0, nan, 2}, {0, 2, 2, 0}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Schnittbibliothek, FlagsAreWrittenOnEveryCallEvenWhenNothingIsFound) {
    Ergebnis e;
    // Flags preset to 1 would pass for a hit if the routine returned early without writing them.
    // The segment at y = 5 stays clear of the unit circle.
    e.ok1 = 1;
    e.ok2 = 1;
    geomlib::klschnittpunktneu(0, 5, 1, 5, 0, 0, 1, 0, 0, e.x1, e.y1, e.ok1, e.x2, e.y2, e.ok2);
    EXPECT_EQ(e.ok1, 0);
    EXPECT_EQ(e.ok2, 0);
    e.ok1 = e.ok2 = -3;
    // Identical circles, and below identical segments: degenerate input must clear the flags just
    // as a plain miss does.
    geomlib::kschnittpunkt(0, 0, 1, 0, 0, 0, 0, 1, 0, 0, e.x1, e.y1, e.ok1, e.x2, e.y2, e.ok2);
    EXPECT_EQ(e.ok1, 0);
    EXPECT_EQ(e.ok2, 0);
    int16_t flag = 1;
    double x = 0, y = 0;
    geomlib::lschnittpunktn(0, 0, 1, 0, 0, 0, 1, 0, x, y, flag);
    EXPECT_EQ(flag, 0);
}

TEST(Schnittbibliothek, KdatdegTakesDegreesWithYUp) {
    double x = 0, y = 0;
    // Three units at 90 degrees from (1, 2) end at (1, 5); with y pointing down it would be (1,
    // -1).
    geomlib::kdatdeg(1, 2, 3, 90, x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 5, 1e-12);
    // 225 degrees lies in the third quadrant, so both coordinates are -2 * cos(45 degrees) =
    // -sqrt(2).
    geomlib::kdatdeg(0, 0, 2, 225, x, y);
    EXPECT_NEAR(x, -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(y, -std::sqrt(2.0), 1e-12);
}

// Every flagged point of random pairs lies on both elements; each routine finds what a fine sampling
// says it must (a segment that crosses a circle twice inside its span gives two points).
TEST(Schnittbibliothek, EveryReportedPointLiesOnBothElements) {
    // A fixed seed repeats the engine's sequence in each run, and the k printed in the failure
    // messages for arcs identifies the pair.
    std::mt19937 zufall(20261217);
    // The angles span more than three turns, from below zero to above 2 * pi, so the routines must
    // reduce them themselves.
    std::uniform_real_distribution<double> ort(-20, 20), radius(0.1, 15), winkel(-7, 14);
    std::uniform_real_distribution<double> fern(-10000, 10000);
    auto seg = [&](int k) {
        if (k % 5 == 0)  // long rays
            return Seg{ort(zufall), ort(zufall), fern(zufall), fern(zufall)};
        // Braces evaluate their elements from left to right, so the order of the random draws is
        // fixed; in a function call's argument list it would not be.
        return Seg{ort(zufall), ort(zufall), ort(zufall), ort(zufall)};
    };
    auto arc = [&](int k) {
        const double a1 = winkel(zufall);
        // Independent draws would hardly ever be equal, so every seventh arc gets equal angles on
        // purpose, which means a full circle. The completeness check below needs such circles.
        const double a2 = k % 7 == 0 ? a1 : winkel(zufall);
        return Arc{ort(zufall), ort(zufall), radius(zufall), a1, a2};
    };
    int punkte = 0;
    for (int k = 0; k < 20000; ++k) {
        const Seg s1 = seg(k), s2 = seg(k + 1);
        const Arc b1 = arc(k), b2 = arc(k + 3);
        const Ergebnis ss = segseg(s1, s2);
        if (ss.ok1 == 1) {
            ++punkte;
            ASSERT_LT(abstand(s1, ss.x1, ss.y1), 1e-9) << ss;
            ASSERT_LT(abstand(s2, ss.x1, ss.y1), 1e-9) << ss;
        }
        const Ergebnis sb = segbogen(s1, b1);
        for (int p = 0; p < 2; ++p) {
            if ((p == 0 ? sb.ok1 : sb.ok2) != 1)
                continue;
            ++punkte;
            const double x = p == 0 ? sb.x1 : sb.x2, y = p == 0 ? sb.y1 : sb.y2;
            ASSERT_LT(abstand(s1, x, y), 1e-9) << k << " " << sb;
            ASSERT_LT(abstand(b1, x, y), 1e-9) << k << " " << sb;
        }
        const Ergebnis bb = bogenbogen(b1, b2);
        for (int p = 0; p < 2; ++p) {
            if ((p == 0 ? bb.ok1 : bb.ok2) != 1)
                continue;
            ++punkte;
            const double x = p == 0 ? bb.x1 : bb.x2, y = p == 0 ? bb.y1 : bb.y2;
            ASSERT_LT(abstand(b1, x, y), 1e-9) << k << " " << bb;
            ASSERT_LT(abstand(b2, x, y), 1e-9) << k << " " << bb;
        }
        // Completeness: every sign change of the distance to a full circle along the segment is a
        // crossing that must be reported.
        if (b1.a1 != b1.a2)
            continue;
        // Only full circles get this far, because on a partial arc a crossing of the circle may
        // lie outside the arc and rightly go unreported.
        int wechsel = 0;
        const int schritte = 64;
        double vorher = 0;
        for (int i = 0; i <= schritte; ++i) {
            const double t = static_cast<double>(i) / schritte;
            const double x = s1.x1 + t * (s1.x2 - s1.x1), y = s1.y1 + t * (s1.y2 - s1.y1);
            const double d = std::hypot(x - b1.cx, y - b1.cy) - b1.r;
            // At i = 0 there is no earlier distance to compare with, so the start value of vorher
            // is never used.
            if (i > 0 && (d > 0) != (vorher > 0))
                ++wechsel;
            vorher = d;
        }
        // The sampling gives a lower bound only: if the segment enters and leaves the circle
        // between two neighbouring samples, the sign does not change and both crossings go
        // uncounted. An equality test would then fail on a correct result.
        ASSERT_GE(sb.treffer(), wechsel) << k << " " << sb;
    }
    // Guards against passing emptily: if the routines hardly ever reported a point, the distance
    // checks above would hardly run.
    EXPECT_GT(punkte, 5000);
}

// ------------------------------------------------------------------------------------------------
// The library file: exports, version, and zev2's routine of the same name

class Bibliothek {
  public:
    // RTLD_LOCAL keeps the library's symbols out of the global lookup, so opening it here cannot
    // change which kschnittpunkt other code binds to.
    Bibliothek() : handle_(dlopen(GEOMLIB_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~Bibliothek() {
        if (handle_)
            dlclose(handle_);
    }
    // A copy would close the same handle a second time.
    Bibliothek(const Bibliothek&) = delete;
    Bibliothek& operator=(const Bibliothek&) = delete;
    void* handle() const { return handle_; }

  private:
    void* handle_;
};

TEST(Schnittbibliothek, ExportsExactlyTheFourRoutinesUnderItsVersion) {
    const Bibliothek lib;
    ASSERT_NE(lib.handle(), nullptr) << dlerror();
    // dlvsym finds a name only under the given version, so a routine exported without it or under
    // another one fails here.
    for (const char* name : {"lschnittpunktn", "klschnittpunktneu", "kschnittpunkt", "kdatdeg"})
        EXPECT_NE(dlvsym(lib.handle(), name, GEOMLIB_VERSION), nullptr) << name;

    const std::string befehl = std::string(GEOMLIB_NM) + " -D --defined-only '" + GEOMLIB_LIBRARY_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
    ASSERT_NE(rohr, nullptr);
    std::set<std::string> exportiert;
    char zeile[512];
    while (fgets(zeile, sizeof zeile, rohr.get())) {
        std::istringstream felder(zeile);
        std::string adresse, typ, name;
        if (!(felder >> adresse >> typ >> name) || typ == "A")
            continue;
        if (name == "_init" || name == "_fini" || name == "_edata" || name == "_end" || name == "__bss_start")
            continue;
        // The name keeps its version suffix, so the comparison below covers the version as well;
        // @@ marks the default version, the one a program gets when it links by plain name.
        exportiert.insert(name);
    }
    EXPECT_EQ(exportiert, (std::set<std::string>{"lschnittpunktn@@GEOMLIB", "klschnittpunktneu@@GEOMLIB",
                                                  "kschnittpunkt@@GEOMLIB", "kdatdeg@@GEOMLIB"}));
}

// Touching circles: zev2's kschnittpunkt reports no point, ours one. With both libraries in the
// program, each call reaches its own library.
TEST(Schnittbibliothek, ZevsRoutineOfTheSameNameStaysApart) {
    double cx1 = 0, cy1 = 0, r1 = 1, a11 = 0, a12 = 6.28318530717959;
    double cx2 = 2, cy2 = 0, r2 = 1, a21 = 0, a22 = 6.28318530717959;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t ok1 = 5, ok2 = 5;
    // The unqualified name is zev2's routine, which takes all its arguments by pointer; ours lives
    // in the namespace geomlib. Both get unit circles with centres 2 apart, which touch at (1, 0).
    kschnittpunkt(&cx1, &cy1, &r1, &a11, &a12, &cx2, &cy2, &r2, &a21, &a22, &x1, &y1, &ok1, &x2, &y2, &ok2);
    EXPECT_NE(ok1, 1);
    EXPECT_NE(ok2, 1);
    const Ergebnis e = bogenbogen({0, 0, 1, 0, 0}, {2, 0, 1, 0, 0});
    EXPECT_EQ(e.treffer(), 1);

    // The symbol the program itself binds to is zev2's.
    Dl_info info{};
    // dladdr names the file that contains the address and returns 0 if it finds none, so info may
    // be read only after this check.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&kschnittpunkt), &info), 0);
    EXPECT_NE(std::string(info.dli_fname).find("libzev2.so"), std::string::npos) << info.dli_fname;
}

TEST(Schnittbibliothek, AMissingLibraryIsAnErrorAtTheCall) {
    // Setting the path does not throw by itself; the error comes from the calls below. Earlier
    // tests in the same process may already have used the library, so the new path has to take
    // effect even then.
    geomlib::setzebibliothek("/nonexistent/libgeomlib.so");
    double x = 0, y = 0;
    int16_t flag = 0;
    EXPECT_THROW(geomlib::lschnittpunktn(0, 0, 1, 1, 0, 1, 1, 0, x, y, flag), geomlib::Ladefehler);
    EXPECT_THROW(geomlib::kdatdeg(0, 0, 1, 0, x, y), geomlib::Ladefehler);
    // The path outlives this test, and without this line later tests in the same process would
    // throw too. The last call shows that a failed load is not final: the two diagonals cross at
    // (0.5, 0.5), so the flag must be 1.
    geomlib::setzebibliothek("");
    geomlib::lschnittpunktn(0, 0, 1, 1, 0, 1, 1, 0, x, y, flag);
    EXPECT_EQ(flag, 1);
}

} // namespace
