// Arc fitting of sampled curve runs. A candidate arc runs through the start, the end and the middle
// sample of a chord; it must lie within the size limits, carry its middle sample, be neither too flat
// nor wider than a quarter turn, end on its two points and pass every sample within the fitting
// tolerance. Where the outline between the samples is known, the arc must also lie closer to it than
// the chord of the two samples around it, or within the tolerance: samples spaced wide apart leave
// room for an arc that bends the other way between them. A chord that fails is shortened by one
// point. Non-finite values of a degenerate circle fail the tests on their own (every comparison with
// NaN is false).
#include "arcfit.h"

#include "arcmeasure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace layout {

namespace {

constexpr double volldrehung_fit = 6.283185307;
constexpr double minSweep = 0.01;          // radians
constexpr double maxSweep = 1.57;          // radians, just under a quarter turn
constexpr double minStichFit = 0.001;      // mm, sagitta of a fitted arc
constexpr double minStichEinzel = 0.01;    // mm, sagitta of a single-segment arc
constexpr double endtolFit = 0.0001;       // layout units, arc end on its chord point
constexpr double endtolSchnittE1 = 0.0000001;
constexpr double endtolSchnittE2 = 0.000001;
constexpr double endtolEinzel = 0.00001;
constexpr double nullLinie = 0.00001;      // a line this short in x and y is dropped
constexpr double knickhoehe = 1.0;         // layout units, a joint this close to the chord is merged

struct Bogenmasse {
    double sweep, stich, laenge;
};

Bogenmasse bogenmasse(double r, double a1, double a2) {
    const double sweep = a1 <= a2 ? a2 - a1 : volldrehung_fit - a1 + a2;
    return {sweep, std::fabs((1 - std::cos(sweep / 2)) * r), r * sweep};
}

bool trifft(double px, double py, double qx, double qy, double tol) {
    return std::fabs(px - qx) < tol && std::fabs(py - qy) < tol;
}

bool radiusPasst(double r, const Passgrenzen& g) {
    return r * g.c3faktor <= g.rgross && r * g.c3faktor >= g.rklein;
}

bool masstest(const Bogenmasse& b, double minStich, const Passgrenzen& g) {
    return b.laenge * g.c3faktor >= g.bezugslaenge && b.sweep >= minSweep && b.sweep <= maxSweep &&
           b.stich * g.c3faktor >= minStich;
}

double laenge(const Passstueck& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

Passstueck linie(double x1, double y1, double x2, double y2) {
    Passstueck s;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    return s;
}

// Distance of P from the segment A-B.
double streckenabstand(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * vx - px, ay + t * vy - py);
}

Passstueck bogen(const Kreis& k) {
    Passstueck s;
    s.bogen = true;
    s.cx = k.cx, s.cy = k.cy, s.r = k.r, s.a1 = k.a1, s.a2 = k.a2;
    return s;
}

class Anpassung {
  public:
    Anpassung(const std::vector<double>& x, const std::vector<double>& y, const Passgrenzen& g,
              const Zwischenpunkte* zwischen)
        : x_(x), y_(y), zwischen_(zwischen), g_(g),
          toleranz_(g.c3faktor < 1 ? g.kleinlaenge : g.kleinlaenge / g.c3faktor) {}

    std::vector<Passstueck> lauf(int32_t j0, int32_t j1) {
        int32_t ia = j0, ib = j1;
        while (true) {
            if (ib - ia >= 2) {
                Kreis k;
                if (kandidat(ia, ib, k)) {
                    folge_.push_back(bogen(k));
                    ia = ib;
                    ib = j1;
                } else {
                    --ib;
                    if (ib - ia >= 2)
                        continue;
                    einzeln(ia);
                    ia = ib;
                    ib = j1;
                }
            }
            if (ib - ia >= 2)
                continue;
            if (j1 - ia == 1)
                einzeln(ia);
            break;
        }
        verschmelze(false);
        verschmelze(true);
        return std::move(folge_);
    }

  private:
    bool kandidat(int32_t ia, int32_t ib, Kreis& k) const {
        const int32_t mid = static_cast<int32_t>(std::nearbyint((ib - ia) * 0.5 + ia));
        // The tests are pure and all must pass, so their order cannot change the answer. Nearly every
        // long chord fails on a sample off its circle; that test needs only the centre and the radius,
        // which kreismitte gives bit for bit as kreisdurch would, and goes before the angles, sines
        // and cosines.
        const Kreismitte c = kreismitte(x_[ia], y_[ia], x_[ib], y_[ib], x_[mid], y_[mid]);
        if (!radiusPasst(c.r, g_))
            return false;
        for (int32_t i = ia; i < ib; ++i)
            if (bogenabstand(x_[i], y_[i], c.cx, c.cy, c.r, toleranz_) != 1)
                return false;
        k = kreisdurch(x_[ia], y_[ia], x_[ib], y_[ib], x_[mid], y_[mid]);
        const double w = richtung(k.cx, k.cy, x_[mid], y_[mid]);
        if (k.a1 < k.a2 && (w < k.a1 || w > k.a2))
            return false;
        if (k.a1 > k.a2 && k.a2 < w && w < k.a1)
            return false;
        if (!masstest(bogenmasse(k.r, k.a1, k.a2), minStichFit, g_))
            return false;
        if (!endenaufbogen(k, x_[ia], y_[ia], x_[ib], y_[ib]))
            return false;
        return naeherAlsSehne(ia, ib, k);
    }

    // Between every two of the points ia .. ib the circle lies closer to the outline than the
    // straight segment does, or within the fitting tolerance of it.
    bool naeherAlsSehne(int32_t ia, int32_t ib, const Kreis& k) const {
        if (!zwischen_)
            return true;
        for (int32_t i = ia; i < ib; ++i) {
            const double px = zwischen_->x[i], py = zwischen_->y[i];
            const double zumBogen = std::fabs(std::hypot(px - k.cx, py - k.cy) - k.r);
            if (zumBogen > toleranz_ &&
                zumBogen > streckenabstand(px, py, x_[i], y_[i], x_[i + 1], y_[i + 1]))
                return false;
        }
        return true;
    }

    // The segment i -> i + 1 alone: an arc through its predecessor cut down to the segment, or a line.
    void einzeln(int32_t i) {
        Kreis k;
        if (i >= 1 && einzelbogen(i, k))
            folge_.push_back(bogen(k));
        else
            folge_.push_back(linie(x_[i], y_[i], x_[i + 1], y_[i + 1]));
    }

    bool einzelbogen(int32_t i, Kreis& k) const {
        k = kreisdurch(x_[i - 1], y_[i - 1], x_[i + 1], y_[i + 1], x_[i], y_[i]);
        // Collinear or repeated points give a circle that does not pass through all three.
        for (const int32_t j : {i - 1, i, i + 1})
            if (bogenabstand(x_[j], y_[j], k.cx, k.cy, k.r, toleranz_) != 1)
                return false;
        const double w = richtung(k.cx, k.cy, x_[i], y_[i]);
        const bool innen = k.a1 < k.a2 ? (k.a1 < w && w < k.a2) : k.a1 > k.a2 ? (w > k.a1 || w < k.a2) : false;
        if (!innen)
            return false;
        const double e1x = k.cx + k.r * std::cos(k.a1), e1y = k.cy + k.r * std::sin(k.a1);
        const double e2x = k.cx + k.r * std::cos(k.a2), e2y = k.cy + k.r * std::sin(k.a2);
        const bool e1 = trifft(e1x, e1y, x_[i + 1], y_[i + 1], endtolSchnittE1);
        const bool e2 = trifft(e2x, e2y, x_[i + 1], y_[i + 1], endtolSchnittE2);
        if (!e1 && !e2)
            return false;
        if (e1)
            k.a2 = w;
        if (e2)
            k.a1 = w;
        if (!radiusPasst(k.r, g_) || !masstest(bogenmasse(k.r, k.a1, k.a2), minStichEinzel, g_))
            return false;
        const double f1x = k.cx + k.r * std::cos(k.a1), f1y = k.cy + k.r * std::sin(k.a1);
        const double f2x = k.cx + k.r * std::cos(k.a2), f2y = k.cy + k.r * std::sin(k.a2);
        for (const int32_t j : {i, i + 1})
            if (!trifft(x_[j], y_[j], f1x, f1y, endtolEinzel) && !trifft(x_[j], y_[j], f2x, f2y, endtolEinzel))
                return false;
        return naeherAlsSehne(i, i + 1, k);
    }

    bool kurz(const Passstueck& l) const { return laenge(l) * g_.c3faktor < g_.bezugslaenge; }

    bool zusammenlegen(const Passstueck& l1, const Passstueck& l2, bool knicktest) const {
        if (!knicktest)
            return kurz(l1) && kurz(l2);
        const double a = laenge(l1);
        const double c = std::hypot(l2.x2 - l1.x1, l2.y2 - l1.y1);
        const double b = std::hypot(l2.x2 - l1.x2, l2.y2 - l1.y2);
        double hoehe = 1.1;
        if (2 * a * c != 0)
            hoehe = std::fabs(std::sin(arccos((a * a + c * c - b * b) / (2 * a * c)))) * a;
        const bool getrennt = a * g_.c3faktor >= g_.bezugslaenge && !kurz(l2) && hoehe >= knickhoehe;
        return !getrennt;
    }

    // Joins pairs of consecutive lines, always the first pair that qualifies. Pairs before a join are
    // unchanged by it, so the search goes on just before the joined line instead of from the start.
    void verschmelze(bool knicktest) {
        std::size_t p = 0;
        while (p + 1 < folge_.size()) {
            Passstueck& l1 = folge_[p];
            const Passstueck& l2 = folge_[p + 1];
            if (!l1.bogen && !l2.bogen && zusammenlegen(l1, l2, knicktest)) {
                l1.x2 = l2.x2;
                l1.y2 = l2.y2;
                folge_.erase(folge_.begin() + static_cast<std::ptrdiff_t>(p) + 1);
                if (p > 0)
                    --p;
            } else {
                ++p;
            }
        }
    }

    const std::vector<double>& x_;
    const std::vector<double>& y_;
    const Zwischenpunkte* zwischen_;
    Passgrenzen g_;
    double toleranz_;
    std::vector<Passstueck> folge_;
};

bool endlich(const Passstueck& s) {
    return s.bogen ? std::isfinite(s.cx) && std::isfinite(s.cy) && std::isfinite(s.r) &&
                         std::isfinite(s.a1) && std::isfinite(s.a2)
                   : std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

bool nullLaenge(const Passstueck& s) {
    return !s.bogen && std::fabs(s.x2 - s.x1) <= nullLinie && std::fabs(s.y2 - s.y1) <= nullLinie;
}

} // namespace

Passgrenzen passgrenzen(const Layoutmodell& m) {
    return {m.c3faktor, m.rgross, m.rklein, m.bezugslaenge, m.kleinlaenge};
}

bool endenaufbogen(const Kreis& k, double x1, double y1, double x2, double y2) {
    const double e1x = k.cx + k.r * std::cos(k.a1), e1y = k.cy + k.r * std::sin(k.a1);
    const double e2x = k.cx + k.r * std::cos(k.a2), e2y = k.cy + k.r * std::sin(k.a2);
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
        if (!trifft(x, y, e1x, e1y, endtolFit) && !trifft(x, y, e2x, e2y, endtolFit))
            return false;
    return true;
}

int16_t bogenabstand(double px, double py, double cx, double cy, double r, double tol) {
    return std::fabs(r - std::hypot(px - cx, py - cy)) <= tol ? 1 : 0;
}

std::vector<Passstueck> passebogen(int32_t j0, int32_t j1, const std::vector<double>& x,
                                   const std::vector<double>& y, const Passgrenzen& g,
                                   const Zwischenpunkte* zwischen) {
    std::vector<Passstueck> stuecke = Anpassung(x, y, g, zwischen).lauf(j0, j1);
    bool gesund = true;
    for (const auto& s : stuecke)
        gesund = gesund && endlich(s);
    if (!gesund) {
        stuecke.clear();
        for (int32_t i = j0; i < j1; ++i)
            stuecke.push_back(linie(x[i], y[i], x[i + 1], y[i + 1]));
    }
    std::erase_if(stuecke, nullLaenge);
    return stuecke;
}

void schreibeStuecke(workfile::LineWriter& out, const std::vector<Passstueck>& stuecke) {
    for (const auto& s : stuecke) {
        if (s.bogen) {
            out.literal("2");
            for (double v : {s.cx, s.cy, s.r, s.a1, s.a2})
                out.number(v);
        } else {
            out.literal("1");
            for (double v : {s.x1, s.y1, s.x2, s.y2})
                out.number(v);
        }
    }
}

} // namespace layout
