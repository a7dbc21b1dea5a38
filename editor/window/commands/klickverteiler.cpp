// The click dispatcher of the drawing box: abort, zoom, the pick of elements and ends, and the click
// step of the armed command in a fixed order of families.
#include "befehlsteile.h"
#include "befehle.h"

#include "picking.h"
#include "picturebox.h"
#include "zev2.h"

#include <array>

namespace editorwindow::befehle {

namespace {

constexpr int linkertaste = 1;
constexpr int rechtetaste = 2;
// Pick distance: this fraction of the view width; finer for the corner selection.
constexpr double fangteiler = 40;
constexpr double eckenfangteiler = 80;

// A left click in a mode that is not listed here zooms and reaches no family step, so a new click
// command needs its mode both here and in its family.
constexpr std::array<int32_t, 15> klickmodi = {modus::kontur,      modus::masse,          modus::ersetzen,
                                               modus::bogenlinie,  modus::trennen,        modus::schieben,
                                               modus::punkte,      modus::zweiobjekte,    modus::spiegelnlr,
                                               modus::drehen,      modus::spiegelnob,     modus::objektloeschen,
                                               modus::kopieren,    modus::ecke,           modus::eckenkontur};

bool nimmtklicks(int32_t m) {
    for (int32_t k : klickmodi)
        if (k == m)
            return true;
    return false;
}

bool eckenwahl(int32_t m) {
    return m == modus::ecke || m == modus::eckenkontur;
}

// The drawing box is disabled during the reset and the pause, so clicks in that time do not start
// a new step; the repaint comes last and shows the state after the reset.
void abbruch(Form16 &f) {
    f.Bild1->setEnabled(false);
    f.resetwahl2();
    pause(abbruchpause);
    f.Bild1->setEnabled(true);
    f.paint(0);
}

} // namespace

void Bild1_MouseDown(Form16 &f, int button, int, double x, double y) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    // Tested before the check for an empty drawing, so an armed command can be aborted with
    // nothing drawn.
    if (button == rechtetaste && z.befehlsmodus > 0 && z.rundpanel == 0) {
        abbruch(f);
        return;
    }
    if (m.tabelle.linienanzahl == 0 && m.tabelle.boegenanzahl == 0)
        return;
    if (button == rechtetaste) {
        f.getzoom2();
        return;
    }
    if (button != linkertaste)
        return;

    z.mauspunkt = {x, y};
    editormodel::Sichtfenster &s = m.sichtfenster;
    Klick k;
    double px = x, py = y;
    ersatz1(&px, &py, &k.mx, &k.my, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
    if (!nimmtklicks(z.befehlsmodus)) {
        f.getzoom();
        return;
    }
    // The pick distance is in model units and follows the zoom: a view 800 wide gives 20, or 10
    // for the corner selection.
    const double d = (s.xmax - s.xmin) / (eckenwahl(z.befehlsmodus) ? eckenfangteiler : fangteiler);
    // A bridge point may lie anywhere, so the click itself is the point and k.art stays ungesucht.
    if (z.befehlsart == art::steg) {
        k.sx = k.mx, k.sy = k.my;
    } else if (eckenwahl(z.befehlsmodus)) {
        editormodel::fangpunkt(m.tabelle, d, k.mx, k.my, k.sx, k.sy, k.art, k.index);
        if (k.sx == -1 && k.sy == -1) {
            f.getzoom();
            return;
        }
    } else {
        // Elements come first; line and arc ends are tried only when no element was hit.
        editormodel::suchelement(m.tabelle, z.objekt1, d, k.mx, k.my, k.art, k.index, k.sx, k.sy);
        if (k.art == fund::nichts)
            editormodel::fangpunkt(m.tabelle, d, k.mx, k.my, k.sx, k.sy, k.art, k.index);
    }

    // The first family that returns true ends the click and must have done its own repaint; if all
    // return false, the common ending runs.
    if (punktschritt(f, k) || objektschritt(f, k) || schiebeschritt(f, k) || masseschritt(f, k) ||
        elementschritt(f, k))
        return;
    gemeinsamesende(f);
}

} // namespace editorwindow::befehle
