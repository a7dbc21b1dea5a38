// Plain forms of the repair passes and random drawings.
#include "referenz.h"

#include "checkkontur.h"
#include "endenschieben.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "zev2.h"

#include <cmath>
#include <random>

namespace pflegetest {

namespace {

constexpr double pi = 3.141592653589793;

// The tolerance is a square, not a circle: both coordinate differences must be strictly below t,
// so two points 0.9 t apart in x and in y still match although their distance is about 1.27 t.
bool bei(double x1, double y1, double x2, double y2, double t) {
    return std::fabs(x1 - x2) < t && std::fabs(y1 - y2) < t;
}

// Ends of all elements within 0.0001 of P.
int enden(const Elementtabelle& t, double x, double y) {
    // Ends are counted, not elements: an element with both ends at the point adds two. Callers
    // compare with 2 because the two elements that meet there are in the table and count
    // themselves.
    int n = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        n += bei(t.linien[i].x1, t.linien[i].y1, x, y, 0.0001);
        n += bei(t.linien[i].x2, t.linien[i].y2, x, y, 0.0001);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(t.boegen[k], sx, sy);
        bogenende(t.boegen[k], ex, ey);
        n += bei(sx, sy, x, y, 0.0001);
        n += bei(ex, ey, x, y, 0.0001);
    }
    return n;
}

// 0 none, 1 identical (j goes), 2 join (k the joined line), 3 identical (both go).
int linienpaar(const Elementtabelle& t, int32_t i, int32_t j, bool eng, double faktor, Linie& k) {
    // The close mode (eng) matches ends to 0.000001 and skips the test for identical lines, so it
    // returns only 0 or 2. The other mode matches to 0.0001 and also scales its limits by faktor.
    const double tol = eng ? 0.000001 : 0.0001;
    double a[4] = {t.linien[i].x1, t.linien[i].y1, t.linien[i].x2, t.linien[i].y2};
    double b[4] = {t.linien[j].x1, t.linien[j].y1, t.linien[j].x2, t.linien[j].y2};
    const auto dreh = [](double* p) {
        std::swap(p[0], p[2]);
        std::swap(p[1], p[3]);
    };
    // Whichever ends meet, a and b are turned so that a runs towards the shared point and b away
    // from it; a[0], a[1] and b[2], b[3] are then the far ends. gegen records that the stored
    // lines run on in one direction, which means opposite senses if they turn out to be identical.
    bool gegen = false;
    if (bei(a[0], a[1], b[0], b[1], tol)) {
        dreh(a);
    } else if (bei(a[2], a[3], b[0], b[1], tol)) {
        gegen = true;
    } else if (bei(a[0], a[1], b[2], b[3], tol)) {
        dreh(a);
        dreh(b);
        gegen = true;
    } else if (bei(a[2], a[3], b[2], b[3], tol)) {
        dreh(b);
    } else {
        return 0;
    }
    if (!eng && bei(a[0], a[1], b[2], b[3], tol)) {
        // No end may be left alone: a pair in opposite senses goes as a whole or stays.
        const int n1 = enden(t, a[0], a[1]), n2 = enden(t, a[2], a[3]);
        // The counts include the pair itself, so 2 means nothing else is there. With other ends at
        // both points, lines of the same sense lose only the duplicate.
        if (!gegen && n1 >= 3 && n2 >= 3)
            return 1;
        // Taking both lines away removes two ends at each point. A count of 3 at either one would
        // leave a single loose end, so the pair then stays; counts of 2 and 4, say, let both go.
        return n1 != 3 && n2 != 3 ? 3 : 0;
    }
    double wa = 0, wb = 0;
    winkelx(&a[0], &a[1], &a[2], &a[3], &wa);
    winkelx(&b[0], &b[1], &b[2], &b[3], &wb);
    if (std::fabs(wa - wb) > (eng ? 0.000166666666666667 : 0.018))
        return 0;
    const double c = std::sqrt((b[2] - a[0]) * (b[2] - a[0]) + (b[3] - a[1]) * (b[3] - a[1]));
    const double la = std::sqrt((a[2] - a[0]) * (a[2] - a[0]) + (a[3] - a[1]) * (a[3] - a[1]));
    const double lb = std::sqrt((b[2] - b[0]) * (b[2] - b[0]) + (b[3] - b[1]) * (b[3] - b[1]));
    // h is the distance of the shared point from the chord between the far ends, found by the law
    // of cosines. For la = lb = 5 and c = 8 the cosine is 0.8, the sine 0.6 and h is 3. If la or c
    // is zero there is no triangle, and the start value keeps the height test from passing at
    // ordinary factors.
    double h = eng ? 1.1 : 100000;
    if (2 * la * c != 0) {
        double w = 0;
        arccos((la * la + c * c - lb * lb) / (2 * la * c), w);
        h = std::fabs(std::sin(w)) * la;
    }
    const double g = 0.01 * faktor;
    if (!(eng ? h < 0.0001 : (h < g || la < g || c < g)))
        return 0;
    // A third end at the shared point makes it a branch. Joining would leave that element touching
    // the middle of a line instead of an end.
    if (enden(t, a[2], a[3]) > 2)
        return 0;
    // The joined line takes everything but its ends from line i. It runs from a's far end to b's
    // far end, which can be against the stored sense of line i.
    k = t.linien[i];
    k.x1 = a[0];
    k.y1 = a[1];
    k.x2 = b[2];
    k.y2 = b[3];
    return 2;
}

// Compares the points both arcs have at the same angle. A join keeps one arc's centre and radius
// and takes over only the other's angle, so this shows that the outer end won't move by 0.00001 or
// more in x or y.
bool fernende(const Bogen& a, const Bogen& b, double w) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    geomlib::kdatdeg(a.mx, a.my, a.radius, w, x1, y1);
    geomlib::kdatdeg(b.mx, b.my, b.radius, w, x2, y2);
    return std::fabs(x1 - x2) < 0.00001 && std::fabs(y1 - y2) < 0.00001;
}

bool frei(const Elementtabelle& t, const Bogen& b) {
    double x = 0, y = 0;
    bogenende(b, x, y);
    return enden(t, x, y) <= 2;
}

} // namespace

// Pairs each corner with its nearest later one and pulls the two together by moving ends.
// geaendert becomes 1 if at least one move succeeds. An empty corner list returns before
// killklein, while a single corner skips the pairing but still reaches it.
void refschliessluecken(Modell& m, int16_t& geaendert) {
    geaendert = 0;
    editorops::checkkontur(m);
    const int32_t n = m.eckenanzahl;
    if (n == 0)
        return;
    for (int32_t i = 0; n > 1 && i <= n - 2; ++i) {
        Eckpunkt& a = m.eckenliste[i];
        // A corner at (-10000, -10000) has been used up by an earlier pair.
        if (a.x == -10000 && a.y == -10000)
            continue;
        double best = 1e6;
        int32_t jb = -1;
        for (int32_t j = i + 1; j < n; ++j) {
            const Eckpunkt& b = m.eckenliste[j];
            if (b.x == -10000 && b.y == -10000)
                continue;
            const double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
            if (d < best) {
                best = d;
                jb = j;
            }
        }
        // Only the nearest corner is considered. If it coincides with this one, the distance 0
        // ends the attempt, even when another corner lies 0.05 away. Corners skipped here are not
        // marked, so the neighbour can still pair with a later one.
        if (jb < 0 || best == 0 || best >= 0.1)
            continue;
        Eckpunkt& b = m.eckenliste[jb];
        // 0 stands for a successful move. The start value 1 counts as failure until the call says
        // otherwise, and the opposite direction is tried only if the first one fails.
        int16_t e = 1;
        editorops::verschiebeende(m, a.x, a.y, b.x, b.y, e);
        if (e != 0)
            editorops::verschiebeende(m, b.x, b.y, a.x, a.y, e);
        if (e == 0)
            geaendert = 1;
        // Both corners are used up whether or not a move succeeded, so no corner enters two
        // attempts.
        a.x = a.y = b.x = b.y = -10000;
    }
    editorops::killklein(m);
}

void refendenpass(Modell& m) {
    Elementtabelle& t = m.tabelle;
    // The length limit shrinks as the scale factor grows: 0.1 at factor 1, 0.04 at 2.5. Factor 0
    // gives the limit 0, which no length falls below, so nothing is pulled together.
    const double g = m.massfaktor == 0 ? 0 : 0.1 / m.massfaktor;
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        // One order list covers both kinds: values below bogenref index the lines, the others
        // index the arcs after bogenref is subtracted.
        const int32_t ref = t.reihenfolge[p];
        int16_t e = 1;
        if (ref < bogenref) {
            Linie& l = t.linien[ref];
            const double len = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
            if (len <= 0 || len >= g)
                continue;
            editorops::verschiebeende2(m, l.x1, l.y1, l.x2, l.y2, e, 1, ref);
            if (e != 0)
                editorops::verschiebeende2(m, l.x2, l.y2, l.x1, l.y1, e, 1, ref);
            // The element is emptied in place rather than deleted, so this loop doesn't shift the
            // references still to come. An emptied line has length 0 and an emptied arc radius 0,
            // and both are skipped if met again.
            if (e == 0)
                l.x1 = l.y1 = l.x2 = l.y2 = 0;
        } else {
            Bogen& b = t.boegen[ref - bogenref];
            if (b.radius == 0)
                continue;
            double s = 0;
            // The sweep is in radians, so radius times sweep is the arc length. Radius 0.05 over
            // 90 degrees gives about 0.079, which is short at factor 1.
            bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, s);
            if (b.radius * s >= g)
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            bogenanfang(b, sx, sy);
            bogenende(b, ex, ey);
            editorops::verschiebeende2(m, sx, sy, ex, ey, e, 2, ref - bogenref);
            if (e != 0)
                editorops::verschiebeende2(m, ex, ey, sx, sy, e, 2, ref - bogenref);
            if (e == 0)
                b.radius = 0;
        }
    }
    editorops::killklein(m);
}

// Works through the lines by index and stays at i until no later line pairs with it; earlier
// indices are not visited again. That order decides which of several possible joins is made, so a
// pass compared with this one has to keep it.
void reflinienjoin(Modell& m, double faktor) {
    Elementtabelle& t = m.tabelle;
    const int32_t n0 = t.linienanzahl;
    for (int32_t i = 0; i < n0; ++i) {
        for (int32_t j = i + 1; j < t.linienanzahl; ++j) {
            if (i >= t.linienanzahl || t.linien[i].objekt != t.linien[j].objekt)
                continue;
            Linie k;
            const int f = linienpaar(t, i, j, false, faktor, k);
            if (f == 0)
                continue;
            if (f == 2)
                t.linien[i] = k;
            // j is the higher index and goes first, so that line i is still in its slot when it
            // has to go as well.
            loeschelinie(t, j);
            if (f == 3)
                loeschelinie(t, i);
            // The loop's increment makes this i + 1, so the changed line i, or the line now in its
            // slot, is compared with all later lines again.
            j = i;
        }
    }
}

void refverbindelinien(Modell& m, int16_t nurwahl) {
    Elementtabelle& t = m.tabelle;
    // Every join starts the search again from the first pair, since the longer line may now fit
    // one that was passed over. Each round but the last removes one line, so the loop ends.
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int32_t i = 0; i < t.linienanzahl && !weiter; ++i)
            for (int32_t j = i + 1; j < t.linienanzahl && !weiter; ++j) {
                if (nurwahl == 2 && t.linien[i].objekt != t.linien[j].objekt)
                    continue;
                Linie k;
                if (linienpaar(t, i, j, true, 0, k) != 2)
                    continue;
                t.linien[i] = k;
                loeschelinie(t, j);
                weiter = true;
            }
    }
}

void refbogenjoin(Modell& m, int16_t nurwahl) {
    Elementtabelle& t = m.tabelle;
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int32_t i = 0; i + 1 < t.boegenanzahl && !weiter; ++i)
            for (int32_t j = i + 1; j < t.boegenanzahl && !weiter; ++j) {
                Bogen& a = t.boegen[i];
                Bogen& b = t.boegen[j];
                if (a.objekt != b.objekt && nurwahl == 2)
                    continue;
                double sa = 0, sb = 0;
                bogenwinkel(a.startwinkel * gradzurad, a.endwinkel * gradzurad, sa);
                bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, sb);
                // The sweeps are in radians: a pair is dropped if both arcs cover more than 5 rad,
                // about 286 degrees.
                if (!(sa <= 5 || sb <= 5))
                    continue;
                const bool kreis = std::fabs(a.radius - b.radius) < 0.001 && std::fabs(a.mx - b.mx) < 0.001 &&
                                   std::fabs(a.my - b.my) < 0.001;
                if (!kreis)
                    continue;
                double s = 0;
                if (std::fabs(a.endwinkel - b.startwinkel) < 0.00008 && fernende(a, b, b.endwinkel) && frei(t, a)) {
                    // The joined sweep is in degrees and may reach 300. Arcs of 0 to 200 and 200
                    // to 290 become one of 290; with 200 to 310 both stay.
                    bogenwinkelgrad(a.startwinkel, b.endwinkel, s);
                    if (s <= 300) {
                        a.endwinkel = b.endwinkel;
                        loeschebogen(t, j);
                        weiter = true;
                    }
                    continue;
                }
                if (std::fabs(a.startwinkel - b.endwinkel) < 0.00008 && fernende(b, a, a.endwinkel) && frei(t, b)) {
                    bogenwinkelgrad(b.startwinkel, a.endwinkel, s);
                    if (s <= 300) {
                        // The angle is written before the deletion, because b refers to a table
                        // slot that may hold another arc afterwards.
                        b.endwinkel = a.endwinkel;
                        loeschebogen(t, i);
                        weiter = true;
                    }
                }
            }
    }
}

void refbogenglaetten(Modell& m) {
    Elementtabelle& t = m.tabelle;
    const double g = m.massfaktor == 0 ? 0 : 0.1 / m.massfaktor;
    // Takes the point of the circle in the direction of p and allows 0.3 between the two. It
    // measures against the whole circle and doesn't ask whether the direction lies within the arc.
    const auto nahe = [](double cx, double cy, double r, double px, double py) {
        double v = 0;
        winkelx(&cx, &cy, &px, &py, &v);
        return std::hypot(px - (cx + r * std::cos(v)), py - (cy + r * std::sin(v))) <= 0.3;
    };
// Each jump back here follows the removal of a line, which bounds the number of restarts. The
// search then begins again with the first combination of ends, because the changed arc may now
// take up a line that didn't fit before.
nochmal:
    for (int s = 1; s <= 4; ++s)
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            for (int32_t i = 0; i < t.linienanzahl; ++i) {
                Bogen& b = t.boegen[k];
                Linie& l = t.linien[i];
                if (l.kontur != b.kontur)
                    continue;
                // The four rounds are arc start with line start, arc end with line start, arc
                // start with line end and arc end with line end. n is the line's end at the arc, f
                // its far end.
                const bool anf = s == 1 || s == 3;
                const bool lstart = s <= 2;
                const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
                const double aj = anf ? a1 : a2;
                double jx = b.mx + b.radius * std::cos(aj), jy = b.my + b.radius * std::sin(aj);
                double nx = lstart ? l.x1 : l.x2, ny = lstart ? l.y1 : l.y2;
                double fx = lstart ? l.x2 : l.x1, fy = lstart ? l.y2 : l.y1;
                if (!bei(nx, ny, jx, jy, 0.001))
                    continue;
                const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                if (len < 0.0001) {
                    loeschelinie(t, i);
                    goto nochmal;
                }
                // A second point 9e-06 rad inside the arc gives the tangent: the direction from it
                // to the junction leads out of the arc, at its start as well as at its end. The
                // line, taken from n to f, has to follow it to within 0.26 rad, about 15 degrees.
                const double at = anf ? aj + 9e-06 : aj - 9e-06;
                double tx = b.mx + b.radius * std::cos(at), ty = b.my + b.radius * std::sin(at), w1 = 0, w2 = 0;
                winkelx(&tx, &ty, &jx, &jy, &w1);
                winkelx(&nx, &ny, &fx, &fy, &w2);
                if (!(len <= g && std::fabs(w1 - w2) < 0.26))
                    continue;
                double sw = 0;
                bogenwinkel(a1, a2, sw);
                const double af = anf ? a2 : a1;
                double ax = b.mx + b.radius * std::cos(af), ay = b.my + b.radius * std::sin(af);
                // Half the sweep is added to the start angle instead of averaging both angles,
                // which fails across zero: from 350 to 10 degrees the middle is 360, not 180.
                double mx = b.mx + b.radius * std::cos(a1 + sw / 2), my = b.my + b.radius * std::sin(a1 + sw / 2);
                double cx = 0, cy = 0, b1 = 0, b2 = 0, r = 0;
                rech(&fx, &fy, &ax, &ay, &cx, &cy, &b1, &b2, &r, &mx, &my);
                // Three points on one line have no circle, so results that aren't finite are
                // turned away. The negated comparisons that follow also reject NaN, which a plain
                // opposite comparison would let through.
                if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(b1) &&
                      std::isfinite(b2)))
                    continue;
                if (!(m.grenzen.rklein <= r && r <= m.grenzen.rgross))
                    continue;
                double ns = 0;
                bogenwinkel(b1, b2, ns);
                if (!(ns <= 3.0))
                    continue;
                bool gut = true;
                // The old arc is sampled at 11 angles. One that passes zero is sampled in two
                // parts, up to a full turn and on from 0: for 350 to 10 degrees, each part has six
                // points 2 degrees apart.
                if (a1 < a2) {
                    for (int q = 0; q <= 10; ++q) {
                        const double v = a1 + q * (a2 - a1) / 10;
                        gut = gut && nahe(cx, cy, r, b.mx + b.radius * std::cos(v), b.my + b.radius * std::sin(v));
                    }
                } else {
                    for (int q = 0; q <= 5; ++q) {
                        const double v1 = a1 + q * (2 * pi - a1) / 5, v2 = q * a2 / 5;
                        gut = gut && nahe(cx, cy, r, b.mx + b.radius * std::cos(v1), b.my + b.radius * std::sin(v1)) &&
                              nahe(cx, cy, r, b.mx + b.radius * std::cos(v2), b.my + b.radius * std::sin(v2));
                    }
                }
                double nl = 0;
                bogenlaenge(r, b1, b2, nl);
                // The new arc must be at least four times as long as the line it absorbs, so a
                // line of 0.05 needs an arc of 0.2 or more.
                gut = gut && 4 * len <= nl;
                double w = 0;
                winkelx(&nx, &ny, &fx, &fy, &w);
                for (int q = 0; q <= 5; ++q)
                    gut = gut && nahe(cx, cy, r, nx + q * len / 5 * std::cos(w), ny + q * len / 5 * std::sin(w));
                if (!gut)
                    continue;
                const double n1x = cx + r * std::cos(b1), n1y = cy + r * std::sin(b1);
                const double n2x = cx + r * std::cos(b2), n2y = cy + r * std::sin(b2);
                // The new arc must still end at the old arc's other end and at the line's far end,
                // so neighbours there stay connected. Either order is accepted.
                if (!((bei(n1x, n1y, ax, ay, 0.001) && bei(n2x, n2y, fx, fy, 0.001)) ||
                      (bei(n2x, n2y, ax, ay, 0.001) && bei(n1x, n1y, fx, fy, 0.001))))
                    continue;
                b.mx = cx;
                b.my = cy;
                b.radius = r;
                b.startwinkel = b1 * 180 / pi;
                b.endwinkel = b2 * 180 / pi;
                loeschelinie(t, i);
                goto nochmal;
            }
}

void refkorrigiereuebergang(Modell& m, double tol) {
    Elementtabelle& t = m.tabelle;
    // The first round treats arc starts, the second arc ends. Changes take effect at once and
    // without a restart, so later pairs see the moved ends and the order of the loops is part of
    // the result.
    for (int ende = 0; ende < 2; ++ende) {
        int32_t zaehler = 0;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            for (int32_t k = 0; k < t.boegenanzahl; ++k) {
                Linie& l = t.linien[i];
                Bogen& b = t.boegen[k];
                if (l.kontur != b.kontur)
                    continue;
                const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
                double sx = 0, sy = 0;
                if (ende == 0)
                    bogenanfang(b, sx, sy);
                else
                    bogenende(b, sx, sy);
                double px = l.x1, py = l.y1, qx = l.x2, qy = l.y2;
                // Turns the line so that p is its end at the junction and q the far one.
                if (bei(qx, qy, sx, sy, 0.001)) {
                    std::swap(px, qx);
                    std::swap(py, qy);
                }
                if (!(std::fabs(px - sx) <= 0.001 && std::fabs(py - sy) <= 0.001))
                    continue;
                double w = 0;
                winkelx(&qx, &qy, &px, &py, &w);
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                int16_t o1 = 0, o2 = 0;
                // The line is extended from q through p for 20000 units and cut with the arc. Of
                // two crossings, the one farther from the junction is taken.
                geomlib::klschnittpunktneu(qx, qy, qx + 20000 * std::cos(w), qy + 20000 * std::sin(w), b.mx, b.my,
                                           b.radius, a1, a2, x1, y1, o1, x2, y2, o2);
                double xx = 0, xy = 0;
                if (o1 == 1 && o2 == 1) {
                    const bool z = std::hypot(x2 - sx, y2 - sy) > std::hypot(x1 - sx, y1 - sy);
                    xx = z ? x2 : x1;
                    xy = z ? y2 : y1;
                } else if (o2 == 1) {
                    xx = x2;
                    xy = y2;
                } else if (o1 == 1) {
                    xx = x1;
                    xy = y1;
                } else {
                    continue;
                }
                // A crossing this close is the junction itself, so there is nothing to prolong. A
                // line that only touches the arc there ends here.
                if (!(std::fabs(xx - sx) >= 0.01 || std::fabs(xy - sy) >= 0.01))
                    continue;
                double bn = 0;
                winkelx(&b.mx, &b.my, &xx, &xy, &bn);
                double h1 = 0, h2 = 0, s1 = 0, s2 = 0;
                int16_t kl = 1;
                editorops::bogenhoehe(b.radius, a1, a2, h1);
                editorops::bogenhoehe(b.radius, ende == 0 ? bn : a1, ende == 0 ? a2 : bn, h2);
                // For radius 10, cutting 0 to 90 degrees back to 18.9 to 90 lowers the arc height
                // from 2.93 to 1.86. The change of 1.07 passes with tol 1 (limit 1.2) but not with
                // 0.5 (limit 0.6).
                if (!(std::fabs(h1 - h2) <= 1.2 * tol))
                    continue;
                kleinbogen(m.grenzen, b.mx, b.my, b.radius, ende == 0 ? bn : a1, ende == 0 ? a2 : bn, kl);
                if (kl != 0)
                    continue;
                const double alt = std::hypot(l.x2 - l.x1, l.y2 - l.y1), neu = std::hypot(xx - qx, xy - qy);
                // The repair may only lengthen the line, and the sweep test below lets the arc
                // only shrink or stay as it is.
                if (!(neu >= alt && neu >= 0.1))
                    continue;
                bogenwinkel(a1, a2, s1);
                bogenwinkel(ende == 0 ? bn : a1, ende == 0 ? a2 : bn, s2);
                if (!(s2 <= s1))
                    continue;
                // The line is stored from its far end to the new junction, so one that began at
                // the arc is reversed.
                l.x1 = qx;
                l.y1 = qy;
                l.x2 = xx;
                l.y2 = xy;
                (ende == 0 ? b.startwinkel : b.endwinkel) = bn * radzugrad;
                // The limit counts changes within one round: with 300 lines the 601st is still
                // made and then ends the whole pass, including a round for the arc ends that
                // hasn't begun.
                if (++zaehler > 2 * t.linienanzahl)
                    return;
            }
    }
}

void zufallszeichnung(Modell& m, uint32_t saat, int n) {
    // The same seed repeats the drawing within one build, which lets a test create two equal
    // tables. Adding or reordering a draw changes everything after it.
    std::mt19937 zufall(saat);
    const auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    Elementtabelle& t = m.tabelle;
    int16_t kontur = 0;
    for (int stueck = 0; stueck < n;) {
        // A coarse grid of 0.5 makes separate pieces meet at common points.
        const double x0 = ganz(0, 40) * 0.5, y0 = ganz(0, 40) * 0.5;
        const int16_t objekt = static_cast<int16_t>(ganz(1, 2));
        switch (ganz(0, 3)) {
        case 0: {  // a run of collinear lines, some reversed, maybe kinked
            const int k = ganz(2, 5);
            const double dx = ganz(-4, 4) * 0.25, dy = ganz(-4, 4) * 0.25;
            for (int q = 0; q < k; ++q) {
                Linie l{x0 + q * dx, y0 + q * dy, x0 + (q + 1) * dx, y0 + (q + 1) * dy, kontur, 0, objekt};
                // The kink of 0.00004 lies between the two matching tolerances: ends still meet at
                // 0.0001 but not at 0.000001.
                if (ganz(0, 6) == 0)
                    l.y2 += 0.00004;
                if (ganz(0, 2) == 0) {
                    std::swap(l.x1, l.x2);
                    std::swap(l.y1, l.y2);
                }
                haengelinie(t, l);
            }
            stueck += k;
            break;
        }
        case 1: {  // a circle or part of one cut into arcs
            const int k = ganz(2, 6);
            const double r = ganz(1, 8) * 0.5;
            double w = ganz(0, 7) * 45.0;
            for (int q = 0; q < k; ++q) {
                // w runs on past 360 and only the stored angles are folded. Six steps of up to 90
                // degrees can go round more than once, so arcs may overlap.
                const double neu = w + ganz(1, 3) * 30.0;
                haengebogen(t, Bogen{x0, y0, r, faltewinkel(w), faltewinkel(neu), kontur, 0, objekt});
                w = neu;
            }
            stueck += k;
            break;
        }
        case 2: {  // an arc with short lines at its ends, nearly tangent
            const double r = ganz(2, 10) * 0.5;
            const double a1 = ganz(0, 11) * 30.0, a2 = a1 + ganz(2, 4) * 30.0;
            Bogen b{x0, y0, r, faltewinkel(a1), faltewinkel(a2), kontur, 0, objekt};
            haengebogen(t, b);
            double ex = 0, ey = 0, sx = 0, sy = 0;
            bogenende(b, ex, ey);
            bogenanfang(b, sx, sy);
            // Lengths from 0.01 to 0.12 fall on both sides of the 0.1 limit at factor 1. The kink
            // of at most 0.15 rad stays within the 0.26 allowed for smoothing.
            const double len = ganz(1, 12) * 0.01, knick = ganz(-3, 3) * 0.05;
            const double te = (a2 + 90) * pi / 180 + knick, ts = (a1 - 90) * pi / 180 - knick;
            haengelinie(t, Linie{ex, ey, ex + len * std::cos(te), ey + len * std::sin(te), kontur, 0, objekt});
            if (ganz(0, 1))
                haengelinie(t, Linie{sx + len * std::cos(ts), sy + len * std::sin(ts), sx, sy, kontur, 0, objekt});
            stueck += 3;
            break;
        }
        default: {  // a small square with a gap, or three lines at one point
            // Gaps from 0 to 0.12 include a closed square and widths beyond the 0.1 that gap
            // closing accepts.
            const double s = ganz(1, 4) * 0.5, spalt = ganz(0, 12) * 0.01;
            haengelinie(t, Linie{x0, y0, x0 + s, y0, kontur, 0, objekt});
            haengelinie(t, Linie{x0 + s, y0, x0 + s, y0 + s, kontur, 0, objekt});
            haengelinie(t, Linie{x0 + s, y0 + s, x0, y0 + s, kontur, 0, objekt});
            haengelinie(t, Linie{x0, y0 + s, x0, y0 + spalt, kontur, 0, objekt});
            // This line continues the bottom side, but the right side ends there too, so the third
            // end must prevent a join.
            if (ganz(0, 1))
                haengelinie(t, Linie{x0 + s, y0, x0 + 2 * s, y0, kontur, 0, objekt});
            stueck += 5;
            break;
        }
        }
        // About half the pieces share their contour number with the one before, so the contour
        // tests meet both cases.
        if (ganz(0, 1))
            ++kontur;
    }
}

} // namespace pflegetest
