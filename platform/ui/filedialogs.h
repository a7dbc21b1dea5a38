// Open and save dialogs. Filters come in the "|" form of the programs: description|pattern pairs,
// for example "DXF-Dateien (*.dxf)|*.dxf|Alle Dateien|*.*"; several patterns of one entry are
// separated by ";".
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

struct FilterEntry {
    QString description;
    QString pattern;
};

// The description/pattern pairs of a "|" filter. A missing final "|" is supplied; an entry without
// a pattern ends the list.
QList<FilterEntry> filterEntries(const QString& barFilter);
// The same as the name filters of a Qt file dialog ("description (pattern1 pattern2)").
QStringList nameFilters(const QString& barFilter);

// Save dialog owned by `owner`: starts in `folder` with `proposedName`, asks before overwriting an
// existing file. Returns the chosen path without surrounding blanks, or "" when cancelled.
QString saveFileDialog(QWidget* owner, const QString& barFilter, const QString& title, const QString& folder,
                       const QString& proposedName);
// The same; `filterIndex` chooses the filter shown first and receives the one in use when the dialog
// closed (0 for the first entry of the filter).
QString saveFileDialog(QWidget* owner, const QString& barFilter, const QString& title, const QString& folder,
                       const QString& proposedName, int& filterIndex);
// Open dialog for one existing file; the chosen path, or "" when cancelled.
QString openFileDialog(QWidget* owner, const QString& barFilter, const QString& title, const QString& folder);

} // namespace platform
