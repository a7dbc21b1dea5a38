// Edit commands and undo of the bridge editor.
#include "befehle.h"

#include "anzeige.h"
#include "zeichnen.h"

#include <cmath>

namespace bridges {
namespace {

// Shown by modus when there is no bridge to delete or swap.
const Meldung keinsteg{"Befehl kann nicht ausgeführt werden ! Keine Haltesteg !", "Abbruch", Symbol::information};
// A pick reaches this share of the view width.
constexpr double pickanteil = 1.0 / 30;

void modus(Stegeditor& e, Oberflaeche& o, int16_t neu) {
    if (e.steganzahl <= 0) {
        o.melde(keinsteg);
        return;
    }
    // The snapshot is taken on entry to the mode; waehle takes none for its single picks.
    sichern(e);
    kreuzaus(e, o);
    breaks(e, o);
    // Must be set before paint, as steg draws the pick handles only in these two modes.
    e.stegmodus = neu;
    o.kreuzzeiger(true);
    paint(e, o);
}

} // namespace

void sichern(Stegeditor& e) {
    Stegsicherung& s = e.stegsicherung;
    s.gueltig = true;
    s.anzahl = e.steganzahl;
    // Too many bridges leave only the count stored; zurueck sees it and restores nothing.
    if (s.anzahl <= maxstege)
        std::copy(e.haltestege.begin(), e.haltestege.begin() + s.anzahl, s.stege.begin());
}

// The snapshot stays valid, so a second call restores the same state again.
void zurueck(Stegeditor& e) {
    const Stegsicherung& s = e.stegsicherung;
    if (!s.gueltig || s.anzahl > maxstege)
        return;
    e.steganzahl = s.anzahl;
    std::copy(s.stege.begin(), s.stege.begin() + s.anzahl, e.haltestege.begin());
}

void killine(Stegeditor& e, int32_t index) {
    for (int32_t i = index; i + 1 < stegslots; ++i)
        e.haltestege[i] = e.haltestege[i + 1];
    e.haltestege[stegslots - 1] = Steg{};
}

void Command10_Click(Stegeditor& e, Oberflaeche& o) { modus(e, o, loeschen); }

void Command4_Click(Stegeditor& e, Oberflaeche& o) { modus(e, o, tauschen); }

void Command6_Click(Stegeditor& e, Oberflaeche& o) {
    if (e.steganzahl <= 0)
        return;
    // Must run before the count drops to zero, or Command7_Click could not bring the bridges back.
    sichern(e);
    Command9_Click(e, o);
    breaks(e, o);
    e.steganzahl = 0;
    paint(e, o);
}

void Command7_Click(Stegeditor& e, Oberflaeche& o) {
    zurueck(e);
    Command9_Click(e, o);
    breaks(e, o);
    paint(e, o);
}

void waehle(Stegeditor& e, Oberflaeche& o, double px, double py) {
    const Weltpunkt w = inWelt(e, px, py);
    double best = 1e6;
    int32_t gewaehlt = -1;
    for (int32_t i = 0; i < e.steganzahl; ++i) {
        const Steg& s = e.haltestege[i];
        for (const Weltpunkt ende : {Weltpunkt{s.x1, s.y1}, Weltpunkt{s.x2, s.y2}}) {
            const double d = std::hypot(ende.x - w.x, ende.y - w.y);
            // On equal distance the first bridge found wins.
            if (d < best) {
                best = d;
                gewaehlt = i;
            }
        }
    }
    // The reach grows with the view: 960 units wide gives 32 units.
    if (gewaehlt < 0 || best >= (e.sichtfenster.xmax - e.sichtfenster.xmin) * pickanteil)
        return;
    if (e.stegmodus == loeschen) {
        killine(e, gewaehlt);
        --e.steganzahl;
    } else {
        Steg& s = e.haltestege[gewaehlt];
        // Steps to the next alignment; after links it starts again at mitte.
        s.stegart = static_cast<int16_t>(s.stegart + 1 > links ? mitte : s.stegart + 1);
    }
    paint(e, o);
}

} // namespace bridges
