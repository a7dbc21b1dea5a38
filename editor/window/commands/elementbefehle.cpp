// Commands that pick single elements: delete a contour, replace a small element, arc to line, split
// an element, and the corner selection of the corner-rounding panel.
#include "befehlsteile.h"
#include "befehle.h"

#include "einzelelemente.h"
#include "geomlibladen.h"
#include "messagebox.h"
#include "objektloeschen.h"
#include "rundungsfenster.h"
#include "undo.h"

namespace editorwindow::befehle {

namespace {

// Steps of the replace command, as kept in ersetzschritt.
enum class Ersetzschritt : int16_t { loeschen = 0, dehnen = 1 };

const QString erstesersetzen = QStringLiteral(
    "Elemente ersetzen: Zu löschendes Element wählen     >>> Klick: Linke Maustaste <<<                       "
    "Abbruch   >>> Klick: Rechte Maustaste <<<");
const QString zweitesersetzen = QStringLiteral(
    "Elemente ersetzen: Zu dehnendes Element wählen      >>> Klick: Linke Maustaste <<<                       "
    "Abbruch   >>> Klick: Rechte Maustaste <<<");

void info(const QString &text) {
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"), text);
}

int16_t konturvon(const editormodel::Elementtabelle &t, const Klick &k) {
    return k.art == fund::linie ? t.linien[k.index].kontur : t.boegen[k.index].kontur;
}

void ersetzschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    const int32_t ref = k.art == fund::bogen ? editormodel::fangbogenref + k.index : k.index;
    if (static_cast<Ersetzschritt>(z.ersetzschritt) == Ersetzschritt::loeschen) {
        z.wahlelement1 = ref;
        prompt(f, zweitesersetzen);
        z.ersetzschritt = static_cast<int16_t>(Ersetzschritt::dehnen);
        f.paint(0); // the first element highlighted
        gemeinsamesende(f);
        return;
    }
    z.wahlelement2 = ref;
    if (z.wahlelement1 == z.wahlelement2) {
        info(QStringLiteral("Gleiches Element !"));
        z.ersetzschritt = static_cast<int16_t>(Ersetzschritt::loeschen);
        prompt(f, erstesersetzen);
        f.paint(0);
        return;
    }
    editormodel::undosave(f.modell());
    int16_t flag = 0;
    editorops::ersetzen(f.modell(), z.wahlelement1, z.wahlelement2, flag);
    if (flag == 1)
        info(QStringLiteral("Keine Verbindung !"));
    f.paint(0);
    z.ersetzschritt = static_cast<int16_t>(Ersetzschritt::loeschen);
    prompt(f, erstesersetzen);
    gemeinsamesende(f);
}

} // namespace

bool elementschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    const int32_t mo = z.befehlsmodus;
    const bool element = k.art == fund::linie || k.art == fund::bogen;
    if (!element)
        return false; // only the common ending
    switch (mo) {
    case modus::ecke: // armed by the rounding panel, which draws its markers itself
        if (f.Frame7)
            f.Frame7->wahlecke(k.mx, k.my);
        return true;
    case modus::eckenkontur:
        if (f.Frame7)
            f.Frame7->wahlkontur(k.mx, k.my, konturvon(m.tabelle, k));
        return true;
    case modus::trennen: {
        int16_t flag = 0;
        // The split point comes from the geometry library: one that cannot be loaded refuses the
        // split before anything changes.
        try {
            if (k.art == fund::linie)
                editorops::trennelinie(m, k.index, k.mx, k.my, flag);
            else
                editorops::trennebogen(m, k.index, k.mx, k.my, flag);
        } catch (const geomlib::Ladefehler &fehler) {
            f.meldung(std::string("Trennung nicht möglich - ") + fehler.what() + " !", "Error",
                      editormodel::Symbol::kritisch);
            flag = 1;
        }
        if (flag == 0) {
            f.zeigeanzahl();
            f.paint(0);
        }
        return true;
    }
    case modus::bogenlinie:
        if (k.art != fund::bogen)
            return false;
        editormodel::undosave(m);
        z.wahlelement1 = k.index;
        editorops::bogenzulinie(m, z.wahlelement1); // a full table: its message, nothing changed
        groessenanzeige(f);
        f.zeigeanzahl();
        f.paint(0);
        return true;
    case modus::kontur:
        editormodel::undosave(m);
        killkontur(m.tabelle, konturvon(m.tabelle, k));
        gemeinsamesende(f);
        return true;
    case modus::ersetzen:
        ersetzschritt(f, k);
        return true;
    default:
        return false;
    }
}

} // namespace editorwindow::befehle
