// Open-contour search over the whole element table.
//
// Two ends meet when their x and their y each differ by less than 0.0001. Every end is compared
// with the ends of all other elements; a grid of cells finds the ends that can meet, so the search
// stays linear on large drawings and lists exactly the same ends.
#include "checkkontur.h"

#include "punktraster.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Per-axis meeting tolerance of two ends (strict).
constexpr double treffer = 0.0001;
constexpr double zellgroesse = 20 * treffer;

struct Bitstreuung {
    std::size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
        return static_cast<std::size_t>(p.first * 0x9E3779B97F4A7C15ull ^ (p.second + 0x7F4A7C159E3779B9ull + (p.first << 6)));
    }
};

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
    // Ends at exactly the same point are entered into the grid once, as one place that knows whether
    // ends of two different elements lie there; so many ends at one point cost no more than one.
    struct Ort {
        double x, y;
        int32_t element;
        bool mehrere;
    };
    std::vector<Ort> orte;
    std::vector<int32_t> ortvon(enden.size());
    std::unordered_map<std::pair<uint64_t, uint64_t>, int32_t, Bitstreuung> gleich;
    gleich.reserve(enden.size());
    for (std::size_t n = 0; n < enden.size(); ++n) {
        const Ende& e = enden[n];
        if (std::isfinite(e.x) && std::isfinite(e.y)) {
            const auto [it, neu] = gleich.emplace(std::pair{std::bit_cast<uint64_t>(e.x), std::bit_cast<uint64_t>(e.y)},
                                                  static_cast<int32_t>(orte.size()));
            if (!neu) {
                Ort& o = orte[static_cast<std::size_t>(it->second)];
                o.mehrere = o.mehrere || o.element != e.element;
                ortvon[n] = it->second;
                continue;
            }
        }
        ortvon[n] = static_cast<int32_t>(orte.size());
        orte.push_back({e.x, e.y, e.element, false});
    }
    Punktraster raster(zellgroesse);
    for (std::size_t k = 0; k < orte.size(); ++k)
        raster.fuegeein(orte[k].x, orte[k].y, static_cast<int32_t>(k), orte[k].element);
    raster.baue();

    // Which places hold an end that meets an end of another element, worked out cell by cell.
    std::vector<char> ortgetroffen(orte.size(), 0);
    raster.alle([&](const Punktraster::Eintrag& p) {
        bool trifft = orte[static_cast<std::size_t>(p.id)].mehrere;
        if (!trifft)
            raster.besuche(p.x, p.y, treffer, [&](const Punktraster::Eintrag& q) {
                if (!trifft && q.id != p.id && (q.gruppe != p.gruppe || orte[static_cast<std::size_t>(q.id)].mehrere) &&
                    std::fabs(p.x - q.x) < treffer && std::fabs(p.y - q.y) < treffer)
                    trifft = true;
            });
        ortgetroffen[static_cast<std::size_t>(p.id)] = trifft;
    });
    std::vector<char> getroffen(enden.size(), 0);
    for (std::size_t n = 0; n < enden.size(); ++n)
        getroffen[n] = ortgetroffen[static_cast<std::size_t>(ortvon[n])];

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
