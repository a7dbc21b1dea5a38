// Drawing procedures of the editor's drawing box: the redraw of the whole drawing with its colours
// and markers, arcs as polylines, quadratic curves, the view changes of the view buttons and the
// wheel, and the size display. No Qt: the picture is reached through `Zeichenflaeche` and the
// model's own segment routine.
//
// Picture units: 640 x 480, x to the right, y downwards. Model units: millimetres, y upwards.
#pragma once

#include "befehlszustand.h"
#include "elementtabelle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace editorwindow {

// The drawing surface of the drawing box, in picture units and palette colours.
class Zeichenflaeche {
  public:
    virtual ~Zeichenflaeche() = default;
    virtual void loesche() = 0;
    virtual void linie(double x1, double y1, double x2, double y2, int32_t farbe) = 0;
    // Outline of the box with the corners (x1, y1) and (x2, y2).
    virtual void rahmen(double x1, double y1, double x2, double y2, int32_t farbe) = 0;
    // Text with its top-left corner at (x, y) in an 8-point font.
    virtual void text(double x, double y, const std::string &s, int32_t farbe) = 0;
};

// Palette colours of the drawing.
namespace farbe {
constexpr int32_t schwarz = 0;
constexpr int32_t dunkelblau = 1;
constexpr int32_t gruen = 2;
constexpr int32_t dunkelcyan = 3;
constexpr int32_t rot = 4;
constexpr int32_t hellgrau = 7;
constexpr int32_t hellblau = 9;
constexpr int32_t hellrot = 12;
} // namespace farbe

enum class Malergebnis {
    gemalt,
    ueberlauf,  // the view failed its check and was reset; nothing was drawn
    abgebrochen // the view cannot be mapped (no height); the redraw stopped
};

// Clears the picture and draws the drawing with its highlights and markers. Arc angles of 360
// degrees or more are folded once and stored back.
Malergebnis paint(editormodel::Modell &m, const Befehlszustand &z, Zeichenflaeche &f);

// One arc in picture units as a polyline; w1, w2 in radians, counter-clockwise from w1 to w2.
void kreis(Zeichenflaeche &f, double Xm, double Ym, double R, double w1, double w2, int32_t qc);

// Quadratic Bezier curve in model units drawn as `Number` segments through `segment`. A count
// outside 1..1000 draws nothing and answers false.
using Segmentroutine = std::function<void(double x1, double y1, double x2, double y2, int32_t farbe)>;
bool Quadratic(int32_t Number, double x1, double y1, double x2, double y2, double X3, double Y3,
               int32_t farbe, const Segmentroutine &segment);

// The view of the whole drawing (the default view for an empty drawing).
void ganzesicht(editormodel::Modell &m);
// View buttons: half / double the view about its centre. False when the limit keeps the old view.
bool zoomrein(editormodel::Sichtfenster &f);
bool zoomraus(editormodel::Sichtfenster &f);
// Wheel: half the view / 2.2 times the view about the model point (wx, wy).
bool radrein(editormodel::Sichtfenster &f, double wx, double wy);
bool radraus(editormodel::Sichtfenster &f, double wx, double wy);

// Size display of the drawing.
struct Groesse {
    bool leer = true;
    double breite = 0; // unrounded
    double hoehe = 0;
    int32_t objekte = 0; // object numbers 0 and up that are in use
};
Groesse groesse(editormodel::Elementtabelle &t);

// A value rounded to 2 decimals (halves to even) in the work-file number form; empty for a value
// that has none (infinite extents of a drawing whose coordinates reach the limits of a Double).
std::string zweistellig(double wert);

} // namespace editorwindow
