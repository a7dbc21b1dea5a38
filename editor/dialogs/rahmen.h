// The frames around the drawing: rounded rectangles, ellipses of 40 arcs and circles, with the input
// checks of their dialogs, the boundary ellipse and the enclosing circle that the dialogs propose,
// the preview (frames shown, table and undo history unchanged) and the draw. No Qt.
#pragma once

#include "elementtabelle.h"
#include "meldungssymbol.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace editordialogs {

// A refused input: the message box the dialog shows.
struct Meldung {
    std::string text;
    std::string titel;
    quenzel::Symbol symbol = quenzel::Symbol::kritisch;
};

struct Punkt {
    double x = 0, y = 0;
};

// Centre of the ellipse and circle frames; written by the boundary computation of either dialog,
// read by their preview and draw; it keeps its value after the dialogs close.
Punkt &rahmenmitte();

// Number of a text box by the work-file number rule (empty or non-numeric text reads 0).
double boxzahl(const std::string &text);
// A value rounded to `stellen` decimals (halves to even).
double gerundet(double wert, int16_t stellen);

// The range message of each frame dialog. It also refuses a value that the dialog's computing buttons
// would make too large for a number (not finite).
enum class Rahmenart { rechteck, ellipse, kreis };
Meldung bereichsmeldung(Rahmenart art);
// Largest circle diameter of the circle frames.
constexpr double kreismax = 6000;

// Runs `anhaengen` (which appends frame elements), then `zeigen` (size display and view), and sets
// both counts back: the frames leave the drawing again, the undo history is not touched.
void vorschau(editormodel::Elementtabelle &t, const std::function<void()> &anhaengen,
              const std::function<void()> &zeigen);

// ---- rectangle frames --------------------------------------------------------------------------

// The twelve boxes of the rectangle dialog (wert 0 .. 11, see the dialog for the meaning).
using Rechteckboxen = std::array<double, 12>;

// The checks of preview and draw, in their order; the first refusal.
std::optional<Meldung> pruefeRechteck(const Rechteckboxen &w);
// One frame of width b, height h and corner radius r centred on (cx, cy): four lines, then four
// quarter arcs when r is not 0.
void haengerechteck(editormodel::Elementtabelle &t, double cx, double cy, double b, double h, double r,
                    int16_t kontur, int16_t objekt);
// Frame 1 and, when b2 and h2 are both above 0, frame 2, centred on the drawing's extents.
void haengerechtecke(editormodel::Elementtabelle &t, const Rechteckboxen &w, int16_t kontur, int16_t objekt);
// The draw after the checks: undo step, both frames as one new object, contour analysis. Should the
// draw fail on the way, the undo step is taken back (the drawing as before) and the message of the
// unexpected error comes back; so with ellipsea and zeichnekreise.
std::optional<Meldung> zeichnerechtecke(editormodel::Modell &m, const Rechteckboxen &w);

// ---- ellipse frames ----------------------------------------------------------------------------

// Number of arcs of one ellipse.
constexpr int ellipsenboegen = 40;

// The ellipse of semi-axes a (horizontal) and b (vertical) about (cx, cy) as 40 closed arcs (angles
// in degrees).
std::vector<editormodel::Bogen> rechneel(double cx, double cy, double a, double b);

// Boundary ellipse: keeps cx and a, fits cy and b to the drawing's upper and lower outline. False
// (nothing changed) when a or b is not above 0: there is no ellipse to fit.
bool ellipsengrenze(const editormodel::Elementtabelle &t, double cx, double &cy, double a, double &b);

// Checks of preview and draw: the equality checks, then the range checks.
std::optional<Meldung> pruefeEllipsen(double ra, double rb, double ra2, double rb2);
// Appends ellipse 1 and, when ra2 and rb2 are both above 0, ellipse 2 about `rahmenmitte`.
void haengeellipsen(editormodel::Elementtabelle &t, double ra, double rb, double ra2, double rb2);
// The draw (after the checks): undo step, drawing set aside, ellipses in the working scale with the
// arc checks, drawing merged back around them. A refusal of the arc checks comes back as the message;
// the drawing is then back as before (the undo step stays).
std::optional<Meldung> ellipsea(editormodel::Modell &m, double ra, double rb, double ra2, double rb2);

// ---- circle frames -----------------------------------------------------------------------------

// Approximate smallest circle around the drawing, its centre within m of (x0, y0), m the larger of
// hx and hy. r = -1 when none is found (cx, cy then unchanged).
void rkreis(const editormodel::Elementtabelle &t, double x0, double y0, double hx, double hy, double &cx,
            double &cy, double &r);
// Preview check; draw checks (equality first).
std::optional<Meldung> pruefeKreisvorschau(double d1, double d2);
std::optional<Meldung> pruefeKreise(double d1, double d2);
// Two half-circle arcs per diameter above 0 about `rahmenmitte`.
void haengekreise(editormodel::Elementtabelle &t, double d1, double d2);
// The draw after the checks: undo step, drawing set aside, circles, drawing merged back.
std::optional<Meldung> zeichnekreise(editormodel::Modell &m, double d1, double d2);

} // namespace editordialogs
