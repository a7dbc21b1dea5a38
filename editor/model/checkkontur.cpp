// Open-contour search over the whole element table.
//
// Two ends meet when their x and their y each differ by less than 0.0001. Every end is compared
// with the ends of all other elements; grouped by place the search stays linear on any drawing and
// lists exactly the same ends:
// - a place (equal coordinates) with ends of two or more elements settles all its ends at once;
// - the other ends look through the short list of places near their own;
// - a crowded place (many places near it in x) asks a grid whose cells are narrower than the
//   tolerance: all ends in one cell meet each other, so a cell with ends of two or more elements
//   settles them at once, and a cell with ends of one element only holds at most its two ends,
//   which look at the places in the cells around them; each cell is looked at by at most the
//   few cells around it.
// An end with a coordinate that is not finite meets nothing.
#include "checkkontur.h"

#include "punktraster.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace editormodel {

namespace {

// Per-axis meeting tolerance of two ends (strict).
constexpr double treffer = 0.0001;
// Cells of side 2^-14 (0.000061): two ends in one cell always meet.
constexpr int zellexponent = -14;
// Places with more than this many places within the tolerance in x are crowded: their ends
// search the cells instead of their list.
constexpr int32_t hoechstenachbarn = 64;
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

const char* checkstufe(int stufe) {
    static const char* const texte[5] = {"Check contour.........   1/5", "Check contour.........   2/5",
                                         "Check contour.........   3/5", "Check contour.........   4/5",
                                         "Check contour.........   5/5"};
    return texte[std::clamp(stufe, 1, 5) - 1];
}

void sammleenden(const Elementtabelle& t, Enden& enden, Bogenspeicher* speicher) {
    enden.linien = t.linienanzahl;
    enden.boegen = t.boegenanzahl;
    const std::size_t n = 2 * (static_cast<std::size_t>(enden.linien) + enden.boegen);
    enden.x.resize(n);
    enden.y.resize(n);
    for (int32_t i = 0; i < enden.linien; ++i) {
        const Linie& l = t.linien[i];
        enden.x[2 * i] = l.x1;
        enden.y[2 * i] = l.y1;
        enden.x[2 * i + 1] = l.x2;
        enden.y[2 * i + 1] = l.y2;
    }
    if (speicher) {
        for (int32_t k = 0; k < enden.boegen; ++k) {
            const std::size_t p = 2 * (static_cast<std::size_t>(enden.linien) + k);
            const Bogenspeicher::Enden e = speicher->enden(t.boegen[k]);
            enden.x[p] = e.sx;
            enden.y[p] = e.sy;
            enden.x[p + 1] = e.ex;
            enden.y[p + 1] = e.ey;
        }
        return;
    }
    for (int32_t k = 0; k < enden.boegen; ++k) {
        const std::size_t p = 2 * (static_cast<std::size_t>(enden.linien) + k);
        bogenanfang(t.boegen[k], enden.x[p], enden.y[p]);
        bogenende(t.boegen[k], enden.x[p + 1], enden.y[p + 1]);
    }
}

void checkkontur(Modell& m) {
    Enden enden;
    sammleenden(m.tabelle, enden);
    const Ortsliste orte(enden.x, enden.y);
    checkkontur(m, enden, orte, nullptr);
}

void checkkontur(Modell& m, const Enden& enden, const Ortsliste& orte, const Nachbarn* gegeben) {
    m.ui().zeigeStatus(checkstufe(1));
    const std::vector<double>& x = enden.x;
    const std::vector<double>& y = enden.y;
    const std::size_t n = x.size();

    // The element of every place, or gemischt.
    std::vector<int32_t> ortelement(orte.anzahl(), -1);
    auto trage_element = [](int32_t& ziel, int32_t e) {
        if (ziel == -1)
            ziel = e;
        else if (ziel != e)
            ziel = gemischt;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t o = orte.ort(static_cast<int32_t>(k));
        if (o >= 0)
            trage_element(ortelement[o], static_cast<int32_t>(k / 2));
    }
    auto trifft = [&](double px, double py, int32_t e, int32_t q) {
        return ortelement[q] != e && std::fabs(px - orte.x(q)) < treffer && std::fabs(py - orte.y(q)) < treffer;
    };

    // Ends at a crowded place: the cells, built when first needed, with the element of each cell.
    std::unique_ptr<Punktraster> raster;
    std::vector<int32_t> zellelement;
    auto gedraengt = [&](std::size_t k, int32_t o, int32_t e) {
        if (!raster) {
            raster = std::make_unique<Punktraster>(orte, zellexponent);
            zellelement.assign(raster->zellenanzahl(), -1);
            for (std::size_t j = 0; j < n; ++j) {
                const int32_t q = orte.ort(static_cast<int32_t>(j));
                if (q >= 0)
                    trage_element(zellelement[raster->zelle(q)], static_cast<int32_t>(j / 2));
            }
        }
        const int32_t eigene = raster->zelle(o);
        if (zellelement[eigene] == gemischt)
            return true;
        bool getroffen = false;
        raster->zellen(x[k], y[k], treffer, [&](int32_t z) {
            if (z == eigene)
                return false;  // ends of this element only
            for (int32_t j = raster->anfang(z); j < raster->anfang(z + 1) && !getroffen; ++j)
                getroffen = trifft(x[k], y[k], e, raster->orte()[j]);
            return getroffen;
        });
        return getroffen;
    };

    std::unique_ptr<Nachbarn> eigene;
    const Nachbarn* nachbarn = gegeben;
    std::vector<char> getroffen(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t o = orte.ort(static_cast<int32_t>(k));
        if (o < 0)
            continue;  // meets nothing
        const int32_t e = static_cast<int32_t>(k / 2);
        if (ortelement[o] == gemischt) {
            getroffen[k] = 1;
            continue;
        }
        // Lists of a wider reach may call a place crowded that is not at the tolerance.
        if (nachbarn == nullptr || (nachbarn->gedraengt(o) && nachbarn->reichweite() > treffer && !eigene)) {
            eigene = std::make_unique<Nachbarn>(orte, treffer, hoechstenachbarn);
            nachbarn = eigene.get();
        }
        if (nachbarn->gedraengt(o)) {
            getroffen[k] = gedraengt(k, o, e);
        } else {
            for (int32_t j = nachbarn->anfang(o); j < nachbarn->ende(o) && !getroffen[k]; ++j)
                getroffen[k] = trifft(x[k], y[k], e, nachbarn->liste()[j]);
        }
    }

    // Stages: line starts, line ends, arc starts, arc ends; ends 2e + seite of the elements.
    m.eckenanzahl = 0;
    const int32_t von[4] = {0, 0, enden.linien, enden.linien};
    const int32_t bis[4] = {enden.linien, enden.linien, enden.linien + enden.boegen, enden.linien + enden.boegen};
    for (int stufe = 0; stufe < 4; ++stufe) {
        m.ui().zeigeStatus(checkstufe(stufe + 2));
        for (int32_t e = von[stufe]; e < bis[stufe]; ++e) {
            const std::size_t k = 2 * static_cast<std::size_t>(e) + (stufe % 2);
            if (!getroffen[k])
                trage(m, x[k], y[k], e < enden.linien ? e : e - enden.linien + fangbogenref);
        }
    }
    m.ui().verbergeStatus();
}

} // namespace editormodel
