// Cuts along the strip edges.
#include "stegkanten.h"

#include "geometrie.h"
#include "konturverfolgung.h"
#include "geomlibladen.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editorintake {

using namespace editormodel;

namespace {

// schneidekontur: points within this of P1, P2 or the element's ends are not kept (per axis).
constexpr double schnitttol = 0.001;
// Start value of the nearest search of the sort.
constexpr double fern = 1e6;
// imsteg: widening of the strip's box, slack on a side's length, agreement with a side.
constexpr double boxrand = 0.1;
constexpr double seitenzugabe = 0.0001;
constexpr double seitentol = 0.001;
constexpr double vollkreis = 6.28318530717959;
// allesschnitt: crossings within this of the line's ends do not count; nudge of an axis-parallel line;
// degrees to radians as this test converts them.
constexpr double endtol = 0.01;
constexpr double schub = 0.001;
constexpr double gradzurad_test = 0.01745329251994;

bool nahe(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// Splits element `ref` at Z: the element keeps the part up to Z, the rest is appended.
bool teile(Elementtabelle& t, int32_t ref, double zx, double zy) {
    if (ref >= bogenref) {
        Bogen& b = t.boegen[ref - bogenref];
        double cx = b.mx, cy = b.my, w = 0;
        winkelx(&cx, &cy, &zx, &zy, &w);
        Bogen rest = b;
        rest.startwinkel = w * radzugrad;
        rest.marke = 0;
        if (!haengebogen(t, rest))
            return false;
        t.boegen[ref - bogenref].endwinkel = w * radzugrad;
        return true;
    }
    Linie rest = t.linien[ref];
    rest.x1 = zx;
    rest.y1 = zy;
    rest.marke = 0;
    if (!haengelinie(t, rest))
        return false;
    t.linien[ref].x2 = zx;
    t.linien[ref].y2 = zy;
    return true;
}

// True when no point of the segment P1-P2 can lie on the circle of b: their boxes are apart by
// more than a margin far above the tolerances of the crossing routine.
bool abseits(const Bogen& b, double p1x, double p1y, double p2x, double p2y) {
    const double rand = 1e-6 * (1 + std::fabs(b.radius) + std::fabs(b.mx) + std::fabs(b.my) + std::fabs(p1x) +
                                std::fabs(p1y) + std::fabs(p2x) + std::fabs(p2y));
    return std::max(p1x, p2x) + rand < b.mx - b.radius || std::min(p1x, p2x) - rand > b.mx + b.radius ||
           std::max(p1y, p2y) + rand < b.my - b.radius || std::min(p1y, p2y) - rand > b.my + b.radius;
}

} // namespace

void schneidekontur(Elementtabelle& t, double p1x, double p1y, double p2x, double p2y, Punktliste& punkte,
                    int16_t& fehler, Endenraster* raster) {
    fehler = 0;
    const int64_t grenze = 3 * static_cast<int64_t>(t.elementanzahl());
    punkte.x.assign(1, p1x);
    punkte.y.assign(1, p1y);
    int64_t durchgaenge = 0;
    for (;;) {
        if (++durchgaenge > grenze) {
            fehler = 1;
            return;
        }
        bool aufgezeichnet = false;
        // With a grid: the elements whose boxes lie within half the segment's length (and a margin
        // far above the crossing routines' tolerances) of its middle, ascending; the boxes of all
        // others lie apart from the segment's. The grid is told of every split below, so it holds the
        // table of every pass.
        std::vector<int32_t> nah;
        bool gesiebt = false;
        if (raster != nullptr && raster->anzahl() == t.elementanzahl()) {
            const double summe = std::fabs(p1x) + std::fabs(p1y) + std::fabs(p2x) + std::fabs(p2y);
            const double laenge = std::hypot(p2x - p1x, p2y - p1y);
            const double weite = laenge / 2 + 1e-3 * (1 + summe + laenge);
            gesiebt = std::isfinite(weite) && raster->umkreis((p1x + p2x) / 2, (p1y + p2y) / 2, weite,
                                                              [&nah](int32_t p) { nah.push_back(p); });
            if (gesiebt) {
                std::sort(nah.begin(), nah.end());
                nah.erase(std::unique(nah.begin(), nah.end()), nah.end());
            }
        }
        const int32_t n = gesiebt ? static_cast<int32_t>(nah.size()) : t.elementanzahl();
        for (int32_t j = 0; j < n && !aufgezeichnet; ++j) {
            const int32_t ref = t.reihenfolge[gesiebt ? nah[static_cast<std::size_t>(j)] : j];
            if (ref >= bogenref && abseits(t.boegen[ref - bogenref], p1x, p1y, p2x, p2y))
                continue;
            double x[2], y[2];
            int16_t ok[2];
            elementtreffer(t, ref, p1x, p1y, p2x, p2y, x, y, ok);
            if (ok[0] != 1 && ok[1] != 1)
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            elementanfang(t, ref, sx, sy);
            elementende(t, ref, ex, ey);
            for (int i = 0; i < 2; ++i) {
                if (ok[i] != 1)
                    continue;
                if (nahe(x[i], y[i], p1x, p1y, schnitttol) || nahe(x[i], y[i], p2x, p2y, schnitttol) ||
                    nahe(x[i], y[i], sx, sy, schnitttol) || nahe(x[i], y[i], ex, ey, schnitttol))
                    continue;
                if (x[i] == punkte.x.back() && y[i] == punkte.y.back())
                    break;
                punkte.x.push_back(x[i]);
                punkte.y.push_back(y[i]);
                if (!teile(t, ref, x[i], y[i])) {
                    fehler = 1;
                    return;
                }
                if (raster != nullptr)
                    raster->veraendert(ref);
                aufgezeichnet = true;
                break;
            }
        }
        if (!aufgezeichnet)
            break;
    }
    punkte.x.push_back(p2x);
    punkte.y.push_back(p2y);
    const int32_t k = punkte.anzahl();
    if (k == 2)
        return;
    // Selection by distance from P1; the earlier point wins a tie.
    for (int32_t i = 0; i < k - 1; ++i) {
        double best = fern;
        int32_t wahl = i;
        for (int32_t j = i; j < k; ++j) {
            const double d = std::hypot(punkte.x[j] - p1x, punkte.y[j] - p1y);
            if (d < best) {
                best = d;
                wahl = j;
            }
        }
        std::swap(punkte.x[i], punkte.x[wahl]);
        std::swap(punkte.y[i], punkte.y[wahl]);
    }
}

namespace {

// Inside test of T against the four sides: on a side, or an odd number of crossings of a ray that
// reaches beyond the box. Half-open crossing rule: a side counts when its ends lie on different
// sides of the ray's line (one end on it counts with the side above), so a ray through a corner
// counts once.
struct Kasten {
    double xmin, ymin, xmax, ymax;
};

// The box of the four sides, widened by boxrand.
Kasten kasten(const Stegseiten& s) {
    Kasten k{s.x1[0], s.y1[0], s.x1[0], s.y1[0]};
    for (int i = 0; i < 4; ++i) {
        k.xmin = std::min({k.xmin, s.x1[i], s.x2[i]});
        k.xmax = std::max({k.xmax, s.x1[i], s.x2[i]});
        k.ymin = std::min({k.ymin, s.y1[i], s.y2[i]});
        k.ymax = std::max({k.ymax, s.y1[i], s.y2[i]});
    }
    k.xmin -= boxrand;
    k.ymin -= boxrand;
    k.xmax += boxrand;
    k.ymax += boxrand;
    return k;
}

bool innen(const Stegseiten& s, double tx, double ty) {
    const Kasten k = kasten(s);
    if (tx < k.xmin || tx > k.xmax || ty < k.ymin || ty > k.ymax)
        return false;
    for (int i = 0; i < 4; ++i) {
        const double l = std::hypot(s.x2[i] - s.x1[i], s.y2[i] - s.y1[i]);
        const double d = std::hypot(tx - s.x1[i], ty - s.y1[i]);
        if (d <= l + seitenzugabe) {
            double x1 = s.x1[i], y1 = s.y1[i], x2 = s.x2[i], y2 = s.y2[i], w = 0;
            winkelx(&x1, &y1, &x2, &y2, &w);
            if (nahe(s.x1[i] + d * std::cos(w), s.y1[i] + d * std::sin(w), tx, ty, seitentol))
                return true;
        }
    }
    // Ray from T along (1, 1), longer than the widened box's diagonal.
    int kreuzungen = 0;
    for (int i = 0; i < 4; ++i) {
        // Signed offsets of the side's ends across the ray's line x - y = tx - ty.
        const double u1 = (s.x1[i] - s.y1[i]) - (tx - ty);
        const double u2 = (s.x2[i] - s.y2[i]) - (tx - ty);
        if ((u1 > 0) == (u2 > 0))
            continue;
        const double f = u1 / (u1 - u2);
        const double cx = s.x1[i] + f * (s.x2[i] - s.x1[i]);
        const double cy = s.y1[i] + f * (s.y2[i] - s.y1[i]);
        if ((cx - tx) + (cy - ty) > 0)
            ++kreuzungen;
    }
    return kreuzungen % 2 == 1;
}

} // namespace

void imsteg(const Elementtabelle& t, const Stegseiten& s, Umrissliste& liste, const Endenraster* raster) {
    liste.clear();
    const Kasten k = kasten(s);
    // An element listed has its start in the strip's box, so its own box meets that box: with a
    // grid, the elements whose boxes lie within the box's half diagonal (and a margin) of its middle,
    // ascending.
    std::vector<int32_t> nah;
    bool gesiebt = false;
    if (raster != nullptr && raster->anzahl() == t.elementanzahl()) {
        const double mx = (k.xmin + k.xmax) / 2, my = (k.ymin + k.ymax) / 2;
        const double halb = std::hypot(k.xmax - k.xmin, k.ymax - k.ymin) / 2;
        const double weite = halb + 1e-3 * (1 + std::fabs(mx) + std::fabs(my) + halb);
        gesiebt = std::isfinite(weite) && raster->umkreis(mx, my, weite, [&nah](int32_t p) { nah.push_back(p); });
        if (gesiebt) {
            std::sort(nah.begin(), nah.end());
            nah.erase(std::unique(nah.begin(), nah.end()), nah.end());
        }
    }
    const int32_t n = gesiebt ? static_cast<int32_t>(nah.size()) : t.elementanzahl();
    for (int32_t j = 0; j < n; ++j) {
        const int32_t ref = t.reihenfolge[gesiebt ? nah[static_cast<std::size_t>(j)] : j];
        // An arc's ends lie within the box of its circle (mx + r cos a rounds to at most mx + |r|):
        // a circle beside the strip's box has none inside.
        if (ref >= bogenref) {
            const Bogen& b = t.boegen[ref - bogenref];
            const double r = std::fabs(b.radius);
            if (b.mx + r < k.xmin || b.mx - r > k.xmax || b.my + r < k.ymin || b.my - r > k.ymax)
                continue;
        }
        double sx = 0, sy = 0, ex = 0, ey = 0;
        elementanfang(t, ref, sx, sy);
        if (!innen(s, sx, sy))
            continue;
        elementende(t, ref, ex, ey);
        if (!innen(s, ex, ey))
            continue;
        if (ref >= bogenref) {
            const Bogen& b = t.boegen[ref - bogenref];
            const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
            const double bogen = a1 < a2 ? a2 - a1 : vollkreis - a1 + a2;
            double mitte = a1 + bogen / 2;
            if (mitte > vollkreis)
                mitte -= vollkreis;
            if (!innen(s, b.mx + b.radius * std::cos(mitte), b.my + b.radius * std::sin(mitte)))
                continue;
        }
        liste.push_back(ref);
    }
}

void allesschnitt(const Elementtabelle& t, int32_t linie, int16_t& fehler) {
    fehler = 0;
    const Linie& z = t.linien[linie];
    const double x1 = z.x1, y1 = z.y1;
    const double x2 = z.x1 == z.x2 ? z.x2 - schub : z.x2;
    const double y2 = z.y1 == z.y2 ? z.y2 - schub : z.y2;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        if (i == linie)
            continue;
        const Linie& l = t.linien[i];
        double sx = 0, sy = 0;
        int16_t tr = 0;
        linienschnitt(x1, y1, x2, y2, l.x1, l.y1, l.x2, l.y2, sx, sy, tr);
        if (tr == 1 && !nahe(sx, sy, x1, y1, endtol) && !nahe(sx, sy, x2, y2, endtol)) {
            fehler = 1;
            return;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double x[2] = {0, 0}, y[2] = {0, 0};
        int16_t ok[2] = {0, 0};
        geomlib::klschnittpunktneu(x1, y1, x2, y2, b.mx, b.my, b.radius, b.startwinkel * gradzurad_test,
                                   b.endwinkel * gradzurad_test, x[0], y[0], ok[0], x[1], y[1], ok[1]);
        for (int i = 0; i < 2; ++i)
            if (ok[i] == 1 && !nahe(x[i], y[i], x1, y1, endtol) && !nahe(x[i], y[i], x2, y2, endtol)) {
                fehler = 1;
                return;
            }
    }
}

} // namespace editorintake
