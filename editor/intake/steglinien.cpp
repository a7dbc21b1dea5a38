// Strip lines and their hit points.
#include "steglinien.h"

#include "geometrie.h"
#include "konturverfolgung.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace editorintake {

using namespace editormodel;

namespace {

constexpr double pi = 3.14159265358979;
constexpr double pihalbe = 1.5707963267949;
// Extension of a strip line beyond both ends, and of the perpendicular of the nearest-element search.
constexpr double verlaengerung = 1000;
// Start value of every nearest search.
constexpr double fern = 1e6;
// A hit nearer than this to the reference point ends the search.
constexpr double sofort = 0.001;
// Mode 1 drops points within this of the excluded point (per axis).
constexpr double ausschlusstol = 0.01;
// A strip line counts as vertical when its ends differ by less than this in x.
constexpr double senkrechttol = 0.01;
// Hits in reverse order: the two directions differ by pi within this.
constexpr double umkehrtol = 0.0001;
// punktaufstrecke: slack beyond the segment's length, and the distance from the segment accepted.
constexpr double laengenzugabe = 0.01;
constexpr double abstandtol = 0.001;
// konturtreffer: crossings within this of P, Q or an element end are dropped; at most this many points.
constexpr double treffertol = 0.001;
constexpr int maxtreffer = 20;

bool nahe(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

double winkel(double x1, double y1, double x2, double y2) {
    double w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    return w;
}

// The crossing of the search line E1-E2 with a line element computed directly. linienschnitt takes
// no crossing within 0.005 of an element end and punktaufstrecke only ends within 0.001 of the
// line: a line passing between the two beside a junction would otherwise miss the outline there.
void randschnitt(double e1x, double e1y, double e2x, double e2y, const Linie& l, double& x, double& y,
                 int16_t& ok) {
    const double dx = e2x - e1x, dy = e2y - e1y, lx = l.x2 - l.x1, ly = l.y2 - l.y1;
    const double nenner = dx * ly - dy * lx;
    if (!(std::fabs(nenner) > 1e-12 * std::hypot(dx, dy) * std::hypot(lx, ly)))
        return;
    const double s = ((l.x1 - e1x) * ly - (l.y1 - e1y) * lx) / nenner;
    const double u = ((l.x1 - e1x) * dy - (l.y1 - e1y) * dx) / nenner;
    if (!(s >= 0 && s <= 1 && u >= 0 && u <= 1))
        return;
    x = l.x1 + u * lx;
    y = l.y1 + u * ly;
    ok = 1;
}

struct Striche {
    double q1x, q1y, q2x, q2y;  // the shifted bridge ends
    double e1x, e1y, e2x, e2y;  // the search line
};

Striche suchlinie(const Modell& m, int32_t steg) {
    const double b = m.stegzusatz + m.stegbreite;
    const Steg& s = m.stegliste.stege[steg];
    const int16_t art = m.stegliste.stegart[steg];
    const double w = winkel(s.x1, s.y1, s.x2, s.y2);
    Striche st{s.x1, s.y1, s.x2, s.y2, 0, 0, 0, 0};
    if (art == 1 || art == 2) {
        const double v = art == 2 ? w - pihalbe : w + pihalbe;
        st.q1x = s.x1 + b / 2 * std::cos(v);
        st.q1y = s.y1 + b / 2 * std::sin(v);
        st.q2x = s.x2 + b / 2 * std::cos(v);
        st.q2y = s.y2 + b / 2 * std::sin(v);
    }
    const double w2 = winkel(st.q1x, st.q1y, st.q2x, st.q2y);
    st.e1x = st.q1x + verlaengerung * std::cos(w2 + pi);
    st.e1y = st.q1y + verlaengerung * std::sin(w2 + pi);
    st.e2x = st.q2x + verlaengerung * std::cos(w2);
    st.e2y = st.q2y + verlaengerung * std::sin(w2);
    return st;
}

// Base hits of the search line on both lists.
bool treffer(const Elementtabelle& t, const Striche& st, const Umrissliste& a, const Umrissliste& b, double& hax,
             double& hay, double& hbx, double& hby) {
    int16_t gefunden = 0;
    stegkantenschnitt(t, st.e1x, st.e1y, st.e2x, st.e2y, a, gefunden, hax, hay, st.q1x, st.q1y, 0, 0, 0);
    if (gefunden == 0)
        return false;
    stegkantenschnitt(t, st.e1x, st.e1y, st.e2x, st.e2y, b, gefunden, hbx, hby, st.q2x, st.q2y, 1, hax, hay);
    return gefunden != 0;
}

} // namespace

void stegschnitt(const Modell& m, int32_t steg, Umrissliste& listeA, Umrissliste& listeB, double& hax, double& hay,
                 double& hbx, double& hby, int16_t& fehler, const Endenraster& raster) {
    fehler = 1;
    const Elementtabelle& t = m.tabelle;
    const Steg& s = m.stegliste.stege[steg];
    int16_t gefunden = 0;
    int32_t ref = 0;
    int16_t offen = 0;
    naechstelement(raster, s.x1, s.y1, gefunden, ref);
    if (gefunden == 0)
        return;
    kontursuche(raster, ref, listeA, offen);
    if (offen != 0)
        return;
    naechstelement(raster, s.x2, s.y2, gefunden, ref);
    if (gefunden == 0)
        return;
    kontursuche(raster, ref, listeB, offen);
    if (offen != 0)
        return;
    if (!treffer(t, suchlinie(m, steg), listeA, listeB, hax, hay, hbx, hby))
        return;
    fehler = 0;
}

void stegschnitt2(const Modell& m, int32_t steg, const Umrissliste& listeA, const Umrissliste& listeB, double& hax,
                  double& hay, double& hbx, double& hby, int16_t& fehler) {
    fehler = 1;
    const Elementtabelle& t = m.tabelle;
    const Striche st = suchlinie(m, steg);
    if (!treffer(t, st, listeA, listeB, hax, hay, hbx, hby))
        return;
    const double wq = winkel(st.q1x, st.q1y, st.q2x, st.q2y);
    const double wh = winkel(hax, hay, hbx, hby);
    if (std::fabs(std::fabs(wq - wh) - pi) < umkehrtol) {
        // Each hit is sought again from the other's previous hit.
        const double altax = hax, altay = hay, altbx = hbx, altby = hby;
        int16_t gefunden = 0;
        stegkantenschnitt(t, st.e1x, st.e1y, st.e2x, st.e2y, listeA, gefunden, hax, hay, altbx, altby, 0, 0, 0);
        if (gefunden == 0)
            return;
        stegkantenschnitt(t, st.e1x, st.e1y, st.e2x, st.e2y, listeB, gefunden, hbx, hby, altax, altay, 1, hax,
                          hay);
        if (gefunden == 0)
            return;
    }
    fehler = 0;
}

void stegkantenschnitt(const Elementtabelle& t, double e1x, double e1y, double e2x, double e2y,
                       const Umrissliste& liste, int16_t& gefunden, double& px, double& py, double rx, double ry,
                       int16_t modus, double xx, double xy) {
    double best = fern;
    gefunden = 0;
    for (const int32_t ref : liste) {
        double x[2] = {0, 0}, y[2] = {0, 0};
        int16_t ok[2] = {0, 0};
        int16_t art = 1;
        if (ref >= bogenref) {
            art = 2;
            const Bogen& b = t.boegen[ref - bogenref];
            const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
            geomlib::klschnittpunktneu(e1x, e1y, e2x, e2y, b.mx, b.my, b.radius, a1, a2, x[0], y[0], ok[0], x[1],
                                       y[1], ok[1]);
            if (std::fabs(e1x - e2x) < senkrechttol && ok[0] != 1 && ok[1] != 1) {
                double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
                bogenbox(b.mx, b.my, b.radius, a1, a2, bx1, by1, bx2, by2);
                if (bx1 > bx2)
                    tausche(bx1, bx2);
                if (e1x >= bx1 && e1x <= bx2 && b.radius > 0) {
                    double tw = 0;
                    arccos((e1x - b.mx) / b.radius, tw);
                    const double kx[2] = {e1x, e1x};
                    const double ky[2] = {b.my + b.radius * std::sin(tw), b.my + b.radius * std::sin(tw + pi)};
                    for (int i = 0; i < 2; ++i) {
                        int16_t aussen = 1;
                        imbogen(b.mx, b.my, a1, a2, kx[i], ky[i], aussen);
                        if (aussen == 0) {
                            x[i] = kx[i];
                            y[i] = ky[i];
                            ok[i] = 1;
                        }
                    }
                }
            }
            if (ok[0] != 1 && ok[1] != 1) {
                double sx = 0, sy = 0, ex = 0, ey = 0;
                bogenanfang(b, sx, sy);
                bogenende(b, ex, ey);
                punktaufstrecke(e1x, e1y, e2x, e2y, sx, sy, ex, ey, x[0], y[0], ok[0]);
            }
        } else {
            const Linie& l = t.linien[ref];
            linienschnitt(e1x, e1y, e2x, e2y, l.x1, l.y1, l.x2, l.y2, x[0], y[0], ok[0]);
            if (ok[0] != 1)
                punktaufstrecke(e1x, e1y, e2x, e2y, l.x1, l.y1, l.x2, l.y2, x[0], y[0], ok[0]);
            if (ok[0] != 1)
                randschnitt(e1x, e1y, e2x, e2y, l, x[0], y[0], ok[0]);
        }
        for (int i = 0; i < 2; ++i) {
            if (ok[i] != 1)
                continue;
            if (modus == 1 && nahe(x[i], y[i], xx, xy, ausschlusstol))
                continue;
            const double d = std::hypot(x[i] - rx, y[i] - ry);
            if (d < best) {
                best = d;
                px = x[i];
                py = y[i];
                gefunden = art;
            }
        }
        if (gefunden != 0 && best < sofort)
            return;
    }
}

namespace {

// True when every distance naechstelement takes of element `ref` to P is at least `best`: the ends
// and the foot of a line lie in its box, the ends and the radial point of an arc on its circle (and in
// the circle's box). With slack for rounding; never for values that are not numbers.
bool weiter(const Elementtabelle& t, int32_t ref, double px, double py, double best) {
    double untergrenze = 0, groesse = 1 + std::fabs(px) + std::fabs(py);
    if (ref >= bogenref) {
        const Bogen& b = t.boegen[ref - bogenref];
        groesse += std::fabs(b.mx) + std::fabs(b.my) + std::fabs(b.radius);
        // First the box of the circle, which needs no root.
        const double r = std::fabs(b.radius);
        const double kx = std::max({b.mx - r - px, 0.0, px - b.mx - r});
        const double ky = std::max({b.my - r - py, 0.0, py - b.my - r});
        if (std::max(kx, ky) - 1e-9 * groesse > best)
            return true;
        untergrenze = std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius);
    } else {
        const Linie& l = t.linien[ref];
        const double dx = std::max({std::min(l.x1, l.x2) - px, 0.0, px - std::max(l.x1, l.x2)});
        const double dy = std::max({std::min(l.y1, l.y2) - py, 0.0, py - std::max(l.y1, l.y2)});
        groesse += std::fabs(l.x1) + std::fabs(l.y1) + std::fabs(l.x2) + std::fabs(l.y2);
        if (std::max(dx, dy) - 1e-9 * groesse > best)
            return true;
        untergrenze = std::hypot(dx, dy);
    }
    return untergrenze - 1e-9 * groesse > best;
}

// The least distance the search takes of element `ref` (ends S and E) to P: the foot of a line, the
// radial point of an arc when P lies in its angle, and both ends; infinite when none is a number.
double elementabstand(const Elementtabelle& t, int32_t ref, double sx, double sy, double ex, double ey, double px,
                      double py) {
    double m = std::numeric_limits<double>::infinity();
    auto nimm = [&](double d) {
        if (d < m)
            m = d;
    };
    if (ref >= bogenref) {
        const Bogen& b = t.boegen[ref - bogenref];
        int16_t aussen = 1;
        imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, px, py, aussen);
        if (aussen == 0)
            nimm(std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius));
    } else {
        const double w = winkel(sx, sy, ex, ey);
        const double c = std::cos(w + pihalbe), s = std::sin(w + pihalbe);
        double fx = 0, fy = 0;
        int16_t tr = 0;
        linienschnitt(sx, sy, ex, ey, px - verlaengerung * c, py - verlaengerung * s, px + verlaengerung * c,
                      py + verlaengerung * s, fx, fy, tr);
        if (tr == 1)
            nimm(std::hypot(px - fx, py - fy));
    }
    nimm(std::hypot(px - sx, py - sy));
    nimm(std::hypot(px - ex, py - ey));
    return m;
}

} // namespace

void naechstelement(const Elementtabelle& t, double px, double py, int16_t& gefunden, int32_t& ref) {
    double best = fern;
    gefunden = 0;
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        const int32_t r = t.reihenfolge[p];
        if (weiter(t, r, px, py, best))
            continue;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        elementanfang(t, r, sx, sy);
        elementende(t, r, ex, ey);
        const double d = elementabstand(t, r, sx, sy, ex, ey, px, py);
        if (d < best) {
            best = d;
            ref = r;
            gefunden = 1;
        }
    }
}

void naechstelement(const Endenraster& raster, double px, double py, int16_t& gefunden, int32_t& ref) {
    const Elementtabelle& t = raster.tabelle();
    // The least distance and, among the elements at it, the lowest order position: what the scan in
    // order keeps.
    double best = fern;
    int32_t wahl = -1;
    const auto besuche = [&](int32_t p) {
        const int32_t r = t.reihenfolge[p];
        if (weiter(t, r, px, py, best))
            return;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        raster.enden(p, sx, sy, ex, ey);
        const double d = elementabstand(t, r, sx, sy, ex, ey, px, py);
        if (d < best || (d == best && wahl >= 0 && p < wahl)) {
            best = d;
            wahl = p;
        }
    };
    if (!raster.umkreis(px, py, best, besuche))
        for (int32_t p = 0; p < raster.anzahl(); ++p)
            besuche(p);
    gefunden = wahl >= 0 ? 1 : 0;
    if (wahl >= 0)
        ref = t.reihenfolge[wahl];
}

void punktaufstrecke(double sx1, double sy1, double sx2, double sy2, double p1x, double p1y, double p2x,
                     double p2y, double& rx, double& ry, int16_t& ok) {
    const double l = std::hypot(sx2 - sx1, sy2 - sy1);
    const double w = winkel(sx1, sy1, sx2, sy2);
    auto liegt = [&](double tx, double ty, double& e) {
        const double d = std::hypot(tx - sx1, ty - sy1);
        if (l + laengenzugabe < d)
            return false;
        e = std::hypot(sx1 + d * std::cos(w) - tx, sy1 + d * std::sin(w) - ty);
        return e < abstandtol;
    };
    ok = 0;
    double e1 = 0, e2 = 0;
    const bool eins = liegt(p1x, p1y, e1);
    const bool zwei = liegt(p2x, p2y, e2);
    if (zwei && (!eins || e2 <= e1)) {
        rx = p2x;
        ry = p2y;
        ok = 1;
    } else if (eins) {
        rx = p1x;
        ry = p1y;
        ok = 1;
    }
}

void konturtreffer(const Elementtabelle& t, double& px, double& py, double qx, double qy, const Umrissliste& liste) {
    std::vector<double> kx{px}, ky{py};
    for (const int32_t ref : liste) {
        double x[2], y[2];
        int16_t ok[2];
        elementtreffer(t, ref, px, py, qx, qy, x, y, ok);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        elementanfang(t, ref, sx, sy);
        elementende(t, ref, ex, ey);
        for (int i = 0; i < 2; ++i) {
            if (ok[i] != 1)
                continue;
            if (nahe(x[i], y[i], px, py, treffertol) || nahe(x[i], y[i], qx, qy, treffertol) ||
                nahe(x[i], y[i], sx, sy, treffertol) || nahe(x[i], y[i], ex, ey, treffertol))
                continue;
            if (static_cast<int>(kx.size()) < maxtreffer) {
                kx.push_back(x[i]);
                ky.push_back(y[i]);
            }
        }
    }
    if (kx.size() < 2)
        return;
    // The nearest to Q; on equal distances the earlier point.
    double best = fern;
    size_t wahl = 0;
    for (size_t i = 0; i < kx.size(); ++i) {
        const double d = std::hypot(kx[i] - qx, ky[i] - qy);
        if (d < best) {
            best = d;
            wahl = i;
        }
    }
    px = kx[wahl];
    py = ky[wahl];
}

} // namespace editorintake
