// Geometry queries over the element table (extents, arc boxes and sweeps, segment intersection).
#include "geometrie.h"

#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editormodel {

namespace {

// Fifteen digits, so products of converted degrees don't land exactly on multiples of it: 360
// times gradzurad differs from 2 * pi in the last places. Comparisons against a full turn
// therefore need a tolerance.
constexpr double pi = 3.14159265358979;
constexpr double vollkreis = 6.28318530717959;
// The box starts inside out, minimum above maximum, so the first point taken replaces all four
// limits without a special case for it.
constexpr double startmin = 1E50;
constexpr double startmax = -1E50;

struct Ausdehnung {
    double xmin = startmin, ymin = startmin, xmax = startmax, ymax = startmax;

    void nimm(double x, double y) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
};

// The folded angles are written back into the table, which is why the arc comes in by mutable
// reference. Folding has to come first because bogenbox expects angles between 0 and a full turn:
// -90 becomes 270, while 360 stays 360. Two opposite corners of the arc's box are enough to widen
// the extents.
void nimmbogen(Bogen& b, Ausdehnung& a) {
    b.startwinkel = faltewinkel(b.startwinkel);
    b.endwinkel = faltewinkel(b.endwinkel);
    double bxmin = 0, bymin = 0, bxmax = 0, bymax = 0;
    bogenbox(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, bxmin, bymin, bxmax,
             bymax);
    a.nimm(bxmin, bymin);
    a.nimm(bxmax, bymax);
}

// Square about the centre, a margin of a tenth of the side, then 4:3 by the factor 1.333333333.
void alsfenster(Ausdehnung& a) {
    // A drawing that is a single point has no size to scale from, so it gets 640 x 480 around it.
    // The steps below still apply: 640 x 640 after squaring, 768 x 768 with the margin, about 1024
    // x 768 at the end.
    if (a.xmin == a.xmax && a.ymin == a.ymax) {
        const double x = a.xmin, y = a.ymin;
        a.xmin = x - 320;
        a.xmax = x + 320;
        a.ymin = y - 240;
        a.ymax = y + 240;
    }
    double w = a.xmax - a.xmin;
    const double h = a.ymax - a.ymin;
    // The shorter side grows equally at both ends, which keeps the centre. Extents of 100 x 40
    // gain 30 below and 30 above, then 10 on each side as margin, and finally 20 left and right,
    // giving about 160 x 120.
    if (w > h) {
        a.ymin -= (w - h) / 2;
        a.ymax += (w - h) / 2;
    } else {
        a.xmin -= (h - w) / 2;
        a.xmax += (h - w) / 2;
    }
    w = a.xmax - a.xmin;
    a.xmin -= 0.1 * w;
    a.xmax += 0.1 * w;
    a.ymin -= 0.1 * w;
    a.ymax += 0.1 * w;
    w = a.xmax - a.xmin;
    a.xmin -= (w * 1.333333333 - w) / 2;
    a.xmax += (w * 1.333333333 - w) / 2;
}

// The extreme points of the circle that the angle interval [s, e] passes.
void extrempunkte(double cx, double cy, double r, double s, double e, double& bxmin, double& bymin,
                  double& bxmax, double& bymax) {
    // The comparisons are strict because an arc that starts or ends exactly on an extreme point
    // already has that point in the box through its end points.
    if (s < pi / 2 && pi / 2 < e)
        bymax = std::max(bymax, cy + r);
    if (s < pi && pi < e)
        bxmin = std::min(bxmin, cx - r);
    if (s < 1.5 * pi && 1.5 * pi < e)
        bymin = std::min(bymin, cy - r);
    // Angle 0 is only ever a border of the interval, so the rightmost point is recognised by an
    // interval ending at a full turn. The tolerance absorbs rounding from the degree conversion.
    if (std::fabs(e - 2 * pi) < 0.001)
        bxmax = std::max(bxmax, cx + r);
}

} // namespace

void minmaxall(Elementtabelle& t, double& xmin, double& ymin, double& xmax, double& ymax, int16_t modus) {
    if (t.linienanzahl == 0 && t.boegenanzahl == 0)
        return;
    Ausdehnung a;
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        nimmbogen(t.boegen[k], a);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        a.nimm(t.linien[i].x1, t.linien[i].y1);
        a.nimm(t.linien[i].x2, t.linien[i].y2);
    }
    if (modus == 0)
        alsfenster(a);
    xmin = a.xmin;
    ymin = a.ymin;
    xmax = a.xmax;
    ymax = a.ymax;
}

void minmaxobj(Elementtabelle& t, double& xmin, double& ymin, double& xmax, double& ymax, int16_t objekt) {
    xmin = ymin = xmax = ymax = 0;
    if (t.linienanzahl == 0 && t.boegenanzahl == 0)
        return;
    Ausdehnung a;
    // Only arcs carrying the number are folded; the angles of other objects stay as they are.
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if (t.boegen[k].objekt == objekt)
            nimmbogen(t.boegen[k], a);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        if (t.linien[i].objekt != objekt)
            continue;
        a.nimm(t.linien[i].x1, t.linien[i].y1);
        a.nimm(t.linien[i].x2, t.linien[i].y2);
    }
    xmin = a.xmin;
    ymin = a.ymin;
    xmax = a.xmax;
    ymax = a.ymax;
}

void bogenbox(double cx, double cy, double r, double a1, double a2, double& bxmin, double& bymin,
              double& bxmax, double& bymax) {
    const double sx = cx + r * std::cos(a1), sy = cy + r * std::sin(a1);
    const double ex = cx + r * std::cos(a2), ey = cy + r * std::sin(a2);
    bxmin = std::min(sx, ex);
    bxmax = std::max(sx, ex);
    bymin = std::min(sy, ey);
    bymax = std::max(sy, ey);
    // An arc through 0 is split into [0, a2] and [a1, full turn]. With centre (0, 0), radius 10,
    // from 300 to 60 degrees, both ends have x = 5; the second part ends at the full turn and
    // raises bxmax to 10. Equal angles also take this branch and give the box of the whole circle.
    if (a1 < a2) {
        extrempunkte(cx, cy, r, a1, a2, bxmin, bymin, bxmax, bymax);
    } else {
        extrempunkte(cx, cy, r, 0, a2, bxmin, bymin, bxmax, bymax);
        extrempunkte(cx, cy, r, a1, 2 * pi, bxmin, bymin, bxmax, bymax);
    }
}

// Equal angles count as a full circle, not as an empty arc. In degrees, 350 to 10 gives 360 - 350
// + 10 = 20.
void bogenwinkel(double a1, double a2, double& sweep) { sweep = a1 < a2 ? a2 - a1 : vollkreis - a1 + a2; }

void bogenwinkelgrad(double a1, double a2, double& sweep) { sweep = a1 < a2 ? a2 - a1 : 360 - a1 + a2; }

void bogenlaenge(double r, double a1, double a2, double& laenge) {
    double s = 0;
    bogenwinkel(a1, a2, s);
    laenge = r * s;
}

void arccos(double x, double& winkel) {
    // Zero is answered separately because the tangent formula below divides by x.
    if (x == 0)
        winkel = 1.5707963267949;
    else if (std::fabs(x) > 1)
        winkel = 0;
    else if (x > 0)
        winkel = std::atan(std::sqrt(1 - x * x) / x);
    else
        winkel = pi - std::atan(std::sqrt(1 - x * x) / std::fabs(x));
}

void tausche(double& a, double& b) { std::swap(a, b); }

void maxkontur(const Elementtabelle& t, int16_t& ergebnis) {
    ergebnis = -1;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        ergebnis = std::max(ergebnis, t.linien[i].kontur);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        ergebnis = std::max(ergebnis, t.boegen[k].kontur);
}

void kleinbogen(const Grenzwerte& g, double cx, double cy, double r, double a1, double a2, int16_t& flag) {
    double s = 0;
    bogenwinkel(a1, a2, s);
    const double laenge = r * s;
    const double dx = (cx + r * std::cos(a2)) - (cx + r * std::cos(a1));
    const double dy = (cy + r * std::sin(a2)) - (cy + r * std::sin(a1));
    const double sehne = std::sqrt(dx * dx + dy * dy);
    // All limits are inclusive, and a NaN fails its comparison and so marks the arc unfit. A
    // closed circle fails on the sweep limit. Radius 1 with sweep 0.105 has length 0.105 but a
    // chord of about 0.10495, so the chord test refuses it.
    const bool tauglich = s <= 5.0 && laenge >= 0.101 && g.rklein <= r && r <= g.rgross && sehne >= 0.11;
    flag = tauglich ? 0 : 1;
}

namespace {

// Tolerances of the segment intersection: slope tests, reach beyond an end, agreement of the point.
constexpr double senkrechttol = 0.0001;
constexpr double reichweite = 0.001;
constexpr double uebereinstimmung = 0.005;

bool nahe(double a, double b) { return std::fabs(a - b) < uebereinstimmung; }

bool imabstand(double x1, double y1, double x2, double y2, double sx, double sy) {
    const double laenge = std::hypot(x2 - x1, y2 - y1);
    const double d = std::hypot(sx - x1, sy - y1);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!(d <= laenge + reichweite))
        return false;
    double w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    // Distance alone doesn't tell direction. On (0,0)-(10,0) the point (-3,0) has d = 3 and passes
    // the length test, but walking 3 along the segment reaches (3,0), which does not agree.
    return nahe(sx, x1 + d * std::cos(w)) && nahe(sy, y1 + d * std::sin(w));
}

bool gueltig(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double sx,
             double sy) {
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return false;
    if (!imabstand(x1, y1, x2, y2, sx, sy) || !imabstand(x3, y3, x4, y4, sx, sy))
        return false;
    const double ex[4] = {x1, x2, x3, x4};
    const double ey[4] = {y1, y2, y3, y4};
    // A point counts as an end only when both coordinates agree. This also refuses a segment that
    // merely ends on the inside of the other.
    for (int k = 0; k < 4; ++k)
        if (nahe(sx, ex[k]) && nahe(sy, ey[k]))
            return false;
    return true;
}

} // namespace

void linienschnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& treffer) {
    treffer = 0;
    // Segments wholly to one side of each other are dismissed before any division. Callers must
    // look at treffer first, since sx and sy are not written without a hit.
    const bool unten = y1 < y3 && y1 < y4 && y2 < y3 && y2 < y4;
    const bool links = x1 < x3 && x1 < x4 && x2 < x3 && x2 < x4;
    const bool oben = y1 > y3 && y1 > y4 && y2 > y3 && y2 > y4;
    const bool rechts = x1 > x3 && x1 > x4 && x2 > x3 && x2 > x4;
    if (unten || links || oben || rechts)
        return;

    bool kandidat = false;
    double kx = 0, ky = 0;
    if (x1 != x2 && x3 != x4) {
        const double m1 = (y2 - y1) / (x2 - x1);
        const double m2 = (y4 - y3) / (x4 - x3);
        const double b1 = y2 - m1 * x2;
        const double b2 = y4 - m2 * x4;
        // Equal slopes must not reach the quotient below, whose divisor would be zero.
        if (m1 == m2) {
            const bool waagerecht = std::fabs(y1 - y2) < senkrechttol && std::fabs(y1 - y3) < senkrechttol &&
                                    std::fabs(y1 - y4) < senkrechttol;
            if (waagerecht) {
                const double a1 = std::min(x1, x2), a2 = std::max(x1, x2);
                const double b3 = std::min(x3, x4), b4 = std::max(x3, x4);
                const double ya1 = x1 <= x2 ? y1 : y2, ya2 = x1 <= x2 ? y2 : y1;
                if (b3 < a1 && a1 < b4) {
                    kx = a1;
                    ky = ya1;
                    kandidat = true;
                }
                if (b3 < a2 && a2 < b4) {
                    kx = a2;
                    ky = ya2;
                    kandidat = true;
                }
            }
        } else {
            // For (0,0)-(10,10) and (0,10)-(10,0) the slopes are 1 and -1 and the intercepts 0 and
            // 10, so kx = 10 / 2 = 5 and ky = 5.
            kx = (b2 - b1) / (m1 - m2);
            ky = m1 * kx + b1;
            kandidat = true;
        }
    }
    // A nearly vertical first segment replaces the candidate found above, because its slope is
    // huge and imprecise; its x is taken directly and put into the other line's equation. Two
    // exactly vertical segments enter none of the branches and give no hit.
    if (std::fabs(x1 - x2) < senkrechttol && x3 != x4) {
        const double m2 = (y4 - y3) / (x4 - x3);
        kx = x1;
        ky = m2 * x1 + (y4 - m2 * x4);
        kandidat = true;
    }
    if (x1 != x2 && std::fabs(x3 - x4) < senkrechttol) {
        const double m1 = (y2 - y1) / (x2 - x1);
        kx = x3;
        ky = m1 * x3 + (y2 - m1 * x2);
        kandidat = true;
    }
    // The candidate comes from the unbounded lines, so it still has to lie on both segments.
    if (!kandidat || !gueltig(x1, y1, x2, y2, x3, y3, x4, y4, kx, ky))
        return;
    sx = kx;
    sy = ky;
    treffer = 1;
}

void zeichnelinie(Modell& m, double x1, double y1, double x2, double y2, int32_t farbe) {
    // The helpers take pointers, so they get a copy and the model's view window cannot change
    // here.
    Sichtfenster f = m.sichtfenster;
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    ersatz2(&px1, &py1, &x1, &y1, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
    ersatz2(&px2, &py2, &x2, &y2, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
    int16_t aus = 0;
    bilz(&px1, &py1, &px2, &py2, &aus);
    if (aus == 1)
        return;
    // Drops a segment whose ends are both beyond the same edge of the 640 x 480 picture.
    if ((px1 < 0 && px2 < 0) || (px1 > 640 && px2 > 640) || (py1 < 0 && py2 < 0) || (py1 > 480 && py2 > 480))
        return;
    // Reached only for a segment that is passed on to the window; one dropped earlier leaves the
    // current colour unchanged.
    m.zeichenfarbe = farbe;
    m.ui().zeichneLinie(static_cast<float>(px1), static_cast<float>(py1), static_cast<float>(px2),
                        static_cast<float>(py2), farbe);
}

} // namespace editormodel
