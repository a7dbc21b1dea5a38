// Drawing of the layout preview: the whole picture from the tables (paint), arcs as chords, clipped
// model segments, the pair markers and the inverted outline of the characters being moved. Model
// units are millimetres with y upwards; the picture box shows 640 x 480 units with y downwards.
#pragma once

#include "layoutmodel.h"
#include "textwerkzeuge.h"

#include <cstdint>

namespace platform {
class PictureBox;
}

namespace layout {

// The part of the layout shown in the preview.
struct Sichtfenster {
    double xmin = 0, xmax = 639, ymin = 0, ymax = 479;
};

// State of the preview shared by the window, its mouse modes and the drawing.
struct Vorschaustand {
    Sichtfenster sicht;
    int16_t mausmodus = 0;     // 0 none, 1 node, 2 pick a pair, 3 move the picked pair, 4 one spacing for all
    int16_t malsperre = 0;     // 1: paint draws nothing
    int16_t vorschauaktiv = 0; // 1 while a moved outline stands inverted in the picture
    double versatzx = 0, versatzy = 0; // offset of that outline
};

class Vorschau {
  public:
    Vorschau(platform::PictureBox &bild, Layoutmodell &m, Werkzeugstand &w, Vorschaustand &s)
        : bild_(bild), m_(m), w_(w), s_(s) {}

    void paint();
    // Arc in picture units, angles in radians counter-clockwise from a1 to a2, as 100 chords.
    void kreis(double cx, double cy, double r, double a1, double a2, int farbe);
    // Model segment, mapped and clipped into the picture.
    void zeichnelinie(double x1, double y1, double x2, double y2, int farbe);
    void zeigemarken();
    // Outline of character n shifted by (dx, dy), inverted, so that a second call removes it.
    void zeichnezeichen(int32_t n, double dx, double dy);
    void zeichnespline(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2, double dx,
                       double dy);

    // The picture point of a model point and back.
    void zumBild(double wx, double wy, double &px, double &py) const;
    void zumModell(double px, double py, double &wx, double &wy) const;
    // A model length as picture units.
    double bildlaenge(double r) const;

  private:
    bool ansichtGueltig();
    void pruefeGebogene();
    void zeichneFuehrung();
    void zeichneUmrisse();
    void zeichneStege();
    void zeichneVerbindungen();
    void zeichneVerschiebung();
    void modellbogen(double cx, double cy, double r, double a1, double a2, int farbe);
    void sehne(double x1, double y1, double x2, double y2, int farbe);

    platform::PictureBox &bild_;
    Layoutmodell &m_;
    Werkzeugstand &w_;
    Vorschaustand &s_;
};

// Highest pair number 2 .. zeichenanzahl that is picked, 0 when none is.
int32_t gewaehltesPaar(const Layoutmodell &m, const Werkzeugstand &w);

} // namespace layout
