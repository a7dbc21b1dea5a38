// The frames around the drawing: rectangles, ellipses and circles with their checks and proposals.
#include "rahmen.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "glaetten.h"
#include "konturanalyse.h"
#include "massstab.h"
#include "undo.h"
#include "workfile.h"
#include "zeichnungmerken.h"
#include "zev2.h"

#include "befehlsfehler.h"
#include "wache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace editordialogs {

using editormodel::Bogen;
using editormodel::Elementtabelle;
using editormodel::Linie;
using editormodel::Modell;

namespace {

// pi as the frames take it.
constexpr double pi = 3.14159265358979;
// 2 pi of the ellipse and circle routines.
constexpr double zweipi = 6.28318530717959;
// Degrees to radians as the boundary and circle searches convert the arc angles.
constexpr double gradrad = 0.01745329251994;
// Largest accepted frame value (model units).
constexpr double rechteckmax = 6000;
// Smallest difference between the two frames of one dialog.
constexpr double rechteckgleich = 0.02;
// Shortest quarter arc and narrowest straight side of a rounded frame.
constexpr double kuerzeste = 0.05;
// Range of the ellipse semi-axes.
constexpr double ellipsemin = 1.5;
constexpr double ellipsemax = 3000;
// Smallest difference between the two ellipses or circles.
constexpr double ellipsegleich = 0.01;
// Working scale of the ellipse draw (bezugslaenge).
constexpr double ellipsenbezug = 0.05;
// Shortest arc of the drawn ellipse in the working scale.
constexpr double ellipsenbogenmin = 0.1;
// Limits of the two transition passes over the frame's arcs (lengths per unit of the working scale;
// angles in degrees).
constexpr double ellipsenglattmin = 0.02;
constexpr double ellipsenglattmax = 0.1;
constexpr double ellipsenglatttol = 0.005;
constexpr double ellipsenglattgrenze = 60;
// Columns of the boundary ellipse and the steps of its scans.
constexpr int spalten = 500;
// Used twice: each height scan in ellipsengrenze divides its range by this number and also stops
// after this many steps, so changing it changes both precision and running time.
constexpr int scanschritte = 500;
// Distance beyond the ellipse to which the profile segments reach.
constexpr double profilweite = 10000;
// Sectors of the enclosing-circle search.
constexpr int sektoren = 100;
// Containment tolerance of the enclosing circle (squared units).
constexpr double kreistoleranz = 0.0001;

// Quarter-arc angles in degrees as the radian constants give them.
const double grad180 = 3.14159265358979 * editormodel::radzugrad;
const double grad270 = 4.71238898038469 * editormodel::radzugrad;
const double grad360 = 6.28318530717959 * editormodel::radzugrad;
const double grad90 = 1.5707963267949 * editormodel::radzugrad;

Meldung kritisch(const char *text, const char *titel) { return Meldung{text, titel, quenzel::Symbol::kritisch}; }

// The draw of a frame inside the command's boundary: its undo step first; a failure on the way takes
// that step back (the drawing as before it) and answers with the message of an unexpected error.
std::optional<Meldung> zeichnemitgrenze(Modell &m, const std::function<std::optional<Meldung>()> &zeichne) {
    // The undo step is taken before the try block. A message returned by `zeichne` is not a
    // failure in this sense: it passes through and the undo step stays. Only an exception reaches
    // the handler that discards the step.
    editormodel::undosave(m);
    try {
        return zeichne();
    } catch (...) {
        // The drawing is restored first; the text is still built inside the handler, while the
        // exception is the current one.
        editormodel::undoverwerfen(m);
        return Meldung{quenzel::unerwartetertext(quenzel::laufendeausnahme()), "Error", quenzel::Symbol::kritisch};
    }
}

// Appends one straight element with its contour and object number; the coordinates go in exactly
// as given, so callers compute both ends themselves.
void linie(Elementtabelle &t, double x1, double y1, double x2, double y2, int16_t kontur, int16_t objekt) {
    Linie l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.kontur = kontur;
    l.objekt = objekt;
    editormodel::haengelinie(t, l);
}

// The angles are degrees, as the table stores them. Routines that work in radians convert on
// reading.
void bogen(Elementtabelle &t, double mx, double my, double r, double a1, double a2, int16_t kontur,
           int16_t objekt) {
    Bogen b;
    b.mx = mx;
    b.my = my;
    b.radius = r;
    b.startwinkel = a1;
    b.endwinkel = a2;
    b.kontur = kontur;
    b.objekt = objekt;
    editormodel::haengebogen(t, b);
}

Punkt mitte(Elementtabelle &t) {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 1);
    return {(xmin + xmax) / 2, (ymin + ymax) / 2};
}

// Starts at 0, so an empty table answers 0 and the first frame drawn gets object number 1. The
// loops run to the element counts and not to the size of the storage, because entries behind the
// counts no longer belong to the drawing.
int16_t hoechstesobjekt(const Elementtabelle &t) {
    int16_t h = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        h = std::max(h, t.linien[i].objekt);
    for (int32_t i = 0; i < t.boegenanzahl; ++i)
        h = std::max(h, t.boegen[i].objekt);
    return h;
}

// `t` is the parameter of the ellipse, not the direction seen from the centre, and `k` is the
// ratio b / a. With a = 10, k = 0.5 and t = pi / 2 the point lies 10 * 0.5 = 5 above the centre.
Punkt ellipsenpunkt(double cx, double cy, double a, double k, double t) {
    return {cx + a * std::cos(t), cy + (a * std::sin(t)) * k};
}

// Upper (oben) or lower crossing of the vertical segment x, y from ya to yb with an element.
struct Profil {
    // Parallel arrays: entry j of both belongs to the same column, with x ascending. Columns
    // without a crossing have no entry.
    std::vector<double> x, y;
};

} // namespace

// The circle case leaves the switch and shares the final return, so each path answers a message.
Meldung bereichsmeldung(Rahmenart art) {
    switch (art) {
    case Rahmenart::rechteck:
        return kritisch("Eingabewert zu groß ! (Max. 6000)", "Bitte ändern !");
    case Rahmenart::ellipse:
        return kritisch("Eingabe zu gross ! Maximaler Radiuswert 3000 !", "Error");
    case Rahmenart::kreis:
        break;
    }
    return kritisch("Durchmesser zu groß (>6000) ! Abbruch", "Exit");
}

// One centre for the whole program, handed out by reference so that a caller can set it. The
// ellipse and circle frames read it, so it has to be set before they are previewed or drawn; the
// rectangles take their centre from the table instead.
Punkt &rahmenmitte() {
    static Punkt mitte;
    return mitte;
}

// Text that is not a number counts as 0, which the checks treat as "no value given". Exceptions of
// other types pass on to the caller.
double boxzahl(const std::string &text) {
    try {
        return workfile::parseNumber(text);
    } catch (const workfile::WorkFileError &) {
        return 0;
    }
}

// rounder works in place through pointers; both parameters are copies here, so the caller's value
// stays as it was.
double gerundet(double wert, int16_t stellen) {
    rounder(&wert, &stellen);
    return wert;
}

// Shows elements without keeping them: `anhaengen` adds them behind the present ones, `zeigen`
// displays the longer table, then the old counts cut them off again. This holds only as long as
// `anhaengen` appends and leaves the existing entries alone.
void vorschau(Elementtabelle &t, const std::function<void()> &anhaengen, const std::function<void()> &zeigen) {
    const int32_t linien = t.linienanzahl;
    const int32_t boegen = t.boegenanzahl;
    anhaengen();
    if (zeigen)
        zeigen();
    t.linienanzahl = linien;
    t.boegenanzahl = boegen;
}

// ---- rectangle frames --------------------------------------------------------------------------

std::optional<Meldung> pruefeRechteck(const Rechteckboxen &w) {
    // Index 5 is not read by the checks or by the drawing. The limit itself is allowed: 6000
    // passes, anything above is refused.
    for (int i : {0, 1, 2, 3, 4, 6}) {
        if (w[i] < 0)
            return kritisch("Eingabe < 0 ?", "Bitte ändern !");
        if (w[i] > rechteckmax)
            return bereichsmeldung(Rahmenart::rechteck);
    }
    const double b = w[0], h = w[1], r = w[2], r2 = w[3], b2 = w[4], h2 = w[6];
    // The frames must differ in both directions: 100 x 60 and 120 x 60 is refused because of the
    // equal heights. This test precedes the one for missing values, so two empty heights are
    // reported as equal.
    if (std::fabs(h2 - h) <= rechteckgleich)
        return kritisch("h = h2 ?? Bitte ändern.", "Exit");
    if (std::fabs(b - b2) <= rechteckgleich)
        return kritisch("b = b2 ?? Bitte ändern.", "Exit");
    if (b == 0 || h == 0)
        return kritisch("Rechteck 1 -> Kein Wert ? Exit", "??");
    // The second frame is optional, but only as a whole: b2 = h2 = 0 means no second frame, a
    // single value is refused.
    if ((h2 != 0 && b2 == 0) || (b2 != 0 && h2 == 0))
        return kritisch("Rechteck 2 -> Nur ein Wert ? Exit", "??");
    if (r != 0) {
        // r * pi / 2 is the length of one quarter arc. r = 0.03 gives about 0.047 and is refused,
        // r = 0.04 gives about 0.063 and passes.
        if (r * pi * 0.5 <= kuerzeste)
            return kritisch("Radius r zu klein !", "Error !");
        // What remains of the side between two corners must be at least 0.05. For h = 20, r = 10
        // leaves 0 and is refused, r = 9.9 leaves 0.2 and passes.
        if (h - 2 * r < kuerzeste)
            return kritisch("r zu groß oder h zu klein !", "Error");
        if (b - 2 * r < kuerzeste)
            return kritisch("r zu groß oder b zu klein !", "Error");
    }
    if (r2 != 0) {
        if (r2 * pi * 0.5 <= kuerzeste)
            return kritisch("Radius r2 zu klein !", "Error !");
        // Also catches a radius r2 without a second frame: with h2 = 0 the remaining side is
        // negative.
        if (h2 - 2 * r2 < kuerzeste)
            return kritisch("r2 zu groß oder h2 zu klein !", "Error");
        if (b2 - 2 * r2 < kuerzeste)
            return kritisch("r2 zu groß oder b2 zu klein !", "Error");
    }
    return std::nullopt;
}

void haengerechteck(Elementtabelle &t, double cx, double cy, double b, double h, double r, int16_t kontur,
                    int16_t objekt) {
    // Edges from the centre and half the size. For a centre (0, 0), b = 100, h = 60 they are -50,
    // 50, -30 and 30.
    const double x1 = cx - b / 2, x2 = cx + b / 2, y1 = cy - h / 2, y2 = cy + h / 2;
    if (r == 0) {
        linie(t, x1, y1, x2, y1, kontur, objekt);
        linie(t, x1, y2, x2, y2, kontur, objekt);
        linie(t, x1, y1, x1, y2, kontur, objekt);
        linie(t, x2, y1, x2, y2, kontur, objekt);
        return;
    }
    // Each side is shortened by r at both ends, and the quarter arcs fill the corners about
    // centres set in by r. With b = 100, h = 60, r = 10 about (0, 0) the lower side runs from -40
    // to 40 at y = -30, and the lower left arc has its centre at (-40, -20). pruefeRechteck has to
    // run first, otherwise a large r would turn the sides round.
    linie(t, x1 + r, y1, x2 - r, y1, kontur, objekt);
    linie(t, x1 + r, y2, x2 - r, y2, kontur, objekt);
    linie(t, x1, y1 + r, x1, y2 - r, kontur, objekt);
    linie(t, x2, y1 + r, x2, y2 - r, kontur, objekt);
    bogen(t, x1 + r, y1 + r, r, grad180, grad270, kontur, objekt);
    bogen(t, x2 - r, y1 + r, r, grad270, grad360, kontur, objekt);
    bogen(t, x1 + r, y2 - r, r, grad90, grad180, kontur, objekt);
    bogen(t, x2 - r, y2 - r, r, 0, grad90, kontur, objekt);
}

void haengerechtecke(Elementtabelle &t, const Rechteckboxen &w, int16_t kontur, int16_t objekt) {
    // The middle is read once, before anything is appended, since appended elements count towards
    // the extents. Both frames share it and are concentric.
    const Punkt c = mitte(t);
    haengerechteck(t, c.x, c.y, w[0], w[1], w[2], kontur, objekt);
    if (w[4] > 0 && w[6] > 0)
        haengerechteck(t, c.x, c.y, w[4], w[6], w[3], kontur, objekt);
}

std::optional<Meldung> zeichnerechtecke(Modell &m, const Rechteckboxen &w) {
    return zeichnemitgrenze(m, [&]() -> std::optional<Meldung> {
        int16_t kontur = 0;
        editormodel::maxkontur(m.tabelle, kontur);
        // Both numbers are read before the frames are appended, one above the highest in use, so
        // the new elements do not mix with existing ones. The two frames share them.
        const int16_t objekt = static_cast<int16_t>(hoechstesobjekt(m.tabelle) + 1);
        haengerechtecke(m.tabelle, w, static_cast<int16_t>(kontur + 1), objekt);
        quenzel::pruefpunkt("rahmen");
        // Runs once both frames are in the table. An exception from here also ends in
        // zeichnemitgrenze, which takes the frames back with the undo step.
        editormodel::konturanalyse(m);
        return std::nullopt;
    });
}

// ---- ellipse frames ----------------------------------------------------------------------------

std::vector<Bogen> rechneel(double cx, double cy, double a, double b) {
    std::vector<Bogen> boegen;
    boegen.reserve(ellipsenboegen);
    // Divides by `a`, so the caller must pass a semi-axis above 0; pruefeEllipsen demands at least
    // 1.5.
    const double k = b / a;
    // The full turn has 80 steps of d and each arc spans two of them, with the step between as its
    // middle point. That makes 40 arcs.
    const double d = zweipi / 80;
    const auto speichere = [&](Punkt s, Punkt e, Punkt mi) {
        Bogen bg;
        double a1 = 0, a2 = 0;
        // rech gets start, end and a point between them and fills in centre, angles and radius.
        // The angles come back in radians and are stored in degrees.
        rech(&s.x, &s.y, &e.x, &e.y, &bg.mx, &bg.my, &a1, &a2, &bg.radius, &mi.x, &mi.y);
        bg.startwinkel = a1 * editormodel::radzugrad;
        bg.endwinkel = a2 * editormodel::radzugrad;
        boegen.push_back(bg);
    };
    Punkt anfang = ellipsenpunkt(cx, cy, a, k, 0);
    // The limit of 3 d before the full turn ends the loop after 39 arcs, at 78 d, with room for
    // rounding in the sum `t`. The last arc is made separately.
    for (double t = 0; t <= zweipi - 3 * d; t += 2 * d) {
        const Punkt ende = ellipsenpunkt(cx, cy, a, k, t + 2 * d);
        speichere(anfang, ende, ellipsenpunkt(cx, cy, a, k, t + d));
        anfang = ende;
    }
    // The closing arc takes the point at parameter 0 again instead of computing one at the full
    // turn, so the ellipse closes on exactly the same coordinates.
    speichere(ellipsenpunkt(cx, cy, a, k, 0), anfang, ellipsenpunkt(cx, cy, a, k, zweipi - d));
    return boegen;
}

namespace {

// Crossings of the columns with every element: the highest (oben) or lowest y per column within the
// column's segment. Each element is met only with the columns inside its x range.
void profile(const Elementtabelle &t, const std::vector<double> &xs, double cy, double b, Profil &oben,
             Profil &unten) {
    // `xs` must be ascending for the binary searches below. The extreme start values let the first
    // real crossing win, and the flags tell whether a column had one at all.
    const size_t n = xs.size();
    std::vector<double> hoch(n, -10000000.0), tief(n, 10000000.0);
    std::vector<char> hochda(n, 0), tiefda(n, 0);
    const double obenende = cy + b + profilweite, untenende = cy - b - profilweite;
    // Gives the half-open range j0 to j1 of columns from x0 to x1, both ends included. With
    // columns 0, 2, 4, 6 and the range 1 to 4 it answers 1 and 3, that is, columns 2 and 4.
    const auto spaltenbereich = [&](double x0, double x1, size_t &j0, size_t &j1) {
        j0 = static_cast<size_t>(std::lower_bound(xs.begin(), xs.end(), x0) - xs.begin());
        j1 = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), x1) - xs.begin());
    };
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen &bg = t.boegen[i];
        const double a1 = bg.startwinkel * gradrad, a2 = bg.endwinkel * gradrad;
        size_t j0 = 0, j1 = 0;
        spaltenbereich(bg.mx - bg.radius, bg.mx + bg.radius, j0, j1);
        for (size_t j = j0; j < j1; ++j) {
            const double dx = xs[j] - bg.mx;
            // Circle equation solved for y. At the very edge of the arc rounding can push q just
            // below 0, which the root could not take.
            const double q = bg.radius * bg.radius - dx * dx;
            if (q < 0)
                continue;
            const double dy = std::sqrt(q);
            for (double y : {bg.my + dy, bg.my - dy}) {
                // A point exactly at the height of the centre may count for both profiles. Above
                // it only the highest is kept, below it only the lowest.
                const bool hoeher = y >= cy && y <= obenende && y > hoch[j];
                const bool tiefer = y <= cy && y >= untenende && y < tief[j];
                // A point that changes neither profile needs no test against the sweep.
                if (!hoeher && !tiefer)
                    continue;
                // Starts as "outside", so only an explicit 0 from imbogen accepts the point. The
                // crossing was computed on the full circle and may lie off the arc's sweep.
                int16_t aussen = 1;
                editormodel::imbogen(bg.mx, bg.my, a1, a2, xs[j], y, aussen);
                if (aussen != 0)
                    continue;
                if (hoeher) {
                    hoch[j] = y;
                    hochda[j] = 1;
                }
                if (tiefer) {
                    tief[j] = y;
                    tiefda[j] = 1;
                }
            }
        }
    }
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie &l = t.linien[i];
        size_t j0 = 0, j1 = 0;
        spaltenbereich(std::min(l.x1, l.x2), std::max(l.x1, l.x2), j0, j1);
        for (size_t j = j0; j < j1; ++j) {
            double sx = 0, sy = 0;
            int16_t treffer = 0;
            // The column is cut in two at `cy`: the part above feeds the upper profile, the part
            // below, after clearing `treffer`, the lower one.
            editormodel::linienschnitt(xs[j], cy, xs[j], obenende, l.x1, l.y1, l.x2, l.y2, sx, sy, treffer);
            if (treffer != 0 && sy > hoch[j]) {
                hoch[j] = sy;
                hochda[j] = 1;
            }
            treffer = 0;
            editormodel::linienschnitt(xs[j], untenende, xs[j], cy, l.x1, l.y1, l.x2, l.y2, sx, sy, treffer);
            if (treffer != 0 && sy < tief[j]) {
                tief[j] = sy;
                tiefda[j] = 1;
            }
        }
    }
    // Only columns with a crossing are handed on, so the upper and lower profile may differ in
    // length.
    for (size_t j = 0; j < n; ++j) {
        if (hochda[j]) {
            oben.x.push_back(xs[j]);
            oben.y.push_back(hoch[j]);
        }
        if (tiefda[j]) {
            unten.x.push_back(xs[j]);
            unten.y.push_back(tief[j]);
        }
    }
}

// The ellipse parameter at column x: cx + a gives 0, cx gives pi / 2, cx - a gives pi. With a = 10
// and x = cx + 6 the cosine is 0.6 and the sine 0.8, so the ellipse stands 0.8 b above its centre
// there.
double theta(double x, double cx, double a) {
    double w = 0;
    editormodel::arccos((x - cx) / a, w);
    return w;
}

} // namespace

// Fits height and vertical position while `a` and `cx` stay fixed; `b` and `cy` are both start
// values and results. On false both are unchanged.
bool ellipsengrenze(const Elementtabelle &t, double cx, double &cy, double a, double &b) {
    // A drawing without width or height gives no ellipse to fit (and no step to walk with).
    if (!(a > 0) || !(b > 0))
        return false;
    const double xs0 = cx - a, xe = cx + a, schritt = (xe - xs0) / spalten;
    // With a tiny `a` beside a large `cx` the sum can round back to `cx`; a step of 0 would keep
    // the column loop from ending.
    if (!(schritt > 0))
        return false;
    std::vector<double> xs;
    for (double x = xs0; x <= xe; x += schritt)
        xs.push_back(x);
    Profil oben, unten;
    // The profiles are taken once, with the starting centre and height. The passes below move the
    // ellipse against these fixed points, and since the columns do not move, the angles need
    // computing only once as well.
    profile(t, xs, cy, b, oben, unten);
    std::vector<double> thoben(oben.x.size()), thunten(unten.x.size());
    for (size_t j = 0; j < oben.x.size(); ++j)
        thoben[j] = theta(oben.x[j], cx, a);
    for (size_t j = 0; j < unten.x.size(); ++j)
        thunten[j] = theta(unten.x[j], cx, a);

    // Each pass first centres the ellipse between the profiles, then looks for a tighter height.
    // The seventh pass only centres, so that the last height found is balanced too.
    for (int p = 0;; ++p) {
        double eu = 1000000, el = 1000000;
        for (size_t j = 0; j < oben.x.size(); ++j) {
            // Gaps are positive while the drawing lies inside the ellipse. The one nearest to 0 is
            // kept with its sign.
            const double e = (cy + b * std::sin(thoben[j])) - oben.y[j];
            if (std::fabs(e) < std::fabs(eu))
                eu = e;
        }
        for (size_t j = 0; j < unten.x.size(); ++j) {
            // sin(pi + angle) is the negative sine, which gives the lower half of the ellipse at
            // the same column.
            const double e = unten.y[j] - (cy + b * std::sin(pi + thunten[j]));
            if (std::fabs(e) < std::fabs(el))
                el = e;
        }
        // Evens out the two smallest gaps by moving the centre by (el - eu) / 2. For eu = 1 and el
        // = 3 it goes up by 1, and both gaps become 2.
        cy = cy + ((eu + el) / 2 - eu);
        if (p == 6)
            break;
        // The first scan runs widely from 1.5 b down to 0.5 b, later ones from 1.1 b to 0.9 b. For
        // b = 100 the steps are 0.2 and then 0.04.
        const double hoch = p == 0 ? 1.5 : 1.1, tief = p == 0 ? 0.5 : 0.9;
        const double start = hoch * b, ende = tief * b, step = (start - ende) / scanschritte;
        // If even the largest height crosses the drawing, `b` keeps its present value.
        double passend = b;
        bool gekreuzt = false;
        int versuche = 0;
        // The height shrinks until a profile point sticks out; the last height without a crossing
        // is kept. The counter bounds the scan even if rounding keeps `bs` from reaching `ende`.
        for (double bs = start; bs >= ende && versuche <= scanschritte; bs -= step, ++versuche) {
            bool kreuzt = false;
            for (size_t j = 0; j < oben.x.size() && !kreuzt; ++j)
                kreuzt = oben.y[j] > cy + bs * std::sin(thoben[j]);
            for (size_t j = 0; j < unten.x.size() && !kreuzt; ++j)
                kreuzt = unten.y[j] < cy + bs * std::sin(pi + thunten[j]);
            if (kreuzt) {
                gekreuzt = true;
                break;
            }
            passend = bs;
        }
        b = passend;
        // Without a crossing the scan has reached its lower end and nothing limits the height, so
        // further passes are skipped.
        if (!gekreuzt)
            break;
    }
    return true;
}

std::optional<Meldung> pruefeEllipsen(double ra, double rb, double ra2, double rb2) {
    if (std::fabs(ra - ra2) < ellipsegleich)
        return kritisch("ra1 = ra2 ?? Bitte ändern.", "Exit");
    if (std::fabs(rb - rb2) < ellipsegleich)
        return kritisch("rb1 = rb2 ?? Bitte ändern.", "Exit");
    if (ra < ellipsemin || rb < ellipsemin)
        return kritisch("Ellipse(n) zeichnen nicht möglich ! Minimaler Radius => 1.5", "Error");
    // One value given for the second ellipse makes both necessary: ra2 = 20 with rb2 = 0 is
    // refused, while 0 and 0 means no second ellipse.
    if ((ra2 != 0 || rb2 != 0) && (ra2 < ellipsemin || rb2 < ellipsemin))
        return kritisch("Ellipse 2 zeichnen nicht möglich ! Minimaler Radiuswert => 1.5 ", "Error");
    if (ra > ellipsemax || rb > ellipsemax || ra2 > ellipsemax || rb2 > ellipsemax)
        return bereichsmeldung(Rahmenart::ellipse);
    return std::nullopt;
}

namespace {

void haengeellipse(Elementtabelle &t, double cx, double cy, double a, double b) {
    for (Bogen bg : rechneel(cx, cy, a, b)) {
        bg.objekt = 1;
        bg.kontur = 1;
        editormodel::haengebogen(t, bg);
    }
}

// Resets the counts only. Appending afterwards starts again from the first place.
void leere(Elementtabelle &t) {
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
}

} // namespace

void haengeellipsen(Elementtabelle &t, double ra, double rb, double ra2, double rb2) {
    const Punkt c = rahmenmitte();
    haengeellipse(t, c.x, c.y, ra, rb);
    if (ra2 > 0 && rb2 > 0)
        haengeellipse(t, c.x, c.y, ra2, rb2);
}

namespace {

// The draw of ellipsea inside its boundary.
std::optional<Meldung> ellipsen(Modell &m, double ra, double rb, double ra2, double rb2) {
    // Must precede the computation of `s`, which reads the value set here, and is held in a named
    // variable so that it lasts until the function returns.
    const auto bezug = quenzel::setzefuer(m.grenzen.bezugslaenge, ellipsenbezug);
    // The drawing has to be stored before the table is emptied; fuegeeinfest brings it back at the
    // end.
    editorops::merkezeichnung(m);
    // With the working length of 0.05 this is 2, so a semi-axis of 10 is drawn as 20.
    const double s = 0.1 / m.grenzen.bezugslaenge;
    const Punkt c = rahmenmitte();
    Elementtabelle &t = m.tabelle;
    leere(t);
    editorops::normieren(m);
    haengeellipse(t, c.x, c.y, ra * s, rb * s);
    if (ra2 * s > 0 && rb2 * s > 0)
        haengeellipse(t, c.x, c.y, ra2 * s, rb2 * s);
    quenzel::pruefpunkt("rahmen");
    std::optional<Meldung> fehler;
    // Smoothing of the transitions between the approximating arcs, in the working scale.
    rounding::Glattwerte g;
    g.glattmin = ellipsenglattmin * s;
    g.glattmax = ellipsenglattmax * s;
    g.rklein = m.grenzen.rklein;
    g.rgross = m.grenzen.rgross;
    // Two passes over the arcs: the tolerance and the angle limit are set only for the second.
    // Exceptions other than the load failure go on to zeichnemitgrenze, which takes back the undo
    // step.
    try {
        rounding::glattbb(m, g);
        g.glatttol = ellipsenglatttol;
        g.glattgrenze = ellipsenglattgrenze;
        rounding::glattbb2(m, g);
    } catch (const geomlib::Ladefehler &) {
        // Without the rounding library the frames cannot be smoothed: nothing is inserted.
        fehler = kritisch("Fehler: Ellipse einfügen nicht möglich ! Berechnetes Element zu klein oder "
                          "zu groß !",
                          "Exit");
    }
    // Checks the arcs as the smoothing left them, still in the working scale, and stops at the
    // first that is too short or has a radius outside the allowed range. The minimum length of 0.1
    // equals 0.05 in the units of the entered axes, as s is 2.
    for (int32_t i = 0; i < t.boegenanzahl && !fehler; ++i) {
        const Bogen &bg = t.boegen[i];
        double laenge = 0;
        editormodel::bogenlaenge(bg.radius, bg.startwinkel * editormodel::gradzurad,
                                 bg.endwinkel * editormodel::gradzurad, laenge);
        if (bg.radius > m.grenzen.rgross || laenge < ellipsenbogenmin || bg.radius < m.grenzen.rklein)
            fehler = kritisch("Fehler: Ellipse einfügen nicht möglich ! Berechnetes Element zu klein oder "
                              "zu groß !",
                              "Exit");
    }
    // An error drops the frames but does not return yet: the steps below still have to bring back
    // the stored drawing, which would otherwise be missing from the table.
    if (fehler)
        leere(t);
    editorops::entnormieren(m);
    if (!editorops::fuegeeinfest(m)) {
        // No room for the drawing beside the frames: the drawing alone comes back.
        leere(t);
        editorops::fuegeeinfest(m);
        fehler = kritisch("Fehler: Ellipse einfügen nicht möglich ! Berechnetes Element zu klein oder zu "
                          "groß !",
                          "Exit");
    }
    return fehler;
}

} // namespace

std::optional<Meldung> ellipsea(Modell &m, double ra, double rb, double ra2, double rb2) {
    return zeichnemitgrenze(m, [&] { return ellipsen(m, ra, rb, ra2, rb2); });
}

// ---- circle frames -----------------------------------------------------------------------------

void rkreis(const Elementtabelle &t, double x0, double y0, double hx, double hy, double &cx, double &cy,
            double &r) {
    // The larger of the two values limits how far the circle's centre may lie from (x0, y0) in
    // either direction.
    const double mb = hx > hy ? hx : hy;
    const double delta = 2 * pi / sektoren;
    struct Eintrag {
        double x = 0, y = 0, d = 0;
    };
    std::vector<Eintrag> e(sektoren + 1);
    // Files a point under its direction from (x0, y0) and keeps only the farthest of each sector.
    // This cuts the points down to at most 100 for the search over triples.
    const auto punkt = [&](double px, double py) {
        double ax = x0, ay = y0, w = 0;
        winkelx(&ax, &ay, &px, &py, &w);
        const double d = std::sqrt((x0 - px) * (x0 - px) + (y0 - py) * (y0 - py));
        // Rounds to the nearest sector, so with 3.6 degrees each, sector 1 covers about 1.8 to 5.4
        // degrees. A direction of 359 degrees gives 99.7, rounds to 100 and is moved to sector 0.
        long s = std::lrint(std::nearbyint(w / delta));
        // A direction just below a full turn belongs to the sector of 0.
        if (s >= sektoren)
            s = 0;
        if (s < 0)
            s = 0;
        // Distance 0 marks an empty sector, so a point lying exactly on (x0, y0) is not entered.
        if (d > e[static_cast<size_t>(s)].d)
            e[static_cast<size_t>(s)] = {px, py, d};
    };
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen &bg = t.boegen[i];
        const double a1 = bg.startwinkel * gradrad, a2 = bg.endwinkel * gradrad;
        const auto stueck = [&](double p, double q) {
            // The whole sweep, at 1 % steps, and its quarter points.
            for (int k = 0; k <= 100; ++k) {
                const double w = p + (q - p) * k * 0.01;
                punkt(bg.mx + bg.radius * std::cos(w), bg.my + bg.radius * std::sin(w));
            }
            for (int k = 0; k <= 4; ++k) {
                // The points at 0, 90, 180, 270 and 360 degrees are where an arc reaches farthest
                // along the axes; the 1 % steps could pass beside them.
                const double w = k * pi * 0.5;
                if (w >= p && w <= q)
                    punkt(bg.mx + bg.radius * std::cos(w), bg.my + bg.radius * std::sin(w));
            }
        };
        // An arc running through 0 degrees is split: 350 to 10 becomes 350 to 360 and 0 to 10.
        // Equal start and end angles are taken as a full circle.
        if (a1 < a2) {
            stueck(a1, a2);
        } else {
            stueck(a1, zweipi);
            stueck(0, a2);
        }
    }
    // Both ends suffice for a line, since its farthest point from any centre is one of them.
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        punkt(t.linien[i].x1, t.linien[i].y1);
        punkt(t.linien[i].x2, t.linien[i].y2);
    }
    std::vector<int> voll;
    for (int s = 0; s < sektoren; ++s)
        if (e[static_cast<size_t>(s)].d != 0)
            voll.push_back(s);
    // Tries the circle through every three kept points and takes the smallest that holds the
    // others. With all 100 sectors filled these are 161700 triples, so the cheap tests on radius
    // and centre come before the one over the points.
    double best = 1e12, bx = 0, by = 0;
    bool gefunden = false;
    const size_t n = voll.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                // Copies, because rech takes its points by non-const address and the entries are
                // needed again for later triples.
                Eintrag a = e[static_cast<size_t>(voll[i])], b = e[static_cast<size_t>(voll[j])],
                        c = e[static_cast<size_t>(voll[k])];
                double mx = 0, my = 0, w1 = 0, w2 = 0, rho = 0;
                rech(&a.x, &a.y, &c.x, &c.y, &mx, &my, &w1, &w2, &rho, &b.x, &b.y);
                // Written as a negation so that a radius that is no number is dropped as well.
                if (!(rho <= best))
                    continue;
                // Three points almost in line give a centre far away; such circles are left out
                // here.
                if (!(mx >= x0 - mb && mx <= x0 + mb && my >= y0 - mb && my <= y0 + mb))
                    continue;
                bool drin = true;
                for (size_t s = 0; s < n && drin; ++s) {
                    // The three points that define the circle lie on it and need no test.
                    if (s == i || s == j || s == k)
                        continue;
                    const Eintrag &p = e[static_cast<size_t>(voll[s])];
                    // The tolerance applies to squares: at a radius of 100 it lets a point lie
                    // about 0.0000005 outside.
                    drin = (mx - p.x) * (mx - p.x) + (my - p.y) * (my - p.y) <= rho * rho + kreistoleranz;
                }
                if (!drin)
                    continue;
                best = rho;
                bx = mx;
                by = my;
                gefunden = true;
            }
    if (gefunden) {
        cx = bx;
        cy = by;
        r = best;
    } else {
        // -1 tells the caller that no circle was found, for example with fewer than three filled
        // sectors; `cx` and `cy` then keep their old values.
        r = -1;
    }
}

// The preview checks only the upper limit, so equal or missing diameters can still be shown while
// values are being entered.
std::optional<Meldung> pruefeKreisvorschau(double d1, double d2) {
    if (d1 > kreismax || d2 > kreismax)
        return bereichsmeldung(Rahmenart::kreis);
    return std::nullopt;
}

std::optional<Meldung> pruefeKreise(double d1, double d2) {
    if (std::fabs(d1 - d2) < ellipsegleich)
        return kritisch("D1 = D2 ?? Bitte ändern.", "Exit");
    return pruefeKreisvorschau(d1, d2);
}

void haengekreise(Elementtabelle &t, double d1, double d2) {
    const Punkt c = rahmenmitte();
    // A diameter that is not above 0 means no circle. Each of the others becomes two half arcs of
    // radius d / 2: 80 gives two arcs of radius 40.
    for (double d : {d1, d2}) {
        if (!(d > 0))
            continue;
        bogen(t, c.x, c.y, d * 0.5, 0, 180, 1, 1);
        bogen(t, c.x, c.y, d * 0.5, 180, 360, 1, 1);
    }
}

std::optional<Meldung> zeichnekreise(Modell &m, double d1, double d2) {
    return zeichnemitgrenze(m, [&]() -> std::optional<Meldung> {
        // Same order as for the ellipses: store the drawing, empty the table, append the frames,
        // bring the drawing back. The circles need no smoothing and are appended directly at their
        // entered size.
        editorops::merkezeichnung(m);
        leere(m.tabelle);
        haengekreise(m.tabelle, d1, d2);
        quenzel::pruefpunkt("rahmen");
        // If the drawing does not fit beside the frames, they are removed and the second call
        // restores the drawing alone.
        if (!editorops::fuegeeinfest(m)) {
            leere(m.tabelle);
            editorops::fuegeeinfest(m);
        }
        return std::nullopt;
    });
}

} // namespace editordialogs
