// Segment intersection by cases (collinear overlaps, axis-parallel pairs, one vertical segment, the
// general slope form), each result validated against both segments; and the corner join built on it.
#include "segments.h"

#include "arcmeasure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace layout {

namespace {

// An absolute length in drawing units, not relative to the size of the segments.
constexpr double e = 0.0001;           // flatness and overlap tolerance of the cases
constexpr double laengenzugabe = 0.001; // a result may lie this far beyond a segment's length
constexpr double strahltoleranz = 0.005; // distance of a result from either segment's ray

// Points 1 and 2 are the first segment, 3 and 4 the second. The ordering methods swap whole end
// points, so the geometry stays the same, but the new order persists into later cases and into
// pruefe.
struct Strecken {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    void ordne1NachX() {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    }
    void ordne1NachY() {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    }
    void ordne2NachX() {
        if (x3 > x4) {
            std::swap(x3, x4);
            std::swap(y3, y4);
        }
    }
    void ordne2NachY() {
        if (y3 > y4) {
            std::swap(x3, x4);
            std::swap(y3, y4);
        }
    }
};

// Clears the flag unless (rx, ry) lies on both segments as they stand now. Written so that any
// non-finite value clears it.
void pruefe(const Strecken& s, double rx, double ry, int16_t& flag) {
    // Walks from each start point along its segment by the distance of the result and compares
    // where it arrives. The length test alone would accept a point behind the start: on (0, 0) to
    // (10, 0) the result (-1, 0) has d1 = 1, but the walk ends at (1, 0), 2 away, and the flag is
    // cleared.
    const double a1 = richtung(s.x1, s.y1, s.x2, s.y2);
    const double a2 = richtung(s.x3, s.y3, s.x4, s.y4);
    const double l1 = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    const double l2 = std::hypot(s.x4 - s.x3, s.y4 - s.y3);
    const double d1 = std::hypot(rx - s.x1, ry - s.y1);
    const double d2 = std::hypot(rx - s.x3, ry - s.y3);
    if (!(d1 <= l1 + laengenzugabe && d2 <= l2 + laengenzugabe)) {
        flag = 0;
        return;
    }
    // x and y are compared separately, so the accepted zone around the ray is a small square
    // rather than a circle.
    const bool aufX = std::fabs(rx - (s.x1 + d1 * std::cos(a1))) <= strahltoleranz &&
                      std::fabs(rx - (s.x3 + d2 * std::cos(a2))) <= strahltoleranz;
    const bool aufY = std::fabs(ry - (s.y1 + d1 * std::sin(a1))) <= strahltoleranz &&
                      std::fabs(ry - (s.y3 + d2 * std::sin(a2))) <= strahltoleranz;
    if (!(aufX && aufY))
        flag = 0;
}

// Tries the cases in order; the first case that applies sets the results and their flags.
void faelle(Strecken& s, double& sx, double& sy, int16_t& f1, double& tx, double& ty, int16_t& f2) {
    // A: both horizontal on one line.
    if (std::fabs(s.y1 - s.y2) <= e && std::fabs(s.y3 - s.y4) <= e && std::fabs(s.y3 - s.y1) <= e) {
        // The interval tests below need both segments running left to right.
        s.ordne1NachX();
        s.ordne2NachX();
        // A segment shrunk to a point has no overlap to report and goes on to the later cases.
        if (!(std::fabs(s.x1 - s.x2) <= e || std::fabs(s.x3 - s.x4) <= e)) {
            // The first result is an end of segment 2 inside segment 1, the second an end of
            // segment 1 inside segment 2. Segments 0 to 10 and 4 to 15 give 4 and 10. If both ends
            // lie inside, the later test wins. The comparisons are strict, so segments that only
            // touch or coincide give nothing.
            if (s.x1 < s.x3 && s.x3 < s.x2) {
                sx = s.x3, sy = s.y3, f1 = 1;
            }
            if (s.x1 < s.x4 && s.x4 < s.x2) {
                sx = s.x4, sy = s.y4, f1 = 1;
            }
            if (s.x3 < s.x1 && s.x1 < s.x4) {
                tx = s.x1, ty = s.y1, f2 = 1;
            }
            if (s.x3 < s.x2 && s.x2 < s.x4) {
                tx = s.x2, ty = s.y2, f2 = 1;
            }
            // Returns even without a result, since no later case could add one for a collinear
            // pair.
            return;
        }
    }
    // B: both vertical on one line.
    if (std::fabs(s.x1 - s.x2) <= e && std::fabs(s.x3 - s.x4) <= e && std::fabs(s.x3 - s.x1) <= e) {
        s.ordne1NachY();
        s.ordne2NachY();
        if (!(std::fabs(s.y1 - s.y2) <= e || std::fabs(s.y3 - s.y4) <= e)) {
            if (s.y1 < s.y3 && s.y3 < s.y2) {
                sx = s.x3, sy = s.y3, f1 = 1;
            }
            if (s.y1 < s.y4 && s.y4 < s.y2) {
                sx = s.x4, sy = s.y4, f1 = 1;
            }
            // Here the upper end is tested first, so with both ends inside the lower one remains,
            // unlike the horizontal case, where the right one does.
            if (s.y3 < s.y2 && s.y2 < s.y4) {
                tx = s.x2, ty = s.y2, f2 = 1;
            }
            if (s.y3 < s.y1 && s.y1 < s.y4) {
                tx = s.x1, ty = s.y1, f2 = 1;
            }
            return;
        }
    }
    // C: segment 1 horizontal, segment 2 vertical.
    if (std::fabs(s.y1 - s.y2) <= e && std::fabs(s.x1 - s.x2) > e && std::fabs(s.x3 - s.x4) <= e &&
        std::fabs(s.y3 - s.y4) > e) {
        s.ordne1NachX();
        s.ordne2NachY();
        // Strict along segment 1 but inclusive along segment 2: a vertical standing exactly on an
        // end of the horizontal is no hit, while one that just reaches it from above or below is.
        // (0, 5) to (10, 5) and (4, 0) to (4, 8) meet at (4, 5).
        if (s.x1 < s.x3 && s.x3 < s.x2 && s.y3 <= s.y2 && s.y2 <= s.y4) {
            sx = tx = s.x3;
            sy = ty = s.y1;
            f1 = f2 = 1;
            return;
        }
    }
    // D: segment 1 vertical, segment 2 horizontal.
    if (std::fabs(s.y3 - s.y4) <= e && std::fabs(s.x1 - s.x2) <= e) {
        s.ordne2NachX();
        s.ordne1NachY();
        // Inclusive on both segments, so a shared corner counts here, unlike in the case above.
        if (s.x3 <= s.x1 && s.x1 <= s.x4 && s.y1 <= s.y3 && s.y3 <= s.y2) {
            sx = tx = s.x1;
            sy = ty = s.y3;
            f1 = f2 = 1;
            return;
        }
    }
    // E: segment 1 vertical, segment 2 oblique.
    if (std::fabs(s.x1 - s.x2) < e && std::fabs(s.y1 - s.y2) > e && std::fabs(s.x3 - s.x4) > e &&
        std::fabs(s.y3 - s.y4) > e) {
        s.ordne1NachY();
        // Puts the vertical's x into the line through segment 2. x = 4 and (0, 0) to (8, 4) give m
        // = 0.5 and y = 2. The line is unbounded here; pruefe later drops results beyond either
        // segment.
        const double m = (s.y4 - s.y3) / (s.x4 - s.x3);
        sx = tx = s.x1;
        sy = ty = m * s.x1 + s.y4 - m * s.x4;
        f1 = f2 = 1;
        return;
    }
    // F: segment 2 vertical, segment 1 oblique.
    if (std::fabs(s.x4 - s.x3) < e && std::fabs(s.y4 - s.y3) > e && std::fabs(s.x1 - s.x2) > e &&
        std::fabs(s.y1 - s.y2) > e) {
        s.ordne2NachY();
        // The same with the roles exchanged: the oblique line is segment 1 and x comes from
        // segment 2.
        const double m = (s.y2 - s.y1) / (s.x2 - s.x1);
        sx = tx = s.x3;
        sy = ty = m * s.x3 + s.y2 - m * s.x2;
        f1 = f2 = 1;
        return;
    }
    // G: general position.
    if (std::fabs(s.x1 - s.x2) < e || std::fabs(s.x3 - s.x4) < e)
        return;
    const double m1 = (s.y2 - s.y1) / (s.x2 - s.x1);
    const double m2 = (s.y4 - s.y3) / (s.x4 - s.x3);
    // Equal slopes would divide by zero below. Oblique segments on one line therefore report no
    // overlap. Nearly equal slopes pass, and pruefe discards a far-off result.
    if (m1 == m2)
        return;
    const double c1 = s.y2 - m1 * s.x2;
    const double c2 = s.y4 - m2 * s.x4;
    // Sets both line equations equal. y = x and y = 10 - x give (10 - 0) / (1 + 1) = 5. Both
    // results are the same point.
    sx = (c2 - c1) / (m1 - m2);
    sy = m1 * sx + c1;
    tx = sx;
    ty = sy;
    f1 = f2 = 1;
}

} // namespace

void linienschnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& f1, double& tx, double& ty, int16_t& f2) {
    f1 = f2 = 0;
    // Segments whose bounding boxes are apart cannot meet. Boxes that just touch continue. On this
    // exit the result coordinates keep the caller's values, so they mean something only when their
    // flag is 1.
    if (std::max(y1, y2) < std::min(y3, y4) || std::max(x1, x2) < std::min(x3, x4) ||
        std::min(y1, y2) > std::max(y3, y4) || std::min(x1, x2) > std::max(x3, x4))
        return;
    tx = ty = 0;
    Strecken s{x1, y1, x2, y2, x3, y3, x4, y4};
    faelle(s, sx, sy, f1, tx, ty, f2);
    // Must follow faelle, as it measures from the end points in their possibly swapped order. Each
    // flag is checked separately, so one result can survive without the other.
    if (f1 == 1)
        pruefe(s, sx, sy, f1);
    if (f2 == 1)
        pruefe(s, tx, ty, f2);
}

void schnittfinden(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& gefunden) {
    double tx = 0, ty = 0;
    int16_t f2 = 0;
    linienschnitt(x1, y1, x2, y2, x3, y3, x4, y4, sx, sy, gefunden, tx, ty, f2);
    // The second result counts only if the first is absent, as when segment 1 lies wholly inside a
    // collinear segment 2: 4 to 6 within 0 to 10 gives 6.
    if (gefunden == 0 && f2 == 1) {
        sx = tx;
        sy = ty;
        gefunden = 1;
    }
}

// Joins two segments at their corner. Points 1 and 4 are the fixed outer ends; 2 and 3 are the
// inner ends that move to the intersection.
void eckschnitt(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                double& y4, int16_t& fehler) {
    fehler = 0;
    const double a = richtung(x1, y1, x2, y2);
    const double l = std::hypot(x2 - x1, y2 - y1);
    // Lengthened from point 1 to five times its length, so that segments ending short of the
    // corner can still cross.
    x2 = x1 + 5 * l * std::cos(a);
    y2 = y1 + 5 * l * std::sin(a);
    const double b = richtung(x4, y4, x3, y3);
    const double m = std::hypot(x4 - x3, y4 - y3);
    // Here the extension is added to point 3, so this segment reaches six times its length from
    // point 4: a length of 10 becomes 60, where the first becomes 50.
    x3 = x3 + 5 * m * std::cos(b);
    y3 = y3 + 5 * m * std::sin(b);
    double sx = 0, sy = 0, tx = 0, ty = 0;
    int16_t f1 = 0, f2 = 0;
    linienschnitt(x1, y1, x2, y2, x3, y3, x4, y4, sx, sy, f1, tx, ty, f2);
    // Only the first result counts. On failure points 2 and 3 keep their extended positions, so a
    // caller that still needs the old ones must hold copies.
    if (f1 != 1) {
        fehler = 1;
        return;
    }
    x2 = x3 = sx;
    y2 = y3 = sy;
}

} // namespace layout
