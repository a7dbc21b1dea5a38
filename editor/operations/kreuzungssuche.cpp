// Pair search of the intersections of lines.
//
// An end point where at least `nabengroesse` selected lines end (start or end, equal as numbers) is
// a hub. Lines without a hub end sit in one grid; the lines of each hub in a tree of their boxes, and
// the hubs in a grid of their boxes. A line looks into every grid but those of its own hubs; of the
// lines of its own hub it takes only those not shown to give no point:
// - two lines of which one starts at the hub: the start of the first is the start or the end of the
//   second, or the end of the first the start of the second. The intersection search skips these
//   pairs itself (the library finds that end exactly, the common-end rule drops it).
// - two lines that both end at the hub P, whose directions from P differ by at least `fenster`
//   (and by as much from opposite directions), with all coordinates within `koordinatengrenze` and
//   starts not within 1e-100 of P. In
//   exact numbers the library's parameters along both lines are 1: the only common point is P. With
//   the rounding of the differences and products they stay within 24 u L / sin(angle) of 1 (u the
//   unit roundoff, L the longer length), so the library answers nothing, P itself or a point
//   within 24 u L / sin(angle) + 3 u M of P: under 1e-5 here, far inside the common-end tolerance,
//   with which the search drops that point.
// Those within the angle of each other or of the opposite direction, or with coordinates beyond the
// bound or not finite, remain pairs.
#include "kreuzungssuche.h"

#include "werttafel.h"

#include <algorithm>
#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

constexpr int32_t nabengroesse = 32;
// Radians: directions closer than this (or to the opposite) are searched as pairs.
constexpr double fenster = 1e-3;
constexpr double koordinatengrenze = 1e6;
constexpr double pi = 3.141592653589793;

struct Punkt {
    double x, y;
};

bool endlich(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

bool inschranken(const Linie& l) {
    return std::fabs(l.x1) <= koordinatengrenze && std::fabs(l.y1) <= koordinatengrenze &&
           std::fabs(l.x2) <= koordinatengrenze && std::fabs(l.y2) <= koordinatengrenze;
}

// A line ending at (x, y) whose direction from there the pair search compares: coordinates within
// the bound, and a start far enough from (x, y) that no product of the library underflows.
bool gerichtet(const Linie& l, double x, double y) {
    const double dx = l.x1 - x, dy = l.y1 - y;
    return inschranken(l) && dx * dx + dy * dy >= 1e-200;
}

} // namespace

struct Linienpaarsuche::Nabe {
    double x = 0, y = 0;
    std::vector<Boxraster::Element> glieder;
    std::unique_ptr<Boxbaum> raster;
    // Lines ending here whose direction counts (gerichtet), by the direction from here to their
    // start ([-pi, pi]); the others ending here.
    std::vector<std::pair<double, int32_t>> richtungen;
    std::vector<int32_t> ohnerichtung;
};

Linienpaarsuche::Linienpaarsuche(const Elementtabelle& t, const std::vector<int32_t>& auswahl,
                                 const std::vector<Huelle>& boxen)
    : t_(t), boxen_(boxen), nabe1_(static_cast<std::size_t>(t.linienanzahl), -1),
      nabe2_(static_cast<std::size_t>(t.linienanzahl), -1) {
    // The ends by point (equal as numbers: 0 and -0 alike), how many end there, and the hub made
    // there (-1: none yet).
    Nummerntafel<Punktregel<Punkt>> punkte(2 * auswahl.size());
    std::vector<int32_t> zahl, nabevon;
    auto punkt = [&](double x, double y) {
        const int32_t p = punkte.nummerfuer(Punkt{x, y});
        if (static_cast<std::size_t>(p) == zahl.size()) {
            zahl.push_back(0);
            nabevon.push_back(-1);
        }
        return p;
    };
    for (const int32_t i : auswahl) {
        const Linie& l = t.linien[i];
        if (endlich(l.x1, l.y1))
            ++zahl[punkt(l.x1, l.y1)];
        if (endlich(l.x2, l.y2))
            ++zahl[punkt(l.x2, l.y2)];
    }
    auto nabe = [&](double x, double y) -> int32_t {
        if (!endlich(x, y))
            return -1;
        const int32_t p = punkte.nummer(Punkt{x, y});
        if (zahl[p] < nabengroesse)
            return -1;
        if (nabevon[p] < 0) {
            nabevon[p] = static_cast<int32_t>(naben_.size());
            naben_.push_back(std::make_unique<Nabe>());
            naben_.back()->x = x;
            naben_.back()->y = y;
        }
        return nabevon[p];
    };
    std::vector<Boxraster::Element> rest;
    for (const int32_t i : auswahl) {
        const Linie& l = t.linien[i];
        const int32_t n1 = nabe(l.x1, l.y1), n2 = nabe(l.x2, l.y2);
        nabe1_[i] = n1;
        nabe2_[i] = n2;
        if (n1 < 0 && n2 < 0) {
            rest.push_back({i, boxen[i]});
            continue;
        }
        if (n1 >= 0)
            naben_[n1]->glieder.push_back({i, boxen[i]});
        if (n2 >= 0 && n2 != n1)
            naben_[n2]->glieder.push_back({i, boxen[i]});
        if (n2 >= 0) {
            Nabe& z = *naben_[n2];
            if (gerichtet(l, z.x, z.y))
                z.richtungen.emplace_back(std::atan2(l.y1 - z.y, l.x1 - z.x), i);
            else
                z.ohnerichtung.push_back(i);
        }
    }
    if (naben_.empty())
        rest_ = std::make_unique<Boxraster>(rest);
    else
        restbaum_ = std::make_unique<Boxbaum>(rest);
    std::vector<Boxraster::Element> nabenboxen;
    for (std::size_t n = 0; n < naben_.size(); ++n) {
        Nabe& z = *naben_[n];
        z.raster = std::make_unique<Boxbaum>(z.glieder);
        Huelle h = z.glieder.front().h;
        for (const Boxraster::Element& e : z.glieder) {
            h.xmin = std::min(h.xmin, e.h.xmin);
            h.ymin = std::min(h.ymin, e.h.ymin);
            h.xmax = std::max(h.xmax, e.h.xmax);
            h.ymax = std::max(h.ymax, e.h.ymax);
        }
        nabenboxen.push_back({static_cast<int32_t>(n), h});
        std::sort(z.richtungen.begin(), z.richtungen.end());
    }
    nabenraster_ = std::make_unique<Boxraster>(nabenboxen);
}

Linienpaarsuche::~Linienpaarsuche() = default;

void Linienpaarsuche::partner(int32_t i, std::vector<int32_t>& ids) const {
    const Huelle& h = boxen_[i];
    if (rest_)
        rest_->box(h, ids, i);
    else
        restbaum_->box(h, ids, i);
    const int32_t n1 = nabe1_[i], n2 = nabe2_[i];
    nabenraster_->box(h, naben_gefunden_);
    const auto dazu = [&](int32_t j) {
        if (j > i && boxen_[j].trifft(h))
            ids.push_back(j);
    };
    for (const int32_t n : naben_gefunden_) {
        if (n == n1 || n == n2)
            continue;
        naben_[n]->raster->box(h, glieder_gefunden_, i);
        ids.insert(ids.end(), glieder_gefunden_.begin(), glieder_gefunden_.end());
    }
    // Lines of the hub where i ends that end there too, unless shown to give no point.
    if (n2 >= 0 && n2 != n1) {
        const Nabe& z = *naben_[n2];
        const Linie& l = t_.linien[i];
        for (const int32_t j : z.ohnerichtung)
            dazu(j);
        if (!gerichtet(l, z.x, z.y)) {
            for (const auto& [w, j] : z.richtungen)
                dazu(j);
        } else {
            const double phi = std::atan2(l.y1 - z.y, l.x1 - z.x);
            for (const double mitte : {phi, phi + pi})
                for (const double schub : {-2 * pi, 0.0, 2 * pi}) {
                    const double von = mitte + schub - fenster, bis = mitte + schub + fenster;
                    auto it = std::lower_bound(z.richtungen.begin(), z.richtungen.end(),
                                               std::pair<double, int32_t>{von, INT32_MIN});
                    for (; it != z.richtungen.end() && it->first <= bis; ++it)
                        dazu(it->second);
                }
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace editorops
