// The cut of a clicked bridge with the character outline.
#include "schnitte.h"

#include "zev2.h"

#include <cmath>

namespace bridges {
namespace {

// Most hits one cut collects; later ones are dropped.
constexpr std::size_t maxtreffer = 21;
// Two hits, or an outline point and a clicked end, agree within this in x and in y (world units).
constexpr double fangweite = 0.1;
// Pieces of a quadratic outline piece in the cut.
constexpr int kurvenstuecke = 8;
// Pairs on different contours nearer than this count.
constexpr double paargrenze = 100000;

struct Treffer {
    double x = 0, y = 0;
    int16_t art = 0;
    int16_t kontur = 0;
};

bool nahe(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < fangweite && std::fabs(ay - by) < fangweite;
}

struct Sammler {
    std::vector<Treffer> liste;
    void dazu(double x, double y, int16_t art, int16_t kontur) {
        if (liste.size() < maxtreffer)
            liste.push_back({x, y, art, kontur});
    }
    // A point of the outline near a clicked end, tested against z1 and then z2.
    void endtest(const Konturpunkt& p, double zx1, double zy1, double zx2, double zy2, int16_t kontur) {
        if (nahe(p.x, p.y, zx1, zy1))
            dazu(p.x, p.y, endpunkt, kontur);
        if (nahe(p.x, p.y, zx2, zy2))
            dazu(p.x, p.y, endpunkt, kontur);
    }
};

bool kreuzt(double zx1, double zy1, double zx2, double zy2, double x3, double y3, double x4, double y4,
            double& sx, double& sy) {
    int16_t hit = 0;
    lschnittpunkt(&zx1, &zy1, &zx2, &zy2, &x3, &y3, &x4, &y4, &sx, &sy, &hit);
    return hit == 1;
}

double abstand(const Treffer& a, const Treffer& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A crossing nearer than this to an end of an outline piece, in x and in y, is not one of the piece
// (lschnittpunkt); the segment then passes through the outline point itself.
constexpr double punktweite = 0.005;

// The clicked segment passes through the outline point (px, py) between its own two ends.
bool durchPunkt(double zx1, double zy1, double zx2, double zy2, double px, double py) {
    const double dx = zx2 - zx1, dy = zy2 - zy1;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0)
        return false;
    const double t = ((px - zx1) * dx + (py - zy1) * dy) / l2;
    if (!(t > 0 && t < 1))
        return false;
    return std::fabs(zx1 + t * dx - px) <= punktweite && std::fabs(zy1 + t * dy - py) <= punktweite;
}

// The side of the clicked segment's line on which (qx, qy) lies: 1 left, -1 right, 0 on it.
int seite(double zx1, double zy1, double zx2, double zy2, double qx, double qy) {
    const double k = (zx2 - zx1) * (qy - zy1) - (zy2 - zy1) * (qx - zx1);
    return k > 0 ? 1 : k < 0 ? -1 : 0;
}

// The flattened quadratic piece: n + 1 points by forward differences, the last one exactly the end.
void kurvenpunkte(int n, double x1, double y1, double x2, double y2, double x3, double y3, std::vector<double>& qx,
                  std::vector<double>& qy) {
    const double h = 1.0 / n;
    const double ax = (x1 - 2 * x2 + x3) * h * h;
    const double ay = (y1 - 2 * y2 + y3) * h * h;
    double dx = ax + (2 * x2 - 2 * x1) * h;
    double dy = ay + (2 * y2 - 2 * y1) * h;
    const double ddx = 2 * ax, ddy = 2 * ay;
    qx.assign(static_cast<std::size_t>(n) + 1, 0);
    qy.assign(static_cast<std::size_t>(n) + 1, 0);
    qx[0] = x1;
    qy[0] = y1;
    for (int k = 0; k <= n - 2; ++k) {
        qx[k + 1] = qx[k] + dx;
        qy[k + 1] = qy[k] + dy;
        dx += ddx;
        dy += ddy;
    }
    qx[n] = x3;
    qy[n] = y3;
}

// Crossings of the segment with the flattened piece in their order along it: the pieces crossed
// inside, and the inner points of the piece that the segment passes through while the piece goes
// from one side to the other (neither piece at such a point counts it, their ends being excluded).
// erstes and letztes tell whether the first and the last straight piece were crossed inside.
template <typename F>
void polylinienschnitte(const std::vector<double>& qx, const std::vector<double>& qy, double zx1, double zy1,
                        double zx2, double zy2, bool& erstes, bool& letztes, F&& kreuzung) {
    const std::size_t n = qx.size() - 1;
    bool vorige = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && !vorige && durchPunkt(zx1, zy1, zx2, zy2, qx[k], qy[k])) {
            double sx = 0, sy = 0;
            const bool dieses = kreuzt(zx1, zy1, zx2, zy2, qx[k], qy[k], qx[k + 1], qy[k + 1], sx, sy);
            const int a = seite(zx1, zy1, zx2, zy2, qx[k - 1], qy[k - 1]);
            const int b = seite(zx1, zy1, zx2, zy2, qx[k + 1], qy[k + 1]);
            if (!dieses && a * b < 0)
                kreuzung(qx[k], qy[k]);
        }
        double sx = 0, sy = 0;
        vorige = kreuzt(zx1, zy1, zx2, zy2, qx[k], qy[k], qx[k + 1], qy[k + 1], sx, sy);
        if (vorige)
            kreuzung(sx, sy);
        if (k == 0)
            erstes = vorige;
        if (k + 1 == n)
            letztes = vorige;
    }
}

// An end of an outline element that the segment passes through and whose element was not crossed
// there: it waits for the element on the other side of the outline point. The two make a crossing
// when their far points lie on opposite sides of the segment.
struct Halbkreuzung {
    double x = 0, y = 0;
    int seite = 0;
};

} // namespace

void Quadratics(int n, double x1, double y1, double x2, double y2, double x3, double y3, double& xs1,
                double& ys1, double& xs2, double& ys2, int16_t& s, double zx1, double zy1, double zx2,
                double zy2) {
    std::vector<double> qx, qy;
    kurvenpunkte(n, x1, y1, x2, y2, x3, y3, qx, qy);
    bool erstes = false, letztes = false;
    polylinienschnitte(qx, qy, zx1, zy1, zx2, zy2, erstes, letztes, [&](double sx, double sy) {
        if (s == 0) {
            xs1 = sx;
            ys1 = sy;
        } else {
            xs2 = sx;
            ys2 = sy;
        }
        ++s;
    });
}

void getcuts2(const Stegeditor& e, double zx1, double zy1, double zx2, double zy2, Schnittergebnis& r) {
    r.s = 0;
    r.xs1 = r.ys1 = r.xs2 = r.ys2 = 0;
    const auto& p = e.konturpunkte;
    const std::size_t n = p.size();
    Sammler roh;
    int16_t c = 0;
    std::vector<Halbkreuzung> offen;
    // The element end (ex, ey) whose element leaves it towards (nx, ny) and was not crossed next to it.
    auto elementende = [&](double ex, double ey, double nx, double ny) {
        if (!durchPunkt(zx1, zy1, zx2, zy2, ex, ey))
            return;
        const int s = seite(zx1, zy1, zx2, zy2, nx, ny);
        for (auto it = offen.begin(); it != offen.end(); ++it) {
            if (it->x != ex || it->y != ey)
                continue;
            if (it->seite * s < 0)
                roh.dazu(ex, ey, kreuzung, c);
            offen.erase(it);
            return;
        }
        offen.push_back({ex, ey, s});
    };
    std::vector<double> qx, qy;
    for (std::size_t i = 0; i < n;) {
        const int16_t code = p[i].code;
        if (code == tground::linienanfang || code == tground::konturende) {
            const bool schluss = code == tground::konturende;
            const bool hatPartner = schluss ? i > 0 : i + 1 < n;
            if (hatPartner) {
                const Konturpunkt& a = p[i];
                const Konturpunkt& b = schluss ? p[i - 1] : p[i + 1];
                if (!(schluss && a.x == b.x && a.y == b.y)) {
                    double sx = 0, sy = 0;
                    if (kreuzt(zx1, zy1, zx2, zy2, a.x, a.y, b.x, b.y, sx, sy)) {
                        roh.dazu(sx, sy, kreuzung, c);
                    } else {
                        roh.endtest(a, zx1, zy1, zx2, zy2, c);
                        roh.endtest(b, zx1, zy1, zx2, zy2, c);
                        elementende(a.x, a.y, b.x, b.y);
                        elementende(b.x, b.y, a.x, a.y);
                    }
                }
            }
            if (schluss) {
                ++c;
                offen.clear();
            }
            ++i;
        } else if (code == tground::kurvenanfang) {
            if (i + 2 < n) {
                for (std::size_t k = i; k <= i + 2; ++k)
                    roh.endtest(p[k], zx1, zy1, zx2, zy2, c);
                kurvenpunkte(kurvenstuecke, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, qx, qy);
                // The first and the last crossing of the curve take part.
                double xs1 = 0, ys1 = 0, xs2 = 0, ys2 = 0;
                int16_t s = 0;
                bool erstes = false, letztes = false;
                polylinienschnitte(qx, qy, zx1, zy1, zx2, zy2, erstes, letztes, [&](double sx, double sy) {
                    (s == 0 ? xs1 : xs2) = sx;
                    (s == 0 ? ys1 : ys2) = sy;
                    ++s;
                });
                if (s >= 1)
                    roh.dazu(xs1, ys1, kreuzung, c);
                if (s >= 2)
                    roh.dazu(xs2, ys2, kreuzung, c);
                if (!erstes)
                    elementende(qx.front(), qy.front(), qx[1], qy[1]);
                if (!letztes)
                    elementende(qx.back(), qy.back(), qx[kurvenstuecke - 1], qy[kurvenstuecke - 1]);
            }
            i += 3;
        } else {
            ++i;
        }
    }

    std::vector<Treffer> k;
    for (const Treffer& t : roh.liste) {
        bool doppelt = false;
        for (const Treffer& g : k)
            doppelt = doppelt || nahe(t.x, t.y, g.x, g.y);
        if (!doppelt)
            k.push_back(t);
    }

    if (k.size() < 2) {
        r.s = static_cast<int16_t>(k.size());
        return;
    }
    if (k.size() == 2) {
        r.xs1 = k[0].x;
        r.ys1 = k[0].y;
        r.xs2 = k[1].x;
        r.ys2 = k[1].y;
        r.k1 = k[0].art;
        r.k2 = k[1].art;
        r.s = 2;
        return;
    }
    r.er = 0;
    std::size_t a = 0, b = 1;
    double weiteste = -1;
    for (std::size_t i = 0; i < k.size(); ++i)
        for (std::size_t j = i + 1; j < k.size(); ++j)
            if (abstand(k[i], k[j]) > weiteste) {
                weiteste = abstand(k[i], k[j]);
                a = i;
                b = j;
            }
    if (k[a].kontur == k[b].kontur) {
        r.xs1 = k[a].x;
        r.ys1 = k[a].y;
        r.xs2 = k[b].x;
        r.ys2 = k[b].y;
        r.s = 2;
        return;
    }
    r.er = 1;
    r.s = 3;
    double naechste = paargrenze;
    bool gefunden = false;
    for (std::size_t i = 0; i < k.size(); ++i)
        for (std::size_t j = i + 1; j < k.size(); ++j)
            if (k[i].kontur != k[j].kontur && abstand(k[i], k[j]) < naechste) {
                naechste = abstand(k[i], k[j]);
                a = i;
                b = j;
                gefunden = true;
            }
    if (gefunden) {
        r.xs1 = k[a].x;
        r.ys1 = k[a].y;
        r.xs2 = k[b].x;
        r.ys2 = k[b].y;
        r.er = 0;
        r.s = 2;
    }
}

} // namespace bridges
