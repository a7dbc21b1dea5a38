// One run of the loader without its window: the DXF path from par.dat, the file read and converted,
// projo.con written. No Qt.
#pragma once

#include <map>
#include <string>

namespace dxfload {

struct Ladebericht {
    bool erfolg = false;
    // Why nothing was written, when not `erfolg`.
    std::string meldung;
    std::size_t linien = 0, boegen = 0;
    std::map<std::string, long> uebersprungen;
};

// The DXF path of par.dat's bytes: the first line up to its NUL (or its end); blanks are kept.
std::string dxfpfad(const std::string& pardat);

// Removes an old <programmordner>workfiles/projo.con, reads <programmordner>par.dat and the DXF file
// it names, and writes the new projo.con. On failure no projo.con exists afterwards.
Ladebericht lade(const std::string& programmordner);

} // namespace dxfload
