// The layout tools that the layout window calls: the pair pick points of the two spacing modes, the
// connecting bar along the lower edge of the shape guide, and the removal of the gaps between the
// characters. Free of Qt: the window hands in what it shows while a tool runs (the status label).
#pragma once

#include "layoutmodel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace layout {

// Marker of a pair that has no measured point.
inline constexpr double keinpaarpunkt = -99999;

// Pick point of character i (i = 2 .. zeichenanzahl), the marker of the gap before it.
struct Paarpunkt {
    double x = keinpaarpunkt, y = keinpaarpunkt;
    int16_t paarwahl = 0; // 1: the character picked for a move
};

// What the tools leave for the window besides the layout model.
struct Werkzeugstand {
    std::array<Paarpunkt, zeichenkapazitaet + 1> paarpunkte{};
    // x of the left and the right limit of the connecting bar after the last build; both -1 after a
    // build that failed.
    double verbindungxmin = -1, verbindungxmax = -1;
    // Right limit of the character moves.
    double schieberechts = 0;
    // The status label while a tool examines the characters one by one: the text to show (the window
    // clears its preview, shows the text and lets pending events run); an empty text hides the label.
    std::function<void(const std::string &)> status;
};

// Computes the pick point of every character 2 .. n: the left-most crossing of its outline with a
// grid of about 201 horizontal scanlines over the whole text. A blank gets none, and with modus 1 no
// character after a blank either. Sets schieberechts to doppelbreite plus the smallest x of the text.
void paarabstand(Layoutmodell &m, Werkzeugstand &w, int16_t modus, double doppelbreite);

// The connecting bar of the width in "Konturverbindung -> Breite" along the lower edge of the shape
// guide, cut where the first and the last character meet it, into m.verbindungsstege. True when the
// bar joins the characters and its pieces form closed rings; false when it could not be built or cut
// there, or when pieces would be left with open ends (the window shows its error
// frame): the limits are then -1 and the bar table is empty, so nothing of a failed bar is drawn or
// handed over. The shape guide itself is never changed.
bool konturverbindung(Layoutmodell &m, Werkzeugstand &w);

// "Zwischenräume entfernen": lays the text out straight, measures for every pair of neighbouring
// characters the smallest horizontal gap on a grid of about 301 scanlines (profiles of the characters
// in workfiles/kon<i>.tmp, removed afterwards) and sets zwischenraumkorrektur of the pair so that the
// two overlap by 0.05. Clears both spacing tables first. A character without an outline counts as a
// blank. False on an error (message shown, all corrections 0). The caller lays the text out anew.
bool zwischenraeume(Layoutmodell &m, Werkzeugstand &w);

} // namespace layout
