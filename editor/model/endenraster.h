// A grid of points (element ends, intersection points) for the searches that look for points
// meeting at a point: the candidates near a point come back sorted by their number, so that a search
// which tests them in that order finds the same point as a scan over all of them. Used by the corner
// file (rounding/eckendatei) and by the removal of repeated intersection points
// (operations/schnittpunkte). No Qt.
#pragma once

#include "werttafel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace editormodel {

class Endpunktraster {
  public:
    // Cell edge in model units; every exact test of the callers uses a tolerance below it. Points
    // whose cell number reaches `grenze` (in either axis), and points that are not finite, go to the
    // list that every query returns.
    explicit Endpunktraster(double zelle = 0.01, double grenze = 1e9) : zelle_(zelle), grenze_(grenze) {}

    void leeren() {
        zellen_.leere(anfangsgroesse);
        ueberall_.clear();
    }
    void eintragen(double x, double y, int32_t nr) {
        Rasterzelle z;
        if (!zellevon(x, y, zelle_, grenze_, z.ix, z.iy)) {
            ueberall_.push_back(nr);
            return;
        }
        bool neu = false;
        zellen_.hole(z, neu).nummern.push_back(nr);
    }
    void austragen(double x, double y, int32_t nr) {
        Rasterzelle z;
        std::vector<int32_t>* v = &ueberall_;
        if (zellevon(x, y, zelle_, grenze_, z.ix, z.iy)) {
            Zellenliste* l = zellen_.finde(z, Zellregel::streu(z));
            if (!l)
                return;
            v = &l->nummern;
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
        Rasterzelle z;
        if (zellevon(x, y, zelle_, grenze_, z.ix, z.iy))
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    const Rasterzelle n{z.ix + dx, z.iy + dy};
                    if (const Zellenliste* l = zellen_.finde(n, Zellregel::streu(n)))
                        aus.insert(aus.end(), l->nummern.begin(), l->nummern.end());
                }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }

  private:
    static constexpr std::size_t anfangsgroesse = 64;
    struct Zellenliste {
        Rasterzelle schluessel;
        bool belegt = false;
        std::vector<int32_t> nummern;
    };
    double zelle_, grenze_;
    Werttafel<Zellenliste, Zellregel> zellen_{anfangsgroesse};
    std::vector<int32_t> ueberall_;
};

} // namespace editormodel
