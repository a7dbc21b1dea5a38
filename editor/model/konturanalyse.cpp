// Contour analysis.
//
// The walk follows the plain procedure exactly: every search visits the candidates in the order
// lines, then arcs, each by ascending index, start before end, and keeps the first of equal
// distances. Instead of scanning the whole table at every step it asks a grid of cells for the
// elements near the running end and visits only those, in that same order; nothing outside the
// grid query can lie within the tolerances, so the results are the same.
#include "konturanalyse.h"

#include "checkkontur.h"
#include "punktraster.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editormodel {

namespace {

// Two ends continue a chain when x and y each differ by less than this.
constexpr double kettentol = 0.01;
// A chain is closed when its running end meets its start this closely in x and in y.
constexpr double schlusstol = 0.0001;
// Start point of a chain that begins at an open end: never met again.
constexpr double offenerstart = 1000000;
// Marks a used entry of the marked-point list.
constexpr double benutzt = -1.111;
// Grid cell side; the nearest-end search trusts the grid for ends closer than one cell.
constexpr double zellgroesse = 5 * kettentol;

struct Punkt {
    double x, y;
};

class Analyse {
  public:
    explicit Analyse(Modell& m) : m_(m), t_(m.tabelle), raster_(zellgroesse) {}

    void laufe();

  private:
    bool offen(int32_t id) const {
        return id < bogenref ? t_.linien[id].kontur == -1 : t_.boegen[id - bogenref].kontur == -1;
    }
    void setzekontur(int32_t id) {
        const int16_t k = static_cast<int16_t>(std::min<int32_t>(konturnummer_, hoechstekontur));
        if (id < bogenref)
            t_.linien[id].kontur = k;
        else
            t_.boegen[id - bogenref].kontur = k;
    }
    void lege(int32_t id) {
        setzekontur(id);
        t_.reihenfolge[position_++] = id;
    }
    void kandidaten(double x, double y, double reichweite);
    bool naechstesende(double px, double py, double& ex, double& ey, int32_t& id, int16_t& seite);
    bool beginneoffen();
    bool beginnegeschlossen();
    void kette();

    Modell& m_;
    Elementtabelle& t_;
    Punktraster raster_;
    std::vector<Punkt> anfang_, ende_;  // arc start and end points
    std::vector<int32_t> nahe_;         // elements near the point asked, in walking order
    int32_t position_ = 0;
    int32_t konturnummer_ = 0;
    int32_t eintrag_ = 0;       // next entry of the marked-point list to look at
    int32_t naechsterbogen_ = 0;  // lowest arc that may still be unassigned
    int32_t naechstelinie_ = 0;
    Punkt start_{0, 0};
    Punkt lauf_{0, 0};
};

void Analyse::kandidaten(double x, double y, double reichweite) {
    nahe_.clear();
    raster_.besuche(x, y, reichweite, [this](const Punktraster::Eintrag& e) { nahe_.push_back(e.id); });
    std::sort(nahe_.begin(), nahe_.end());
    nahe_.erase(std::unique(nahe_.begin(), nahe_.end()), nahe_.end());
}

// suchnext over the grid; falls back to the full search when nothing lies close enough for the
// grid to be sure of the nearest end.
bool Analyse::naechstesende(double px, double py, double& ex, double& ey, int32_t& id, int16_t& seite) {
    kandidaten(px, py, zellgroesse);
    double best = 1000000;
    bool gefunden = false;
    auto pruefe = [&](double x, double y, double ax, double ay, int32_t e, int16_t s) {
        const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
        if (d < best) {
            best = d;
            ex = ax;
            ey = ay;
            id = e;
            seite = s;
            gefunden = true;
        }
    };
    for (int32_t e : nahe_) {
        if (e < bogenref) {
            const Linie& l = t_.linien[e];
            pruefe(l.x1, l.y1, l.x2, l.y2, e, 1);
            pruefe(l.x2, l.y2, l.x1, l.y1, e, 2);
        } else {
            const Punkt& a = anfang_[e - bogenref];
            const Punkt& b = ende_[e - bogenref];
            pruefe(a.x, a.y, b.x, b.y, e, 1);
            pruefe(b.x, b.y, a.x, a.y, e, 2);
        }
    }
    // Every end the grid did not visit lies at least one cell side away.
    if (gefunden && best < zellgroesse)
        return true;
    int16_t art = 0;
    int32_t index = 0;
    suchnext(t_, px, py, ex, ey, art, index, seite);
    if (art == 0)
        return false;
    id = art == 1 ? index : bogenref + index;
    return true;
}

// Phase 1: the next listed open end whose element is still unassigned starts a chain. Entries
// before the current one are all used, so going on from it is the same as scanning from the top.
bool Analyse::beginneoffen() {
    while (eintrag_ < m_.eckenanzahl) {
        Eckpunkt& e = m_.eckenliste[eintrag_++];
        if (e.x == benutzt && e.y == benutzt)
            continue;
        double ex = 0, ey = 0;
        int32_t id = 0;
        int16_t seite = 0;
        const bool gefunden = naechstesende(e.x, e.y, ex, ey, id, seite);
        e.x = benutzt;
        e.y = benutzt;
        if (!gefunden || !offen(id))
            continue;
        if (id < bogenref && seite == 2) {
            Linie& l = t_.linien[id];
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        start_ = {offenerstart, offenerstart};
        lege(id);
        lauf_ = {ex, ey};
        return true;
    }
    return false;
}

// Phase 2: the lowest unassigned arc, else the lowest unassigned line, in its own direction.
bool Analyse::beginnegeschlossen() {
    while (naechsterbogen_ < t_.boegenanzahl && t_.boegen[naechsterbogen_].kontur != -1)
        ++naechsterbogen_;
    if (naechsterbogen_ < t_.boegenanzahl) {
        start_ = anfang_[naechsterbogen_];
        lauf_ = ende_[naechsterbogen_];
        lege(bogenref + naechsterbogen_);
        return true;
    }
    while (naechstelinie_ < t_.linienanzahl && t_.linien[naechstelinie_].kontur != -1)
        ++naechstelinie_;
    if (naechstelinie_ < t_.linienanzahl) {
        const Linie& l = t_.linien[naechstelinie_];
        start_ = {l.x1, l.y1};
        lauf_ = {l.x2, l.y2};
        lege(naechstelinie_);
        return true;
    }
    return false;
}

// Follows the chain from the running end until it closes or no unassigned end continues it.
void Analyse::kette() {
    for (;;) {
        if (position_ % 100 == 0)
            m_.ui().zeigeStatus("Contour analysis....Element: " + workfile::formatNumber(position_));
        const double ex = lauf_.x, ey = lauf_.y;
        auto trifft = [&](double x, double y) {
            return std::fabs(x - ex) < kettentol && std::fabs(y - ey) < kettentol;
        };
        auto abstand = [&](double x, double y) { return (x - ex) * (x - ex) + (y - ey) * (y - ey); };

        kandidaten(ex, ey, kettentol);
        double best = 1E300;
        int32_t sieger = -1;
        Punkt weiter{0, 0};
        for (int32_t id : nahe_) {
            if (!offen(id))
                continue;
            if (id < bogenref) {
                Linie& l = t_.linien[id];
                if (trifft(l.x1, l.y1) && abstand(l.x1, l.y1) < best) {
                    best = abstand(l.x1, l.y1);
                    sieger = id;
                }
                if (trifft(l.x2, l.y2) && abstand(l.x2, l.y2) < best) {
                    best = abstand(l.x2, l.y2);
                    sieger = id;
                    std::swap(l.x1, l.x2);
                    std::swap(l.y1, l.y2);
                }
                if (sieger == id)
                    weiter = {l.x2, l.y2};
            } else {
                const Punkt& a = anfang_[id - bogenref];
                const Punkt& b = ende_[id - bogenref];
                if (trifft(a.x, a.y) && abstand(a.x, a.y) < best) {
                    best = abstand(a.x, a.y);
                    sieger = id;
                    weiter = b;
                }
                if (trifft(b.x, b.y) && abstand(b.x, b.y) < best) {
                    best = abstand(b.x, b.y);
                    sieger = id;
                    weiter = a;
                }
            }
        }
        if (sieger < 0) {
            ++konturnummer_;
            return;
        }
        lege(sieger);
        lauf_ = weiter;
        if (std::fabs(lauf_.x - start_.x) < schlusstol && std::fabs(lauf_.y - start_.y) < schlusstol) {
            ++konturnummer_;
            return;
        }
    }
}

void Analyse::laufe() {
    m_.ui().zeigeStatus("Contour analysis....");
    anfang_.resize(t_.boegenanzahl);
    ende_.resize(t_.boegenanzahl);
    for (int32_t k = 0; k < t_.boegenanzahl; ++k) {
        bogenanfang(t_.boegen[k], anfang_[k].x, anfang_[k].y);
        bogenende(t_.boegen[k], ende_[k].x, ende_[k].y);
        t_.boegen[k].kontur = -1;
        raster_.fuegeein(anfang_[k].x, anfang_[k].y, bogenref + k);
        raster_.fuegeein(ende_[k].x, ende_[k].y, bogenref + k);
    }
    for (int32_t i = 0; i < t_.linienanzahl; ++i) {
        t_.linien[i].kontur = -1;
        raster_.fuegeein(t_.linien[i].x1, t_.linien[i].y1, i);
        raster_.fuegeein(t_.linien[i].x2, t_.linien[i].y2, i);
    }
    raster_.baue();

    m_.eckenanzahl = 0;
    editorops::checkkontur(m_);
    while (beginneoffen())
        kette();
    while (beginnegeschlossen())
        kette();
    m_.ui().verbergeStatus();
    m_.eckenanzahl = 0;
}

} // namespace

void suchnext(const Elementtabelle& t, double px, double py, double& ex, double& ey, int16_t& art,
              int32_t& index, int16_t& seite) {
    index = 0;
    double best = 1000000;
    auto pruefe = [&](double x, double y, double ax, double ay, int16_t a, int32_t i, int16_t s) {
        const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
        if (d < best) {
            best = d;
            ex = ax;
            ey = ay;
            art = a;
            index = i;
            seite = s;
        }
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        pruefe(l.x1, l.y1, l.x2, l.y2, 1, i, 1);
        pruefe(l.x2, l.y2, l.x1, l.y1, 1, i, 2);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        bogenanfang(t.boegen[k], ax, ay);
        bogenende(t.boegen[k], bx, by);
        pruefe(ax, ay, bx, by, 2, k, 1);
        pruefe(bx, by, ax, ay, 2, k, 2);
    }
}

void konturanalyse(Modell& m) {
    if (m.tabelle.linienanzahl == 0 && m.tabelle.boegenanzahl == 0)
        return;
    Analyse(m).laufe();
}

} // namespace editormodel
