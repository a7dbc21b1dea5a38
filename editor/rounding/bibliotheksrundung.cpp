// Library fillets of single corners.
#include "bibliotheksrundung.h"

#include "geometrie.h"
#include "zev2.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rounding {

using editormodel::bogenref;
using editormodel::fangbogenref;

namespace {

// Acceptance of a fillet: trimmed elements and the fillet at least this long (model units), sweeps
// above the first and at most the second limit (radians).
constexpr double mindestlaenge = 0.02;
constexpr double mindestsweep = 0.0017;
constexpr double hoechstsweep = 3.14;
// Element ends lie at the corner point within this (x and y).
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
bool ameck(Pkt p, double x, double y) { return std::fabs(p.x - x) < ecktol && std::fabs(p.y - y) < ecktol; }

// One element of a library corner at the corner point K. The library takes the junction of its two
// elements where their ends meet closest; when they meet at both ends, it gets only the half of each
// element at K, so that it cannot round the other junction. Its answer is taken only when the far
// ends stayed where they were: then the end at K is the one it trimmed.
struct Seite {
    bool bogen = false;
    double w[5] = {};  // arc: centre x, y, radius, start, end (radians); line: x1, y1, x2, y2
    int amende = 0;    // 1 when K is the element's end (line x2, y2; arc end angle), 0 its start
    double fern = 0;   // arc: the whole arc's far angle

    Pkt anfang() const { return bogen ? kreispunkt(w[0], w[1], w[2], w[3]) : Pkt{w[0], w[1]}; }
    Pkt ende() const { return bogen ? kreispunkt(w[0], w[1], w[2], w[4]) : Pkt{w[2], w[3]}; }
    Pkt eckseite() const { return amende ? ende() : anfang(); }
    Pkt fernseite() const { return amende ? anfang() : ende(); }
};

// False when neither end of the element lies at K.
bool seite(const editormodel::Elementtabelle& t, int32_t ref, double x, double y, Seite& s) {
    s.bogen = ref >= bogenref;
    if (s.bogen) {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
        s.w[0] = b.mx, s.w[1] = b.my, s.w[2] = b.radius;
        s.w[3] = b.startwinkel * editormodel::gradzurad, s.w[4] = b.endwinkel * editormodel::gradzurad;
    } else {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        s.w[0] = l.x1, s.w[1] = l.y1, s.w[2] = l.x2, s.w[3] = l.y2;
    }
    if (ameck(s.anfang(), x, y))
        s.amende = 0;
    else if (ameck(s.ende(), x, y))
        s.amende = 1;
    else
        return false;
    if (s.bogen)
        s.fern = s.w[s.amende ? 3 : 4];
    return true;
}

// The half of the element at K.
void halbiere(Seite& s) {
    if (s.bogen) {
        const double mitte = s.w[3] + 0.5 * sweep(s.w[3], s.w[4]);
        (s.amende ? s.w[3] : s.w[4]) = mitte;
        return;
    }
    const double mx = 0.5 * (s.w[0] + s.w[2]), my = 0.5 * (s.w[1] + s.w[3]);
    (s.amende ? s.w[0] : s.w[2]) = mx;
    (s.amende ? s.w[1] : s.w[3]) = my;
}

// The library's answer `neu` for the element given as `s` (its whole form `voll`): refused unless the
// circle and the far end stayed; otherwise the whole element with the new end at K.
bool uebernimm(const Seite& s, const Seite& voll, const double* neu, Seite& aus) {
    Seite n = s;
    for (int k = 0; k < (s.bogen ? 5 : 4); ++k)
        n.w[k] = neu[k];
    if (s.bogen && (n.w[0] != s.w[0] || n.w[1] != s.w[1] || n.w[2] != s.w[2]))
        return false;
    if (!nah(n.fernseite(), s.fernseite()))
        return false;
    aus = n;
    if (s.bogen) {
        (aus.amende ? aus.w[3] : aus.w[4]) = voll.fern;
    } else {
        const Pkt f = voll.fernseite();
        (aus.amende ? aus.w[0] : aus.w[2]) = f.x;
        (aus.amende ? aus.w[1] : aus.w[3]) = f.y;
    }
    return true;
}

// The two sides of corner K as the library gets them: halves when the elements meet at both ends.
bool seiten(const editormodel::Elementtabelle& t, int32_t refa, int32_t refb, double x, double y, Seite& a,
            Seite& b) {
    if (!seite(t, refa, x, y, a) || !seite(t, refb, x, y, b))
        return false;
    const Pkt fa = a.fernseite(), fb = b.fernseite();
    if (std::fabs(fa.x - fb.x) < ecktol && std::fabs(fa.y - fb.y) < ecktol) {
        halbiere(a);
        halbiere(b);
    }
    return true;
}

// Both fillet ends lie at the trimmed ends at K, one on each element.
bool angeschlossen(Pkt fs, Pkt fe, const Seite& a, const Seite& b) {
    const Pkt ka = a.eckseite(), kb = b.eckseite();
    return (nah(fs, ka) && nah(fe, kb)) || (nah(fs, kb) && nah(fe, ka));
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

// The new fillet meets an element of the table anywhere but at its ends.
bool filletkreuztraster(const editormodel::Elementtabelle& t, const editorops::Boxraster& raster, double cx, double cy,
                        double rr, double f1, double f2) {
    std::vector<int32_t> kandidaten;
    raster.box(filletbox(cx, cy, rr, f1, f2), kandidaten);
    return filletkreuzt(t, kandidaten, cx, cy, rr, f1, f2, nullptr, 0);
}

editorops::Huelle elementbox(const editormodel::Elementtabelle& t, int32_t ref) {
    if (ref < bogenref) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        return editorops::linienhuelle(l.x1, l.y1, l.x2, l.y2, 0);
    }
    const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
    return editorops::bogenhuelle(b.mx, b.my, b.radius, b.startwinkel * editormodel::gradzurad,
                                  b.endwinkel * editormodel::gradzurad, 0);
}

void schreibebogen(editormodel::Bogen& b, const Seite& s) {
    b.mx = s.w[0];
    b.my = s.w[1];
    b.radius = s.w[2];
    b.startwinkel = s.w[3] * editormodel::radzugrad;
    b.endwinkel = s.w[4] * editormodel::radzugrad;
}

} // namespace

void rundkl(editormodel::Elementtabelle& t, int32_t linie, int32_t bogen, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen, double x, double y, const editorops::Boxraster& raster) {
    fehler = 1;
    if (!editormodel::platzfuer(t, 0, 1))
        return;
    Seite sb, sl;
    if (!seiten(t, bogenref + bogen, linie, x, y, sb, sl))
        return;
    Seite vb, vl;
    seite(t, bogenref + bogen, x, y, vb);
    seite(t, linie, x, y, vl);
    double B[5] = {sb.w[0], sb.w[1], sb.w[2], sb.w[3], sb.w[4]};
    double L[4] = {sl.w[0], sl.w[1], sl.w[2], sl.w[3]};
    double fcx = 0, fcy = 0, f1 = 0, f2 = 0;
    int16_t flag = 0;
    try {
        routinen.klrund(&B[0], &B[1], &B[2], &B[3], &B[4], &L[0], &L[1], &L[2], &L[3], &fcx, &fcy, &rr, &f1, &f2,
                        &flag);
    } catch (const geomlib::Ladefehler&) {
        return;
    }
    if (flag != 0 || !endlich({B[0], B[1], B[2], B[3], B[4], L[0], L[1], L[2], L[3], fcx, fcy, rr, f1, f2}))
        return;
    Seite nb, nl;
    if (!uebernimm(sb, vb, B, nb) || !uebernimm(sl, vl, L, nl))
        return;
    if (std::hypot(nl.w[2] - nl.w[0], nl.w[3] - nl.w[1]) < mindestlaenge || !bogentauglich(nb.w[2], nb.w[3], nb.w[4]) ||
        !bogentauglich(rr, f1, f2))
        return;
    if (!angeschlossen(kreispunkt(fcx, fcy, rr, f1), kreispunkt(fcx, fcy, rr, f2), nb, nl) ||
        filletkreuztraster(t, raster, fcx, fcy, rr, f1, f2))
        return;
    editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(bogen)];
    schreibebogen(b, nb);
    editormodel::Linie& l = t.linien[static_cast<std::size_t>(linie)];
    l.x1 = nl.w[0], l.y1 = nl.w[1], l.x2 = nl.w[2], l.y2 = nl.w[3];
    const editormodel::Bogen kopie = b;
    haengefillet(t, fcx, fcy, rr, f1, f2, kopie.kontur, kopie.objekt, kopie.marke);
    fehler = 0;
}

void rundkk(editormodel::Elementtabelle& t, int32_t bogenA, int32_t bogenB, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen, double x, double y, const editorops::Boxraster& raster) {
    fehler = 1;
    if (!editormodel::platzfuer(t, 0, 1))
        return;
    Seite sa, sb;
    if (!seiten(t, bogenA, bogenB, x, y, sa, sb))
        return;
    Seite va, vb;
    seite(t, bogenA, x, y, va);
    seite(t, bogenB, x, y, vb);
    double A[5] = {sa.w[0], sa.w[1], sa.w[2], sa.w[3], sa.w[4]};
    double B[5] = {sb.w[0], sb.w[1], sb.w[2], sb.w[3], sb.w[4]};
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
    Seite na, nb;
    if (!uebernimm(sa, va, A, na) || !uebernimm(sb, vb, B, nb))
        return;
    if (!bogentauglich(na.w[2], na.w[3], na.w[4]) || !bogentauglich(nb.w[2], nb.w[3], nb.w[4]) ||
        !bogentauglich(rr, f1, f2))
        return;
    if (!angeschlossen(kreispunkt(fcx, fcy, rr, f1), kreispunkt(fcx, fcy, rr, f2), na, nb) ||
        filletkreuztraster(t, raster, fcx, fcy, rr, f1, f2))
        return;
    schreibebogen(t.boegen[static_cast<std::size_t>(bogenA - bogenref)], na);
    schreibebogen(t.boegen[static_cast<std::size_t>(bogenB - bogenref)], nb);
    const editormodel::Bogen kopie = t.boegen[static_cast<std::size_t>(bogenA - bogenref)];
    haengefillet(t, fcx, fcy, rr, f1, f2, kopie.kontur, kopie.objekt, kopie.marke);
    fehler = 0;
}

void rundll(editormodel::Elementtabelle& t, int32_t linieA, int32_t linieB, double& rr, int16_t& fehler, double x,
            double y, const editorops::Boxraster& raster) {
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
    const bool f1beiA = nah(f1, {A.x1, A.y1}) && nah(f2, {B.x1, B.y1});
    if (!f1beiA && !(nah(f2, {A.x1, A.y1}) && nah(f1, {B.x1, B.y1})))
        return;
    if (filletkreuztraster(t, raster, cx, cy, rr, a1, a2))
        return;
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
                  const geomlib::Rundungsroutinen*& bibliothek, editorops::Boxraster& raster) {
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
    // The library is bound at the first arc corner, the intersection library at the first test of a
    // fillet; a library that cannot be loaded leaves the corner to the general rounding.
    try {
        if ((abogen || bbogen) && !bibliothek)
            bibliothek = &geomlib::rundung();
        if (abogen && bbogen)
            rundkk(t, b, a, rr, fehler, *bibliothek, ecke.x, ecke.y, raster);
        else if (abogen)
            rundkl(t, b, a - bogenref, rr, fehler, *bibliothek, ecke.x, ecke.y, raster);
        else if (bbogen)
            rundkl(t, a, b - bogenref, rr, fehler, *bibliothek, ecke.x, ecke.y, raster);
        else
            rundll(t, b, a, rr, fehler, ecke.x, ecke.y, raster);
    } catch (const geomlib::Ladefehler&) {
        return;
    }
    if (fehler != 0)
        return;
    ecke.wahl = 0;
    // The trimmed elements lie inside their old boxes; the fillet is new.
    const int32_t fillet = bogenref + t.boegenanzahl - 1;
    raster.fuegeein(fillet, elementbox(t, fillet));
}

} // namespace

editorops::Boxraster elementraster(const editormodel::Elementtabelle& t) {
    std::vector<editorops::Boxraster::Element> boxen;
    boxen.reserve(static_cast<std::size_t>(t.elementanzahl()));
    for (int32_t j = 0; j < t.linienanzahl; ++j)
        boxen.push_back({j, elementbox(t, j)});
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        boxen.push_back({bogenref + k, elementbox(t, bogenref + k)});
    return editorops::Boxraster(boxen);
}

void rundecken(editormodel::Modell& m, Bibliothekseinstellung& e, const geomlib::Rundungsroutinen* routinen) {
    e.eckwinkeltol = standardwinkeltol;
    e.markeranzeige = 0;
    const geomlib::Rundungsroutinen* bibliothek = routinen;
    editorops::Boxraster raster = elementraster(m.tabelle);
    for (int32_t i = 0; i < m.eckenanzahl; ++i)
        rundeeintrag(m, e, i, bibliothek, raster);
    e.eckwinkeltol = standardwinkeltol;
}

void rundecke(editormodel::Modell& m, Bibliothekseinstellung& e, int32_t k, const geomlib::Rundungsroutinen* routinen,
              editorops::Boxraster* raster) {
    e.eckwinkeltol = standardwinkeltol;
    e.markeranzeige = 0;
    const geomlib::Rundungsroutinen* bibliothek = routinen;
    if (k >= 0 && k < m.eckenanzahl) {
        if (raster) {
            rundeeintrag(m, e, k, bibliothek, *raster);
        } else {
            editorops::Boxraster eigenes = elementraster(m.tabelle);
            rundeeintrag(m, e, k, bibliothek, eigenes);
        }
    }
    e.eckwinkeltol = standardwinkeltol;
}

} // namespace rounding
