// Test drawings built without the test framework (see ringe.h).
#include "ringe.h"

#include <algorithm>
#include <random>
#include <vector>

namespace modelltest {

using namespace editormodel;

Linie linie(double x1, double y1, double x2, double y2, int16_t objekt) {
    Linie l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.objekt = objekt;
    return l;
}

// Angles are in degrees and the arc runs counterclockwise: centre (0, 0), radius 10, from 0 to 90
// starts at (10, 0) and ends at (0, 10).
Bogen bogen(double mx, double my, double r, double a1, double a2, int16_t objekt) {
    Bogen b;
    b.mx = mx;
    b.my = my;
    b.radius = r;
    b.startwinkel = a1;
    b.endwinkel = a2;
    b.objekt = objekt;
    return b;
}

// Each ring is cut into equal pieces, chords at even j and arcs at odd j. elemente should be even,
// so that the kinds alternate all the way round, and above 2 when there are several rings.
void ringzeichnung(Elementtabelle& t, int konturen, int elemente, unsigned saat, bool luecken) {
    std::mt19937 zufall(saat);
    std::vector<Linie> linien;
    std::vector<Bogen> boegen;
    const double r = 4;
    for (int k = 0; k < konturen; ++k) {
        // The last ring is two pieces short: 2000 rings of 100 give 199998 elements, 99999 of each
        // kind.
        const int n = k == konturen - 1 && konturen > 1 ? elemente - 2 : elemente;
        // Rings stand 50 to a row, 10 apart. With radius 4 a gap of 2 remains, so neighbours never
        // touch. Ring 51 has its centre at (10, 10).
        const double mx = (k % 50) * 10.0, my = (k / 50) * 10.0;
        // Only drawings with gaps draw a number here, so the same seed turns and shuffles the two
        // variants differently.
        const int ausgelassen = luecken ? static_cast<int>(zufall() % n) : -1;
        for (int j = 0; j < n; ++j) {
            if (j == ausgelassen)
                continue;
            // The end angle of a piece comes from the same expression as the start angle of the
            // next, so joints agree exactly. Only the last joint sets 360 against 0 degrees and
            // may differ by rounding.
            Bogen b = bogen(mx, my, r, 360.0 * j / n, 360.0 * (j + 1) / n, static_cast<int16_t>(k + 1));
            if (j % 2 == 1) {
                boegen.push_back(b);
                continue;
            }
            Linie l;
            bogenanfang(b, l.x1, l.y1);
            bogenende(b, l.x2, l.y2);
            l.objekt = b.objekt;
            // About half of the lines run against the ring, so that the analysis has lines to
            // turn.
            if (zufall() % 2) {
                std::swap(l.x1, l.x2);
                std::swap(l.y1, l.y2);
            }
            linien.push_back(l);
        }
    }
    // Shuffling keeps the table order from giving away which elements are neighbours.
    std::shuffle(linien.begin(), linien.end(), zufall);
    std::shuffle(boegen.begin(), boegen.end(), zufall);
    for (const Linie& l : linien)
        haengelinie(t, l);
    for (const Bogen& b : boegen)
        haengebogen(t, b);
}

void punktzeichnung(Elementtabelle& t, int linien, int boegen, double x, double y) {
    for (int i = 0; i < linien; ++i)
        haengelinie(t, linie(x, y, x, y, static_cast<int16_t>(1 + i % 100)));
    // With radius 0 both ends fall on (x, y) whatever the angles are.
    for (int k = 0; k < boegen; ++k)
        haengebogen(t, bogen(x, y, 0, 90.0 * (k % 4), 90.0 * (k % 4) + 45, static_cast<int16_t>(1 + k % 100)));
}

// Every other line points inwards. With 99999 lines the outer ends are about 0.00063 apart: open
// ends for checkkontur at 0.0001, but within the 0.01 at which the analysis joins.
void sternzeichnung(Elementtabelle& t, int linien) {
    for (int i = 0; i < linien; ++i) {
        // Only the start point of this arc is used, to find the tip of the ray.
        Bogen b = bogen(0, 0, 10, 360.0 * i / linien, 0);
        double x = 0, y = 0;
        bogenanfang(b, x, y);
        haengelinie(t, i % 2 == 0 ? linie(0, 0, x, y) : linie(x, y, 0, 0));
    }
}

void haufenknaeuel(Elementtabelle& t, unsigned saat) {
    std::mt19937 z(saat);
    auto wert = [&](int n) { return static_cast<int>(z() % n); };
    struct P {
        double x, y;
    };
    // The places lie on both sides of the tolerances: 0.00005 from the origin is inside 0.0001,
    // while 0.003 and 0.009 are inside 0.01 only. -0.0 equals 0 but has other bits, which matters
    // to anything that hashes coordinates.
    const P orte[] = {{0, 0}, {-0.0, -0.0}, {1, 0}, {0.003, 0}, {0.00005, 0}, {0, 0.009}, {2, 1}};
    const int nhubs = 1 + wert(3);
    std::vector<P> hubs;
    for (int h = 0; h < nhubs; ++h)
        hubs.push_back(orte[wert(7)]);
    // Five of the nine pushes are 0; the others fall below 0.0001, between it and 0.01, and beyond
    // 0.01. hub applies them to a quarter of its points, each axis by itself.
    const double stoss[] = {0, 0, 0, 0, 0, 0.00005, 0.0002, 0.005, 0.02};
    auto hub = [&] {
        P p = hubs[wert(nhubs)];
        if (wert(4) == 0) {
            p.x += stoss[wert(9)] * (wert(2) ? 1 : -1);
            p.y += stoss[wert(9)] * (wert(2) ? 1 : -1);
        }
        return p;
    };
    const int n = 10 + wert(291);
    for (int e = 0; e < n; ++e) {
        const int art = wert(10);
        const P a = hub();
        Linie l;
        if (art < 3) {  // between hubs
            const P b = hub();
            l = linie(a.x, a.y, b.x, b.y);
        } else if (art < 5) {  // length 0
            l = linie(a.x, a.y, a.x, a.y);
        } else if (art < 7) {  // a ray out to a single end
            l = linie(a.x, a.y, a.x + 1 + wert(5), a.y + wert(7) - 3);
        } else if (art == 7) {  // radius 0: both ends at the hub
            haengebogen(t, bogen(a.x, a.y, 0, 90.0 * wert(4), 90.0 * wert(4)));
            continue;
        } else {  // a half circle whose computed start lies next to the hub
            // The sine of 180 degrees is not exactly 0 in floating point, so the start misses the
            // hub by a rounding error. End angles 360 and 0 name the same point, written in two
            // ways.
            haengebogen(t, bogen(a.x + 1, a.y, 1, 180, art == 8 ? 360 : 0));
            continue;
        }
        if (wert(2)) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        haengelinie(t, l);
    }
}

void kammzeichnung(Elementtabelle& t, unsigned saat) {
    std::mt19937 z(saat);
    auto wert = [&](int n) { return static_cast<int>(z() % n); };
    for (int i = 0; i < 150; ++i) {
        Linie l = linie(i * 0.00007, 0.001 * wert(3), i * 0.00007 + 0.003 * (i % 2), 1 + 0.00005 * wert(3));
        if (wert(2)) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        haengelinie(t, l);
    }
    // These 120 elements start within 0.00004 of (5, 0), so they all meet one another there,
    // though mostly at slightly different points.
    for (int i = 0; i < 120; ++i) {
        const double x = 5 + 1e-6 * wert(40), y = 1e-6 * wert(40);
        switch (wert(4)) {
        case 0:
            haengelinie(t, linie(x, y, x, y));
            break;
        case 1:
            haengebogen(t, bogen(x, y, 0, 0, 0));
            break;
        // Cases 2 and 3, about half of the elements, are rays out to a few shared grid points,
        // where further ends meet exactly.
        default:
            haengelinie(t, linie(x, y, 6 + wert(3), wert(5)));
        }
    }
}

} // namespace modelltest
