// Tests of the mapping between model and picture coordinates and of the picture clipping.
#include "geometry_test_support.h"

#include <string>
#include <vector>

using namespace geomtest;

namespace {

// The part of the model that fills the picture; the fields stand in the order in which the
// routines take them.
struct Window {
    double xmin, xmax, ymin, ymax;
};

// The parameters are passed by value, so their addresses can go to the routine without exposing
// the caller's data.
Point toModel(Point picture, Window w) {
    Point model{-1, -1};
    ersatz1(&picture.x, &picture.y, &model.x, &model.y, &w.xmin, &w.xmax, &w.ymin, &w.ymax);
    return model;
}

// The preset lets a test see whether ersatz2 wrote the picture point at all.
Point toPicture(Point model, Window w, Point preset = {-1, -1}) {
    Point picture = preset;
    ersatz2(&picture.x, &picture.y, &model.x, &model.y, &w.xmin, &w.xmax, &w.ymin, &w.ymax);
    return picture;
}

// The picture is 640 by 480 with y pointing down: picture y 0 maps to ymax = 10 and 480 to ymin =
// -5. The centre (320, 240) gives (10 + 20 / 2, 10 - 15 / 2) = (20, 2.5).
TEST(Ersatz1, MapsThePictureCornersAndCentreIntoTheWindow) {
    const Window w{10, 30, -5, 10};
    EXPECT_TRUE(pointNear(toModel({0, 0}, w), {10, 10}, 1e-12));
    EXPECT_TRUE(pointNear(toModel({640, 480}, w), {30, -5}, 1e-12));
    EXPECT_TRUE(pointNear(toModel({320, 240}, w), {20, 2.5}, 1e-12));
}

TEST(Ersatz2, IsUndoneByErsatz1ForAnyNonEmptyWindow) {
    const std::vector<Window> windows = {
        {10, 30, -5, 10}, {-1000, 3000, -2000, 1000}, {0.001, 0.005, 2, 2.003}};
    // Several points lie far outside a window, so the mapping may not clamp. In the window 0.004
    // wide, x = -500 maps to a picture x of about -80 million and must still come back.
    const std::vector<Point> points = {{12, 7}, {-500, 800}, {0.002, 2.0015}, {0, 0}};
    for (const Window &w : windows) {
        for (Point p : points) {
            SCOPED_TRACE(::testing::PrintToString(p));
            // The tolerance grows with the size of the coordinates, as rounding does: for (-500,
            // 800) it is about 1.3e-6.
            EXPECT_TRUE(
                pointNear(toModel(toPicture(p, w), w), p, 1e-9 * (1 + std::fabs(p.x) + std::fabs(p.y))));
        }
    }
    // The round trip would also hold if both routines shared the same wrong scale or direction, so
    // two corners are checked against fixed values.
    EXPECT_TRUE(pointNear(toPicture({10, 10}, windows[0]), {0, 0}, 1e-12));
    EXPECT_TRUE(pointNear(toPicture({30, -5}, windows[0]), {640, 480}, 1e-12));
}

TEST(Ersatz2, LeavesThePictureUntouchedForAnEmptyWindow) {
    // Zero width here and zero height below: either alone must stop the mapping, which would
    // otherwise divide by zero.
    EXPECT_TRUE(pointNear(toPicture({5, 5}, {3, 3, 0, 10}, {123, 456}), {123, 456}, 0));
    EXPECT_TRUE(pointNear(toPicture({5, 5}, {0, 10, 4, 4}, {123, 456}), {123, 456}, 0));
}

struct ClipCase {
    std::string name;
    Point p1, p2;
    Point out1, out2;
    std::int16_t off;
};

TEST(Bilz, ClipsTheSegmentToThePicture) {
    // Clipping keeps x within 0 to 639 and y within 0 to 479, one less than the 640 by 480 of the
    // mapping. The ends may come back exchanged: "inside, reversed" and "bottom to top" return the
    // end with the smaller y first. In "left and top" the segment lies on x + y = 50 and is cut at
    // (50, 0) and (0, 50). With off = 1 the ends keep their values.
    const std::vector<ClipCase> cases = {
        {"inside", {100, 100}, {200, 200}, {100, 100}, {200, 200}, 0},
        {"inside, reversed", {200, 200}, {100, 100}, {100, 100}, {200, 200}, 0},
        {"from the left", {-100, 240}, {320, 240}, {0, 240}, {320, 240}, 0},
        {"to the right", {320, 240}, {800, 240}, {320, 240}, {639, 240}, 0},
        {"top to bottom", {320, -50}, {320, 700}, {320, 0}, {320, 479}, 0},
        {"bottom to top", {320, 700}, {320, -50}, {320, 0}, {320, 479}, 0},
        {"left and top", {-50, 100}, {100, -50}, {50, 0}, {0, 50}, 0},
        {"beyond the corner", {700, 600}, {900, 800}, {700, 600}, {900, 800}, 1},
        {"right, visible height", {700, 100}, {800, 200}, {700, 100}, {800, 200}, 0},
        // The crossings with the left and top clip lines lie on their ends and do not count.
        {"diagonal through the corner", {-100, -100}, {700, 700}, {-100, -100}, {479, 479}, 0},
        // On a horizontal clip line the segment is collinear with it: only that end's y is clamped.
        {"along the bottom line", {100, 479.00005}, {200, 479.00005}, {100, 479.00005}, {200, 479}, 0},
        {"along the top line", {100, -0.00005}, {200, -0.00005}, {100, 0}, {200, -0.00005}, 0},
    };
    for (const ClipCase &c : cases) {
        SCOPED_TRACE(c.name);
        Point p1 = c.p1;
        Point p2 = c.p2;
        // Neither 0 nor 1, so a row fails if bilz leaves the flag unwritten.
        std::int16_t off = -1;
        bilz(&p1.x, &p1.y, &p2.x, &p2.y, &off);
        EXPECT_TRUE(pointNear(p1, c.out1, 1e-9));
        EXPECT_TRUE(pointNear(p2, c.out2, 1e-9));
        EXPECT_EQ(off, c.off);
    }
}

} // namespace
