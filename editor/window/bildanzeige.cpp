// Drawing procedures of the editor's drawing box.
#include "bildanzeige.h"

#include "arbeitsbereich.h"
#include "geometrie.h"
#include "workfile.h"
#include "zev2.h"

#include <cmath>
#include <vector>

namespace editorwindow {

using namespace editormodel;

namespace {

// Picture model of the drawing box (the visibility tests use its full size).
constexpr double bildbreite = 640;
constexpr double bildhoehe = 480;
// Default view: the picture model itself.
constexpr Sichtfenster grundsicht{0, 639, 0, 479};
// A view whose four values all lie this close to zero has never been set.
constexpr double ungesetzt = 0.001;
// Zoom limits: smallest quarter width of the buttons and the wheel, largest half width of the zoom-out
// button, largest new width of the wheel's zoom-out.
constexpr double zoomreinmin = 0.01;
constexpr double zoomrausmax = 60000;
constexpr double radrausmax = 60000;
// Half size of an end-point or marked-point box (picture units).
constexpr double markergroesse = 3;
// Half lengths of the pick crosses (picture units).
constexpr double kreuzmarke1 = 14;
constexpr double kreuzmarke2 = 6;
constexpr double kreuzsteg = 12;
// Step factors of the arc polyline (fractions of the sweep) and the length limits that pick them.
constexpr double schrittnormal = 0.015;
constexpr double schrittlang = 0.01;
constexpr double schrittkurz = 0.2;
constexpr double langerbogen = 1.5; // sweep in radians
constexpr double kurzerbogen = 10;  // picture units
constexpr double sehne = 3;         // picture units: shorter arcs are one chord
constexpr double zweipi = 6.28318530717959;
// Command modes and sub-codes that the redraw looks at.
constexpr int32_t modusmasse = 14;
constexpr int32_t modusersetzen = 44;
constexpr int32_t modusbogenlinie = 45;
constexpr int32_t modustrennen = 49;
constexpr int32_t moduspunkte = 134;
constexpr int32_t moduszweiobjekte = 138;
constexpr int32_t moduskopieren = 143;
constexpr int16_t artsteg = 10000;
constexpr int16_t artverschmelzen = 0;
constexpr int16_t artsubtrahieren = 99;

// All four borders count as inside, so a point at exactly 640 or 480 still gets its marker. A
// coordinate that is not a number fails the comparisons and counts as outside.
bool imbild(double px, double py) {
    return px >= 0 && px <= bildbreite && py >= 0 && py <= bildhoehe;
}

// The view and the model point are copies because ersatz2 takes plain addresses, so the caller's
// view stays as it is whatever happens behind them.
void aufbild(Sichtfenster f, double wx, double wy, double &px, double &py) {
    ersatz2(&px, &py, &wx, &wy, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
}

// One segment of an arc: skipped when it lies wholly to one side of the picture, else clipped.
void bogensegment(Zeichenflaeche &f, double x1, double y1, double x2, double y2, int32_t farbe) {
    // Only segments with both ends beyond the same side are dropped here. One that passes a corner
    // outside the picture, say from beyond the left side to above the top, survives this test and
    // is left to bilz.
    if ((x1 < 0 && x2 < 0) || (x1 > bildbreite && x2 > bildbreite) || (y1 < 0 && y2 < 0) ||
        (y1 > bildhoehe && y2 > bildhoehe))
        return;
    // bilz gets the end points by address and clips them in place, and an answer of 1 means that
    // nothing is to be drawn. The line must therefore use the coordinates as they stand after the
    // call.
    int16_t aus = 0;
    bilz(&x1, &y1, &x2, &y2, &aus);
    if (aus != 1)
        f.linie(x1, y1, x2, y2, farbe);
}

// Picture point with (-1, -1) standing for "no point yet". bogenlauf relies on this default to
// tell its first step, which has no predecessor to connect to, from the later ones.
struct Bildpunkt {
    double x = -1, y = -1;
    bool gesetzt() const { return !(x == -1 && y == -1); }
};

Bildpunkt aufkreis(double cx, double cy, double r, double t) {
    Bildpunkt p;
    kdaten2(&cx, &cy, &r, &t, &p.x, &p.y);
    return p;
}

// Walks t from `anfang` in steps while t <= `grenze`, then closes to the point at `ende`; with
// nothing drawn on the way, draws the one segment from `anfang` to `ende`.
void bogenlauf(Zeichenflaeche &f, double cx, double cy, double r, double anfang, double grenze, double ende,
               double schritt, int32_t farbe) {
    Bildpunkt vorher, jetzt;
    bool gezeichnet = false;
    // Each pass shifts the last point to `vorher` and joins it to the new one, so the first pass
    // draws nothing. With anfang 0, schritt 0.2 and grenze 0.8 the points are 0, 0.2, 0.4, 0.6 and
    // 0.8, and the closing step leads on to ende = 1.
    for (double t = anfang; t <= grenze; t += schritt) {
        vorher = jetzt;
        jetzt = aufkreis(cx, cy, r, t);
        if (vorher.gesetzt()) {
            bogensegment(f, vorher.x, vorher.y, jetzt.x, jetzt.y, farbe);
            gezeichnet = true;
        }
    }
    // The end point is computed from `ende` itself, not from the summed t, so rounding in the
    // additions cannot leave the arc short of its end.
    const Bildpunkt schluss = aufkreis(cx, cy, r, ende);
    if (jetzt.gesetzt()) {
        bogensegment(f, jetzt.x, jetzt.y, schluss.x, schluss.y, farbe);
        gezeichnet = true;
    }
    // Reached when the loop never ran because the stretch is shorter than one step. With w1 = 6.27
    // and w2 = 1, for example, kreis passes a step of about 0.015 and a limit of about 6.268,
    // which already lies below the start.
    if (!gezeichnet) {
        const Bildpunkt start = aufkreis(cx, cy, r, anfang);
        bogensegment(f, start.x, start.y, schluss.x, schluss.y, farbe);
    }
}

// Only the centre decides whether the cross appears. Arms that reach over the border are passed on
// unclipped.
void zeigkreuz(const Modell &m, Zeichenflaeche &f, Punkt p, double halb) {
    double px = 0, py = 0;
    aufbild(m.sichtfenster, p.x, p.y, px, py);
    if (!imbild(px, py))
        return;
    f.linie(px - halb, py, px + halb, py, farbe::hellblau);
    f.linie(px, py - halb, px, py + halb, farbe::hellblau);
}

// Pick marker "1" (zweiter false) or "2" with its cross.
void zeigmarke(const Modell &m, Zeichenflaeche &f, Punkt p, bool zweiter) {
    double px = 0, py = 0;
    aufbild(m.sichtfenster, p.x, p.y, px, py);
    f.text(px, py, zweiter ? "2" : "1", farbe::schwarz);
    zeigkreuz(m, f, p, zweiter ? kreuzmarke2 : kreuzmarke1);
}

// The test looks at the centre alone, so a box on the border is still drawn whole and sticks out
// by up to 3 units.
void markerbox(Zeichenflaeche &f, double px, double py, int32_t farbe) {
    if (imbild(px, py))
        f.rahmen(px - markergroesse, py - markergroesse, px + markergroesse, py + markergroesse, farbe);
}

// Grey from any of the three cases replaces the colour passed in; otherwise that colour comes back
// unchanged. The marked object counts only while a command is armed, whereas the second object
// needs mode 138 with sub-code 0 or 99, so the alignment commands of the same mode do not grey it.
int32_t objektfarbe(int16_t objekt, const Befehlszustand &z, int32_t farbe) {
    const bool kopie = objekt == z.objekt1 && z.befehlsmodus == moduskopieren;
    const bool zweites = objekt == z.objekt2 && z.befehlsmodus == moduszweiobjekte &&
                         (z.befehlsart == artverschmelzen || z.befehlsart == artsubtrahieren);
    const bool markiert = objekt == z.markobjekt && z.befehlsmodus != 0;
    return kopie || zweites || markiert ? farbe::hellgrau : farbe;
}

// Lines and arcs share one number range in wahlelement1: a line is its plain index, an arc its
// index plus fangbogenref. Callers have to pass the number in that form.
bool ersteswahl(const Befehlszustand &z, int32_t element) {
    return z.befehlsmodus == modusersetzen && z.ersetzschritt == 1 && z.wahlelement1 == element;
}

void malebogen(Modell &m, const Befehlszustand &z, Zeichenflaeche &f, int32_t k) {
    Bogen &b = m.tabelle.boegen[k];
    int32_t farbe = ersteswahl(z, fangbogenref + k) ? farbe::hellgrau : farbe::hellrot;
    // Folding writes to the table, which is why the model is not const here, and it comes before
    // the visibility test so that arcs outside the view are folded too. One redraw takes off a
    // single turn: 365 becomes 5, but 725 becomes 365 and reaches 5 only at the next redraw.
    if (b.startwinkel >= 360)
        b.startwinkel -= 360;
    if (b.endwinkel >= 360)
        b.endwinkel -= 360;
    const Sichtfenster &s = m.sichtfenster;
    // This tests the box of the full circle, not of the arc itself. An arc may pass although its
    // own part lies outside; its segments are then dropped one by one in bogensegment.
    if (b.mx + b.radius < s.xmin || b.mx - b.radius > s.xmax || b.my + b.radius < s.ymin ||
        b.my - b.radius > s.ymax)
        return;
    const double w1 = b.startwinkel * gradzurad;
    const double w2 = b.endwinkel * gradzurad;
    double px = 0, py = 0, pr = 0, dummy = 0;
    aufbild(s, b.mx, b.my, px, py);
    // Scales the radius by mapping a point that lies one radius to the right of the view's left
    // edge. Since that edge lands on picture x 0, the resulting x is the radius in picture units;
    // the y result is not needed.
    aufbild(s, s.xmin + b.radius, b.my, pr, dummy);
    farbe = objektfarbe(b.objekt, z, farbe);
    kreis(f, px, py, pr, w1, w2, farbe);
}

void malelinie(Modell &m, const Befehlszustand &z, int32_t i) {
    const Linie &l = m.tabelle.linien[i];
    int32_t farbe = ersteswahl(z, i) ? farbe::hellgrau : farbe::schwarz;
    farbe = objektfarbe(l.objekt, z, farbe);
    zeichnelinie(m, l.x1, l.y1, l.x2, l.y2, farbe);
}

void endpunkte(Modell &m, Zeichenflaeche &f) {
    const Elementtabelle &t = m.tabelle;
    double px = 0, py = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        aufbild(m.sichtfenster, t.linien[i].x1, t.linien[i].y1, px, py);
        markerbox(f, px, py, farbe::hellblau);
        aufbild(m.sichtfenster, t.linien[i].x2, t.linien[i].y2, px, py);
        markerbox(f, px, py, farbe::hellblau);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double x = 0, y = 0;
        bogenanfang(t.boegen[k], x, y);
        aufbild(m.sichtfenster, x, y, px, py);
        markerbox(f, px, py, farbe::hellblau);
        bogenende(t.boegen[k], x, y);
        aufbild(m.sichtfenster, x, y, px, py);
        markerbox(f, px, py, farbe::hellblau);
    }
}

// Marked points: the corner squares of the rounding panel (selected green, others red), else plain
// boxes.
void markiertepunkte(Modell &m, const Befehlszustand &z, Zeichenflaeche &f) {
    for (int32_t k = 0; k < m.eckenanzahl; ++k) {
        const Eckpunkt &e = m.eckenliste[k];
        double px = 0, py = 0;
        aufbild(m.sichtfenster, e.x, e.y, px, py);
        int32_t farbe = farbe::hellblau;
        if (z.rundpanel == 1)
            farbe = e.wahl == 1 ? farbe::gruen : farbe::rot;
        markerbox(f, px, py, farbe);
    }
}

void objektboxlinien(Modell &m, const Objektbox &b, int32_t farbe) {
    zeichnelinie(m, b.xmin, b.ymin, b.xmax, b.ymin, farbe);
    zeichnelinie(m, b.xmax, b.ymin, b.xmax, b.ymax, farbe);
    zeichnelinie(m, b.xmax, b.ymax, b.xmin, b.ymax, farbe);
    zeichnelinie(m, b.xmin, b.ymax, b.xmin, b.ymin, farbe);
}

// The first marker is there from the first click on, the second and the connecting line only while
// klickschritt is exactly 2. Sub-code 1 adds a horizontal line at the height of the second point
// across the object box, sub-code 2 a vertical one, and sub-code 0 leaves the direct line alone.
void messmarken(Modell &m, const Befehlszustand &z, Zeichenflaeche &f) {
    zeigmarke(m, f, z.klickpunkt1, false);
    if (z.klickschritt != 2)
        return;
    const Punkt a = z.klickpunkt1, b = z.klickpunkt2;
    zeigmarke(m, f, b, true);
    zeichnelinie(m, a.x, a.y, b.x, b.y, farbe::dunkelcyan);
    const Objektbox &o = z.objektbox;
    if (z.befehlsart == 1)
        zeichnelinie(m, o.xmin, b.y, o.xmax, b.y, farbe::dunkelcyan);
    else if (z.befehlsart == 2)
        zeichnelinie(m, b.x, o.ymin, b.x, o.ymax, farbe::dunkelcyan);
}

bool nichtgesetzt(const Sichtfenster &s) {
    return std::fabs(s.xmin) < ungesetzt && std::fabs(s.xmax) < ungesetzt && std::fabs(s.ymin) < ungesetzt &&
           std::fabs(s.ymax) < ungesetzt;
}

} // namespace

Malergebnis paint(Modell &m, const Befehlszustand &z, Zeichenflaeche &f) {
    Sichtfenster &s = m.sichtfenster;
    const double breite = s.xmax - s.xmin;
    // A view that was never set skips the width check, so it is not replaced by the default view
    // here; with four zeros it ends at the size test below. After a reset the caller has to paint
    // again to see the default view, as this call returns before clearing or drawing.
    if (!nichtgesetzt(s) && !sichtbreiteok(breite)) {
        s = grundsicht;
        return Malergebnis::ueberlauf;
    }
    // Clearing comes before the size test, so an aborted redraw leaves an empty picture. The
    // negated comparisons below also catch a width or height that is not a number.
    f.loesche();
    // A view without width or height cannot be mapped into the picture.
    if (!(breite > 0) || !(s.ymax - s.ymin > 0))
        return Malergebnis::abgebrochen;
    const Elementtabelle &t = m.tabelle;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        // reihenfolge sets the drawing order, so later entries cover earlier ones. An entry of
        // bogenref + 2 means arc 2; values below bogenref are line indices. All markers follow
        // after this loop and therefore lie on top.
        const int32_t ref = t.reihenfolge[p];
        if (ref >= bogenref)
            malebogen(m, z, f, ref - bogenref);
        else
            malelinie(m, z, ref);
    }
    if (z.befehlsart == artsteg && z.befehlsmodus == moduspunkte && z.klickschritt == 1)
        zeigkreuz(m, f, z.klickpunkt1, kreuzsteg);
    if (z.markeranzeige == 1 || z.befehlsmodus == modusersetzen || z.befehlsmodus == modusbogenlinie ||
        z.befehlsmodus == modustrennen)
        endpunkte(m, f);
    if (z.markeranzeige == 2)
        markiertepunkte(m, z, f);
    if (z.befehlsmodus == modusmasse && z.klickschritt == 3)
        objektboxlinien(m, z.objektbox, farbe::dunkelblau);
    if (z.befehlsmodus == moduspunkte && z.klickschritt >= 1 && z.befehlsart >= 0 && z.befehlsart <= 2)
        messmarken(m, z, f);
    return Malergebnis::gemalt;
}

void kreis(Zeichenflaeche &f, double Xm, double Ym, double R, double w1, double w2, int32_t qc) {
    double laenge = 0, sweep = 0;
    bogenlaenge(R, w1, w2, laenge);
    // laenge is in picture units because R is already scaled, so the same arc gets more or fewer
    // chords depending on the zoom.
    if (laenge < sehne) {
        const Bildpunkt a = aufkreis(Xm, Ym, R, w1), e = aufkreis(Xm, Ym, R, w2);
        bogensegment(f, a.x, a.y, e.x, e.y, qc);
        return;
    }
    bogenwinkel(w1, w2, sweep);
    // The step is a fraction of the sweep, which makes the number of chords nearly independent of
    // the angle: a quarter circle (1.571, above 1.5) takes 0.01 and gets about 100, a sweep of 1
    // takes 0.015 and gets about 67. The length test comes last and overrides both, so an arc
    // under 10 units gets about 5.
    double faktor = sweep > langerbogen ? schrittlang : schrittnormal;
    if (laenge < kurzerbogen)
        faktor = schrittkurz;
    const double schritt = sweep * faktor;
    if (w1 < w2) {
        bogenlauf(f, Xm, Ym, R, w1, w2 - schritt, w2, schritt, qc);
        return;
    }
    // Through angle 0; equal angles count as the full circle.
    bogenlauf(f, Xm, Ym, R, w1, zweipi - schritt, zweipi, schritt, qc);
    // Here the limit is w2 itself, so the loop can arrive at the end and the closing segment may
    // have no length, as it does for w2 = 0.
    bogenlauf(f, Xm, Ym, R, 0, w2, w2, schritt, qc);
}

bool Quadratic(int32_t Number, double x1, double y1, double x2, double y2, double X3, double Y3,
               int32_t farbe, const Segmentroutine &segment) {
    constexpr int32_t maxsegmente = 1000;
    // Checked before anything is sized or divided: the count is the divisor of h and sets the
    // length of both point lists.
    if (Number < 1 || Number > maxsegmente)
        return false;
    std::vector<double> px(Number + 1), py(Number + 1);
    const double h = 1.0 / Number;
    // Forward differences: after the setup each point costs two additions. For 0, 1, 0 with two
    // segments, a = -2 and h = 0.5 give d1 = 0.5 and d2 = -1, so the values are 0 and 0.5, the
    // latter being the curve's height at its middle.
    const auto differenzen = [&](double p0, double p1, double p2, std::vector<double> &werte) {
        const double a = p0 - 2 * p1 + p2;
        double d1 = 2 * (p1 - p0) * h + a * h * h;
        const double d2 = 2 * a * h * h;
        double wert = p0;
        for (int32_t i = 0; i < Number; ++i) {
            werte[i] = wert;
            wert += d1;
            d1 += d2;
        }
    };
    differenzen(x1, x2, X3, px);
    differenzen(y1, y2, Y3, py);
    // The last point is set directly instead of summed, so the curve ends exactly on its end point
    // and joins what follows.
    px[Number] = X3;
    py[Number] = Y3;
    for (int32_t i = 0; i < Number; ++i)
        segment(px[i], py[i], px[i + 1], py[i + 1], farbe);
    return true;
}

void ganzesicht(Modell &m) {
    Sichtfenster &s = m.sichtfenster;
    if (m.tabelle.elementanzahl() == 0) {
        s = grundsicht;
        return;
    }
    // Mind the order: minmaxall wants both minima first, while Sichtfenster lists xmin, xmax,
    // ymin, ymax.
    minmaxall(m.tabelle, s.xmin, s.ymin, s.xmax, s.ymax, 0);
}

// A quarter of the old width becomes the new half width: 0 to 640 gives q = 160 and a view from
// 160 to 480. Widths below 0.04 are refused and leave the view untouched; the height is not
// tested.
bool zoomrein(Sichtfenster &f) {
    const double q = (f.xmax - f.xmin) * 0.25, p = (f.ymax - f.ymin) * 0.25;
    if (q < zoomreinmin)
        return false;
    const double cx = (f.xmin + f.xmax) / 2, cy = (f.ymin + f.ymax) / 2;
    f = {cx - q, cx + q, cy - p, cy + p};
    return true;
}

// Adds half the size on each side, so 0 to 100 becomes -50 to 150. The limit applies to the half
// of the old width, so a view 120000 wide is refused.
bool zoomraus(Sichtfenster &f) {
    const double w = (f.xmax - f.xmin) * 0.5, h = (f.ymax - f.ymin) * 0.5;
    if (w >= zoomrausmax)
        return false;
    f = {f.xmin - w, f.xmax + w, f.ymin - h, f.ymax + h};
    return true;
}

// The model point becomes the centre of the new view; it does not stay where it was in the
// picture.
bool radrein(Sichtfenster &f, double wx, double wy) {
    const double q = (f.xmax - f.xmin) * 0.25, p = (f.ymax - f.ymin) * 0.25;
    if (q < zoomreinmin)
        return false;
    f = {wx - q, wx + q, wy - p, wy + p};
    return true;
}

// 1.1 times the old size is the new half size, so a width of 100 becomes 220. Unlike zoomraus, the
// limit applies to the new width, which stops old widths above about 27272. One step in and one
// out leave the view 1.1 times as large.
bool radraus(Sichtfenster &f, double wx, double wy) {
    const double q = (f.xmax - f.xmin) * 1.1, p = (f.ymax - f.ymin) * 1.1;
    if (2 * q > radrausmax)
        return false;
    f = {wx - q, wx + q, wy - p, wy + p};
    return true;
}

Groesse groesse(Elementtabelle &t) {
    Groesse g;
    if (t.elementanzahl() == 0)
        return g;
    g.leer = false;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 2);
    g.breite = xmax - xmin;
    g.hoehe = ymax - ymin;
    // Starting at 0 keeps the flag list at one slot or more even if all object numbers are
    // negative. Both loops must finish before the list is sized, since nimm indexes it by object
    // number.
    int16_t hoechste = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        hoechste = std::max(hoechste, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        hoechste = std::max(hoechste, t.boegen[k].objekt);
    std::vector<char> belegt(static_cast<std::size_t>(hoechste) + 1, 0);
    const auto nimm = [&](int16_t o) {
        if (o >= 0)
            belegt[o] = 1;
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        nimm(t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        nimm(t.boegen[k].objekt);
    // Adding the flags counts distinct numbers: elements of the objects 0, 0, 3 and -1 set the
    // flags 1, 0, 0, 1 and give 2.
    for (char b : belegt)
        g.objekte += b;
    return g;
}

std::string zweistellig(double wert) {
    if (!std::isfinite(wert))
        return {};  // no number form: the box stays empty
    int16_t stellen = 2;
    rounder(&wert, &stellen);
    return workfile::formatNumber(wert);
}

} // namespace editorwindow
