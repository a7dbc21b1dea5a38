// Open-contour search over the whole element table.
//
// Two ends meet when their x and their y each differ by less than 0.0001. Every end is compared
// with the ends of all other elements; grouped as places and cells the search stays linear on any
// drawing and lists exactly the same ends:
// - the cells are narrower than the tolerance, so all ends in one cell meet each other; a cell that
//   holds ends of two or more elements settles every end in it at once;
// - a cell with ends of one element only holds at most its two ends; they look at the places in
//   the cells around them, and each cell is looked at by at most the few cells around it.
// An end with a coordinate that is not finite meets nothing.
#include "checkkontur.h"

#include "punktraster.h"

#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Per-axis meeting tolerance of two ends (strict).
constexpr double treffer = 0.0001;
// Cells of side 2^-14 (0.000061): two ends in one cell always meet.
constexpr int zellexponent = -14;
// A place or cell whose ends belong to two or more elements.
constexpr int32_t gemischt = -2;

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
    const std::size_t n = 2 * static_cast<std::size_t>(nl) + 2 * static_cast<std::size_t>(nb);
    std::vector<double> x(n), y(n);
    std::vector<int32_t> element(n);
    for (int32_t i = 0; i < nl; ++i) {
        x[i] = t.linien[i].x1;
        y[i] = t.linien[i].y1;
        x[nl + i] = t.linien[i].x2;
        y[nl + i] = t.linien[i].y2;
        element[i] = element[nl + i] = i;
    }
    for (int32_t k = 0; k < nb; ++k) {
        const std::size_t s = 2 * static_cast<std::size_t>(nl) + k, e = s + nb;
        bogenanfang(t.boegen[k], x[s], y[s]);
        bogenende(t.boegen[k], x[e], y[e]);
        element[s] = element[e] = bogenref + k;
    }
    const Ortsliste orte(x, y);
    const Punktraster raster(orte, zellexponent);

    // The element of every place and every cell, or gemischt.
    std::vector<int32_t> ortelement(orte.anzahl(), -1), zellelement(raster.zellenanzahl(), -1);
    auto trage_element = [](int32_t& ziel, int32_t e) {
        if (ziel == -1)
            ziel = e;
        else if (ziel != e)
            ziel = gemischt;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t o = orte.ort(static_cast<int32_t>(k));
        if (o < 0)
            continue;
        trage_element(ortelement[o], element[k]);
        trage_element(zellelement[raster.zelle(o)], element[k]);
    }

    std::vector<char> getroffen(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t o = orte.ort(static_cast<int32_t>(k));
        if (o < 0)
            continue;
        const int32_t eigene = raster.zelle(o);
        if (zellelement[eigene] == gemischt) {
            getroffen[k] = 1;
            continue;
        }
        const double px = x[k], py = y[k];
        raster.zellen(px, py, treffer, [&](int32_t z) {
            if (z == eigene)
                return false;  // ends of this element only
            for (int32_t j = raster.anfang(z); j < raster.anfang(z + 1); ++j) {
                const int32_t q = raster.orte()[j];
                if (ortelement[q] != element[k] && std::fabs(px - orte.x(q)) < treffer &&
                    std::fabs(py - orte.y(q)) < treffer) {
                    getroffen[k] = 1;
                    return true;
                }
            }
            return false;
        });
    }

    m.eckenanzahl = 0;
    const char* stufen[4] = {"Check contour.........   2/5", "Check contour.........   3/5",
                             "Check contour.........   4/5", "Check contour.........   5/5"};
    const std::size_t grenzen[5] = {0, static_cast<std::size_t>(nl), 2 * static_cast<std::size_t>(nl),
                                    2 * static_cast<std::size_t>(nl) + nb, n};
    for (int stufe = 0; stufe < 4; ++stufe) {
        m.ui().zeigeStatus(stufen[stufe]);
        for (std::size_t k = grenzen[stufe]; k < grenzen[stufe + 1]; ++k)
            if (!getroffen[k])
                trage(m, x[k], y[k], element[k] >= bogenref ? element[k] - bogenref + fangbogenref : element[k]);
    }
    m.ui().verbergeStatus();
}

} // namespace editorops
