// Open-contour search over the whole element table.
//
// Two ends meet when their x and their y each differ by less than 0.0001. Every end is compared
// with the ends of all other elements; a grid of cells finds the ends that can meet, so the search
// stays linear on large drawings and lists exactly the same ends.
#include "checkkontur.h"

#include "punktraster.h"

#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Per-axis meeting tolerance of two ends (strict).
constexpr double treffer = 0.0001;
constexpr double zellgroesse = 20 * treffer;

struct Ende {
    double x, y;
    int32_t element;  // line index, or bogenref + arc index
};

void trage(Modell& m, double x, double y, int32_t refa) {
    if (m.eckenanzahl >= maxecken)
        return;
    Eckpunkt& e = m.eckenliste[m.eckenanzahl];
    e.x = x;
    e.y = y;
    e.refa = refa;
    ++m.eckenanzahl;
}

} // namespace

void checkkontur(Modell& m) {
    const Elementtabelle& t = m.tabelle;
    m.ui().zeigeStatus("Check contour.........   1/5");

    // Ends in the order of the four stages: line starts, line ends, arc starts, arc ends.
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
    std::vector<Ende> enden(2 * static_cast<std::size_t>(nl) + 2 * static_cast<std::size_t>(nb));
    for (int32_t i = 0; i < nl; ++i) {
        enden[i] = {t.linien[i].x1, t.linien[i].y1, i};
        enden[nl + i] = {t.linien[i].x2, t.linien[i].y2, i};
    }
    for (int32_t k = 0; k < nb; ++k) {
        Ende& s = enden[2 * nl + k];
        Ende& e = enden[2 * nl + nb + k];
        bogenanfang(t.boegen[k], s.x, s.y);
        bogenende(t.boegen[k], e.x, e.y);
        s.element = e.element = bogenref + k;
    }
    Punktraster raster(zellgroesse);
    for (std::size_t n = 0; n < enden.size(); ++n)
        raster.fuegeein(enden[n].x, enden[n].y, static_cast<int32_t>(n), enden[n].element);
    raster.baue();

    // Which ends meet an end of another element, worked out cell by cell.
    std::vector<char> getroffen(enden.size(), 0);
    raster.alle([&](const Punktraster::Eintrag& p) {
        bool trifft = false;
        raster.besuche(p.x, p.y, treffer, [&](const Punktraster::Eintrag& q) {
            if (!trifft && q.gruppe != p.gruppe && std::fabs(p.x - q.x) < treffer && std::fabs(p.y - q.y) < treffer)
                trifft = true;
        });
        getroffen[p.id] = trifft;
    });

    m.eckenanzahl = 0;
    const char* stufen[4] = {"Check contour.........   2/5", "Check contour.........   3/5",
                             "Check contour.........   4/5", "Check contour.........   5/5"};
    const std::size_t grenzen[5] = {0, static_cast<std::size_t>(nl), 2 * static_cast<std::size_t>(nl),
                                    2 * static_cast<std::size_t>(nl) + nb, enden.size()};
    for (int stufe = 0; stufe < 4; ++stufe) {
        m.ui().zeigeStatus(stufen[stufe]);
        for (std::size_t n = grenzen[stufe]; n < grenzen[stufe + 1]; ++n) {
            const Ende& p = enden[n];
            if (!getroffen[n])
                trage(m, p.x, p.y, p.element >= bogenref ? p.element - bogenref + fangbogenref : p.element);
        }
    }
    m.ui().verbergeStatus();
}

} // namespace editorops
