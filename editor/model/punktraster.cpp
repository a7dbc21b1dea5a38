// Grid of square cells over points (see punktraster.h).
#include "punktraster.h"


namespace editormodel {

void Punktraster::fuegeein(double x, double y, int32_t id, int32_t gruppe) {
    int64_t ix = 0, iy = 0;
    if (zellevon(x, y, ix, iy))
        eingang_.push_back({ix, iy, {x, y, id, gruppe}});
    else
        ueberall_.push_back({x, y, id, gruppe});
}

uint64_t Punktraster::streuwert(int64_t ix, int64_t iy) {
    uint64_t h = static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(iy) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

int32_t Punktraster::zelle(int64_t ix, int64_t iy) {
    uint64_t p = streuwert(ix, iy) & maske_;
    while (tafel_[p].zelle >= 0) {
        if (tafel_[p].ix == ix && tafel_[p].iy == iy)
            return tafel_[p].zelle;
        p = (p + 1) & maske_;
    }
    tafel_[p] = {static_cast<int32_t>(ix), static_cast<int32_t>(iy), static_cast<int32_t>(anfang_.size())};
    anfang_.push_back(0);
    return tafel_[p].zelle;
}

// Counting sort into the cells: count per cell, prefix sums, then the points in their order.
void Punktraster::baue() {
    std::size_t groesse = 16;
    while (groesse < 2 * eingang_.size())
        groesse *= 2;
    tafel_.assign(groesse, Fach{0, 0, -1});
    maske_ = groesse - 1;
    std::vector<int32_t> zellevonpunkt(eingang_.size());
    for (std::size_t k = 0; k < eingang_.size(); ++k) {
        zellevonpunkt[k] = zelle(eingang_[k].ix, eingang_[k].iy);
        ++anfang_[zellevonpunkt[k]];
    }
    int32_t summe = 0;
    for (int32_t& a : anfang_) {
        const int32_t n = a;
        a = summe;
        summe += n;
    }
    anfang_.push_back(summe);
    std::vector<int32_t> naechster(anfang_.begin(), anfang_.end() - 1);
    punkte_.resize(eingang_.size());
    for (std::size_t k = 0; k < eingang_.size(); ++k)
        punkte_[naechster[zellevonpunkt[k]]++] = eingang_[k].e;
    eingang_.clear();
    eingang_.shrink_to_fit();
}

int32_t Punktraster::suchezelle(int64_t ix, int64_t iy) const {
    if (tafel_.empty())
        return -1;
    uint64_t p = streuwert(ix, iy) & maske_;
    while (tafel_[p].zelle >= 0) {
        if (tafel_[p].ix == ix && tafel_[p].iy == iy)
            return tafel_[p].zelle;
        p = (p + 1) & maske_;
    }
    return -1;
}

} // namespace editormodel
