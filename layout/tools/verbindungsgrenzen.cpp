// Limits of the connecting bar at the outer characters: the outline pieces of a character crossing
// the bar's border, and the outline points lying inside the bar (an odd number of crossings both of a
// downward and of a rightward probe). Works on the raw bar, every piece whatever its status.
#include "verbindung.h"

#include "konturstuecke.h"
#include "sampling.h"
#include "geomlibladen.h"

#include <cmath>
#include <vector>

namespace layout {

namespace {

constexpr double gradzubogen = 0.0174532925199433;
constexpr int32_t kurvenschritte = 20;   // pieces and steps of a curve
constexpr double sondeunten = 1000;      // length of the downward probe
constexpr double sonderechts = 20000;    // length of the rightward probe
constexpr double beruehrung = 0.00001;   // the two points of a touch agree this closely in x and y

const Konturpunkt &punkt(const Layoutmodell &m, int32_t i) {
    static const Konturpunkt leer{};
    return i >= 0 && i < m.punktanzahl ? m.konturpunkte[i] : leer;
}

// Outline points of character nummer: line starts, 21 points per curve, contour ends.
void punkteVon(const Layoutmodell &m, int32_t nummer, std::vector<float> &xs, std::vector<float> &ys, int32_t &anzahl) {
    for (int16_t durchgang = 0; durchgang < 2; ++durchgang) {
        if (durchgang == 1) {
            xs.assign(static_cast<std::size_t>(anzahl) + 3, 0.0f);
            ys.assign(static_cast<std::size_t>(anzahl) + 3, 0.0f);
            anzahl = 0;
        }
        auto nimm = [&](const Konturpunkt &p) {
            if (durchgang == 1) {
                xs[anzahl] = static_cast<float>(p.x);
                ys[anzahl] = static_cast<float>(p.y);
            }
            ++anzahl;
        };
        for (int32_t i = 0; i < m.punktanzahl;) {
            const Konturpunkt &p = m.konturpunkte[i];
            if (p.zeichen != nummer) {
                ++i;
            } else if (p.code == linienanfang) {
                nimm(p);
                ++i;
            } else if (p.code == kurvenanfang) {
                const Konturpunkt &c = punkt(m, i + 1), &e = punkt(m, i + 2);
                schnitthilfe(kurvenschritte, p.x, p.y, c.x, c.y, e.x, e.y, xs, ys, anzahl, durchgang);
                i += 3;
            } else if (p.code == konturende) {
                nimm(p);
                i += 2;
            } else {
                ++i;
            }
        }
    }
}

// Calls f(ix, iy) for every crossing of the segment with the bar: lines first, then each arc's
// points with flag 1.
template <class F>
void schnitte(const Verbindungsstege &v, double x1, double y1, double x2, double y2, F &&f) {
    for (int k = 0; k < v.linienanzahl; ++k) {
        const Steglinie &l = v.linien[k];
        double ix = 0, iy = 0;
        int16_t treffer = 0;
        geomlib::lschnittpunktn(x1, y1, x2, y2, l.x1, l.y1, l.x2, l.y2, ix, iy, treffer);
        if (treffer == 1)
            f(ix, iy);
    }
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const Stegbogen &b = v.boegen[k];
        double ax = 0, ay = 0, bx = 0, by = 0;
        int16_t ok1 = 0, ok2 = 0;
        geomlib::klschnittpunktneu(x1, y1, x2, y2, b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, ax, ay, ok1, bx,
                          by, ok2);
        if (ok1 == 1)
            f(ax, ay);
        if (ok2 == 1)
            f(bx, by);
    }
}

// Number of crossings of the probe with the bar; a touch of an arc (both points alike) counts once.
int32_t zaehle(const Verbindungsstege &v, double x1, double y1, double x2, double y2) {
    int32_t n = 0;
    for (int k = 0; k < v.linienanzahl; ++k) {
        const Steglinie &l = v.linien[k];
        double ix = 0, iy = 0;
        int16_t treffer = 0;
        geomlib::lschnittpunktn(x1, y1, x2, y2, l.x1, l.y1, l.x2, l.y2, ix, iy, treffer);
        n += treffer == 1;
    }
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const Stegbogen &b = v.boegen[k];
        double ax = 0, ay = 0, bx = 0, by = 0;
        int16_t ok1 = 0, ok2 = 0;
        geomlib::klschnittpunktneu(x1, y1, x2, y2, b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, ax, ay, ok1, bx,
                          by, ok2);
        n += ok1 == 1;
        if (ok2 == 1 && !(ok1 == 1 && std::fabs(ax - bx) < beruehrung && std::fabs(ay - by) < beruehrung))
            ++n;
    }
    return n;
}

void schnittlinien(const Layoutmodell &m, int32_t nummer, int32_t erstes, int32_t letztes, double &xmin, double &ymin,
                   double &xmax, double &ymax) {
    xmin = 100000;
    xmax = -100000;
    const Stuecke s = stueckeVon(m, nummer);
    for (int32_t k = 0; k < s.anzahl; ++k)
        schnitte(m.verbindungsstege, s.x1[k], s.y1[k], s.x2[k], s.y2[k], [&](double ix, double iy) {
            if (nummer == letztes && ix > xmax) {
                xmax = ix;
                ymax = iy;
            }
            if (nummer == erstes && ix < xmin) {
                xmin = ix;
                ymin = iy;
            }
        });
}

void schnittzeichen(const Layoutmodell &m, int32_t nummer, int32_t erstes, int32_t letztes, double &xl, double &yl,
                    double &xr, double &yr) {
    std::vector<float> xs, ys;
    int32_t anzahl = 0;
    punkteVon(m, nummer, xs, ys, anzahl);
    const Verbindungsstege &v = m.verbindungsstege;
    for (int32_t k = 0; k < anzahl; ++k) {
        const double x = xs[k], y = ys[k];
        if (zaehle(v, x, y, x, y - sondeunten) % 2 == 0)
            continue;
        if (zaehle(v, x, y, x + sonderechts, y) % 2 == 0)
            continue;
        schnitte(v, x, y, x + sonderechts, y, [&](double, double) {
            if (nummer == letztes && x > xr) {
                xr = x;
                yr = y;
            }
            if (nummer == erstes && x < xl) {
                xl = x;
                yl = y;
            }
        });
    }
}

} // namespace

void schnitthilfe(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                  std::vector<float> &xliste, std::vector<float> &yliste, int32_t &anzahl, int16_t speichern) {
    const double h = 1.0 / n;
    double px = x0, py = y0;
    double dx = 2 * (x1 - x0) * h + (x0 - 2 * x1 + x2) * h * h;
    double dy = 2 * (y1 - y0) * h + (y0 - 2 * y1 + y2) * h * h;
    const double ddx = 2 * (x0 - 2 * x1 + x2) * h * h;
    const double ddy = 2 * (y0 - 2 * y1 + y2) * h * h;
    for (int32_t k = 0; k <= n; ++k) {
        if (k == n) {
            px = x2;
            py = y2;
        }
        if (speichern == 1) {
            xliste[anzahl] = static_cast<float>(px);
            yliste[anzahl] = static_cast<float>(py);
        }
        ++anzahl;
        px += dx;
        py += dy;
        dx += ddx;
        dy += ddy;
    }
}

void verbindungsgrenzen(const Layoutmodell &m, int32_t erstes, int32_t letztes, double &xl, double &yl, double &xr,
                        double &yr) {
    xl = 1000000;
    yl = 0;
    xr = -1000000;
    yr = 0;
    double a = 0, b = 0, c = 0, d = 0;
    schnittzeichen(m, erstes, erstes, letztes, xl, yl, xr, yr);
    schnittlinien(m, erstes, erstes, letztes, a, b, c, d);
    if (a < xl) {
        xl = a;
        yl = b;
    }
    schnittzeichen(m, letztes, erstes, letztes, xl, yl, xr, yr);
    schnittlinien(m, letztes, erstes, letztes, a, b, c, d);
    if (c > xr) {
        xr = c;
        yr = d;
    }
}

} // namespace layout
