// What the loader keeps of a DXF file before it converts it: the drawable entities of the model space
// and of every block definition, in file order, with their own coordinate systems still in place.
// Plain C++, neither Qt nor the DXF library (its types stay in dxfdatei.cpp).
//
// Units are the drawing's own (millimetres as drawn, no scaling). Angles in degrees, counter-clockwise.
// LINE end points are world coordinates; ARC, CIRCLE, LWPOLYLINE, 2D POLYLINE and INSERT points lie in
// the entity's object coordinate system, given by its extrusion direction.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace dxfload {

struct Punkt {
    double x = 0, y = 0;
};

// Extrusion direction of an entity (group codes 210/220/230); (0, 0, 1) is the plain XY plane.
struct Extrusion {
    double x = 0, y = 0, z = 1;
};

struct DxfLinie {
    Punkt a, b;
};

// ARC (start and end angle, counter-clockwise) or CIRCLE (`kreis`, angles unused).
struct DxfBogen {
    Punkt mitte;
    double radius = 0;
    double start = 0, ende = 0;
    bool kreis = false;
    Extrusion extrusion;
};

// One vertex of a polyline: its point and the bulge of the segment that starts at it
// (tan of a quarter of the included angle; positive: counter-clockwise).
struct Scheitel {
    Punkt p;
    double bulge = 0;
};

// LWPOLYLINE or POLYLINE. A 3D polyline has world coordinates and no bulges.
struct DxfPolylinie {
    std::vector<Scheitel> scheitel;
    bool geschlossen = false;
    bool raum3d = false;
    Extrusion extrusion;
};

// INSERT of a block: insertion point, scale, rotation (degrees) and the column/row array.
struct DxfEinfuegung {
    std::string block;
    Punkt ort;
    double sx = 1, sy = 1;
    double winkel = 0;
    int spalten = 1, zeilen = 1;
    double spaltenabstand = 0, zeilenabstand = 0;
    Extrusion extrusion;
};

// An entity the loader cannot turn into lines and arcs, by the name it is reported under.
struct DxfUebersprungen {
    std::string name;
};

using DxfElement = std::variant<DxfLinie, DxfBogen, DxfPolylinie, DxfEinfuegung, DxfUebersprungen>;

struct DxfBlock {
    Punkt basis;
    std::vector<DxfElement> elemente;
};

struct DxfInhalt {
    std::vector<DxfElement> modellbereich;
    std::map<std::string, DxfBlock> bloecke;
};

} // namespace dxfload
