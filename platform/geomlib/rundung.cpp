// geomlib, rounding routines: the kind of a junction of an arc and a line or of two arcs, fillet
// arcs of a given or a chosen radius between them, and reshapes that make two elements run into each
// other without a bend.
//
// Every fillet is built the same way. The path runs from the first element's far end through the
// junction J to the second element's far end; it turns left or right at J. The fillet's centre lies
// on that side of the path at the fillet radius from both elements: an intersection of the line's
// parallel or of the arc's concentric circle (R - rr on the arc's centre side, R + rr on the other)
// with the other element's offset. A candidate counts when both tangent points lie inside their
// elements and the fillet, run from the first to the second tangent point, runs the same way as the
// elements there. The tangent points are exact: the arc keeps centre, radius and far angle, the line
// its far end, and the junction end of each becomes the fillet's end point (or the point of the arc
// in the fillet end's direction).
//
// Reshapes replace an arc by the circle through its far end that leaves the junction in a chosen
// direction. A routine that fails writes nothing and sets its flag to 1.
#include "geomlib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double zweipi = 6.283185307179586;
// Model units: two ends meet when they are this close in x and in y.
constexpr double endtoleranz = 0.001;
// Model units: the fillet's ends must lie this close to the trimmed elements' ends.
constexpr double anschlusstoleranz = 1e-9;
// Cross products of unit directions at most this large count as no turn at all.
constexpr double knicktoleranz = 1e-12;
// A tangent point this part of an element's length from one of its ends lies no longer inside it.
constexpr double innentoleranz = 1e-12;
// Reshaped arcs with a larger radius than this are straight: refused.
constexpr double groesterradius = 1e7;
// Chosen-radius fillets: halvings of the starting radius before giving up.
constexpr int halbierungen = 40;
// Chosen-radius fillets keep at least this part of each arc's sweep.
constexpr double restanteil = 0.5;
// A careful reshape keeps each new radius within this factor of the old one.
constexpr double radiusfaktor = 2.0;

struct Punkt {
    double x = 0, y = 0;
};

Punkt operator+(Punkt a, Punkt b) { return {a.x + b.x, a.y + b.y}; }
Punkt operator-(Punkt a, Punkt b) { return {a.x - b.x, a.y - b.y}; }
Punkt operator*(double s, Punkt a) { return {s * a.x, s * a.y}; }
double punktprodukt(Punkt a, Punkt b) { return a.x * b.x + a.y * b.y; }
double kreuz(Punkt a, Punkt b) { return a.x * b.y - a.y * b.x; }
double laenge(Punkt a) { return std::hypot(a.x, a.y); }
Punkt links(Punkt a) { return {-a.y, a.x}; }

bool endlich(double v) { return std::isfinite(v); }
bool endlich(Punkt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double falte(double a) {
    double w = std::fmod(a, zweipi);
    if (w < 0)
        w += zweipi;
    if (w >= zweipi)
        w = 0;
    return w;
}

double richtung(Punkt von, Punkt nach) { return falte(std::atan2(nach.y - von.y, nach.x - von.x)); }

// Counter-clockwise turn from a to b in [0, 2 pi).
double gegenuhr(double a, double b) { return falte(b - a); }

Punkt kreispunkt(Punkt z, double r, double w) { return {z.x + r * std::cos(w), z.y + r * std::sin(w)}; }

// One element of a junction: a line or an arc, which of its ends is the junction, and its role:
// the first element of a pair arrives at the junction, the second leaves it.
struct Element {
    bool bogen = false;
    Punkt p1, p2;                         // line
    Punkt z;                              // arc
    double r = 0, a1 = 0, a2 = 0;         // arc
    bool amanfang = false;                // junction at the start (line p1, arc a1)
    bool erstes = true;                   // arrives at the junction

    Punkt anfang() const { return bogen ? kreispunkt(z, r, a1) : p1; }
    Punkt ende() const { return bogen ? kreispunkt(z, r, a2) : p2; }
    Punkt knoten() const { return amanfang ? anfang() : ende(); }
    Punkt fern() const { return amanfang ? ende() : anfang(); }
    double knotenwinkel() const { return amanfang ? a1 : a2; }
    double fernwinkel() const { return amanfang ? a2 : a1; }
    // +1 when the path runs counter-clockwise over the arc.
    int umlauf() const { return (erstes != amanfang) ? 1 : -1; }
    double bogenlaenge() const {
        const double s = gegenuhr(a1, a2);
        return r * (s == 0 ? zweipi : s);
    }
    // Direction of the path at point q of the element (unit).
    Punkt lauf(Punkt q) const {
        if (bogen) {
            const Punkt t = links((1.0 / r) * (q - z));
            return static_cast<double>(umlauf()) * t;
        }
        const Punkt d = erstes ? knoten() - fern() : fern() - knoten();
        return (1.0 / laenge(d)) * d;
    }
    bool gesund() const {
        if (bogen)
            return endlich(z) && endlich(r) && endlich(a1) && endlich(a2) && r > 0;
        return endlich(p1) && endlich(p2) && laenge(p2 - p1) > 0;
    }
};

Element bogenelement(const double* b) {
    Element e;
    e.bogen = true;
    e.z = {b[0], b[1]};
    e.r = b[2];
    e.a1 = b[3];
    e.a2 = b[4];
    return e;
}

Element linienelement(const double* l) {
    Element e;
    e.p1 = {l[0], l[1]};
    e.p2 = {l[2], l[3]};
    return e;
}

bool treffen(Punkt a, Punkt b) { return std::fabs(a.x - b.x) < endtoleranz && std::fabs(a.y - b.y) < endtoleranz; }

// Finds the junction of e1 (arriving) and e2 (leaving): the closest pair of meeting ends.
bool knotensuchen(Element& e1, Element& e2) {
    if (!e1.gesund() || !e2.gesund())
        return false;
    // Tried in the order end-start, end-end, start-start, start-end; the closest pair wins.
    const Punkt ende1[2] = {e1.ende(), e1.anfang()};
    const Punkt ende2[2] = {e2.anfang(), e2.ende()};
    double best = -1;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k) {
            if (!treffen(ende1[i], ende2[k]))
                continue;
            const double d = laenge(ende1[i] - ende2[k]);
            if (best < 0 || d < best) {
                best = d;
                e1.amanfang = i == 1;
                e2.amanfang = k == 0;
            }
        }
    e1.erstes = true;
    e2.erstes = false;
    return best >= 0;
}

// Turn at the junction: sign (+1 left, -1 right, 0 none) and bend in [0, pi].
struct Knick {
    int seite = 0;
    double winkel = 0;
};

Knick knick(const Element& e1, const Element& e2) {
    const Punkt t1 = e1.lauf(e1.knoten());
    const Punkt t2 = e2.lauf(e2.knoten());
    const double k = kreuz(t1, t2);
    Knick ergebnis;
    ergebnis.winkel = std::atan2(std::fabs(k), punktprodukt(t1, t2));
    ergebnis.seite = k > knicktoleranz ? 1 : (k < -knicktoleranz ? -1 : 0);
    return ergebnis;
}

// Part of the way from the far end to the junction at which q lies (arcs: by angle), or -1 when q
// does not lie strictly inside the element.
double anteil(const Element& e, Punkt q) {
    double t = 0;
    if (e.bogen) {
        const double w = richtung(e.z, q);
        const double fw = e.fernwinkel();
        const double kw = e.knotenwinkel();
        const bool gegen = (e.umlauf() == 1) == e.erstes;  // far to junction counter-clockwise
        double gesamt = gegen ? gegenuhr(fw, kw) : gegenuhr(kw, fw);
        if (gesamt == 0)
            gesamt = zweipi;
        t = (gegen ? gegenuhr(fw, w) : gegenuhr(w, fw)) / gesamt;
    } else {
        const Punkt f = e.fern();
        const Punkt d = e.knoten() - f;
        t = punktprodukt(q - f, d) / punktprodukt(d, d);
    }
    return (t > innentoleranz && t < 1 - innentoleranz) ? t : -1;
}

// Fillet result: the trimmed elements and the fillet (counter-clockwise).
struct Ausrundung {
    Element e1, e2;
    Punkt c;
    double rr = 0, fa1 = 0, fa2 = 0;
    double t1 = 0, t2 = 0;  // where the tangent points lie (part from the far end)
};

// The element trimmed to the fillet, whose end in the direction f from the centre c is its new
// junction end; ft the fillet's point there.
Element getrimmt(const Element& e, Punkt c, double rr, double f, Punkt& ft) {
    Element n = e;
    ft = kreispunkt(c, rr, f);
    if (e.bogen) {
        const double g = falte(richtung(e.z, ft));
        (e.amanfang ? n.a1 : n.a2) = g;
    } else {
        (e.amanfang ? n.p1 : n.p2) = ft;
    }
    return n;
}

// Up to two centre candidates on the offsets of both elements at side s.
struct Kandidaten {
    Punkt p[2];
    int anzahl = 0;
};

struct Versatz {
    bool kreis = false;
    Punkt a, d;        // line: a point and the unit direction
    Punkt z;           // circle
    double r = 0;
};

bool versatz(const Element& e, int s, double rr, Versatz& v) {
    if (e.bogen) {
        v.kreis = true;
        v.z = e.z;
        v.r = (s == e.umlauf()) ? e.r - rr : e.r + rr;
        return v.r > 0;
    }
    const Punkt d = e.lauf(e.knoten());
    v.d = d;
    v.a = e.knoten() + (static_cast<double>(s) * rr) * links(d);
    return true;
}

void schneide(const Versatz& u, const Versatz& v, Kandidaten& k) {
    if (!u.kreis && !v.kreis)
        return;
    if (u.kreis && v.kreis) {
        const Punkt d = v.z - u.z;
        const double dd = laenge(d);
        if (dd == 0)
            return;
        const double a = (u.r * u.r - v.r * v.r + dd * dd) / (2 * dd);
        const double h2 = u.r * u.r - a * a;
        if (h2 < 0)
            return;
        const double h = std::sqrt(h2);
        const Punkt e = (1.0 / dd) * d;
        const Punkt m = u.z + a * e;
        k.p[k.anzahl++] = m + h * links(e);
        if (h > 0)
            k.p[k.anzahl++] = m - h * links(e);
        return;
    }
    const Versatz& g = u.kreis ? v : u;
    const Versatz& c = u.kreis ? u : v;
    const double t = punktprodukt(c.z - g.a, g.d);
    const Punkt fuss = g.a + t * g.d;
    const double abstand2 = punktprodukt(c.z - fuss, c.z - fuss);
    const double h2 = c.r * c.r - abstand2;
    if (h2 < 0)
        return;
    const double h = std::sqrt(h2);
    k.p[k.anzahl++] = fuss + h * g.d;
    if (h > 0)
        k.p[k.anzahl++] = fuss - h * g.d;
}

// Direction from the centre c to the tangent point on e.
double tangentenwinkel(const Element& e, int s, Punkt c) {
    if (e.bogen) {
        const double g = richtung(e.z, c);
        const bool aussen = s != e.umlauf();  // offset R + rr: the element lies between its centre and c
        return aussen ? falte(g + pi) : g;
    }
    const Punkt n = static_cast<double>(-s) * links(e.lauf(e.knoten()));
    return falte(std::atan2(n.y, n.x));
}

// The fillet of radius rr between e1 and e2 (junction known). False when there is none.
bool ausrunden(const Element& e1, const Element& e2, double rr, Ausrundung& a) {
    if (!(rr > 0) || !endlich(rr))
        return false;
    const Knick kn = knick(e1, e2);
    if (kn.seite == 0)
        return false;
    const int s = kn.seite;
    Versatz v1, v2;
    if (!versatz(e1, s, rr, v1) || !versatz(e2, s, rr, v2))
        return false;
    Kandidaten k;
    schneide(v1, v2, k);
    const Punkt j = e1.knoten();
    bool gefunden = false;
    double bestabstand = 0;
    for (int i = 0; i < k.anzahl; ++i) {
        const Punkt c = k.p[i];
        if (!endlich(c))
            continue;
        const double f1 = tangentenwinkel(e1, s, c);
        const double f2 = tangentenwinkel(e2, s, c);
        Punkt t1, t2;
        const Element n1 = getrimmt(e1, c, rr, f1, t1);
        const Element n2 = getrimmt(e2, c, rr, f2, t2);
        const double q1 = anteil(e1, t1);
        const double q2 = anteil(e2, t2);
        if (q1 < 0 || q2 < 0)
            continue;
        // The fillet runs on the way of the path at both tangent points.
        const Punkt r1 = static_cast<double>(s) * links((1.0 / rr) * (t1 - c));
        const Punkt r2 = static_cast<double>(s) * links((1.0 / rr) * (t2 - c));
        if (punktprodukt(r1, e1.lauf(t1)) <= 0 || punktprodukt(r2, e2.lauf(t2)) <= 0)
            continue;
        const double abstand = laenge(t1 - j) + laenge(t2 - j);
        if (gefunden && abstand >= bestabstand)
            continue;
        // The trimmed ends meet the fillet.
        if (laenge(n1.knoten() - t1) > anschlusstoleranz || laenge(n2.knoten() - t2) > anschlusstoleranz)
            continue;
        gefunden = true;
        bestabstand = abstand;
        a.e1 = n1;
        a.e2 = n2;
        a.c = c;
        a.rr = rr;
        a.fa1 = s > 0 ? f1 : f2;
        a.fa2 = s > 0 ? f2 : f1;
        a.t1 = q1;
        a.t2 = q2;
    }
    if (!gefunden)
        return false;
    return endlich(a.c) && endlich(a.fa1) && endlich(a.fa2) && endlich(a.e1.knoten()) && endlich(a.e2.knoten());
}

// The arc through p that leaves the junction j in the unit direction d (centre on the normal at j),
// stored counter-clockwise. False when p lies on the tangent or the arc would be all but straight.
bool bogendurch(Punkt j, Punkt d, Punkt p, Element& b) {
    const Punkt n = links(d);
    const Punkt v = p - j;
    const double nenner = 2 * punktprodukt(n, v);
    const double lv = laenge(v);
    if (!(lv > 0) || std::fabs(nenner) <= knicktoleranz * lv)
        return false;
    const double s = punktprodukt(v, v) / nenner;
    if (!endlich(s) || std::fabs(s) > groesterradius)
        return false;
    b.bogen = true;
    b.z = j + s * n;
    b.r = std::fabs(s);
    const double wj = richtung(b.z, j);
    const double wp = richtung(b.z, p);
    if (s > 0) {
        b.a1 = wj;
        b.a2 = wp;
    } else {
        b.a1 = wp;
        b.a2 = wj;
    }
    return endlich(b.z) && endlich(b.r) && b.a1 != b.a2;
}

void schreibebogen(const Element& e, double* b) {
    b[0] = e.z.x;
    b[1] = e.z.y;
    b[2] = e.r;
    b[3] = e.a1;
    b[4] = e.a2;
}

void schreibelinie(const Element& e, double* l) {
    l[0] = e.p1.x;
    l[1] = e.p1.y;
    l[2] = e.p2.x;
    l[3] = e.p2.y;
}

// Type of a pair of arcs (see geomlib.h); 0 when they have no junction.
int16_t paartyp(Element& a, Element& b, double& winkel) {
    winkel = 0;
    if (!knotensuchen(a, b))
        return 0;
    const Knick kn = knick(a, b);
    winkel = kn.winkel;
    const int s = kn.seite == 0 ? 1 : kn.seite;
    const int oa = a.umlauf();
    const int ob = b.umlauf();
    int16_t betrag = 0;
    if (oa != ob)
        betrag = 4;  // an S-bend: start to start or end to end
    else if (s != oa)
        betrag = 3;  // one sense, the junction turns against both arcs
    else
        betrag = a.amanfang ? 2 : 1;  // one sense and with them: A's end to B's start (1) or the reverse
    return static_cast<int16_t>(s * betrag);
}

enum class Umformung { behalteA, winkelhalbierende, behalteB, vorsichtig, kurzbleibt, langbleibt };

bool umformen(double* A, double* B, Umformung art) {
    Element a = bogenelement(A);
    Element b = bogenelement(B);
    if (!knotensuchen(a, b))
        return false;
    const Punkt ta = a.lauf(a.knoten());
    const Punkt tb = b.lauf(b.knoten());
    bool haltea = false;
    bool halteb = false;
    switch (art) {
    case Umformung::behalteA: haltea = true; break;
    case Umformung::behalteB: halteb = true; break;
    case Umformung::kurzbleibt: (a.bogenlaenge() <= b.bogenlaenge() ? haltea : halteb) = true; break;
    case Umformung::langbleibt: (a.bogenlaenge() > b.bogenlaenge() ? haltea : halteb) = true; break;
    default: break;
    }
    Punkt d;
    Punkt j;
    if (haltea) {
        d = ta;
        j = a.knoten();
    } else if (halteb) {
        d = tb;
        j = b.knoten();
    } else {
        const Punkt summe = ta + tb;
        const double l = laenge(summe);
        if (!(l > 0))
            return false;
        d = (1.0 / l) * summe;
        j = a.knoten();
    }
    Element na = a;
    Element nb = b;
    if (!haltea && !bogendurch(j, -1.0 * d, a.fern(), na))
        return false;
    if (!halteb && !bogendurch(j, d, b.fern(), nb))
        return false;
    if (art == Umformung::vorsichtig)
        for (const auto& [alt, neu] : {std::pair{a, na}, std::pair{b, nb}})
            if (neu.r > radiusfaktor * alt.r || neu.r < alt.r / radiusfaktor)
                return false;
    for (Element* e : {&na, &nb}) {
        e->a1 = falte(e->a1);
        e->a2 = falte(e->a2);
    }
    if (!haltea)
        schreibebogen(na, A);
    if (!halteb)
        schreibebogen(nb, B);
    return true;
}

// Fillet of radius rr between two arcs, written back on success.
bool bogenausrundung(double* A, double* B, double rr, double* fcx, double* fcy, double* fa1, double* fa2,
                     double mindestrest) {
    Element a = bogenelement(A);
    Element b = bogenelement(B);
    if (!knotensuchen(a, b))
        return false;
    Ausrundung r;
    if (!ausrunden(a, b, rr, r))
        return false;
    // Both parts are measured from the far end: the part of each arc that stays.
    if (r.t1 < mindestrest || r.t2 < mindestrest)
        return false;
    schreibebogen(r.e1, A);
    schreibebogen(r.e2, B);
    *fcx = r.c.x;
    *fcy = r.c.y;
    *fa1 = r.fa1;
    *fa2 = r.fa2;
    return true;
}

bool gewaehlteausrundung(double* A, double* B, double* F) {
    const double ra = A[2];
    const double rb = B[2];
    double rr = std::min(ra, rb);
    if (!(rr > 0) || !endlich(rr))
        return false;
    for (int i = 0; i <= halbierungen; ++i, rr *= 0.5) {
        double cx = 0, cy = 0, f1 = 0, f2 = 0;
        if (bogenausrundung(A, B, rr, &cx, &cy, &f1, &f2, restanteil)) {
            F[0] = cx;
            F[1] = cy;
            F[2] = rr;
            F[3] = f1;
            F[4] = f2;
            return true;
        }
    }
    return false;
}


void gewaehlt(double* cx1, double* cy1, double* r1, double* a11, double* a12, double* cx2, double* cy2,
              double* r2, double* a21, double* a22, double* fcx, double* fcy, double* fr, double* fa1,
              double* fa2, int16_t* flag, bool nurtyp12) {
    const int16_t typ = *flag;
    *flag = 1;
    if (typ == 0 || (nurtyp12 && std::abs(typ) > 2))
        return;
    double A[5] = {*cx1, *cy1, *r1, *a11, *a12};
    double B[5] = {*cx2, *cy2, *r2, *a21, *a22};
    double F[5] = {};
    if (!gewaehlteausrundung(A, B, F))
        return;
    *cx1 = A[0], *cy1 = A[1], *r1 = A[2], *a11 = A[3], *a12 = A[4];
    *cx2 = B[0], *cy2 = B[1], *r2 = B[2], *a21 = B[3], *a22 = B[4];
    *fcx = F[0], *fcy = F[1], *fr = F[2], *fa1 = F[3], *fa2 = F[4];
    *flag = 0;
}

void fest(double* cx1, double* cy1, double* r1, double* a11, double* a12, double* cx2, double* cy2, double* r2,
          double* a21, double* a22, double* fcx, double* fcy, double* rr, double* fa1, double* fa2, int16_t* flag,
          bool typnullerlaubt) {
    const int16_t typ = *flag;
    *flag = 1;
    if (typ == 0 && !typnullerlaubt)
        return;
    double A[5] = {*cx1, *cy1, *r1, *a11, *a12};
    double B[5] = {*cx2, *cy2, *r2, *a21, *a22};
    if (!bogenausrundung(A, B, *rr, fcx, fcy, fa1, fa2, 0))
        return;
    *cx1 = A[0], *cy1 = A[1], *r1 = A[2], *a11 = A[3], *a12 = A[4];
    *cx2 = B[0], *cy2 = B[1], *r2 = B[2], *a21 = B[3], *a22 = B[4];
    *flag = 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void getkl2(double* cx, double* cy, double* r, double* a1, double* a2,
                                                   double* x1, double* y1, double* x2, double* y2, int16_t* typ,
                                                   double* winkel) {
    const double arc[5] = {*cx, *cy, *r, *a1, *a2};
    const double lin[4] = {*x1, *y1, *x2, *y2};
    Element b = bogenelement(arc);
    Element l = linienelement(lin);
    *typ = 0;
    *winkel = 0;
    if (!knotensuchen(b, l))
        return;
    const Knick kn = knick(b, l);
    if (!endlich(kn.winkel))
        return;
    *typ = 1;
    *winkel = kn.winkel;
}

__attribute__((visibility("default"))) void kliner(double* cx, double* cy, double* r, double* a1, double* a2,
                                                   double* x1, double* y1, double* x2, double* y2, int16_t* flag) {
    *flag = 1;
    const double lin[4] = {*x1, *y1, *x2, *y2};
    double arc[5] = {*cx, *cy, *r, *a1, *a2};
    Element l = linienelement(lin);
    Element b = bogenelement(arc);
    if (!knotensuchen(l, b))
        return;
    const Punkt j = l.knoten();
    Element nb;
    if (!bogendurch(j, l.lauf(j), b.fern(), nb))
        return;
    *cx = nb.z.x;
    *cy = nb.z.y;
    *r = nb.r;
    *a1 = falte(nb.a1);
    *a2 = falte(nb.a2);
    *flag = 0;
}

__attribute__((visibility("default"))) void klrund(double* cx, double* cy, double* r, double* a1, double* a2,
                                                   double* x1, double* y1, double* x2, double* y2, double* fcx,
                                                   double* fcy, double* rr, double* fa1, double* fa2,
                                                   int16_t* flag) {
    *flag = 1;
    const double arc[5] = {*cx, *cy, *r, *a1, *a2};
    const double lin[4] = {*x1, *y1, *x2, *y2};
    Element b = bogenelement(arc);
    Element l = linienelement(lin);
    if (!knotensuchen(b, l))
        return;
    Ausrundung a;
    if (!ausrunden(b, l, *rr, a))
        return;
    double neuarc[5];
    double neulin[4];
    schreibebogen(a.e1, neuarc);
    schreibelinie(a.e2, neulin);
    *cx = neuarc[0];
    *cy = neuarc[1];
    *r = neuarc[2];
    *a1 = neuarc[3];
    *a2 = neuarc[4];
    *x1 = neulin[0];
    *y1 = neulin[1];
    *x2 = neulin[2];
    *y2 = neulin[3];
    *fcx = a.c.x;
    *fcy = a.c.y;
    *fa1 = a.fa1;
    *fa2 = a.fa2;
    *flag = 0;
}

__attribute__((visibility("default"))) void gettyp2(double* cx1, double* cy1, double* r1, double* a11,
                                                    double* a12, double* cx2, double* cy2, double* r2,
                                                    double* a21, double* a22, int16_t* typ, double* winkel) {
    const double A[5] = {*cx1, *cy1, *r1, *a11, *a12};
    const double B[5] = {*cx2, *cy2, *r2, *a21, *a22};
    Element a = bogenelement(A);
    Element b = bogenelement(B);
    double w = 0;
    const int16_t t = paartyp(a, b, w);
    *typ = endlich(w) ? t : 0;
    *winkel = *typ == 0 ? 0 : w;
}

#define GEOMLIB_UMFORMUNG(name, art)                                                                        \
    __attribute__((visibility("default"))) void name(double* cx1, double* cy1, double* r1, double* a11,     \
                                                     double* a12, double* cx2, double* cy2, double* r2,     \
                                                     double* a21, double* a22, int16_t* flag, int16_t* typ) { \
        (void)typ;                                                                                          \
        double A[5] = {*cx1, *cy1, *r1, *a11, *a12};                                                        \
        double B[5] = {*cx2, *cy2, *r2, *a21, *a22};                                                        \
        *flag = 1;                                                                                          \
        if (!umformen(A, B, art))                                                                           \
            return;                                                                                         \
        *cx1 = A[0], *cy1 = A[1], *r1 = A[2], *a11 = A[3], *a12 = A[4];                                     \
        *cx2 = B[0], *cy2 = B[1], *r2 = B[2], *a21 = B[3], *a22 = B[4];                                     \
        *flag = 0;                                                                                          \
    }

GEOMLIB_UMFORMUNG(runde1b, Umformung::behalteA)
GEOMLIB_UMFORMUNG(runde2b, Umformung::winkelhalbierende)
GEOMLIB_UMFORMUNG(runde3b, Umformung::behalteB)
GEOMLIB_UMFORMUNG(runde3bc, Umformung::vorsichtig)
GEOMLIB_UMFORMUNG(runde4b, Umformung::kurzbleibt)
GEOMLIB_UMFORMUNG(runde4bc, Umformung::langbleibt)

#undef GEOMLIB_UMFORMUNG

__attribute__((visibility("default"))) void runder1c(double* cx1, double* cy1, double* r1, double* a11,
                                                     double* a12, double* cx2, double* cy2, double* r2,
                                                     double* a21, double* a22, double* fcx, double* fcy,
                                                     double* fr, double* fa1, double* fa2, int16_t* flag) {
    gewaehlt(cx1, cy1, r1, a11, a12, cx2, cy2, r2, a21, a22, fcx, fcy, fr, fa1, fa2, flag, true);
}

__attribute__((visibility("default"))) void sroundm1(double* cx1, double* cy1, double* r1, double* a11,
                                                     double* a12, double* cx2, double* cy2, double* r2,
                                                     double* a21, double* a22, double* fcx, double* fcy,
                                                     double* fr, double* fa1, double* fa2, int16_t* flag) {
    gewaehlt(cx1, cy1, r1, a11, a12, cx2, cy2, r2, a21, a22, fcx, fcy, fr, fa1, fa2, flag, false);
}

__attribute__((visibility("default"))) void sround2(double* cx1, double* cy1, double* r1, double* a11,
                                                    double* a12, double* cx2, double* cy2, double* r2,
                                                    double* a21, double* a22, double* fcx, double* fcy,
                                                    double* rr, double* fa1, double* fa2, int16_t* flag) {
    fest(cx1, cy1, r1, a11, a12, cx2, cy2, r2, a21, a22, fcx, fcy, rr, fa1, fa2, flag, false);
}

__attribute__((visibility("default"))) void sround22x(double* cx1, double* cy1, double* r1, double* a11,
                                                      double* a12, double* cx2, double* cy2, double* r2,
                                                      double* a21, double* a22, double* fcx, double* fcy,
                                                      double* rr, double* fa1, double* fa2, int16_t* flag) {
    fest(cx1, cy1, r1, a11, a12, cx2, cy2, r2, a21, a22, fcx, fcy, rr, fa1, fa2, flag, true);
}

} // extern "C"
