// The desktop services of the editor.
#include "dateidienste.h"

#include "filedialogs.h"
#include "shellopen.h"

namespace editorservices {

// The window number has no parameter name and plays no part; the other arguments pass through
// unchanged.
bool shellstart(int32_t, const QString& datei, const QString& verb, QObject* empfaenger,
                const std::function<void()>& gescheitert) {
    return platform::shellOpen(datei, verb, empfaenger, gescheitert);
}

QString speicherdlg(QWidget* hauptfenster, const QString& filter, const QString& titel, const QString& ordner,
                    QString& datei) {
    QString gewaehlt = platform::saveFileDialog(hauptfenster, filter, titel, ordner, datei);
    // Only a non-empty path overwrites the proposal, so callers should test the return value, not
    // `datei`, to recognise a cancel.
    if (!gewaehlt.isEmpty())
        datei = gewaehlt;
    return gewaehlt;
}

} // namespace editorservices
