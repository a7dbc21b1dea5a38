// The mouse move command (mode 131): the first click grabs an object at a point, the pointer drags a
// preview of it, the second click places it.
#include "befehlsteile.h"
#include "befehle.h"

#include "objektloeschen.h"
#include "ausrichten.h"
#include "undo.h"
#include "zev2.h"

namespace editorwindow::befehle {

namespace {

constexpr int16_t frei = 0, senkrecht = 1, waagrecht = 2;

// Steps of the move, as kept in klickschritt.
enum class Schiebeschritt : int16_t { greifen = 0, ziehen = 1, abgelegt = 2 };

void setzeziel(Befehlszustand &z, double px, double py) {
    if (z.befehlsart == senkrecht)
        z.schiebeziel = {z.schiebestart.x, py};
    else if (z.befehlsart == waagrecht)
        z.schiebeziel = {px, z.schiebestart.y};
    else
        z.schiebeziel = {px, py};
}

QString armierung(int16_t sub) {
    if (sub == senkrecht)
        return QStringLiteral("verti");
    if (sub == waagrecht)
        return QStringLiteral("hori");
    return QStringLiteral("mouesd");
}

} // namespace

bool schiebeschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    if (z.befehlsmodus != modus::schieben)
        return false;
    editormodel::Modell &m = f.modell();
    if (static_cast<Schiebeschritt>(z.klickschritt) == Schiebeschritt::greifen && k.art != fund::nichts) {
        z.schiebeobjekt = objektvon(m.tabelle, k.art, k.index);
        z.markobjekt = z.schiebeobjekt;
    }
    if (z.schiebeobjekt <= 0)
        return false;
    if (static_cast<Schiebeschritt>(z.klickschritt) == Schiebeschritt::greifen) {
        z.schiebestart = {k.sx, k.sy};
        z.klickschritt = static_cast<int16_t>(Schiebeschritt::ziehen);
        prompt(f, QStringLiteral("Objekt platzieren   >>> Klick: Linke Maustaste <<<                       Abbruch   "
                                 ">>> Klick: Rechte Maustaste <<<"));
        f.paint(0);
        return true;
    }
    // Placing: the one undo step, then the move to the click itself.
    if (static_cast<Schiebeschritt>(z.klickschritt) == Schiebeschritt::ziehen) {
        editormodel::undosave(m);
        z.klickschritt = static_cast<int16_t>(Schiebeschritt::abgelegt);
    }
    setzeziel(z, k.mx, k.my);
    editorops::verschiebeobjekt(m.tabelle, z.schiebeobjekt, z.schiebeziel.x - z.schiebestart.x,
                                z.schiebeziel.y - z.schiebestart.y);
    groessenanzeige(f);
    f.zeigeanzahl();
    const int16_t sub = z.befehlsart;
    f.resetwahl2();
    f.paint(0);
    pause(kurzpause);
    armiere(f, armierung(sub));
    return true;
}

void verschiebevorschau(Form16 &f, double x, double y) {
    Befehlszustand &z = f.zustand;
    if (z.schiebeobjekt <= 0 || z.befehlsmodus != modus::schieben ||
        static_cast<Schiebeschritt>(z.klickschritt) != Schiebeschritt::ziehen)
        return;
    editormodel::Modell &m = f.modell();
    editormodel::Sichtfenster &s = m.sichtfenster;
    double px = x, py = y, mx = 0, my = 0;
    ersatz1(&px, &py, &mx, &my, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
    setzeziel(z, mx, my);
    const double ox = z.schiebeziel.x - z.schiebestart.x, oy = z.schiebeziel.y - z.schiebestart.y;
    // Shifted in place for one redraw and shifted back before anything else can see it.
    editorops::verschiebeobjekt(m.tabelle, z.schiebeobjekt, ox, oy);
    groessenanzeige(f);
    f.paint(0);
    editorops::verschiebeobjekt(m.tabelle, z.schiebeobjekt, -ox, -oy);
}

} // namespace editorwindow::befehle
