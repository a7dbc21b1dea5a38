// An index of elements by two points each.
#include "zellpaare.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace editorops {

namespace {

// Runs up to this length are handed over whole; longer ones are searched by their second cells.
constexpr int32_t kurzerlauf = 16;

} // namespace

int64_t Zellpaare::zelle(double v) const {
    const double z = editormodel::zellzahl(v, zelle_);
    return z > -1e15 && z < 1e15 ? static_cast<int64_t>(z) : (z > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15));
}

void Zellpaare::baue() {
    const auto ordnung = [](const Eintrag& e) {
        return std::make_tuple(e.schluessel, e.px, e.py, e.qx, e.qy, e.id);
    };
    std::sort(eintraege_.begin(), eintraege_.end(),
              [&](const Eintrag& a, const Eintrag& b) { return ordnung(a) < ordnung(b); });
    // One slot per run, each key once: a run goes to the first free slot from its key on.
    laeufe_.leere(editormodel::tafelgroesse(eintraege_.size()));
    const int32_t n = static_cast<int32_t>(eintraege_.size());
    for (int32_t a = 0; a < n;) {
        const uint64_t k = eintraege_[a].schluessel;
        int32_t e = a + 1;
        while (e < n && eintraege_[e].schluessel == k)
            ++e;
        laeufe_.belege(laeufe_.frei(k), k).wert = std::make_pair(a, e);
        a = e;
    }
}

void Zellpaare::umgebung(double px, double py, double qx, double qy, std::vector<int32_t>& ids) const {
    const int64_t ix = zelle(px), iy = zelle(py), jx = zelle(qx), jy = zelle(qy);
    // Keys of different cells may agree: a short run is handed over once.
    uint64_t gesehen[9];
    int anzahl = 0;
    const auto vor = [](const Eintrag& e, const std::tuple<int64_t, int64_t, int64_t, int64_t>& w) {
        return std::make_tuple(e.px, e.py, e.qx, e.qy) < w;
    };
    const auto nach = [](const std::tuple<int64_t, int64_t, int64_t, int64_t>& w, const Eintrag& e) {
        return w < std::make_tuple(e.px, e.py, e.qx, e.qy);
    };
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const uint64_t k = schluessel(ix + dx, iy + dy);
            const auto* lauf = laeufe_.finde(k, k);
            if (!lauf)
                continue;
            const auto [anfang, ende] = lauf->wert;
            if (ende - anfang <= kurzerlauf) {
                if (std::find(gesehen, gesehen + anzahl, k) != gesehen + anzahl)
                    continue;
                gesehen[anzahl++] = k;
                for (int32_t e = anfang; e < ende; ++e)
                    ids.push_back(eintraege_[e].id);
                continue;
            }
            // A crowded run: of this first cell, the entries of the three columns of second cells
            // around (jx, jy).
            for (int64_t fx = -1; fx <= 1; ++fx) {
                const auto von = std::lower_bound(eintraege_.begin() + anfang, eintraege_.begin() + ende,
                                                  std::make_tuple(ix + dx, iy + dy, jx + fx, jy - 1), vor);
                const auto bis = std::upper_bound(von, eintraege_.begin() + ende,
                                                  std::make_tuple(ix + dx, iy + dy, jx + fx, jy + 1), nach);
                for (auto e = von; e != bis; ++e)
                    ids.push_back(e->id);
            }
        }
}

} // namespace editorops
