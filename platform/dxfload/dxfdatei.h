// DXF files in and out through the DXF library: reading a text DXF into the loader's entity lists,
// writing lines and arcs as a DXF drawing. The library's types stay inside dxfdatei.cpp. No Qt.
#pragma once

#include "dxfinhalt.h"
#include "dxfumsetzung.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dxfload {

struct Lesergebnis {
    bool gelesen = false;
    // Why the file could not be read (the system's own message), when not `gelesen`.
    std::string meldung;
    DxfInhalt inhalt;
};

// Reads a text DXF. The whole file is checked first: a missing, empty, binary, malformed or
// truncated file gives a message and no entities.
Lesergebnis liesdxf(const std::filesystem::path& datei);

enum class DxfVersion { r12, r2000 };

// Writes every line as LINE and every arc as ARC (an arc whose start and end angle agree, a full turn,
// as CIRCLE) on layer 0, millimetres, through a temporary file and a rename. False with a message
// when the file could not be written.
bool schreibedxf(const std::filesystem::path& datei, const std::vector<Strecke>& linien,
                 const std::vector<Kreisbogen>& boegen, DxfVersion version, std::string& meldung);

} // namespace dxfload
