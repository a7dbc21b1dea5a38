// The contour is first flattened into a working list: line and bent-line points with their kind, and
// curve samples tagged with a run number that changes after every line, bent line or flat curve and at
// every corner between two curves. Consecutive samples of one run number are fitted together; the
// curve halfway between two samples goes along, so that the fit can check its arcs against it.
#include "contourconvert.h"

#include "arcfit.h"
#include "arcmeasure.h"
#include "sampling.h"

#include <cmath>
#include <vector>

namespace layout {

namespace {

constexpr int16_t kennungLinie = 1;
constexpr int16_t kennungGebogen = 10;
constexpr int32_t ersterLauf = 13;
constexpr int32_t kurvenschritte = 20;
constexpr int32_t winkelschritte = 99;
constexpr double flachgrenze = 0.05;   // layout units, per axis over the control polygon
constexpr double biegegrenze = 0.01;   // mm, y distance of a bent line's middle from its ends, and
                                       // the middle's distance from the chord
constexpr double volldrehung_knick = 6.283185308;
constexpr double wickelbereich = 0.1745329;
constexpr double knickwinkel = 0.3;   // radians

struct Arbeitsliste {
    std::vector<double> x, y;
    std::vector<int32_t> kennung;
    // The curve between point i and point i + 1 at its middle parameter; for the points of lines
    // and for the joints between pieces, the middle of the chord to the next point.
    Zwischenpunkte zwischen;
    std::vector<bool> aufKurve;
    void an(const Konturpunkt& p, int32_t k) {
        x.push_back(p.x);
        y.push_back(p.y);
        kennung.push_back(k);
    }
};

// B(t) of the quadratic curve P0, P1, P2.
double kurvenwert(double t, double c0, double c1, double c2) {
    const double s = 1 - t;
    return s * s * c0 + 2 * s * t * c1 + t * t * c2;
}

// The curve between its samples: t = (k + 0.5) / 20 for the samples 0 .. 17, and t = 0.95 between
// the sample at t = 0.90 and the end point that takes the place of t = 0.95.
void kurvenmitten(Arbeitsliste& l, std::size_t erster, const Konturpunkt& p0, const Konturpunkt& p1,
                  const Konturpunkt& p2) {
    l.zwischen.x.resize(erster + kurvenschritte);
    l.zwischen.y.resize(erster + kurvenschritte);
    l.aufKurve.resize(erster + kurvenschritte, false);
    for (int32_t k = 0; k + 1 < kurvenschritte; ++k) {
        const double t = k + 2 == kurvenschritte ? 0.95 : (k + 0.5) / kurvenschritte;
        l.zwischen.x[erster + k] = kurvenwert(t, p0.x, p1.x, p2.x);
        l.zwischen.y[erster + k] = kurvenwert(t, p0.y, p1.y, p2.y);
        l.aufKurve[erster + k] = true;
    }
}

void sehnenmitten(Arbeitsliste& l) {
    const std::size_t n = l.x.size();
    l.zwischen.x.resize(n);
    l.zwischen.y.resize(n);
    l.aufKurve.resize(n, false);
    for (std::size_t i = 0; i < n; ++i)
        if (!l.aufKurve[i]) {
            const std::size_t j = i + 1 < n ? i + 1 : i;
            l.zwischen.x[i] = (l.x[i] + l.x[j]) / 2;
            l.zwischen.y[i] = (l.y[i] + l.y[j]) / 2;
        }
}

const Konturpunkt& eintrag(const Layoutmodell& m, int32_t i) {
    static const Konturpunkt leer{};
    return i >= 0 && i < m.punktanzahl ? m.konturpunkte[i] : leer;
}

bool flach(const Konturpunkt& p0, const Konturpunkt& p1, const Konturpunkt& p2) {
    const bool xBewegt = std::fabs(p0.x - p1.x) >= flachgrenze || std::fabs(p1.x - p2.x) >= flachgrenze;
    const bool yBewegt = std::fabs(p0.y - p1.y) >= flachgrenze || std::fabs(p1.y - p2.y) >= flachgrenze;
    return !(xBewegt && yBewegt);
}

Arbeitsliste baueListe(const Layoutmodell& m, int32_t start, int32_t ende) {
    Arbeitsliste l;
    const std::size_t groesse = static_cast<std::size_t>(std::max(0, zaehleelemente(m, start, ende + 1))) + 3;
    l.x.reserve(groesse);
    l.y.reserve(groesse);
    l.kennung.reserve(groesse);
    l.zwischen.x.reserve(groesse);
    l.zwischen.y.reserve(groesse);
    l.aufKurve.reserve(groesse);
    int32_t lauf = ersterLauf;
    for (int32_t i = start; i <= ende; ++i) {
        const Konturpunkt& p = eintrag(m, i);
        if (p.code == linienanfang) {
            l.an(p, kennungLinie);
            l.an(eintrag(m, i + 1), 0);
            ++lauf;
        } else if (p.code == mittelpunkt) {
            l.an(p, kennungGebogen);
            l.an(eintrag(m, i + 1), 0);
            l.an(eintrag(m, i + 2), 0);
            ++lauf;
        } else if (p.code == kurvenanfang) {
            if (i - 3 >= start && eintrag(m, i - 3).code == kurvenanfang && kurvenwinkel(m, i - 3) == 1)
                ++lauf;
            const Konturpunkt& c1 = eintrag(m, i + 1);
            const Konturpunkt& c2 = eintrag(m, i + 2);
            if (flach(p, c1, c2)) {
                l.an(p, kennungLinie);
                l.an(c2, 0);
                ++lauf;
                continue;
            }
            int32_t index = static_cast<int32_t>(l.x.size());
            kurvenmitten(l, l.x.size(), p, c1, c2);
            splinepunkte(l.x, l.y, index, kurvenschritte, p.x, p.y, c1.x, c1.y, c2.x, c2.y);
            l.kennung.resize(l.x.size(), lauf);
            l.x.back() = c2.x;
            l.y.back() = c2.y;
        }
    }
    sehnenmitten(l);
    return l;
}

void schreibeGebogen(const Layoutmodell& m, const Arbeitsliste& l, std::size_t j, workfile::LineWriter& out) {
    const double s = m.c3faktor;
    const double ax = l.x[j], ay = l.y[j], mx = l.x[j + 1], my = l.y[j + 1], bx = l.x[j + 2], by = l.y[j + 2];
    // A middle on the chord (within the tolerance at final size) leaves no bend, and three points
    // on one line give no circle.
    const double sehne = std::hypot(bx - ax, by - ay);
    const bool aufsehne =
        !(sehne > 0) || std::fabs((bx - ax) * (my - ay) - (by - ay) * (mx - ax)) / sehne * s < biegegrenze;
    const bool entartet =
        std::fabs(ay - my) * s < biegegrenze || std::fabs(by - my) * s < biegegrenze || aufsehne;
    if (!entartet) {
        const Kreis k = kreisdurch(ax, ay, bx, by, mx, my);
        const double laenge = bogenlaenge2(k.r, k.a1, k.a2);
        const bool endlich = std::isfinite(k.cx) && std::isfinite(k.cy) && std::isfinite(k.a1) &&
                             std::isfinite(k.a2) && std::isfinite(k.r);
        if (endlich && k.r * s <= m.rgross && laenge * s >= m.bezugslaenge && k.r * s >= m.rklein &&
            endenaufbogen(k, ax, ay, bx, by)) {
            out.literal("2");
            for (double v : {k.cx, k.cy, k.r, k.a1, k.a2})
                out.number(v);
            return;
        }
    }
    out.literal("1");
    for (double v : {ax, ay, bx, by})
        out.number(v);
}

} // namespace

int32_t zaehleelemente(const Layoutmodell& m, int32_t start, int32_t ende) {
    int32_t anzahl = 0;
    for (int32_t i = start; i <= ende - 1; ++i) {
        switch (eintrag(m, i).code) {
        case linienanfang:
        case konturende:
            anzahl += 2;
            break;
        case mittelpunkt:
            anzahl += 3;
            break;
        case kurvenanfang:
            anzahl += 20;
            break;
        default:
            break;
        }
    }
    return anzahl;
}

int16_t kurvenwinkel(const Layoutmodell& m, int32_t i) {
    std::vector<double> px, py;
    int32_t index = 0;
    const Konturpunkt &a0 = eintrag(m, i), &a1 = eintrag(m, i + 1), &a2 = eintrag(m, i + 2);
    splinepunkte(px, py, index, winkelschritte, a0.x, a0.y, a1.x, a1.y, a2.x, a2.y);
    double w1 = richtung(px[98], py[98], a2.x, a2.y);
    index = 0;
    const Konturpunkt &b0 = eintrag(m, i + 3), &b1 = eintrag(m, i + 4), &b2 = eintrag(m, i + 5);
    splinepunkte(px, py, index, winkelschritte, b0.x, b0.y, b1.x, b1.y, b2.x, b2.y);
    double w2 = richtung(b0.x, b0.y, px[1], py[1]);
    for (double* w : {&w1, &w2})
        if (std::fabs(*w - volldrehung_knick) < wickelbereich)
            *w -= volldrehung_knick;
    return std::fabs(w2 - w1) > knickwinkel ? 1 : 0;
}

void konvertierekontur(Layoutmodell& m, int32_t start, int32_t ende, workfile::LineWriter& out) {
    const int32_t zeichen = eintrag(m, start).zeichen;
    if (zeichen != m.letzteszeichen)
        out.literal("n");
    m.letzteszeichen = zeichen;

    const Arbeitsliste l = baueListe(m, start, ende);
    const Passgrenzen g = passgrenzen(m);
    const std::size_t k = l.x.size();
    std::size_t j = 0;
    while (j + 2 <= k) {
        const int32_t kennung = l.kennung[j];
        if (kennung == kennungLinie) {
            out.literal("1");
            for (double v : {l.x[j], l.y[j], l.x[j + 1], l.y[j + 1]})
                out.number(v);
            j += 2;
        } else if (kennung == kennungGebogen) {
            schreibeGebogen(m, l, j, out);
            j += 3;
        } else if (kennung >= ersterLauf) {
            std::size_t e = j;
            while (e + 1 < k && l.kennung[e + 1] == kennung)
                ++e;
            schreibeStuecke(out, passebogen(static_cast<int32_t>(j), static_cast<int32_t>(e), l.x, l.y, g,
                                            &l.zwischen));
            j = e + 1;
        } else {
            ++j;
        }
    }
}

} // namespace layout
