// The desktop services of the editor that its dialogs and its main window share: opening a document
// or web address with the desktop's opener, and the save dialog.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace editorservices {

// Runs `verb` on `datei` (a document or web address) through the desktop; true when the desktop's
// opener was started. `gescheitert` runs when the request fails, also later when the opener finds no
// program for the document (see platform::shellOpen); `empfaenger` is the window that waits for it.
bool shellstart(int32_t fenster, const QString& datei, const QString& verb, QObject* empfaenger = nullptr,
                const std::function<void()>& gescheitert = {});

// The save dialog over `hauptfenster`: `filter` in the "|" form, the dialog's title and starting
// folder, `datei` the proposed name. Returns the chosen path (also left in `datei`), or "" when the
// user cancels (`datei` then stays).
QString speicherdlg(QWidget* hauptfenster, const QString& filter, const QString& titel, const QString& ordner,
                    QString& datei);

} // namespace editorservices
