// Mirroring an object.
#include "spiegeln.h"

#include "geometrie.h"
#include "undo.h"
#include "zev2.h"

#include <cmath>
#include <utility>

namespace editorops {

using namespace editormodel;

namespace {

// Full turn of the full-circle test (radians) and its tolerance.
constexpr double vollkreis = 6.28318530717958;
// About 0.057 degrees, so an arc stored as 0 to 359.95 degrees still counts as a full circle.
constexpr double volltol = 0.001;
// The axis reaches this far past the object's extents.
constexpr double achsenueberstand = 1;

// Mirror image 2F - P of one point, F the foot of the perpendicular on the line through A and B.
void spiegle(double ax, double ay, double bx, double by, double& px, double& py) {
    const double dx = bx - ax, dy = by - ay;
    const double nn = dx * dx + dy * dy;
    // A and B coincide, so there is no axis to divide by; the point stays where it is.
    if (nn == 0)
        return;
    // Position of F along AB as a fraction of its length: A (0,0), B (0,2), P (3,1) give s = 0.5,
    // F (0,1) and the image (-3,1).
    const double s = ((px - ax) * dx + (py - ay) * dy) / nn;
    const double fx = ax + s * dx, fy = ay + s * dy;
    px = 2 * fx - px;
    py = 2 * fy - py;
}

} // namespace

void spieglepunkt(double ax, double ay, double bx, double by, double& px, double& py, double& qx, double& qy) {
    spiegle(ax, ay, bx, by, px, py);
    spiegle(ax, ay, bx, by, qx, qy);
}

void spieglebogen(double ax, double ay, double bx, double by, double& mx, double& my, double radius, double& a1,
                  double& a2) {
    // The mirrored centre is kept apart because the arc's points below are still computed from the
    // old one.
    double cx = mx, cy = my;
    spiegle(ax, ay, bx, by, cx, cy);
    // Both ends of a full circle fall on one point, so the angles measured from them could not
    // tell it from an empty arc.
    if (std::fabs(a1) < volltol && std::fabs(a2 - vollkreis) < volltol) {
        mx = cx;
        my = cy;
        a1 = 0;
        a2 = vollkreis;
        return;
    }
    double sweep = 0;
    bogenwinkel(a1, a2, sweep);
    const double am = a1 + sweep / 2;
    double sx = mx + radius * std::cos(a1), sy = my + radius * std::sin(a1);
    double ex = mx + radius * std::cos(a2), ey = my + radius * std::sin(a2);
    double px = mx + radius * std::cos(am), py = my + radius * std::sin(am);
    spieglepunkt(ax, ay, bx, by, sx, sy, ex, ey);
    spiegle(ax, ay, bx, by, px, py);
    double n1 = 0, n2 = 0, w = 0;
    winkelx(&cx, &cy, &sx, &sy, &n1);
    winkelx(&cx, &cy, &ex, &ey, &n2);
    winkelx(&cx, &cy, &px, &py, &w);
    // Mirroring reverses the turning sense, so the mirrored midpoint decides the order of the
    // ends; with n1 >= n2 the run passes through zero. An arc from 0 to 90 degrees about a
    // vertical axis gives n1 = 180, n2 = 90, w = 135: not on the run, so they swap to 90 to 180.
    const bool bleibt = n1 < n2 ? (n1 <= w && w <= n2) : (w >= n1 || w <= n2);
    if (!bleibt)
        std::swap(n1, n2);
    mx = cx;
    my = cy;
    a1 = n1;
    a2 = n2;
}

void spiegleobjekt(Modell& m, int16_t objekt, double ax, double ay, double bx, double by) {
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (l.objekt == objekt)
            spieglepunkt(ax, ay, bx, by, l.x1, l.y1, l.x2, l.y2);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        if (b.objekt != objekt)
            continue;
        // The table holds degrees, spieglebogen works in radians.
        double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
        spieglebogen(ax, ay, bx, by, b.mx, b.my, b.radius, a1, a2);
        b.startwinkel = faltewinkel(a1 * radzugrad);
        b.endwinkel = faltewinkel(a2 * radzugrad);
    }
}

void spiegeln(Modell& m, int16_t objekt, int16_t senkrecht) {
    // Must come before the first change, so that the undo step holds the unmirrored state.
    undosave(m);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxobj(m.tabelle, xmin, ymin, xmax, ymax, objekt);
    const double xm = xmin + (xmax - xmin) * 0.5, ym = ymin + (ymax - ymin) * 0.5;
    // The overhang keeps the axis ends apart for flat extents: with ymin = ymax = 5 it runs from 4
    // to 6, where a zero length would leave every point unmirrored.
    if (senkrecht != 0)
        spiegleobjekt(m, objekt, xm, ymin - achsenueberstand, xm, ymax + achsenueberstand);
    else
        spiegleobjekt(m, objekt, xmin - achsenueberstand, ym, xmax + achsenueberstand, ym);
}

} // namespace editorops
