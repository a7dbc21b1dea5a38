// Printing of the drawing: every line and arc on one page, at 1:1 in millimetres or fitted to the
// page, to a printer or a PDF file through the print dialog.
#pragma once

#include "elementtabelle.h"

class QPagedPaintDevice;
class QWidget;

namespace editorwindow {

enum class Druckmassstab {
    einszueins,   // 1 model unit = 1 mm on paper, the drawing centred on the page
    seitefuellend // the drawing as large as the printable area allows, proportions kept
};

// Draws the table onto one page of `geraet` (a printer or a PDF writer). False when the table holds
// no element or the device cannot be painted on. Folds the arc angles of the table, as every
// extents query does.
bool druckezeichnung(QPagedPaintDevice &geraet, editormodel::Elementtabelle &t, Druckmassstab massstab);

// True when the drawing at 1:1 fits the printable area of the device's page.
bool passtaufseite(const QPagedPaintDevice &geraet, editormodel::Elementtabelle &t);

// The print after the dialog: at 1:1 a drawing larger than the printable area is told and "An die
// Seite anpassen" is offered first; a failed print shows its message.
void drucke(QWidget *besitzer, QPagedPaintDevice &geraet, editormodel::Elementtabelle &t, Druckmassstab massstab);

// The print dialog with the choice between 1:1 and fitted to the page; prints unless cancelled.
void druckdialog(QWidget *besitzer, editormodel::Elementtabelle &t);

} // namespace editorwindow
