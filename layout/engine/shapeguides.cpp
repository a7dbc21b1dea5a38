// Guide construction per shape. Arcs come from the circle through three points and reach 3 % of their
// sweep beyond each end (the waves overlap by 1 degree where their two arcs meet); the upper copy of
// an arc is the same arc raised by the height of the text box.
#include "shapeguides.h"

#include "arcmeasure.h"

#include <cmath>

namespace layout {

namespace {

// Kreis angles come in radians, while Formbogen keeps its angles in degrees; the preview turns
// them back into radians before drawing.
constexpr double bogenzugrad = 57.2957795130823;
constexpr double ueberstand = 0.03;   // share of the sweep an arc reaches beyond each end
constexpr double wellenueberlappung = 1.0; // degrees past the junction of the two wave arcs
constexpr double pi_verlaengern = 3.14159265358979;

enum class Ende { ueberstand, fest, welle };

// Works on one model and the measures of one box. The object is filled by position in
// baueFuehrung, so the order of the fields must match the initialiser there.
struct Bauer {
    Layoutmodell& m;
    // xm is the middle of the box, n the x of the node, f the ratio H / h, A the full extra
    // height, a half of it, and D the node offset of shape 16. With h = 10, H = 20 and ymax = 8
    // this gives f = 2, A = 8, a = 4 and D = 6.25.
    double xmin, ymin, xmax, ymax, xm, n, f, A, a, D;

    // The count only grows to the highest slot used, so slots may be filled in any order; shape 3
    // writes 1 and 2 before 0. This relies on the count being 0 at the start.
    void linie(int k, double x1, double y1, double x2, double y2, int16_t seite) {
        m.formlinien[k] = Formlinie{x1, y1, x2, y2, seite};
        if (m.formlinienanzahl < k + 1)
            m.formlinienanzahl = static_cast<int16_t>(k + 1);
    }
    // Unlike linie, this sets the count outright, so nodes must be written in ascending order.
    void knoten(int k, double x, double y) {
        m.knotenpunkte[k] = Knoten{x, y};
        m.knotenanzahl = static_cast<int16_t>(k + 1);
    }
    // Arc from P1 to P2 through P3; each end gets the 3 % overhang, stays, or gets the wave overlap.
    Formbogen bogen(double x1, double y1, double x3, double y3, double x2, double y2, Ende anfang, Ende ende,
                    int16_t seite) {
        // kreisdurch takes both end points first and the point between them last, whereas this
        // method takes its points in the order they lie along the arc. A sweep of 90 degrees gives
        // e = 2.7 degrees.
        const Kreis k = kreisdurch(x1, y1, x2, y2, x3, y3);
        const double e = ueberstand * bogenwinkel(k.a1, k.a2) * bogenzugrad;
        double a1 = k.a1 * bogenzugrad, a2 = k.a2 * bogenzugrad;
        // The lengthened angles are not brought back into one turn, so a1 may fall below 0 and a2
        // may pass 360.
        a1 -= anfang == Ende::ueberstand ? e : anfang == Ende::welle ? wellenueberlappung : 0;
        a2 += ende == Ende::ueberstand ? e : ende == Ende::welle ? wellenueberlappung : 0;
        return Formbogen{k.cx, k.cy, k.r, a1, a2, seite};
    }
    void setzeBogen(int k, const Formbogen& b) {
        m.formboegen[k] = b;
        if (m.formbogenanzahl < k + 1)
            m.formbogenanzahl = static_cast<int16_t>(k + 1);
    }
    // Works on its own copy, so the lower arc passed in stays as it is and can still be stored.
    // Raising by ymax equals the text height because the band starts at y = 0.
    Formbogen oben(Formbogen b) const {
        b.cy += ymax;
        b.seite = 1;
        return b;
    }
    void grundlinie(double ueber) { linie(0, xmin - ueber, ymin, xmax + ueber, ymin, 0); }
    // A negative index leaves that side unmarked. Calls add up, which the waves use to mark the
    // same kind of end on two arcs.
    void flags(int16_t anfang, int16_t ende) {
        if (anfang >= 0)
            m.formanfang[anfang] = 1;
        if (ende >= 0)
            m.formende[ende] = 1;
    }
    // The wave is 0.1 wider than the box on each side, and its two arcs meet at half of that
    // width. Each arc swings by a, the second one opposite to the first.
    void welle(bool zuerstHoch) {
        const double x1 = xmin - 0.1, x2 = xmax + 0.1, w = x2 - x1;
        const double s = zuerstHoch ? 1 : -1;
        const Ende u = Ende::ueberstand;
        Formbogen p, q;
        if (zuerstHoch) {
            // Angles run counter-clockwise, so an arc bulging upwards starts at its right end and
            // one bulging downwards at its left. Here both arcs therefore start at the junction;
            // in the other branch both end there. Only p gets the overlap, q stays exact.
            p = bogen(x1, ymin, x1 + 0.25 * w, ymin + s * a, x1 + 0.5 * w, ymin, Ende::welle, u, 0);
            q = bogen(x1 + 0.5 * w, ymin, x1 + 0.75 * w, ymin - s * a, x2, ymin, Ende::fest, u, 0);
        } else {
            p = bogen(x1, ymin, x1 + 0.25 * w, ymin + s * a, x1 + 0.5 * w, ymin, u, Ende::welle, 0);
            q = bogen(x1 + 0.5 * w, ymin, x1 + 0.75 * w, ymin - s * a, x2, ymin, u, Ende::fest, 0);
        }
        setzeBogen(0, p);
        setzeBogen(1, q);
        setzeBogen(2, oben(p));
        setzeBogen(3, oben(q));
    }
    void schraeg(bool schmaler) {
        // Shapes 11 and 12: a band symmetric about y = 0.
        double ox1 = schmaler ? xmax : xmin, oy1 = ymax / 2, ox2 = schmaler ? xmin : xmax, oy2 = f * ymax / 2;
        // One end keeps the text height and the other gets f times it. With ymax = 8 and f = 2 the
        // edges lie at 4 and -4 on one side and at 8 and -8 on the other; shape 11 has the tall
        // end at xmin.
        double ux1 = ox1, uy1 = -ymax / 2, ux2 = ox2, uy2 = -f * ymax / 2;
        verlaengere(ox1, oy1, ox2, oy2);
        verlaengere(ux1, uy1, ux2, uy2);
        linie(0, ox1, oy1, ox2, oy2, 1);
        linie(1, ux1, uy1, ux2, uy2, 0);
    }
    // v is the height of the lower node; the upper edge is the lower one raised by ymax, so the
    // band keeps its height all along.
    void spitze(double v) {
        knoten(0, n, v);
        knoten(1, n, v + ymax);
        linie(0, xmin, ymin, n, v, 0);
        linie(1, n, v, xmax, ymin, 0);
        linie(2, xmin, ymin + ymax, n, v + ymax, 1);
        linie(3, n, v + ymax, xmax, ymin + ymax, 1);
        flags(0, 1);
    }
};

} // namespace

void verlaengere(double& x1, double& y1, double& x2, double& y2) {
    const double w = richtung(x1, y1, x2, y2);
    const double l = std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
    // P2 moves first, and P1 is then measured back from the new P2, hence 0.1 instead of 0.05.
    // From (0, 0) to (10, 0), P2 goes to 10.05 and P1 to 10.05 - 10.1 = -0.05. Direction and
    // length must be taken before either point changes.
    x2 = x1 + (l + 0.05) * std::cos(w);
    y2 = y1 + (l + 0.05) * std::sin(w);
    x1 = x2 + (l + 0.1) * std::cos(w + pi_verlaengern);
    y1 = y2 + (l + 0.1) * std::sin(w + pi_verlaengern);
}

bool baueFuehrung(Layoutmodell& m, const Box& t) {
    // The node height of the rhombus divides by the top of the box.
    if (m.formindex == 16 && t.ymax == 0)
        return false;
    const double xm = t.xmin + (t.xmax - t.xmin) * 0.5;
    // h is a divisor here and in the values below, so it must be set before the call.
    const double f = m.H / m.h;
    const double A = (m.H - m.h) * t.ymax / m.h;
    Bauer b{m,    t.xmin, t.ymin, t.xmax, t.ymax, xm, xm + m.knotenposition,
            f,    A,      (m.H - m.h) * 0.5 * t.ymax / m.h, (m.H - m.h) * m.h / t.ymax * 0.5};
    const double xmin = t.xmin, ymin = t.ymin, xmax = t.xmax, ymax = t.ymax, n = b.n;
    const Ende u = Ende::ueberstand;
    switch (m.formindex) {
    case 0:
        b.grundlinie(1);
        b.linie(1, xmin, ymax, xmax, ymax, 1);
        b.flags(0, 0);
        break;
    case 1:
        b.grundlinie(1);
        // With ymin = 0, ymax = 10 and f = 2 the top edge climbs from 10 at the left to 20 at the
        // right; shape 2 is the mirror image.
        b.linie(1, xmin, ymax, xmax, ymin + (ymax - ymin) * f, 1);
        b.flags(0, 0);
        break;
    case 2:
        b.grundlinie(1);
        b.linie(1, xmax, ymax, xmin, f * ymax + ymin, 1);
        b.flags(0, 0);
        break;
    case 3:
        // The node stays at text height while both sides rise to f times it, a valley; shape 8
        // puts the node at the raised height instead.
        b.knoten(0, n, ymax);
        b.linie(1, n, ymax, xmin, f * ymax + ymin, 1);
        b.linie(2, xmax, f * ymax + ymin, n, ymax, 1);
        b.grundlinie(1);
        b.flags(0, 0);
        break;
    case 4:
    case 9: {
        const double s = m.formindex == 4 ? -1 : 1;
        const Formbogen p = b.bogen(xmin, ymin, xm, ymin + s * A, xmax, ymin, u, u, 0);
        b.setzeBogen(0, p);
        b.setzeBogen(1, b.oben(p));
        b.flags(0, 0);
        break;
    }
    case 5:
        // Both edges bulge outwards by a, so the middle is ymax + 2a = f * ymax high. Shape 10
        // does the reverse: its ends are that high and its middle keeps the text height.
        b.setzeBogen(0, b.bogen(xmin, ymin, xm, ymin - b.a, xmax, ymin, u, u, 0));
        b.setzeBogen(1, b.bogen(xmin, ymin + ymax, xm, ymin + ymax + b.a, xmax, ymin + ymax, u, u, 1));
        b.flags(0, 0);
        break;
    case 6:
        b.welle(true);
        b.flags(-1, 0);
        b.flags(-1, 1);
        break;
    case 7:
        b.welle(false);
        b.flags(0, -1);
        b.flags(1, -1);
        break;
    case 8:
        b.knoten(0, n, f * ymax + ymin);
        b.linie(1, xmin, ymax, n, f * ymax + ymin, 1);
        b.linie(2, n, f * ymax + ymin, xmax, ymax, 1);
        b.grundlinie(0.1);
        b.flags(0, 0);
        break;
    case 10:
        b.setzeBogen(0, b.bogen(xmin, ymin - b.a, xm, ymin, xmax, ymin - b.a, u, u, 0));
        b.setzeBogen(1, b.bogen(xmin, ymin + ymax + b.a, xm, ymin + ymax, xmax, ymin + ymax + b.a, u, u, 1));
        b.flags(0, 0);
        break;
    case 11:
    case 12:
        b.schraeg(m.formindex == 11);
        b.flags(1, 1);
        break;
    case 13:
        b.grundlinie(1);
        b.setzeBogen(0, b.bogen(xmin, ymin + ymax, xm, ymin + ymax + A, xmax, ymin + ymax, u, u, 1));
        b.flags(0, 0);
        break;
    case 14:
        b.linie(0, xmin - 1, ymax, xmax + 1, ymax, 1);
        b.setzeBogen(0, b.bogen(xmin, ymin, xm, ymin - A, xmax, ymin, u, u, 0));
        b.flags(0, 0);
        break;
    case 15:
        // The straight top lies A above the text, so the band is ymax high in the middle, where
        // the lower arc reaches ymin + A, and ymax + A at the sides.
        b.linie(0, xmin - 1, ymax + A, xmax + 1, ymax + A, 1);
        b.setzeBogen(0, b.bogen(xmin, ymin, xm, ymin + A, xmax, ymin, u, u, 0));
        b.flags(0, 0);
        break;
    case 16:
        b.knoten(0, n, ymax + b.D);
        b.knoten(1, n, ymin - b.D);
        b.linie(0, xmin, ymax, n, ymax + b.D, 1);
        b.linie(1, n, ymax + b.D, xmax, ymax, 1);
        b.linie(2, xmin, ymin, n, ymin - b.D, 0);
        b.linie(3, n, ymin - b.D, xmax, ymin, 0);
        b.flags(2, 3);
        break;
    case 17:
        b.knoten(0, n, ymax / 2);
        b.knoten(1, n, -ymax / 2);
        b.linie(0, n, ymax / 2, xmin, f * ymax / 2 + ymin, 1);
        b.linie(1, xmax, f * ymax / 2 + ymin, n, ymax / 2, 1);
        b.linie(2, n, -ymax / 2, xmin, -f * ymax / 2, 0);
        b.linie(3, xmax, -f * ymax / 2, n, -ymax / 2, 0);
        b.flags(3, 2);
        break;
    case 18:
        b.spitze(ymin - A);
        break;
    case 19:
        b.spitze(ymin + A);
        break;
    // An index without a shape builds nothing and still returns true.
    default:
        break;
    }
    return true;
}

} // namespace layout
