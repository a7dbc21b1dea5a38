// What the small object dialogs of the editor compute: turning and shifting one object, the
// measurement of two picked points, placing one object at a distance from another, the enlargement of
// one object, the analysis of the drawing. No Qt.
#pragma once

#include "elementtabelle.h"
#include "rahmen.h"

#include <optional>
#include <string>

namespace editordialogs {

// ---- rotate and move ---------------------------------------------------------------------------

// Middle of the extents of one object: the fixed centre of the rotate dialog.
Punkt drehmitte(editormodel::Elementtabelle &t, int16_t objekt);
// The rotate press with the angle text: refuses angles outside -360 .. 360 (the message, nothing
// changed); a turn of 0 or 360 changes nothing; otherwise turns every element of the object
// counter-clockwise about `mitte`.
std::optional<Meldung> drehe(editormodel::Elementtabelle &t, int16_t objekt, Punkt mitte, const std::string &winkeltext);

// A shift of an object by (dx, dy) that would take some point of it beyond the range the editor works
// in (or is no number): the message of the move and distance dialogs. Such a shift is refused and
// changes nothing.
Meldung schubzugross();
bool verschiebbar(editormodel::Elementtabelle &t, int16_t objekt, double dx, double dy);

// ---- measuring and placing ---------------------------------------------------------------------

struct Messung {
    double dx = 0, dy = 0, d = 0, w = 0; // w in degrees, counter-clockwise from the x axis
};
Messung messpunkte(Punkt p1, Punkt p2);

// The "Ausführen" press of the distance dialogs: moves object `objekt2` (and p2 with it) so that the
// vertical (vertikal) or horizontal distance from p1 to p2 becomes `neu`. Answers the new distance;
// nothing (and nothing changed) when the object or p2 would leave the finite numbers.
std::optional<double> setzeabstand(editormodel::Elementtabelle &t, int16_t objekt2, Punkt p1, Punkt &p2, double neu, bool vertikal);

// ---- enlargement -------------------------------------------------------------------------------

struct Objektbox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The texts of the enlargement dialog: the current height and width shown, the new height and width.
struct Vergroesserung {
    std::string hoehe, breite, neuehoehe, neuebreite;
};
// Checks of "Objekt vergrößern"; on success the factor. The new height and width boxes are rewritten
// with the computed values from step 6 on, as the dialog shows them.
struct Vergroesserungspruefung {
    std::optional<Meldung> meldung;
    double faktor = 0;
};
Vergroesserungspruefung pruefeVergroesserung(Vergroesserung &boxen);
// The enlargement after the checks: undo step, scaling about the middle of the box; the radius
// warning when an arc of the drawing now exceeds rgross.
std::optional<Meldung> vergroessere(editormodel::Modell &m, int16_t objekt, const Objektbox &box, double faktor);

// ---- analysis ----------------------------------------------------------------------------------

struct Analyse {
    std::string kleinsterradius, groessterradius, kuerzesterbogen, kuerzestelinie;
    bool leer = false;   // neither lines nor arcs
    bool offen = false;  // open contour ends found
};
Analyse analysiere(editormodel::Modell &m);

// A value in the work-file number form after rounding to `stellen` decimals.
std::string zahltext(double wert, int16_t stellen);

} // namespace editordialogs
