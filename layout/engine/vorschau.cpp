// The layout preview: every paint clears the picture and draws guide, outlines, bridges, bars and
// the mouse-mode markers anew from the tables. Before drawing it turns bent lines whose arc would be
// unusable back into two straight lines, so preview and hand-over see the same pieces.
#include "vorschau.h"

#include "geometrycalls.h"
#include "picturebox.h"
#include "sampling.h"
#include "workfile.h"
#include "zev2.h"

#include <cmath>
#include <vector>

namespace layout {

namespace {

constexpr int schwarz = 0;
constexpr int gruen = 2;
constexpr int rot = 4;
constexpr int grau = 7;
constexpr int hellrot = 12;
constexpr int gelb = 14;

constexpr double bildbreite = 640;
constexpr double bildhoehe = 480;
constexpr double gradzubogen = 0.0174532925199433;
constexpr double halbpi = 1.5707963267949;
constexpr double zweipi = 6.283185307179586;

// Bent lines: a middle point closer than this (mm, in y) to an end, or a circle outside the radius
// range, makes the piece two straight lines.
constexpr double gebogenMindesthoehe = 0.05;
constexpr double gebogenRmax = 800;
constexpr double gebogenRmin = 1;

// Accepted view widths (mm).
constexpr double ansichtMin = 0.15;
constexpr double ansichtMax = 300000;

constexpr int kreisschritte = 100;
// Must stay the reciprocal of kreisschritte, which bounds the loop in kreis.
constexpr double kreisschrittanteil = 0.01; // one chord's share of the sweep
constexpr int kurvenschritte = 14;
constexpr int umrissschritte = 20;

} // namespace

int32_t gewaehltesPaar(const Layoutmodell &m, const Werkzeugstand &w) {
    // Counting down makes the highest picked number win. The capacity test comes before the table
    // access, so numbers beyond the table are passed over.
    for (int32_t k = m.zeichenanzahl; k >= 2; --k)
        if (k <= zeichenkapazitaet && w.paarpunkte[k].paarwahl == 1)
            return k;
    return 0;
}

void Vorschau::zumBild(double wx, double wy, double &px, double &py) const {
    px = 0;
    py = 0;
    // The helper gets pointers to a local copy, so the shared view cannot be changed through them.
    Sichtfenster v = s_.sicht;
    ersatz2(&px, &py, &wx, &wy, &v.xmin, &v.xmax, &v.ymin, &v.ymax);
}

void Vorschau::zumModell(double px, double py, double &wx, double &wy) const {
    Sichtfenster v = s_.sicht;
    ersatz1(&px, &py, &wx, &wy, &v.xmin, &v.xmax, &v.ymin, &v.ymax);
}

double Vorschau::bildlaenge(double r) const {
    double px = 0, py = 0;
    // The length is measured from the left edge of the view, which is picture x = 0, so px is
    // already the result. Only the horizontal scale enters.
    zumBild(s_.sicht.xmin + r, s_.sicht.ymin, px, py);
    return px;
}

// Both early returns come before the clearing, so a locked or refused paint leaves the old picture
// standing. The bent lines are checked before the outlines are drawn, since the check changes the
// codes that zeichneUmrisse reads.
void Vorschau::paint() {
    if (s_.malsperre == 1)
        return;
    if (!ansichtGueltig())
        return;
    bild_.clear();
    pruefeGebogene();
    if (s_.mausmodus == 2 || s_.mausmodus == 4)
        zeigemarken();
    if (m_.formAnzeigen || s_.mausmodus == 1)
        zeichneFuehrung();
    zeichneUmrisse();
    if (m_.steganzahl > 0)
        zeichneStege();
    if (m_.konturverbindung)
        zeichneVerbindungen();
    // Clearing has wiped the inverted outline while vorschauaktiv still says it is there. Drawing
    // it again keeps both in step; otherwise the next inverting call meant to remove it would make
    // it appear.
    if (s_.vorschauaktiv == 1 && s_.mausmodus == 3)
        zeichneVerschiebung();
}

// A view with all four limits near 0 passes despite its missing width. Otherwise only the width
// counts: 10 to 10.1 is too narrow, and a width that is not a number fails both comparisons. A
// refused view is replaced by the default one, which the next paint then uses.
bool Vorschau::ansichtGueltig() {
    const Sichtfenster &v = s_.sicht;
    const bool null = std::fabs(v.xmin) < 0.001 && std::fabs(v.xmax) < 0.001 && std::fabs(v.ymin) < 0.001 &&
                      std::fabs(v.ymax) < 0.001;
    const double breite = v.xmax - v.xmin;
    if (null || (breite >= ansichtMin && breite <= ansichtMax))
        return true;
    m_.melde(Symbol::kritisch, "Error", "Overflow ! View.");
    s_.sicht = Sichtfenster{};
    return false;
}

// Walks the point table piece by piece: a bent line takes four entries, a straight line or contour
// end two, a curve three. zeichneUmrisse steps in the same way, so a change to the piece sizes has
// to be made in both. The change is made in the model itself, and nothing here turns a
// straightened piece back.
void Vorschau::pruefeGebogene() {
    auto &p = m_.konturpunkte;
    int32_t i = 0;
    while (i < m_.punktanzahl) {
        const int16_t code = p[i].code;
        if (code == linienanfang && i + 3 < m_.punktanzahl && p[i + 1].code == mittelpunkt) {
            const auto &a = p[i];
            const auto &mid = p[i + 1];
            const auto &b = p[i + 3];
            // Only the y distance counts: an end at y = 10 with the middle point at 10.04 is 0.04
            // apart and becomes straight, however far apart they are in x.
            bool unbrauchbar =
                std::fabs(a.y - mid.y) < gebogenMindesthoehe || std::fabs(b.y - mid.y) < gebogenMindesthoehe;
            if (!unbrauchbar) {
                const Kreis k = kreisdurch(a.x, a.y, b.x, b.y, mid.x, mid.y);
                // Written as a negated range so that a radius that is not a number also counts as
                // unusable.
                unbrauchbar = !(k.r <= gebogenRmax && k.r >= gebogenRmin);
            }
            if (unbrauchbar)
                p[i + 1].code = linienanfang;
            i += 4;
        } else if (code == linienanfang || code == konturende) {
            i += 2;
        } else if (code == kurvenanfang) {
            i += 3;
        } else {
            i += 1;
        }
    }
}

void Vorschau::zeichneFuehrung() {
    const int knotenfarbe = s_.mausmodus == 1 ? gruen : grau;
    for (int k = 0; k < m_.knotenanzahl; ++k) {
        double px = 0, py = 0;
        zumBild(m_.knotenpunkte[k].x, m_.knotenpunkte[k].y, px, py);
        // The test uses the centre of the marker, so a node just outside the picture shows no part
        // of its box.
        if (px >= 0 && px <= bildbreite && py >= 0 && py <= bildhoehe)
            bild_.filledBox(px - 3, py - 3, px + 3, py + 3, knotenfarbe);
    }
    for (int k = 0; k < m_.formbogenanzahl; ++k) {
        const auto &b = m_.formboegen[k];
        modellbogen(b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, grau);
    }
    for (int k = 0; k < m_.formlinienanzahl; ++k) {
        const auto &l = m_.formlinien[k];
        zeichnelinie(l.x1, l.y1, l.x2, l.y2, grau);
    }
}

// Centre and radius are mapped, the angles pass through unchanged and must already be in radians.
void Vorschau::modellbogen(double cx, double cy, double r, double a1, double a2, int farbe) {
    double px = 0, py = 0;
    zumBild(cx, cy, px, py);
    kreis(px, py, bildlaenge(r), a1, a2, farbe);
}

void Vorschau::zeichneUmrisse() {
    const auto &p = m_.konturpunkte;
    int32_t i = 0;
    while (i < m_.punktanzahl) {
        const int16_t code = p[i].code;
        if (code == linienanfang && i + 1 < m_.punktanzahl) {
            if (p[i + 1].code == mittelpunkt && i + 3 < m_.punktanzahl) {
                // Both ends go in first, the middle point last; the entry at i + 2 is not needed
                // for the circle.
                const Kreis k = kreisdurch(p[i].x, p[i].y, p[i + 3].x, p[i + 3].y, p[i + 1].x, p[i + 1].y);
                modellbogen(k.cx, k.cy, k.r, k.a1, k.a2, hellrot);
                i += 4;
                continue;
            }
            zeichnelinie(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, schwarz);
            i += 2;
        } else if (code == kurvenanfang && i + 2 < m_.punktanzahl) {
            std::vector<double> sx, sy;
            int32_t anzahl = 0;
            // The loop below reads one point more than there are steps, so 14 chords need 15
            // sampled points.
            bezierminmax(kurvenschritte, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, sx,
                         sy, anzahl);
            for (int k = 0; k < kurvenschritte; ++k)
                zeichnelinie(sx[k], sy[k], sx[k + 1], sy[k + 1], hellrot);
            i += 3;
        } else if (code == konturende) {
            // Closes the contour only when its last point differs from the previous one; the exact
            // comparison avoids a line of length zero.
            if (i > 0 && (p[i - 1].x != p[i].x || p[i - 1].y != p[i].y))
                zeichnelinie(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, schwarz);
            i += 2;
        } else {
            // Also reached by a piece cut off at the end of the table, so the walk still moves on
            // and ends.
            i += 1;
        }
    }
}

void Vorschau::zeichneStege() {
    double b = 0;
    try {
        b = workfile::parseNumber(m_.stegbreiteText);
    } catch (const workfile::WorkFileError &) {
        return; // a width beyond a Double has no outline to draw; the paint goes on without it
    }
    for (int32_t k = 0; k < m_.steganzahl; ++k) {
        const auto &s = m_.haltestege[k];
        const double w = richtung(s.x1, s.y1, s.x2, s.y2);
        // Unit vectors square to the bridge: plus points to its left, minus to its right, seen
        // from P1 to P2.
        const double plusx = std::cos(w + halbpi), plusy = std::sin(w + halbpi);
        const double minusx = std::cos(w - halbpi), minusy = std::sin(w - halbpi);
        double ax, ay, bx, by, q1x = s.x1, q1y = s.y1, q2x = s.x2, q2y = s.y2;
        // Kinds 1 and 2 lay the whole width on one side of the bridge line, other kinds half on
        // each side. For a bridge from (0, 0) to (10, 0) with b = 4, kind 1 covers y = 0 to 4,
        // kind 2 y = 0 to -4, the rest -2 to 2.
        if (s.stegart == 2 || s.stegart == 1) {
            const double ux = s.stegart == 2 ? minusx : plusx, uy = s.stegart == 2 ? minusy : plusy;
            ax = s.x1 + b * ux;
            ay = s.y1 + b * uy;
            bx = s.x2 + b * ux;
            by = s.y2 + b * uy;
        } else {
            ax = s.x1 + b / 2 * minusx;
            ay = s.y1 + b / 2 * minusy;
            bx = s.x2 + b / 2 * minusx;
            by = s.y2 + b / 2 * minusy;
            q1x = s.x1 + b / 2 * plusx;
            q1y = s.y1 + b / 2 * plusy;
            q2x = s.x2 + b / 2 * plusx;
            q2y = s.y2 + b / 2 * plusy;
        }
        zeichnelinie(ax, ay, bx, by, hellrot);
        zeichnelinie(q1x, q1y, q2x, q2y, hellrot);
        zeichnelinie(q2x, q2y, bx, by, hellrot);
        zeichnelinie(q1x, q1y, ax, ay, hellrot);
        // The two grey lines are the diagonals of the rectangle.
        zeichnelinie(q2x, q2y, ax, ay, grau);
        zeichnelinie(q1x, q1y, bx, by, grau);
    }
}

void Vorschau::zeichneVerbindungen() {
    const auto &v = m_.verbindungsstege;
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const auto &b = v.boegen[k];
        // Pieces below this status are left out; the arc angles are stored in degrees.
        if (b.status >= stegstatusfertig)
            modellbogen(b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, gruen);
    }
    for (int k = 0; k < v.linienanzahl; ++k) {
        const auto &l = v.linien[k];
        if (l.status >= stegstatusfertig)
            zeichnelinie(l.x1, l.y1, l.x2, l.y2, gruen);
    }
}

void Vorschau::zeichneVerschiebung() {
    const int32_t k = gewaehltesPaar(m_, w_);
    if (k == 0) {
        // Without a picked pair there is nothing to move, so the move mode ends here.
        s_.mausmodus = 0;
        return;
    }
    // The picked character and all after it move together, which keeps the spacing among them.
    for (int32_t n = k; n <= m_.zeichenanzahl; ++n)
        zeichnezeichen(n, s_.versatzx, s_.versatzy);
}

// Equal angles draw nothing, not a full circle. When a1 is greater than a2 the arc passes through
// angle 0 and is drawn in two runs: a1 = 6, a2 = 1 gives 6 to 2 pi, then 0 to 1, with a common
// step of about 0.0128.
void Vorschau::kreis(double cx, double cy, double r, double a1, double a2, int farbe) {
    if (a1 == a2)
        return;
    // One run of chords: points from `von` in steps while t <= grenze, then the last chord to `ende`.
    // The step count is bounded, so that a sweep too small to advance t cannot loop for ever.
    auto lauf = [&](double von, double grenze, double ende, double schritt) {
        double vx = 0, vy = 0, px = 0, py = 0;
        int punkte = 0;
        for (double t = von; t <= grenze && punkte <= 2 * kreisschritte; t += schritt) {
            kdaten2(&cx, &cy, &r, &t, &px, &py);
            // The first point only sets the start; chords begin with the second.
            if (punkte++ > 0)
                sehne(vx, vy, px, py, farbe);
            vx = px;
            vy = py;
        }
        // A start already beyond grenze leaves no point from which the last chord could begin.
        if (punkte == 0)
            return;
        // The last chord goes to the exact end angle, so rounding in the summed steps does not
        // shift the end of the arc.
        kdaten2(&cx, &cy, &r, &ende, &px, &py);
        sehne(vx, vy, px, py, farbe);
    };
    if (a1 < a2) {
        const double schritt = (a2 - a1) * kreisschrittanteil;
        lauf(a1, a2 - schritt, a2, schritt);
        return;
    }
    const double schritt = (zweipi - a1 + a2) * kreisschrittanteil;
    lauf(a1, zweipi - schritt, zweipi, schritt);
    lauf(0, a2, a2, schritt);
}

void Vorschau::sehne(double x1, double y1, double x2, double y2, int farbe) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Chords with both ends beyond the same edge cannot touch the picture and are dropped before
    // clipping.
    if ((x1 < 0 && x2 < 0) || (x1 > bildbreite && x2 > bildbreite) || (y1 < 0 && y2 < 0) ||
        (y1 > bildhoehe && y2 > bildhoehe))
        return;
    int16_t aus = 0;
    bilz(&x1, &y1, &x2, &y2, &aus);
    if (aus != 1)
        bild_.line(x1, y1, x2, y2, farbe);
}

void Vorschau::zeichnelinie(double x1, double y1, double x2, double y2, int farbe) {
    double px1, py1, px2, py2;
    zumBild(x1, y1, px1, py1);
    zumBild(x2, y2, px2, py2);
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return;
    const bool xsichtbar = (px1 >= 0 || px2 >= 0) && (px1 <= bildbreite || px2 <= bildbreite);
    const bool ysichtbar = (py1 >= 0 || py2 >= 0) && (py1 <= bildhoehe || py2 <= bildhoehe);
    // Clipping changes its arguments, so it works on copies; the visibility tests above use the
    // unclipped ends.
    double cx1 = px1, cy1 = py1, cx2 = px2, cy2 = py2;
    int16_t aus = 0;
    bilz(&cx1, &cy1, &cx2, &cy2, &aus);
    if (aus != 1 && xsichtbar && ysichtbar)
        bild_.line(cx1, cy1, cx2, cy2, farbe);
}

void Vorschau::zeigemarken() {
    // Pair numbers begin at 2, the first character having no predecessor.
    for (int32_t i = 2; i <= m_.zeichenanzahl && i <= zeichenkapazitaet; ++i) {
        const auto &pp = w_.paarpunkte[i];
        if (pp.x == keinpaarpunkt && pp.y == keinpaarpunkt)
            continue;
        double px, py;
        zumBild(pp.x, pp.y, px, py);
        if (px >= 0 && px <= bildbreite && py >= 0 && py <= bildhoehe)
            bild_.filledBox(px - 3, py - 3, px + 3, py + 3, pp.paarwahl == 1 ? gruen : rot);
    }
}

void Vorschau::zeichnezeichen(int32_t n, double dx, double dy) {
    // Set on each call, also on one that removes the outline again. Removing works only if
    // character, offset, view and points are the same as when it was drawn.
    s_.vorschauaktiv = 1;
    bild_.setDrawMode(platform::PictureBox::DrawMode::invert);
    const auto &p = m_.konturpunkte;
    for (int32_t i = 0; i < m_.punktanzahl; ++i) {
        // Entries of other characters are passed one at a time, since only the character number
        // matters for them.
        if (p[i].zeichen != n)
            continue;
        if (p[i].code == linienanfang && i + 1 < m_.punktanzahl) {
            zeichnelinie(p[i].x + dx, p[i].y + dy, p[i + 1].x + dx, p[i + 1].y + dy, gelb);
            // Together with the loop's own step this moves on by two entries; a curve below adds
            // two and so takes three.
            ++i;
        } else if (p[i].code == kurvenanfang && i + 2 < m_.punktanzahl) {
            zeichnespline(umrissschritte, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, dx,
                          dy);
            i += 2;
        } else if (p[i].code == konturende) {
            if (i > 0 && (p[i - 1].x != p[i].x || p[i - 1].y != p[i].y))
                zeichnelinie(p[i - 1].x + dx, p[i - 1].y + dy, p[i].x + dx, p[i].y + dy, gelb);
            ++i;
        }
    }
    // The mode has to be set back, or later drawing would invert the picture too.
    bild_.setDrawMode(platform::PictureBox::DrawMode::normal);
}

void Vorschau::zeichnespline(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                             double dx, double dy) {
    std::vector<double> sx, sy;
    int32_t anzahl = 0;
    // Sampling uses the unmoved points and the offset is added to each chord, which needs n + 1
    // points for n chords.
    bezierminmax(n, x0, y0, x1, y1, x2, y2, sx, sy, anzahl);
    for (int32_t k = 0; k < n; ++k)
        zeichnelinie(sx[k] + dx, sy[k] + dy, sx[k + 1] + dx, sy[k + 1] + dy, gelb);
}

} // namespace layout
