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

// fmod returns its argument itself when that lies strictly within one period: the call is saved there.
double modulo2pi(double a) {
    double w = std::fabs(a) < zweipi ? a : std::fmod(a, zweipi);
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

Gittermass gittermass(double xmin, double ymin, double xmax, double ymax, double zelle, std::size_t elemente) {
    double z = zelle;
    const double zellen = 4.0 * static_cast<double>(elemente) + 16;
    while ((std::floor((xmax - xmin) / z) + 1) * (std::floor((ymax - ymin) / z) + 1) > zellen)
        z *= 2;
    return {xmin, ymin, z, static_cast<int64_t>(std::floor((xmax - xmin) / z)) + 1,
            static_cast<int64_t>(std::floor((ymax - ymin) / z)) + 1};
}

Boxraster::Boxraster(const std::vector<Element>& elemente) {
    if (elemente.empty())
        return;
    // Grid over the extents of the finite boxes; the cell the median box size, enlarged until the
    // grid has at most about four cells per box.
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    std::vector<double> groesse;
    groesse.reserve(elemente.size());
    for (const Element& e : elemente) {
        const Huelle& h = e.h;
        if (!(std::isfinite(h.xmin) && std::isfinite(h.ymin) && std::isfinite(h.xmax) && std::isfinite(h.ymax)))
            continue;
        xmin = std::min(xmin, h.xmin), ymin = std::min(ymin, h.ymin);
        xmax = std::max(xmax, h.xmax), ymax = std::max(ymax, h.ymax);
        groesse.push_back(std::max(h.xmax - h.xmin, h.ymax - h.ymin));
    }
    if (!groesse.empty()) {
        std::nth_element(groesse.begin(), groesse.begin() + groesse.size() / 2, groesse.end());
        const Gittermass g =
            gittermass(xmin, ymin, xmax, ymax, std::max(groesse[groesse.size() / 2], kleinstezelle), elemente.size());
        x0_ = g.x0;
        y0_ = g.y0;
        zelle_ = g.zelle;
        nx_ = g.nx;
        ny_ = g.ny;
    }
    // Count, then fill the cells.
    std::vector<Eintrag>& klein = eintraege_;
    klein.reserve(elemente.size());
    anfang_.assign(static_cast<std::size_t>(nx_ * ny_ + 1), 0);
    for (const Element& e : elemente) {
        const int64_t ax = zellex(e.h.xmin), bx = zellex(e.h.xmax), ay = zelley(e.h.ymin), by = zelley(e.h.ymax);
        if (!imgitter(ax, ay) || !imgitter(bx, by) || bx - ax >= hoechstzellen || by - ay >= hoechstzellen) {
            weit_.push_back({e.id, e.h, ax, ay});
            continue;
        }
        klein.push_back({e.id, e.h, ax, ay});
        for (int64_t iy = ay; iy <= by; ++iy)
            for (int64_t ix = ax; ix <= bx; ++ix)
                ++anfang_[static_cast<std::size_t>(iy * nx_ + ix + 1)];
    }
    for (std::size_t c = 1; c < anfang_.size(); ++c)
        anfang_[c] += anfang_[c - 1];
    zellen_.resize(static_cast<std::size_t>(anfang_.back()));
    std::vector<int32_t> frei(anfang_.begin(), anfang_.end() - 1);
    for (std::size_t k = 0; k < klein.size(); ++k) {
        const Eintrag& e = klein[k];
        const int64_t bx = zellex(e.h.xmax), by = zelley(e.h.ymax);
        for (int64_t iy = e.y0; iy <= by; ++iy)
            for (int64_t ix = e.x0; ix <= bx; ++ix)
                zellen_[static_cast<std::size_t>(frei[static_cast<std::size_t>(iy * nx_ + ix)]++)] = static_cast<int32_t>(k);
    }
}

template <typename F> void Boxraster::zelle(int64_t ix, int64_t iy, F&& f) const {
    const int64_t c = iy * nx_ + ix;
    const int32_t* anfang = zellen_.data() + anfang_[static_cast<std::size_t>(c)];
    const int32_t* ende = zellen_.data() + anfang_[static_cast<std::size_t>(c + 1)];
    for (; anfang != ende; ++anfang)
        f(eintraege_[static_cast<std::size_t>(*anfang)]);
    if (spaeter_.empty())
        return;
    const auto z = spaeter_.find(c);
    if (z != spaeter_.end())
        for (const Eintrag& e : z->second)
            f(e);
}

void Boxraster::trageein(const Eintrag& e) {
    const int64_t bx = zellex(e.h.xmax), by = zelley(e.h.ymax);
    if (!imgitter(e.x0, e.y0) || !imgitter(bx, by) || bx - e.x0 >= hoechstzellen || by - e.y0 >= hoechstzellen) {
        weit_.push_back(e);
        return;
    }
    for (int64_t iy = e.y0; iy <= by; ++iy)
        for (int64_t ix = e.x0; ix <= bx; ++ix)
            spaeter_[iy * nx_ + ix].push_back(e);
}

void Boxraster::fuegeein(int32_t id, const Huelle& h) { trageein({id, h, zellex(h.xmin), zelley(h.ymin)}); }

void Boxraster::punkt(double x, double y, std::vector<int32_t>& ids) const {
    ids.clear();
    const int64_t ix = zellex(x), iy = zelley(y);
    if (imgitter(ix, iy))
        zelle(ix, iy, [&](const Eintrag& e) {
            if (e.h.enthaelt(x, y))
                ids.push_back(e.id);
        });
    for (const Eintrag& e : weit_)
        if (e.h.enthaelt(x, y))
            ids.push_back(e.id);
}

void Boxraster::box(const Huelle& h, std::vector<int32_t>& ids, int32_t ab) const {
    ids.clear();
    // The query clamped to the grid; a box met in several cells counts only in the first cell that
    // both boxes cover.
    const int64_t x0 = std::max<int64_t>(zellex(h.xmin), 0), x1 = std::min<int64_t>(zellex(h.xmax), nx_ - 1);
    const int64_t y0 = std::max<int64_t>(zelley(h.ymin), 0), y1 = std::min<int64_t>(zelley(h.ymax), ny_ - 1);
    for (int64_t iy = y0; iy <= y1; ++iy)
        for (int64_t ix = x0; ix <= x1; ++ix)
            zelle(ix, iy, [&](const Eintrag& e) {
                if (e.id > ab && ix == std::max(x0, e.x0) && iy == std::max(y0, e.y0) && e.h.trifft(h))
                    ids.push_back(e.id);
            });
    for (const Eintrag& e : weit_)
        if (e.id > ab && e.h.trifft(h))
            ids.push_back(e.id);
}

namespace {

// Elements in a leaf of the tree.
constexpr int32_t blattgroesse = 8;

bool keinezahl(const Huelle& h) { return std::isnan(h.xmin) || std::isnan(h.ymin) || std::isnan(h.xmax) || std::isnan(h.ymax); }

// The centre of a box in x or y; 0 for a box infinite both ways, so that the order stays strict.
double zentrum(const Huelle& h, bool inx) {
    const double c = inx ? 0.5 * h.xmin + 0.5 * h.xmax : 0.5 * h.ymin + 0.5 * h.ymax;
    return std::isnan(c) ? 0 : c;
}

} // namespace

// A box with a coordinate that is not a number meets nothing: it stays out of the tree, whose node
// boxes it would spoil.
Boxbaum::Boxbaum(const std::vector<Boxraster::Element>& elemente) {
    for (const Boxraster::Element& e : elemente)
        if (!keinezahl(e.h))
            elemente_.push_back(e);
    if (!elemente_.empty())
        baue(0, static_cast<int32_t>(elemente_.size()));
}

// Splits at the median of the box centres along the axis where they spread most.
int32_t Boxbaum::baue(int32_t von, int32_t bis) {
    const auto k = static_cast<int32_t>(knoten_.size());
    knoten_.push_back({elemente_[static_cast<std::size_t>(von)].h, von, bis, -1, -1});
    Huelle h = knoten_.back().h;
    double cxmin = HUGE_VAL, cxmax = -HUGE_VAL, cymin = HUGE_VAL, cymax = -HUGE_VAL;
    for (int32_t i = von; i < bis; ++i) {
        const Huelle& e = elemente_[static_cast<std::size_t>(i)].h;
        h.xmin = std::min(h.xmin, e.xmin), h.ymin = std::min(h.ymin, e.ymin);
        h.xmax = std::max(h.xmax, e.xmax), h.ymax = std::max(h.ymax, e.ymax);
        const double cx = zentrum(e, true), cy = zentrum(e, false);
        cxmin = std::min(cxmin, cx), cxmax = std::max(cxmax, cx);
        cymin = std::min(cymin, cy), cymax = std::max(cymax, cy);
    }
    knoten_[static_cast<std::size_t>(k)].h = h;
    if (bis - von <= blattgroesse)
        return k;
    const bool inx = !(cymax - cymin > cxmax - cxmin);
    const int32_t mitte = von + (bis - von) / 2;
    const auto anfang = elemente_.begin();
    std::nth_element(anfang + von, anfang + mitte, anfang + bis,
                     [inx](const Boxraster::Element& a, const Boxraster::Element& b) {
                         return zentrum(a.h, inx) < zentrum(b.h, inx);
                     });
    const int32_t links = baue(von, mitte);
    const int32_t rechts = baue(mitte, bis);
    knoten_[static_cast<std::size_t>(k)].links = links;
    knoten_[static_cast<std::size_t>(k)].rechts = rechts;
    return k;
}

void Boxbaum::suche(int32_t k, const Huelle& h, std::vector<int32_t>& ids, int32_t ab) const {
    const Knoten& n = knoten_[static_cast<std::size_t>(k)];
    if (!n.h.trifft(h))
        return;
    if (n.links < 0) {
        for (int32_t i = n.von; i < n.bis; ++i) {
            const Boxraster::Element& e = elemente_[static_cast<std::size_t>(i)];
            if (e.id > ab && e.h.trifft(h))
                ids.push_back(e.id);
        }
        return;
    }
    suche(n.links, h, ids, ab);
    suche(n.rechts, h, ids, ab);
}

void Boxbaum::box(const Huelle& h, std::vector<int32_t>& ids, int32_t ab) const {
    ids.clear();
    if (!knoten_.empty())
        suche(0, h, ids, ab);
}

} // namespace editorops
