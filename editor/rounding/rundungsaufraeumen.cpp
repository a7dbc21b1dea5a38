// Tidy-up after the corner rounding.
#include "rundungsaufraeumen.h"

#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace rounding {

namespace {

// Model units: ends meet within this (x and y).
constexpr double endtol = 0.001;

// Tests a square, not a distance, with strict limits: points 0.0009 apart in both x and y still
// meet although they lie about 0.0013 apart.
bool bei(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < endtol && std::fabs(ay - by) < endtol;
}

// Number of element ends at (x, y).
int enden(const editormodel::Elementtabelle& t, double x, double y) {
    // Both ends of an element count, so a bare split point gives exactly 2: the end of one piece
    // and the start of the next. A line ending there as well makes it 3.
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

void bogenteileverbinden(editormodel::Elementtabelle& t, int32_t ab) {
    // Arcs by circle and end angle, for finding the piece a split left before each new one.
    struct Schluessel {
        double mx, my, radius, winkel;
        // Exact equality without tolerance or wrap-around: a piece ending at 30 is found only from
        // a start of exactly 30, and an end of 360 does not match a start of 0.
        bool operator==(const Schluessel&) const = default;
    };
    struct Streuung {
        std::size_t operator()(const Schluessel& s) const {
            std::size_t h = 0;
            for (double v : {s.mx, s.my, s.radius, s.winkel})
                h = h * 1000003u ^ std::hash<double>{}(v);
            return h;
        }
    };
    // A multimap, because several arcs may share circle and end angle.
    std::unordered_multimap<Schluessel, int32_t, Streuung> nachende;
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(k)];
        if (b.radius != 0)
            nachende.emplace(Schluessel{b.mx, b.my, b.radius, b.endwinkel}, k);
    }
    std::vector<char> verbunden(static_cast<std::size_t>(t.boegenanzahl), 0);
    // Runs downwards so that a chain folds into its first piece. With ab = 8 and arcs 5 (0 to 30),
    // 8 (30 to 60) and 9 (60 to 90), 9 goes into 8, then 8 into 5, which ends at 90.
    for (int32_t n = t.boegenanzahl - 1; n >= ab && n > 0; --n) {
        const editormodel::Bogen neu = t.boegen[static_cast<std::size_t>(n)];
        if (neu.radius == 0 || verbunden[static_cast<std::size_t>(n)])
            continue;
        const auto [von, bis] = nachende.equal_range(Schluessel{neu.mx, neu.my, neu.radius, neu.startwinkel});
        for (auto it = von; it != bis; ++it) {
            const int32_t k = it->second;
            if (k == n || verbunden[static_cast<std::size_t>(k)])
                continue;
            double x = 0, y = 0;
            editormodel::bogenanfang(neu, x, y);
            // The point depends on the new arc alone, so any other candidate would give the same
            // count; hence the search ends here.
            if (enden(t, x, y) != 2)
                break;
            // The earlier piece takes the new one's end; the new one goes.
            editormodel::Bogen& alt = t.boegen[static_cast<std::size_t>(k)];
            // The entry is keyed by the end angle and must be replaced when that changes, or later
            // lookups would miss the lengthened arc. Erasing invalidates the iterator, so the loop
            // has to be left afterwards. The joined arc's own entry stays in the map and is
            // skipped through verbunden.
            nachende.erase(it);
            alt.endwinkel = neu.endwinkel;
            nachende.emplace(Schluessel{alt.mx, alt.my, alt.radius, alt.endwinkel}, k);
            verbunden[static_cast<std::size_t>(n)] = 1;
            t.boegen[static_cast<std::size_t>(n)].radius = 0;
            break;
        }
    }
}

} // namespace rounding
