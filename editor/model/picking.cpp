// Picking, snapping and end editing on the element table.
#include "picking.h"

#include "geometrie.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editormodel {

namespace {

// The hit test and the snap convert degrees with this shorter factor.
constexpr double pickgradzurad = 0.01745329252;
// sucheende: an end matches within this, per axis, strictly.
constexpr double endetol = 0.001;
// moveend: the end to move lies within this of the old point, per axis, strictly.
constexpr double bewegtol = 0.0001;
// verbunden: shared end, and fit of the new ends.
constexpr double gemeinsamtol = 0.001;
constexpr double passtol = 0.0001;

// The match region is an open square: with tol 0.001 an offset of (0.0009, 0.0009) matches
// although its length is about 0.00127, while a difference of exactly tol does not. NaN matches
// nothing.
bool trifft(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// Takes radians, whereas the table stores degrees, so a stored angle has to be converted before
// the call.
void kreispunkt(const Bogen& b, double winkelrad, double& x, double& y) {
    x = b.mx + b.radius * std::cos(winkelrad);
    y = b.my + b.radius * std::sin(winkelrad);
}

// Cheap rejection by the square around the full circle, grown by d. The sweep is ignored, so a
// point beside the open part of the circle still passes and needs the finer tests.
bool imquadrat(const Bogen& b, double d, double px, double py) {
    return px >= b.mx - (b.radius + d) && px <= b.mx + (b.radius + d) && py >= b.my - (b.radius + d) &&
           py <= b.my + (b.radius + d);
}

} // namespace

// Stops at the first match, which need not be the nearest. Without a match index keeps its old
// value, so art has to be checked first.
void sucheende(const Elementtabelle& t, double px, double py, int16_t& art, int32_t& index) {
    art = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        if (trifft(px, py, l.x1, l.y1, endetol) || trifft(px, py, l.x2, l.y2, endetol)) {
            art = 1;
            index = i;
            return;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        kreispunkt(t.boegen[k], t.boegen[k].startwinkel * gradzurad, sx, sy);
        kreispunkt(t.boegen[k], t.boegen[k].endwinkel * gradzurad, ex, ey);
        if (trifft(px, py, sx, sy, endetol) || trifft(px, py, ex, ey, endetol)) {
            art = 2;
            index = k;
            return;
        }
    }
}

void suchelement(const Elementtabelle& t, int16_t objekt1, double d, double px, double py, int16_t& art,
                 int32_t& index, double& fx, double& fy) {
    art = 0;
    // Doubles as the mark for nothing found: the closing test best > d then clears art, which
    // relies on d being below 1E6.
    double best = 1E6;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        if (l.objekt == objekt1)
            continue;
        if (px < std::min(l.x1, l.x2) - d || px > std::max(l.x1, l.x2) + d || py < std::min(l.y1, l.y2) - d ||
            py > std::max(l.y1, l.y2) + d)
            continue;
        // The hit point is not the perpendicular foot but the point as far from the first end as
        // the click. For a line from (0, 0) to (10, 0) and a click at (3, 0.4), abstand is about
        // 3.027, so the hit point is (3.027, 0).
        const double laenge = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        const double abstand = std::hypot(px - l.x1, py - l.y1);
        // A click farther from the first end than the line is long gets no hit, even within d of
        // the second end.
        if (abstand > laenge)
            continue;
        // winkelx takes pointers to non-const values, so it gets copies and the const table stays
        // out of its reach.
        double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
        winkelx(&x1, &y1, &x2, &y2, &w);
        const double kx = l.x1 + abstand * std::cos(w), ky = l.y1 + abstand * std::sin(w);
        if (!(std::fabs(kx - px) < d && std::fabs(ky - py) < d))
            continue;
        const double e = std::hypot(px - kx, py - ky);
        // Strictly smaller, so on equal distances the element met first stays: lines before arcs,
        // then the lower index.
        if (e < best) {
            best = e;
            art = 1;
            index = i;
            fx = kx;
            fy = ky;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        if (b.objekt == objekt1 || !imquadrat(b, d, px, py))
            continue;
        if (std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius) > d)
            continue;
        double cx = b.mx, cy = b.my, qx = px, qy = py, w = 0;
        winkelx(&cx, &cy, &qx, &qy, &w);
        const double a1 = b.startwinkel * pickgradzurad, a2 = b.endwinkel * pickgradzurad;
        // An arc whose start is not below its end runs through angle 0. From 350 to 10 degrees a1
        // is 6.109 and a2 0.175, so w = 0.087 (5 degrees) lies inside by the second comparison.
        // Equal angles act as a full circle. Nothing is normalised here, so w and the stored
        // angles must count from the same turn.
        const bool drin = a1 < a2 ? (a1 <= w && w <= a2) : (w > a1 || w < a2);
        if (!drin)
            continue;
        double kx = 0, ky = 0;
        kreispunkt(b, w, kx, ky);
        if (!(std::fabs(kx - px) <= d && std::fabs(ky - py) <= d))
            continue;
        const double e = std::hypot(px - kx, py - ky);
        if (e < best) {
            best = e;
            art = 2;
            index = k;
            fx = kx;
            fy = ky;
        }
    }
    // The tests per axis let through distances up to about 1.41 d: with d = 1, offsets of 0.8 on
    // both axes give 1.13. Such a hit is dropped here, but index, fx and fy keep its values, so
    // they count only when art is not 0.
    if (best > d)
        art = 0;
}

void fangpunkt(const Elementtabelle& t, double d, double px, double py, double& fx, double& fy, int16_t& art,
               int32_t& index) {
    art = 0;
    double best = 1E6;
    auto nimm = [&](double x, double y, int16_t a, int32_t i) {
        const double e = std::hypot(px - x, py - y);
        if (e < best) {
            best = e;
            fx = x;
            fy = y;
            art = a;
            index = i;
        }
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        nimm(t.linien[i].x1, t.linien[i].y1, 1, i);
        nimm(t.linien[i].x2, t.linien[i].y2, 1, i);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        // Loses no valid end: an end lies on the circle, so a click within d of it is inside the
        // grown square. The test spares the sines and cosines of distant arcs.
        if (!imquadrat(b, d, px, py))
            continue;
        double x = 0, y = 0;
        kreispunkt(b, b.startwinkel * pickgradzurad, x, y);
        nimm(x, y, 2, k);
        kreispunkt(b, b.endwinkel * pickgradzurad, x, y);
        nimm(x, y, 2, k);
    }
    // The point (-1, -1) can also be a real place in the drawing, so art is the reliable sign of a
    // miss; index may still name the end that was too far away.
    if (best > d) {
        fx = -1;
        fy = -1;
        art = 0;
    }
}

namespace {

// Writes the fitted arc into b when its sweep is at most 3.14 and its radius within the limits.
bool nimmpassung(Bogen& b, const Grenzwerte& g, double cx, double cy, double r, double a1, double a2) {
    double sweep = 0;
    bogenwinkel(a1, a2, sweep);
    // The limits are written as negated comparisons so that a NaN sweep or radius is refused too.
    // Everything is checked before the first write, so a refused fit leaves b as it was.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(sweep <= 3.14) || !(r <= g.rgross) || !(r >= g.rklein))
        return false;
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = a1 * radzugrad;
    b.endwinkel = a2 * radzugrad;
    return true;
}

} // namespace

void moveend(Elementtabelle& t, const Grenzwerte& g, double ox, double oy, double nx, double ny, int16_t art,
             int32_t index, int16_t& flag) {
    // Preset to not moved, so that each early return below reports failure without setting it
    // again.
    flag = 1;
    if (art == 1 && index >= 0 && index < t.linienanzahl) {
        Linie& l = t.linien[index];
        // When both ends lie at the old point, only the start moves.
        if (trifft(l.x1, l.y1, ox, oy, bewegtol)) {
            l.x1 = nx;
            l.y1 = ny;
            flag = 0;
        } else if (trifft(l.x2, l.y2, ox, oy, bewegtol)) {
            l.x2 = nx;
            l.y2 = ny;
            flag = 0;
        }
        return;
    }
    if (art != 2 || index < 0 || index >= t.boegenanzahl)
        return;
    Bogen& b = t.boegen[index];
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double sweep = 0;
    bogenwinkel(a1, a2, sweep);
    double sx = 0, sy = 0, ex = 0, ey = 0, mx = 0, my = 0;
    kreispunkt(b, a1, sx, sy);
    kreispunkt(b, a2, ex, ey);
    // The middle comes from start plus half the sweep, not from the mean of the angles: 350
    // degrees with a sweep of 20 gives 360, while the mean of 350 and 10 would be 180, on the
    // opposite side.
    kreispunkt(b, a1 + sweep / 2, mx, my);
    double cx = 0, cy = 0, w1 = 0, w2 = 0, r = 0;
    // The new point takes the place of the end that moved; the other end and the old middle point,
    // both computed before any change, hold the rest of the arc.
    if (trifft(sx, sy, ox, oy, bewegtol))
        rech(&nx, &ny, &ex, &ey, &cx, &cy, &w1, &w2, &r, &mx, &my);
    else if (trifft(ex, ey, ox, oy, bewegtol))
        rech(&sx, &sy, &nx, &ny, &cx, &cy, &w1, &w2, &r, &mx, &my);
    else
        return;
    if (nimmpassung(b, g, cx, cy, r, w1, w2))
        flag = 0;
}

void verbunden(Elementtabelle& t, int32_t refa, int32_t refb, int16_t& flag) {
    flag = 0;
    const int32_t ib = refb - fangbogenref;
    if (ib < 0 || ib >= t.boegenanzahl)
        return;
    Bogen& b = t.boegen[ib];
    const double b1 = b.startwinkel * gradzurad, b2 = b.endwinkel * gradzurad;
    double b0x = 0, b0y = 0, b1x = 0, b1y = 0;
    kreispunkt(b, b1, b0x, b0y);
    kreispunkt(b, b2, b1x, b1y);

    const bool istlinie = refa <= bogenref;
    const int32_t ia = istlinie ? refa : refa - fangbogenref;
    double a0x = 0, a0y = 0, a1x = 0, a1y = 0;
    if (istlinie) {
        if (ia < 0 || ia >= t.linienanzahl)
            return;
        a0x = t.linien[ia].x1;
        a0y = t.linien[ia].y1;
        a1x = t.linien[ia].x2;
        a1y = t.linien[ia].y2;
    } else {
        // Both references may name arcs; the same arc twice is refused, since it would be extended
        // over itself and then deleted.
        if (ia < 0 || ia >= t.boegenanzahl || ia == ib)
            return;
        const Bogen& a = t.boegen[ia];
        kreispunkt(a, a.startwinkel * gradzurad, a0x, a0y);
        kreispunkt(a, a.endwinkel * gradzurad, a1x, a1y);
    }

    double p1x = 0, p1y = 0, p2x = 0, p2y = 0, innen = 0;
    // Finds the shared end, which drops out: p1 becomes the far end of refa and p2 the far end of
    // the arc. innen lies 0.001 radians inside the arc from p2, so the third point of the fit ties
    // the new arc to the old course there. For an arc from 0 to 90 degrees shared at its start,
    // innen is 1.5698. If several pairs coincide, the first in this order counts.
    if (trifft(a0x, a0y, b0x, b0y, gemeinsamtol)) {
        p1x = a1x, p1y = a1y, p2x = b1x, p2y = b1y, innen = b2 - 0.001;
    } else if (trifft(a0x, a0y, b1x, b1y, gemeinsamtol)) {
        p1x = a1x, p1y = a1y, p2x = b0x, p2y = b0y, innen = b1 + 0.001;
    } else if (trifft(a1x, a1y, b0x, b0y, gemeinsamtol)) {
        p1x = a0x, p1y = a0y, p2x = b1x, p2y = b1y, innen = b2 - 0.001;
    } else if (trifft(a1x, a1y, b1x, b1y, gemeinsamtol)) {
        p1x = a0x, p1y = a0y, p2x = b0x, p2y = b0y, innen = b1 + 0.001;
    } else {
        return;
    }
    double p3x = 0, p3y = 0;
    kreispunkt(b, innen, p3x, p3y);

    double cx = 0, cy = 0, w1 = 0, w2 = 0, r = 0;
    rech(&p1x, &p1y, &p2x, &p2y, &cx, &cy, &w1, &w2, &r, &p3x, &p3y);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r))
        return;
    // Recomputes the ends from the fitted circle and accepts them in either order, because the new
    // arc may start at p1 or at p2.
    const double nsx = cx + r * std::cos(w1), nsy = cy + r * std::sin(w1);
    const double nex = cx + r * std::cos(w2), ney = cy + r * std::sin(w2);
    const bool passt = (trifft(nsx, nsy, p1x, p1y, passtol) && trifft(nex, ney, p2x, p2y, passtol)) ||
                       (trifft(nsx, nsy, p2x, p2y, passtol) && trifft(nex, ney, p1x, p1y, passtol));
    const double g1 = w1 * radzugrad, g2 = w2 * radzugrad;
    double sweep = 0;
    bogenwinkelgrad(g1, g2, sweep);
    // The sweep is in degrees here, unlike in moveend. Up to this point nothing has been written,
    // so a refusal leaves both elements unchanged.
    if (!passt || !(sweep < 300))
        return;
    // The arc is written before refa is deleted, because b refers into the table that the deletion
    // changes.
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = g1;
    b.endwinkel = g2;
    if (istlinie)
        loeschelinie(t, ia);
    else
        loeschebogen(t, ia);
    flag = 1;
}

} // namespace editormodel
