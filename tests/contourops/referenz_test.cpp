// The contour operations find their candidates through grids instead of scanning the whole table;
// the results must be those of the plain scans. These tests run the plain procedures, written out
// here as the operations describe them, and the operations on the same random drawings and compare
// the whole tables.
#include "doppeltweg.h"
#include "endenschieben.h"
#include "innenaussen.h"
#include "schnittpunkte.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "hilfen.h"
#include "zev2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <algorithm>
#include <vector>

namespace {

using namespace optest;
using editorops::Objektwahl;

struct P {
    double x, y;
};

bool nahe(P a, P b, double t) { return std::fabs(a.x - b.x) < t && std::fabs(a.y - b.y) < t; }
P anfang(const Bogen& b, double f) { return {b.mx + b.radius * std::cos(b.startwinkel * f), b.my + b.radius * std::sin(b.startwinkel * f)}; }
P ende(const Bogen& b, double f) { return {b.mx + b.radius * std::cos(b.endwinkel * f), b.my + b.radius * std::sin(b.endwinkel * f)}; }

bool aufderlinie(const Linie& l, P p) {
    const double L = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
    const double d1 = std::sqrt((p.x - l.x1) * (p.x - l.x1) + (p.y - l.y1) * (p.y - l.y1));
    const double d2 = std::sqrt((p.x - l.x2) * (p.x - l.x2) + (p.y - l.y2) * (p.y - l.y2));
    if (!(d1 <= L && d1 >= 0.00001 && d2 >= 0.00001))
        return false;
    double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    return nahe({l.x1 + d1 * std::cos(w), l.y1 + d1 * std::sin(w)}, p, 0.00001);
}

bool imwinkel(double a1, double a2, double w) {
    if (a1 < a2)
        return a1 < w && w < a2;
    if (a1 > a2)
        return w > a1 || w < a2;
    return false;
}

double richtung(const Bogen& b, P p) {
    double cx = b.mx, cy = b.my, px = p.x, py = p.y, w = 0;
    winkelx(&cx, &cy, &px, &py, &w);
    return w;
}

void teillinie(Elementtabelle& t, int32_t i, P p) {
    Linie rest = t.linien[i];
    rest.x1 = p.x, rest.y1 = p.y;
    t.linien[i].x2 = p.x, t.linien[i].y2 = p.y;
    haengelinie(t, rest);
}

void teilbogen(Elementtabelle& t, int32_t k, double w) {
    Bogen rest = t.boegen[k];
    rest.startwinkel = w * radzugrad;
    t.boegen[k].endwinkel = w * radzugrad;
    haengebogen(t, rest);
}

// trennepunkt as written: rescans from the start after every split.
void plaintrenne(Elementtabelle& t, P p) {
    int n = 0;
    for (bool neu = true; neu && n < 20;) {
        neu = false;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            if (aufderlinie(t.linien[i], p)) {
                teillinie(t, i, p);
                ++n;
                neu = true;
                break;
            }
    }
    n = 0;
    for (bool neu = true; neu && n < 21;) {
        neu = false;
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            Bogen& b = t.boegen[k];
            b.startwinkel = faltewinkel(b.startwinkel);
            b.endwinkel = faltewinkel(b.endwinkel);
            if (nahe(p, anfang(b, gradzurad), 0.00001) || nahe(p, ende(b, gradzurad), 0.00001))
                continue;
            if (!(std::fabs(std::hypot(p.x - b.mx, p.y - b.my) - b.radius) <= 0.00001))
                continue;
            const double w = richtung(b, p);
            if (!imwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, w))
                continue;
            teilbogen(t, k, w);
            ++n;
            neu = true;
            break;
        }
    }
}

void plainschnittpunkte(Elementtabelle& t, const Objektwahl& wahl) {
    const double f = 0.01745329251994, tol = 0.0001;
    std::vector<P> liste;
    struct K {
        P p;
        bool ok;
    };
    auto bereinige = [&](K* k, int n, P a0, P a1, P b0, P b1) {
        const P a[2] = {a0, a1}, b[2] = {b0, b1};
        for (auto& ea : a)
            for (auto& eb : b)
                if (nahe(ea, eb, tol))
                    for (int c = 0; c < n; ++c)
                        if (k[c].ok && nahe(k[c].p, ea, tol))
                            k[c].ok = false;
        if (n == 2 && k[0].ok && k[1].ok && nahe(k[0].p, k[1].p, tol))
            k[1].ok = false;
        for (int c = 0; c < n; ++c)
            if (k[c].ok)
                liste.push_back(k[c].p);
    };
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
    K k[2];
    int16_t o1 = 0, o2 = 0;
    for (int32_t i = 0; i < nl; ++i)
        for (int32_t j = i + 1; j < nl; ++j) {
            const Linie &a = t.linien[i], &b = t.linien[j];
            if (!wahl.gewaehlt(a.objekt) || !wahl.gewaehlt(b.objekt))
                continue;
            geomlib::lschnittpunktn(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, k[0].p.x, k[0].p.y, o1);
            k[0].ok = o1 == 1;
            bereinige(k, 1, {a.x1, a.y1}, {a.x2, a.y2}, {b.x1, b.y1}, {b.x2, b.y2});
        }
    for (int32_t i = 0; i < nl; ++i)
        for (int32_t j = 0; j < nb; ++j) {
            const Linie& a = t.linien[i];
            const Bogen& b = t.boegen[j];
            if (!wahl.gewaehlt(a.objekt) || !wahl.gewaehlt(b.objekt))
                continue;
            geomlib::klschnittpunktneu(a.x1, a.y1, a.x2, a.y2, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                       b.endwinkel * gradzurad, k[0].p.x, k[0].p.y, o1, k[1].p.x, k[1].p.y, o2);
            k[0].ok = o1 == 1, k[1].ok = o2 == 1;
            bereinige(k, 2, {a.x1, a.y1}, {a.x2, a.y2}, anfang(b, f), ende(b, f));
        }
    for (int32_t i = 0; i < nb; ++i)
        for (int32_t j = i + 1; j < nb; ++j) {
            const Bogen &a = t.boegen[i], &b = t.boegen[j];
            if (!wahl.gewaehlt(a.objekt) || !wahl.gewaehlt(b.objekt))
                continue;
            geomlib::kschnittpunkt(a.mx, a.my, a.radius, a.startwinkel * gradzurad, a.endwinkel * gradzurad, b.mx,
                                   b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, k[0].p.x,
                                   k[0].p.y, o1, k[1].p.x, k[1].p.y, o2);
            k[0].ok = o1 == 1, k[1].ok = o2 == 1;
            bereinige(k, 2, anfang(a, f), ende(a, f), anfang(b, f), ende(b, f));
        }
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].x != -10000)
            for (std::size_t j = i + 1; j < liste.size(); ++j)
                if (nahe(liste[i], liste[j], tol))
                    liste[j] = {-10000, -10000};
    for (const P& p : liste)
        if (p.x != -10000 && p.y != -10000)
            plaintrenne(t, p);
}

void plaintpunkt(Elementtabelle& t, P p, int32_t index, int16_t art) {
    for (int32_t k = 0; k < t.linienanzahl; ++k) {
        if (art == 1 && k == index)
            continue;
        const Linie& l = t.linien[k];
        if (!(std::min(l.x1, l.x2) - 0.1 <= p.x && p.x <= std::max(l.x1, l.x2) + 0.1 &&
              std::min(l.y1, l.y2) - 0.1 <= p.y && p.y <= std::max(l.y1, l.y2) + 0.1))
            continue;
        if (nahe(p, {l.x1, l.y1}, 0.000001) || nahe(p, {l.x2, l.y2}, 0.000001) || !aufderlinie(l, p))
            continue;
        teillinie(t, k, p);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        if (art == 2 && k == index)
            continue;
        const Bogen& b = t.boegen[k];
        if (!(b.mx - b.radius - 0.1 <= p.x && p.x <= b.mx + b.radius + 0.1 && b.my - b.radius - 0.1 <= p.y &&
              p.y <= b.my + b.radius + 0.1))
            continue;
        if (nahe(p, anfang(b, gradzurad), 0.0001) || nahe(p, ende(b, gradzurad), 0.0001))
            continue;
        if (!(std::fabs(std::hypot(p.x - b.mx, p.y - b.my) - b.radius) <= 0.0001))
            continue;
        const double w = richtung(b, p);
        if (imwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, w))
            teilbogen(t, k, w);
    }
}

void plaintpruef(Elementtabelle& t, const Objektwahl& wahl) {
    const int32_t nl = t.linienanzahl;
    for (int32_t i = 0; i < nl; ++i) {
        const Linie l = t.linien[i];
        if (!wahl.gewaehlt(l.objekt) || nahe({l.x1, l.y1}, {l.x2, l.y2}, 0.001))
            continue;
        plaintpunkt(t, {l.x1, l.y1}, i, 1);
        plaintpunkt(t, {l.x2, l.y2}, i, 1);
    }
    const int32_t nb = t.boegenanzahl;
    for (int32_t k = 0; k < nb; ++k) {
        const Bogen b = t.boegen[k];
        if (!wahl.gewaehlt(b.objekt))
            continue;
        double laenge = 0;
        bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
        if (nahe(anfang(b, gradzurad), ende(b, gradzurad), 0.001) && laenge <= 0.001)
            continue;
        plaintpunkt(t, anfang(b, gradzurad), k, 2);
        plaintpunkt(t, ende(b, gradzurad), k, 2);
    }
}

// Crossings of ray r from (x, y) with the elements of the other object than objnr.
int plainkreuzungen(const Elementtabelle& t, const Objektwahl& wahl, double x, double y, int16_t objnr, int16_t r) {
    const int32_t n = t.elementanzahl();
    const double ex = x + 10000 * std::cos(1.3 * r), ey = y + 10000 * std::sin(1.3 * r);
    int c = 0;
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            if (l.marke != 0 || l.objekt == objnr || (l.objekt != wahl.objekt1 && l.objekt != wahl.objekt2))
                continue;
            double sx = 0, sy = 0;
            int16_t ok = 0;
            geomlib::lschnittpunktn(x, y, ex, ey, l.x1, l.y1, l.x2, l.y2, sx, sy, ok);
            c += ok == 1;
        } else {
            const Bogen& b = t.boegen[ref - bogenref];
            if (b.marke != 0 || b.objekt == objnr || (b.objekt != wahl.objekt1 && b.objekt != wahl.objekt2))
                continue;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            int16_t ok1 = 0, ok2 = 0;
            geomlib::klschnittpunktneu(x, y, ex, ey, b.mx, b.my, b.radius, b.startwinkel * gradzurad,
                                       b.endwinkel * gradzurad, x1, y1, ok1, x2, y2, ok2);
            if (ok1 == 1 && ok2 == 1 && std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001)
                c += 1;
            else
                c += (ok1 == 1) + (ok2 == 1);
        }
    }
    return c;
}

void plaininnenaussen(Elementtabelle& t, const Objektwahl& wahl, int16_t objnr) {
    const int32_t n = t.elementanzahl();
    auto strahl = [&](double x, double y, int16_t r) { return plainkreuzungen(t, wahl, x, y, objnr, r) % 2 == 0 ? 1 : 0; };
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        double x = 0, y = 0;
        int16_t* marke = nullptr;
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            if (b.objekt != objnr || b.marke != 0)
                continue;
            b.startwinkel = faltewinkel(b.startwinkel);
            b.endwinkel = faltewinkel(b.endwinkel);
            double a1 = b.startwinkel, a2 = b.endwinkel;
            if (a1 == a2)
                continue;
            if (a1 > a2)
                a2 += 360;
            geomlib::kdatdeg(b.mx, b.my, b.radius, a1 + (a2 - a1) / 2, x, y);
            marke = &b.marke;
        } else {
            Linie& l = t.linien[ref];
            if (l.objekt != objnr || l.marke != 0)
                continue;
            const double L = std::sqrt((l.x1 - l.x2) * (l.x1 - l.x2) + (l.y1 - l.y2) * (l.y1 - l.y2));
            if (L == 0)
                continue;
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
            winkelx(&x1, &y1, &x2, &y2, &w);
            x = l.x1 + L / 2 * std::cos(w), y = l.y1 + L / 2 * std::sin(w);
            marke = &l.marke;
        }
        *marke = strahl(x, y, 1) + strahl(x, y, 2) + strahl(x, y, 3) < 2 ? 2 : 1;
    }
}

// Classifies object 1 and then object 2, each from marks 0, as the plain rays do; the number of
// lines found inside.
int klassenwieplain(Modell& a, Modell& b) {
    const Objektwahl wahl{1, 2, 0};
    int innen = 0;
    for (const int16_t objnr : {int16_t{1}, int16_t{2}}) {
        editorops::innenaussen(a, wahl, objnr);
        plaininnenaussen(b.tabelle, wahl, objnr);
        EXPECT_TRUE(gleichetabelle(a.tabelle, b.tabelle)) << objnr;
        for (int32_t i = 0; i < a.tabelle.linienanzahl; ++i) {
            innen += a.tabelle.linien[i].marke == 2;
            a.tabelle.linien[i].marke = b.tabelle.linien[i].marke = 0;
        }
        for (int32_t k = 0; k < a.tabelle.boegenanzahl; ++k)
            a.tabelle.boegen[k].marke = b.tabelle.boegen[k].marke = 0;
    }
    return innen;
}

void plaindoppeltweg(Elementtabelle& t) {
    auto dl = [](const Linie& a, const Linie& b) {
        auto n = [](double u, double v) { return std::fabs(u - v) < 0.0001; };
        return a.objekt == b.objekt && ((n(a.x1, b.x1) && n(a.y1, b.y1) && n(a.x2, b.x2) && n(a.y2, b.y2)) ||
                                        (n(a.x1, b.x2) && n(a.y1, b.y2) && n(a.x2, b.x1) && n(a.y2, b.y1)));
    };
    int32_t budget = t.linienanzahl - 2;
    for (int32_t i = 0; budget > 0 && i < t.linienanzahl; ++i) {
        for (int32_t j = i + 1; j < t.linienanzahl; ++j)
            if (dl(t.linien[i], t.linien[j])) {
                loeschelinie(t, j);
                --budget;
                i = std::max(i - 1, 0) - 1;
                break;
            }
    }
    budget = t.boegenanzahl - 2;
    auto db = [](const Bogen& a, const Bogen& b) {
        if (a.objekt != b.objekt || !(std::fabs(a.mx - b.mx) <= a.radius + b.radius && std::fabs(a.my - b.my) <= a.radius + b.radius))
            return false;
        if (!nahe(anfang(a, gradzurad), anfang(b, gradzurad), 0.001) || !nahe(ende(a, gradzurad), ende(b, gradzurad), 0.001))
            return false;
        double s = 0;
        bogenwinkel(a.startwinkel * gradzurad, a.endwinkel * gradzurad, s);
        for (int k = 0; k <= 4; ++k) {
            const double w = a.startwinkel * gradzurad + k * (s / 4);
            const P p{a.mx + a.radius * std::cos(w), a.my + a.radius * std::sin(w)};
            const double u = richtung(b, p);
            if (!(std::fabs(b.mx + b.radius * std::cos(u) - p.x) <= 0.01 && std::fabs(b.my + b.radius * std::sin(u) - p.y) <= 0.01))
                return false;
        }
        return true;
    };
    for (bool neu = true; neu && budget > 0;) {
        neu = false;
        for (int32_t i = 0; i < t.boegenanzahl && !neu; ++i)
            for (int32_t j = i + 1; j < t.boegenanzahl; ++j)
                if (db(t.boegen[i], t.boegen[j])) {
                    loeschebogen(t, j);
                    --budget;
                    neu = true;
                    break;
                }
    }
}

void plainkillklein(Elementtabelle& t) {
    for (bool neu = true; neu;) {
        neu = false;
        for (int32_t p = 0; p < t.elementanzahl() && !neu; ++p) {
            const int32_t ref = t.reihenfolge[p];
            if (ref < bogenref) {
                const Linie& l = t.linien[ref];
                if (std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1)) <= 0.001)
                    loeschelinie(t, ref), neu = true;
            } else {
                const Bogen& b = t.boegen[ref - bogenref];
                double s = 0;
                bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, s);
                if (s * b.radius <= 0.001)
                    loeschebogen(t, ref - bogenref), neu = true;
            }
        }
    }
}

void plainkillmini(Modell& m) {
    Elementtabelle& t = m.tabelle;
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        int16_t e = 1;
        if (ref >= bogenref) {
            Bogen& b = t.boegen[ref - bogenref];
            if (b.radius == 0)
                continue;
            double s = 0;
            bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, s);
            if (!(s * b.radius < 0.001))
                continue;
            const P a = anfang(b, gradzurad), z = ende(b, gradzurad);
            editorops::verschiebeende2(m, a.x, a.y, z.x, z.y, e, 2, ref - bogenref);
            if (e != 0)
                editorops::verschiebeende2(m, z.x, z.y, a.x, a.y, e, 2, ref - bogenref);
            if (e == 0)
                b.radius = 0;
        } else {
            Linie& l = t.linien[ref];
            const double q = (l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1);
            if (!(q > 0 && q < 0.000001))
                continue;
            editorops::verschiebeende2(m, l.x1, l.y1, l.x2, l.y2, e, 1, ref);
            if (e != 0)
                editorops::verschiebeende2(m, l.x2, l.y2, l.x1, l.y1, e, 1, ref);
            if (e == 0)
                l.x1 = l.y1 = l.x2 = l.y2 = 0;
        }
    }
    plainkillklein(t);
}

// A random drawing with many meeting ends, T-junctions, shared points and odd stored angles.
void zufallszeichnung(Elementtabelle& t, std::mt19937& z, int n) {
    std::uniform_real_distribution<double> ort(0, 20), r(0.5, 6), w(-400, 800);
    std::uniform_int_distribution<int> obj(1, 3), art(0, 9);
    std::vector<P> punkte;
    auto punkt = [&]() {
        if (!punkte.empty() && art(z) < 4)
            return punkte[std::uniform_int_distribution<std::size_t>(0, punkte.size() - 1)(z)];
        const P p{std::round(ort(z) * 4) / 4, std::round(ort(z) * 4) / 4};
        punkte.push_back(p);
        return p;
    };
    for (int i = 0; i < n; ++i) {
        const int16_t o = static_cast<int16_t>(obj(z));
        const int a = art(z);
        if (a < 6) {
            const P p = punkt(), q = punkt();
            haengelinie(t, linie(p.x, p.y, q.x, q.y, o));
        } else {
            const P c = punkt();
            double a1 = std::round(w(z) / 15) * 15, a2 = std::round(w(z) / 15) * 15;
            if (a == 9)
                a2 = a1;
            haengebogen(t, bogen(c.x, c.y, std::round(r(z) * 2) / 2, a1, a2, o));
        }
    }
    for (int i = 0; i < n / 10; ++i) {  // copies, some reversed, slightly off
        const int32_t k = std::uniform_int_distribution<int32_t>(0, t.linienanzahl - 1)(z);
        Linie l = t.linien[k];
        if (art(z) < 5)
            std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
        l.x1 += 0.00003;
        haengelinie(t, l);
        if (t.boegenanzahl > 0) {
            Bogen b = t.boegen[std::uniform_int_distribution<int32_t>(0, t.boegenanzahl - 1)(z)];
            b.my += 0.0002;
            haengebogen(t, b);
        }
    }
}

class Referenz : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        a = std::make_unique<Modell>();
        b = std::make_unique<Modell>();
        std::mt19937 z(GetParam());
        zufallszeichnung(a->tabelle, z, 60);
        kopieretabelle(a->tabelle, b->tabelle);
    }
    std::unique_ptr<Modell> a, b;
};

TEST_P(Referenz, IntersectionsAndTJunctionsSplitAsThePlainScans) {
    for (const int16_t nurwahl : {int16_t{2}, int16_t{0}}) {
        SetUp();
        const Objektwahl wahl{1, 2, nurwahl};
        ASSERT_TRUE(editorops::schnittpunkte(*a, wahl));
        plainschnittpunkte(b->tabelle, wahl);
        ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
        EXPECT_GT(a->tabelle.elementanzahl(), 70);
        int16_t flag = 0;
        editorops::tpruef(*a, wahl, flag);
        plaintpruef(b->tabelle, wahl);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    }
}

// The split grid takes the extents of the arcs whose stored angles lie in [0, 360] and the full
// circle of the others: T-junctions on the drawings as they are (angles from -400 to 800) and with
// every angle folded, with arcs from or to 0 and 360 degrees, spans across 0, and a fan of lines of
// both objects ending at one point inside an arc and at its centre.
TEST_P(Referenz, IntersectionsAndTJunctionsOnFoldedArcsSplitAsThePlainScans) {
    for (const bool falten : {false, true})
        for (const int16_t nurwahl : {int16_t{2}, int16_t{0}}) {
            SetUp();
            Elementtabelle& t = a->tabelle;
            for (int32_t k = 0; falten && k < t.boegenanzahl; ++k) {
                t.boegen[k].startwinkel = faltewinkel(t.boegen[k].startwinkel);
                t.boegen[k].endwinkel = faltewinkel(t.boegen[k].endwinkel);
            }
            const double winkel[][2] = {{0, 360}, {360, 0}, {300, 60}, {350, 0}, {360, 90}, {0, 90}, {90, 0}, {-60, -120}};
            std::mt19937 z(GetParam());
            std::uniform_real_distribution<double> ort(2, 18);
            for (const auto& w : winkel)
                haengebogen(t, bogen(ort(z), ort(z), 2.5, w[0], w[1], static_cast<int16_t>(1 + z() % 2)));
            const Bogen kreis = t.boegen[t.boegenanzahl - 4 + static_cast<int32_t>(z() % 4)];
            const double px = kreis.mx + kreis.radius * std::cos(45 * gradzurad);
            const double py = kreis.my + kreis.radius * std::sin(45 * gradzurad);
            for (int k = 0; k < 40; ++k) {
                const double w = 2 * 3.141592653589793 * k / 40;
                const bool mitte = k % 3 == 0;
                haengelinie(t, linie(px + 3 * std::cos(w), py + 3 * std::sin(w), mitte ? kreis.mx : px,
                                     mitte ? kreis.my : py, static_cast<int16_t>(1 + k % 2)));
            }
            kopieretabelle(t, b->tabelle);
            const Objektwahl wahl{1, 2, nurwahl};
            // T-junctions alone first: tpunkt reads the angles as they are stored.
            int16_t flag = 0;
            editorops::tpruef(*a, wahl, flag);
            plaintpruef(b->tabelle, wahl);
            ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
            // Then both, one after the other and over one grid.
            auto d = std::make_unique<Modell>();
            kopieretabelle(a->tabelle, d->tabelle);
            ASSERT_TRUE(editorops::schnittpunkte(*a, wahl));
            plainschnittpunkte(b->tabelle, wahl);
            ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
            auto geteilt = std::make_unique<Modell>();
            kopieretabelle(b->tabelle, geteilt->tabelle);
            editorops::tpruef(*a, wahl, flag);
            plaintpruef(b->tabelle, wahl);
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
            EXPECT_GE(b->tabelle.boegenanzahl, geteilt->tabelle.boegenanzahl);
            // Between the two, once, the table is that of the splits alone.
            int dazwischen = 0;
            ASSERT_TRUE(editorops::schnittpunkteundtpruef(*d, wahl, flag, [&] {
                ++dazwischen;
                EXPECT_TRUE(gleichetabelle(d->tabelle, geteilt->tabelle));
            }));
            EXPECT_EQ(dazwischen, 1);
            EXPECT_EQ(flag, 0);
            EXPECT_TRUE(gleichetabelle(d->tabelle, b->tabelle));
        }
}

// One search with the store on a, the plain scans on b; their tables compared.
::testing::AssertionResult gleichgesucht(Modell& a, Modell& b, const Objektwahl& wahl,
                                         editorops::Schnittspeicher& speicher) {
    int16_t flag = 0;
    if (!editorops::schnittpunkteundtpruef(a, wahl, flag, {}, &speicher))
        return ::testing::AssertionFailure() << "no room for the splits";
    plainschnittpunkte(b.tabelle, wahl);
    plaintpruef(b.tabelle, wahl);
    return gleichetabelle(a.tabelle, b.tabelle);
}

// Searches one after the other on a table that changes between them, with what the store keeps
// across them: elements unchanged (also moved to other places of the table), changed in one stored
// value only, by far or by a hair, new ones, and new ones through end points of others, on the same
// objects and on objects selected in turn.
TEST_P(Referenz, SearchesWithAStoreSplitAsThePlainScans) {
    editorops::Schnittspeicher speicher;
    std::mt19937 z(GetParam() + 100);
    const auto aendere = [&](Elementtabelle& t, std::mt19937 zz) {
        const auto irgendein = [&](int32_t n) { return static_cast<int32_t>(zz() % static_cast<uint32_t>(n)); };
        for (int k = 0; k < 12; ++k) {
            Bogen& b = t.boegen[irgendein(t.boegenanzahl)];
            const bool haar = k % 2 == 1;
            switch (k / 2) {
            case 0: b.mx = haar ? std::nextafter(b.mx, 1e9) : b.mx + 0.7; break;
            case 1: b.my = haar ? std::nextafter(b.my, -1e9) : b.my - 0.7; break;
            case 2: b.radius = haar ? std::nextafter(b.radius, 1e9) : b.radius * 1.3; break;
            case 3: b.startwinkel = haar ? std::nextafter(b.startwinkel, 1e9) : b.startwinkel - 25; break;
            case 4: b.endwinkel = haar ? std::nextafter(b.endwinkel, -1e9) : b.endwinkel + 25; break;
            default: std::swap(b, t.boegen[irgendein(t.boegenanzahl)]); break;
            }
        }
        for (int k = 0; k < 6; ++k) {
            Linie& l = t.linien[irgendein(t.linienanzahl)];
            switch (k) {
            case 0: l.x1 += 0.5; break;
            case 1: l.y2 = std::nextafter(l.y2, 1e9); break;
            default: std::swap(l, t.linien[irgendein(t.linienanzahl)]); break;
            }
        }
        haengebogen(t, bogen(2 + 16 * (zz() % 1000) / 1000.0, 2 + 16 * (zz() % 1000) / 1000.0, 1 + zz() % 5,
                             static_cast<double>(zz() % 360), static_cast<double>(zz() % 360),
                             static_cast<int16_t>(1 + zz() % 3)));
        // New elements through end points of others: a line with the end in its middle, an arc
        // with it halfway along.
        for (int k = 0; k < 8; ++k) {
            const Linie& l = t.linien[irgendein(t.linienanzahl)];
            const double x = k % 2 ? l.x1 : l.x2, y = k % 2 ? l.y1 : l.y2, w = 0.1 * static_cast<double>(zz() % 63);
            const auto o = static_cast<int16_t>(1 + zz() % 3);
            if (k < 4) {
                haengelinie(t, linie(x - 2 * std::cos(w), y - 2 * std::sin(w), x + 2 * std::cos(w), y + 2 * std::sin(w), o));
            } else {
                const double r = 1.5, grad = w * 57.2957795130823;
                haengebogen(t, bogen(x - r * std::cos(w), y - r * std::sin(w), r, grad - 40 < 0 ? grad + 320 : grad - 40,
                                     grad + 40 > 360 ? grad - 320 : grad + 40, o));
            }
        }
    };
    int32_t geteilt = 0;
    for (int runde = 0; runde < 8; ++runde) {
        const auto o1 = static_cast<int16_t>(runde < 5 ? 1 : 1 + runde % 3), o2 = static_cast<int16_t>(runde < 5 ? 2 : 1 + (runde + 1) % 3);
        const Objektwahl wahl{o1, o2, 2};
        const int32_t vorher = b->tabelle.elementanzahl();
        ASSERT_TRUE(gleichgesucht(*a, *b, wahl, speicher)) << runde;
        geteilt += b->tabelle.elementanzahl() - vorher;
        const std::mt19937 zz(z());
        aendere(a->tabelle, zz);
        aendere(b->tabelle, zz);
    }
    EXPECT_GT(geteilt, 100);
}

// Searches with a store on a table far longer than the stretch in which the pairing of the tables
// looks ahead, between which stretches of lines and arcs move from the end of the table to its
// front (as the elements of an object that joined another do) and back, some elements change in one
// value, and new ones run through end points and across others of the selected objects.
TEST(Referenz, SearchesWithAStoreAfterStretchesMovedFarSplitAsThePlainScans) {
    for (const unsigned saat : {1u, 2u, 3u}) {
        auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
        std::mt19937 z(saat);
        zufallszeichnung(a->tabelle, z, 60);
        // Many small pieces far off the random drawing, crossing each other in pairs, on all objects.
        for (int k = 0; k < 400; ++k) {
            const double x = 40 + (k % 40) * 3, y = 40 + (k / 40) * 3;
            const auto o = static_cast<int16_t>(1 + k % 3);
            haengelinie(a->tabelle, linie(x, y, x + 1, y + 1, o));
            haengelinie(a->tabelle, linie(x, y + 1, x + 1, y, static_cast<int16_t>(1 + (k + 1) % 3)));
            haengebogen(a->tabelle, bogen(x + 0.5, y + 0.5, 0.6, 10.0 * (k % 7), 200.0 + 10 * (k % 5), o));
        }
        kopieretabelle(a->tabelle, b->tabelle);
        editorops::Schnittspeicher speicher;
        const auto aendere = [](Elementtabelle& t, std::mt19937 zz, int runde) {
            const auto irgendein = [&](int32_t n) {
                return static_cast<int32_t>(zz() % static_cast<uint32_t>(n));
            };
            const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
            // The last stretch to the front, or a stretch from the front to the back.
            const int32_t ls = 300 + irgendein(100), bs = 300 + irgendein(50);
            if (runde % 2 == 0) {
                std::rotate(t.linien.begin(), t.linien.begin() + (nl - ls), t.linien.begin() + nl);
                std::rotate(t.boegen.begin(), t.boegen.begin() + (nb - bs), t.boegen.begin() + nb);
            } else {
                std::rotate(t.linien.begin(), t.linien.begin() + ls, t.linien.begin() + nl);
                std::rotate(t.boegen.begin(), t.boegen.begin() + bs, t.boegen.begin() + nb);
            }
            for (int k = 0; k < 3; ++k) {
                t.boegen[irgendein(nb)].endwinkel += 5;
                t.linien[irgendein(nl)].y2 = std::nextafter(t.linien[irgendein(nl)].y2, 1e9);
            }
            for (int k = 0; k < 6; ++k) {
                const Linie& l = t.linien[irgendein(nl)];
                const double x = k % 2 ? l.x1 : l.x2, y = k % 2 ? l.y1 : l.y2;
                const double w = 0.1 * static_cast<double>(zz() % 63);
                const auto o = static_cast<int16_t>(1 + zz() % 3);
                if (k < 3)
                    haengelinie(t, linie(x - 2 * std::cos(w), y - 2 * std::sin(w), x + 2 * std::cos(w),
                                         y + 2 * std::sin(w), o));
                else
                    haengebogen(t, bogen(x - 1.5 * std::cos(w), y - 1.5 * std::sin(w), 1.5, 0, 359, o));
            }
        };
        int32_t geteilt = 0;
        for (int runde = 0; runde < 6; ++runde) {
            const auto o1 = static_cast<int16_t>(runde < 4 ? 1 : 2);
            const auto o2 = static_cast<int16_t>(runde < 4 ? 2 : 3);
            const Objektwahl wahl{o1, o2, 2};
            const int32_t vorher = b->tabelle.elementanzahl();
            ASSERT_TRUE(gleichgesucht(*a, *b, wahl, speicher)) << saat << " " << runde;
            geteilt += b->tabelle.elementanzahl() - vorher;
            const std::mt19937 zz(z());
            aendere(a->tabelle, zz, runde);
            aendere(b->tabelle, zz, runde);
        }
        EXPECT_GT(geteilt, 100);
    }
}

// The store written after a search in which two elements swapped places: each place keeps the values
// of the element standing there, not those of the element that stood there before. An unselected
// line (object 3) ends in the middle of a line that is never selected (object 4); a selected line
// far off (object 1) has free ends. After the swap, a third search selects object 3: the end must be
// found inside the other line, whatever the free line left at the place the swap gave it.
TEST(Referenz, SearchesWithAStoreAfterElementsSwappedPlacesSplitAsThePlainScans) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    haengelinie(a->tabelle, linie(5, 0, 5, 5, 3));
    haengelinie(a->tabelle, linie(50, 50, 53, 51, 1));
    haengelinie(a->tabelle, linie(0, 0, 10, 0, 4));
    kopieretabelle(a->tabelle, b->tabelle);
    editorops::Schnittspeicher speicher;
    const Objektwahl wahlen[3] = {{1, 2, 2}, {1, 2, 2}, {3, 1, 2}};
    for (int runde = 0; runde < 3; ++runde) {
        ASSERT_TRUE(gleichgesucht(*a, *b, wahlen[runde], speicher)) << runde;
        if (runde == 0) {
            std::swap(a->tabelle.linien[0], a->tabelle.linien[1]);
            std::swap(b->tabelle.linien[0], b->tabelle.linien[1]);
        }
    }
    EXPECT_EQ(b->tabelle.linienanzahl, 4);
}

// End points found inside no element by one search lie inside an element that is new, changed, or
// was split by that search and is back as it stood before: the next search with the store splits it
// there as the plain scan does. Two crossing squares, a short line from where their edges cross and a
// ring of two arcs, all clean once split.
TEST(Referenz, EndsInsideElementsChangedSinceTheLastSearchAreSplit) {
    const auto zeichne = [](Elementtabelle& t) {
        const double q1[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        const double q2[5][2] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
        for (int k = 0; k < 4; ++k) {
            haengelinie(t, linie(q1[k][0], q1[k][1], q1[k + 1][0], q1[k + 1][1], 1));
            haengelinie(t, linie(q2[k][0], q2[k][1], q2[k + 1][0], q2[k + 1][1], 2));
        }
        haengebogen(t, bogen(3, 3, 1, 0, 180, 1));
        haengebogen(t, bogen(3, 3, 1, 180, 360, 1));
        haengelinie(t, linie(20, 20, 21, 21, 3));
        haengebogen(t, bogen(5, 30, 1, 140, 220, 3));
        haengelinie(t, linie(10, 5, 12, 7, 1));
    };
    struct Fall {
        const char* name;
        void (*aendere)(Elementtabelle&);
    };
    const Fall faelle[] = {
        {"new line", [](Elementtabelle& t) { haengelinie(t, linie(9, -1, 11, 1, 3)); }},
        {"new arc", [](Elementtabelle& t) { haengebogen(t, bogen(-1, 0, 1, 320, 40, 3)); }},
        {"line moved", [](Elementtabelle& t) {
             for (int32_t i = 0; i < t.linienanzahl; ++i)
                 if (t.linien[i].x1 == 20)
                     t.linien[i] = linie(-1, 11, 1, 9, 3);
         }},
        {"arc moved", [](Elementtabelle& t) {
             for (int32_t k = 0; k < t.boegenanzahl; ++k)
                 if (t.boegen[k].my == 30)
                     t.boegen[k].my = 3;
         }},
        // The edge of object 2 split at (10, 5) back as it stood, in object 3, and the other parts of
        // the split edges turned into copies of the far line: (10, 5) is the end of the short line only.
        {"split line back", [](Elementtabelle& t) {
             for (int32_t i = 0; i < t.linienanzahl; ++i) {
                 Linie& l = t.linien[i];
                 const auto ist = [&](double x1, double y1, double x2, double y2) {
                     return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
                 };
                 if (ist(5, 5, 10, 5))
                     l = linie(5, 5, 15, 5, 3);
                 else if (ist(10, 5, 15, 5) || ist(10, 0, 10, 5) || ist(10, 5, 10, 10))
                     l = linie(20, 20, 21, 21, 3);
             }
         }},
        {"split arc back", [](Elementtabelle& t) {
             for (int32_t k = 0; k < t.boegenanzahl; ++k)
                 if (t.boegen[k].startwinkel == 180 && t.boegen[k].my == 3)
                     t.boegen[k].endwinkel = 360;
         }},
    };
    for (const Fall& f : faelle) {
        auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
        zeichne(a->tabelle);
        // The ring is cut by a line of object 2 through its centre, so that its arcs are split.
        haengelinie(a->tabelle, linie(3, 1, 3, 5, 2));
        kopieretabelle(a->tabelle, b->tabelle);
        editorops::Schnittspeicher speicher;
        const Objektwahl wahl{1, 2, 2};
        for (int runde = 0; runde < 2; ++runde) {
            const int32_t vorher = b->tabelle.elementanzahl();
            int16_t flag = 0;
            ASSERT_TRUE(editorops::schnittpunkteundtpruef(*a, wahl, flag, {}, &speicher));
            plainschnittpunkte(b->tabelle, wahl);
            plaintpruef(b->tabelle, wahl);
            ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << f.name << " " << runde;
            EXPECT_GT(b->tabelle.elementanzahl(), vorher) << f.name << " " << runde;
            f.aendere(a->tabelle);
            f.aendere(b->tabelle);
        }
    }
}

// Enough different end points that the list of ends found inside no element grows: polygons of
// many short lines about the origin (with -0 among the coordinates), lines ending on their edges,
// and arcs on a shared circle ending at the corners.
TEST(Referenz, TJunctionsOfManyEndsAsThePlainScan) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    const int n = 700;
    for (int k = 0; k < n; ++k) {
        const double w1 = 2 * 3.141592653589793 * k / n, w2 = 2 * 3.141592653589793 * (k + 1) / n;
        const double x1 = k == 0 ? -0.0 : 10 * std::cos(w1), x2 = 10 * std::cos(w2);
        haengelinie(t, linie(x1, 10 * std::sin(w1), x2, 10 * std::sin(w2), 1));
        if (k % 7 == 0)
            haengelinie(t, linie(0, 0, (x1 + x2) / 2, 10 * (std::sin(w1) + std::sin(w2)) / 2, 2));
        if (k % 11 == 0)
            haengebogen(t, bogen(0, 0, 10, 360.0 * k / n, 360.0 * (k + 3) / n, 2));
    }
    kopieretabelle(t, b->tabelle);
    for (const int16_t nurwahl : {int16_t{2}, int16_t{0}}) {
        const Objektwahl wahl{1, 2, nurwahl};
        int16_t flag = 0;
        editorops::tpruef(*a, wahl, flag);
        plaintpruef(b->tabelle, wahl);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    }
    EXPECT_GT(a->tabelle.elementanzahl(), n + n / 7 + n / 11 + 1);
}

// Elements all about an object that is no closed outline (a line, an open arc, a small square):
// those that two rays from anywhere on them pass by lie outside without a ray; those from which
// two rays cross the line or the arc once lie inside by the plain rays, also where the third ray
// passes by.
TEST(Referenz, ElementsAroundAnOpenObjectAreClassifiedAsByThePlainRays) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    haengelinie(t, linie(0, 0, 0, 100, 2));
    haengebogen(t, bogen(30, 50, 10, 0, 180, 2));
    rechteck(t, -40, -40, -30, -30, 2);
    for (int i = 0; i < 45; ++i)
        for (int j = 0; j < 80; ++j) {
            const double x = -66 + 3 * i + 0.1 * (j % 7), y = -66 + 3 * j + 0.1 * (i % 5);
            if ((i + j) % 2 == 0)
                haengelinie(t, linie(x, y, x + 0.4, y + 0.3, 1));
            else
                haengebogen(t, bogen(x, y, 0.5, 30.0 * (i % 12), 30.0 * (j % 12) + 15, 1));
        }
    kopieretabelle(t, b->tabelle);
    EXPECT_GT(klassenwieplain(*a, *b), 100);
}

TEST_P(Referenz, ClassificationAsThePlainRays) {
    const Objektwahl wahl{1, 2, 0};
    editorops::innenaussen(*a, wahl, 1);
    plaininnenaussen(b->tabelle, wahl, 1);
    ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    editorops::innenaussen(*a, wahl, 2);
    plaininnenaussen(b->tabelle, wahl, 2);
    EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
}

// Classifies object 1 and then object 2 from lists of the two objects' elements, as the plain rays
// do; the marks it is told of are those that changed.
void klassenauslistenwieplain(Modell& a, Modell& b) {
    const Objektwahl wahl{1, 2, 0};
    const Elementtabelle& t = a.tabelle;
    std::vector<int32_t> elemente[3];
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        const int16_t o = ref < bogenref ? t.linien[ref].objekt : t.boegen[ref - bogenref].objekt;
        if (o == 1 || o == 2)
            elemente[o].push_back(ref);
    }
    for (const int16_t objnr : {int16_t{1}, int16_t{2}}) {
        std::vector<int16_t> linienmarken, bogenmarken;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            linienmarken.push_back(t.linien[i].marke);
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            bogenmarken.push_back(t.boegen[k].marke);
        std::vector<int32_t> gesetzt;
        editorops::innenaussen(a, wahl, objnr, &elemente[objnr], &elemente[3 - objnr], &gesetzt);
        plaininnenaussen(b.tabelle, wahl, objnr);
        ASSERT_TRUE(gleichetabelle(t, b.tabelle)) << objnr;
        std::sort(gesetzt.begin(), gesetzt.end());
        std::vector<int32_t> geaendert;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            if (t.linien[i].marke != linienmarken[static_cast<std::size_t>(i)])
                geaendert.push_back(i);
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            if (t.boegen[k].marke != bogenmarken[static_cast<std::size_t>(k)])
                geaendert.push_back(bogenref + k);
        EXPECT_EQ(gesetzt, geaendert) << objnr;
    }
}

TEST_P(Referenz, ClassificationFromListsOfTheObjectsAsThePlainRays) { klassenauslistenwieplain(*a, *b); }

// From lists too: a square inside a circle of two arcs with a short stem far from the square, and a
// square inside a frame of lines with an arc far outside it.
TEST(Referenzlisten, ElementsInsideArcsOrLinesAloneAreClassifiedAsByThePlainRays) {
    for (int fall = 0; fall < 2; ++fall) {
        auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
        Elementtabelle& t = a->tabelle;
        rechteck(t, -2, -2, 2, 2, 1);
        if (fall == 0) {
            haengebogen(t, bogen(0, 0, 30, 0, 180, 2));
            haengebogen(t, bogen(0, 0, 30, 180, 360, 2));
            haengelinie(t, linie(30, 0, 31, 0, 2));
        } else {
            rechteck(t, -30, -30, 30, 30, 2);
            haengebogen(t, bogen(200, 200, 1, 0, 90, 2));
        }
        kopieretabelle(t, b->tabelle);
        klassenauslistenwieplain(*a, *b);
    }
}

TEST_P(Referenz, DuplicatesAndSmallElementsGoAsInThePlainScans) {
    editorops::doppeltweg(*a);
    plaindoppeltweg(b->tabelle);
    ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    for (int32_t i = 0; i < a->tabelle.linienanzahl; i += 3)
        a->tabelle.linien[i].x2 = a->tabelle.linien[i].x1 + 0.0005, a->tabelle.linien[i].y2 = a->tabelle.linien[i].y1;
    for (int32_t k = 0; k < a->tabelle.boegenanzahl; k += 4)
        a->tabelle.boegen[k].radius = 0;
    kopieretabelle(a->tabelle, b->tabelle);
    editorops::killklein(*a);
    plainkillklein(b->tabelle);
    EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
}

TEST_P(Referenz, TinyElementsAreBridgedAsInThePlainScan) {
    // Tiny lines and arcs at the shared points of the drawing, some chained, some alone, some of zero
    // length; every third arc refit is refused for a radius below rklein.
    a->grenzen.rklein = b->grenzen.rklein = 0.1;
    a->grenzen.rgross = b->grenzen.rgross = 9000;
    std::mt19937 z(GetParam() + 1000);
    std::uniform_int_distribution<int> wahl(0, 5);
    Elementtabelle& t = a->tabelle;
    const int32_t nl = t.linienanzahl;
    for (int32_t i = 0; i < nl; ++i) {
        const Linie l = t.linien[i];
        switch (wahl(z)) {
        case 0:
            haengelinie(t, linie(l.x2, l.y2, l.x2 + 0.0004, l.y2 - 0.0003, l.objekt));
            break;
        case 1:
            haengelinie(t, linie(l.x1 + 0.0006, l.y1, l.x1, l.y1, l.objekt));
            haengelinie(t, linie(l.x1 + 0.0006, l.y1, l.x1 + 0.0006, l.y1 + 0.0005, l.objekt));
            break;
        case 2:
            haengebogen(t, bogen(l.x1 - 0.0003, l.y1, 0.0003, 0, 120, l.objekt));
            break;
        case 3:
            haengelinie(t, linie(l.x1, l.y1, l.x1, l.y1, l.objekt));
            break;
        case 4:
            t.linien[i].x2 = l.x1 + 0.0000005;
            t.linien[i].y2 = l.y1;
            break;
        default:
            break;
        }
    }
    // Arcs of the drawing shortened below 0.001 now and then.
    for (int32_t k = 0; k < t.boegenanzahl; k += 7)
        t.boegen[k].endwinkel = t.boegen[k].startwinkel + 0.0001;
    kopieretabelle(t, b->tabelle);
    const int32_t vorher = t.elementanzahl();
    editorops::killmini(*a);
    plainkillmini(*b);
    EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    EXPECT_LT(a->tabelle.elementanzahl(), vorher);
}

// Drawings with nothing to bridge: squares and arcs as they are, with lines of length 0 added, and
// with arcs of radius 0 added; only the small-element deletion may change them.
TEST(Referenzklein, DrawingsWithNothingToBridgeGoAsInThePlainScan) {
    for (int fall = 0; fall < 3; ++fall) {
        auto c = std::make_unique<Modell>(), d = std::make_unique<Modell>();
        Elementtabelle& t = c->tabelle;
        for (int k = 0; k < 6; ++k) {
            rechteck(t, 10.0 * k, 0, 10.0 * k + 4, 4, static_cast<int16_t>(1 + k % 2));
            haengebogen(t, bogen(10.0 * k + 2, 8, 1.5, 30.0 * k, 30.0 * k + 200, 1));
            if (fall == 1)
                haengelinie(t, linie(10.0 * k, 0, 10.0 * k, 0, 1));
            if (fall == 2)
                haengebogen(t, bogen(10.0 * k, 4, 0, 10, 50, 2));
        }
        kopieretabelle(t, d->tabelle);
        const int32_t vorher = t.elementanzahl();
        editorops::killmini(*c);
        plainkillmini(*d);
        EXPECT_TRUE(gleichetabelle(c->tabelle, d->tabelle)) << fall;
        EXPECT_EQ(c->tabelle.elementanzahl(), fall == 0 ? vorher : vorher - 6) << fall;
    }
}

INSTANTIATE_TEST_SUITE_P(Zufall, Referenz, ::testing::Range(1u, 31u));

// Copies just inside and just outside the tolerances, ends in fine steps across any grid, many
// ends at one point, the same element in other objects; lines both ways round, arcs shifted.
TEST(DoppeltwegGrenzen, CopiesAtTheTolerancesGoAsInThePlainScan) {
    const double linienversatz[] = {0, 0.00005, 0.0000999, 0.0001, 0.0001001, -0.0000999, -0.0001, 0.0002};
    const double bogenversatz[] = {0, 0.0005, 0.000999, 0.001, 0.001001, -0.000999, -0.001, 0.002};
    Bogenspeicher bogenenden;
    for (unsigned saat = 1; saat <= 12; ++saat) {
        auto a = std::make_unique<Modell>();
        Elementtabelle& t = a->tabelle;
        std::mt19937 z(saat);
        std::uniform_int_distribution<int> wahl(0, 7), obj(1, 3), stern(0, 11);
        std::uniform_real_distribution<double> rand(-1e-6, 1e-6);
        for (int k = 0; k < 24; ++k) {
            // Ends in fine steps over a few hundredths, or all at the origin.
            const double x1 = stern(z) == 0 ? 0 : 0.00071 * k + (k % 3 == 0 ? rand(z) : 0), y1 = 0.00113 * (k % 5);
            const double x2 = 3 + 0.00097 * (k % 7), y2 = stern(z) < 6 ? 0 : 0.0031 * k;
            const int16_t o = static_cast<int16_t>(obj(z));
            haengelinie(t, linie(x1, y1, x2, y2, o));
            for (int c = 0; c < 3; ++c) {
                const double d = linienversatz[wahl(z)], e = linienversatz[wahl(z)];
                Linie l = linie(x1 + d, y1 - e, x2 - e, y2 + d, c == 2 ? static_cast<int16_t>(obj(z)) : o);
                if (wahl(z) < 4)
                    std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
                haengelinie(t, l);
            }
            // Arcs starting at the origin or on cell borders.
            const double r = 1 + (k % 4) * 0.5, w1 = 15.0 * (k % 24), w2 = w1 + 30 + 15 * (k % 5);
            const double mx = stern(z) < 4 ? -r * std::cos(w1 * gradzurad) : 0.0071 * k;
            const double my = stern(z) < 4 ? -r * std::sin(w1 * gradzurad) : 0.0113 * (k % 3);
            haengebogen(t, bogen(mx, my, r, w1, w2, o));
            for (int c = 0; c < 3; ++c)
                haengebogen(t, bogen(mx + bogenversatz[wahl(z)], my - bogenversatz[wahl(z)], r, w1, w2,
                                     c == 2 ? static_cast<int16_t>(obj(z)) : o));
        }
        auto b = std::make_unique<Modell>();
        kopieretabelle(t, b->tabelle);
        // The same search with arc ends kept from the tables of the seeds before.
        auto c = std::make_unique<Modell>();
        kopieretabelle(t, c->tabelle);
        editorops::doppeltweg(*c, &bogenenden);
        editorops::doppeltweg(*a);
        plaindoppeltweg(b->tabelle);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
        EXPECT_TRUE(gleichetabelle(c->tabelle, b->tabelle)) << "seed " << saat;
        EXPECT_LT(a->tabelle.elementanzahl(), 24 * 8) << "seed " << saat;
        EXPECT_GT(a->tabelle.elementanzahl(), 24 * 2) << "seed " << saat;
    }
}

TEST(DoppeltwegGrenzen, ManyCopiesOfFewElementsGoAsInThePlainScan) {
    // Up to 60 copies each of a few lines and arcs (some reversed, some a hair apart, in two
    // objects), so that the copies share their keys and the count limit may end a part early.
    for (int kopien : {3, 20, 60}) {
        for (unsigned saat = 1; saat <= 4; ++saat) {
            auto a = std::make_unique<Modell>();
            Elementtabelle& t = a->tabelle;
            std::mt19937 z(saat);
            std::uniform_int_distribution<int> wahl(0, 5);
            for (int c = 0; c < kopien; ++c)
                for (int k = 0; k < 3; ++k) {
                    const double d = wahl(z) == 0 ? 0.00004 : 0;
                    const int16_t o = static_cast<int16_t>(1 + (c + k) % 2);
                    Linie l = linie(k + d, 0, k + 1, 0.5 - d, o);
                    if (wahl(z) < 2)
                        std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
                    haengelinie(t, l);
                    haengebogen(t, bogen(k + d, 2, 1, 30.0 * k, 30.0 * k + 90, o));
                }
            if (saat % 2 == 0)
                haengelinie(t, linie(7, 7, 8, 8, 1));
            auto b = std::make_unique<Modell>();
            kopieretabelle(t, b->tabelle);
            editorops::doppeltweg(*a);
            plaindoppeltweg(b->tabelle);
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << kopien << " copies, seed " << saat;
        }
    }
}

// A short arc and the long arc through its ends on the mirrored circle: the short one's samples lie
// on the long one's circle, not the other way round, so only the earlier short one deletes the other.
void kurzundlang(Elementtabelle& t, double cx, double cy, double w, int16_t objekt) {
    const Bogen a = bogen(cx, cy, 1, w, w + 10, objekt);
    const P s = anfang(a, gradzurad), e = ende(a, gradzurad);
    const P m{s.x + e.x - cx, s.y + e.y - cy};
    const auto winkel = [&](P p) { return std::atan2(p.y - m.y, p.x - m.x) / gradzurad; };
    haengebogen(t, a);
    haengebogen(t, bogen(m.x, m.y, 1, winkel(s), winkel(e), objekt));
}

// The union-by-union use: after every search the table changes as a union changes it (elements
// dropped and some put back later, moved a little, turned, renumbered into another object, new
// copies and new elements, all in a new order), and the search told the state of the one before
// deletes what the plain scan deletes; some tables are small enough for the count limit to end a
// part.
// An element changed in one value only (an end, an angle, its object) into a copy of an element
// that the search before left: the next search with the state deletes it as the plain scan does.
TEST(DoppeltwegGrenzen, AnElementChangedInOneValueIntoACopyGoesAsInThePlainScan) {
    struct Fall {
        const char* name;
        void (*aendere)(Elementtabelle&);
    };
    const Fall faelle[] = {
        {"line end", [](Elementtabelle& t) { t.linien[1].y2 = 1; }},
        {"line object", [](Elementtabelle& t) { t.linien[2].objekt = 1; }},
        {"arc end angle", [](Elementtabelle& t) { t.boegen[1].endwinkel = 90; }},
        {"arc start angle", [](Elementtabelle& t) { t.boegen[2].startwinkel = 0; }},
        {"arc object", [](Elementtabelle& t) { t.boegen[3].objekt = 1; }},
    };
    for (const Fall& f : faelle) {
        auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
        Elementtabelle& t = a->tabelle;
        haengelinie(t, linie(0, 0, 1, 1, 1));
        haengelinie(t, linie(0, 0, 1, 1.5, 1));
        haengelinie(t, linie(0, 0, 1, 1, 2));
        haengelinie(t, linie(5, 5, 6, 5, 1));
        haengebogen(t, bogen(0, 0, 1, 0, 90, 1));
        haengebogen(t, bogen(0, 0, 1, 0, 90.2, 1));
        haengebogen(t, bogen(0, 0, 1, 0.2, 90, 1));
        haengebogen(t, bogen(0, 0, 1, 0, 90, 2));
        haengebogen(t, bogen(5, 5, 1, 0, 90, 1));
        Bogenspeicher speicher;
        editorops::Doppelstand stand;
        for (int runde = 0; runde < 2; ++runde) {
            kopieretabelle(t, b->tabelle);
            const int32_t vorher = t.elementanzahl();
            editorops::doppeltweg(*a, &speicher, &stand);
            plaindoppeltweg(b->tabelle);
            ASSERT_TRUE(gleichetabelle(t, b->tabelle)) << f.name << " " << runde;
            EXPECT_EQ(t.elementanzahl(), vorher - runde) << f.name << " " << runde;
            f.aendere(t);
        }
    }
}

TEST(DoppeltwegGrenzen, SearchesAfterChangesWithTheStateBeforeGoAsThePlainScan) {
    int geloescht = 0;
    auto a = std::make_unique<Modell>();
    auto b = std::make_unique<Modell>();
    for (unsigned saat = 1; saat <= 120; ++saat) {
        std::mt19937 z(saat);
        std::uniform_int_distribution<int> prozent(0, 99), obj(1, 3), stelle(0, 5);
        std::uniform_real_distribution<double> ort(0, 3);
        const double versatz[] = {0, 0.00004, -0.00009, 0.0003, 0.0008, -0.0011};
        Elementtabelle& t = a->tabelle;
        t.linienanzahl = t.boegenanzahl = 0;
        const bool klein = saat % 5 == 0;
        const auto neueelemente = [&](int anzahl) {
            for (int k = 0; k < anzahl; ++k) {
                const int16_t o = static_cast<int16_t>(obj(z));
                const int art = prozent(z);
                if (art < 30 && t.linienanzahl > 0) {
                    Linie l = t.linien[static_cast<int32_t>(z() % static_cast<unsigned>(t.linienanzahl))];
                    l.x1 += versatz[stelle(z)];
                    l.y2 -= versatz[stelle(z)];
                    if (prozent(z) < 50)
                        std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
                    haengelinie(t, l);
                } else if (art < 55 && t.boegenanzahl > 0) {
                    Bogen b = t.boegen[static_cast<int32_t>(z() % static_cast<unsigned>(t.boegenanzahl))];
                    b.mx += versatz[stelle(z)];
                    b.startwinkel += versatz[stelle(z)] * 10;
                    haengebogen(t, b);
                } else if (art < 75) {
                    haengelinie(t, linie(ort(z), ort(z), ort(z), ort(z), o));
                } else if (art < 90) {
                    const double w = 30.0 * stelle(z);
                    haengebogen(t, bogen(ort(z), ort(z), 1, w, w + 10 + 40 * stelle(z), o));
                } else {
                    kurzundlang(t, ort(z), ort(z), 45.0 * stelle(z), o);
                }
            }
        };
        neueelemente(klein ? 8 : 40);
        Bogenspeicher speicher;
        editorops::Doppelstand stand;
        std::vector<Linie> beiseitelinien;
        std::vector<Bogen> beiseiteboegen;
        for (int schritt = 0; schritt < 25; ++schritt) {
            kopieretabelle(t, b->tabelle);
            const int32_t vorher = t.elementanzahl();
            editorops::doppeltweg(*a, &speicher, &stand);
            plaindoppeltweg(b->tabelle);
            ASSERT_TRUE(gleichetabelle(t, b->tabelle)) << "seed " << saat << ", step " << schritt;
            geloescht += vorher - t.elementanzahl();
            // The changes of a union, in the order of a new walk.
            std::vector<Linie> linien(t.linien.begin(), t.linien.begin() + t.linienanzahl);
            std::vector<Bogen> boegen(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl);
            const int16_t von = static_cast<int16_t>(obj(z)), nach = static_cast<int16_t>(obj(z));
            const bool vereinige = prozent(z) < 40;
            for (Linie& l : linien) {
                if (prozent(z) < 30)
                    std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
                if (prozent(z) < 4)
                    l.x2 += versatz[stelle(z)];
                if (vereinige && l.objekt == von)
                    l.objekt = nach;
            }
            for (Bogen& g : boegen) {
                if (prozent(z) < 4)
                    g.endwinkel += versatz[stelle(z)] * 10;
                if (vereinige && g.objekt == von)
                    g.objekt = nach;
            }
            // Dropped elements come back some runs later, when copies of them may have come.
            std::erase_if(linien, [&](const Linie& l) {
                const bool weg = prozent(z) < 4;
                if (weg)
                    beiseitelinien.push_back(l);
                return weg;
            });
            std::erase_if(boegen, [&](const Bogen& g) {
                const bool weg = prozent(z) < 4;
                if (weg)
                    beiseiteboegen.push_back(g);
                return weg;
            });
            if (!beiseitelinien.empty() && prozent(z) < 30) {
                linien.push_back(beiseitelinien.front());
                beiseitelinien.erase(beiseitelinien.begin());
            }
            if (!beiseiteboegen.empty() && prozent(z) < 30) {
                boegen.push_back(beiseiteboegen.front());
                beiseiteboegen.erase(beiseiteboegen.begin());
            }
            // Shuffled, turned round, or in the order as it was (a rebuild after a union).
            const int ordnung = prozent(z);
            if (ordnung < 45) {
                std::shuffle(linien.begin(), linien.end(), z);
                std::shuffle(boegen.begin(), boegen.end(), z);
            } else if (ordnung >= 60) {
                std::reverse(boegen.begin(), boegen.end());
            }
            t.linienanzahl = t.boegenanzahl = 0;
            for (const Linie& l : linien)
                haengelinie(t, l);
            for (const Bogen& g : boegen)
                haengebogen(t, g);
            neueelemente(klein ? 2 : static_cast<int>(z() % 8));
        }
    }
    EXPECT_GT(geloescht, 1000);
}

// Drawings where the grids see the worst: many ends at one point, long thin elements.
// Object 1 a fan of thin triangles sharing one corner, the rim of every other one an arc; object 2 a
// square across the fan and a circle over the hub and the rim.
void facher(Elementtabelle& t) {
    constexpr int n = 48;
    for (int k = 0; k < n; ++k) {
        const double a1 = 360.0 * k / n, a2 = 360.0 * (k + 0.5) / n;
        const P p{20 * std::cos(a1 * gradzurad), 20 * std::sin(a1 * gradzurad)};
        const P q{20 * std::cos(a2 * gradzurad), 20 * std::sin(a2 * gradzurad)};
        haengelinie(t, linie(0, 0, p.x, p.y, 1));
        if (k % 2 == 0)
            haengelinie(t, linie(p.x, p.y, q.x, q.y, 1));
        else
            haengebogen(t, bogen(0, 0, 20, a1, a2, 1));
        haengelinie(t, linie(q.x, q.y, 0, 0, 1));
    }
    rechteck(t, 5, -30, 35, 30, 2);
    haengebogen(t, bogen(8, 3, 13, 0, 180, 2));
    haengebogen(t, bogen(8, 3, 13, 180, 360, 2));
}

// Object 1 a comb of long thin teeth on a base, object 2 a bar across the teeth halfway up; the
// whole moved by (x0, y0).
void kamm(Elementtabelle& t, double x0, double y0) {
    constexpr int n = 40;
    for (int k = 0; k < n; ++k) {
        haengelinie(t, linie(x0 + 2.0 * k, y0, x0 + 2.0 * k + 1, y0 + 100, 1));
        haengelinie(t, linie(x0 + 2.0 * k + 1, y0 + 100, x0 + 2.0 * k + 2, y0, 1));
    }
    haengelinie(t, linie(x0 + 2.0 * n, y0, x0 + 2.0 * n, y0 - 5, 1));
    haengelinie(t, linie(x0 + 2.0 * n, y0 - 5, x0, y0 - 5, 1));
    haengelinie(t, linie(x0, y0 - 5, x0, y0, 1));
    rechteck(t, x0 - 3, y0 + 50, x0 + 2.0 * n + 3, y0 + 110, 2);
}
void kamm(Elementtabelle& t) { kamm(t, 0, 0); }
// Far from the origin, where the rounding of coordinates is near the tolerances of the tests.
void fernerkamm(Elementtabelle& t) { kamm(t, 3.3e6, -7.1e5); }

// Rays that run exactly through corners of the other object, along its edges and a hair beside
// them: object 1 a square, object 2 spikes with corners on the rays from the middles of its edges,
// segments on those rays and segments parallel to them 1e-12 away.
TEST(Strahlfallen, ClassificationAsThePlainRays) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    const P mitten[4] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    for (const P& m : mitten)
        for (int r = 1; r <= 3; ++r) {
            const double c = std::cos(1.3 * r), s = std::sin(1.3 * r);
            const P p{m.x + 3 * c, m.y + 3 * s}, q{m.x + 6 * c, m.y + 6 * s};
            haengelinie(t, linie(p.x, p.y, q.x, q.y, 2));
            haengelinie(t, linie(q.x, q.y, q.x - 2 * s, q.y + 2 * c, 2));
            haengelinie(t, linie(q.x - 2 * s, q.y + 2 * c, p.x, p.y, 2));
            haengelinie(t, linie(m.x + 8 * c - 1e-12 * s, m.y + 8 * s + 1e-12 * c, m.x + 9 * c, m.y + 9 * s, 2));
            haengelinie(t, linie(m.x + 7 * c + 1e-12 * s, m.y + 7 * s - 1e-12 * c, m.x + 7 * c + 1e-7 * c - 1e-12 * s,
                                 m.y + 7 * s + 1e-7 * s + 1e-12 * c, 2));
            haengebogen(t, bogen(m.x + 4 * c - 1 * s, m.y + 4 * s + 1 * c, 1, 0, 360, 2));
        }
    kopieretabelle(t, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    // Every ray from the middles of the square's edges and from the spikes' corners counts the
    // crossings of the plain test.
    std::vector<P> punkte(std::begin(mitten), std::end(mitten));
    for (int32_t i = 4; i < t.linienanzahl; ++i)
        punkte.push_back({t.linien[i].x1, t.linien[i].y1});
    for (const P& p : punkte)
        for (int16_t r = 1; r <= 3; ++r) {
            const int16_t objnr = &p < punkte.data() + 4 ? 1 : 2;
            int16_t ergebnis = 0, kreuzungen = 0;
            editorops::strahltest(*a, wahl, p.x, p.y, objnr, ergebnis, kreuzungen, r);
            EXPECT_EQ(kreuzungen, plainkreuzungen(t, wahl, p.x, p.y, objnr, r)) << p.x << " " << p.y << " ray " << r;
        }
    klassenwieplain(*a, *b);
}

// Lines so long that the span of their positions across a ray's direction is beyond the largest
// number: a square (object 1) and, about it, the longest lines a number allows, one of them with an
// end far off the other way, beside a few ordinary ones (object 2).
TEST(Strahlfallen, LinesBeyondEveryMeasureAreClassifiedAsThePlainRays) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    const double riesig = 1.5e308;
    haengelinie(t, linie(-riesig, 20, riesig, 20, 2));
    haengelinie(t, linie(5, -riesig, 5, riesig, 2));
    haengelinie(t, linie(-riesig, -riesig, riesig, riesig, 2));
    haengelinie(t, linie(-riesig, 3, 7, -riesig, 2));
    for (int k = 0; k < 8; ++k)
        haengelinie(t, linie(20 + k, -5, 21 + k, 15, 2));
    kopieretabelle(t, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    const P punkte[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 5}};
    for (const P& p : punkte)
        for (int16_t r = 1; r <= 3; ++r) {
            int16_t ergebnis = 0, kreuzungen = 0;
            editorops::strahltest(*a, wahl, p.x, p.y, 1, ergebnis, kreuzungen, r);
            EXPECT_EQ(kreuzungen, plainkreuzungen(t, wahl, p.x, p.y, 1, r)) << p.x << " " << p.y << " ray " << r;
        }
    klassenwieplain(*a, *b);
}

// A small object over a big one, whose rays meet only a few of the big one's elements: rings of
// lines and arcs about the small square and far beside it; circles touching the rays from the
// middles of the square's edges (one of negative radius), circles a hair nearer and farther, and
// lines ending on those rays and a hair beside them.
TEST(Strahlbaender, ClassificationOfASmallObjectAsThePlainRays) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    for (int k = 0; k < 6; ++k)
        wellenring(t, 5 + 13 * std::cos(k), 5 + 13 * std::sin(k), 4 + k, 40, 2);
    wellenring(t, 5, 5, 30, 400, 2);
    wellenring(t, 500, -300, 30, 200, 2);
    const P mitten[4] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    const double abstand[] = {0, 1e-12, -1e-12, 1e-7, -1e-7, 2e-6, -2e-6};
    int fall = 0;
    for (const P& m : mitten)
        for (int r = 1; r <= 3; ++r) {
            const double c = std::cos(1.3 * r), s = std::sin(1.3 * r);
            for (const double d : abstand) {
                const double rho = 1 + 0.25 * (fall % 4), tt = 12 + 3 * (fall % 5);
                const double seite = fall % 2 == 0 ? 1 : -1;
                const P q{m.x + tt * c - seite * (rho + d) * s, m.y + tt * s + seite * (rho + d) * c};
                const double w0 = 45.0 * (fall % 8);
                haengebogen(t, bogen(q.x, q.y, fall % 7 == 3 ? -rho : rho, w0, w0 + 90 + 30 * (fall % 4), 2));
                haengebogen(t, bogen(q.x, q.y, rho, 0, 360, 2));
                const P e{m.x + (tt + 5) * c + d * s, m.y + (tt + 5) * s - d * c};
                haengelinie(t, linie(e.x, e.y, e.x - seite * 2 * s, e.y + seite * 2 * c, 2));
                ++fall;
            }
        }
    kopieretabelle(t, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    klassenwieplain(*a, *b);
    for (const P& m : mitten)
        for (int16_t r = 1; r <= 3; ++r) {
            int16_t ergebnis = 0, kreuzungen = 0;
            editorops::strahltest(*a, wahl, m.x, m.y, 1, ergebnis, kreuzungen, r);
            EXPECT_EQ(kreuzungen, plainkreuzungen(t, wahl, m.x, m.y, 1, r)) << m.x << " " << m.y << " ray " << r;
            EXPECT_GT(kreuzungen, 0);
        }
}

struct Grenzfall {
    const char* name;
    void (*zeichne)(Elementtabelle&);
};

class Grenzfaelle : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(Grenzfaelle, SplitsAndClassificationAsThePlainScans) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    GetParam().zeichne(a->tabelle);
    kopieretabelle(a->tabelle, b->tabelle);
    const Objektwahl wahl{1, 2, 2};
    ASSERT_TRUE(editorops::schnittpunkte(*a, wahl));
    plainschnittpunkte(b->tabelle, wahl);
    ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    int16_t flag = 0;
    editorops::tpruef(*a, wahl, flag);
    plaintpruef(b->tabelle, wahl);
    ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    EXPECT_GT(klassenwieplain(*a, *b), 20);
}

INSTANTIATE_TEST_SUITE_P(Worst, Grenzfaelle,
                         ::testing::Values(Grenzfall{"fan", facher}, Grenzfall{"comb", kamm},
                                           Grenzfall{"farcomb", fernerkamm}),
                         [](const auto& info) { return std::string(info.param.name); });

// Many long lines across every ray: the rays count them in bundles. Each drawing gives object 1
// and object 2 and the points whose rays are counted one by one: through the hubs and corners, from
// the ends and middles of lines, and scattered.
struct Buendelfall {
    const char* name;
    std::vector<P> (*zeichne)(Elementtabelle&);
    bool teilen;  // split the objects at their crossings first
};

// Along the three ray directions, points this far before p.
void davor(std::vector<P>& punkte, P p, std::initializer_list<double> abstaende) {
    for (int r = 1; r <= 3; ++r)
        for (const double a : abstaende)
            punkte.push_back({p.x - a * std::cos(1.3 * r), p.y - a * std::sin(1.3 * r)});
}

void verstreut(std::vector<P>& punkte, double x0, double y0, double x1, double y1, unsigned saat) {
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> x(x0, x1), y(y0, y1);
    for (int k = 0; k < 40; ++k)
        punkte.push_back({x(z), y(z)});
}

// 240 thin triangles about a hub (h.x, h.y), every fifth rim an arc; a square across and a circle
// over the hub; all of size f.
std::vector<P> dichterfacher(Elementtabelle& t, P h, double f) {
    constexpr int n = 240;
    std::vector<P> punkte{h, {h.x + 5 * f, h.y}, {h.x + 5 * f, h.y + 3 * f}};
    davor(punkte, h, {0.5 * f, 7 * f, 30 * f});
    for (int k = 0; k < n; ++k) {
        const double a1 = 360.0 * k / n, a2 = 360.0 * (k + 0.5) / n;
        const P p{h.x + 20 * f * std::cos(a1 * gradzurad), h.y + 20 * f * std::sin(a1 * gradzurad)};
        const P q{h.x + 20 * f * std::cos(a2 * gradzurad), h.y + 20 * f * std::sin(a2 * gradzurad)};
        haengelinie(t, linie(h.x, h.y, p.x, p.y, 1));
        if (k % 5 == 0)
            haengebogen(t, bogen(h.x, h.y, 20 * f, a1, a2, 1));
        else
            haengelinie(t, linie(p.x, p.y, q.x, q.y, 1));
        haengelinie(t, linie(q.x, q.y, h.x, h.y, 1));
        if (k % 17 == 0) {
            davor(punkte, p, {3 * f, 41 * f});
            punkte.push_back({(h.x + p.x) / 2, (h.y + p.y) / 2});
        }
    }
    rechteck(t, h.x + 5 * f, h.y - 30 * f, h.x + 35 * f, h.y + 30 * f, 2);
    haengebogen(t, bogen(h.x + f, h.y + 0.5 * f, 6 * f, 0, 360, 2));
    verstreut(punkte, h.x - 25 * f, h.y - 25 * f, h.x + 25 * f, h.y + 25 * f, 7);
    return punkte;
}
std::vector<P> dichterfacher(Elementtabelle& t) { return dichterfacher(t, {0, 0}, 1); }
std::vector<P> grosserfacher(Elementtabelle& t) { return dichterfacher(t, {1e5, -3e4}, 1000); }

// A comb of 300 teeth on a base, a bar across them halfway up; the whole moved by (x0, y0).
std::vector<P> dichterkamm(Elementtabelle& t, double x0, double y0) {
    constexpr int n = 300;
    std::vector<P> punkte;
    for (int k = 0; k < n; ++k) {
        haengelinie(t, linie(x0 + 2.0 * k, y0, x0 + 2.0 * k + 1, y0 + 100, 1));
        haengelinie(t, linie(x0 + 2.0 * k + 1, y0 + 100, x0 + 2.0 * k + 2, y0, 1));
        if (k % 23 == 0) {
            davor(punkte, {x0 + 2.0 * k + 1, y0 + 100}, {10, 150});
            davor(punkte, {x0 + 2.0 * k, y0}, {20});
            punkte.push_back({x0 + 2.0 * k + 0.5, y0 + 50});
        }
    }
    haengelinie(t, linie(x0 + 2.0 * n, y0, x0 + 2.0 * n, y0 - 5, 1));
    haengelinie(t, linie(x0 + 2.0 * n, y0 - 5, x0, y0 - 5, 1));
    haengelinie(t, linie(x0, y0 - 5, x0, y0, 1));
    rechteck(t, x0 - 3, y0 + 50, x0 + 2.0 * n + 3, y0 + 110, 2);
    verstreut(punkte, x0 - 10, y0 - 10, x0 + 2.0 * n + 10, y0 + 120, 11);
    return punkte;
}
std::vector<P> dichterkamm(Elementtabelle& t) { return dichterkamm(t, 0, 0); }
std::vector<P> fernerdichterkamm(Elementtabelle& t) { return dichterkamm(t, 3.3e6, -7.1e5); }

// Lines that cross each other, not split: a star of 150 lines through one point and a grid of 60
// by 60 lines (object 1), a rectangle across both (object 2).
std::vector<P> sternundgitter(Elementtabelle& t) {
    std::vector<P> punkte{{0, 0}, {40, 10}};
    davor(punkte, {0, 0}, {3, 25});
    for (int k = 0; k < 150; ++k) {
        const double w = 3.141592653589793 * k / 150 + 0.001;
        haengelinie(t, linie(-20 * std::cos(w), -20 * std::sin(w), 20 * std::cos(w), 20 * std::sin(w), 1));
    }
    for (int k = 0; k < 60; ++k) {
        haengelinie(t, linie(30, k * 0.5, 60, k * 0.5, 1));
        haengelinie(t, linie(30 + k * 0.5, -1, 30 + k * 0.5, 31, 1));
    }
    davor(punkte, {30 + 7 * 0.5, 5 * 0.5}, {2, 12});
    rechteck(t, -5, -3, 45, 6, 2);
    verstreut(punkte, -25, -25, 65, 35, 13);
    return punkte;
}

// 400 long parallel lines, some nearly along the rays and some a hair apart, arcs between them, and a
// rectangle across them.
std::vector<P> schraffur(Elementtabelle& t) {
    std::vector<P> punkte;
    for (int k = 0; k < 400; ++k) {
        const double x = k * 0.25 + (k % 7 == 0 ? 1e-9 : 0);
        haengelinie(t, linie(x, 0, x + 30, 80, 1));
        if (k % 9 == 0)
            haengelinie(t, linie(x, 0, x + 80 * std::cos(1.3) / std::sin(1.3), 80, 1));
        if (k % 13 == 0)
            haengebogen(t, bogen(x + 15, 40, 0.1, 0, 180, 1));
        if (k % 31 == 0) {
            davor(punkte, {x, 0}, {5, 60});
            davor(punkte, {x + 15, 40}, {1e-3, 2});
        }
    }
    rechteck(t, -10, 30, 140, 50, 2);
    verstreut(punkte, -10, -10, 140, 90, 17);
    return punkte;
}

class Buendel : public ::testing::TestWithParam<Buendelfall> {};

TEST_P(Buendel, CrossingsAndClassificationAsThePlainRays) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    const std::vector<P> punkte = GetParam().zeichne(a->tabelle);
    Elementtabelle& t = a->tabelle;
    int16_t flag = 0;
    if (GetParam().teilen) {
        ASSERT_TRUE(editorops::schnittpunkteundtpruef(*a, Objektwahl{1, 2, 2}, flag));
    }
    kopieretabelle(t, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    int viele = 0;
    for (const P& p : punkte)
        for (const int16_t objnr : {int16_t{1}, int16_t{2}})
            for (int16_t r = 1; r <= 3; ++r) {
                int16_t ergebnis = 0, kreuzungen = 0;
                editorops::strahltest(*a, wahl, p.x, p.y, objnr, ergebnis, kreuzungen, r);
                ASSERT_EQ(kreuzungen, plainkreuzungen(t, wahl, p.x, p.y, objnr, r))
                    << p.x << " " << p.y << " object " << objnr << " ray " << r;
                viele += kreuzungen > 50;
            }
    EXPECT_GT(viele, 20);
    EXPECT_GT(klassenwieplain(*a, *b), 20);
}

INSTANTIATE_TEST_SUITE_P(Dicht, Buendel,
                         ::testing::Values(Buendelfall{"fan", dichterfacher, true},
                                           Buendelfall{"bigfan", grosserfacher, true},
                                           Buendelfall{"comb", dichterkamm, true},
                                           Buendelfall{"farcomb", fernerdichterkamm, true},
                                           Buendelfall{"crossing", sternundgitter, false},
                                           Buendelfall{"hatch", schraffur, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Many lines ending at one point (more than make it a hub of the pair search), their ends exactly
// there, a hair off it within and beyond the common-end tolerance, pairs of them nearly and exactly
// in line (same and opposite directions, some overlapping), arcs ending there, far from the origin,
// and a second hub joined to the first. Lines of both objects, a square of object 2 across them.
struct Nabenfall {
    const char* name;
    double hx, hy;
    double versatz;   // every third line's end this far off the hub (x and y in turn)
    bool boegen;      // arcs ending at the hub among the lines
    bool zweitenabe;  // a second hub joined to the first, lines through both
};

void nabe(Elementtabelle& t, const Nabenfall& f) {
    const double winzig[] = {1e-12, 1e-11, 3e-11, 1e-10, 3e-10, 1e-9, 1e-7, 1e-5, 4e-4, 9.9e-4, 1.001e-3, 3e-3};
    const double pi = 3.141592653589793;
    int n = 0;
    auto speiche = [&](double w, double laenge, bool zurnabe) {
        double ex = f.hx, ey = f.hy;
        if (f.versatz != 0 && n % 3 == 0)
            (n % 2 == 0 ? ex : ey) += f.versatz;
        const double sx = f.hx + laenge * std::cos(w), sy = f.hy + laenge * std::sin(w);
        const int16_t objekt = static_cast<int16_t>(1 + n % 2);
        haengelinie(t, zurnabe ? linie(sx, sy, ex, ey, objekt) : linie(ex, ey, sx, sy, objekt));
        ++n;
    };
    for (int k = 0; k < 48; ++k) {
        const double w = 2 * pi * k / 48 + 0.01;
        speiche(w, 10 + k % 5, k % 7 != 0);
        const double d = winzig[k % 12];
        speiche(k % 2 == 0 ? w + d : w + pi + d, 10 + k % 3, true);
        if (k % 8 == 0)
            speiche(w, 4 + k % 3, true);  // in line with the first, overlapping
    }
    if (f.boegen)
        for (int k = 0; k < 12; ++k) {
            // An arc of radius 3 from the hub outwards, its end at the hub up to rounding.
            const double w = 2 * pi * k / 12 + 0.2;
            const double mx = f.hx + 3 * std::cos(w), my = f.hy + 3 * std::sin(w);
            const double ende = std::fmod(w * 180 / pi + 180 + 360, 360);
            haengebogen(t, bogen(mx, my, 3, std::fmod(ende + 300, 360), ende, static_cast<int16_t>(1 + k % 2)));
        }
    if (f.zweitenabe) {
        const double qx = f.hx + 12, qy = f.hy + 5;
        for (int k = 0; k < 40; ++k) {
            const double w = 2 * pi * k / 40 + 0.003;
            haengelinie(t, linie(qx + 8 * std::cos(w), qy + 8 * std::sin(w), qx, qy, static_cast<int16_t>(1 + k % 2)));
        }
        haengelinie(t, linie(f.hx, f.hy, qx, qy, 1));
        haengelinie(t, linie(qx, qy, f.hx, f.hy, 2));
        haengelinie(t, linie(f.hx - 3, f.hy - 1.25, qx + 3, qy + 1.25, 2));  // through both hubs
    }
    rechteck(t, f.hx + 5, f.hy - 7, f.hx + 30, f.hy + 7, 2);
}

class Naben : public ::testing::TestWithParam<Nabenfall> {};

TEST_P(Naben, IntersectionsSplitAsThePlainScan) {
    for (const int16_t nurwahl : {int16_t{2}, int16_t{0}}) {
        auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
        nabe(a->tabelle, GetParam());
        kopieretabelle(a->tabelle, b->tabelle);
        const int32_t vorher = a->tabelle.elementanzahl();
        const Objektwahl wahl{1, 2, nurwahl};
        ASSERT_TRUE(editorops::schnittpunkte(*a, wahl));
        plainschnittpunkte(b->tabelle, wahl);
        ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << nurwahl;
        EXPECT_GT(a->tabelle.elementanzahl(), vorher + 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spokes, Naben,
    ::testing::Values(Nabenfall{"exact", 0, 0, 0, false, false}, Nabenfall{"within", 1, 2, 5e-5, false, false},
                      Nabenfall{"beyond", 1, 2, 2e-4, false, false}, Nabenfall{"hair", -3, 1, 1e-9, false, false},
                      Nabenfall{"arcs", 0.5, 0.25, 0, true, false}, Nabenfall{"twohubs", 2, -1, 0, true, true},
                      Nabenfall{"far", 3.3e6, -7.1e5, 0, false, true}, Nabenfall{"bound", 999980, 0.5, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Random hubs: lines to or from three points (some hubs sharing lines), directions in part a hair
// beside or opposite an earlier one, random lengths, and random lines across them.
class Zufallsnaben : public ::testing::TestWithParam<unsigned> {};

TEST_P(Zufallsnaben, IntersectionsSplitAsThePlainScan) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    Elementtabelle& t = a->tabelle;
    std::mt19937 z(GetParam());
    std::uniform_real_distribution<double> ort(-20, 20), eins(0, 1), laenge(0.5, 30), hoch(-12, -2);
    const P naben[3] = {{ort(z), ort(z)}, {ort(z), ort(z)}, {ort(z), ort(z)}};
    std::vector<double> richtungen;
    for (int k = 0; k < 150; ++k) {
        const P& h = naben[k % 3];
        double w = 6.283185307179586 * eins(z);
        if (!richtungen.empty() && eins(z) < 0.4) {
            w = richtungen[z() % richtungen.size()] + std::pow(10.0, hoch(z)) * (eins(z) < 0.5 ? -1 : 1);
            if (eins(z) < 0.3)
                w += 3.141592653589793;
        }
        richtungen.push_back(w);
        const double l = laenge(z);
        P e{h.x + l * std::cos(w), h.y + l * std::sin(w)};
        if (eins(z) < 0.1)
            e = naben[(k + 1) % 3];
        const int16_t objekt = static_cast<int16_t>(1 + z() % 2);
        haengelinie(t, eins(z) < 0.7 ? linie(e.x, e.y, h.x, h.y, objekt) : linie(h.x, h.y, e.x, e.y, objekt));
    }
    for (int k = 0; k < 30; ++k)
        haengelinie(t, linie(ort(z), ort(z), ort(z), ort(z), static_cast<int16_t>(1 + z() % 2)));
    kopieretabelle(t, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    ASSERT_TRUE(editorops::schnittpunkte(*a, wahl));
    plainschnittpunkte(b->tabelle, wahl);
    ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    EXPECT_GT(t.linienanzahl, 300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Zufallsnaben, ::testing::Range(1u, 21u));

// Long lines in every direction across many cells of the split grid (shallow, steep, diagonal, along
// the axes, a fan about one point, a few very short or of no length, some far out and beyond the
// grid's reach), and points on them, at and near their ends, and beside them at the tolerances: the
// splits through one point and the T-junctions of one end go as in the plain scans.
struct Streckenfall {
    const char* name;
    double ox, oy;  // offset of the whole drawing
    double weite;   // extent of the drawing
};

class Strecken : public ::testing::TestWithParam<Streckenfall> {};

void streckenzeichnung(Elementtabelle& t, std::mt19937& z, const Streckenfall& f) {
    std::uniform_real_distribution<double> ort(0, f.weite), eins(0, 1);
    const double pi = 3.141592653589793;
    for (int k = 0; k < 160; ++k) {
        const double x = f.ox + ort(z), y = f.oy + ort(z), w = 2 * pi * eins(z);
        double l = f.weite * (0.2 + eins(z));
        const int art = k % 8;
        double dx = l * std::cos(w), dy = l * std::sin(w);
        if (art == 1)
            dy = 0;
        else if (art == 2)
            dx = 0;
        else if (art == 3)
            dy = dx * (eins(z) < 0.5 ? 1 : -1);
        else if (art == 4)
            dx *= 1e-3;
        else if (art == 5)
            l = 0, dx = dy = k % 3 == 0 ? 0 : 1e-6;
        haengelinie(t, linie(x, y, x + dx, y + dy, static_cast<int16_t>(1 + k % 2)));
    }
    const double hx = f.ox + f.weite / 2, hy = f.oy + f.weite / 3;
    for (int k = 0; k < 60; ++k) {
        const double w = 2 * pi * k / 60 + 0.001, l = f.weite * (0.3 + 0.5 * eins(z));
        haengelinie(t, k % 2 == 0 ? linie(hx, hy, hx + l * std::cos(w), hy + l * std::sin(w), 1)
                                  : linie(hx + l * std::cos(w), hy + l * std::sin(w), hx, hy, 2));
    }
    haengelinie(t, linie(f.ox - 3e7, f.oy, f.ox + f.weite, f.oy + f.weite / 2, 2));
}

// Points on, at the ends of and beside line i, also beyond its ends.
std::vector<P> streckenpunkte(const Linie& l, std::mt19937& z) {
    std::uniform_real_distribution<double> eins(0, 1);
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, n = std::hypot(dx, dy);
    const double nx = n > 0 ? -dy / n : 0, ny = n > 0 ? dx / n : 1;
    std::vector<P> v;
    const double abstaende[] = {0, 3e-6, 7e-6, 9.9e-6, 1.2e-5, 3e-5, 1e-4, 1e-3};
    for (const double a : abstaende) {
        const double s = eins(z), seite = eins(z) < 0.5 ? -a : a;
        v.push_back({l.x1 + s * dx + seite * nx, l.y1 + s * dy + seite * ny});
    }
    const double enden[] = {0, 1, 1e-7, 1 - 1e-7, -1e-6, 1 + 1e-6, 1e-5, -0.01};
    for (const double s : enden)
        v.push_back({l.x1 + s * dx, l.y1 + s * dy});
    return v;
}

TEST_P(Strecken, SplitsThroughOnePointAsThePlainScans) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    std::mt19937 z(7);
    streckenzeichnung(a->tabelle, z, GetParam());
    const int32_t n = a->tabelle.linienanzahl;
    int geteilt = 0;
    for (int32_t i = 0; i < n; i += 3) {
        for (const P& p : streckenpunkte(a->tabelle.linien[i], z)) {
            kopieretabelle(a->tabelle, b->tabelle);
            const int32_t vorher = a->tabelle.linienanzahl;
            ASSERT_TRUE(editorops::trennepunkt(*a, p.x, p.y));
            plaintrenne(b->tabelle, p);
            ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << i << " " << p.x << " " << p.y;
            geteilt += a->tabelle.linienanzahl > vorher;
            const int32_t k = static_cast<int32_t>(z() % static_cast<unsigned>(a->tabelle.linienanzahl));
            int16_t flag = 0;
            editorops::tpunkt(*a, p.x, p.y, k, 1, flag);
            plaintpunkt(b->tabelle, p, k, 1);
            ASSERT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << i << " " << p.x << " " << p.y;
        }
    }
    EXPECT_GT(geteilt, n / 2);
}

// Many crossings among the long lines: every line is split several times within one grid, its
// shortened parts and the rests searched again.
TEST_P(Strecken, IntersectionsAndTJunctionsAsThePlainScans) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    std::mt19937 z(11);
    streckenzeichnung(a->tabelle, z, GetParam());
    std::uniform_real_distribution<double> eins(0, 1);
    for (int32_t i = 0; i < 160; i += 7) {
        const Linie l = a->tabelle.linien[i];
        const double s = eins(z);
        haengelinie(a->tabelle, linie(l.x1 + s * (l.x2 - l.x1), l.y1 + s * (l.y2 - l.y1), l.x1 + 1, l.y1 - 2, 2));
    }
    kopieretabelle(a->tabelle, b->tabelle);
    const Objektwahl wahl{1, 2, 0};
    int16_t flag = 0;
    ASSERT_TRUE(editorops::schnittpunkteundtpruef(*a, wahl, flag));
    plainschnittpunkte(b->tabelle, wahl);
    plaintpruef(b->tabelle, wahl);
    EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle));
    EXPECT_GT(a->tabelle.linienanzahl, 1000);
}

INSTANTIATE_TEST_SUITE_P(Lines, Strecken,
                         ::testing::Values(Streckenfall{"unit", 0, 0, 20}, Streckenfall{"small", -0.3, 0.2, 0.05},
                                           Streckenfall{"large", 1e5, -3e5, 5000},
                                           Streckenfall{"reach", 9.99e6, -9.99e6, 9000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
