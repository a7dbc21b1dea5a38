// Gap closing.
//
// The open ends come from checkkontur. A partner is looked for only within the closing tolerance (a
// nearer partner outside it cannot exist, and a farther one changes nothing), through a grid over
// the open ends; the moves go through an index of all element ends. Both give the results of the
// plain scans on drawings of any size.
#include "luecken.h"

#include "checkkontur.h"
#include "endenschieben.h"
#include "geometrie.h"
#include "punktraster.h"
#include "zev2.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// verschiebeende: line ends within this of A (per axis, strict).
constexpr double linientol = 0.00001;
// Arc ends (and every end of verschiebeende2) within this of A (per axis, strict).
constexpr double endentol = 0.0001;
// The menu command's gap limit (model units).
constexpr double lueckengrenze = 0.1;
// Start value of the nearest-partner search.
constexpr double keinpartner = 1e6;

bool nahe(double x1, double y1, double x2, double y2, double tol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

bool benutzt(const Eckpunkt& e) { return e.x == erledigt && e.y == erledigt; }

void markiere(Eckpunkt& e) {
    e.x = erledigt;
    e.y = erledigt;
}

// The gap loop of both passes over the open-end list with tolerance tol.
void lueckenschleife(Modell& m, double tol, int16_t* geaendert) {
    const int32_t n = m.eckenanzahl;
    // The open ends by place (used entries get none), in cells no smaller than the tolerance.
    std::vector<double> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const bool frei = !benutzt(m.eckenliste[i]);
        xs[i] = frei ? m.eckenliste[i].x : std::nan("");
        ys[i] = frei ? m.eckenliste[i].y : std::nan("");
    }
    const Ortsliste orte(xs, ys);
    const Punktraster raster(orte, tol > 0 && std::isfinite(tol) ? std::ilogb(tol) + 1 : 0);
    Endenschieber schieber(m);
    for (int32_t i = 0; i + 1 < n; ++i) {
        Eckpunkt& a = m.eckenliste[i];
        if (benutzt(a))
            continue;
        double best = keinpartner;
        int32_t partner = -1;
        raster.zellen(a.x, a.y, tol, [&](int32_t z) {
            for (int32_t k = raster.anfang(z); k < raster.anfang(z + 1); ++k) {
                const int32_t o = raster.orte()[k];
                for (int32_t p = orte.anfang(o); p < orte.anfang(o + 1); ++p) {
                    const int32_t j = orte.punkte()[p];
                    if (j <= i || benutzt(m.eckenliste[j]))
                        continue;
                    const Eckpunkt& b = m.eckenliste[j];
                    const double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
                    if (d < best || (d == best && j < partner)) {
                        best = d;
                        partner = j;
                    }
                }
            }
            return false;
        });
        if (partner < 0 || best == 0 || !(best < tol))
            continue;
        Eckpunkt& b = m.eckenliste[partner];
        int16_t ergebnis = 1;
        schieber.verschiebe(a.x, a.y, b.x, b.y, ergebnis);
        if (ergebnis != 0)
            schieber.verschiebe(b.x, b.y, a.x, a.y, ergebnis);
        if (ergebnis == 0 && geaendert)
            *geaendert = 1;
        markiere(a);
        markiere(b);
    }
}

} // namespace

void verschiebeende(Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis) {
    ergebnis = 1;
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (nahe(l.x1, l.y1, ax, ay, linientol)) {
            l.x1 = bx;
            l.y1 = by;
            ergebnis = 0;
            return;
        }
        if (nahe(l.x2, l.y2, ax, ay, linientol)) {
            l.x2 = bx;
            l.y2 = by;
            ergebnis = 0;
            return;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(b, sx, sy);
        bogenende(b, ex, ey);
        if (nahe(sx, sy, ax, ay, endentol)) {
            ergebnis = passebogenan(m.grenzen, b, bx, by, ex, ey, false) ? 0 : 1;
            return;
        }
        if (nahe(ex, ey, ax, ay, endentol)) {
            ergebnis = passebogenan(m.grenzen, b, sx, sy, bx, by, false) ? 0 : 1;
            return;
        }
    }
}

void schliessluecken(Modell& m, int16_t& geaendert) {
    geaendert = 0;
    checkkontur(m);
    const int32_t n = m.eckenanzahl;
    if (n == 0)
        return;
    if (n > 1)
        lueckenschleife(m, lueckengrenze, &geaendert);
    killklein(m);
}

void schliessluecken2(Modell& m) {
    const double bezug = m.grenzen.bezugslaenge;
    const double tol = bezug == 0 ? 1.0 : 0.1 / bezug;
    checkkontur(m);
    const int32_t n = m.eckenanzahl;
    if (n == 0)
        return;
    if (n > 1) {
        // Elements open at both ends (two entries of one element) are zeroed.
        Elementtabelle& t = m.tabelle;
        std::unordered_map<int32_t, int32_t> erstes;
        for (int32_t i = 0; i < n; ++i) {
            Eckpunkt& e = m.eckenliste[i];
            auto [it, neu] = erstes.emplace(e.refa, i);
            if (neu)
                continue;
            if (e.refa >= fangbogenref) {
                t.boegen[e.refa - fangbogenref].radius = 0;
            } else {
                Linie& l = t.linien[e.refa];
                l.x1 = l.y1 = l.x2 = l.y2 = 0;
            }
            markiere(m.eckenliste[it->second]);
            markiere(e);
        }
        lueckenschleife(m, tol, nullptr);
    }
    killklein(m);
}

} // namespace editorops
