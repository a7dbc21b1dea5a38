// Corner search. The pairs are found through a grid of the element ends instead of the full scans of
// every pair; the candidates of each element are tested in index order, so the entries come out in
// the order of the full scans.
#include "eckensuche.h"

#include "endenraster.h"
#include "zev2.h"

#include <cmath>
#include <vector>

namespace rounding {

using editormodel::bogenref;
using editormodel::gradzurad;

namespace {

// Ends coincide below this distance (model units).
constexpr double treffabstand = 0.001;
// An arc's far end at a corner is taken this far inside the arc (radians).
constexpr double innenwinkel = 9e-6;
constexpr double pi = 3.14159265358979;
constexpr double zweipi = 6.28318530717959;

struct Pkt {
    double x = 0, y = 0;
};

Pkt kreis(const editormodel::Bogen& b, double w) { return {b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)}; }
// End e (0 start, 1 end) of an arc and its far end seen from there.
Pkt bogenende(const editormodel::Bogen& b, int e) {
    return kreis(b, (e == 0 ? b.startwinkel : b.endwinkel) * gradzurad);
}
Pkt bogenfern(const editormodel::Bogen& b, int e) {
    return e == 0 ? kreis(b, b.startwinkel * gradzurad + innenwinkel) : kreis(b, b.endwinkel * gradzurad - innenwinkel);
}
Pkt linienende(const editormodel::Linie& l, int e) { return e == 0 ? Pkt{l.x1, l.y1} : Pkt{l.x2, l.y2}; }
Pkt linienfern(const editormodel::Linie& l, int e) { return e == 0 ? Pkt{l.x2, l.y2} : Pkt{l.x1, l.y1}; }

bool trifft(Pkt a, Pkt b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy) < treffabstand;
}

double richtung(Pkt a, Pkt b) {
    double w = 0;
    winkelx(&a.x, &a.y, &b.x, &b.y, &w);
    return w;
}

// Direction change of the path far1 -> p -> far2, radians in [0, pi].
double knick(Pkt fern1, Pkt p, Pkt fern2) {
    const double a = richtung(fern1, p);
    const double b = richtung(p, fern2);
    double d = std::fabs(a - b);
    if (d > pi)
        d = zweipi - d;
    return d;
}

// Appends a corner; false when the list is full and the search has to end.
bool eintragen(editormodel::Modell& m, Pkt p, double d, int32_t refa, int32_t refb) {
    editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(m.eckenanzahl)];
    e.winkelmass = d;
    e.x = p.x;
    e.y = p.y;
    e.refa = refa;
    e.refb = refb;
    if (m.eckenanzahl >= editormodel::maxecken)
        return false;
    ++m.eckenanzahl;
    return true;
}

void beschriften(Suchanzeige* anzeige, int pass) {
    if (anzeige)
        anzeige->text(suchbeschriftung(pass));
}

} // namespace

std::string suchbeschriftung(int pass) { return "Search alpha > 0.1   .........   " + std::to_string(pass) + "/12"; }

void eckensuchbl(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t n = t.linienanzahl;
    const int32_t bn = t.boegenanzahl;
    if (anzeige)
        anzeige->zeigen();
    // Pass (arc end, line end): 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1).
    Endpunktraster raster;
    std::vector<int32_t> kand;
    for (int pass = 1; pass <= 4; ++pass) {
        beschriften(anzeige, pass);
        const int be = (pass - 1) % 2;
        const int le = (pass - 1) / 2;
        raster.leeren();
        for (int32_t j = 0; j < n; ++j) {
            const Pkt q = linienende(t.linien[static_cast<std::size_t>(j)], le);
            raster.eintragen(q.x, q.y, j);
        }
        for (int32_t i = 0; i < bn; ++i) {
            const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(i)];
            const Pkt p = bogenende(b, be);
            raster.kandidaten(p.x, p.y, kand);
            for (int32_t j : kand) {
                const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
                if (!trifft(p, linienende(l, le)))
                    continue;
                const double d = knick(bogenfern(b, be), p, linienfern(l, le));
                if (d > tol && !eintragen(m, p, d, bogenref + i, j))
                    return;
            }
        }
    }
}

void eckensuchll(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t n = t.linienanzahl;
    // Pass (line i end, line j end): 5 (0,0), 6 (0,1), 7 (1,0), 8 (1,1).
    Endpunktraster raster;
    std::vector<int32_t> kand;
    for (int pass = 5; pass <= 8; ++pass) {
        beschriften(anzeige, pass);
        const int ie = (pass - 5) / 2;
        const int je = (pass - 5) % 2;
        raster.leeren();
        for (int32_t j = 0; j < n; ++j) {
            const Pkt q = linienende(t.linien[static_cast<std::size_t>(j)], je);
            raster.eintragen(q.x, q.y, j);
        }
        for (int32_t i = 0; i < n; ++i) {
            const editormodel::Linie& a = t.linien[static_cast<std::size_t>(i)];
            const Pkt p = linienende(a, ie);
            raster.kandidaten(p.x, p.y, kand);
            for (int32_t j : kand) {
                if (j <= i)
                    continue;
                const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
                if (l.kontur != a.kontur || !trifft(p, linienende(l, je)))
                    continue;
                const double d = knick(linienfern(a, ie), p, linienfern(l, je));
                if (d > tol && !eintragen(m, p, d, i, j))
                    return;
            }
        }
    }
}

void eckensuchbb(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t bn = t.boegenanzahl;
    // Pass (arc i end, arc j end): 9 (0,0), 10 (0,1), 11 (1,0), 12 (1,1).
    Endpunktraster raster;
    std::vector<int32_t> kand;
    for (int pass = 9; pass <= 12; ++pass) {
        beschriften(anzeige, pass);
        const int ie = (pass - 9) / 2;
        const int je = (pass - 9) % 2;
        raster.leeren();
        for (int32_t j = 0; j < bn; ++j) {
            const Pkt q = bogenende(t.boegen[static_cast<std::size_t>(j)], je);
            raster.eintragen(q.x, q.y, j);
        }
        for (int32_t i = 0; i < bn; ++i) {
            const editormodel::Bogen& a = t.boegen[static_cast<std::size_t>(i)];
            const Pkt p = bogenende(a, ie);
            raster.kandidaten(p.x, p.y, kand);
            for (int32_t j : kand) {
                if (j <= i)
                    continue;
                const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(j)];
                if (b.kontur != a.kontur || !trifft(p, bogenende(b, je)))
                    continue;
                // Only the first later arc meeting this end is examined.
                const double d = knick(bogenfern(a, ie), p, bogenfern(b, je));
                if (d > tol && !eintragen(m, p, d, bogenref + i, bogenref + j))
                    return;
                break;
            }
        }
    }
    if (anzeige)
        anzeige->verbergen();
}

} // namespace rounding
