// The start-up check of the editor.
#include "startcheck.h"

#include "programfolder.h"
#include "workfile.h"

#include "windows.h"

#include <QCoreApplication>

#include <filesystem>

namespace editorservices {

namespace {

// The main window's title, by which a second start finds the first.
const QString kFenstertitel = QStringLiteral("QUENZEL");
// The one start argument the editor accepts.
constexpr const char* kStartargument = "velt";

// A second instance: wake the hidden editor and end; only an empty wif.dat lets it go on starting.
// The window named in wif.dat is shown; when the file is missing or unreadable, or names no window
// that can be shown, the window found by its title is: a lettering program that could not keep
// wif.dat must still be able to bring the editor back.
Startentscheidung weckeErsteInstanz(const std::string& programmordner, const Instanzdienste& dienste) {
    const int32_t gefunden = dienste.findeFenster(kFenstertitel);
    if (gefunden == 0) {
        QCoreApplication::processEvents();
        return Startentscheidung::beenden;
    }
    const std::filesystem::path wif = programfolder::workfilePath(programmordner, "wif.dat");
    int32_t editorfenster = 0;
    try {
        if (std::filesystem::exists(wif)) {
            if (workfile::fileLength(wif) == 0)
                return Startentscheidung::weiter;
            workfile::LineReader in(wif);
            editorfenster = in.readLong();
        }
    } catch (const std::exception&) {
        editorfenster = 0;
    }
    if (editorfenster == 0 || !dienste.zeigeFenster(editorfenster))
        dienste.zeigeFenster(gefunden);
    QCoreApplication::processEvents();
    return Startentscheidung::beenden;
}

} // namespace

Instanzdienste Instanzdienste::plattform() {
    return {platform::anotherInstanceRunning, platform::findWindow, platform::showWindowByHandle};
}

Startentscheidung startcheck(const QStringList& argumente, std::string& programmordner, topdat::TopDat& top,
                             const Instanzdienste& dienste) {
    try {
        programfolder::holepfad(programmordner);
        topdat::read(programfolder::workfilePath(programmordner, "top.dat"), top);
        if (dienste.andereInstanz())
            return weckeErsteInstanz(programmordner, dienste);
        std::string befehlszeile = argumente.join(QLatin1Char(' ')).toStdString();
        programfolder::ohneleer(befehlszeile);
        return befehlszeile == kStartargument ? Startentscheidung::weiter : Startentscheidung::beenden;
    } catch (const std::exception&) {
        return Startentscheidung::beenden;
    }
}

} // namespace editorservices
