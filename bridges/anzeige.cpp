// Repaint of the character with its bridges, and the view window.
#include "anzeige.h"

#include "workfile.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace bridges {
namespace {

// Half width of a bridge band on the screen, picture units.
constexpr double bandpixel = 7;
// Side of a point marker as a share of the view width.
constexpr double markenanteil = 0.007;
// Pieces of a quadratic outline piece on the screen.
constexpr int kurvenstuecke = 15;
// View widths the display accepts (world units).
constexpr double kleinstesicht = 1;
constexpr double groesstesicht = 50000;
// Quarter turn as the display uses it.
constexpr double viertel = 1.5707963267949;
// Widening of the squared view to 4:3.
constexpr double seitenverhaeltnis = 1.333333333;

// Shown by paint when the view width is out of range; the view then goes back to its default.
const Meldung ueberlauf{"Overflow ! Display. ", "Error", Symbol::kritisch};

void marke(const Stegeditor& e, Oberflaeche& o, const Konturpunkt& p, double s) {
    // A point at exactly (0, 0) gets no marker; the pieces that touch it are still drawn.
    if (p.x == 0 && p.y == 0)
        return;
    const double h = s / 2;
    zline(e, o, p.x - h, p.y - h, p.x + h, p.y - h, hellgrau);
    zline(e, o, p.x + h, p.y - h, p.x + h, p.y + h, hellgrau);
    zline(e, o, p.x + h, p.y + h, p.x - h, p.y + h, hellgrau);
    zline(e, o, p.x - h, p.y + h, p.x - h, p.y - h, hellgrau);
}

void quadrat(const Stegeditor& e, Oberflaeche& o, double x, double y, double seite, int farbe) {
    const double h = seite / 2;
    zline(e, o, x - h, y - h, x + h, y - h, farbe);
    zline(e, o, x + h, y - h, x + h, y + h, farbe);
    zline(e, o, x + h, y + h, x - h, y + h, farbe);
    zline(e, o, x - h, y + h, x - h, y - h, farbe);
}

// Works on copies of the end points, because winkelx takes them by pointer. The band is the
// rectangle q1, q2, r2, r1 along the axis.
void steg(const Stegeditor& e, Oberflaeche& o, const Steg& st, double band, double s) {
    double x1 = st.x1, y1 = st.y1, x2 = st.x2, y2 = st.y2;
    double a = 0;
    winkelx(&x1, &y1, &x2, &y2, &a);
    const auto u = [](double b) { return Weltpunkt{std::cos(b), std::sin(b)}; };
    const Weltpunkt rechtsab = u(a - viertel), linksab = u(a + viertel);
    Weltpunkt q1, q2, r1, r2, m1, m2;
    const auto versetzt = [](double x, double y, Weltpunkt r, double d) { return Weltpunkt{x + d * r.x, y + d * r.y}; };
    // links and rechts put the whole band on one side, so the r edge is the axis itself. For a
    // band of 10 at angle 0 on the axis y = 0, links gives edges at -10 and 0 with the middle at
    // -5; the centred case gives -5 and 5 with the middle at 0.
    if (st.stegart == links || st.stegart == rechts) {
        const Weltpunkt r = st.stegart == links ? rechtsab : linksab;
        q1 = versetzt(x1, y1, r, band);
        q2 = versetzt(x2, y2, r, band);
        r1 = {x1, y1};
        r2 = {x2, y2};
        m1 = versetzt(x1, y1, r, band / 2);
        m2 = versetzt(x2, y2, r, band / 2);
    } else {
        q1 = versetzt(x1, y1, rechtsab, band / 2);
        q2 = versetzt(x2, y2, rechtsab, band / 2);
        r1 = versetzt(x1, y1, linksab, band / 2);
        r2 = versetzt(x2, y2, linksab, band / 2);
        m1 = {x1, y1};
        m2 = {x2, y2};
    }
    zline(e, o, q1.x, q1.y, q2.x, q2.y, hellgrau);
    zline(e, o, r1.x, r1.y, r2.x, r2.y, hellgrau);
    zline(e, o, r2.x, r2.y, q2.x, q2.y, hellgrau);
    zline(e, o, r1.x, r1.y, q1.x, q1.y, hellgrau);
    zline(e, o, r2.x, r2.y, q1.x, q1.y, hellgrau);
    zline(e, o, r1.x, r1.y, q2.x, q2.y, hellgrau);
    // Drawn after the band, since for links and rechts the axis lies on the r edge and the grey
    // line would cover it.
    zline(e, o, x1, y1, x2, y2, hellrot);
    if (e.stegmodus == loeschen || e.stegmodus == tauschen) {
        quadrat(e, o, m1.x, m1.y, 2 * s, dunkelblau);
        quadrat(e, o, m2.x, m2.y, 2 * s, dunkelblau);
    }
}

} // namespace

void zline(const Stegeditor& e, Oberflaeche& o, double x1, double y1, double x2, double y2, int farbe) {
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    inBild(e, x1, y1, px1, py1);
    inBild(e, x2, y2, px2, py2);
    // Comparisons with NaN are false, so such an end could slip through the edge test below; it is
    // dropped here.
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return;
    int16_t aus = 0;
    bilz(&px1, &py1, &px2, &py2, &aus);
    if (aus == 1)
        return;
    // Ends beyond different edges are kept, as the line between them may still cross the picture.
    if ((px1 < 0 && px2 < 0) || (px1 > 640 && px2 > 640) || (py1 < 0 && py2 < 0) || (py1 > 480 && py2 > 480))
        return;
    o.linie(px1, py1, px2, py2, farbe);
}

void Quadratic(const Stegeditor& e, Oberflaeche& o, int n, double x1, double y1, double x2, double y2, double x3,
               double y3, int farbe) {
    // Forward differences: each step adds dx, and dx itself grows by the constant 2 * ax. With n =
    // 2 and x values 0, 1, 4, ax is 0.5 and dx starts at 1.5, which gives the points 0, 1.5 and 4.
    const double h = 1.0 / n;
    const double ax = (x1 - 2 * x2 + x3) * h * h;
    const double ay = (y1 - 2 * y2 + y3) * h * h;
    double dx = ax + (2 * x2 - 2 * x1) * h;
    double dy = ay + (2 * y2 - 2 * y1) * h;
    double x = x1, y = y1;
    for (int k = 0; k < n; ++k) {
        double nx = x + dx, ny = y + dy;
        // The last piece ends on the given end point, so that summed rounding errors leave no gap
        // to the next piece.
        if (k == n - 1) {
            nx = x3;
            ny = y3;
        }
        zline(e, o, x, y, nx, ny, farbe);
        dx += 2 * ax;
        dy += 2 * ay;
        x = nx;
        y = ny;
    }
}

void getminmax(const Stegeditor& e, double& xmin, double& ymin, double& xmax, double& ymax) {
    // Control points of curves count too. With no points the limits stay reversed and the
    // resulting width is negative, which paint rejects as a view.
    xmin = ymin = 1e50;
    xmax = ymax = -1e50;
    for (const Konturpunkt& p : e.konturpunkte) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // All points coincide: a 640 x 480 window around them avoids a width of zero. A point at (100,
    // 100) gives x from -220 to 420.
    if (xmin == xmax && ymin == ymax) {
        xmin -= 320;
        xmax = xmin + 640;
        ymin -= 240;
        ymax += 240;
    }
    // The shorter side grows evenly about its centre. A 100 x 50 outline becomes 100 x 100, then
    // 120 x 120 with the margin and 160 x 120 after the widening.
    const double dx = xmax - xmin, dy = ymax - ymin;
    if (dx > dy) {
        ymin -= (dx - dy) / 2;
        ymax += (dx - dy) / 2;
    } else {
        xmin -= (dy - dx) / 2;
        xmax += (dy - dx) / 2;
    }
    const double a = (xmax - xmin) * 0.1;
    xmin -= a;
    ymin -= a;
    xmax += a;
    ymax += a;
    const double b = ((xmax - xmin) * seitenverhaeltnis - (xmax - xmin)) / 2;
    xmin -= b;
    xmax += b;
}

void paint(Stegeditor& e, Oberflaeche& o) {
    if (e.steganzahl > 0)
        ordnestege(e);
    // The difference of two converted points cancels the origin of the view. At 2 world units per
    // pixel the band is 28 units wide.
    const Weltpunkt n0 = inWelt(e, 0, 0), n7 = inWelt(e, bandpixel, 0);
    const double band = 2 * std::fabs(n7.x - n0.x);
    o.invertieren(false);
    const double breite = e.sichtfenster.xmax - e.sichtfenster.xmin;
    // Written as a negated test so that a NaN width fails as well. The return comes before the box
    // is cleared, so the former drawing stays.
    if (!(breite >= kleinstesicht && breite <= groesstesicht)) {
        o.melde(ueberlauf);
        e.sichtfenster = Sichtfenster{};
        return;
    }
    const double s = breite * markenanteil;
    o.leeren();
    const auto& p = e.konturpunkte;
    const std::size_t n = p.size();
    // Each piece starts at its code and uses two entries for a line or three for a curve; one cut
    // off at the end of the list is not drawn.
    for (std::size_t i = 0; i < n;) {
        switch (p[i].code) {
        case tground::linienanfang:
            if (i + 1 < n) {
                marke(e, o, p[i], s);
                zline(e, o, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, schwarz);
                marke(e, o, p[i + 1], s);
            }
            i += 2;
            break;
        case tground::kurvenanfang:
            if (i + 2 < n) {
                marke(e, o, p[i], s);
                Quadratic(e, o, kurvenstuecke, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y,
                          schwarz);
            }
            i += 3;
            break;
        case tground::konturende:
            // Closes the contour with a straight line, unless its last two points already
            // coincide.
            if (i > 0 && (p[i - 1].x != p[i].x || p[i - 1].y != p[i].y)) {
                marke(e, o, p[i], s);
                marke(e, o, p[i - 1], s);
                zline(e, o, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, schwarz);
            }
            i += 2;
            break;
        default:
            ++i;
        }
    }
    o.anzahl(workfile::formatNumber(e.steganzahl));
    for (int32_t i = 0; i < e.steganzahl; ++i)
        steg(e, o, e.haltestege[i], band, s);
}

} // namespace bridges
