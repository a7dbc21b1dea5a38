// Geometry queries over the element table: extents of the drawing or of one object (and the view
// window that fits them), the box of one arc, sweeps, arc length, arc cosine, the highest contour
// number, the small-arc test, the editor's own segment intersection and the drawing of one segment.
// Angles of the table are degrees; the arguments of these routines are radians unless named *grad.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editormodel {

// Extents of all elements (modus 1 or 2) or the view window that shows them (modus 0). Folds the
// arc angles of the table into [0, 360] in place. An empty table leaves the outputs as passed in.
void minmaxall(Elementtabelle& t, double& xmin, double& ymin, double& xmax, double& ymax, int16_t modus);
// Extents of the elements of one object (angles folded likewise); zeros for an empty table,
// 1E50 / -1E50 when no element carries the number.
void minmaxobj(Elementtabelle& t, double& xmin, double& ymin, double& xmax, double& ymax, int16_t objekt);

void bogenbox(double cx, double cy, double r, double a1, double a2, double& bxmin, double& bymin,
              double& bxmax, double& bymax);
void bogenwinkel(double a1, double a2, double& sweep);
void bogenwinkelgrad(double a1, double a2, double& sweep);
void bogenlaenge(double r, double a1, double a2, double& laenge);
void arccos(double x, double& winkel);
void tausche(double& a, double& b);
// Highest contour number, -1 for an empty table.
void maxkontur(const Elementtabelle& t, int16_t& ergebnis);
// 0 when the arc is fit to keep, 1 when it is too small or otherwise unfit.
void kleinbogen(const Grenzwerte& g, double cx, double cy, double r, double a1, double a2, int16_t& flag);
// Intersection of two segments; touching at an end point is no intersection.
void linienschnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& treffer);
// One model segment into the drawing box through the view window, clipped to the picture.
void zeichnelinie(Modell& m, double x1, double y1, double x2, double y2, int32_t farbe);

} // namespace editormodel
