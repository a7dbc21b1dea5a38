// One run of the loader.
#include "lade.h"

#include "dxfdatei.h"
#include "dxfumsetzung.h"
#include "programfolder.h"
#include "workfile.h"

#include <fstream>
#include <iterator>

namespace dxfload {

std::string dxfpfad(const std::string& pardat) {
    // The explicit length 3 keeps the leading NUL in the search set; without it the literal would
    // end there and nothing would be cut. For "a.dxf", NUL, CR, LF the cut is at 5. With no
    // terminator, find_first_of gives npos and substr keeps everything.
    std::string pfad = pardat.substr(0, pardat.find_first_of(std::string("\0\r\n", 3)));
    return pfad;
}

Ladebericht lade(const std::string& programmordner) {
    Ladebericht b;
    const std::filesystem::path ziel = programfolder::workfilePath(programmordner, "projo.con");
    std::error_code ec;
    // Done before the first early return, so that no failure leaves an old projo.con to be
    // imported. The result in ec is ignored; the exists check below decides.
    std::filesystem::remove(ziel, ec);
    if (std::filesystem::exists(ziel)) {
        b.meldung = "Alte projo.con kann nicht gelöscht werden !";
        return b;
    }
    const std::filesystem::path pardat = std::filesystem::path(programmordner) / "par.dat";
    // Only a plain file: a pipe would never end.
    std::ifstream par;
    if (std::filesystem::is_regular_file(pardat, ec))
        par.open(pardat, std::ios::binary);
    if (!par.is_open()) {
        b.meldung = "par.dat nicht gefunden !";
        return b;
    }
    const std::string pfad = dxfpfad(std::string((std::istreambuf_iterator<char>(par)), std::istreambuf_iterator<char>()));
    if (pfad.empty()) {
        b.meldung = "Kein DXF-Dateiname in par.dat !";
        return b;
    }
    Lesergebnis gelesen = liesdxf(pfad);
    if (!gelesen.gelesen) {
        b.meldung = gelesen.meldung;
        return b;
    }
    const Ergebnis e = setzeum(gelesen.inhalt);
    // Copied before the size check, so that the report can name skipped entities even when the run
    // fails.
    b.uebersprungen = e.uebersprungen;
    if (e.zugross) {
        b.meldung = "Zu viele Elemente in der DXF-Datei !";
        return b;
    }
    try {
        schreibeprojocon(e, ziel);
    } catch (const workfile::WorkFileError&) {
        b.meldung = "projo.con kann nicht geschrieben werden !";
        return b;
    }
    // Set only after the write, so every early return reports failure with both counts at 0.
    b.erfolg = true;
    b.linien = e.linien.size();
    b.boegen = e.boegen.size();
    return b;
}

} // namespace dxfload
