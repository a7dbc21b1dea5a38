// Building blocks of the small dialogs: labelled boxes and buttons in a grid, the number form of
// the boxes.
#pragma once

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <limits>
#include <string>

#include "rahmen.h"

namespace editordialogs {

// A labelled box in row `zeile` of the grid (label in column `spalte`, box beside it).
QLineEdit *feld(QGridLayout *gitter, int zeile, int spalte, const QString &label, const QString &text = {});
QPushButton *knopf(QGridLayout *gitter, int zeile, int spalte, const QString &text);
// Number of a box by the work-file number rule.
double zahl(const QLineEdit *box);
// The computing buttons: basis + zusatz into `ziel`. A sum that is not finite or above `hoechstwert`
// is refused with the dialog's range message `bereich` and `ziel` keeps its text; false then.
bool setzesumme(QLineEdit *ziel, double basis, double zusatz, const Meldung &bereich,
                double hoechstwert = std::numeric_limits<double>::infinity());
// A value in the work-file number form.
QString zahlform(double wert);
// A value rounded to `stellen` decimals in the work-file number form.
QString zahlform(double wert, int stellen);

} // namespace editordialogs
