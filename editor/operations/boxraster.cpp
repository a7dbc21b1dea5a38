// Grid of element boxes.
#include "boxraster.h"

#include <algorithm>
#include <cmath>

namespace editorops {

namespace {

constexpr double zweipi = 6.283185307179586;
// A box covering more cells than this in one direction goes into the list every search sees.
constexpr int64_t hoechstzellen = 32;
// Cells nearer than this are not useful (model units).
constexpr double kleinstezelle = 1e-3;

double modulo2pi(double a) {
    double w = std::fmod(a, zweipi);
    if (w < 0)
        w += zweipi;
    if (w >= zweipi)
        w = 0;
    return w;
}

} // namespace

Huelle linienhuelle(double x1, double y1, double x2, double y2, double rand) {
    return {std::min(x1, x2) - rand, std::min(y1, y2) - rand, std::max(x1, x2) + rand, std::max(y1, y2) + rand};
}

Huelle bogenhuelle(double cx, double cy, double r, double a1, double a2, double rand) {
    const double r0 = std::fabs(r);
    const double w1 = modulo2pi(a1), w2 = modulo2pi(a2);
    const double sweep = w2 > w1 ? w2 - w1 : zweipi - w1 + w2;
    // The intersection library's full circles: sweeps within 1e-10 of 0.
    if (!(sweep >= 1e-9) || !std::isfinite(w1) || !std::isfinite(w2))
        return {cx - r0 - rand, cy - r0 - rand, cx + r0 + rand, cy + r0 + rand};
    Huelle h = linienhuelle(cx + r0 * std::cos(w1), cy + r0 * std::sin(w1), cx + r0 * std::cos(w2),
                            cy + r0 * std::sin(w2), rand);
    // The four axis directions that the sweep passes.
    for (int k = 0; k < 4; ++k) {
        const double achse = k * (zweipi / 4);
        if (modulo2pi(achse - w1) > sweep)
            continue;
        const double x = cx + (k == 0 ? r0 : k == 2 ? -r0 : 0);
        const double y = cy + (k == 1 ? r0 : k == 3 ? -r0 : 0);
        h.xmin = std::min(h.xmin, x - rand);
        h.xmax = std::max(h.xmax, x + rand);
        h.ymin = std::min(h.ymin, y - rand);
        h.ymax = std::max(h.ymax, y + rand);
    }
    return h;
}

double Boxraster::zellefuer(const std::vector<Huelle>& boxen) {
    if (boxen.empty())
        return 1;
    // The median box size, so that most boxes cover a cell or two.
    std::vector<double> groesse;
    groesse.reserve(boxen.size());
    for (const Huelle& h : boxen)
        groesse.push_back(std::max(h.xmax - h.xmin, h.ymax - h.ymin));
    std::nth_element(groesse.begin(), groesse.begin() + groesse.size() / 2, groesse.end());
    const double z = groesse[groesse.size() / 2];
    return std::isfinite(z) ? std::max(z, kleinstezelle) : 1;
}

Boxraster::Boxraster(double zelle) : zelle_(zelle > 0 && std::isfinite(zelle) ? zelle : 1) {}

int64_t Boxraster::zelle(double v) const {
    const double z = std::floor(v / zelle_);
    // Far away or not finite: the outermost cells.
    if (!(z > -1e15))
        return static_cast<int64_t>(-1e15);
    if (!(z < 1e15))
        return static_cast<int64_t>(1e15);
    return static_cast<int64_t>(z);
}

uint64_t Boxraster::schluessel(int64_t ix, int64_t iy) {
    return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(iy);
}

void Boxraster::fuegeein(int32_t id, const Huelle& h) {
    const int64_t x0 = zelle(h.xmin), x1 = zelle(h.xmax), y0 = zelle(h.ymin), y1 = zelle(h.ymax);
    if (x1 - x0 >= hoechstzellen || y1 - y0 >= hoechstzellen) {
        weit_.push_back({id, h, x0, y0});
        return;
    }
    for (int64_t ix = x0; ix <= x1; ++ix)
        for (int64_t iy = y0; iy <= y1; ++iy)
            zellen_[schluessel(ix, iy)].push_back({id, h, x0, y0});
}

void Boxraster::punkt(double x, double y, std::vector<int32_t>& ids) const {
    ids.clear();
    const auto z = zellen_.find(schluessel(zelle(x), zelle(y)));
    if (z != zellen_.end())
        for (const Eintrag& e : z->second)
            if (e.h.enthaelt(x, y))
                ids.push_back(e.id);
    for (const Eintrag& e : weit_)
        if (e.h.enthaelt(x, y))
            ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

void Boxraster::box(const Huelle& h, std::vector<int32_t>& ids, int32_t ab) const {
    ids.clear();
    const int64_t x0 = zelle(h.xmin), x1 = zelle(h.xmax), y0 = zelle(h.ymin), y1 = zelle(h.ymax);
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > static_cast<double>(zellen_.size())) {
        for (const auto& z : zellen_)
            for (const Eintrag& e : z.second)
                if (e.id > ab && e.h.trifft(h))
                    ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    } else {
        // A box met in several cells counts only in the first cell both boxes cover.
        for (int64_t ix = x0; ix <= x1; ++ix)
            for (int64_t iy = y0; iy <= y1; ++iy) {
                const auto z = zellen_.find(schluessel(ix, iy));
                if (z == zellen_.end())
                    continue;
                for (const Eintrag& e : z->second)
                    if (e.id > ab && ix == std::max(x0, e.x0) && iy == std::max(y0, e.y0) && e.h.trifft(h))
                        ids.push_back(e.id);
            }
        std::sort(ids.begin(), ids.end());
    }
    for (const Eintrag& e : weit_)
        if (e.id > ab && e.h.trifft(h))
            ids.push_back(e.id);
    if (!weit_.empty()) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
}

} // namespace editorops
