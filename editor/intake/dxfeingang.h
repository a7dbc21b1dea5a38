// Entry of the DXF import: the information box shown first, the open dialog for the DXF file, the
// check of the chosen name, par.dat for the loader and the import box that runs the loader.
// (Reading the loader's result into the drawing comes with the import itself.)
#pragma once

#include "elementtabelle.h"

#include <QString>

#include <string>

class QWidget;

namespace editorintake {

// The "Import DXF" information box, modal, closed by "Ok".
void form104(QWidget *owner);

// Open dialog with a filter in the "|" form. The chosen path followed by one NUL character, or "" when
// the dialog is cancelled.
QString fOpenDlgdxf(QWidget *owner, const QString &filter, const QString &titel, const QString &name);

// True for a dialog result longer than 3 characters whose 4 characters before the closing NUL read
// ".DXF" in any case.
bool istdxfname(const QString &ergebnis);

// Writes <programmordner>par.dat: the dialog result (with its NUL) as one line, CR LF. False when the
// file could not be written.
bool schreibepardat(const std::string &programmordner, const QString &ergebnis);

// The import box: starts the loader "load.exe 1" from the program folder and lets window events run
// while a window titled "Load DXF" exists.
void form377(QWidget *owner, editormodel::Modell &m, const std::string &programmordner);

} // namespace editorintake
