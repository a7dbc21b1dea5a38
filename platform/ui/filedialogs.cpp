// Open and save dialogs with converted filters.
#include "filedialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

// Turns "|" filters into Qt name filters and runs the dialogs with them. filterEntries() splits
// the text into pairs, nameFilters() joins each pair into one Qt string, and prepare() hands these
// to the dialog. Each public dialog function sets its mode first, then calls prepare(), then
// run(), which shows the dialog and returns the path.
QString qtPatterns(const QString& pattern) {
    QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.trimmed();
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// An empty filter or a blank folder leaves the dialog's own default in place.
void prepare(QFileDialog& dialog, const QString& barFilter, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters = nameFilters(barFilter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!folder.trimmed().isEmpty())
        dialog.setDirectory(folder.trimmed());
}

QString run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first().trimmed();
}

} // namespace

// "A|*.a|B" becomes "A|*.a|B|" and splits into A, *.a, B and an empty item: the first pair is
// kept, the second ends the list. An empty filter gives no entries.
QList<FilterEntry> filterEntries(const QString& barFilter) {
    QString text = barFilter;
    if (!text.endsWith(QLatin1Char('|')))
        text += QLatin1Char('|');
    QStringList items = text.split(QLatin1Char('|'));
    QList<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        if (items[i].isEmpty() || items[i + 1].isEmpty())
            break;
        entries.append({items[i], items[i + 1]});
    }
    return entries;
}

QStringList nameFilters(const QString& barFilter) {
    QStringList filters;
    for (const FilterEntry& e : filterEntries(barFilter)) {
        QString patterns = qtPatterns(e.pattern);
        if (patterns.isEmpty())
            continue;
        // mid(1) below drops the leading blank for the comparison: "DXF-Dateien (*.dxf)" stays as
        // it is, while "Alle Dateien" with *.* becomes "Alle Dateien (*.*)".
        QString suffix = QLatin1String(" (") + patterns + QLatin1Char(')');
        // A description that already names its patterns is kept as it is.
        filters.append(e.description.endsWith(suffix.mid(1)) ? e.description : e.description + suffix);
    }
    return filters;
}

QString saveFileDialog(QWidget* owner, const QString& barFilter, const QString& title, const QString& folder,
                       const QString& proposedName) {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, barFilter, folder);
    // The name is proposed after the filters, which would otherwise change its extension.
    QString name = proposedName.trimmed();
    if (!name.isEmpty())
        dialog.selectFile(name);
    return run(dialog);
}

QString saveFileDialog(QWidget* owner, const QString& barFilter, const QString& title, const QString& folder,
                       const QString& proposedName, int& filterIndex) {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, barFilter, folder);
    const QStringList filters = nameFilters(barFilter);
    // The index counts in the list from nameFilters(); one outside it leaves the dialog's first
    // choice.
    if (filterIndex >= 0 && filterIndex < filters.size())
        dialog.selectNameFilter(filters[filterIndex]);
    QString name = proposedName.trimmed();
    if (!name.isEmpty())
        dialog.selectFile(name);
    const QString chosen = run(dialog);
    // Read after the dialog has closed, and also when it was cancelled. It becomes -1 when the
    // filter in use is not in the list, as with an empty barFilter.
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return chosen;
}

QString openFileDialog(QWidget* owner, const QString& barFilter, const QString& title,
                       const QString& folder) {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog, barFilter, folder);
    return run(dialog);
}

} // namespace platform
