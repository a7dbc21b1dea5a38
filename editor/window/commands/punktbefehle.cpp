// Commands that pick points (mode 134): the connecting bridge, measuring a distance and placing an
// object vertically or horizontally at a distance from a point.
#include "befehlsteile.h"
#include "befehle.h"

#include "dialoge.h"
#include "bildanzeige.h"
#include "geometrie.h"
#include "objektloeschen.h"
#include "picturebox.h"
#include "undo.h"
#include "verbindungssteg.h"
#include "zev2.h"

namespace editorwindow::befehle {

namespace {

// Sub-codes of mode 134.
constexpr int16_t messen = 0;
// These two values serve for befehlsart when placing and for verbindungsart when drawing a bridge.
constexpr int16_t vertikal = 1;
constexpr int16_t horizontal = 2;
// The angle mark of the measurement: radius in picture units.
constexpr double winkelmarke = 10;

// Steps of the two-point commands, as kept in klickschritt.
enum class Punktschritt : int16_t { ersterpunkt = 0, zweiterpunkt = 1, fertig = 2 };

Punktschritt schritt(const Befehlszustand &z) {
    return static_cast<Punktschritt>(z.klickschritt);
}

// The command stays armed without armiere: after the second point the step returns to the first
// one and the first prompt is shown again, so bridges can be drawn one after the other.
void stegschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    if (schritt(z) == Punktschritt::ersterpunkt) {
        prompt(f, QStringLiteral("Verbindungssteg einzeichnen: 2.Punkt wählen  >> Klick: Linke Maustaste <<         "
                                 "Abbruch >> Klick: Rechte Maustaste <<"));
        z.klickpunkt1 = {k.sx, k.sy};
        z.klickschritt = static_cast<int16_t>(Punktschritt::zweiterpunkt);
        f.paint(0); // shows the pick cross
        return;
    }
    // A fixed direction takes one coordinate from the first point. With (10, 5) and a click at
    // (14, 30), vertical gives (10, 30), horizontal (14, 5), and any other kind the click itself.
    if (z.verbindungsart == vertikal)
        z.klickpunkt2 = {z.klickpunkt1.x, k.sy};
    else if (z.verbindungsart == horizontal)
        z.klickpunkt2 = {k.sx, z.klickpunkt1.y};
    else
        z.klickpunkt2 = {k.sx, k.sy};
    // Set back before the bridge is tried, so a refused one also ends ready for a new first point.
    z.klickschritt = static_cast<int16_t>(Punktschritt::ersterpunkt);
    const editorops::Stegergebnis steg = editorops::zeichnesteg(f.modell(), z.klickpunkt1.x, z.klickpunkt1.y,
                                                                z.klickpunkt2.x, z.klickpunkt2.y, z.verbindungsbreite);
    // A refused bridge leaves the drawing and the undo history as they were.
    if (steg == editorops::Stegergebnis::keinplatz)
        f.meldung("Verbindungssteg nicht möglich - Zu viele Elemente !", "Abbruch", editormodel::Symbol::kritisch);
    else if (steg == editorops::Stegergebnis::zukurz)
        f.meldung("Verbindungssteg abgebrochen - Steglänge < 0.02 !", "Info", editormodel::Symbol::information);
    groessenanzeige(f);
    f.zeigeanzahl();
    f.paint(0);
    pause(kurzpause);
    prompt(f, QStringLiteral("Verbindungssteg einzeichnen: 1.Punkt wählen  >> Klick: Linke Maustaste <<         "
                             "Abbruch >> Klick: Rechte Maustaste <<"));
}

// The first pick stores a point and waits; the second draws the result, shows form402 with both
// points and arms the command again.
void messschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    if (schritt(z) == Punktschritt::ersterpunkt) {
        prompt(f, QStringLiteral("Distanz messen: 2.Punkt wählen    >>> Klick: Linke Maustaste <<<                    "
                                 "Abbruch   >>> Klick: Rechte Maustaste <<<"));
        z.klickpunkt1 = {k.sx, k.sy};
        z.klickschritt = static_cast<int16_t>(Punktschritt::zweiterpunkt);
        f.paint(0); // marker "1"
        return;
    }
    z.klickpunkt2 = {k.sx, k.sy};
    z.klickschritt = static_cast<int16_t>(Punktschritt::fertig);
    f.paint(0); // both markers and the line between them
    // winkelx and ersatz2 take pointers, so they work on copies and the stored points stay as
    // picked for the dialog.
    double w = 0, x1 = z.klickpunkt1.x, y1 = z.klickpunkt1.y, x2 = z.klickpunkt2.x, y2 = z.klickpunkt2.y;
    winkelx(&x1, &y1, &x2, &y2, &w);
    editormodel::Sichtfenster &s = f.modell().sichtfenster;
    double px = 0, py = 0;
    // The mark is centred on the first point, which must be converted from model to picture units
    // because its radius is in picture units.
    ersatz2(&px, &py, &x1, &y1, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
    // Drawn after the repaint, so it lies on top of the finished picture. update only requests the
    // display; the event loop of the dialog then carries it out.
    kreis(f, px, py, winkelmarke, 0, w, 3);
    f.Bild1->update();
    editordialogs::form402 d(f.dialogdienste(), {z.klickpunkt1.x, z.klickpunkt1.y}, {z.klickpunkt2.x, z.klickpunkt2.y});
    d.exec();
    f.paint(0);
    pause(kurzpause);
    armiere(f, QStringLiteral("distance"));
}

// The first pick gives the reference point and its object, the second the object to be moved. The
// dialog receives the second object and both points.
void platzierschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    const int16_t objekt = objektvon(m.tabelle, k.art, k.index);
    if (schritt(z) == Punktschritt::ersterpunkt) {
        z.objekt1 = objekt;
        z.klickpunkt1 = {k.sx, k.sy};
        z.klickschritt = static_cast<int16_t>(Punktschritt::zweiterpunkt);
        prompt(f, QStringLiteral("Objekt platzieren: Bewegliches Objekt wählen    >>> Klick: Linke Maustaste <<<     "
                                 "    Abbruch   >>> Klick: Rechte Maustaste <<<"));
        f.paint(0); // marker "1"
        return;
    }
    const int16_t sub = z.befehlsart;
    // The second point is brought into line with the first. With (10, 20) and a pick at (50, 80),
    // vertical gives (10, 80) and horizontal (50, 20).
    z.klickpunkt2 = sub == vertikal ? Punkt{z.klickpunkt1.x, k.sy} : Punkt{k.sx, z.klickpunkt1.y};
    z.klickschritt = static_cast<int16_t>(Punktschritt::fertig);
    z.objekt2 = objekt;
    z.markobjekt = z.objekt2;
    Objektbox &b = z.objektbox;
    editormodel::minmaxobj(m.tabelle, b.xmin, b.ymin, b.xmax, b.ymax, z.objekt2);
    // Only horizontal placing adjusts the box to the height of the reference point: a box from 10
    // to 40 becomes 10 to 55 for a point at 55, and 5 to 40 for a point at 5.
    if (sub == horizontal) {
        if (z.klickpunkt2.y > b.ymax)
            b.ymax = z.klickpunkt2.y;
        else
            b.ymin = z.klickpunkt2.y;
    }
    f.paint(0);
    editormodel::undosave(m); // covers every change the dialog makes
    // A named variable because it is read back after the dialog, so klickpunkt2 has the final
    // value for the last repaint.
    editordialogs::Punkt p2{z.klickpunkt2.x, z.klickpunkt2.y};
    if (sub == vertikal) {
        editordialogs::form404 d(f.dialogdienste(), z.objekt2, {z.klickpunkt1.x, z.klickpunkt1.y}, p2);
        d.exec();
    } else {
        editordialogs::form405 d(f.dialogdienste(), z.objekt2, {z.klickpunkt1.x, z.klickpunkt1.y}, p2);
        d.exec();
    }
    z.klickpunkt2 = {p2.x, p2.y};
    groessenanzeige(f);
    // -1 stands for no object, so the last repaint comes without the mark.
    z.markobjekt = -1;
    f.paint(0);
    pause(kurzpause);
    armiere(f, sub == vertikal ? QStringLiteral("vertic") : QStringLiteral("horiz"));
}

} // namespace

// Takes every click of mode 134 with a known sub-code, even a miss. The common ending is then
// skipped and a first point already picked is kept.
bool punktschritt(Form16 &f, const Klick &k) {
    const Befehlszustand &z = f.zustand;
    if (z.befehlsmodus != modus::punkte)
        return false;
    // Must come before the test of k.art, since the dispatcher does no search for a bridge and
    // that test would reject each of its clicks.
    if (z.befehlsart == art::steg) {
        stegschritt(f, k);
        return true;
    }
    if (z.befehlsart != messen && z.befehlsart != vertikal && z.befehlsart != horizontal)
        return false;
    // Measuring and placing ignore a click that picked nothing.
    if (k.art == fund::linie || k.art == fund::bogen) {
        if (z.befehlsart == messen)
            messschritt(f, k);
        else
            platzierschritt(f, k);
    }
    return true;
}

} // namespace editorwindow::befehle
