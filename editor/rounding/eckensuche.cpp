// Corner search. The pairs are found through a grid of the element ends instead of the full scans of
// every pair; the candidates of each element are tested in index order, so the entries come out in
// the order of the full scans. Each search sorts the starts and the ends of its partners into a grid
// once; the passes that read the same side share it, and a caller that runs several searches on one
// table keeps the grids between them.
#include "eckensuche.h"

#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace rounding {

using editormodel::bogenref;
using editormodel::gradzurad;

namespace {

// Ends coincide below this distance (model units).
constexpr double treffabstand = 0.001;
// An arc's far end at a corner is taken this far inside the arc (radians).
constexpr double innenwinkel = 9e-6;
constexpr double pi = 3.14159265358979;
constexpr double zweipi = 6.28318530717959;

struct Pkt {
    double x = 0, y = 0;
};

Pkt kreis(const editormodel::Bogen& b, double w) { return {b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)}; }
// End e (0 start, 1 end) of an arc and its far end seen from there.
Pkt bogenende(const editormodel::Bogen& b, int e) {
    return kreis(b, (e == 0 ? b.startwinkel : b.endwinkel) * gradzurad);
}
Pkt bogenfern(const editormodel::Bogen& b, int e) {
    return e == 0 ? kreis(b, b.startwinkel * gradzurad + innenwinkel) : kreis(b, b.endwinkel * gradzurad - innenwinkel);
}
// The starts [0] and ends [1] of all arcs of t.
std::array<std::vector<Pkt>, 2> bogenenden(const editormodel::Elementtabelle& t) {
    std::array<std::vector<Pkt>, 2> aus;
    for (int e = 0; e < 2; ++e) {
        aus[static_cast<std::size_t>(e)].reserve(static_cast<std::size_t>(t.boegenanzahl));
        for (int32_t i = 0; i < t.boegenanzahl; ++i)
            aus[static_cast<std::size_t>(e)].push_back(bogenende(t.boegen[static_cast<std::size_t>(i)], e));
    }
    return aus;
}
Pkt linienende(const editormodel::Linie& l, int e) { return e == 0 ? Pkt{l.x1, l.y1} : Pkt{l.x2, l.y2}; }
Pkt linienfern(const editormodel::Linie& l, int e) { return e == 0 ? Pkt{l.x2, l.y2} : Pkt{l.x1, l.y1}; }

bool trifft(Pkt a, Pkt b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy) < treffabstand;
}

double richtung(Pkt a, Pkt b) {
    double w = 0;
    winkelx(&a.x, &a.y, &b.x, &b.y, &w);
    return w;
}

// Direction change of the path far1 -> p -> far2, radians in [0, pi].
double knick(Pkt fern1, Pkt p, Pkt fern2) {
    const double a = richtung(fern1, p);
    const double b = richtung(p, fern2);
    double d = std::fabs(a - b);
    if (d > pi)
        d = zweipi - d;
    return d;
}

// Appends a corner; false when the list is full and the search has to end.
bool eintragen(editormodel::Modell& m, Pkt p, double d, int32_t refa, int32_t refb) {
    editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(m.eckenanzahl)];
    e.winkelmass = d;
    e.x = p.x;
    e.y = p.y;
    e.refa = refa;
    e.refb = refb;
    if (m.eckenanzahl >= editormodel::maxecken)
        return false;
    ++m.eckenanzahl;
    return true;
}

void beschriften(Suchanzeige* anzeige, int pass) {
    if (anzeige)
        anzeige->text(suchbeschriftung(pass));
}

// The points of one side of the partners, their numbers laid out cell by cell (ascending within each
// cell), with a table from each occupied cell to its stretch. A search reads the cells that the box of
// half-width `reichweite` around its point touches. Points whose cell lies beyond the grid, or that
// are not finite, are candidates of every search.
class Endenfeld {
  public:
    template <class P> Endenfeld(int32_t anzahl, P&& punkt) {
        const std::size_t groesse = editormodel::tafelgroesse(static_cast<std::size_t>(anzahl));
        tafel_.leere(groesse);
        // Count the points of each cell, then lay their numbers out in ascending order.
        constexpr std::size_t keines = SIZE_MAX;
        std::vector<std::size_t> fachvon(static_cast<std::size_t>(anzahl), keines);
        for (int32_t j = 0; j < anzahl; ++j) {
            const Pkt q = punkt(j);
            int64_t cx = 0, cy = 0;
            if (!editormodel::zellevon(q.x, q.y, zelle, grenze, cx, cy)) {
                weit_.push_back(j);
                continue;
            }
            const uint64_t s = editormodel::zellschluessel(cx, cy);
            Fach& f = tafel_.platz(s, editormodel::mische(s));
            if (!f.belegt)
                tafel_.belege(f, s);
            ++f.anzahl;
            fachvon[static_cast<std::size_t>(j)] = tafel_.stelle(f);
        }
        uint32_t summe = 0;
        for (Fach& f : tafel_) {
            f.von = f.bis = summe;
            summe += f.anzahl;
        }
        nr_.resize(summe);
        for (int32_t j = 0; j < anzahl; ++j)
            if (fachvon[static_cast<std::size_t>(j)] != keines)
                nr_[tafel_[fachvon[static_cast<std::size_t>(j)]].bis++] = j;
    }

    // The numbers of the points that may lie within reichweite of p, ascending.
    void kandidaten(Pkt p, std::vector<int32_t>& aus) const {
        aus.assign(weit_.begin(), weit_.end());
        editormodel::zellbereich(p.x, p.y, reichweite, zelle, -0.0, grenze, [&](int64_t cx, int64_t cy) {
            const uint64_t s = editormodel::zellschluessel(cx, cy);
            if (const Fach* f = tafel_.finde(s, editormodel::mische(s)))
                aus.insert(aus.end(), nr_.begin() + f->von, nr_.begin() + f->bis);
            return true;
        });
        if (!std::is_sorted(aus.begin(), aus.end()))
            std::sort(aus.begin(), aus.end());
    }

  private:
    // Cell edge and reach (model units): every end that coincides lies well inside the reach, the
    // exact test decides. Cells are numbered below the limit in either axis.
    static constexpr double zelle = 10 * treffabstand;
    static constexpr double reichweite = 1.5 * treffabstand;
    static constexpr double grenze = 1e9;
    // A cell's stretch [von, bis) of nr_, by the cell's zellschluessel.
    struct Fach {
        uint64_t schluessel = 0;
        uint32_t von = 0, bis = 0, anzahl = 0;
        bool belegt = false;
    };
    std::vector<int32_t> nr_;
    std::vector<int32_t> weit_;
    editormodel::Werttafel<Fach, editormodel::Wortregel> tafel_;
};

using Feldpaar = std::array<std::optional<Endenfeld>, 2>;

} // namespace

struct Eckenenden::Inhalt {
    // The table the grids were made from: its lines and arcs.
    std::vector<editormodel::Linie> linien;
    std::vector<editormodel::Bogen> boegen;
    bool gemacht = false;
    Feldpaar linienenden;
    std::optional<std::array<std::vector<Pkt>, 2>> boegenpunkte;
    Feldpaar bogenfelder;

    // Drops the grids when t is not the table they were made from.
    void pruefe(const editormodel::Elementtabelle& t) {
        const auto gleich = [](const auto& kopie, const auto& tafel, int32_t anzahl) {
            return kopie.size() == static_cast<std::size_t>(anzahl) &&
                   (anzahl == 0 ||
                    std::memcmp(kopie.data(), tafel.data(), kopie.size() * sizeof(kopie.front())) == 0);
        };
        if (gemacht && gleich(linien, t.linien, t.linienanzahl) && gleich(boegen, t.boegen, t.boegenanzahl))
            return;
        linien.assign(t.linien.begin(), t.linien.begin() + t.linienanzahl);
        boegen.assign(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl);
        gemacht = true;
        linienenden = {};
        boegenpunkte.reset();
        bogenfelder = {};
    }
};
Eckenenden::Eckenenden() : inhalt_(std::make_unique<Inhalt>()) {}
Eckenenden::~Eckenenden() = default;

namespace {

// The grids of a search: those kept in `enden` (checked against t), or the search's own in `eigene`.
Eckenenden::Inhalt& felderfuer(const editormodel::Elementtabelle& t, Eckenenden* enden, Eckenenden::Inhalt& eigene) {
    if (!enden)
        return eigene;
    enden->inhalt().pruefe(t);
    return enden->inhalt();
}
const Endenfeld& linienfeld(Eckenenden::Inhalt& in, const editormodel::Elementtabelle& t, int e) {
    auto& f = in.linienenden[static_cast<std::size_t>(e)];
    if (!f)
        f.emplace(t.linienanzahl, [&t, e](int32_t j) { return linienende(t.linien[static_cast<std::size_t>(j)], e); });
    return *f;
}
const std::array<std::vector<Pkt>, 2>& bogenpunkte(Eckenenden::Inhalt& in, const editormodel::Elementtabelle& t) {
    if (!in.boegenpunkte)
        in.boegenpunkte.emplace(bogenenden(t));
    return *in.boegenpunkte;
}
const Endenfeld& bogenfeld(Eckenenden::Inhalt& in, const editormodel::Elementtabelle& t, int e) {
    auto& f = in.bogenfelder[static_cast<std::size_t>(e)];
    if (!f) {
        const std::vector<Pkt>& p = bogenpunkte(in, t)[static_cast<std::size_t>(e)];
        f.emplace(t.boegenanzahl, [&p](int32_t j) { return p[static_cast<std::size_t>(j)]; });
    }
    return *f;
}

} // namespace

std::string suchbeschriftung(int pass) { return "Search alpha > 0.1   .........   " + std::to_string(pass) + "/12"; }

void eckensuchbl(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige, Eckenenden* enden) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t bn = t.boegenanzahl;
    if (anzeige)
        anzeige->zeigen();
    // Pass (arc end, line end): 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1).
    Eckenenden::Inhalt eigene;
    Eckenenden::Inhalt& in = felderfuer(t, enden, eigene);
    const Endenfeld* linienenden[2] = {&linienfeld(in, t, 0), &linienfeld(in, t, 1)};
    const std::array<std::vector<Pkt>, 2>& boegenpunkte = bogenpunkte(in, t);
    std::vector<int32_t> kand;
    for (int pass = 1; pass <= 4; ++pass) {
        beschriften(anzeige, pass);
        const int be = (pass - 1) % 2;
        const int le = (pass - 1) / 2;
        for (int32_t i = 0; i < bn; ++i) {
            const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(i)];
            const Pkt p = boegenpunkte[static_cast<std::size_t>(be)][static_cast<std::size_t>(i)];
            linienenden[le]->kandidaten(p, kand);
            for (int32_t j : kand) {
                const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
                if (!trifft(p, linienende(l, le)))
                    continue;
                const double d = knick(bogenfern(b, be), p, linienfern(l, le));
                if (d > tol && !eintragen(m, p, d, bogenref + i, j))
                    return;
            }
        }
    }
}

void eckensuchll(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige, Eckenenden* enden) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t n = t.linienanzahl;
    // Pass (line i end, line j end): 5 (0,0), 6 (0,1), 7 (1,0), 8 (1,1).
    Eckenenden::Inhalt eigene;
    Eckenenden::Inhalt& in = felderfuer(t, enden, eigene);
    const Endenfeld* linienenden[2] = {&linienfeld(in, t, 0), &linienfeld(in, t, 1)};
    std::vector<int32_t> kand;
    for (int pass = 5; pass <= 8; ++pass) {
        beschriften(anzeige, pass);
        const int ie = (pass - 5) / 2;
        const int je = (pass - 5) % 2;
        for (int32_t i = 0; i < n; ++i) {
            const editormodel::Linie& a = t.linien[static_cast<std::size_t>(i)];
            const Pkt p = linienende(a, ie);
            linienenden[je]->kandidaten(p, kand);
            for (int32_t j : kand) {
                if (j <= i)
                    continue;
                const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
                if (l.kontur != a.kontur || !trifft(p, linienende(l, je)))
                    continue;
                const double d = knick(linienfern(a, ie), p, linienfern(l, je));
                if (d > tol && !eintragen(m, p, d, i, j))
                    return;
            }
        }
    }
}

void eckensuchbb(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige, Eckenenden* enden) {
    const double tol = eckwinkeltol * pi / 180;
    const editormodel::Elementtabelle& t = m.tabelle;
    const int32_t bn = t.boegenanzahl;
    // Pass (arc i end, arc j end): 9 (0,0), 10 (0,1), 11 (1,0), 12 (1,1).
    Eckenenden::Inhalt eigene;
    Eckenenden::Inhalt& in = felderfuer(t, enden, eigene);
    const std::array<std::vector<Pkt>, 2>& boegenpunkte = bogenpunkte(in, t);
    const Endenfeld* felder[2] = {&bogenfeld(in, t, 0), &bogenfeld(in, t, 1)};
    std::vector<int32_t> kand;
    for (int pass = 9; pass <= 12; ++pass) {
        beschriften(anzeige, pass);
        const int ie = (pass - 9) / 2;
        const int je = (pass - 9) % 2;
        for (int32_t i = 0; i < bn; ++i) {
            const editormodel::Bogen& a = t.boegen[static_cast<std::size_t>(i)];
            const Pkt p = boegenpunkte[static_cast<std::size_t>(ie)][static_cast<std::size_t>(i)];
            felder[je]->kandidaten(p, kand);
            for (int32_t j : kand) {
                if (j <= i)
                    continue;
                const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(j)];
                if (b.kontur != a.kontur || !trifft(p, boegenpunkte[static_cast<std::size_t>(je)][static_cast<std::size_t>(j)]))
                    continue;
                // Only the first later arc meeting this end is examined.
                const double d = knick(bogenfern(a, ie), p, bogenfern(b, je));
                if (d > tol && !eintragen(m, p, d, bogenref + i, bogenref + j))
                    return;
                break;
            }
        }
    }
    if (anzeige)
        anzeige->verbergen();
}

} // namespace rounding
