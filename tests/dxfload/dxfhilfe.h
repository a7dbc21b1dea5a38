// Helpers of the loader tests: a program folder of their own with a copy of the loader, par.dat,
// projo.con read back, the loader run as a program, and a comparison with tolerance.
#pragma once

#include "dxfumsetzung.h"

#include <filesystem>
#include <string>

namespace dxftest {

// A fresh program folder with workfiles/ (and, on request, a copy of the loader program).
std::filesystem::path neuerordner(const std::string& name, bool mitprogramm = false);
// Writes par.dat as the editor does: the path, one NUL, CR LF.
void schreibepardat(const std::filesystem::path& ordner, const std::filesystem::path& dxf);
std::string liesdatei(const std::filesystem::path& datei);
// projo.con read back into lines and arcs (throws on a malformed file).
dxfload::Ergebnis liesprojocon(const std::filesystem::path& datei);
// Runs <ordner>/load 1 without waiting for "Ok"; its exit code.
int starteloader(const std::filesystem::path& ordner);

// "" when both hold the same lines and arcs (in any order) within `toleranz`, else what differs.
// Arcs are compared by centre, radius, start point and end point.
std::string vergleiche(const dxfload::Ergebnis& ist, const dxfload::Ergebnis& soll, double toleranz);

} // namespace dxftest
