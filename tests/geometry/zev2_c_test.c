/* Proves that zev2.h is plain C: a C program, which also includes the C library's math header,
 * calls a few routines of libzev2.so. Exits with 1 on a wrong result. */
#include "zev2.h"

#include <math.h>
#include <stdio.h>

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "zev2 C test failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1, w = -1;
    winkelx(&x1, &y1, &x2, &y2, &w);
    check(fabs(w - atan(1.0)) < 1e-15, "winkelx");

    double v = 0.125;
    int16_t n = 2;
    rounder(&v, &n);
    check(v == 0.12, "rounder");

    double bx1 = 320, by1 = -50, bx2 = 320, by2 = 700;
    int16_t off = -1;
    bilz(&bx1, &by1, &bx2, &by2, &off);
    check(off == 0 && fabs(by1) < 1e-9 && fabs(by2 - 479) < 1e-9, "bilz");

    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 10, lx3 = 0, ly3 = 0, lx4 = 10, ly4 = 0, r = 1;
    double cx = 0, cy = 0, a1 = 0, a2 = 0, dw = 0;
    int16_t err = -1, mode = 0;
    zev2_roundl(&lx1, &ly1, &lx2, &ly2, &lx3, &ly3, &lx4, &ly4, &r, &cx, &cy, &a1, &a2, &err, &dw, &mode);
    check(err == 0 && fabs(cx - 1) < 1e-9 && fabs(cy - 1) < 1e-9, "roundl");

    double sx1 = -2, sy1 = 0, sx2 = 2, sy2 = 0, kcx = 0, kcy = 0, kr = 1, ka1 = 0, ka2 = 1.5707963267948966;
    double ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    int16_t ok1 = -1, ok2 = -1;
    klschnittpunkt(&sx1, &sy1, &sx2, &sy2, &kcx, &kcy, &kr, &ka1, &ka2, &ix1, &iy1, &ok1, &ix2, &iy2, &ok2);
    check(ok1 == 1 && ok2 == 0 && fabs(ix1 - 1) < 1e-9, "klschnittpunkt");

    return failures == 0 ? 0 : 1;
}
