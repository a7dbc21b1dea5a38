// Merge and subtraction of random and near-degenerate pairs of objects, for a comparison with an
// independent polygon library (vergleich.py). For every pair and operation one JSON line: both
// objects and the result as rings of points (arcs polygonised in small steps), whether the operation
// stood or was refused with which message, whether a refusal left the drawing exactly as it was, and
// the open ends of the result.
#include "subtraktion.h"
#include "verschmelzen.h"

#include "hilfen.h"
#include "konturanalyse.h"
#include "undo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace optest;
using editorops::Objektwahl;

constexpr double pi = 3.141592653589793;
// Polygonised arcs: at most this step (degrees).
constexpr double bogenschritt = 0.5;

struct Pt {
    double x, y;
};

// One element walked from its start to its end (arcs may be walked against their direction).
struct Element {
    bool bogen = false;
    Pt a{}, e{};
    double mx = 0, my = 0, r = 0, w1 = 0, w2 = 0;  // arc: centre, radius, walked angles (degrees)
};

using Kontur = std::vector<Element>;

Element strecke(Pt a, Pt e) { return Element{false, a, e}; }

// The arc from a to e with its centre at the given side of a -> e (links: left), radius r.
Element bogenvon(Pt a, Pt e, double r, bool links) {
    const double sx = e.x - a.x, sy = e.y - a.y, s = std::hypot(sx, sy);
    const double h = std::sqrt(std::max(0.0, r * r - s * s / 4));
    const double nx = -sy / s, ny = sx / s;
    const double k = links ? 1 : -1;
    Element b{true, a, e, (a.x + e.x) / 2 + k * h * nx, (a.y + e.y) / 2 + k * h * ny, r, 0, 0};
    b.w1 = std::atan2(a.y - b.my, a.x - b.mx) * 180 / pi;
    b.w2 = std::atan2(e.y - b.my, e.x - b.mx) * 180 / pi;
    // Centre on the left: counter-clockwise from a to e; on the right: clockwise.
    if (links) {
        while (b.w2 <= b.w1)
            b.w2 += 360;
    } else {
        while (b.w2 >= b.w1)
            b.w2 -= 360;
    }
    return b;
}

void polygon(std::vector<Pt>& ring, const Element& el) {
    if (!el.bogen) {
        ring.push_back(el.a);
        return;
    }
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(el.w2 - el.w1) / bogenschritt)));
    ring.push_back(el.a);
    for (int k = 1; k < n; ++k) {
        const double w = (el.w1 + (el.w2 - el.w1) * k / n) * pi / 180;
        ring.push_back({el.mx + el.r * std::cos(w), el.my + el.r * std::sin(w)});
    }
}

void trage(Elementtabelle& t, const std::vector<Kontur>& objekt, int16_t nummer) {
    for (const Kontur& k : objekt)
        for (const Element& el : k) {
            if (!el.bogen) {
                haengelinie(t, linie(el.a.x, el.a.y, el.e.x, el.e.y, nummer));
                continue;
            }
            double a1 = std::min(el.w1, el.w2), a2 = std::max(el.w1, el.w2);
            while (a1 < 0)
                a1 += 360, a2 += 360;
            while (a1 >= 360)
                a1 -= 360, a2 -= 360;
            if (a2 >= 360)
                a2 -= 360;
            haengebogen(t, bogen(el.mx, el.my, el.r, a1, a2, nummer));
        }
}

// ------------------------------------------------------------------------------------------------
// Shapes

struct Zufall {
    std::mt19937_64 g;
    double gleich(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
    int ganz(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
};

// A star-shaped outline about c, counter-clockwise; some edges bulge out or in as arcs.
Kontur stern(Zufall& z, Pt c, double rmin, double rmax, int n, double bogenanteil) {
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        w[static_cast<std::size_t>(k)] = 2 * pi * (k + z.gleich(0.1, 0.9)) / n;
    std::vector<Pt> p;
    for (double a : w) {
        const double r = z.gleich(rmin, rmax);
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Kontur k;
    for (int i = 0; i < n; ++i) {
        const Pt a = p[static_cast<std::size_t>(i)], e = p[static_cast<std::size_t>((i + 1) % n)];
        const double s = std::hypot(e.x - a.x, e.y - a.y);
        if (z.gleich(0, 1) < bogenanteil)
            k.push_back(bogenvon(a, e, s * z.gleich(0.8, 3), z.gleich(0, 1) < 0.7));
        else
            k.push_back(strecke(a, e));
    }
    return k;
}

Kontur rechteckig(double x0, double y0, double x1, double y1) {
    return {strecke({x0, y0}, {x1, y0}), strecke({x1, y0}, {x1, y1}), strecke({x1, y1}, {x0, y1}),
            strecke({x0, y1}, {x0, y0})};
}

// A circle of two halves, counter-clockwise, split at angle a.
Kontur kreisvon(Pt c, double r, double a) {
    const double w1 = a * pi / 180, w2 = (a + 180) * pi / 180;
    const Pt p{c.x + r * std::cos(w1), c.y + r * std::sin(w1)}, q{c.x + r * std::cos(w2), c.y + r * std::sin(w2)};
    Element h1{true, p, q, c.x, c.y, r, a, a + 180}, h2{true, q, p, c.x, c.y, r, a + 180, a + 360};
    return {h1, h2};
}

// A point on the outline of k moved off it by `versatz` (to the left of the walk).
Pt aufumriss(Zufall& z, const Kontur& k, double versatz) {
    const Element& el = k[static_cast<std::size_t>(z.ganz(0, static_cast<int>(k.size()) - 1))];
    const double u = z.gleich(0.2, 0.8);
    if (!el.bogen) {
        const double dx = el.e.x - el.a.x, dy = el.e.y - el.a.y, l = std::hypot(dx, dy);
        return {el.a.x + u * dx - versatz * dy / l, el.a.y + u * dy + versatz * dx / l};
    }
    const double w = (el.w1 + u * (el.w2 - el.w1)) * pi / 180;
    const double r = el.r + (el.w2 > el.w1 ? -versatz : versatz);
    return {el.mx + r * std::cos(w), el.my + r * std::sin(w)};
}

// A polygon through the given points of which `geschnappt` lie on the outline of `an`.
Kontur geschnappt(Zufall& z, const Kontur& an, Pt c, int n) {
    std::vector<Pt> p;
    const double versaetze[] = {0, 0, 1e-7, -1e-7, 1e-6, -1e-6, 3e-6, -3e-6};
    for (int k = 0; k < n; ++k) {
        if (z.gleich(0, 1) < 0.5) {
            p.push_back(aufumriss(z, an, versaetze[z.ganz(0, 7)]));
        } else {
            const double a = z.gleich(0, 2 * pi), r = z.gleich(1, 5);
            p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    }
    // Counter-clockwise about their centre.
    double sx = 0, sy = 0;
    for (const Pt& q : p)
        sx += q.x, sy += q.y;
    sx /= n, sy /= n;
    std::sort(p.begin(), p.end(), [&](Pt a, Pt b) { return std::atan2(a.y - sy, a.x - sx) < std::atan2(b.y - sy, b.x - sx); });
    Kontur k;
    for (int i = 0; i < n; ++i)
        k.push_back(strecke(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>((i + 1) % n)]));
    return k;
}

// A polygon that shares a piece of one straight edge of `an`, lying on the given side of it.
Kontur anliegend(Zufall& z, const Kontur& an, bool aussen) {
    std::vector<const Element*> strecken;
    for (const Element& el : an)
        if (!el.bogen)
            strecken.push_back(&el);
    if (strecken.empty())
        return {};
    const Element& el = *strecken[static_cast<std::size_t>(z.ganz(0, static_cast<int>(strecken.size()) - 1))];
    const double dx = el.e.x - el.a.x, dy = el.e.y - el.a.y, l = std::hypot(dx, dy);
    // The whole edge, or a part of it.
    double u0 = 0, u1 = 1;
    if (z.gleich(0, 1) < 0.5) {
        u0 = z.gleich(0.1, 0.4);
        u1 = z.gleich(0.6, 0.9);
    }
    const Pt p{el.a.x + u0 * dx, el.a.y + u0 * dy}, q{el.a.x + u1 * dx, el.a.y + u1 * dy};
    // The outline runs counter-clockwise: its inside is left of the edge.
    const double s = aussen ? -1 : 1, h = z.gleich(0.3, 3) * s;
    const double nx = -dy / l * h, ny = dx / l * h;
    // Walk q -> p so that the new polygon is counter-clockwise when it lies outside.
    if (aussen)
        return {strecke(q, p), strecke(p, {p.x + nx, p.y + ny}), strecke({p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}),
                strecke({q.x + nx, q.y + ny}, q)};
    return {strecke(p, q), strecke(q, {q.x + nx, q.y + ny}), strecke({q.x + nx, q.y + ny}, {p.x + nx, p.y + ny}),
            strecke({p.x + nx, p.y + ny}, p)};
}

struct Fall {
    std::string art;
    std::vector<Kontur> a, b;
};

std::vector<Fall> faelle(int anzahl) {
    Zufall z{std::mt19937_64(20261217)};
    std::vector<Fall> v;
    for (int i = 0; i < anzahl; ++i) {
        Fall f;
        const Pt c{z.gleich(-2, 2), z.gleich(-2, 2)};
        switch (i % 6) {
        case 0:
            f.art = "zufall";
            f.a = {stern(z, {0, 0}, 2, 5, z.ganz(3, 9), 0.4)};
            f.b = {stern(z, c, 2, 5, z.ganz(3, 9), 0.4)};
            break;
        case 1:
            f.art = "geschnappt";
            f.a = {stern(z, {0, 0}, 2, 5, z.ganz(3, 9), 0.4)};
            f.b = {geschnappt(z, f.a[0], c, z.ganz(3, 8))};
            break;
        case 2:
            f.art = "anliegend aussen";
            f.a = {stern(z, {0, 0}, 2, 5, z.ganz(3, 9), 0.3)};
            f.b = {anliegend(z, f.a[0], true)};
            break;
        case 3:
            f.art = "anliegend innen";
            f.a = {stern(z, {0, 0}, 3, 5, z.ganz(3, 9), 0.3)};
            f.b = {anliegend(z, f.a[0], false)};
            break;
        case 4: {
            f.art = "ring und scheibe";
            const double r = z.gleich(2, 4);
            f.a = {kreisvon({0, 0}, r + z.gleich(1, 3), z.gleich(0, 360)), kreisvon({0, 0}, r, z.gleich(0, 360))};
            const double wahl = z.gleich(0, 1);
            if (wahl < 0.5)
                f.b = {kreisvon({0, 0}, r, z.gleich(0, 360))};
            else
                f.b = {stern(z, {r, 0}, 0.5, 1.5, z.ganz(3, 7), 0.3)};
            break;
        }
        default: {
            f.art = "steg";
            const double b = z.gleich(1, 3), h = z.gleich(5, 10), s = z.gleich(0.5, 2), y = z.gleich(0, h - s);
            f.a = {rechteckig(0, 0, b, h)};
            const double x0 = z.gleich(0, 1) < 0.5 ? b : b * z.gleich(0.2, 0.9);
            f.b = {rechteckig(x0, y, x0 + z.gleich(2, 6), y + s)};
            break;
        }
        }
        if (f.b.empty() || f.b[0].empty())
            continue;
        v.push_back(f);
    }
    return v;
}

// ------------------------------------------------------------------------------------------------
// Output

std::string zahl(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.12g", v);
    return b;
}

std::string ringe(const std::vector<std::vector<Pt>>& r) {
    std::string s = "[";
    for (std::size_t i = 0; i < r.size(); ++i) {
        s += i ? ",[" : "[";
        for (std::size_t k = 0; k < r[i].size(); ++k)
            s += (k ? ",[" : "[") + zahl(r[i][k].x) + "," + zahl(r[i][k].y) + "]";
        s += "]";
    }
    return s + "]";
}

std::vector<std::vector<Pt>> alsringe(const std::vector<Kontur>& o) {
    std::vector<std::vector<Pt>> r;
    for (const Kontur& k : o) {
        std::vector<Pt> ring;
        for (const Element& el : k)
            polygon(ring, el);
        r.push_back(ring);
    }
    return r;
}

// The contours of the table as rings: in the order list, each element walked from where its
// predecessor ended.
std::vector<std::vector<Pt>> ergebnisringe(const Elementtabelle& t) {
    std::vector<std::vector<Pt>> r;
    const int32_t n = t.elementanzahl();
    const auto kontur = [&](int32_t q) {
        const int32_t ref = t.reihenfolge[q];
        return ref < bogenref ? t.linien[ref].kontur : t.boegen[ref - bogenref].kontur;
    };
    const auto element = [&](int32_t q) {
        const int32_t ref = t.reihenfolge[q];
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            return strecke({l.x1, l.y1}, {l.x2, l.y2});
        }
        const Bogen& b = t.boegen[ref - bogenref];
        double a2 = b.endwinkel;
        while (a2 <= b.startwinkel)
            a2 += 360;
        Element e{true, {}, {}, b.mx, b.my, b.radius, b.startwinkel, a2};
        e.a = {b.mx + b.radius * std::cos(b.startwinkel * pi / 180), b.my + b.radius * std::sin(b.startwinkel * pi / 180)};
        e.e = {b.mx + b.radius * std::cos(a2 * pi / 180), b.my + b.radius * std::sin(a2 * pi / 180)};
        return e;
    };
    const auto umgedreht = [](Element e) {
        std::swap(e.a, e.e);
        std::swap(e.w1, e.w2);
        return e;
    };
    const auto nahe = [](Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01; };
    int32_t p = 0;
    while (p < n) {
        int32_t q = p;
        while (q < n && kontur(q) == kontur(p))
            ++q;
        std::vector<Pt> ring;
        Element w = element(p);
        if (q - p > 1) {
            const Element z = element(p + 1);
            if (!nahe(w.e, z.a) && !nahe(w.e, z.e))
                w = umgedreht(w);
        }
        polygon(ring, w);
        for (int32_t s = p + 1; s < q; ++s) {
            Element v = element(s);
            if (!nahe(w.e, v.a))
                v = umgedreht(v);
            polygon(ring, v);
            w = v;
        }
        r.push_back(ring);
        p = q;
    }
    return r;
}

std::string meldung(const Fenster& f) {
    const std::vector<std::string> m = f.mit("meldung:");
    if (m.empty())
        return "";
    std::string s = m.front().substr(8);
    std::string o;
    for (const char c : s)
        o += c == '"' ? '\'' : c;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 600;
    for (const Fall& f : faelle(anzahl)) {
        for (const bool verschmelzen : {true, false}) {
            Fenster fenster;
            Modell m(&fenster);
            m.grenzen.rklein = 0.1;
            m.grenzen.rgross = 9000;
            m.massfaktor = 2;
            trage(m.tabelle, f.a, 1);
            trage(m.tabelle, f.b, 2);
            konturanalyse(m);
            Elementtabelle vorher;
            kopieretabelle(m.tabelle, vorher);
            undosave(m);
            Objektwahl wahl{1, 2, 0};
            const bool steht = verschmelzen ? editorops::verschmelzen(m, wahl) : editorops::subtraktion(m, wahl);
            const bool zurueck = !steht && static_cast<bool>(gleichetabelle(m.tabelle, vorher));
            const int offen = steht ? offeneenden(m) : 0;
            std::printf("{\"art\":\"%s\",\"op\":\"%s\",\"steht\":%s,\"zurueck\":%s,\"meldung\":\"%s\",\"offen\":%d,"
                        "\"a\":%s,\"b\":%s,\"ergebnis\":%s}\n",
                        f.art.c_str(), verschmelzen ? "verschmelzen" : "subtraktion", steht ? "true" : "false",
                        zurueck ? "true" : "false", meldung(fenster).c_str(), offen, ringe(alsringe(f.a)).c_str(),
                        ringe(alsringe(f.b)).c_str(), steht ? ringe(ergebnisringe(m.tabelle)).c_str() : "[]");
        }
    }
    return 0;
}
