// Dialogs of the editor's mouse commands: measuring, object dimensions, placing at a vertical or
// horizontal distance, moving by dx and dy, and rotating. All are modal; the ones that change the
// drawing call `geaendert` afterwards (repaint and size display are the window's part).
#pragma once

#include "befehlszustand.h"
#include "elementtabelle.h"

#include <functional>

class QWidget;

namespace dialoge {

using Geaendert = std::function<void()>;

// "Messen": dx, dy, the distance and the direction angle from p1 to p2.
void form402(QWidget *eltern, editorwindow::Punkt p1, editorwindow::Punkt p2);
// "Objektmaße": width and height of the box.
void form403(QWidget *eltern, const editorwindow::Objektbox &box);
// "Abstand": the vertical (form404) / horizontal (form405) distance from klickpunkt1 to klickpunkt2;
// "Ausführen" moves objekt2 to the distance typed (no undo step: the caller takes it).
void form404(QWidget *eltern, editormodel::Modell &m, editorwindow::Befehlszustand &z, const Geaendert &geaendert);
void form405(QWidget *eltern, editormodel::Modell &m, editorwindow::Befehlszustand &z, const Geaendert &geaendert);
// "Objekt verschieben": moves objekt1 by dx, dy after an undo snapshot.
void form19(QWidget *eltern, editormodel::Modell &m, int16_t objekt1, const Geaendert &geaendert);
// "Drehen": rotates objekt1 about the centre of its extents (no undo step: the caller takes it).
void form23(QWidget *eltern, editormodel::Modell &m, int16_t objekt1, const Geaendert &geaendert);

// "Objekt vergrößern": a new height or a new width for `objekt`, whose extents are `box`; scales the
// object about the lower left corner of its extents after an undo snapshot.
void form398(QWidget *eltern, editormodel::Modell &m, int16_t objekt, const editorwindow::Objektbox &box,
             const Geaendert &geaendert);
// "Steg zeichnen": the width (0.15 to 100) and the direction (0 free, 1 vertical, 2 horizontal) of the
// connecting bridge. True when "Zeichnen" took them.
bool form25(QWidget *eltern, double &breite, int16_t &richtung);

} // namespace dialoge
