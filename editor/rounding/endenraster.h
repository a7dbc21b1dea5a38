// A grid of points (element ends) for the searches that look for ends meeting at a point: the
// candidates near a point come back sorted by their number, so that a search which tests them in
// that order finds the same element as a scan over the whole table. No Qt.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rounding {

class Endpunktraster {
  public:
    // Cell edge in model units; every exact test of the callers uses a tolerance below it.
    explicit Endpunktraster(double zelle = 0.01) : zelle_(zelle) {}

    void leeren() {
        zellen_.clear();
        ueberall_.clear();
    }
    void eintragen(double x, double y, int32_t nr) {
        int64_t k = 0;
        if (!schluessel(x, y, k))
            ueberall_.push_back(nr);
        else
            zellen_[k].push_back(nr);
    }
    void austragen(double x, double y, int32_t nr) {
        int64_t k = 0;
        std::vector<int32_t>* v = &ueberall_;
        if (schluessel(x, y, k)) {
            auto it = zellen_.find(k);
            if (it == zellen_.end())
                return;
            v = &it->second;
        }
        for (std::size_t i = 0; i < v->size(); ++i)
            if ((*v)[i] == nr) {
                (*v)[i] = v->back();
                v->pop_back();
                return;
            }
    }
    // The numbers of the points in the 3 x 3 cells around (x, y), and of the points outside the grid;
    // sorted, without repeats.
    void kandidaten(double x, double y, std::vector<int32_t>& aus) const {
        aus.assign(ueberall_.begin(), ueberall_.end());
        int64_t k = 0;
        if (schluessel(x, y, k)) {
            const int64_t cx = static_cast<int64_t>(std::floor(x / zelle_));
            const int64_t cy = static_cast<int64_t>(std::floor(y / zelle_));
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    auto it = zellen_.find(packe(cx + dx, cy + dy));
                    if (it != zellen_.end())
                        aus.insert(aus.end(), it->second.begin(), it->second.end());
                }
        }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }

  private:
    // Cells beyond this index (in either axis) and points that are not finite go to the list that
    // every query returns.
    static constexpr double grenze = 1e9;
    static int64_t packe(int64_t cx, int64_t cy) { return cx * 4000000007LL + cy; }
    bool schluessel(double x, double y, int64_t& k) const {
        const double fx = std::floor(x / zelle_);
        const double fy = std::floor(y / zelle_);
        if (!(std::fabs(fx) < grenze) || !(std::fabs(fy) < grenze))
            return false;
        k = packe(static_cast<int64_t>(fx), static_cast<int64_t>(fy));
        return true;
    }
    double zelle_;
    std::unordered_map<int64_t, std::vector<int32_t>> zellen_;
    std::vector<int32_t> ueberall_;
};

} // namespace rounding
