// The fillet passes with radius search as plain scans, for comparisons with glattbb2 and glattbl: every
// pair of one contour in slot order, and for each the radius search over every radius with a call of
// the library's fillet routine each; and glattbb and glattlb the same way, every pair asked about.
// Angles as the passes read them from the table.
#pragma once

#include "elementtabelle.h"
#include "geomlibladen.h"
#include "glaetten.h"
#include "konturanalyse.h"
#include "zev2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace schlichtglatt {

constexpr double pi14 = 3.14159265358979;

inline rounding::Bogen5 lies(const editormodel::Bogen& x) {
    return rounding::Bogen5{x.mx, x.my, x.radius, x.startwinkel * pi14 / 180, x.endwinkel * pi14 / 180};
}

inline void schreibe(editormodel::Bogen& z, const rounding::Bogen5& b) {
    z.mx = b.cx;
    z.my = b.cy;
    z.radius = b.r;
    z.startwinkel = b.a1 * 180 / pi14;
    z.endwinkel = b.a2 * 180 / pi14;
}

// Appends the fillet f with the contour, object and mark of the arc it joins.
inline void haengefillet(editormodel::Elementtabelle& t, const rounding::Bogen5& f, const editormodel::Bogen& partner) {
    editormodel::Bogen neu;
    schreibe(neu, f);
    neu.kontur = partner.kontur;
    neu.objekt = partner.objekt;
    neu.marke = partner.marke;
    editormodel::haengebogen(t, neu);
}

// One call of the library's sround2 on the old pair with the radius r (as a copy): true when it took
// the radius and every value it returned is finite.
inline bool sround2versuch(const rounding::Bogen5& alta, const rounding::Bogen5& altb, int16_t typ, double r,
                           rounding::Bogen5& a, rounding::Bogen5& b, rounding::Bogen5& f) {
    const auto endlich = [](const rounding::Bogen5& x) {
        return std::isfinite(x.cx) && std::isfinite(x.cy) && std::isfinite(x.r) && std::isfinite(x.a1) &&
               std::isfinite(x.a2);
    };
    a = alta, b = altb, f = rounding::Bogen5{};
    double rr = r;
    int16_t flag = typ;
    geomlib::rundung().sround2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &f.cx, &f.cy, &rr,
                               &f.a1, &f.a2, &flag);
    f.r = rr;
    return flag == 0 && endlich(a) && endlich(b) && endlich(f);
}

// The range of the descending search: from the smallest radius from 0.01 up that the library takes
// (10 when there is none) to twice the larger arc radius it returned then (1000).
inline void suchbereich(const rounding::Bogen5& alta, const rounding::Bogen5& altb, int16_t typ, double& unten,
                        double& oben) {
    rounding::Bogen5 a, b, f;
    unten = 10, oben = 1000;
    int n = 0;
    for (double r = 0.01; r <= 10 && n < 1002; r += 0.01, ++n)
        if (sround2versuch(alta, altb, typ, r, a, b, f)) {
            unten = r;
            oben = 2 * std::max(a.r, b.r);
            if (unten > oben)
                oben += 10;
            return;
        }
}

// The radius search for one pair: the smallest radius from 0.01 up that the library takes, then down
// from twice the larger arc radius in thousandths of the range to the first fillet that passes every
// test.
struct Schlichtbb2 {
    bool gefunden = false;
    rounding::Bogen5 a, b, f;
};

inline Schlichtbb2 schlichtbb2(const rounding::Glattwerte& g, const rounding::Bogen5& alta,
                               const rounding::Bogen5& altb) {
    using rounding::Bogen5;
    const geomlib::Rundungsroutinen& lib = geomlib::rundung();
    Schlichtbb2 e;
    Bogen5 a0 = alta, b0 = altb;
    int16_t typ = 0;
    double knick = 0;
    lib.gettyp2(&a0.cx, &a0.cy, &a0.r, &a0.a1, &a0.a2, &b0.cx, &b0.cy, &b0.r, &b0.a1, &b0.a2, &typ, &knick);
    if (!std::isfinite(knick))
        typ = 0;
    if (typ == 0 || knick < 0.00174 || knick < g.glatttol * pi14 / 180 || knick > g.glattgrenze * pi14 / 180)
        return e;
    const int16_t gelenk = rounding::bbverbunden2(alta, altb);
    const auto versuch = [&](double r, Bogen5& a, Bogen5& b, Bogen5& f) {
        return sround2versuch(alta, altb, typ, r, a, b, f);
    };
    const auto abtastung = [&](const Bogen5& x) {
        return rounding::abtastbogen(
                   x, [&](double px, double py) { return rounding::abstwinkel(px, py, alta, altb, g.glattmin); },
                   12) == rounding::Abtastung::bestanden;
    };
    Bogen5 a, b, f;
    double unten = 0, oben = 0;
    suchbereich(alta, altb, typ, unten, oben);
    const double schritt = (oben - unten) * 0.001;
    double r = oben;
    for (int k = 0; k < 1002; ++k) {
        bool gut = versuch(r, a, b, f) && rounding::rundpruef2(g, a.r, a.a1, a.a2) == 0 &&
                   rounding::rundpruef2(g, b.r, b.a1, b.a2) == 0 && rounding::rundpruef2(g, f.r, f.a1, f.a2) == 0 &&
                   abtastung(a) && abtastung(b) && abtastung(f);
        if (gut && (typ == 1 || typ == 2) && gelenk == 2 &&
            (rounding::bbverbunden2(a, f) == 1 || rounding::bbverbunden2(b, f) == 1))
            gut = false;
        if (gut) {
            e.gefunden = true;
            e.a = a, e.b = b, e.f = f;
            e.f.r = r;
            return e;
        }
        r -= schritt;
        if (!(r > unten))
            break;
    }
    return e;
}

// The whole pass: konturanalyse, then every pair i < j below the arc count at the start whose contour
// numbers agree and whose ends meet (bbverbunden, on the arcs as they are now), each searched as above;
// a found fillet rewrites both arcs and is appended with the numbers of arc j.
inline void schlichtglattbb2(editormodel::Modell& m, const rounding::Glattwerte& g) {
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.boegenanzahl == 0)
        return;
    editormodel::konturanalyse(m);
    const int32_t mb = t.boegenanzahl;
    for (int32_t i = 0; i < mb; ++i)
        for (int32_t j = i + 1; j < mb; ++j) {
            editormodel::Bogen& bi = t.boegen[static_cast<std::size_t>(i)];
            editormodel::Bogen& bj = t.boegen[static_cast<std::size_t>(j)];
            if (bi.kontur != bj.kontur || rounding::bbverbunden(lies(bi), lies(bj)) == 0)
                continue;
            const Schlichtbb2 e = schlichtbb2(g, lies(bi), lies(bj));
            if (!e.gefunden || !editormodel::platzfuer(t, 0, 1))
                continue;
            schreibe(bi, e.a);
            schreibe(bj, e.b);
            haengefillet(t, e.f, bj);
        }
}

inline bool alleendlich(std::initializer_list<double> w) {
    return std::all_of(w.begin(), w.end(), [](double x) { return std::isfinite(x); });
}

// Every line i and arc j (both below their counts at the start) of one contour whose ends meet
// (blverbunden, as they are now), in slot order, handed to `paar` with the library's kind and bend of
// the pair; false from `paar` ends the scan.
template <typename Paar>
inline void linienbogenpaare(editormodel::Modell& m, Paar paar) {
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.linienanzahl == 0 || t.boegenanzahl == 0)
        return;
    editormodel::konturanalyse(m);
    const geomlib::Rundungsroutinen& lib = geomlib::rundung();
    const int32_t n = t.linienanzahl, mb = t.boegenanzahl;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < mb; ++j) {
            editormodel::Linie& li = t.linien[static_cast<std::size_t>(i)];
            editormodel::Bogen& bj = t.boegen[static_cast<std::size_t>(j)];
            const rounding::Bogen5 altb = lies(bj);
            const rounding::Linie4 altl{li.x1, li.y1, li.x2, li.y2};
            if (li.kontur != bj.kontur || rounding::blverbunden(altb, altl) == 0)
                continue;
            rounding::Bogen5 b = altb;
            rounding::Linie4 l = altl;
            int16_t typ = 0;
            double knick = 0;
            lib.getkl2(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &typ, &knick);
            if (!paar(lib, li, bj, altb, altl, typ, knick))
                return;
        }
}

// The line/arc fillet pass: the radius from twice the arc's radius down in thousandths to the first
// fillet that passes; a sampling run across angle 0 that reaches its point limit ends the pass.
inline void schlichtglattbl(editormodel::Modell& m, const rounding::Glattwerte& g) {
    using rounding::Bogen5;
    using rounding::Linie4;
    editormodel::Elementtabelle& t = m.tabelle;
    linienbogenpaare(m, [&](const geomlib::Rundungsroutinen& lib, editormodel::Linie& li, editormodel::Bogen& bj,
                            const Bogen5& altb, const Linie4& altl, int16_t typ, double knick) {
        if (typ != 1 || !(knick >= g.glatttol * pi14 / 180 && knick <= g.glattgrenze * pi14 / 180))
            return true;
        double r = 2 * altb.r;
        const double schritt = (2 * altb.r - g.rklein) * 0.001;
        for (int versuch = 0; versuch < 1002; ++versuch) {
            Bogen5 b = altb;
            Linie4 l = altl;
            Bogen5 f;
            double rr = r;
            int16_t flag = 1;
            lib.klrund(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &f.cx, &f.cy, &rr, &f.a1, &f.a2,
                       &flag);
            f.r = rr;
            const double laenge = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
            bool gut = flag == 0 && alleendlich({b.cx, b.cy, b.r, b.a1, b.a2, l.x1, l.y1, l.x2, l.y2}) &&
                       alleendlich({f.cx, f.cy, f.r, f.a1, f.a2}) && rounding::rundpruef2(g, b.r, b.a1, b.a2) == 0 &&
                       rounding::rundpruef2(g, f.r, f.a1, f.a2) == 0 && laenge >= g.glattmax;
            if (gut) {
                bool ueberlauf = false;
                gut = rounding::abtastbogen(
                          f, [&](double x, double y) { return rounding::lotpunkt(x, y, altb, g.glattmin, altl); },
                          f.a1 <= f.a2 ? 12 : 10, &ueberlauf) == rounding::Abtastung::bestanden;
                if (ueberlauf)
                    return false;
            }
            if (gut) {
                if (editormodel::platzfuer(t, 0, 1)) {
                    schreibe(bj, b);
                    li.x1 = l.x1, li.y1 = l.y1, li.x2 = l.x2, li.y2 = l.y2;
                    haengefillet(t, f, bj);
                }
                return true;
            }
            r -= schritt;
            if (!(r > g.rklein) || !(schritt > 0))
                return true;
        }
        return true;
    });
}

// glattlb: reshaped by kliner where the library's bend lies in the window and the new pair runs on
// without a bend at the junction, keeps its length and stays on the old one.
inline void schlichtglattlb(editormodel::Modell& m, const rounding::Glattwerte& g) {
    using rounding::Bogen5;
    using rounding::Linie4;
    using Punkt = std::array<double, 2>;
    const auto nah = [](const Punkt& p, const Punkt& q) {
        return std::fabs(p[0] - q[0]) < 0.0001 && std::fabs(p[1] - q[1]) < 0.0001;
    };
    const auto richtung = [](Punkt von, Punkt nach) {
        double w = 0;
        winkelx(&von[0], &von[1], &nach[0], &nach[1], &w);
        return w;
    };
    const auto punkt = [](const Bogen5& b, double w) { return Punkt{b.cx + b.r * std::cos(w), b.cy + b.r * std::sin(w)}; };
    linienbogenpaare(m, [&](const geomlib::Rundungsroutinen& lib, editormodel::Linie& li, editormodel::Bogen& bj,
                            const Bogen5& altb, const Linie4& altl, int16_t typ, double knick) {
        if (typ != 1 || !(knick > 0.0000174 && knick <= 0.4))
            return true;
        Bogen5 b = altb;
        Linie4 l = altl;
        int16_t flag = 1;
        lib.kliner(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &flag);
        if (flag != 0 || !alleendlich({b.cx, b.cy, b.r, b.a1, b.a2, l.x1, l.y1, l.x2, l.y2}) ||
            rounding::rundpruef(g, b.r, b.a1, b.a2) != 0)
            return true;
        // The junction: the last pair of ends that meets; the arc's direction from a point just before it.
        const Punkt s = punkt(b, b.a1), e = punkt(b, b.a2), l1{l.x1, l.y1}, l2{l.x2, l.y2};
        const Punkt vors = punkt(b, b.a1 + 0.0001), vore = punkt(b, b.a2 - 0.0001);
        bool gefunden = false;
        double lw = 0, bw = 0;
        const Punkt* lenden[2][2] = {{&l1, &l2}, {&l2, &l1}};
        const Punkt* benden[2][2] = {{&s, &vors}, {&e, &vore}};
        for (const auto& be : benden)
            for (const auto& le : lenden)
                if (nah(*be[0], *le[0])) {
                    gefunden = true;
                    lw = richtung(*le[0], *le[1]);
                    bw = richtung(*be[1], *be[0]);
                }
        if (!gefunden || std::fabs(lw - bw) > 0.01)
            return true;
        if (std::hypot(l.x2 - l.x1, l.y2 - l.y1) < g.glattmax)
            return true;
        const auto test = [&](double x, double y) { return rounding::lotpunkt(x, y, altb, g.glattmin, altl); };
        if (rounding::abtastbogen(b, test, 10) != rounding::Abtastung::bestanden ||
            rounding::abtastlinie(l, altb, altl, g.glattmin) != rounding::Abtastung::bestanden)
            return true;
        schreibe(bj, b);
        li.x1 = l.x1, li.y1 = l.y1, li.x2 = l.x2, li.y2 = l.y2;
        return true;
    });
}

// glattbb: stage 1 reshapes every pair of one contour whose ends meet (bbverbunden, as they are now)
// by the library's routines for its kind, first the one then the other; stages 2 and 3 put a fillet
// of the library's own radius into the pairs of kinds 1 and 2, then of the others.
inline void schlichtglattbb(editormodel::Modell& m, const rounding::Glattwerte& g) {
    using rounding::Bogen5;
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.boegenanzahl == 0)
        return;
    editormodel::konturanalyse(m);
    const geomlib::Rundungsroutinen& lib = geomlib::rundung();
    const auto endlich = [](const Bogen5& x) {
        return std::isfinite(x.cx) && std::isfinite(x.cy) && std::isfinite(x.r) && std::isfinite(x.a1) &&
               std::isfinite(x.a2);
    };
    const auto anfang = [](const Bogen5& b) { return std::array<double, 2>{b.cx + b.r * std::cos(b.a1), b.cy + b.r * std::sin(b.a1)}; };
    const auto ende = [](const Bogen5& b) { return std::array<double, 2>{b.cx + b.r * std::cos(b.a2), b.cy + b.r * std::sin(b.a2)}; };
    const auto nah = [](const std::array<double, 2>& p, const std::array<double, 2>& q) {
        return std::fabs(p[0] - q[0]) < 0.001 && std::fabs(p[1] - q[1]) < 0.001;
    };
    // Two different new ends meet, and at least two (old, new) pairs of ends.
    const auto endenpassen = [&](const Bogen5& a, const Bogen5& b, const Bogen5& alta, const Bogen5& altb) {
        const std::array<double, 2> neu[4] = {anfang(a), ende(a), anfang(b), ende(b)};
        const std::array<double, 2> alt[4] = {anfang(alta), ende(alta), anfang(altb), ende(altb)};
        bool treffen = false;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q)
                treffen = treffen || nah(neu[p], neu[q]);
        int paare = 0;
        for (const auto& o : alt)
            for (const auto& n : neu)
                paare += nah(o, n) ? 1 : 0;
        return treffen && paare >= 2;
    };
    const auto laenge = [](const Bogen5& b) { return b.r * (b.a1 < b.a2 ? b.a2 - b.a1 : 2 * pi14 - b.a1 + b.a2); };
    const auto abtastung = [&](const Bogen5& x, const Bogen5& alta, const Bogen5& altb) {
        return rounding::abtastbogen(
                   x, [&](double px, double py) { return rounding::abstwinkel(px, py, alta, altb, g.glattmin); },
                   12) == rounding::Abtastung::bestanden;
    };
    const auto typ_und_knick = [&](Bogen5 a, Bogen5 b, int16_t& typ, double& knick) {
        typ = 0;
        knick = 0;
        lib.gettyp2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &typ, &knick);
        if (!std::isfinite(knick))
            typ = 0;
    };
    const int32_t mb = t.boegenanzahl;
    for (int stufe = 1; stufe <= 3; ++stufe)
        for (int32_t i = 0; i < mb; ++i)
            for (int32_t j = i + 1; j < mb; ++j) {
                editormodel::Bogen& bi = t.boegen[static_cast<std::size_t>(i)];
                editormodel::Bogen& bj = t.boegen[static_cast<std::size_t>(j)];
                const Bogen5 alta = lies(bi), altb = lies(bj);
                if (bi.kontur != bj.kontur || rounding::bbverbunden(alta, altb) == 0)
                    continue;
                int16_t typ = 0;
                double knick = 0;
                typ_und_knick(alta, altb, typ, knick);
                const int16_t betrag = static_cast<int16_t>(std::abs(typ));
                if (stufe == 1) {
                    if (typ == 0 || knick < 0.000174 || betrag > 4)
                        continue;
                    geomlib_runde_t* folge[2] = {lib.runde2b, lib.runde1b};
                    if (betrag == 3)
                        folge[0] = lib.runde3bc, folge[1] = lib.runde3b;
                    if (betrag == 4)
                        folge[0] = lib.runde4bc, folge[1] = lib.runde4b;
                    for (geomlib_runde_t* routine : folge) {
                        Bogen5 a = alta, b = altb;
                        int16_t flag = 1, kind = typ;
                        routine(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &flag, &kind);
                        if (flag != 0 || !endlich(a) || !endlich(b) || rounding::rundpruef(g, a.r, a.a1, a.a2) != 0 ||
                            rounding::rundpruef(g, b.r, b.a1, b.a2) != 0 || !endenpassen(a, b, alta, altb))
                            continue;
                        if (betrag == 3 && laenge(a) + laenge(b) > 1.2 * (laenge(alta) + laenge(altb)))
                            continue;
                        if (!abtastung(a, alta, altb) || !abtastung(b, alta, altb))
                            continue;
                        schreibe(bi, a);
                        schreibe(bj, b);
                        break;
                    }
                    continue;
                }
                if (knick < 0.01 * pi14 / 180 || typ == 0 || knick > 1.0 || (stufe == 2) != (typ == 1 || typ == 2))
                    continue;
                Bogen5 a = alta, b = altb, f;
                if (stufe == 3)
                    f.cx = 1.0;
                int16_t flag = typ;
                (stufe == 2 ? lib.runder1c : lib.sroundm1)(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1,
                                                           &b.a2, &f.cx, &f.cy, &f.r, &f.a1, &f.a2, &flag);
                if (flag != 0 || !endlich(a) || !endlich(b) || !endlich(f) ||
                    rounding::rundpruef2(g, a.r, a.a1, a.a2) != 0 || rounding::rundpruef2(g, b.r, b.a1, b.a2) != 0 ||
                    rounding::rundpruef2(g, f.r, f.a1, f.a2) != 0 || !abtastung(a, alta, altb) ||
                    !abtastung(b, alta, altb) || !abtastung(f, alta, altb) || !editormodel::platzfuer(t, 0, 1))
                    continue;
                schreibe(bi, a);
                schreibe(bj, b);
                haengefillet(t, f, bi);
            }
}

// Empty when both tables hold the same counts, order and elements bit for bit; else the first
// difference.
inline std::string unterschied(const editormodel::Elementtabelle& x, const editormodel::Elementtabelle& y) {
    std::ostringstream s;
    if (x.linienanzahl != y.linienanzahl || x.boegenanzahl != y.boegenanzahl) {
        s << "counts " << x.linienanzahl << "/" << x.boegenanzahl << " and " << y.linienanzahl << "/"
          << y.boegenanzahl;
        return s.str();
    }
    const auto bits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int32_t i = 0; i < x.linienanzahl; ++i) {
        const editormodel::Linie &p = x.linien[static_cast<std::size_t>(i)], &q = y.linien[static_cast<std::size_t>(i)];
        if (!bits(p.x1, q.x1) || !bits(p.y1, q.y1) || !bits(p.x2, q.x2) || !bits(p.y2, q.y2) ||
            p.kontur != q.kontur || p.objekt != q.objekt || p.marke != q.marke) {
            s << "line " << i;
            return s.str();
        }
    }
    for (int32_t i = 0; i < x.boegenanzahl; ++i) {
        const editormodel::Bogen &p = x.boegen[static_cast<std::size_t>(i)], &q = y.boegen[static_cast<std::size_t>(i)];
        if (!bits(p.mx, q.mx) || !bits(p.my, q.my) || !bits(p.radius, q.radius) ||
            !bits(p.startwinkel, q.startwinkel) || !bits(p.endwinkel, q.endwinkel) || p.kontur != q.kontur ||
            p.objekt != q.objekt || p.marke != q.marke) {
            s << "arc " << i << ": " << p.mx << " " << p.my << " " << p.radius << " " << p.startwinkel << " "
              << p.endwinkel << " and " << q.mx << " " << q.my << " " << q.radius << " " << q.startwinkel << " "
              << q.endwinkel;
            return s.str();
        }
    }
    for (int32_t k = 0; k < x.elementanzahl(); ++k)
        if (x.reihenfolge[static_cast<std::size_t>(k)] != y.reihenfolge[static_cast<std::size_t>(k)]) {
            s << "order " << k;
            return s.str();
        }
    return {};
}

} // namespace schlichtglatt
