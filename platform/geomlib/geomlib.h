/*
 * geomlib: the suite's own library of the outside geometry routines the editor and the layout program
 * load by name at run time: intersections of segments and circular arcs, and the point of a circle at
 * an angle in degrees.
 *
 * C linkage, every argument by address, results only through the arguments. D arguments are double,
 * flags int16_t: 1 means the point lies on both elements, 0 that there is no such point; every flag
 * is written on every call. Coordinates are model units with y upwards. Arc angles are radians,
 * counter-clockwise from start to end; any value is taken modulo 2 pi, a start above the end runs
 * through 0 and equal start and end angles (closer than 1e-10 modulo 2 pi) are a full circle.
 *
 * Rules of all intersection routines:
 * - a point at the very end of a segment or an arc counts as lying on it (within 1e-10 units);
 * - collinear overlapping segments, coincident or concentric circles, zero-length segments, radii of 0
 *   or less and values that are not finite give no point;
 * - a tangent contact gives its point once, in the first slot; flagged points come first;
 * - an unflagged point is written as (0, 0); the inputs are never changed.
 *
 * The routine kschnittpunkt bears the name of a routine of zev2 with other rules. Programs load both
 * libraries; this one is never linked directly but opened with dlopen and searched by dlsym on its
 * own handle (see geomlibladen.h), and its exports carry the version GEOMLIB, so that neither
 * library's kschnittpunkt can stand in for the other's.
 */
#ifndef GEOMLIB_H
#define GEOMLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Types of the four exports, as the loader finds them by name. */
typedef void geomlib_lschnittpunktn_t(double *x1, double *y1, double *x2, double *y2, double *x3,
                                       double *y3, double *x4, double *y4, double *x, double *y,
                                       int16_t *flag);
typedef void geomlib_klschnittpunktneu_t(double *x1, double *y1, double *x2, double *y2, double *cx,
                                          double *cy, double *r, double *a1, double *a2, double *ix1,
                                          double *iy1, int16_t *ok1, double *ix2, double *iy2,
                                          int16_t *ok2);
typedef void geomlib_kschnittpunkt_t(double *cx1, double *cy1, double *r1, double *a11, double *a12,
                                      double *cx2, double *cy2, double *r2, double *a21, double *a22,
                                      double *ix1, double *iy1, int16_t *ok1, double *ix2, double *iy2,
                                      int16_t *ok2);
typedef void geomlib_kdatdeg_t(double *cx, double *cy, double *r, double *winkel, double *x, double *y);

/* Rounding routines (rundung.cpp). An arc is five doubles: centre x, y, radius, start and end angle
 * (radians, counter-clockwise); a line four: x1, y1, x2, y2. Two elements meet where an end of each
 * lies within 0.001 in x and in y of the other (of several such pairs the closest). Flags: 0 done,
 * 1 refused; a refusing routine leaves every element, the radius and the type as they came in.
 * Fillets come back counter-clockwise; the arcs keep centre, radius and far angle, a line keeps its
 * far end and its orientation, and the junction ends of both are the fillet's end points (within
 * 1e-9). A fixed fillet radius (klrund, sround2, sround22x) comes back unchanged. Reshapes keep both
 * far ends (within 1e-9) and the junction of the arc they keep.
 *
 * getkl2   (arc, line, typ, winkel): typ 1 when they meet and are sound, else 0; winkel the bend in
 *          [0, pi] at the junction.
 * kliner   (arc, line, flag): the arc refitted through its far end, continuing the line without bend.
 * klrund   (arc, line, fcx, fcy, rr, fa1, fa2, flag): fillet of radius rr, both trimmed.
 * gettyp2  (A, B, typ, winkel): 0 no junction. The arcs run one way round when A's end meets B's
 *          start or A's start meets B's end: |typ| 1 (A's end to B's start) and 2 (A's start to B's
 *          end) when the junction turns the way both arcs turn, so that a fillet runs the same way
 *          round as both; 3 when it turns against them; 4 for start to start or end to end (an
 *          S-bend). Positive when the way from A to B turns left at the junction.
 * runde1b  (A, B, flag, typ) A kept, B refitted; runde2b both refitted on the bisector; runde3b B
 *          kept; runde3bc as runde2b, each new radius within half to twice the old; runde4b the
 *          shorter arc kept; runde4bc the longer kept. typ is not changed.
 * runder1c (A, B, fillet, flag = typ in): fillet of a chosen radius (the smaller arc radius halved
 *          until it fits with half of each arc kept); types +-1, +-2 only. sroundm1: any type but 0;
 *          the fillet's entry values are not read.
 * sround2  (A, B, fcx, fcy, rr, fa1, fa2, flag = typ in): fillet of radius rr, both trimmed; refuses
 *          typ 0. sround22x: the same for any typ. */
typedef void geomlib_getkl2_t(double *cx, double *cy, double *r, double *a1, double *a2, double *x1,
                              double *y1, double *x2, double *y2, int16_t *typ, double *winkel);
typedef void geomlib_kliner_t(double *cx, double *cy, double *r, double *a1, double *a2, double *x1,
                              double *y1, double *x2, double *y2, int16_t *flag);
typedef void geomlib_klrund_t(double *cx, double *cy, double *r, double *a1, double *a2, double *x1,
                              double *y1, double *x2, double *y2, double *fcx, double *fcy, double *rr,
                              double *fa1, double *fa2, int16_t *flag);
typedef void geomlib_gettyp2_t(double *cx1, double *cy1, double *r1, double *a11, double *a12,
                               double *cx2, double *cy2, double *r2, double *a21, double *a22,
                               int16_t *typ, double *winkel);
typedef void geomlib_runde_t(double *cx1, double *cy1, double *r1, double *a11, double *a12,
                             double *cx2, double *cy2, double *r2, double *a21, double *a22,
                             int16_t *flag, int16_t *typ);
typedef void geomlib_ausrundung_t(double *cx1, double *cy1, double *r1, double *a11, double *a12,
                                  double *cx2, double *cy2, double *r2, double *a21, double *a22,
                                  double *fcx, double *fcy, double *rr, double *fa1, double *fa2,
                                  int16_t *flag);

#define GEOMLIB_VERSION "GEOMLIB"

#ifdef __cplusplus
}
#endif

#endif
