// Grid of segments.
//
// A segment spanning more than a few cells is entered cell strip by cell strip along its longer
// axis: in each strip, the cells across it from where the line enters the strip to where it leaves,
// widened by the search width over the cosine of its slope and by a hundredth of a cell against
// the rounding of these bounds. The cell of a point is taken by the same monotone rule as the bounds,
// so a point within the width of the line and inside the box lies in one of the entered cells.
// Coordinates are kept below `reichweite`, where that rounding stays far below the slack.
#include "streckenraster.h"

#include <algorithm>
#include <cmath>

namespace editorops {

namespace {

// Segments with a coordinate beyond this (model units), or not finite, are seen by every search.
constexpr double reichweite = 1e7;
// Cells nearer than this are not useful (model units).
constexpr double kleinstezelle = 0.01;
// The cell: the summed longer extents of the segments over this many per segment, so that the
// entries stay a few dozen per segment.
constexpr double zellenjestrecke = 32;
// Slack of the strips in x and y, in cells.
constexpr double zellenschlupf = 0.01;
// A segment entered later across more strips than this is seen by every search instead: a long line
// split many times would otherwise be entered again and again along its whole rest.
constexpr int64_t spaeterstreifen = 64;

bool greifbar(const Streckenraster::Strecke& s) {
    const auto ok = [](double v) { return std::fabs(v) <= reichweite; };
    return ok(s.x1) && ok(s.y1) && ok(s.x2) && ok(s.y2);
}

} // namespace

Streckenraster::Streckenraster(const std::vector<Strecke>& strecken, double rand) : rand_(rand) {
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL, summe = 0;
    int64_t n = 0;
    for (const Strecke& s : strecken) {
        if (!greifbar(s))
            continue;
        xmin = std::min({xmin, s.x1 - rand_, s.x2 - rand_});
        ymin = std::min({ymin, s.y1 - rand_, s.y2 - rand_});
        xmax = std::max({xmax, s.x1 + rand_, s.x2 + rand_});
        ymax = std::max({ymax, s.y1 + rand_, s.y2 + rand_});
        summe += std::max(std::fabs(s.x2 - s.x1), std::fabs(s.y2 - s.y1));
        ++n;
    }
    if (n > 0) {
        const Gittermass g = gittermass(xmin, ymin, xmax, ymax,
                                        std::max(summe / (zellenjestrecke * static_cast<double>(n)), kleinstezelle),
                                        static_cast<std::size_t>(n));
        x0_ = g.x0;
        y0_ = g.y0;
        zelle_ = g.zelle;
        nx_ = g.nx;
        ny_ = g.ny;
    }
    for (const Strecke& s : strecken)
        merke(s.id);
    // Count, then fill the cells.
    anfang_.assign(static_cast<std::size_t>(nx_ * ny_ + 1), 0);
    for (const Strecke& s : strecken)
        if (!zellen(s, INT64_MAX, [&](int64_t c) { ++anfang_[static_cast<std::size_t>(c + 1)]; }))
            weitdazu(s.id);
    for (std::size_t c = 1; c < anfang_.size(); ++c)
        anfang_[c] += anfang_[c - 1];
    ids_.resize(static_cast<std::size_t>(anfang_.back()));
    std::vector<int32_t> frei(anfang_.begin(), anfang_.end() - 1);
    for (const Strecke& s : strecken)
        zellen(s, INT64_MAX, [&](int64_t c) { ids_[static_cast<std::size_t>(frei[static_cast<std::size_t>(c)]++)] = s.id; });
}

void Streckenraster::merke(int32_t id) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= gesehen_.size()) {
        gesehen_.resize(std::max(i + 1, 2 * gesehen_.size()), 0);
        weitstelle_.resize(gesehen_.size(), -1);
    }
}

void Streckenraster::weitdazu(int32_t id) {
    int32_t& stelle = weitstelle_[static_cast<std::size_t>(id)];
    if (stelle >= 0)
        return;
    stelle = static_cast<int32_t>(weit_.size());
    weit_.push_back(id);
}

void Streckenraster::weitweg(int32_t id) {
    int32_t& stelle = weitstelle_[static_cast<std::size_t>(id)];
    if (stelle < 0)
        return;
    const int32_t letzte = weit_.back();
    weit_[static_cast<std::size_t>(stelle)] = letzte;
    weitstelle_[static_cast<std::size_t>(letzte)] = stelle;
    weit_.pop_back();
    weitstelle_[static_cast<std::size_t>(id)] = -1;
}

template <typename F> bool Streckenraster::zellen(const Strecke& s, int64_t hoechst, F&& f) const {
    if (!greifbar(s))
        return false;
    const double xmin = std::min(s.x1, s.x2) - rand_, xmax = std::max(s.x1, s.x2) + rand_;
    const double ymin = std::min(s.y1, s.y2) - rand_, ymax = std::max(s.y1, s.y2) + rand_;
    const int64_t ax = zellex(xmin), bx = zellex(xmax), ay = zelley(ymin), by = zelley(ymax);
    if (ax < 0 || ay < 0 || bx >= nx_ || by >= ny_)
        return false;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    if ((bx - ax <= 2 && by - ay <= 2) || (dx == 0 && dy == 0)) {
        for (int64_t iy = ay; iy <= by; ++iy)
            for (int64_t ix = ax; ix <= bx; ++ix)
                f(iy * nx_ + ix);
        return true;
    }
    // Strips across the longer axis u; v the other one. With |slope| <= 1 a point within the width
    // of the line lies within sqrt(2) times the width of it along v.
    const bool steil = std::fabs(dy) > std::fabs(dx);
    const double u1 = steil ? s.y1 : s.x1, v1 = steil ? s.x1 : s.y1;
    const double steigung = steil ? dx / dy : dy / dx;
    const double u0 = steil ? y0_ : x0_, v0 = steil ? x0_ : y0_;
    const double umin = steil ? ymin : xmin, umax = steil ? ymax : xmax;
    const double vmin = steil ? xmin : ymin, vmax = steil ? xmax : ymax;
    const int64_t au = steil ? ay : ax, bu = steil ? by : bx, av = steil ? ax : ay, bv = steil ? bx : by;
    if (bu - au > hoechst)
        return false;
    const double breite =
        1.5 * (rand_ + 1e-8 * (std::fabs(s.x1) + std::fabs(s.y1) + std::fabs(s.x2) + std::fabs(s.y2))) +
        zellenschlupf * zelle_;
    for (int64_t iu = au; iu <= bu; ++iu) {
        const double ua = std::max(u0 + (static_cast<double>(iu) - zellenschlupf) * zelle_, umin);
        const double ub = std::min(u0 + (static_cast<double>(iu) + 1 + zellenschlupf) * zelle_, umax);
        const double va = v1 + (ua - u1) * steigung, vb = v1 + (ub - u1) * steigung;
        const int64_t iva = std::max(rasterzelle(std::max(std::min(va, vb) - breite, vmin), v0, zelle_), av);
        const int64_t ivb = std::min(rasterzelle(std::min(std::max(va, vb) + breite, vmax), v0, zelle_), bv);
        for (int64_t iv = iva; iv <= ivb; ++iv)
            f(steil ? iu * nx_ + iv : iv * nx_ + iu);
    }
    return true;
}

void Streckenraster::fuegeein(const Strecke& s) {
    merke(s.id);
    const bool drin = zellen(s, spaeterstreifen, [&](int64_t c) {
        if (kopf_.empty())
            kopf_.assign(static_cast<std::size_t>(nx_ * ny_), -1);
        int32_t& k = kopf_[static_cast<std::size_t>(c)];
        // A segment shortened again and again is found in the cells it was last entered into.
        if (k >= 0 && spaeter_[static_cast<std::size_t>(k)].first == s.id)
            return;
        spaeter_.emplace_back(s.id, k);
        k = static_cast<int32_t>(spaeter_.size() - 1);
    });
    if (drin)
        weitweg(s.id);
    else
        weitdazu(s.id);
}

void Streckenraster::nimm(int32_t id, std::vector<int32_t>& ids) const {
    const auto i = static_cast<std::size_t>(id);
    if (gesehen_[i] != suche_) {
        gesehen_[i] = suche_;
        ids.push_back(id);
    }
}

void Streckenraster::punkt(double x, double y, std::vector<int32_t>& ids) const {
    ids.clear();
    if (++suche_ == 0) {
        std::fill(gesehen_.begin(), gesehen_.end(), 0);
        suche_ = 1;
    }
    const int64_t ix = zellex(x), iy = zelley(y);
    if (ix >= 0 && iy >= 0 && ix < nx_ && iy < ny_) {
        const int64_t c = iy * nx_ + ix;
        for (int32_t k = anfang_[static_cast<std::size_t>(c)]; k < anfang_[static_cast<std::size_t>(c + 1)]; ++k)
            nimm(ids_[static_cast<std::size_t>(k)], ids);
        if (!kopf_.empty())
            for (int32_t k = kopf_[static_cast<std::size_t>(c)]; k >= 0; k = spaeter_[static_cast<std::size_t>(k)].second)
                nimm(spaeter_[static_cast<std::size_t>(k)].first, ids);
    }
    for (const int32_t id : weit_)
        nimm(id, ids);
}

} // namespace editorops
