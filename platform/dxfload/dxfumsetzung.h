// Conversion of a read DXF drawing into the lines and arcs of projo.con, the file the editor's DXF
// import reads, and the writing of that file. Plain C++, no Qt, no DXF library.
//
// Every entity of the model space is taken in world coordinates: object coordinate systems whose
// extrusion points down are mirrored, block references are expanded with their insertion point,
// scale, rotation and column/row array, nested to any depth. Polylines give a line per straight
// segment and an arc per bulged one. What cannot become lines and arcs is counted by name.
//
// projo.con: line count, arc count; per line x1, x2, y1, y2 and three unused lines; per arc centre x,
// centre y, radius, start angle, end angle (degrees, counter-clockwise, in [0, 360); a full circle
// 0 to 360) and three unused lines. Numbers in the work-file number form, CR LF.
#pragma once

#include "dxfinhalt.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dxfload {

struct Strecke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Kreisbogen {
    double mx = 0, my = 0, radius = 0;
    double start = 0, ende = 0; // degrees
};

struct Ergebnis {
    std::vector<Strecke> linien;
    std::vector<Kreisbogen> boegen;
    // Entities that could not be converted: name -> count.
    std::map<std::string, long> uebersprungen;
    // Set when the drawing would give more elements than any import can take; the lists are then cut.
    bool zugross = false;
};

// Most elements the conversion produces before it gives up (far above what the editor takes).
constexpr std::size_t hoechstelemente = 2'000'000;
// Most entities visited while expanding block references (references of empty blocks included).
constexpr std::size_t hoechstebesuche = 2'000'000;
// Deepest nesting of block references followed.
constexpr int hoechstetiefe = 64;

Ergebnis setzeum(const DxfInhalt& inhalt);

// Folds an angle in degrees into [0, 360).
double faltegrad(double grad);

// The text of projo.con for the result.
std::string projocon(const Ergebnis& e);
// Writes projo.con through a temporary file and a rename; throws workfile::WorkFileError on failure.
void schreibeprojocon(const Ergebnis& e, const std::filesystem::path& datei);

} // namespace dxfload
