// Fillet planning at one corner.
#include "eckenplanung.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <cmath>

namespace rounding {

using editormodel::bogenref;

namespace {

// pi as the planning spells it, and its half for the line normals.
constexpr double planpi = 3.14159265358979;
// Added to or subtracted from a line's direction, this gives its left and right normal.
constexpr double halbpi = 3.14159265358979 * 0.5;
// Acceptance of a planned fillet: radius of the arc through the three points within this of r, arc
// length above this (model units), sweep between these (radians).
constexpr double radiustol = 0.0001;
// At r = 0.15 the length limit asks for a sweep above about 0.133 rad, so it is the stricter one;
// mindestsweep takes over only for radii above roughly 11.8.
constexpr double mindestlaenge = 0.02;
constexpr double mindestsweep = 0.0017;
// Just above pi, so a half circle still passes while an arc running the long way round is refused.
constexpr double hoechstsweep = 3.15;

struct Pkt {
    double x = 0, y = 0;
};

double abstand(Pkt a, Pkt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One element of a pair with its two offsets.
struct Seite {
    // Selects which group of fields is valid: lies fills either the line fields or the arc fields
    // and leaves the others at 0.
    bool bogen = false;
    // line and its offsets left (+pi/2) and right
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, wl = 0;
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
    // arc (radians)
    double mx = 0, my = 0, radius = 0, a1 = 0, a2 = 0;
};

// Reads an element and prepares it for radius r. Line offsets are computed here, while those of an
// arc are only changed radii and are formed in planeecke.
Seite lies(const editormodel::Elementtabelle& t, int32_t ref, double r) {
    Seite s;
    if (ref < bogenref) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        s.x1 = l.x1, s.y1 = l.y1, s.x2 = l.x2, s.y2 = l.y2;
        double ax = l.x1, ay = l.y1, bx = l.x2, by = l.y2;
        winkelx(&ax, &ay, &bx, &by, &s.wl);
        // The line is shifted sideways by r at unchanged length. For (0,0) to (10,0) and r = 0.15
        // the direction is 0, so the left offset lies at y = 0.15 and the right one at y = -0.15.
        const double lxo = r * std::cos(s.wl + halbpi), lyo = r * std::sin(s.wl + halbpi);
        const double rxo = r * std::cos(s.wl - halbpi), ryo = r * std::sin(s.wl - halbpi);
        s.lx1 = l.x1 + lxo, s.ly1 = l.y1 + lyo, s.lx2 = l.x2 + lxo, s.ly2 = l.y2 + lyo;
        s.rx1 = l.x1 + rxo, s.ry1 = l.y1 + ryo, s.rx2 = l.x2 + rxo, s.ry2 = l.y2 + ryo;
    } else {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
        s.bogen = true;
        s.mx = b.mx, s.my = b.my, s.radius = b.radius;
        s.a1 = b.startwinkel * editormodel::gradzurad;
        s.a2 = b.endwinkel * editormodel::gradzurad;
    }
    return s;
}

// Up to two candidate centres of the fillet circle; p1 or p2 counts only when its flag f1 or f2 is
// 1.
struct Ergebnis {
    Pkt p1, p2;
    int16_t f1 = 0, f2 = 0;
};

// Tangent point on element s of the circle around c, the one nearer the corner p.
Pkt tangentenpunkt(const Seite& s, Pkt c, Pkt p, double r) {
    if (s.bogen) {
        double mx = s.mx, my = s.my, cx = c.x, cy = c.y, w = 0;
        // Two touching circles meet on the line through their centres, so the tangent point lies
        // on the arc's circle in direction w or exactly opposite. With centre (0,0), radius 1 and
        // c at (0.85,0) the choices are (1,0) and (-1,0).
        winkelx(&mx, &my, &cx, &cy, &w);
        Pkt t{s.mx + s.radius * std::cos(w), s.my + s.radius * std::sin(w)};
        const Pkt g{s.mx + s.radius * std::cos(w + planpi), s.my + s.radius * std::sin(w + planpi)};
        if (abstand(g, p) < abstand(t, p))
            t = g;
        return t;
    }
    // A line touches the circle at distance r from c along its normal; which of the two sides
    // holds the line is settled by the distance to the corner.
    Pkt t{c.x + r * std::cos(s.wl + halbpi), c.y + r * std::sin(s.wl + halbpi)};
    const Pkt g{c.x + r * std::cos(s.wl - halbpi), c.y + r * std::sin(s.wl - halbpi)};
    if (abstand(g, p) < abstand(t, p))
        t = g;
    return t;
}

// Evaluates one result; true when the corner is finished (a point was flagged).
bool auswerten(Ergebnis e, const Seite& k, const Seite& mm, Pkt p, double r, Rundbogen& rb) {
    // Reduces the result to one centre in p1: of two flagged ones the nearer to the corner wins,
    // and a lone second one moves up. e is a copy, so the caller's result stays as it was.
    if (e.f1 == 1 && e.f2 == 1) {
        if (abstand(e.p2, p) < abstand(e.p1, p))
            e.p1 = e.p2;
        e.f2 = 0;
    } else if (e.f2 == 1 && e.f1 == 0) {
        e.p1 = e.p2;
        e.f1 = 1;
    }
    // Without a centre the caller goes on to its next offset combination.
    if (e.f1 == 0)
        return false;
    const Pkt c = e.p1;
    Pkt tk = tangentenpunkt(k, c, p, r);
    Pkt tm = tangentenpunkt(mm, c, p, r);
    double cx0 = c.x, cy0 = c.y, px = p.x, py = p.y, w3 = 0;
    winkelx(&cx0, &cy0, &px, &py, &w3);
    // Third point of the arc, on the fillet circle towards the corner, which makes rech take the
    // side facing the corner. For a corner at (0,0) with r = 1 and centre (1,1), the tangent
    // points are (1,0) and (0,1) and q is about (0.293, 0.293).
    Pkt q{c.x + r * std::cos(w3), c.y + r * std::sin(w3)};
    double cx = 0, cy = 0, a1 = 0, a2 = 0, rs = 0;
    rech(&tk.x, &tk.y, &tm.x, &tm.y, &cx, &cy, &a1, &a2, &rs, &q.x, &q.y);
    double sw = 0;
    editormodel::bogenwinkel(a1, a2, sw);
    const double len = rs * sw;
    // Cleared before the tests, so a refused arc leaves the entry marked as unplanned.
    rb.radius = 0;
    // The centre needs its own finite test because none of the other conditions looks at cx or cy.
    // A right-angled corner with r = 0.15 has a sweep of pi/2 and a length of about 0.236, and
    // passes.
    if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(len) && std::fabs(r - rs) < radiustol &&
        len > mindestlaenge && sw > mindestsweep && sw < hoechstsweep) {
        rb.mx = cx;
        rb.my = cy;
        // Stores the requested r instead of the recomputed rs, which may differ by up to
        // radiustol.
        rb.radius = r;
        rb.startwinkel = a1 * editormodel::radzugrad;
        rb.endwinkel = a2 * editormodel::radzugrad;
    }
    // True even when the arc was refused: the first centre found settles the corner and no further
    // pair is tried.
    return true;
}

// r1 and r2 are the offset radii; centres and angle ranges remain those of the elements
// themselves.
Ergebnis bogenbogen(double mx1, double my1, double r1, double a11, double a12, double mx2, double my2, double r2,
                    double a21, double a22) {
    Ergebnis e;
    geomlib::kschnittpunkt(mx1, my1, r1, a11, a12, mx2, my2, r2, a21, a22, e.p1.x, e.p1.y, e.f1, e.p2.x, e.p2.y,
                           e.f2);
    return e;
}

Ergebnis linienbogen(double x1, double y1, double x2, double y2, const Seite& b, double rb) {
    Ergebnis e;
    geomlib::klschnittpunktneu(x1, y1, x2, y2, b.mx, b.my, rb, b.a1, b.a2, e.p1.x, e.p1.y, e.f1, e.p2.x, e.p2.y,
                               e.f2);
    return e;
}

} // namespace

// Tries each element of one side's chain against each of the other's until auswerten reports a
// centre. If none does, rundbogen[i] is not written at all, so its radius must already be 0 on
// entry to read as unplanned.
void planeecke(const editormodel::Modell& m, Rundbogentabelle& rundbogen, int32_t i, double r,
               const Endenindex* index) {
    Rundbogen& rb = rundbogen[static_cast<std::size_t>(i)];
    Kette ketteb{}, kettea{};
    int16_t anzb = 0, anza = 0;
    eckelemente(m, i, ketteb, anzb, kettea, anza, index);
    const Pkt p{m.eckenliste[static_cast<std::size_t>(i)].x, m.eckenliste[static_cast<std::size_t>(i)].y};
    for (int ik = 0; ik < anzb; ++ik) {
        const Seite k = lies(m.tabelle, ketteb[static_cast<std::size_t>(ik)], r);
        for (int im = 0; im < anza; ++im) {
            const Seite mm = lies(m.tabelle, kettea[static_cast<std::size_t>(im)], r);
            if (k.bogen && mm.bogen) {
                const double ko = k.radius + r, ki = k.radius - r, mo = mm.radius + r, mi = mm.radius - r;
                // Read column by column with mr, this gives outer-outer, inner-outer, outer-inner
                // and inner-inner. Radii 2 and 1 with r = 0.15 give (2.15, 1.15), (1.85, 1.15),
                // (2.15, 0.85) and (1.85, 0.85). The order matters because the first centre found
                // ends the search.
                const double kr[4] = {ko, ki, ko, ki};
                const double mr[4] = {mo, mo, mi, mi};
                for (int c = 0; c < 4; ++c) {
                    // An arc whose radius is not larger than r has no inner offset, so that
                    // combination is skipped.
                    if (kr[c] <= 0 || mr[c] <= 0)
                        continue;
                    const Ergebnis e =
                        bogenbogen(k.mx, k.my, kr[c], k.a1, k.a2, mm.mx, mm.my, mr[c], mm.a1, mm.a2);
                    if (auswerten(e, k, mm, p, r, rb))
                        return;
                }
            } else if (k.bogen != mm.bogen) {
                // The intersection needs the line and the arc in fixed roles, whichever side they
                // come from; auswerten still gets k and mm, since it tells the kinds apart itself.
                const Seite& l = k.bogen ? mm : k;
                const Seite& b = k.bogen ? k : mm;
                // With links below, the order is left line with outer then inner arc, followed by
                // the right line with the same two.
                const double br[4] = {b.radius + r, b.radius - r, b.radius + r, b.radius - r};
                for (int c = 0; c < 4; ++c) {
                    if (br[c] <= 0)
                        continue;
                    const bool links = c < 2;
                    const Ergebnis e = links ? linienbogen(l.lx1, l.ly1, l.lx2, l.ly2, b, br[c])
                                             : linienbogen(l.rx1, l.ry1, l.rx2, l.ry2, b, br[c]);
                    if (auswerten(e, k, mm, p, r, rb))
                        return;
                }
            } else {
                for (int c = 0; c < 4; ++c) {
                    // Runs through left-left, left-right, right-left and right-right. Two lines
                    // give at most one point, so f2 stays 0 here.
                    const bool kl = c < 2, ml = c % 2 == 0;
                    Ergebnis e;
                    editormodel::linienschnitt(kl ? k.lx1 : k.rx1, kl ? k.ly1 : k.ry1, kl ? k.lx2 : k.rx2,
                                               kl ? k.ly2 : k.ry2, ml ? mm.lx1 : mm.rx1, ml ? mm.ly1 : mm.ry1,
                                               ml ? mm.lx2 : mm.rx2, ml ? mm.ly2 : mm.ry2, e.p1.x, e.p1.y, e.f1);
                    if (auswerten(e, k, mm, p, r, rb))
                        return;
                }
            }
        }
    }
}

} // namespace rounding
