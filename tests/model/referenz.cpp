// Plain open-contour search and contour analysis (quadratic), kept as the reference.
#include "referenz.h"

#include "konturanalyse.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace referenz {

using namespace editormodel;

namespace {

// Compares each axis by itself, so the catch area is a square: with tol 0.01 an offset of (0.009,
// 0.009) meets, although it is 0.0127 long. A difference of exactly tol does not meet.
bool trifft(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// Appends an open end. Once maxecken entries are in, further ends are dropped without notice, so
// the count never runs past the list.
void trage(Modell& m, double x, double y, int32_t refa) {
    if (m.eckenanzahl >= maxecken)
        return;
    m.eckenliste[m.eckenanzahl].x = x;
    m.eckenliste[m.eckenanzahl].y = y;
    m.eckenliste[m.eckenanzahl].refa = refa;
    ++m.eckenanzahl;
}

} // namespace

// Lists the ends that no other element meets within 0.0001, by comparing each end with those of
// all other elements. The order is fixed: first points of the lines, second points, arc starts,
// arc ends. konturanalyse begins its open contours in this order, so a change here changes the
// numbering there.
void checkkontur(Modell& m) {
    const Elementtabelle& t = m.tabelle;
    const double tol = 0.0001;
    m.ui().zeigeStatus("Check contour.........   1/5");
    // The ends of the arcs are computed once, so that every comparison uses the same rounded
    // values.
    std::vector<double> sx(t.boegenanzahl), sy(t.boegenanzahl), ex(t.boegenanzahl), ey(t.boegenanzahl);
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        bogenanfang(t.boegen[k], sx[k], sy[k]);
        bogenende(t.boegen[k], ex[k], ey[k]);
    }
    // Does (x, y), an end of line `ohnelinie` or arc `ohnebogen`, meet an end of another element?
    auto getroffen = [&](double x, double y, int32_t ohnelinie, int32_t ohnebogen) {
        // An element is never compared with itself. A line of length 0 standing alone therefore
        // gives two open ends, although its own ends coincide. An index of -1 leaves nothing out.
        for (int32_t j = 0; j < t.linienanzahl; ++j)
            if (j != ohnelinie &&
                (trifft(x, y, t.linien[j].x1, t.linien[j].y1, tol) || trifft(x, y, t.linien[j].x2, t.linien[j].y2, tol)))
                return true;
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            if (k != ohnebogen && (trifft(x, y, sx[k], sy[k], tol) || trifft(x, y, ex[k], ey[k], tol)))
                return true;
        return false;
    };
    m.eckenanzahl = 0;
    m.ui().zeigeStatus("Check contour.........   2/5");
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (!getroffen(t.linien[i].x1, t.linien[i].y1, i, -1))
            trage(m, t.linien[i].x1, t.linien[i].y1, i);
    m.ui().zeigeStatus("Check contour.........   3/5");
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (!getroffen(t.linien[i].x2, t.linien[i].y2, i, -1))
            trage(m, t.linien[i].x2, t.linien[i].y2, i);
    m.ui().zeigeStatus("Check contour.........   4/5");
    // Arcs enter the list as fangbogenref + k, not with the bogenref used in reihenfolge.
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if (!getroffen(sx[k], sy[k], -1, k))
            trage(m, sx[k], sy[k], fangbogenref + k);
    m.ui().zeigeStatus("Check contour.........   5/5");
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if (!getroffen(ex[k], ey[k], -1, k))
            trage(m, ex[k], ey[k], fangbogenref + k);
    m.ui().verbergeStatus();
}

// Gives every element a contour number and a place in reihenfolge by walking chains from end to
// end. Phase 1 starts at the open ends, so that an open contour is walked from one tip to the
// other; phase 2 takes what is left, the closed rings. Started in the middle, an open contour
// would break into two numbers. Lines are turned to run along the walk, arcs keep their direction.
// Two joined lines and a separate ring get the numbers 0 and 1.
void konturanalyse(Modell& m) {
    Elementtabelle& t = m.tabelle;
    if (t.linienanzahl == 0 && t.boegenanzahl == 0)
        return;
    m.ui().zeigeStatus("Contour analysis....");
    std::vector<double> sx(t.boegenanzahl), sy(t.boegenanzahl), ex(t.boegenanzahl), ey(t.boegenanzahl);
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        bogenanfang(t.boegen[k], sx[k], sy[k]);
        bogenende(t.boegen[k], ex[k], ey[k]);
        t.boegen[k].kontur = -1;
    }
    // A contour of -1 means not yet placed. Without this reset, elements numbered by an earlier
    // run would be passed over.
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        t.linien[i].kontur = -1;

    int32_t position = 0, nummer = 0;
    auto lege = [&](int32_t ref) {
        // The number is held at hoechstekontur so that it fits the 16-bit field; contours beyond
        // it share that last number, while nummer itself goes on counting.
        const int16_t k = static_cast<int16_t>(std::min<int32_t>(nummer, hoechstekontur));
        if (ref < bogenref)
            t.linien[ref].kontur = k;
        else
            t.boegen[ref - bogenref].kontur = k;
        // Each call fills the next place. As a placed element is not picked again, position ends
        // at the count of lines and arcs together.
        t.reihenfolge[position++] = ref;
    };
    m.eckenanzahl = 0;
    referenz::checkkontur(m);

    double px = 0, py = 0, lx = 0, ly = 0;
    int phase = 1;
    for (;;) {
        bool begonnen = false;
        if (phase == 1) {
            // The search begins at the front for every new contour; ends already used carry the
            // mark -1.111 and are skipped.
            for (int32_t e = 0; e < m.eckenanzahl && !begonnen; ++e) {
                Eckpunkt& ecke = m.eckenliste[e];
                if (ecke.x == -1.111 && ecke.y == -1.111)
                    continue;
                double ax = 0, ay = 0;
                int16_t art = 0, seite = 0;
                int32_t index = 0;
                // Looks up the element at this open end; ax, ay become the point from which the
                // chain goes on. The mark may be set only after this call, since it overwrites the
                // coordinates being looked up.
                suchnext(t, ecke.x, ecke.y, ax, ay, art, index, seite);
                ecke.x = -1.111;
                ecke.y = -1.111;
                if (art == 1 && t.linien[index].kontur == -1) {
                    // Side 2 means the open end is the line's second point, so the line is turned
                    // to start there.
                    if (seite == 2) {
                        std::swap(t.linien[index].x1, t.linien[index].x2);
                        std::swap(t.linien[index].y1, t.linien[index].y2);
                    }
                    lege(index);
                } else if (art == 2 && t.boegen[index].kontur == -1) {
                    lege(bogenref + index);
                } else {
                    // The element already has a number: this is usually the far tip of a chain
                    // walked before, as an open chain leaves two entries in the list.
                    continue;
                }
                // An open chain has no start to come back to. This far-off point keeps the closing
                // test below from ending it early.
                px = py = 1000000;
                lx = ax;
                ly = ay;
                begonnen = true;
            }
            if (!begonnen) {
                phase = 2;
                continue;
            }
        } else {
            // Arcs come before lines, each by rising index. The start is kept in px, py for the
            // closing test, and the walk leaves from the other end.
            for (int32_t k = 0; k < t.boegenanzahl && !begonnen; ++k)
                if (t.boegen[k].kontur == -1) {
                    px = sx[k], py = sy[k], lx = ex[k], ly = ey[k];
                    lege(bogenref + k);
                    begonnen = true;
                }
            for (int32_t i = 0; i < t.linienanzahl && !begonnen; ++i)
                if (t.linien[i].kontur == -1) {
                    px = t.linien[i].x1, py = t.linien[i].y1, lx = t.linien[i].x2, ly = t.linien[i].y2;
                    lege(i);
                    begonnen = true;
                }
            if (!begonnen)
                break;
        }
        for (;;) {
            if (position % 100 == 0)
                m.ui().zeigeStatus("Contour analysis....Element: " + workfile::formatNumber(position));
            double best = 1E300;
            int32_t sieger = -1;
            double wx = 0, wy = 0;
            // Wider than the 0.0001 of checkkontur: two ends 0.005 apart are both listed as open,
            // yet joined here into one contour.
            const double tol = 0.01;
            auto d2 = [&](double x, double y) { return (x - lx) * (x - lx) + (y - ly) * (y - ly); };
            for (int32_t i = 0; i < t.linienanzahl; ++i) {
                Linie& l = t.linien[i];
                if (l.kontur != -1)
                    continue;
                // The nearest end wins. The comparison is strict, so at equal distance the first
                // one seen stays: the lower index, a line before an arc.
                if (trifft(l.x1, l.y1, lx, ly, tol) && d2(l.x1, l.y1) < best) {
                    best = d2(l.x1, l.y1);
                    sieger = i;
                    wx = l.x2, wy = l.y2;
                }
                if (trifft(l.x2, l.y2, lx, ly, tol) && d2(l.x2, l.y2) < best) {
                    best = d2(l.x2, l.y2);
                    sieger = i;
                    // The line is turned so that its first point lies at the joint; after the swap
                    // x2, y2 is the point to go on from.
                    std::swap(l.x1, l.x2);
                    std::swap(l.y1, l.y2);
                    wx = l.x2, wy = l.y2;
                }
            }
            for (int32_t k = 0; k < t.boegenanzahl; ++k) {
                if (t.boegen[k].kontur != -1)
                    continue;
                if (trifft(sx[k], sy[k], lx, ly, tol) && d2(sx[k], sy[k]) < best) {
                    best = d2(sx[k], sy[k]);
                    sieger = bogenref + k;
                    wx = ex[k], wy = ey[k];
                }
                // An arc met at its end is walked backwards by going on from its start; its angles
                // stay as they are.
                if (trifft(ex[k], ey[k], lx, ly, tol) && d2(ex[k], ey[k]) < best) {
                    best = d2(ex[k], ey[k]);
                    sieger = bogenref + k;
                    wx = sx[k], wy = sy[k];
                }
            }
            // No free element within reach: the chain is finished and the next one gets a new
            // number.
            if (sieger < 0) {
                ++nummer;
                break;
            }
            lege(sieger);
            lx = wx;
            ly = wy;
            // Back at the start, the ring is closed. For a square of four lines this holds after
            // the fourth, and the walk stops even if further elements meet at that corner.
            if (trifft(lx, ly, px, py, 0.0001)) {
                ++nummer;
                break;
            }
        }
    }
    m.ui().verbergeStatus();
    // The list served as working storage and is full of marks by now, so it is left empty.
    m.eckenanzahl = 0;
}

} // namespace referenz
