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

#define GEOMLIB_VERSION "GEOMLIB"

#ifdef __cplusplus
}
#endif

#endif
