// What the small object dialogs of the editor compute.
#include "objektdialoge.h"

#include "ausrichten.h"

#include "arbeitsbereich.h"
#include "checkkontur.h"
#include "geometrie.h"
#include "objektablage.h"
#include "undo.h"
#include "workfile.h"
#include "zev2.h"

#include <cmath>

namespace editordialogs {

using editormodel::Bogen;
using editormodel::Elementtabelle;
using editormodel::Linie;

namespace {

// Largest height of an enlarged object (model units).
constexpr double hoechstehoehe = 2000;
// Start values of the analysis.
constexpr double analysestart = 1e6;

// Builds the messages that carry the information symbol; those with the critical symbol are put
// together where they are needed.
Meldung info(const char *text, const char *titel = "Abbruch") {
    return Meldung{text, titel, quenzel::Symbol::information};
}

// A height or width that a drawing within the editor's range can have.
bool imgroessenbereich(double groesse) { return std::fabs(groesse) <= 2 * editormodel::koordinatengrenze; }

// Brings an angle into 0 to 360, both ends included: 370 becomes 10, -30 becomes 330. 360 is left
// as it is, so an end angle of 360 does not collapse to 0.
double faltegrad(double w) {
    while (w > 360)
        w -= 360;
    while (w < 0)
        w += 360;
    return w;
}

} // namespace

// Rounds first and formats afterwards, so the text shows the rounded value.
std::string zahltext(double wert, int16_t stellen) { return workfile::formatNumber(gerundet(wert, stellen)); }

// The middle of the object's bounding box, not its centre of gravity: limits of 0 to 10 and 0 to 4
// give (5, 2).
Punkt drehmitte(Elementtabelle &t, int16_t objekt) {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxobj(t, xmin, ymin, xmax, ymax, objekt);
    return {xmin + (xmax - xmin) * 0.5, ymin + (ymax - ymin) * 0.5};
}

std::optional<Meldung> drehe(Elementtabelle &t, int16_t objekt, Punkt mitte, const std::string &winkeltext) {
    double w = boxzahl(winkeltext);
    // Written as a negated range so that NaN is refused too; every comparison with NaN is false.
    if (!(w >= -360 && w <= 360))
        return Meldung{"Gradzahl ändern (-360 to 360).", "Exit", quenzel::Symbol::kritisch};
    // Turns a negative angle into the equal positive one: -90 becomes 270. -360 becomes 0 and,
    // like 360, ends below without touching the table.
    if (w < 0)
        w += 360;
    if (w == 0 || w == 360)
        return std::nullopt;
    // Converted only now, because the tests above work in degrees while the rotation routines get
    // radians.
    w *= editormodel::gradzurad;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie &l = t.linien[i];
        if (l.objekt == objekt)
            drehlinie(&mitte.x, &mitte.y, &w, &l.x1, &l.y1, &l.x2, &l.y2);
    }
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        Bogen &b = t.boegen[i];
        if (b.objekt != objekt)
            continue;
        // The table holds arc angles in degrees, so they are converted to radians for the turn and
        // back afterwards. Folding is needed because turning can carry an angle past the full
        // circle.
        double a1 = b.startwinkel * editormodel::gradzurad, a2 = b.endwinkel * editormodel::gradzurad;
        drehkreis(&mitte.x, &mitte.y, &w, &b.mx, &b.my, &b.radius, &a1, &a2);
        b.startwinkel = faltegrad(a1 * editormodel::radzugrad);
        b.endwinkel = faltegrad(a2 * editormodel::radzugrad);
    }
    return std::nullopt;
}

// Each value is computed from the unrounded coordinates and rounded by itself, so no rounding
// error of dx and dy gets into d: (0, 0) to (1, 1) gives d = 1.4142. Lengths keep four places, the
// angle in degrees five.
Messung messpunkte(Punkt p1, Punkt p2) {
    Messung m;
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    m.dx = gerundet(dx, 4);
    m.dy = gerundet(dy, 4);
    m.d = gerundet(std::sqrt((p1.y - p2.y) * (p1.y - p2.y) + (p1.x - p2.x) * (p1.x - p2.x)), 4);
    double w = 0;
    winkelx(&p1.x, &p1.y, &p2.x, &p2.y, &w);
    m.w = gerundet(w * editormodel::radzugrad, 5);
    return m;
}

Meldung schubzugross() { return Meldung{"Distanz zu groß ! Bitte ändern.", "Exit", quenzel::Symbol::kritisch}; }

// Tests the four sides of the object's box as they would be after the move, without changing the
// table. A shift that is infinite or NaN is turned down first.
bool verschiebbar(Elementtabelle &t, int16_t objekt, double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxobj(t, xmin, ymin, xmax, ymax, objekt);
    return editormodel::imarbeitsbereich(xmin + dx) && editormodel::imarbeitsbereich(xmax + dx) &&
           editormodel::imarbeitsbereich(ymin + dy) && editormodel::imarbeitsbereich(ymax + dy);
}

std::optional<double> setzeabstand(Elementtabelle &t, int16_t objekt2, Punkt p1, Punkt &p2, double neu,
                                   bool vertikal) {
    const double aktuell = vertikal ? p2.y - p1.y : p2.x - p1.x;
    // The shift is the difference between the wanted and the present signed distance. With p1.x =
    // 10, p2.x = 25 and neu = 20 it is 5 and p2.x becomes 30; with neu = -5 it is -20 and p2.x
    // becomes 5, on the other side of p1.
    const double schub = neu - aktuell;
    const double dx = vertikal ? 0 : schub, dy = vertikal ? schub : 0;
    // Everything is tested before the first change, so a refusal leaves both the point and the
    // table as they were.
    if (!std::isfinite(p2.x + dx) || !std::isfinite(p2.y + dy) || !verschiebbar(t, objekt2, dx, dy))
        return std::nullopt;
    if (vertikal) {
        p2.y += schub;
        editorops::verschiebeobjekt(t, objekt2, 0, schub);
    } else {
        p2.x += schub;
        editorops::verschiebeobjekt(t, objekt2, schub, 0);
    }
    // Measured again from the moved point, so the caller shows the distance reached, rounded to
    // four places.
    const Messung m = messpunkte(p1, p2);
    return vertikal ? m.dy : m.dx;
}

Vergroesserungspruefung pruefeVergroesserung(Vergroesserung &boxen) {
    Vergroesserungspruefung p;
    const double hA = boxzahl(boxen.hoehe), wA = boxzahl(boxen.breite);
    const double nh = boxzahl(boxen.neuehoehe), nw = boxzahl(boxen.neuebreite);
    // A factor of 0 means no usable entry. The current size must be positive as well, which avoids
    // dividing by zero for a flat object such as a horizontal line.
    double fH = 0, fW = 0;
    if (nh > 0 && hA > 0)
        fH = nh / hA;
    if (nw > 0 && wA > 0)
        fW = nw / wA;
    if (nh < 0 || nw < 0) {
        p.meldung = info("Keine negativen Werte möglich !");
        return p;
    }
    if (fH > 0 && fW > 0) {
        p.meldung = info("Bitte nur eine neue Höhe oder eine neue Breite eingeben !");
        return p;
    }
    // At most one factor is positive here, since two have been refused above; f takes that one or
    // stays 0.
    double f = 0;
    if (fW > 0)
        f = fW;
    if (fH > 0)
        f = fH;
    // One factor for both directions keeps the proportions. An object 40 high and 100 wide with a
    // new width of 150 gets f = 1.5 and the sizes 60 and 150.
    const double nH = hA * f, nW = wA * f;
    // A size beyond the range the editor works in is refused as too high before any box is rewritten.
    if (!imgroessenbereich(nh) || !imgroessenbereich(nw) || !imgroessenbereich(nH) || !imgroessenbereich(nW)) {
        p.meldung = info("Maximale Höhe = 2000 !");
        return p;
    }
    // From here on the caller's boxes hold the derived pair, even if one of the tests below still
    // refuses it.
    boxen.neuehoehe = zahltext(nH, 3);
    boxen.neuebreite = zahltext(nW, 3);
    // The limit of 2000 applies to the height alone; the width is held only by the range test
    // above.
    if (nH > hoechstehoehe) {
        p.meldung = info("Maximale Höhe = 2000 !");
        return p;
    }
    if (fH == 0 && fW == 0) {
        p.meldung = info("Keine Eingabe !");
        return p;
    }
    // Compares the sizes as rounded for display, to three places, with the current ones. Entering
    // the present size gives the factor 1 and passes; anything smaller after rounding is refused.
    const double h5 = boxzahl(boxen.neuehoehe), w4 = boxzahl(boxen.neuebreite);
    if ((h5 > 0 && h5 < hA) || (w4 > 0 && w4 < wA)) {
        p.meldung = info("Verkleinerung nicht möglich.", "Exit");
        return p;
    }
    // Set only when every test has passed, and not rounded, unlike the texts.
    p.faktor = f;
    return p;
}

std::optional<Meldung> vergroessere(editormodel::Modell &m, int16_t objekt, const Objektbox &box, double faktor) {
    // The undo state has to be saved before the scaling, or it would already contain the enlarged
    // object.
    editormodel::undosave(m);
    // The middle of the box stays in place, so the object grows equally to both sides: 0 to 10
    // with the factor 2 becomes -5 to 15.
    const double cx = box.xmin + (box.xmax - box.xmin) * 0.5, cy = box.ymin + (box.ymax - box.ymin) * 0.5;
    editorops::skaliereobj(m, faktor, faktor, objekt, cx, cy);
    const Elementtabelle &t = m.tabelle;
    // Looks at the radii after the scaling, over all arcs of the drawing and not just those of the
    // object. The first one above the limit ends the search with a note; the enlargement stands.
    for (int32_t i = 0; i < t.boegenanzahl; ++i)
        if (t.boegen[i].radius > m.grenzen.rgross)
            return info("(-> Voreinstellung) Maximaler Bogenradius wurde überschritten !", "Info");
    return std::nullopt;
}

Analyse analysiere(editormodel::Modell &m) {
    Analyse a;
    const Elementtabelle &t = m.tabelle;
    // The minima start high and the maximum starts low, so the first ordinary element replaces
    // them.
    double rmin = analysestart, rmax = -analysestart, bmin = analysestart, lmin = analysestart;
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen &b = t.boegen[i];
        if (b.radius > rmax)
            rmax = b.radius;
        if (b.radius < rmin)
            rmin = b.radius;
        double laenge = 0;
        // The table's degrees are converted for the call, and the length comes back in the last
        // argument.
        editormodel::bogenlaenge(b.radius, b.startwinkel * editormodel::gradzurad,
                                 b.endwinkel * editormodel::gradzurad, laenge);
        if (laenge < bmin)
            bmin = laenge;
    }
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie &l = t.linien[i];
        const double laenge = std::sqrt((l.y1 - l.y2) * (l.y1 - l.y2) + (l.x1 - l.x2) * (l.x1 - l.x2));
        if (laenge < lmin)
            lmin = laenge;
    }
    a.kleinsterradius = zahltext(rmin, 3);
    a.groessterradius = zahltext(rmax, 3);
    a.kuerzesterbogen = zahltext(bmin, 3);
    a.kuerzestelinie = zahltext(lmin, 3);
    // Without lines or without arcs the start values would still be in the results and show up as
    // 1000000; a dash takes their place.
    if (t.linienanzahl == 0)
        a.kuerzestelinie = " -";
    if (t.boegenanzahl == 0)
        a.kleinsterradius = a.groessterradius = a.kuerzesterbogen = " -";
    a.leer = t.linienanzahl == 0 && t.boegenanzahl == 0;
    // The contour check leaves its finds in eckenanzahl, and any count other than 0 means an open
    // contour. The count is set back afterwards, so the analysis leaves no marked corners behind
    // in the model.
    editorops::checkkontur(m);
    a.offen = m.eckenanzahl != 0;
    m.eckenanzahl = 0;
    return a;
}

} // namespace editordialogs
