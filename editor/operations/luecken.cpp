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
// A refitted arc may sweep at most this many radians.
constexpr double hoechstsweep = 3.14;
// The menu command's gap limit (model units).
constexpr double lueckengrenze = 0.1;
// Start value of the nearest-partner search.
constexpr double keinpartner = 1e6;

bool genullt(const Linie& l) { return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0; }

// Refit of an arc through S -> E by its old middle; false when refused (the arc unchanged).
bool passean(const Grenzwerte& g, Bogen& b, double sx, double sy, double ex, double ey, bool mitrklein) {
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double sweep = 0;
    bogenwinkel(a1, a2, sweep);
    double mx = b.mx + b.radius * std::cos(a1 + sweep / 2);
    double my = b.my + b.radius * std::sin(a1 + sweep / 2);
    double cx = 0, cy = 0, n1 = 0, n2 = 0, r = 0;
    rech(&sx, &sy, &ex, &ey, &cx, &cy, &n1, &n2, &r, &mx, &my);
    if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(n1) && std::isfinite(n2)))
        return false;
    double neu = 0;
    bogenwinkel(n1, n2, neu);
    if (!(neu <= hoechstsweep && r <= g.rgross && (!mitrklein || r >= g.rklein)))
        return false;
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = n1 * radzugrad;
    b.endwinkel = n2 * radzugrad;
    return true;
}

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
    Punktraster raster(tol);
    for (int32_t i = 0; i < n; ++i)
        if (!benutzt(m.eckenliste[i]))
            raster.fuegeein(m.eckenliste[i].x, m.eckenliste[i].y, i);
    raster.baue();
    Endenschieber schieber(m);
    for (int32_t i = 0; i + 1 < n; ++i) {
        Eckpunkt& a = m.eckenliste[i];
        if (benutzt(a))
            continue;
        double best = keinpartner;
        int32_t partner = -1;
        raster.besuche(a.x, a.y, tol, [&](const Punktraster::Eintrag& e) {
            const int32_t j = e.id;
            if (j <= i || benutzt(m.eckenliste[j]))
                return;
            const Eckpunkt& b = m.eckenliste[j];
            const double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
            if (d < best || (d == best && j < partner)) {
                best = d;
                partner = j;
            }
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
            ergebnis = passean(m.grenzen, b, bx, by, ex, ey, false) ? 0 : 1;
            return;
        }
        if (nahe(ex, ey, ax, ay, endentol)) {
            ergebnis = passean(m.grenzen, b, sx, sy, bx, by, false) ? 0 : 1;
            return;
        }
    }
}

Endenschieber::Endenschieber(Modell& m) : m_(m), index_(m.tabelle, endentol) {}

void Endenschieber::verschiebe(double ax, double ay, double bx, double by, int16_t& ergebnis) {
    bewege(ax, ay, bx, by, ergebnis, false, 0, -1);
}

void Endenschieber::verschiebe2(double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art,
                                int32_t index) {
    bewege(ax, ay, bx, by, ergebnis, true, art, index);
}

void Endenschieber::bewege(double ax, double ay, double bx, double by, int16_t& ergebnis, bool zwei, int16_t art,
                           int32_t index) {
    ergebnis = 1;
    Elementtabelle& t = m_.tabelle;
    const double ltol = zwei ? endentol : linientol;
    const int64_t linie = index_.erster(ax, ay, endentol, 0, -1, [&](int64_t s) {
        if (s >= ersterbogenschluessel)
            return false;
        const int32_t i = schluesselref(s);
        if (zwei && ((art == 1 && i == index) || genullt(t.linien[i])))
            return false;
        double x = 0, y = 0;
        endpunkt(t, s, x, y);
        return nahe(x, y, ax, ay, ltol);
    });
    if (linie >= 0) {
        const int32_t i = schluesselref(linie);
        index_.entferne(i);
        Linie& l = t.linien[i];
        if (schluesselende(linie) == 0) {
            l.x1 = bx;
            l.y1 = by;
        } else {
            l.x2 = bx;
            l.y2 = by;
        }
        index_.fuegeein(i);
        ergebnis = 0;
        return;
    }
    const int64_t bogen = index_.erster(ax, ay, endentol, 0, ersterbogenschluessel - 1, [&](int64_t s) {
        const int32_t k = schluesselref(s) - bogenref;
        if (zwei && ((art == 2 && k == index) || t.boegen[k].radius == 0))
            return false;
        double x = 0, y = 0;
        endpunkt(t, s, x, y);
        return nahe(x, y, ax, ay, endentol);
    });
    if (bogen < 0)
        return;
    const int32_t k = schluesselref(bogen) - bogenref;
    Bogen& b = t.boegen[k];
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bogenanfang(b, sx, sy);
    bogenende(b, ex, ey);
    Bogen neu = b;
    const bool ok = schluesselende(bogen) == 0 ? passean(m_.grenzen, neu, bx, by, ex, ey, zwei)
                                               : passean(m_.grenzen, neu, sx, sy, bx, by, zwei);
    if (!ok)
        return;
    index_.entferne(bogenref + k);
    b = neu;
    index_.fuegeein(bogenref + k);
    ergebnis = 0;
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
