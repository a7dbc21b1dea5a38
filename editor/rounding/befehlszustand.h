// The command state of the contour editor's main window: the armed mouse command, its pick step,
// the picked objects and points, the marker display and the last mouse position in the drawing
// box. Shared by the main window, the drawing procedures and the reset of the interaction state.
// No Qt.
#pragma once

#include <cstdint>

namespace editorwindow {

struct Punkt {
    double x = 0, y = 0;
};

struct Objektbox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

struct Befehlszustand {
    int32_t befehlsmodus = 0; // armed command mode; 0 none
    int16_t befehlsart = 0;   // sub-code of the mode; -1 none
    int16_t klickschritt = 0; // pick step
    int16_t objekt1 = 0;
    int16_t objekt2 = 0;
    int16_t markobjekt = 0;
    Punkt klickpunkt1; // model units
    Punkt klickpunkt2;
    int32_t wahlelement1 = 0; // pick form: line index or 200000 + arc index
    int32_t wahlelement2 = 0;
    int16_t ersetzschritt = 0;
    int16_t schiebeobjekt = 0;
    Punkt schiebestart;
    Punkt schiebeziel;
    Objektbox objektbox;
    int16_t nurwahl = 0;
    int16_t markeranzeige = 0; // 0 none, 1 element end points, 2 marked points
    int16_t rundpanel = 0;     // 1 while the corner-rounding panel is open
    double verbindungsbreite = 0;
    int16_t verbindungsart = 0;
    Punkt mauspunkt; // picture units of the 640 x 480 picture model
};

} // namespace editorwindow
