// Line-arc junction repair.
//
// For every line the arcs of its contour are tried in index order; a failing arc changes nothing, so
// the next arc that passes every test is found directly through an index of the arc ends near the
// line's ends, and the search goes on behind it with the line as it now is. Before the intersection
// routine runs, the direction of the line is tested against the wedge in which the arc can be met
// again at all (see Keil); where many ends meet at one point, the index offers a line only the arcs
// whose wedges lie near its direction (see Bogenenden).
#include "uebergang.h"

#include "endenindex.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "kurzelemente.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// The line's end lies at the arc end: strict test (which end is the junction) and inclusive test.
constexpr double endewahl = 0.001;
constexpr double endetol = 0.001;
// The crossing differs from the arc end (something to repair) by at least this in x or in y.
constexpr double abweichung = 0.01;
// Length of the ray through the junction.
constexpr double strahl = 20000;
// Shortest repaired line.
constexpr double kuerzestelinie = 0.1;
// Allowed sagitta change, times the tolerance.
constexpr double hoehenfaktor = 1.2;

// Seen from the arc end S, every point of the arc lies in a wedge: from the tangent at S into the arc,
// turned towards the centre by up to half the sweep (the chord to the other end). A repair puts the
// line's end P (close to S) onto a point X of the arc, on the ray from the far end Q through P,
// beyond P (the line gets longer) and at least 0.01 from S; so the direction from S to X differs from
// the line's direction Q->P by at most asin(|P - S| / 0.01). A line whose direction lies outside the
// wedge widened by that angle (and a little more for the rounding of the crossing) cannot be
// repaired with this arc. Arcs of nearly a full turn, arcs far out or tiny, and lines far out or
// without a direction are always tried.
constexpr double keilgrenze = 1e6;
constexpr double keilweite = 300 * gradzurad;
constexpr double keilabstand = 0.0099;
constexpr double keilzugabe = 1e-3;
constexpr double keilgroesstrand = 0.2;
// The repaired arc must stay a usable arc (kleinbogen): at least this long and with at least this
// chord, and its radius within the limits. So the crossing keeps that much sweep from the other end,
// which narrows the wedge; an arc that cannot keep it is never repaired. The bound is widened by
// `restzugabe` (radians) for rounding.
constexpr double kleinstelaenge = 0.101;
constexpr double kleinstesehne = 0.11;
constexpr double restzugabe = 1e-6;
// Widening of the cosine bounds of the sagitta test for rounding.
constexpr double hoehezugabe = 1e-9;

// Whether the sagitta test of the repair can pass for a crossing on the part of the arc that the
// repair may cut off: from the moving end (start for ende 0, end for ende 1; w1, w2 the start and end
// angle taken into [0, 2 pi)) up to `weg` into the arc. The repair takes the new sagitta from the
// crossing's angle in [0, 2 pi) and the other end's angle as stored (a1, a2), so the new half sweep u
// is that angle difference, or it plus 2 pi, over each piece of the range; the test asks for cos u
// within bounds.
bool hoehemoeglich(double r, double a1, double a2, double w1, double w2, double weg, int ende, double t) {
    if (!std::isfinite(t) || !std::isfinite(a1) || !std::isfinite(a2))
        return true;
    const double zweipi = 2 * M_PI;
    double halt = 0;
    bogenhoehe(r, a1, a2, halt);
    const double unten = 1 - (halt + hoehenfaktor * t) / r - hoehezugabe;
    const double oben = 1 - (halt - hoehenfaktor * t) / r + hoehezugabe;
    bool moeglich = false;
    // Half sweeps from ua to ub: does cos reach into [unten, oben]?
    const auto halbe = [&](double ua, double ub) {
        double cmin = std::min(std::cos(ua), std::cos(ub)), cmax = std::max(std::cos(ua), std::cos(ub));
        if (std::floor(ub / zweipi) * zweipi >= ua)
            cmax = 1;
        if (std::floor((ub - M_PI) / zweipi) * zweipi + M_PI >= ua)
            cmin = -1;
        moeglich = moeglich || (cmax >= unten && cmin <= oben);
    };
    // Crossing angles from c0 to c1 within [0, 2 pi].
    const auto stueck = [&](double c0, double c1) {
        if (ende == 0) {
            if (c0 <= a2)
                halbe((a2 - std::min(c1, a2)) / 2, (a2 - c0) / 2);
            if (c1 >= a2)
                halbe((zweipi + a2 - c1) / 2, (zweipi + a2 - std::max(c0, a2)) / 2);
        } else {
            if (c1 >= a1)
                halbe((std::max(c0, a1) - a1) / 2, (c1 - a1) / 2);
            if (c0 <= a1)
                halbe((zweipi - a1 + c0) / 2, (zweipi - a1 + std::min(c1, a1)) / 2);
        }
    };
    const double von = (ende == 0 ? w1 : w2 - weg) - restzugabe;
    const double laenge = weg + 2 * restzugabe;
    const double v0 = von - zweipi * std::floor(von / zweipi);
    if (v0 + laenge <= zweipi) {
        stueck(v0, v0 + laenge);
    } else {
        stueck(v0, zweipi);
        stueck(0, std::min(v0 + laenge - zweipi, zweipi));
    }
    return moeglich;
}

class Keil {
  public:
    Keil() = default;
    // Only the arc end; the wedge follows with bereite.
    Keil(const Bogen& b, int ende) {
        if (ende == 0)
            bogenanfang(b, sx, sy);
        else
            bogenende(b, sx, sy);
    }

    bool bereit() const { return bereit_; }
    void bereite(const Bogen& b, int ende, const Grenzwerte& g) {
        bereit_ = true;
        const double zweipi = 2 * M_PI;
        const double a1 = std::fmod(b.startwinkel * gradzurad, zweipi), a2 = std::fmod(b.endwinkel * gradzurad, zweipi);
        const double w1 = a1 < 0 ? a1 + zweipi : a1, w2 = a2 < 0 ? a2 + zweipi : a2;
        const double sweep = w2 > w1 ? w2 - w1 : zweipi - w1 + w2;
        offen_ = !(sweep >= 1e-9 && sweep <= keilweite && b.radius >= 0.001 && b.radius <= keilgrenze &&
                   std::fabs(b.mx) <= keilgrenze && std::fabs(b.my) <= keilgrenze);
        if (offen_)
            return;
        const double r = b.radius;
        nie_ = !(g.rklein <= r && r <= g.rgross) || !(kleinstesehne / 2 <= r);
        const double bleibt = nie_ ? 0 : std::max(kleinstelaenge / r, 2 * std::asin(kleinstesehne / 2 / r));
        const double weg = sweep - bleibt + restzugabe;  // largest sweep the repair may cut off
        nie_ = nie_ || !(weg > 0);
        if (nie_)
            return;
        w1_ = w1;
        w2_ = w2;
        weg_ = weg;
        // Tangent direction into the arc, and the turning sense from it towards the other end.
        drehung_ = ende == 0 ? 1 : -1;
        const double tangente = ende == 0 ? w1 + M_PI / 2 : w2 - M_PI / 2;
        const double sehne = tangente + drehung_ * weg / 2;
        von = std::min(tangente, sehne);
        bis = std::max(tangente, sehne);
        tx_ = std::cos(tangente);
        ty_ = std::sin(tangente);
        cx_ = std::cos(sehne);
        cy_ = std::sin(sehne);
        weit_ = Seiten(*this, keilgroesstrand);
    }

    // A line from Q to P that no wedge can refuse: far out or without a direction.
    static bool ungerichtet(double qx, double qy, double px, double py) {
        return !(std::fabs(qx) <= keilgrenze && std::fabs(qy) <= keilgrenze) || (px == qx && py == qy);
    }
    // Sine of the margin for a line end that lies (ex, ey) from the arc end.
    static double randsinus(double ex, double ey) { return std::sqrt(ex * ex + ey * ey) / keilabstand + keilzugabe; }

    // The line from Q to P may meet the arc again (see above).
    bool moeglich(double qx, double qy, double px, double py) const {
        if (nie_)
            return false;
        if (offen_ || ungerichtet(qx, qy, px, py))
            return true;
        const double dx = px - qx, dy = py - qy;
        const double sm = randsinus(px - sx, py - sy);
        if (!(sm <= keilgroesstrand))
            return true;
        // First the wedge with the largest margin, then the one this line needs.
        return weit_.innen(dx, dy, drehung_) && Seiten(*this, sm).innen(dx, dy, drehung_);
    }

    bool offen() const { return offen_; }
    bool nie() const { return nie_; }
    // The sagitta test can pass for some crossing (see hoehemoeglich); asked once, for a wedge of a
    // cell with many ends.
    bool hoehe(const Bogen& b, int ende, double t) {
        if (hoehe_ < 0)
            hoehe_ = hoehemoeglich(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, w1_, w2_, weg_, ende, t);
        return hoehe_ > 0;
    }

    // The arc end itself, as the table gives it.
    double sx = 0, sy = 0;
    // The directions of the wedge (radians, von <= bis, without margin), when not offen.
    double von = 0, bis = 0;

  private:
    // Both sides of the wedge turned outwards by the angle whose sine is sm.
    struct Seiten {
        double vx = 0, vy = 0, bx = 0, by = 0;
        Seiten() = default;
        Seiten(const Keil& k, double sm) {
            const double cm = std::sqrt(1 - sm * sm), o = k.drehung_;
            vx = k.tx_ * cm + o * k.ty_ * sm;
            vy = k.ty_ * cm - o * k.tx_ * sm;
            bx = k.cx_ * cm - o * k.cy_ * sm;
            by = k.cy_ * cm + o * k.cx_ * sm;
        }
        bool innen(double dx, double dy, double o) const {
            return o * (vx * dy - vy * dx) >= 0 && o * (dx * by - dy * bx) >= 0;
        }
    };

    bool bereit_ = false, offen_ = true, nie_ = false;
    signed char hoehe_ = -1;
    double w1_ = 0, w2_ = 0, weg_ = 0;
    double drehung_ = 1, tx_ = 0, ty_ = 0, cx_ = 0, cy_ = 0;
    Seiten weit_;
};

// The wedges of the arcs at one side during a pass: the arc ends at once, the rest when a line end
// comes near or a cell with many ends needs it.
class Keile {
  public:
    Keile(const Modell& m, int ende, double t)
        : m_(m), ende_(ende), t_(t), keile_(static_cast<std::size_t>(m.tabelle.boegenanzahl)) {
        for (int32_t k = 0; k < m.tabelle.boegenanzahl; ++k)
            erneuere(k);
    }

    std::size_t anzahl() const { return keile_.size(); }
    // Arc k with its end point only.
    const Keil& punkt(int32_t k) const { return keile_[platz(k)]; }
    const Keil& voll(int32_t k) {
        Keil& w = keile_[platz(k)];
        if (!w.bereit())
            w.bereite(m_.tabelle.boegen[k], ende_, m_.grenzen);
        return w;
    }
    // Arc k can take part in a repair at all, as far as its wedge shows (see Keil::hoehe).
    bool reparierbar(int32_t k) {
        Keil& w = keile_[platz(k)];
        voll(k);
        return !w.nie() && (w.offen() || w.hoehe(m_.tabelle.boegen[k], ende_, t_));
    }
    // After arc k changed.
    void erneuere(int32_t k) { keile_[platz(k)] = Keil(m_.tabelle.boegen[k], ende_); }

  private:
    static std::size_t platz(int32_t k) { return static_cast<std::size_t>(k); }

    const Modell& m_;
    int ende_;
    double t_;
    std::vector<Keil> keile_;
};

// One repair test of line i with arc k at the arc's start (ende 0) or end (ende 1); applies it and
// answers true when every test passes. `keile` are the wedges of the arcs at that end as they are now.
bool repariere(Modell& m, int32_t i, int32_t k, int ende, double t, Keile& keile, bool anwenden) {
    Linie& l = m.tabelle.linien[i];
    Bogen& b = m.tabelle.boegen[k];
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    const double sx = keile.punkt(k).sx, sy = keile.punkt(k).sy;
    double px = l.x1, py = l.y1, qx = l.x2, qy = l.y2;
    if (std::fabs(qx - sx) < endewahl && std::fabs(qy - sy) < endewahl) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    if (!(std::fabs(px - sx) <= endetol && std::fabs(py - sy) <= endetol))
        return false;
    if (!keile.voll(k).moeglich(qx, qy, px, py))
        return false;
    double w = 0;
    winkelx(&qx, &qy, &px, &py, &w);
    const double rx = qx + strahl * std::cos(w), ry = qy + strahl * std::sin(w);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t ok1 = 0, ok2 = 0;
    geomlib::klschnittpunktneu(qx, qy, rx, ry, b.mx, b.my, b.radius, a1, a2, x1, y1, ok1, x2, y2, ok2);
    double xx = 0, xy = 0;
    if (ok1 == 1 && ok2 == 1) {
        const bool zweite = std::hypot(x2 - sx, y2 - sy) > std::hypot(x1 - sx, y1 - sy);
        xx = zweite ? x2 : x1;
        xy = zweite ? y2 : y1;
    } else if (ok2 == 1) {
        xx = x2;
        xy = y2;
    } else if (ok1 == 1) {
        xx = x1;
        xy = y1;
    } else {
        return false;
    }
    if (!(std::fabs(xx - sx) >= abweichung || std::fabs(xy - sy) >= abweichung))
        return false;
    double bneu = 0;
    winkelx(&b.mx, &b.my, &xx, &xy, &bneu);
    double halt = 0, hneu = 0;
    bogenhoehe(b.radius, a1, a2, halt);
    if (ende == 0)
        bogenhoehe(b.radius, bneu, a2, hneu);
    else
        bogenhoehe(b.radius, a1, bneu, hneu);
    if (!(std::fabs(halt - hneu) <= hoehenfaktor * t))
        return false;
    int16_t klein = 1;
    if (ende == 0)
        kleinbogen(m.grenzen, b.mx, b.my, b.radius, bneu, a2, klein);
    else
        kleinbogen(m.grenzen, b.mx, b.my, b.radius, a1, bneu, klein);
    if (klein != 0)
        return false;
    const double alt = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    const double neu = std::hypot(xx - qx, xy - qy);
    if (!(neu >= alt && neu >= kuerzestelinie))
        return false;
    double salt = 0, sneu = 0;
    bogenwinkel(a1, a2, salt);
    if (ende == 0)
        bogenwinkel(bneu, a2, sneu);
    else
        bogenwinkel(a1, bneu, sneu);
    if (!(sneu <= salt))
        return false;
    if (!anwenden)
        return true;
    l.x1 = qx;
    l.y1 = qy;
    l.x2 = xx;
    l.y2 = xy;
    if (ende == 0)
        b.startwinkel = bneu * radzugrad;
    else
        b.endwinkel = bneu * radzugrad;
    return true;
}

// The arc ends of one side by cell (with the end index's cell table and key lists: a grid of four
// times the end tolerance, contours apart, ends that no cell can hold seen by every search), and
// within a cell that holds many also by
// the directions of their wedges: a segment tree over `sektoren` sectors of the full turn, each wedge
// entered at the nodes that cover its sectors. A search for a line end P with the direction Q->P then
// visits only the nodes above the sectors of that direction widened by the largest margin an arc of
// the cell can need; what it yields is still tried in the order of the arc numbers.
class Bogenenden {
  public:
    Bogenenden(const Elementtabelle& t, Keile& keile) : t_(t), keile_(keile), tafel_(keile.anzahl()) {
        ort_.resize(keile.anzahl());
        zustand_.assign(keile.anzahl(), 0);
        faecher_.reserve(keile.anzahl());
        for (int32_t k = 0; k < static_cast<int32_t>(keile.anzahl()); ++k)
            fuegeein(k);
    }

    void fuegeein(int32_t k) {
        const Keil& w = keile_.punkt(k);
        const int32_t kontur = t_.boegen[k].kontur;
        Endenzelle z{};
        if (!endenzellevon(w.sx, w.sy, zelle, kontur, z)) {
            weit_[kontur].insert(k);
            zustand_[platz(k)] = 2;
            return;
        }
        const int32_t nummer = tafel_.nummerfuer(z);
        if (static_cast<std::size_t>(nummer) == faecher_.size())
            faecher_.emplace_back();
        Fach& f = faecher_[static_cast<std::size_t>(nummer)];
        f.alle.hinein(k);
        if (!f.baum && f.alle.anzahl() >= baumab) {
            f.baum = std::make_unique<Baum>();
            f.alle.durch(-1, [&](int64_t j) {
                if (j != k)
                    trage(*f.baum, static_cast<int32_t>(j), true);
                return true;
            });
        }
        if (f.baum)
            trage(*f.baum, k, true);
        ort_[platz(k)] = nummer;
        zustand_[platz(k)] = 1;
    }

    void entferne(int32_t k) {
        char& zu = zustand_[platz(k)];
        if (zu == 2) {
            weit_[t_.boegen[k].kontur].erase(k);
        } else if (zu == 1) {
            Fach& f = faecher_[static_cast<std::size_t>(ort_[platz(k)])];
            f.alle.heraus(k);
            if (f.baum)
                trage(*f.baum, k, false);
        }
        zu = 0;
    }

    // The smallest arc number above `ab` whose end lies in the cells near the line end P (the caller
    // tests the distance), that may take the line from Q to P and for which pruefe(k) holds; -1 for
    // none.
    template <class F> int32_t erster(double px, double py, double qx, double qy, int32_t kontur, int32_t ab, F&& pruefe) {
        lauf_.clear();
        const auto w = weit_.find(kontur);
        if (w != weit_.end())
            lauf_.emplace_back(w->second, ab);
        const bool gerichtet = !Keil::ungerichtet(qx, qy, px, py);
        double richtung = NAN;
        zellen(px, py, kontur, [&](const Fach& f) {
            if (!f.baum || !gerichtet) {
                lauf_.emplace_back(f.alle, ab);
                return;
            }
            const Baum& b = *f.baum;
            if (std::isnan(richtung))
                richtung = std::atan2(py - qy, px - qx);
            // The margin that the farthest end of the cell can need, for the ends the repair accepts.
            const double ex = std::min(std::max(std::fabs(px - b.x0), std::fabs(px - b.x1)), endetol);
            const double ey = std::min(std::max(std::fabs(py - b.y0), std::fabs(py - b.y1)), endetol);
            const double sm = Keil::randsinus(ex, ey);
            if (!(sm <= keilgroesstrand)) {
                lauf_.emplace_back(f.alle, ab);
                return;
            }
            lauf_.emplace_back(b.offen, ab);
            const double rand = std::asin(sm);
            // The nodes above the sectors, level by level (two ranges may share the upper ones).
            sektorbereiche(richtung - rand, richtung + rand, [&](int a, int e) {
                for (int l = a + sektoren, r = e + sektoren; l >= 1; l /= 2, r /= 2)
                    for (int n = l; n <= r; ++n)
                        if (!b.knoten[static_cast<std::size_t>(n)].empty())
                            lauf_.emplace_back(b.knoten[static_cast<std::size_t>(n)], ab);
            });
        });
        // The lists merged in the order of the arc numbers.
        for (;;) {
            int32_t kleinste = -1;
            for (const Schluesselfach::Lauf& l : lauf_)
                if (!l.fertig() && (kleinste < 0 || l.wert() < kleinste))
                    kleinste = l.wert();
            if (kleinste < 0)
                return -1;
            if (pruefe(kleinste))
                return kleinste;
            for (Schluesselfach::Lauf& l : lauf_)
                if (!l.fertig() && l.wert() == kleinste)
                    l.weiter();
        }
    }

  private:
    static constexpr int sektoren = 256;
    static constexpr std::size_t baumab = 64;
    // Cells twice as wide as the reach (see endenzellevon).
    static constexpr double zelle = endetol * 4;
    static constexpr double reichweite = endetol * 1.01;
    // Angles are widened by this before they are put into sectors (their rounding).
    static constexpr double winkelzugabe = 1e-9;

    // The directions of the wedges of a cell that holds many ends: a segment tree over the sectors
    // (node 1 the whole turn, leaves from `sektoren` on), the arcs without a wedge, and the box of the
    // ends entered since it was set up.
    struct Baum {
        std::vector<std::set<int32_t>> knoten = std::vector<std::set<int32_t>>(2 * sektoren);
        std::set<int32_t> offen;
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    };
    struct Fach {
        Schluesselfach alle;
        std::unique_ptr<Baum> baum;  // none while the cell holds few ends
    };

    static std::size_t platz(int32_t k) { return static_cast<std::size_t>(k); }

    template <class F> void zellen(double x, double y, int32_t kontur, F&& f) const {
        zellbereich(x, y, reichweite, zelle, endenzellversatz, endenzellgrenze, [&](int32_t ix, int32_t iy) {
            const int32_t nummer = tafel_.nummer(Endenzelle{ix, iy, kontur});
            if (nummer >= 0 && !faecher_[static_cast<std::size_t>(nummer)].alle.leer())
                f(faecher_[static_cast<std::size_t>(nummer)]);
            return true;
        });
    }

    // The sectors of the directions from a to b (radians, a <= b), as one or two ranges of sector
    // numbers.
    template <class F> static void sektorbereiche(double a, double b, F&& f) {
        const double zweipi = 2 * M_PI, breite = zweipi / sektoren;
        a -= winkelzugabe;
        b += winkelzugabe;
        if (!(b - a < zweipi - 2 * breite)) {
            f(0, sektoren - 1);
            return;
        }
        const double a0 = a - zweipi * std::floor(a / zweipi);
        const int von = std::clamp(static_cast<int>(std::floor(a0 / breite)), 0, sektoren - 1);
        const int bis = static_cast<int>(std::floor((a0 + (b - a)) / breite));
        if (bis < sektoren) {
            f(von, bis);
        } else {
            f(von, sektoren - 1);
            f(0, std::min(bis - sektoren, sektoren - 1));
        }
    }

    // Enters arc k into the tree (the nodes that cover the sectors of its wedge, or the arcs
    // without one; never an arc that cannot be repaired), or takes it out.
    void trage(Baum& b, int32_t k, bool hinein) {
        if (!keile_.reparierbar(k))
            return;
        const Keil& w = keile_.voll(k);
        const auto nimm = [&](std::set<int32_t>& menge) {
            if (hinein)
                menge.insert(k);
            else
                menge.erase(k);
        };
        if (hinein) {
            b.x0 = std::min(b.x0, w.sx);
            b.x1 = std::max(b.x1, w.sx);
            b.y0 = std::min(b.y0, w.sy);
            b.y1 = std::max(b.y1, w.sy);
        }
        if (w.offen()) {
            nimm(b.offen);
            return;
        }
        sektorbereiche(w.von, w.bis, [&](int a, int e) {
            for (int l = a + sektoren, r = e + sektoren + 1; l < r; l /= 2, r /= 2) {
                if (l & 1)
                    nimm(b.knoten[static_cast<std::size_t>(l++)]);
                if (r & 1)
                    nimm(b.knoten[static_cast<std::size_t>(--r)]);
            }
        });
    }

    const Elementtabelle& t_;
    Keile& keile_;
    Zelltafel tafel_;
    std::vector<Fach> faecher_;  // by the number of the cell
    std::map<int32_t, std::set<int32_t>> weit_;
    std::vector<int32_t> ort_;   // the number of the cell of each arc, when zustand_ says 1
    std::vector<char> zustand_;  // 0 absent, 1 in a cell, 2 seen by every search
    // Working lists of a search: the key lists to merge, at their positions.
    std::vector<Schluesselfach::Lauf> lauf_;
};

// One half of the pass; false when the repair counter ran over and the pass must end.
bool haelfte(Modell& m, int ende, double t) {
    Elementtabelle& t_ = m.tabelle;
    Keile keile(m, ende, t);
    Bogenenden idx(t_, keile);
    int32_t zaehler = 0;
    for (int32_t i = 0; i < t_.linienanzahl; ++i) {
        int32_t ab = -1;
        for (;;) {
            const Linie& l = t_.linien[i];
            const auto pruefe = [&](int32_t k) {
                return repariere(m, i, k, ende, t, keile, false);
            };
            int32_t k = idx.erster(l.x1, l.y1, l.x2, l.y2, l.kontur, ab, pruefe);
            const int32_t k2 = idx.erster(l.x2, l.y2, l.x1, l.y1, l.kontur, ab, pruefe);
            if (k2 >= 0 && (k < 0 || k2 < k))
                k = k2;
            if (k < 0)
                break;
            idx.entferne(k);
            repariere(m, i, k, ende, t, keile, true);
            keile.erneuere(k);
            idx.fuegeein(k);
            ab = k;
            if (++zaehler > 2 * t_.linienanzahl)
                return false;
        }
    }
    return true;
}

} // namespace

void korrigiereuebergang(Modell& m, double t) {
    if (haelfte(m, 0, t))
        haelfte(m, 1, t);
}

} // namespace editorops
