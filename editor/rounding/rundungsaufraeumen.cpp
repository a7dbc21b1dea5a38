// Tidy-up after the corner rounding.
#include "rundungsaufraeumen.h"

#include <cmath>

namespace rounding {

namespace {

// Model units: ends meet within this (x and y).
constexpr double endtol = 0.001;

bool bei(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < endtol && std::fabs(ay - by) < endtol;
}

// Number of element ends at (x, y).
int enden(const editormodel::Elementtabelle& t, double x, double y) {
    int n = 0;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
        n += bei(l.x1, l.y1, x, y) + bei(l.x2, l.y2, x, y);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        editormodel::bogenanfang(t.boegen[static_cast<std::size_t>(k)], sx, sy);
        editormodel::bogenende(t.boegen[static_cast<std::size_t>(k)], ex, ey);
        n += bei(sx, sy, x, y) + bei(ex, ey, x, y);
    }
    return n;
}

} // namespace

void nullweg(editormodel::Elementtabelle& t) {
    for (int32_t j = t.linienanzahl - 1; j >= 0; --j) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
        if (l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0)
            editormodel::loeschelinie(t, j);
    }
    for (int32_t k = t.boegenanzahl - 1; k >= 0; --k)
        if (t.boegen[static_cast<std::size_t>(k)].radius == 0)
            editormodel::loeschebogen(t, k);
}

void bogenteileverbinden(editormodel::Elementtabelle& t, int32_t ab) {
    for (int32_t n = t.boegenanzahl - 1; n >= ab && n > 0; --n) {
        const editormodel::Bogen& neu = t.boegen[static_cast<std::size_t>(n)];
        if (neu.radius == 0)
            continue;
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            editormodel::Bogen& alt = t.boegen[static_cast<std::size_t>(k)];
            if (k == n || alt.mx != neu.mx || alt.my != neu.my || alt.radius != neu.radius ||
                alt.endwinkel != neu.startwinkel)
                continue;
            double x = 0, y = 0;
            editormodel::bogenanfang(neu, x, y);
            if (enden(t, x, y) != 2)
                break;
            alt.endwinkel = neu.endwinkel;
            editormodel::loeschebogen(t, n);
            break;
        }
    }
}

} // namespace rounding
