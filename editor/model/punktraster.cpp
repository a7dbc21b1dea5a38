// Places and grid of square cells over element ends (see punktraster.h).
#include "punktraster.h"

#include <cstring>

namespace editormodel {

namespace {

uint64_t bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

uint64_t mische(uint64_t a, uint64_t b) {
    uint64_t h = a * 0x9E3779B97F4A7C15ull;
    h ^= b + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

// Table size for n keys: a power of two, at least twice n.
std::size_t tafelgroesse(std::size_t n) {
    std::size_t g = 16;
    while (g < 2 * n)
        g *= 2;
    return g;
}

// Counting sort: the members of each group in ascending order. gruppe[k] is the group of member k
// (-1: none); fills anfang (groups + 1 entries) and liste.
void sortiere(const std::vector<int32_t>& gruppe, int32_t gruppen, std::vector<int32_t>& anfang,
              std::vector<int32_t>& liste) {
    anfang.assign(static_cast<std::size_t>(gruppen) + 1, 0);
    for (int32_t g : gruppe)
        if (g >= 0)
            ++anfang[g + 1];
    for (int32_t g = 0; g < gruppen; ++g)
        anfang[g + 1] += anfang[g];
    liste.resize(anfang[gruppen]);
    std::vector<int32_t> naechster(anfang.begin(), anfang.end() - 1);
    for (std::size_t k = 0; k < gruppe.size(); ++k)
        if (gruppe[k] >= 0)
            liste[naechster[gruppe[k]]++] = static_cast<int32_t>(k);
}

} // namespace

Ortsliste::Ortsliste(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    ortvonpunkt_.assign(n, -1);
    const std::size_t groesse = tafelgroesse(n);
    const uint64_t maske = groesse - 1;
    std::vector<int32_t> tafel(groesse, -1);
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]))
            continue;
        const double px = x[k] + 0.0, py = y[k] + 0.0;  // + 0.0 turns -0 into 0
        uint64_t p = mische(bits(px), bits(py)) & maske;
        while (tafel[p] >= 0 && !(ortx_[tafel[p]] == px && orty_[tafel[p]] == py))
            p = (p + 1) & maske;
        if (tafel[p] < 0) {
            tafel[p] = static_cast<int32_t>(ortx_.size());
            ortx_.push_back(x[k]);
            orty_.push_back(y[k]);
        }
        ortvonpunkt_[k] = tafel[p];
    }
    sortiere(ortvonpunkt_, anzahl(), anfang_, punkte_);
}

uint64_t Punktraster::streuwert(double ix, double iy, uint8_t fern) {
    return mische(bits(ix) + fern, bits(iy));
}

Punktraster::Punktraster(const Ortsliste& orte, int exponent) : skala_(std::ldexp(1.0, -exponent)) {
    const int32_t n = orte.anzahl();
    zellevonort_.assign(n, -1);
    const std::size_t groesse = tafelgroesse(static_cast<std::size_t>(n));
    maske_ = groesse - 1;
    tafel_.assign(groesse, -1);
    for (int32_t o = 0; o < n; ++o) {
        bool fx = false, fy = false;
        const double ix = achse(orte.x(o), fx), iy = achse(orte.y(o), fy);
        const uint8_t fern = static_cast<uint8_t>((fx ? 1 : 0) | (fy ? 2 : 0));
        uint64_t p = streuwert(ix, iy, fern) & maske_;
        for (;;) {
            const int32_t z = tafel_[p];
            if (z < 0 || (zellen_[z].ix == ix && zellen_[z].iy == iy && zellen_[z].fern == fern))
                break;
            p = (p + 1) & maske_;
        }
        if (tafel_[p] < 0) {
            tafel_[p] = static_cast<int32_t>(zellen_.size());
            zellen_.push_back({ix, iy, fern});
        }
        zellevonort_[o] = tafel_[p];
    }
    sortiere(zellevonort_, static_cast<int32_t>(zellen_.size()), anfang_, orte_);
}

} // namespace editormodel
