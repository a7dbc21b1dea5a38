// Library fillets of single corners.
#include "bibliotheksrundung.h"

#include "geometrie.h"
#include "zev2.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace rounding {

using editormodel::bogenref;
using editormodel::fangbogenref;

namespace {

// Acceptance of a fillet: trimmed elements and the fillet at least this long (model units), sweeps
// above the first and at most the second limit (radians).
constexpr double mindestlaenge = 0.02;
constexpr double mindestsweep = 0.0017;
constexpr double hoechstsweep = 3.14;
// Corner point of the line pair: ends within this (x and y).
constexpr double ecktol = 0.001;
// The fillet's ends must lie this close to the ends of the trimmed elements (model units): a fillet
// that does not join them would open the contour.
constexpr double anschlusstol = 1e-6;
// Angle tolerance of the corner search the pass leaves set, degrees.
constexpr double standardwinkeltol = 0.1;

bool endlich(std::initializer_list<double> w) {
    for (double v : w)
        if (!std::isfinite(v))
            return false;
    return true;
}

double sweep(double a1, double a2) {
    double s = 0;
    editormodel::bogenwinkel(a1, a2, s);
    return s;
}

bool bogentauglich(double r, double a1, double a2) {
    const double s = sweep(a1, a2);
    return s > mindestsweep && s <= hoechstsweep && r * s >= mindestlaenge;
}

struct Pkt {
    double x, y;
};
Pkt kreispunkt(double cx, double cy, double r, double w) { return {cx + r * std::cos(w), cy + r * std::sin(w)}; }
bool nah(Pkt a, Pkt b) { return std::hypot(a.x - b.x, a.y - b.y) <= anschlusstol; }

// Both fillet ends lie at an end of one of the elements, one at each.
bool angeschlossen(Pkt fs, Pkt fe, Pkt a1, Pkt a2, Pkt b1, Pkt b2) {
    const bool sa = nah(fs, a1) || nah(fs, a2);
    const bool sb = nah(fs, b1) || nah(fs, b2);
    const bool ea = nah(fe, a1) || nah(fe, a2);
    const bool eb = nah(fe, b1) || nah(fe, b2);
    return (sa && eb) || (sb && ea);
}

bool haengefillet(editormodel::Elementtabelle& t, double cx, double cy, double rr, double f1, double f2,
                  int16_t kontur, int16_t objekt, int16_t marke) {
    editormodel::Bogen b;
    b.mx = cx;
    b.my = cy;
    b.radius = rr;
    b.startwinkel = f1 * editormodel::radzugrad;
    b.endwinkel = f2 * editormodel::radzugrad;
    b.kontur = kontur;
    b.objekt = objekt;
    b.marke = marke;
    return editormodel::haengebogen(t, b);
}

} // namespace

void rundkl(editormodel::Elementtabelle& t, int32_t linie, int32_t bogen, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen) {
    fehler = 1;
    if (!editormodel::platzfuer(t, 0, 1))
        return;
    const editormodel::Bogen& b0 = t.boegen[static_cast<std::size_t>(bogen)];
    const editormodel::Linie& l0 = t.linien[static_cast<std::size_t>(linie)];
    double cx = b0.mx, cy = b0.my, r = b0.radius;
    double a1 = b0.startwinkel * editormodel::gradzurad, a2 = b0.endwinkel * editormodel::gradzurad;
    double x1 = l0.x1, y1 = l0.y1, x2 = l0.x2, y2 = l0.y2;
    double fcx = 0, fcy = 0, f1 = 0, f2 = 0;
    int16_t flag = 0;
    try {
        routinen.klrund(&cx, &cy, &r, &a1, &a2, &x1, &y1, &x2, &y2, &fcx, &fcy, &rr, &f1, &f2, &flag);
    } catch (const geomlib::Ladefehler&) {
        return;
    }
    if (flag != 0 || !endlich({cx, cy, r, a1, a2, x1, y1, x2, y2, fcx, fcy, rr, f1, f2}))
        return;
    if (std::hypot(x2 - x1, y2 - y1) < mindestlaenge || !bogentauglich(r, a1, a2) || !bogentauglich(rr, f1, f2))
        return;
    if (!angeschlossen(kreispunkt(fcx, fcy, rr, f1), kreispunkt(fcx, fcy, rr, f2), kreispunkt(cx, cy, r, a1),
                       kreispunkt(cx, cy, r, a2), {x1, y1}, {x2, y2}))
        return;
    editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(bogen)];
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = a1 * editormodel::radzugrad;
    b.endwinkel = a2 * editormodel::radzugrad;
    editormodel::Linie& l = t.linien[static_cast<std::size_t>(linie)];
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    const editormodel::Bogen kopie = b;
    haengefillet(t, fcx, fcy, rr, f1, f2, kopie.kontur, kopie.objekt, kopie.marke);
    fehler = 0;
}

void rundkk(editormodel::Elementtabelle& t, int32_t bogenA, int32_t bogenB, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen) {
    fehler = 1;
    if (!editormodel::platzfuer(t, 0, 1))
        return;
    const std::size_t ia = static_cast<std::size_t>(bogenA - bogenref);
    const std::size_t ib = static_cast<std::size_t>(bogenB - bogenref);
    const editormodel::Bogen& A0 = t.boegen[ia];
    const editormodel::Bogen& B0 = t.boegen[ib];
    double A[5] = {A0.mx, A0.my, A0.radius, A0.startwinkel * editormodel::gradzurad,
                   A0.endwinkel * editormodel::gradzurad};
    double B[5] = {B0.mx, B0.my, B0.radius, B0.startwinkel * editormodel::gradzurad,
                   B0.endwinkel * editormodel::gradzurad};
    double fcx = 0, fcy = 0, f1 = 0, f2 = 0, d = 0;
    int16_t typ = 0;
    int16_t flag = 0;
    try {
        routinen.gettyp2(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &typ, &d);
        flag = typ;
        routinen.sround22x(&A[0], &A[1], &A[2], &A[3], &A[4], &B[0], &B[1], &B[2], &B[3], &B[4], &fcx, &fcy, &rr,
                           &f1, &f2, &flag);
    } catch (const geomlib::Ladefehler&) {
        return;
    }
    if (flag != 0 || !endlich({A[0], A[1], A[2], A[3], A[4], B[0], B[1], B[2], B[3], B[4], fcx, fcy, rr, f1, f2}))
        return;
    if (!bogentauglich(A[2], A[3], A[4]) || !bogentauglich(B[2], B[3], B[4]) || !bogentauglich(rr, f1, f2))
        return;
    if (!angeschlossen(kreispunkt(fcx, fcy, rr, f1), kreispunkt(fcx, fcy, rr, f2), kreispunkt(A[0], A[1], A[2], A[3]),
                       kreispunkt(A[0], A[1], A[2], A[4]), kreispunkt(B[0], B[1], B[2], B[3]),
                       kreispunkt(B[0], B[1], B[2], B[4])))
        return;
    for (auto [i, w] : {std::pair{ia, A}, std::pair{ib, B}}) {
        editormodel::Bogen& b = t.boegen[i];
        b.mx = w[0];
        b.my = w[1];
        b.radius = w[2];
        b.startwinkel = w[3] * editormodel::radzugrad;
        b.endwinkel = w[4] * editormodel::radzugrad;
    }
    const editormodel::Bogen kopie = t.boegen[ia];
    haengefillet(t, fcx, fcy, rr, f1, f2, kopie.kontur, kopie.objekt, kopie.marke);
    fehler = 0;
}

void rundll(editormodel::Elementtabelle& t, int32_t linieA, int32_t linieB, double& rr, int16_t& fehler, double x,
            double y) {
    fehler = 1;
    if (!editormodel::platzfuer(t, 0, 1))
        return;
    editormodel::Linie A = t.linien[static_cast<std::size_t>(linieA)];
    editormodel::Linie B = t.linien[static_cast<std::size_t>(linieB)];
    for (editormodel::Linie* l : {&A, &B})
        if (std::fabs(l->x2 - x) < ecktol && std::fabs(l->y2 - y) < ecktol) {
            std::swap(l->x1, l->x2);
            std::swap(l->y1, l->y2);
        }
    if (std::fabs(A.x1 - B.x1) > ecktol || std::fabs(A.y1 - B.y1) > ecktol)
        return;
    double cx = 0, cy = 0, a1 = 0, a2 = 0, dw = 0;
    int16_t err = 0, modus = 0;
    zev2_roundl(&A.x1, &A.y1, &A.x2, &A.y2, &B.x1, &B.y1, &B.x2, &B.y2, &rr, &cx, &cy, &a1, &a2, &err, &dw, &modus);
    if (err != 0 || !endlich({A.x1, A.y1, B.x1, B.y1, cx, cy, rr, a1, a2}))
        return;
    if (std::hypot(A.x2 - A.x1, A.y2 - A.y1) < mindestlaenge || std::hypot(B.x2 - B.x1, B.y2 - B.y1) < mindestlaenge ||
        !bogentauglich(rr, a1, a2))
        return;
    // The line fillet reckons with a pi of ten digits: its ends miss the moved starts by about 1e-9.
    // The starts go onto the fillet's ends, so that the contour is joined exactly.
    const Pkt f1 = kreispunkt(cx, cy, rr, a1);
    const Pkt f2 = kreispunkt(cx, cy, rr, a2);
    if (!angeschlossen(f1, f2, {A.x1, A.y1}, {A.x1, A.y1}, {B.x1, B.y1}, {B.x1, B.y1}))
        return;
    const bool f1beiA = std::hypot(f1.x - A.x1, f1.y - A.y1) <= anschlusstol;
    const Pkt fa = f1beiA ? f1 : f2;
    const Pkt fb = f1beiA ? f2 : f1;
    A.x1 = fa.x, A.y1 = fa.y;
    B.x1 = fb.x, B.y1 = fb.y;
    t.linien[static_cast<std::size_t>(linieA)] = A;
    t.linien[static_cast<std::size_t>(linieB)] = B;
    haengefillet(t, cx, cy, rr, a1, a2, B.kontur, B.objekt, B.marke);
    fehler = 0;
}

namespace {

void rundeeintrag(editormodel::Modell& m, const Bibliothekseinstellung& e, int32_t i,
                  const geomlib::Rundungsroutinen*& bibliothek) {
    editormodel::Eckpunkt& ecke = m.eckenliste[static_cast<std::size_t>(i)];
    if (ecke.wahl != 1)
        return;
    const int32_t a = ecke.refa;
    const int32_t b = ecke.refb;
    if (a < 0 || b < 0 || a >= fangbogenref || b >= fangbogenref)
        return;
    double rr = e.rundradius;
    int16_t fehler = 1;
    editormodel::Elementtabelle& t = m.tabelle;
    const bool abogen = a >= bogenref;
    const bool bbogen = b >= bogenref;
    if ((abogen || bbogen) && !bibliothek) {
        // The library is bound at the first arc corner; a library that cannot be loaded leaves
        // the arc corners to the general rounding.
        try {
            bibliothek = &geomlib::rundung();
        } catch (const geomlib::Ladefehler&) {
            return;
        }
    }
    if (abogen && bbogen)
        rundkk(t, b, a, rr, fehler, *bibliothek);
    else if (abogen)
        rundkl(t, b, a - bogenref, rr, fehler, *bibliothek);
    else if (bbogen)
        rundkl(t, a, b - bogenref, rr, fehler, *bibliothek);
    else
        rundll(t, b, a, rr, fehler, ecke.x, ecke.y);
    if (fehler == 0)
        ecke.wahl = 0;
}

} // namespace

void rundecken(editormodel::Modell& m, Bibliothekseinstellung& e, const geomlib::Rundungsroutinen* routinen) {
    e.eckwinkeltol = standardwinkeltol;
    e.markeranzeige = 0;
    const geomlib::Rundungsroutinen* bibliothek = routinen;
    for (int32_t i = 0; i < m.eckenanzahl; ++i)
        rundeeintrag(m, e, i, bibliothek);
    e.eckwinkeltol = standardwinkeltol;
}

void rundecke(editormodel::Modell& m, Bibliothekseinstellung& e, int32_t k, const geomlib::Rundungsroutinen* routinen) {
    e.eckwinkeltol = standardwinkeltol;
    e.markeranzeige = 0;
    const geomlib::Rundungsroutinen* bibliothek = routinen;
    if (k >= 0 && k < m.eckenanzahl)
        rundeeintrag(m, e, k, bibliothek);
    e.eckwinkeltol = standardwinkeltol;
}

} // namespace rounding
