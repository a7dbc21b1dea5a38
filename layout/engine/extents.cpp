// Extents of the lettering over the outline list (curves sampled, usable bent lines as arcs), of arcs
// by their ends and quarter points, and the fitting of a view box of the 640 x 480 preview.
#include "extents.h"

#include "arcmeasure.h"
#include "sampling.h"
#include "workfile.h"

#include <cmath>

namespace layout {

namespace {

constexpr double gradzubogen = 0.0174532925199433;
constexpr double pi_viertel = 3.14159265359; // pi as the quarter-point test takes it
constexpr double bentSchwelle = 0.01;       // a bent line this flat in y counts as its chord
constexpr double seitenverhaeltnis = 1.333333333;

// Returns -1 outside the list, so gesamtmass can look one entry ahead at the last entry without
// reading past the end.
int16_t codeBei(const Layoutmodell& m, int32_t i) {
    return i >= 0 && i < m.punktanzahl ? m.konturpunkte[i].code : int16_t(-1);
}

void nimmPunkt(Box& b, const Layoutmodell& m, int32_t i) {
    if (i >= 0 && i < m.punktanzahl)
        b.nimm(m.konturpunkte[i].x, m.konturpunkte[i].y);
}

void nimmBox(Box& b, const Box& c) {
    b.nimm(c.xmin, c.ymin);
    b.nimm(c.xmax, c.ymax);
}

// A bent line from A (i) through M (i + 1) to B (i + 3); returns the entries it covers beyond i.
int32_t nimmGebogen(Box& b, const Layoutmodell& m, int32_t i) {
    const auto& a = m.konturpunkte[i];
    const auto& mp = m.konturpunkte[i + 1];
    const bool hatB = i + 3 < m.punktanzahl;
    const Konturpunkt bp = hatB ? m.konturpunkte[i + 3] : Konturpunkt{};
    // The three-point circle is tried only when both ends differ from the middle point by at least
    // 0.01 in y. With A at y 5.000 and the middle at 5.004 the line counts as its chord.
    if (std::fabs(a.y - mp.y) >= bentSchwelle && std::fabs(bp.y - mp.y) >= bentSchwelle) {
        const Kreis k = kreisdurch(a.x, a.y, bp.x, bp.y, mp.x, mp.y);
        const double laenge = bogenlaenge2(k.r, k.a1, k.a2);
        // Radius and length must lie within the model's limits, which Form16::Form_Load sets to
        // 0.1 .. 9000 and at least 0.05. An arc outside them falls through to the chord below.
        if (k.r <= m.rgross && laenge >= m.bezugslaenge && k.r >= m.rklein) {
            nimmBox(b, bogenminmax(k.cx, k.cy, k.r, k.a1, k.a2));
            nimmPunkt(b, m, i + 1);
            nimmPunkt(b, m, i + 2);
            // With the loop's own step the caller goes on at i + 3, so B is looked at again by its
            // own code; the chord case returns 3 and goes on behind B.
            return 2;
        }
    }
    nimmPunkt(b, m, i);
    if (hatB)
        nimmPunkt(b, m, i + 3);
    return 3;
}

// Turns plain extents into a 4:3 view: first a square on the longer side, then a tenth of it as
// margin on each side, then extra width. Extents of 100 x 40 become 100 x 100, then 120 x 120,
// then 160 x 120.
void alsAnsicht(Box& b) {
    // The exact comparison works because a box that took no point still holds the very start
    // values. It then gets the pixel area of the picture.
    if (b.xmin == 1e50 && b.ymin == 1e50 && b.xmax == -1e50 && b.ymax == -1e50) {
        b = Box{0, 0, 639, 479};
        return;
    }
    // A single point has no size, and the view would have zero width; a 640 x 480 area around the
    // point replaces it.
    if (b.xmin == b.xmax && b.ymin == b.ymax) {
        b.xmin -= 320;
        b.xmax = b.xmin + 640;
        b.ymin -= 240;
        b.ymax += 240;
    }
    const double w = b.xmax - b.xmin;
    const double t = b.ymax - b.ymin;
    if (w <= t) {
        b.xmin -= (t - w) / 2;
        b.xmax += (t - w) / 2;
    } else {
        b.ymin -= (w - t) / 2;
        b.ymax += (w - t) / 2;
    }
    const double rand = (b.xmax - b.xmin) * 0.1;
    b.xmin -= rand;
    b.xmax += rand;
    b.ymin -= rand;
    b.ymax += rand;
    const double s = b.xmax - b.xmin;
    const double zugabe = (seitenverhaeltnis * s - s) / 2;
    b.xmin -= zugabe;
    b.xmax += zugabe;
}

} // namespace

// Four separate tests without else, because the first point has to replace both the minimum and
// the maximum start values.
void Box::nimm(double x, double y) {
    if (x > xmax)
        xmax = x;
    if (y > ymax)
        ymax = y;
    if (x < xmin)
        xmin = x;
    if (y < ymin)
        ymin = y;
}

// Walks the list by entry codes and moves the index on by the entries each element uses, so the
// branches must keep their step widths in line with the list layout.
Box gesamtmass(const Layoutmodell& m, int16_t modus) {
    Box b;
    std::vector<double> px, py;
    for (int32_t i = 0; i <= m.punktanzahl - 1; ++i) {
        const auto& p = m.konturpunkte[i];
        if (p.code == linienanfang && codeBei(m, i + 1) == mittelpunkt) {
            i += nimmGebogen(b, m, i);
        } else if (p.code == linienanfang) {
            nimmPunkt(b, m, i);
            nimmPunkt(b, m, i + 1);
            i += 1;
        } else if (p.code == kurvenanfang && i + 2 < m.punktanzahl) {
            const auto& c1 = m.konturpunkte[i + 1];
            const auto& c2 = m.konturpunkte[i + 2];
            int32_t anzahl = 0;
            bezierminmax(20, p.x, p.y, c1.x, c1.y, c2.x, c2.y, px, py, anzahl);
            for (int32_t k = 0; k < anzahl; ++k)
                b.nimm(px[k], py[k]);
            i += 2;
        } else if (p.code == konturende) {
            nimmPunkt(b, m, i - 1);
            nimmPunkt(b, m, i);
            i += 1;
        }
    }
    if (modus == massMitStegen && m.konturverbindung) {
        const auto& v = m.verbindungsstege;
        for (int k = 0; k < v.bogenanzahl; ++k) {
            const auto& s = v.boegen[k];
            // The bars keep their angles in degrees, while bogenminmax takes radians.
            nimmBox(b, bogenminmax(s.cx, s.cy, s.r, s.a1 * gradzubogen, s.a2 * gradzubogen));
        }
        for (int k = 0; k < v.linienanzahl; ++k) {
            b.nimm(v.linien[k].x1, v.linien[k].y1);
            b.nimm(v.linien[k].x2, v.linien[k].y2);
        }
    }
    if (modus == massAnsicht)
        alsAnsicht(b);
    return b;
}

// Starts with the box of the two arc ends and widens it by each quarter point that the arc passes.
Box bogenminmax(double cx, double cy, double r, double a1, double a2) {
    const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    const double x2 = cx + r * std::cos(a2), y2 = cy + r * std::sin(a2);
    Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    auto viertelpunkte = [&](double u, double v) {
        if (u < pi_viertel / 2 && pi_viertel / 2 < v && cy + r > b.ymax)
            b.ymax = cy + r;
        if (u < pi_viertel && pi_viertel < v && cx - r < b.xmin)
            b.xmin = cx - r;
        if (u < 3 * pi_viertel / 2 && 3 * pi_viertel / 2 < v && cy - r < b.ymin)
            b.ymin = cy - r;
        // The rightmost point lies at angle 0, which is the end of the range, so it counts when a
        // piece ends at 2 pi within 0.01.
        if (std::fabs(v - 2 * pi_viertel) < 0.01 && cx + r > b.xmax)
            b.xmax = cx + r;
    };
    // An arc through angle 0 is split into 0 .. a2 and a1 .. 2 pi. From 5.5 to 1.0 the second
    // piece ends at 2 pi and brings in cx + r. Equal angles take this way too and count as a full
    // circle.
    if (a1 >= a2) {
        viertelpunkte(0, a2);
        viertelpunkte(a1, 2 * pi_viertel);
    } else {
        viertelpunkte(a1, a2);
    }
    return b;
}

// Only fills the two texts in the model; Form16::zeigeMasse copies them into the window.
void zeigemasse(Layoutmodell& m) {
    const Box b = gesamtmass(m, massMitStegen);
    m.hoeheText = workfile::formatNumber(runden(b.ymax - b.ymin, 2));
    m.breiteText = workfile::formatNumber(runden(b.xmax - b.xmin, 2));
}

// A character without points, such as a space, gives way to the nearest one before it that has
// some. If none is found down to 1, the box keeps its start values.
Box zeichenbox(const Layoutmodell& m, int32_t n) {
    for (int32_t k = n;; --k) {
        Box b;
        bool genommen = false;
        for (int32_t i = 0; i < m.punktanzahl; ++i)
            if (m.konturpunkte[i].zeichen == k) {
                b.nimm(m.konturpunkte[i].x, m.konturpunkte[i].y);
                genommen = true;
            }
        if (genommen || k <= 1)
            return b;
    }
}

Box restbox(const Layoutmodell& m, int32_t n) {
    Box b;
    for (int32_t i = 0; i < m.punktanzahl; ++i) {
        const auto& p = m.konturpunkte[i];
        if (p.zeichen >= n && p.zeichen <= m.zeichenanzahl)
            b.nimm(p.x, p.y);
    }
    return b;
}

// Takes every entry, control points of curves included, so the box can be larger than that of
// gesamtmass, which samples the curves.
Box gesamtbox(const Layoutmodell& m) {
    Box b;
    for (int32_t i = 0; i < m.punktanzahl; ++i)
        b.nimm(m.konturpunkte[i].x, m.konturpunkte[i].y);
    return b;
}

double runden(double x, int16_t n) { return rundeAuf(x, n); }

} // namespace layout
