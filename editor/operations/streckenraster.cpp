// Grid of segments.
//
// A segment spanning more than a few cells is entered cell strip by cell strip along its longer
// axis: in each strip, the cells across it from where the line enters the strip to where it leaves,
// widened by the search width over the cosine of its slope and by a hundredth of a cell against
// the rounding of these bounds. The cell of a point is taken by the same monotone rule as the bounds,
// so a point within the width of the line and inside the box lies in one of the entered cells.
// Coordinates are kept below `reichweite`, where that rounding stays far below the slack.
//
// A cell with many entries sorts them by the direction of their lines into sectors of a half turn.
// In the frame of a sector (u along its middle direction, v across it, from the cell's centre) a line
// is v = v0 + u t with |t| below the tangent of half a sector, sorted by v0. A point (u, v) of the
// cell lies within w of that line only where |v - (v0 + u t)| <= w sqrt(1 + t^2). Where the lines of
// a sector keep their order across the whole cell, v0 + u t is sorted too (within a tolerance), and a
// search bisects for the lines that pass the point's v within that width. Otherwise it reads the
// lines whose v0 lies within the width and the drift |u| |t| of the point's v. Either way only the
// segments whose box, widened by the grid's width, reaches the point's u along the sector are taken,
// with room for the rounding of the frame. Lines whose t came out beyond the bound, and points, are
// read always.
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
// A cell with more entries than this keeps them by direction.
constexpr int32_t dichtab = 64;
// Direction sectors of a half turn, and the bound of |t| within one.
constexpr int sektoren = 64;
const double pi = 3.141592653589793;
const double tangensgrenze = std::tan(pi / (2 * sektoren)) * 1.0001;

struct Richtung {
    double c, s;
};
const std::vector<Richtung>& sektormitten() {
    static const std::vector<Richtung> mitten = [] {
        std::vector<Richtung> v(sektoren);
        for (int k = 0; k < sektoren; ++k) {
            const double w = (k + 0.5) * pi / sektoren;
            v[static_cast<std::size_t>(k)] = {std::cos(w), std::sin(w)};
        }
        return v;
    }();
    return mitten;
}

int sektor(double dx, double dy) {
    double w = std::atan2(dy, dx);
    if (w < 0)
        w += pi;
    return std::clamp(static_cast<int>(w * sektoren / pi), 0, sektoren - 1);
}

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

    // Crowded cells keep their segments by direction, sorted when first searched.
    for (int64_t c = 0; c < nx_ * ny_; ++c) {
        if (anfang_[static_cast<std::size_t>(c + 1)] - anfang_[static_cast<std::size_t>(c)] <= dichtab)
            continue;
        if (dicht_.empty()) {
            dicht_.assign(static_cast<std::size_t>(nx_ * ny_), -1);
            werte_.resize(gesehen_.size());
            for (const Strecke& s : strecken)
                werte_[static_cast<std::size_t>(s.id)] = s;
        }
        Buendel b;
        b.cx = x0_ + (static_cast<double>(c % nx_) + 0.5) * zelle_;
        b.cy = y0_ + (static_cast<double>(c / nx_) + 0.5) * zelle_;
        dicht_[static_cast<std::size_t>(c)] = static_cast<int32_t>(buendel_.size());
        buendel_.push_back(std::move(b));
    }
}

void Streckenraster::sortiereein(Buendel& b, const std::vector<int32_t>& ids) const {
    const std::vector<Richtung>& mitten = sektormitten();
    const std::size_t alt = b.stellen.size();
    for (const int32_t id : ids) {
        const Strecke& s = werte_[static_cast<std::size_t>(id)];
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double ax = s.x1 - b.cx, ay = s.y1 - b.cy;
        b.breitemax = std::max(b.breitemax, rand_ + 1e-8 * (std::fabs(s.x1) + std::fabs(s.y1) + std::fabs(s.x2) + std::fabs(s.y2)));
        b.ausdehnung = std::max(b.ausdehnung, std::fabs(ax) + std::fabs(ay) + std::fabs(dx) + std::fabs(dy));
        const int k = sektor(dx, dy);
        const Richtung r = mitten[static_cast<std::size_t>(k)];
        const double au = ax * r.c + ay * r.s, av = ay * r.c - ax * r.s;
        const double du = dx * r.c + dy * r.s, dv = dy * r.c - dx * r.s;
        const double t = dv / du, v = av - au * t;
        // The box's corners span its reach along the sector; its widening adds at most rand_ times
        // |c| + |s|.
        const double bx = s.x2 - b.cx, by = s.y2 - b.cy;
        const double ecken[4] = {ax * r.c + ay * r.s, bx * r.c + ay * r.s, ax * r.c + by * r.s, bx * r.c + by * r.s};
        const double rand = rand_ * (std::fabs(r.c) + std::fabs(r.s)) * (1 + 1e-9) +
                            1e-12 * (1 + std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by) + std::fabs(b.cx) + std::fabs(b.cy));
        const double umin = std::min({ecken[0], ecken[1], ecken[2], ecken[3]}) - rand;
        const double umax = std::max({ecken[0], ecken[1], ecken[2], ecken[3]}) + rand;
        if (std::fabs(t) <= tangensgrenze && std::isfinite(v) && std::isfinite(umin) && std::isfinite(umax))
            b.stellen.push_back({v, t, umin, umax, s.id, k});
        else
            b.lose.push_back(s.id);
    }
    const auto vor = [](const Stelle& a, const Stelle& c) { return a.sektor != c.sektor ? a.sektor < c.sektor : a.v < c.v; };
    std::sort(b.stellen.begin() + static_cast<std::ptrdiff_t>(alt), b.stellen.end(), vor);
    std::inplace_merge(b.stellen.begin(), b.stellen.begin() + static_cast<std::ptrdiff_t>(alt), b.stellen.end(), vor);
    bestimmeweite(b);
    // The runs, and whether each keeps its order at both edges of the cell across the sector: every
    // line lies there at most the tolerance before all lines sorted ahead of it. Then it does so at
    // every place between, as the lines are straight.
    b.laeufe.clear();
    const double toleranz = 1e-12 * (1 + b.ausdehnung + b.u);
    double vorlinks = -HUGE_VAL, vorrechts = -HUGE_VAL;
    bool geordnet = true;
    for (std::size_t i = 0; i < b.stellen.size(); ++i) {
        const Stelle& st = b.stellen[i];
        const double links = st.v - b.u * st.t, rechts = st.v + b.u * st.t;
        geordnet = geordnet && links >= vorlinks - toleranz && rechts >= vorrechts - toleranz;
        vorlinks = std::max(vorlinks, links);
        vorrechts = std::max(vorrechts, rechts);
        if (i + 1 == b.stellen.size() || b.stellen[i + 1].sektor != st.sektor) {
            b.laeufe.push_back({st.sektor, static_cast<int32_t>(i + 1), geordnet, toleranz});
            vorlinks = vorrechts = -HUGE_VAL;
            geordnet = true;
        }
    }
}

void Streckenraster::bestimmeweite(Buendel& b) const {
    // How far a point of the cell lies from its centre along a sector, with the rounding of its cell.
    const double rundung = std::fabs(b.cx) + std::fabs(b.cy) + std::fabs(x0_) + std::fabs(y0_);
    b.u = 0.70711 * zelle_ * (1 + 2 * zellenschlupf) + 1e-12 * rundung;
    b.eng = b.breitemax * std::sqrt(1 + tangensgrenze * tangensgrenze) * (1 + 1e-9) +
            1e-12 * (b.ausdehnung + b.u + rundung) + 1e-300;
    b.weite = b.eng + b.u * tangensgrenze;
}

template <typename N> void Streckenraster::buendelpunkt(int64_t c, double x, double y, N&& nimm) const {
    Buendel& b = buendel_[static_cast<std::size_t>(dicht_[static_cast<std::size_t>(c)])];
    if (!b.gebaut) {
        inhalt_.clear();
        for (int32_t k = anfang_[static_cast<std::size_t>(c)]; k < anfang_[static_cast<std::size_t>(c + 1)]; ++k)
            inhalt_.push_back(ids_[static_cast<std::size_t>(k)]);
        inhalt_.insert(inhalt_.end(), b.offen.begin(), b.offen.end());
        b.offen.clear();
        sortiereein(b, inhalt_);
        b.gebaut = true;
    } else if (b.offen.size() > static_cast<std::size_t>(dichtab)) {
        sortiereein(b, b.offen);
        b.offen.clear();
    }
    for (const int32_t id : b.lose)
        nimm(id);
    for (const int32_t id : b.offen)
        nimm(id);
    const std::vector<Richtung>& mitten = sektormitten();
    const double px = x - b.cx, py = y - b.cy;
    int32_t anfang = 0;
    for (const Lauf& lauf : b.laeufe) {
        const Richtung r = mitten[static_cast<std::size_t>(lauf.sektor)];
        const double pu = px * r.c + py * r.s, pv = py * r.c - px * r.s;
        const auto von = b.stellen.begin() + anfang, bis = b.stellen.begin() + lauf.ende;
        anfang = lauf.ende;
        if (!lauf.geordnet) {
            // Where a line crosses the point's place along the sector is within the drift of v.
            auto e = std::lower_bound(von, bis, pv - b.weite, [](const Stelle& st, double v) { return st.v < v; });
            for (; e != bis && e->v <= pv + b.weite; ++e)
                if (pu >= e->umin && pu <= e->umax)
                    nimm(e->id);
            continue;
        }
        // Ordered: the lines' places at pu are sorted within twice the tolerance (with room for
        // their rounding), so that a bisection stops at or before the first line that passes near
        // the point, and no line after one beyond the width above it does.
        const double spiel = 2 * lauf.toleranz, unten = pv - b.eng - spiel, oben = pv + b.eng + spiel;
        auto e = std::lower_bound(von, bis, unten, [&](const Stelle& st, double v) { return st.v + pu * st.t < v; });
        for (; e != bis; ++e) {
            const double lage = e->v + pu * e->t;
            if (lage > oben)
                break;
            if (lage >= unten && pu >= e->umin && pu <= e->umax)
                nimm(e->id);
        }
    }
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
    if (!dicht_.empty()) {
        if (werte_.size() < gesehen_.size())
            werte_.resize(gesehen_.size());
        werte_[static_cast<std::size_t>(s.id)] = s;
    }
    const bool drin = zellen(s, spaeterstreifen, [&](int64_t c) {
        if (!dicht_.empty() && dicht_[static_cast<std::size_t>(c)] >= 0) {
            Buendel& b = buendel_[static_cast<std::size_t>(dicht_[static_cast<std::size_t>(c)])];
            // A segment shortened again and again is entered once.
            if (b.offen.empty() || b.offen.back() != s.id)
                b.offen.push_back(s.id);
            return;
        }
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

void Streckenraster::punkt(double x, double y, std::vector<int32_t>& ids) const {
    ids.clear();
    if (++suche_ == 0) {
        std::fill(gesehen_.begin(), gesehen_.end(), 0);
        suche_ = 1;
    }
    const uint32_t suche = suche_;
    uint32_t* const gesehen = gesehen_.data();
    const auto nimm = [&](int32_t id) {
        uint32_t& g = gesehen[static_cast<std::size_t>(id)];
        if (g != suche) {
            g = suche;
            ids.push_back(id);
        }
    };
    const int64_t ix = zellex(x), iy = zelley(y);
    if (ix >= 0 && iy >= 0 && ix < nx_ && iy < ny_) {
        const int64_t c = iy * nx_ + ix;
        if (!dicht_.empty() && dicht_[static_cast<std::size_t>(c)] >= 0) {
            buendelpunkt(c, x, y, nimm);
        } else {
            const int32_t von = anfang_[static_cast<std::size_t>(c)], bis = anfang_[static_cast<std::size_t>(c + 1)];
            ids.reserve(static_cast<std::size_t>(bis - von) + weit_.size());
            for (int32_t k = von; k < bis; ++k)
                nimm(ids_[static_cast<std::size_t>(k)]);
            if (!kopf_.empty())
                for (int32_t k = kopf_[static_cast<std::size_t>(c)]; k >= 0; k = spaeter_[static_cast<std::size_t>(k)].second)
                    nimm(spaeter_[static_cast<std::size_t>(k)].first);
        }
    }
    for (const int32_t id : weit_)
        nimm(id);
}

} // namespace editorops
