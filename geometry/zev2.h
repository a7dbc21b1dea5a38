/*
 * zev2: the suite's library of plane geometry on lines and circular arcs.
 *
 * C linkage. Every argument is passed by address and may be read and rewritten; no routine returns a
 * value. D arguments are double, I arguments int16_t (flags: 1 yes, 0 no). Coordinates are model
 * units with y upwards unless a routine says otherwise; angles are radians, counter-clockwise from the
 * positive x axis, and an arc runs counter-clockwise from its start angle to its end angle.
 * The library keeps no state and never lets a floating-point fault escape.
 */
#ifndef ZEV2_H
#define ZEV2_H

#include <stdint.h>

#if defined(ZEV2_BUILDING)
#define ZEV2_API __attribute__((visibility("default")))
#else
#define ZEV2_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Elementary routines. */
ZEV2_API void winkelx(double *x1, double *y1, double *x2, double *y2, double *w);
ZEV2_API void winkelxb(double *x1, double *y1, double *x2, double *y2, double *w);
ZEV2_API void differenz(double *x1, double *y1, double *x2, double *y2, double *d);
ZEV2_API void kdaten(double *cx, double *cy, double *r, double *a, double *x, double *y);
ZEV2_API void kdaten2(double *cx, double *cy, double *r, double *a, double *x, double *y);
ZEV2_API void rounder(double *x, int16_t *n);
ZEV2_API void mpause(double *sec);

/* Picture model of 640 x 480 units, y downwards, and clipping. */
ZEV2_API void ersatz1(double *px, double *py, double *wx, double *wy, double *xmin, double *xmax,
                      double *ymin, double *ymax);
ZEV2_API void ersatz2(double *px, double *py, double *wx, double *wy, double *xmin, double *xmax,
                      double *ymin, double *ymax);
ZEV2_API void bilz(double *x1, double *y1, double *x2, double *y2, int16_t *off);

/* Scaling and rotation. */
ZEV2_API void lskalieren(double *x0, double *y0, double *sx, double *sy, double *x1, double *y1,
                         double *x2, double *y2);
ZEV2_API void kskalieren(double *x0, double *y0, double *sx, double *sy, double *r, double *cx,
                         double *cy, double *a1, double *a2);
ZEV2_API void drehlinie(double *px, double *py, double *w, double *x1, double *y1, double *x2,
                        double *y2);
ZEV2_API void drehkreis(double *px, double *py, double *w, double *cx, double *cy, double *r,
                        double *a1, double *a2);

/* Circle through three points; best arc from A to C near B matching a direction. */
ZEV2_API void rech(double *x1, double *y1, double *x2, double *y2, double *cx, double *cy, double *a1,
                   double *a2, double *r, double *x3, double *y3);
ZEV2_API void comparer(double *xa, double *ya, double *xb, double *yb, double *xc, double *yc,
                       double *w, double *cx, double *cy, double *r, double *a1, double *a2);

/* Intersections. */
ZEV2_API void lschnittpunkt(double *x1, double *y1, double *x2, double *y2, double *x3, double *y3,
                            double *x4, double *y4, double *sx, double *sy, int16_t *hit);
ZEV2_API void klschnittpunkt(double *x1, double *y1, double *x2, double *y2, double *cx, double *cy,
                             double *r, double *a1, double *a2, double *ix1, double *iy1,
                             int16_t *ok1, double *ix2, double *iy2, int16_t *ok2);
ZEV2_API void kschnittpunkt(double *cx1, double *cy1, double *r1, double *a11, double *a12,
                            double *cx2, double *cy2, double *r2, double *a21, double *a22,
                            double *ix1, double *iy1, int16_t *ok1, double *ix2, double *iy2,
                            int16_t *ok2);

/* Fillets. */
/* The export roundl bears the name of the C library's roundl(long double). It is declared as
 * zev2_roundl so that a source file can include <math.h> too; its symbol in libzev2.so is roundl. */
ZEV2_API void zev2_roundl(double *x1, double *y1, double *x2, double *y2, double *x3, double *y3,
                          double *x4, double *y4, double *r, double *cx, double *cy, double *a1,
                          double *a2, int16_t *err, double *dw, int16_t *mode) __asm__("roundl");
ZEV2_API void roundkl(double *cx, double *cy, double *r, double *a1, double *a2, double *x1,
                      double *y1, double *x2, double *y2, double *rr, double *fcx, double *fcy,
                      double *fa1, double *fa2, int16_t *err);
ZEV2_API void roundkk(double *cx1, double *cy1, double *r1, double *a11, double *a12, double *cx2,
                      double *cy2, double *r2, double *a21, double *a22, double *fcx, double *fcy,
                      double *rr, double *fa1, double *fa2, int16_t *err);

#ifdef __cplusplus
}
#endif

#endif
