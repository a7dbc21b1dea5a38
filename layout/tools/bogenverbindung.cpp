// Arc edges of the connecting bar. Each span of the arc gives two halves; the second half is taken
// backwards from the span's end, so both meet at the span's middle point.
#include "verbindung.h"

#include "arcmeasure.h"
#include "geometrycalls.h"

#include <cmath>

namespace layout {

namespace {

constexpr double volldrehung = 6.283185307;      // wrap of a span through angle 0 (2 pi to ten digits)
constexpr double bogenzugrad = 57.29577951308;   // radians to degrees of the appended arcs
constexpr double zweisehnen = 1.0;               // mm: a half longer than this from first to middle point gets two chords

struct Punkt {
    double x, y;
};

bool haengeLinie(Verbindungsstege &v, Punkt a, Punkt b, int16_t art) {
    if (v.linienanzahl >= verbindungskapazitaet)
        return false;
    v.linien[v.linienanzahl++] = Steglinie{a.x, a.y, b.x, b.y, art};
    return true;
}

bool haengeBogen(Verbindungsstege &v, const Kreis &k, int16_t art) {
    if (v.bogenanzahl >= verbindungskapazitaet)
        return false;
    v.boegen[v.bogenanzahl++] = Stegbogen{k.cx, k.cy, k.r, k.a1 * bogenzugrad, k.a2 * bogenzugrad, art};
    return true;
}

// One half from its first point over its middle point to its last point.
bool haelfte(const Layoutmodell &m, Verbindungsstege &v, Punkt erst, Punkt mitte, Punkt letzt, int16_t art) {
    const Kreis k = kreisdurch(erst.x, erst.y, letzt.x, letzt.y, mitte.x, mitte.y);
    const double laenge = bogenlaenge2(k.r, k.a1, k.a2);
    const bool verworfen = k.r > m.rgross || laenge <= m.bezugslaenge || k.r < m.rklein || !std::isfinite(laenge);
    if (!verworfen)
        return haengeBogen(v, k, art);
    if (std::hypot(mitte.x - erst.x, mitte.y - erst.y) > zweisehnen)
        return haengeLinie(v, erst, mitte, art) && haengeLinie(v, mitte, letzt, art);
    return haengeLinie(v, erst, letzt, art);
}

} // namespace

bool bogenverbindung(const Layoutmodell &m, Verbindungsstege &v, double cx, double cy, double r, double a1,
                     double a2, int16_t art) {
    auto P = [&](double t) { return Punkt{cx + r * std::cos(t), cy + r * std::sin(t)}; };
    auto spanne = [&](double s, double e) {
        const double q = (e - s) / 4;
        // A span without sweep has no halves.
        if (!(q != 0))
            return true;
        return haelfte(m, v, P(s), P(s + q), P(s + 2 * q), art) && haelfte(m, v, P(e), P(e - q), P(s + 2 * q), art);
    };
    if (a1 < a2)
        return spanne(a1, a2);
    return spanne(a1, volldrehung) && spanne(0, a2);
}

} // namespace layout
