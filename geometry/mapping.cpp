// Mapping between model coordinates (y upwards) and the 640 x 480 picture model (y downwards), and
// the clipping of a picture segment to the visible box before it is drawn.
#include "zev2.h"
#include "zev2_internal.h"

#include <utility>

using namespace zev2_internal;

namespace {

// Picture model size, used by the mapping and by the visibility test of bilz.
constexpr double kPictureWidth = 640;
constexpr double kPictureHeight = 480;
// The clip lines lie one unit inside the picture model.
constexpr double kClipRight = 639;
constexpr double kClipBottom = 479;

bool within(double v, double low, double high) {
    return low <= v && v <= high;
}

// Moves `end` to the crossing of the segment first-second with the clip line c1-c2.
// A collinear touch of a horizontal clip line carries no point: only that end's y goes onto the line.
void clipEnd(Point &end, Point first, Point second, Point c1, Point c2, std::int16_t &off) {
    const SegmentCrossing crossing = segmentCrossing(first, second, c1, c2);
    if (crossing.hit != 1)
        return;
    off = 0;
    if (crossing.pointComputed)
        end = crossing.s;
    else if (c1.y == c2.y)
        end.y = c1.y;
}

} // namespace

void ersatz1(double *px, double *py, double *wx, double *wy, double *xmin, double *xmax, double *ymin,
             double *ymax) {
    *wx = *xmin + *px * (*xmax - *xmin) / kPictureWidth;
    *wy = *ymax - *py * (*ymax - *ymin) / kPictureHeight;
}

void ersatz2(double *px, double *py, double *wx, double *wy, double *xmin, double *xmax, double *ymin,
             double *ymax) {
    const double width = *xmax - *xmin;
    const double height = *ymax - *ymin;
    if (width == 0 || height == 0)
        return;
    *px = kPictureWidth * (*wx - *xmin) / width;
    *py = kPictureHeight * (*ymax - *wy) / height;
}

void bilz(double *x1, double *y1, double *x2, double *y2, std::int16_t *off) {
    Point p1{*x1, *y1};
    Point p2{*x2, *y2};
    std::int16_t hidden = 1;
    if (within(p1.x, 0, kPictureWidth) || within(p2.x, 0, kPictureWidth))
        hidden = 0;
    if (within(p1.y, 0, kPictureHeight) || within(p2.y, 0, kPictureHeight))
        hidden = 0;

    if (p2.x < p1.x)
        std::swap(p1, p2);
    if (p2.x > kClipRight)
        clipEnd(p2, p1, p2, {kClipRight, 0}, {kClipRight, kClipBottom}, hidden);
    if (p1.x < 0)
        clipEnd(p1, p1, p2, {0, 0}, {0, kClipBottom}, hidden);

    if (p2.y < p1.y)
        std::swap(p1, p2);
    if (p2.y > kClipBottom)
        clipEnd(p2, p1, p2, {0, kClipBottom}, {kClipRight, kClipBottom}, hidden);
    if (p1.y < 0)
        clipEnd(p1, p1, p2, {0, 0}, {kClipRight, 0}, hidden);

    *x1 = p1.x;
    *y1 = p1.y;
    *x2 = p2.x;
    *y2 = p2.y;
    *off = hidden;
}
