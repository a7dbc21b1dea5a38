// Preparation of the point list for the text shapes. Each phase walks the list once and builds the
// grown list beside it (two entries per insertion), so a long text costs one pass instead of shifting
// the tail at every insertion. The walk's strides are those of the records: a line start covers its
// end, a curve start its control point and end, a contour close the start entry of the next contour.
#include "pointprep.h"

#include "arcmeasure.h"

#include <cmath>
#include <functional>

namespace layout {

namespace {

constexpr double splitbreite = 0.01;   // lines at most this wide in x are not split
constexpr double splitreichweite = 0.1; // lines ending this far before the kink are left alone
constexpr double mittelbreite = 0.1;   // lines at most this wide in x get no middle point
// An insertion shifts the tail from the first unused slot on, two slots up: it needs the slot two
// beyond the old count, so the list grows to at most one entry less than the table holds.
constexpr int32_t wachstumsgrenze = punktkapazitaet - 1;

Konturpunkt eintrag(double x, double y, int16_t code, const Konturpunkt& vorlage) {
    Konturpunkt k = vorlage;
    k.x = x;
    k.y = y;
    k.code = code;
    return k;
}

// Walks the list once. With schliessen it closes open contours; otherwise the handler sees every line
// and may append its start and two inserted entries (true), after which the line's end is copied.
using Linienbehandlung = std::function<bool(const Konturpunkt& p1, const Konturpunkt& p2,
                                            std::vector<Konturpunkt>& neu)>;

bool phase(Layoutmodell& m, const Linienbehandlung& linie, bool schliessen) {
    const auto& alt = m.konturpunkte;
    const int32_t n = m.punktanzahl;
    std::vector<Konturpunkt> neu;
    neu.reserve(n + n / 4 + 8);
    int32_t i = 0;
    auto kopiere = [&](int32_t bis) {
        for (; i < bis && i < n; ++i)
            neu.push_back(alt[i]);
    };
    while (i < n) {
        const Konturpunkt& p = alt[i];
        if (schliessen && p.code == konturende) {
            const Konturpunkt* vor = i > 0 ? &alt[i - 1] : nullptr;
            if (vor && !(vor->x == p.x && vor->y == p.y)) {
                neu.push_back(eintrag(vor->x, vor->y, linienanfang, *vor));
                neu.push_back(eintrag(p.x, p.y, linienende, *vor));
                neu.push_back(eintrag(p.x, p.y, konturende, *vor));
                ++i;
                continue;
            }
            kopiere(i + 2);
        } else if (!schliessen && p.code == linienanfang && i + 1 < n) {
            if (linie(p, alt[i + 1], neu)) {
                ++i;
                kopiere(i + 1);
            } else {
                kopiere(i + 2);
            }
        } else if (p.code == linienanfang) {
            kopiere(i + 2);
        } else if (p.code == kurvenanfang) {
            kopiere(i + 3);
        } else if (p.code == konturende) {
            kopiere(i + 2);
        } else {
            kopiere(i + 1);
        }
    }
    if (neu.size() > static_cast<std::size_t>(wachstumsgrenze))
        return false;
    m.konturpunkte = std::move(neu);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    return true;
}

bool schliesseOffene(Layoutmodell& m) {
    return phase(m, nullptr, true);
}

} // namespace

bool schliessekontur(Layoutmodell& m, double p) {
    if (!schliesseOffene(m))
        return false;
    return phase(
        m,
        [p](const Konturpunkt& p1, const Konturpunkt& p2, std::vector<Konturpunkt>& neu) {
            if (std::fabs(p1.x - p2.x) <= splitbreite)
                return false;
            const Konturpunkt& pl = p1.x < p2.x ? p1 : p2;
            const Konturpunkt& pr = p1.x < p2.x ? p2 : p1;
            if (pl.x >= p + splitreichweite || pr.x <= p - splitreichweite)
                return false;
            const double w = richtung(pl.x, pl.y, pr.x, pr.y);
            const double c = std::cos(w);
            const double d = c == 0 ? p - pl.x : std::fabs((p - pl.x) / c);
            const double sx = pl.x + d * std::cos(w);
            const double sy = pl.y + d * std::sin(w);
            neu.push_back(p1);
            neu.push_back(eintrag(sx, sy, linienende, p1));
            neu.push_back(eintrag(sx, sy, linienanfang, p1));
            return true;
        },
        false);
}

bool schliessekontur2(Layoutmodell& m) {
    if (!schliesseOffene(m))
        return false;
    return phase(
        m,
        [](const Konturpunkt& p1, const Konturpunkt& p2, std::vector<Konturpunkt>& neu) {
            if (std::fabs(p1.x - p2.x) <= mittelbreite)
                return false;
            const double w = richtung(p1.x, p1.y, p2.x, p2.y);
            const double d = std::hypot(p2.x - p1.x, p2.y - p1.y) / 2;
            const double mx = p1.x + d * std::cos(w);
            const double my = p1.y + d * std::sin(w);
            neu.push_back(p1);
            neu.push_back(eintrag(mx, my, mittelpunkt, p1));
            neu.push_back(eintrag(mx, my, linienanfang, p1));
            return true;
        },
        false);
}

} // namespace layout
