// A grid of points (element ends) for the searches that look for ends meeting at a point: the
// candidates near a point come back sorted by their number, so that a search which tests them in
// that order finds the same element as a scan over the whole table. No Qt.
#pragma once

#include "werttafel.h"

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
        uint64_t k = 0;
        if (!schluessel(x, y, k))
            ueberall_.push_back(nr);
        else
            zellen_[k].push_back(nr);
    }
    void austragen(double x, double y, int32_t nr) {
        uint64_t k = 0;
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
        int64_t cx = 0, cy = 0;
        if (editormodel::zellevon(x, y, zelle_, grenze, cx, cy)) {
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    auto it = zellen_.find(editormodel::zellschluessel(cx + dx, cy + dy));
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
    bool schluessel(double x, double y, uint64_t& k) const {
        int64_t cx = 0, cy = 0;
        if (!editormodel::zellevon(x, y, zelle_, grenze, cx, cy))
            return false;
        k = editormodel::zellschluessel(cx, cy);
        return true;
    }
    double zelle_;
    std::unordered_map<uint64_t, std::vector<int32_t>> zellen_;
    std::vector<int32_t> ueberall_;
};

} // namespace rounding
