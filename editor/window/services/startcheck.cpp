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

// A second instance: wake the window named in wif.dat. Returns weiter only when wif.dat is empty.
Startentscheidung weckeErsteInstanz(const std::string& programmordner, const Instanzdienste& dienste) {
    if (dienste.findeFenster(kFenstertitel) == 0) {
        QCoreApplication::processEvents();
        return Startentscheidung::beenden;
    }
    std::filesystem::path wif = programfolder::workfilePath(programmordner, "wif.dat");
    if (!std::filesystem::exists(wif))
        return Startentscheidung::beenden;
    if (workfile::fileLength(wif) == 0)
        return Startentscheidung::weiter;
    workfile::LineReader in(wif);
    int32_t editorfenster = in.readLong();
    dienste.zeigeFenster(editorfenster);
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
