// Stand-ins for the layout tools that the layout window calls: choosing a text shape without its
// dialog, the pair points of the spacing modes, the connecting bars (not yet built) and the gap
// removal. They keep the interfaces the window relies on, so the full tools can replace them.
#pragma once

#include "layoutmodel.h"

#include <array>
#include <cstdint>

namespace layout {

// Marker of a pair that has no measured point.
inline constexpr double keinpaarpunkt = -99999;

// Pair i: the characters i - 1 and i (i = 2 .. zeichenanzahl).
struct Paarpunkt {
    double x = keinpaarpunkt, y = keinpaarpunkt;
    int16_t paarwahl = 0; // 1: the pair picked for a move
};

// What the tools leave for the window besides the layout model.
struct Werkzeugstand {
    std::array<Paarpunkt, zeichenkapazitaet + 1> paarpunkte{};
    // x range within which the connecting bar joins the characters; -1 when no bar was built.
    double verbindungxmin = -1, verbindungxmax = -1;
    // Right limit of the character moves.
    double schieberechts = 0;
};

// The shape chosen with button `index`, taken as if its dialog had been confirmed with the heights
// the window proposes: formindex := index; shape 0 takes H = 1.2 h.
void formwahl(Layoutmodell &m, int16_t index);

// Measures for every neighbour pair the point where the two characters come nearest; a pair whose
// second character is a blank is left out, with modus 1 also one whose first character is.
void paarabstand(Layoutmodell &m, Werkzeugstand &w, int16_t modus, double doppelbreite);

// The connecting bars along the shape guide. Not available yet: the bar table is emptied, the range
// set to -1 and false returned, so the window shows its bar error.
bool konturverbindung(Layoutmodell &m, Werkzeugstand &w);

// The automatic gap correction. Not available yet: the correction table is left as it is.
void zwischenraeume(Layoutmodell &m);

} // namespace layout
