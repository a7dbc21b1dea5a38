// Transition passes and their tests. The pairs that share an end are found through a grid of the arc
// ends, kept current as pairs are written back, and are taken in the slot order of the full scans, so
// the passes change the drawing exactly as a scan over every pair would.
#include "glaetten.h"

#include "endenrichtung.h"
#include "konturanalyse.h"
#include "werttafel.h"
#include "zev2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace rounding {

using editormodel::Bogen;
using editormodel::Linie;

namespace {

constexpr double pi = 3.14159265358979;
constexpr double zweipi = 2 * pi;
// Tolerances of the end tests (model units, x and y separately).
constexpr double verbundentol = 0.0001;
constexpr double verbundentol2 = 0.01;
constexpr double endpunkttol = 0.001;
// Largest usable sweep (radians; the literal, not pi).
constexpr double hoechstsweep = 3.14;
// glattlb: bend window (radians), the arc point before the junction (radians) and the direction test.
constexpr double lbknickmin = 0.0000174;
constexpr double lbknickmax = 0.4;
constexpr double lbrichtungsabstand = 0.0001;
constexpr double lbrichtungstol = 0.01;
// Point limits of the samplings.
constexpr int grenzelb = 10;
constexpr int grenzefillet = 12;
constexpr int grenzenull = 10;
// glattbb: smallest bend of stage 1 (radians), bend window of stages 2 and 3 (degrees, radians),
// largest length growth of a type 3 reshape.
constexpr double bbknickmin = 0.000174;
constexpr double bbfilletmingrad = 0.01;
constexpr double bbfilletmax = 1.0;
constexpr double laengenzuwachs = 1.2;
// glattbb2: smallest bend (radians); ascending radius search: start, step, last (model units);
// range when nothing was found; widening of an empty range.
constexpr double bb2knickmin = 0.00174;
constexpr double suchradius0 = 0.01;
constexpr double suchradiusschritt = 0.01;
constexpr double suchradiusmax = 10;
constexpr double ersatzunten = 10;
constexpr double ersatzoben = 1000;
constexpr double bereichszugabe = 10;
// The descending radius searches take a thousandth of their range per step; no search takes more
// attempts than this, whatever the arithmetic does to the steps.
constexpr double schrittanteil = 0.001;
constexpr int hoechstversuche = 1002;
constexpr int hoechstaufstieg = 1002;
// glattbb2 with the library's own sround2, length of a fillet inside or outside both arcs: its sweep
// from the triangle of the centres differs from the one the library computes by rounding only; the
// slack (part of glattmax, radians of sweep) keeps every radius whose fillet could still pass.
constexpr double laengenanteil = 0.999;
constexpr double sweepzugabe = 1e-7;
// Its sampling: the nearest point to the middle lies at 3 tenths of the sweep from an end or farther
// (taken as 0.29 of the sweep computed here, less 0.3 of its slack), and at the middle where the
// sampling does not run across angle 0 (taken as 0.49); slack of the distances (part of the
// tolerance, model units).
constexpr double fensteranfang = 0.29;
constexpr double mitteanfang = 0.49;
constexpr double fensterzugabe = 0.3;
constexpr double abstandsanteil = 1.001;
constexpr double abstandszugabe = 1e-9;
// Where K = d^2 - (R_a - R_b)^2 of two arcs is at most this part of 4 R_a R_b (their centres no farther
// apart than R_a + R_b, with room for rounding), the length of a fillet outside both does not shrink
// as its radius grows.
constexpr double monotonanteil = 1 - 1e-9;

bool endlich(const Bogen5& b) {
    return std::isfinite(b.cx) && std::isfinite(b.cy) && std::isfinite(b.r) && std::isfinite(b.a1) &&
           std::isfinite(b.a2);
}
bool endlich(const Linie4& l) {
    return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2);
}
double normiert(double w) { return std::fmod(std::fmod(w, zweipi) + zweipi, zweipi); }

struct P {
    double x, y;
};
P anfang(const Bogen5& b) { return {b.cx + b.r * std::cos(b.a1), b.cy + b.r * std::sin(b.a1)}; }
P ende(const Bogen5& b) { return {b.cx + b.r * std::cos(b.a2), b.cy + b.r * std::sin(b.a2)}; }
bool nah(P a, P b, double tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }

double sweep(double a1, double a2) { return a1 < a2 ? a2 - a1 : zweipi - a1 + a2; }
double laenge(const Bogen5& b) { return b.r * sweep(b.a1, b.a2); }
double laenge(const Linie4& l) { return std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1)); }

double richtung(double x1, double y1, double x2, double y2) {
    double w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    return w;
}

bool imbereich(double w, double a1, double a2) { return a1 < a2 ? (a1 <= w && w <= a2) : (w >= a1 || w <= a2); }

Bogen5 lies(const Bogen& b) { return {b.mx, b.my, b.radius, b.startwinkel * pi / 180, b.endwinkel * pi / 180}; }
Linie4 lies(const Linie& l) { return {l.x1, l.y1, l.x2, l.y2}; }
void schreibe(Bogen& z, const Bogen5& b) {
    z.mx = b.cx;
    z.my = b.cy;
    z.radius = b.r;
    z.startwinkel = b.a1 * 180 / pi;
    z.endwinkel = b.a2 * 180 / pi;
}
void schreibe(Linie& z, const Linie4& l) {
    z.x1 = l.x1;
    z.y1 = l.y1;
    z.x2 = l.x2;
    z.y2 = l.y2;
}

// The fillet arc appended by the table's rule; false (nothing appended) when the arcs are full.
bool haengefillet(editormodel::Elementtabelle& t, const Bogen5& f, int16_t kontur, int16_t objekt, int16_t marke) {
    Bogen b;
    schreibe(b, f);
    b.kontur = kontur;
    b.objekt = objekt;
    b.marke = marke;
    return editormodel::haengebogen(t, b);
}

// The ends of the counted arcs in a grid of cells of 0.01 (every end test of the passes is tighter),
// kept current as arcs are written back. Every cell keeps its arcs sorted, so the candidates near
// two points come from merging a few sorted lists, also where thousands of ends meet. A crowded cell
// keeps them by contour as well (the passes pair arcs of one contour only; a pass does not change
// the contour numbers), so that an arc there meets only the arcs of its own contour.
class Bogenraster {
  public:
    explicit Bogenraster(const editormodel::Elementtabelle& t)
        : t_(&t), enden_(static_cast<std::size_t>(t.boegenanzahl)), richtungen_(enden_.size()),
          zellen_(2 * enden_.size()) {
        for (int32_t j = 0; j < t.boegenanzahl; ++j)
            trage(j);
    }
    void erneuere(int32_t j) {
        const auto& e = enden_[static_cast<std::size_t>(j)];
        austragen(e[0], j);
        austragen(e[1], j);
        trage(j);
    }
    // Brings the grid, last current with the arcs `stand`, up to the table t.
    void abgleichen(const editormodel::Elementtabelle& t, const std::vector<Bogen>& stand) {
        t_ = &t;
        const std::size_t n = static_cast<std::size_t>(t.boegenanzahl), alt = enden_.size();
        // The lists by contour are made anew when next read (an arc is entered by its contour).
        bool konturen = n < alt;
        for (std::size_t j = 0; j < std::min(n, alt) && !konturen; ++j)
            konturen = t.boegen[j].kontur != stand[j].kontur;
        if (konturen)
            konturen_.leere(anfangsgroesse);
        for (std::size_t j = n; j < alt; ++j) {
            austragen(enden_[j][0], static_cast<int32_t>(j));
            austragen(enden_[j][1], static_cast<int32_t>(j));
        }
        static_assert(offsetof(Bogen, endwinkel) == 4 * sizeof(double), "the geometry of an arc: five doubles");
        for (std::size_t j = 0; j < std::min(n, alt); ++j)
            if (std::memcmp(&t.boegen[j].mx, &stand[j].mx, 5 * sizeof(double)) != 0)
                erneuere(static_cast<int32_t>(j));
        enden_.resize(n);
        richtungen_.resize(n);
        for (std::size_t j = alt; j < n; ++j)
            trage(static_cast<int32_t>(j));
    }
    // The arcs below `bis` with an end within the reach of one of the two points (in x and in y; at
    // least those of contour `kontur`), sorted, each once.
    void nahe(P p, P q, int32_t bis, int16_t kontur, std::vector<int32_t>& aus) {
        listen_.clear();
        listen_.push_back(&ueberall_);
        sammle(p, kontur);
        sammle(q, kontur);
        aus.clear();
        for (const std::vector<int32_t>* l : listen_) {
            const auto ende = std::lower_bound(l->begin(), l->end(), bis);
            tmp_.resize(aus.size() + static_cast<std::size_t>(ende - l->begin()));
            tmp_.erase(std::set_union(aus.begin(), aus.end(), l->begin(), ende, tmp_.begin()), tmp_.end());
            aus.swap(tmp_);
        }
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }
    // True when a search around a reads the very cells that one around b reads.
    static bool gleichezellen(P a, P b) { return zellbereich(a) == zellbereich(b); }
    // Start and end of arc j as last entered (the table's arc j unless it changed since).
    const std::array<P, 2>& enden(int32_t j) const { return enden_[static_cast<std::size_t>(j)]; }
    const Endrichtungen& richtungen(int32_t j) const { return richtungen_[static_cast<std::size_t>(j)]; }

  private:
    static constexpr double zelle = 0.01;
    // Twice the end tests' tolerance: only the cells this box around a point touches are read.
    static constexpr double reichweite = 2 * verbundentol;
    // Cells beyond this index (in either axis) and ends that are not finite go to the list that
    // every search reads.
    static constexpr double grenze = 1e9;
    // A cell with more arcs than this keeps them by contour as well.
    static constexpr std::size_t gedraengt = 64;
    // The lists of a crowded cell by contour (keyed by the contour number as a word).
    using Konturlisten = editormodel::Listentafel<editormodel::Wortregel>;
    static uint64_t konturschluessel(int16_t kontur) {
        return static_cast<uint64_t>(static_cast<int64_t>(kontur));
    }
    static constexpr std::size_t anfangsgroesse = 16;
    // The list of the cell of p and, where the cell is kept by contour, its list of j's contour; made
    // where missing when `machen`, else null then (an arc to take out is in neither).
    std::vector<int32_t>* liste(P p, int32_t j, bool machen, std::vector<int32_t>*& konturliste) {
        int64_t cx = 0, cy = 0;
        konturliste = nullptr;
        if (!editormodel::zellevon(p.x, p.y, zelle, grenze, cx, cy))
            return &ueberall_;
        const uint64_t k = editormodel::zellschluessel(cx, cy), h = editormodel::Wortregel::streu(k);
        if (konturen_.anzahl() > 0)
            if (auto* e = konturen_.finde(k, h)) {
                const uint64_t c = konturschluessel(kontur(j));
                konturliste = machen ? &e->wert.liste(c) : e->wert.finde(c);
            }
        return machen ? &zellen_.liste(k, h) : zellen_.finde(k, h);
    }
    static void einfuegen(std::vector<int32_t>& l, int32_t j) { l.insert(std::upper_bound(l.begin(), l.end(), j), j); }
    static void entfernen(std::vector<int32_t>& l, int32_t j) {
        const auto it = std::lower_bound(l.begin(), l.end(), j);
        if (it != l.end() && *it == j)
            l.erase(it);
    }
    void eintragen(P p, int32_t j) {
        std::vector<int32_t>* k = nullptr;
        einfuegen(*liste(p, j, true, k), j);
        if (k)
            einfuegen(*k, j);
    }
    void austragen(P p, int32_t j) {
        std::vector<int32_t>* k = nullptr;
        if (std::vector<int32_t>* l = liste(p, j, false, k))
            entfernen(*l, j);
        if (k)
            entfernen(*k, j);
    }
    int16_t kontur(int32_t j) const { return t_->boegen[static_cast<std::size_t>(j)].kontur; }
    // The list to read of cell k (hash h) with the arcs l: all of them, or those of the contour in a
    // crowded cell (its lists by contour made when first read).
    const std::vector<int32_t>* leseliste(uint64_t k, uint64_t h, const std::vector<int32_t>& l, int16_t kon) {
        if (l.size() <= gedraengt)
            return &l;
        // A new cell here may move the other cells' entries, but not their lists by contour (each
        // keeps its slots where they are), which the lists read so far in this search may be.
        bool neu = false;
        Konturlisten& kl = konturen_.hole(k, h, neu).wert;
        if (neu)
            for (int32_t j : l)
                kl.liste(konturschluessel(kontur(j))).push_back(j);
        return kl.finde(konturschluessel(kon));
    }
    // The first and last cell in x, then in y, that the box of the reach around p touches (NaN where p
    // is not finite).
    static std::array<double, 4> zellbereich(P p) {
        using editormodel::zellzahl;
        return {zellzahl(p.x - reichweite, zelle), zellzahl(p.x + reichweite, zelle), zellzahl(p.y - reichweite, zelle),
                zellzahl(p.y + reichweite, zelle)};
    }
    // The lists of the cells the box of the reach around p touches (one for most points, at most
    // 2 x 2), each once; cells beyond the grid are in the list every search reads.
    void sammle(P p, int16_t kon) {
        const std::array<double, 4> b = zellbereich(p);
        for (double x : {b[0], b[1]})
            for (double y : {b[2], b[3]}) {
                if (!(std::fabs(x) < grenze) || !(std::fabs(y) < grenze))
                    continue;
                const uint64_t k = editormodel::zellschluessel(static_cast<int64_t>(x), static_cast<int64_t>(y));
                const uint64_t h = editormodel::Wortregel::streu(k);
                const std::vector<int32_t>* zl = zellen_.finde(k, h);
                if (!zl || zl->empty())
                    continue;
                const std::vector<int32_t>* l = leseliste(k, h, *zl, kon);
                if (l && !l->empty() && std::find(listen_.begin(), listen_.end(), l) == listen_.end())
                    listen_.push_back(l);
            }
    }
    void trage(int32_t j) {
        const Bogen5 b = lies(t_->boegen[static_cast<std::size_t>(j)]);
        auto& e = enden_[static_cast<std::size_t>(j)];
        e[0] = anfang(b);
        e[1] = ende(b);
        richtungen_[static_cast<std::size_t>(j)] = endrichtungen(b, e[0].x, e[0].y, e[1].x, e[1].y);
        eintragen(e[0], j);
        eintragen(e[1], j);
    }
    const editormodel::Elementtabelle* t_;
    std::vector<std::array<P, 2>> enden_;
    std::vector<Endrichtungen> richtungen_;
    // The lists of the cells by their zellschluessel; of crowded cells, their lists by contour.
    editormodel::Listentafel<editormodel::Wortregel> zellen_;
    editormodel::Werttafel<editormodel::Werteintrag<uint64_t, Konturlisten>, editormodel::Wortregel> konturen_{
        anfangsgroesse};
    std::vector<int32_t> ueberall_;
    std::vector<const std::vector<int32_t>*> listen_;
    std::vector<int32_t> tmp_;
};

} // namespace

struct Bogenablage::Inhalt {
    std::unique_ptr<Bogenraster> raster;
    std::vector<Bogen> stand;  // the arcs as the grid last saw them
};
Bogenablage::Bogenablage() : inhalt_(std::make_unique<Inhalt>()) {}
Bogenablage::~Bogenablage() = default;

namespace {

// The grid of a pass on t: its own (in `eigenes`), or the one handed on in `ablage`, brought up to t.
Bogenraster& rasterfuer(const editormodel::Elementtabelle& t, Bogenablage* ablage, std::optional<Bogenraster>& eigenes) {
    if (!ablage)
        return eigenes.emplace(t);
    Bogenablage::Inhalt& in = ablage->inhalt();
    if (!in.raster)
        in.raster = std::make_unique<Bogenraster>(t);
    else
        in.raster->abgleichen(t, in.stand);
    in.stand.assign(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl);
    return *in.raster;
}

const geomlib::Rundungsroutinen& bibliothek(const geomlib::Rundungsroutinen* routinen) {
    return routinen ? *routinen : geomlib::rundung();
}

// The position of the first candidate after `nach` in a sorted list.
std::size_t naechster(const std::vector<int32_t>& kand, int32_t nach) {
    return static_cast<std::size_t>(std::upper_bound(kand.begin(), kand.end(), nach) - kand.begin());
}

// The bend window of a pass, applied only with the library's own routines: routines handed in may
// judge bends their own way.
Knickfenster fenster(const geomlib::Rundungsroutinen* routinen, double unten, double oben) {
    return {unten, oben, routinen == nullptr};
}

// The library's sround2 puts the fillet centre at the fillet radius rr from both arcs, on the circle
// R - rr about the centre of an arc the fillet runs inside and R + rr about one it runs outside
// (gettyp2 types 1 and 2: inside both; type 3: outside both; type 4, an S-bend: inside A when the
// arcs meet end to end and the way turns left there, or start to start and it turns right, else
// inside B). So it refuses every rr that is not below the radius of an arc it runs inside. The
// smallest such radius; infinite where there is none, and for type 4 unless exactly one of the two
// junctions lies within twice the library's end tolerance.
constexpr double eindeutigtol = 0.002;
// Which arc a fillet of the library runs inside: 0 for A, 1 for B, 2 for both (types 1 and 2), -1 for
// neither (type 3) or where it is not known.
int innenbogen(int16_t typ, const Bogen5& a, const Bogen5& b) {
    const int betrag = std::abs(typ);
    if (betrag == 1 || betrag == 2)
        return 2;
    if (betrag != 4)
        return -1;
    const bool ee = nah(ende(a), ende(b), eindeutigtol), ss = nah(anfang(a), anfang(b), eindeutigtol);
    if (ee == ss)
        return -1;
    return ee == (typ > 0) ? 0 : 1;
}
// The radius of the arc (of the smaller one) that fillet runs inside, by innenbogen's answer.
double innenradius(int innen, const Bogen5& a, const Bogen5& b) {
    switch (innen) {
    case 0: return a.r;
    case 1: return b.r;
    case 2: return std::min(a.r, b.r);
    default: return HUGE_VAL;
    }
}

// The library's fillets trim an arc at its junction end only: centre, radius and far angle stay as
// stored, the junction angle becomes the direction of the tangent point, in [0, 2 pi) and inside the
// arc's range (less than its sweep L from the far angle). Where the far angle lies beyond that
// (stored past a full turn at the end or below 0 at the start) by more than min(L, 3.14), every
// trimmed arc sweeps at least a full turn or more than 3.14 for rundpruef2, whatever the fillet radius.
// Slack (radians) for the rounding of the angles, fixed and per unit of the far angle.
constexpr double kuerzungszugabe = 1e-9;
constexpr double kuerzungsanteil = 1e-12;
constexpr double vollkreis = 6.283185307179586;  // 2 pi of the library's angles
bool gekuerztzulang(const Bogen5& b, bool amanfang) {
    if (!endlich(b))
        return false;
    double l = std::fmod(b.a2 - b.a1, vollkreis);
    if (l < 0)
        l += vollkreis;
    // A sweep near 0 may be a full turn for the library.
    if (!(l > kuerzungszugabe))
        l = vollkreis;
    const double ueber = amanfang ? b.a2 - vollkreis : -b.a1;
    const double fern = amanfang ? b.a2 : b.a1;
    return ueber > std::min(l, hoechstsweep) + kuerzungszugabe + kuerzungsanteil * std::fabs(fern);
}
// An arc stored across angle 0 (a1 < 2 pi < a2, or a1 < 0 < a2, sweeping less than a full turn) that
// a fillet trims at the junction end keeps its far part across 0. Where the trimmed arc passes
// rundpruef2, its junction angle lies in [0, 2 pi) and inside the old range (see gekuerztzulang), so
// its sampling (old circles, old ranges) tests a point of the far part: from the start, the eighth
// point at 0.2 a1' + 0.8 a2 at least (the ninth may be left out by rounding); from the end, the first
// at 0.9 a1 + 0.1 a2' at most. Where that point lies beyond angle 0, its direction from the arc's
// own centre falls outside the arc's stored range; where every point of the circle it can be lies
// outside the partner's range as well (seen from the partner's centre), the sampling fails.
constexpr double abtastanteilanfang = 0.8;  // the eighth of the points a tenth apart
constexpr double abtastanteilende = 0.1;    // the first
// Positions (model units, per unit of the coordinates) and directions (radians) of the points as the
// sampling computes them differ from the exact ones by less than these.
constexpr double ortsanteil = 1e-12;
constexpr double richtungszugabe = 1e-9;
// The points of circle k between the angles von and bis (von <= bis) all lie, seen from the centre of
// y, outside y's stored range as the sampling tests it (directions in [0, 2 pi]).
bool ausserhalbbereich(const Bogen5& k, double von, double bis, const Bogen5& y) {
    const double mitte = (von + bis) / 2;
    const double mx = k.cx + k.r * std::cos(mitte), my = k.cy + k.r * std::sin(mitte);
    // Every point of the piece lies within half its length of the middle.
    const double halb = k.r * (bis - von) / 2 +
                        ortsanteil * (1 + std::fabs(k.cx) + std::fabs(k.cy) + k.r + std::fabs(y.cx) + std::fabs(y.cy));
    const double d = std::hypot(mx - y.cx, my - y.cy);
    if (!(halb < 0.5 * d) || !std::isfinite(d))
        return false;
    const double phi = normiert(std::atan2(my - y.cy, mx - y.cx));
    const double psi = std::asin(halb / d) + richtungszugabe;
    const auto trifft = [&](double lo, double hi) {
        for (int z = -1; z <= 1; ++z) {
            const double u = phi - psi + z * zweipi, o = phi + psi + z * zweipi;
            if (u <= hi && o >= lo && o >= 0 && u <= zweipi + richtungszugabe)
                return true;
        }
        return false;
    };
    if (y.a1 < y.a2)
        return !trifft(y.a1, y.a2);
    return !trifft(y.a1, HUGE_VAL) && !trifft(-HUGE_VAL, y.a2);
}
bool abtastungjenseitsnull(const Bogen5& b, bool amanfang, const Bogen5& partner) {
    if (!endlich(b) || !endlich(partner) || !(b.r > 0))
        return false;
    const double zugabe = kuerzungszugabe + kuerzungsanteil * (std::fabs(b.a1) + std::fabs(b.a2));
    const double fehler = richtungszugabe + ortsanteil * (1 + std::fabs(b.cx) + std::fabs(b.cy) + b.r) / b.r;
    // Less than a full turn: a point beyond 0 lies outside the arc's own range.
    if (!(b.a1 < b.a2) || !(b.a2 - b.a1 < vollkreis - zugabe - fehler))
        return false;
    if (amanfang) {
        const double von = (1 - abtastanteilanfang) * b.a1 + abtastanteilanfang * b.a2 - zugabe;
        return von > vollkreis + zugabe + fehler && ausserhalbbereich(b, von, b.a2, partner);
    }
    const double bis = (1 - abtastanteilende) * b.a1 + abtastanteilende * b.a2 + zugabe;
    return bis < -zugabe - fehler && ausserhalbbereich(b, b.a1, bis, partner);
}
// True when every arc a library fillet can trim from b fails rundpruef2, or (partner given: the arc
// b is paired with, whose range the sampling reads too) its sampling: at each end of b that may be
// its junction with an element whose ends are q (within twice the library's end tolerance).
// e: the ends of b.
bool kuerzungscheitert(const Bogen5& b, const std::array<P, 2>& e, const std::array<P, 2>& q,
                       const Bogen5* partner = nullptr) {
    if (!endlich(b))
        return false;
    for (int s = 0; s < 2; ++s)
        if ((nah(e[s], q[0], eindeutigtol) || nah(e[s], q[1], eindeutigtol)) && !gekuerztzulang(b, s == 0) &&
            !(partner && abtastungjenseitsnull(b, s == 0, *partner)))
            return false;
    return true;
}
std::array<P, 2> enden(const Bogen5& b) { return {anfang(b), ende(b)}; }
bool kuerzungscheitert(const Bogen5& b, const std::array<P, 2>& q) { return kuerzungscheitert(b, enden(b), q); }
// Whether either arc of the pair certainly fails once trimmed (see above); ea, eb their ends.
bool paarkuerzungscheitert(const Bogen5& a, const Bogen5& b, const std::array<P, 2>& ea, const std::array<P, 2>& eb) {
    return kuerzungscheitert(a, ea, eb, &b) || kuerzungscheitert(b, eb, ea, &a);
}

// Radians: how far a fillet's end angles stay from angle 0 for its sampling to be judged here.
constexpr double randabstand = 1e-6;

// A range of directions (radians, counter-clockwise from `von` to `bis`, both in [0, 2 pi)); `frei` when
// it does not run across angle 0 and keeps randabstand from it.
struct Winkelbereich {
    double von = 0, bis = 0;
    bool frei = false;
};
Winkelbereich bereich(double von, double bis) {
    Winkelbereich b{normiert(von), normiert(bis), false};
    b.frei = b.von <= b.bis && b.von > randabstand && b.bis < zweipi - randabstand;
    return b;
}
// A fillet of at most a half turn between a direction in x and one in y does not run across angle 0
// when both ranges are free of it and lie within less than a half turn.
bool nichtuebernull(const Winkelbereich& x, const Winkelbereich& y) {
    return x.frei && y.frei && std::max(x.bis, y.bis) - std::min(x.von, y.von) < pi - randabstand;
}

// The library's fillet of radius rr between arcs it runs inside of both (types 1 and 2) or outside of
// both (type 3) touches each circle on the line through its own centre and the circle's, so its sweep
// is the angle gamma at its centre in the triangle of the three centres (sides R_a -+ rr, R_b -+ rr and
// the distance d): sin^2(gamma / 2) = (d^2 - (R_a - R_b)^2) / (4 (R_a -+ rr) (R_b -+ rr)). At an S-bend
// (type 4, inside one arc and outside the other, see innenbogen) the tangent point on the outer circle
// lies between the centres, so sin^2(gamma / 2) = ((R_a + R_b)^2 - d^2) / (4 (R_a -+ rr) (R_b -+ rr)). The
// way round the other side is longer than rundpruef2 takes. Gamma differs from the sweep the library
// computes by rounding only. False where no such fillet is known; aussen per arc.
bool filletsweep(int16_t typ, int innen, const Bogen5& a, const Bogen5& b, double rr, std::array<bool, 2>& aussen,
                 double& k, double& gamma) {
    if (std::abs(typ) < 1 || std::abs(typ) > 4 || (std::abs(typ) == 4 && innen < 0))
        return false;
    aussen = {innen != 0 && innen != 2, innen != 1 && innen != 2};
    const double ra = aussen[0] ? a.r + rr : a.r - rr, rb = aussen[1] ? b.r + rr : b.r - rr;
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    const double nenner = 4 * ra * rb;
    k = aussen[0] == aussen[1] ? dx * dx + dy * dy - (a.r - b.r) * (a.r - b.r)
                               : (a.r + b.r) * (a.r + b.r) - (dx * dx + dy * dy);
    const double s2 = k / nenner;
    if (!(ra > 0) || !(rb > 0) || !(s2 < 1))
        return false;
    gamma = s2 > 0 ? 2 * std::asin(std::sqrt(s2)) : 0;
    return true;
}

// The angle from a tangent point of a fillet of that sweep up to which its sampling surely tests a point
// (the middle where `mitte`), and how far off glattmin lets such a point be.
double abtastwinkel(double sweep, bool mitte) {
    return std::max(0.0, (mitte ? mitteanfang : fensteranfang) * sweep - fensterzugabe * sweepzugabe);
}
double abtastgrenze(double glattmin) { return glattmin * abstandsanteil + abstandszugabe; }

// Distance to circle k of the point of that fillet at the angle psi from its tangent point on k.
double kreisabstand(const Bogen5& k, double rr, double psi, bool aussen) {
    if (aussen)
        return std::sqrt((k.r + rr) * (k.r + rr) + rr * rr - 2 * (k.r + rr) * rr * std::cos(psi)) - k.r;
    return k.r - std::sqrt((k.r - rr) * (k.r - rr) + rr * rr + 2 * (k.r - rr) * rr * std::cos(psi));
}

// What that fillet can still do in the tests of glattbb2. It is too short when its length is below
// glattmax (rundpruef2). Its length r gamma(r) does not shrink as r grows: inside both arcs gamma grows
// with r; outside, where K = d^2 - (R_a - R_b)^2 <= 4 R_a R_b (the centres at most R_a + R_b apart),
// d/dr (r asin x) = theta - w tan theta with x = sin theta and w, the mean of r / (R_a + r) and
// r / (R_b + r), at most 1 - sin theta because x^2 = K / (4 (R_a + r) (R_b + r)); and
// theta - (1 - sin theta) tan theta = theta - sin theta cos theta / (1 + sin theta) >= 0. So there
// every smaller radius is too short as well (at an S-bend only this radius is judged). Its sampling fails when it tests a point between 3 and 7
// tenths of the sweep (it does unless it failed before; where `mitte`, the fillet does not run across
// angle 0 and its sampling tests the middle of the sweep) and every such point lies farther than
// glattmin from both old circles (each distance grows from the tangent point on).
enum class Filletaussicht { offen, scheitert, keinkleinerer };
Filletaussicht filletaussicht(int16_t typ, int innen, const Bogen5& a, const Bogen5& b, double rr,
                              const Glattwerte& g, bool mitte) {
    std::array<bool, 2> aussen{};
    double k = 0, gamma = 0;
    if (!filletsweep(typ, innen, a, b, rr, aussen, k, gamma))
        return Filletaussicht::offen;
    if (rr * (gamma + sweepzugabe) < laengenanteil * g.glattmax) {
        if (aussen[0] != aussen[1])
            return Filletaussicht::scheitert;
        return !aussen[0] || k <= 4 * a.r * b.r * monotonanteil ? Filletaussicht::keinkleinerer
                                                                : Filletaussicht::scheitert;
    }
    const double psi = abtastwinkel(gamma, mitte);
    const double grenze = abtastgrenze(g.glattmin);
    return kreisabstand(a, rr, psi, aussen[0]) > grenze && kreisabstand(b, rr, psi, aussen[1]) > grenze
               ? Filletaussicht::scheitert
               : Filletaussicht::offen;
}

// The library's klrund puts the fillet centre at rr from the line on the side the way from the arc over
// the junction into the line turns to, and on the circle R - rr about the arc's centre when that is
// the side of the centre (the fillet runs inside the arc; every rr >= R is refused), R + rr otherwise.
// The fillet touches the line at its foot and the circle on the line through both centres, so its
// sweep sigma has 1 - cos sigma = (R -+ h) / (R -+ rr), h the distance of the arc's centre from the
// line towards the fillet. Known only where exactly one end of the arc lies near an end of the line
// (within twice the library's end tolerance) and the turn there is clear.
struct Linienfillet {
    bool bekannt = false;
    bool innen = false;
    double h = 0;
    // Neither end of any such fillet lies near angle 0, where a sampling run might not get on; and
    // whether no such fillet runs across angle 0, so that its sampling tests the middle of its sweep.
    bool randfrei = false;
    bool mitte = false;
};

constexpr double klarknick = 1e-6;

// True when exactly one end of x and one of y lie within twice the library's end tolerance: the
// junction is clear; ix and iy name those ends.
bool eindeutigerknoten(const P (&x)[2], const P (&y)[2], int& ix, int& iy) {
    int treffer = 0;
    for (int p = 0; p < 2; ++p)
        for (int q = 0; q < 2; ++q)
            if (nah(x[p], y[q], eindeutigtol)) {
                ++treffer;
                ix = p;
                iy = q;
            }
    return treffer == 1;
}

Linienfillet linienfillet(const Bogen5& b, const Linie4& l) {
    Linienfillet lf;
    const P be[2] = {ende(b), anfang(b)};  // the way runs from the arc's end or start into the line
    const P le[2] = {{l.x1, l.y1}, {l.x2, l.y2}};
    int ib = 0, il = 0;
    if (!eindeutigerknoten(be, le, ib, il))
        return lf;
    // +1 when the way runs counter-clockwise over the arc (into its end); the centre lies to its left.
    const double umlauf = ib == 0 ? 1 : -1;
    const double w = ib == 0 ? b.a2 : b.a1;
    const double tx = -std::sin(w) * umlauf, ty = std::cos(w) * umlauf;
    const P j = le[il], fern = le[1 - il];
    const double dx = fern.x - j.x, dy = fern.y - j.y, d = std::hypot(dx, dy);
    if (!(d > 0))
        return lf;
    const double ux = dx / d, uy = dy / d, kreuz = tx * uy - ty * ux;
    if (!(std::fabs(kreuz) > klarknick))
        return lf;
    const double seite = kreuz > 0 ? 1 : -1;
    const double nx = -uy * seite, ny = ux * seite;  // from the line towards the fillet's centre
    lf.bekannt = true;
    lf.innen = seite == umlauf;
    lf.h = (b.cx - j.x) * nx + (b.cy - j.y) * ny;
    // The fillet's ends: towards the line's foot (-n) and towards the arc's tangent point, which lies
    // inside the arc's range (seen from the arc's centre; from the fillet's centre outside the arc,
    // opposite).
    const double fuss = std::atan2(-ny, -nx), dreh = lf.innen ? 0 : pi;
    const Winkelbereich linie = bereich(fuss, fuss), bogen = bereich(b.a1 + dreh, b.a2 + dreh);
    lf.randfrei = b.a1 != b.a2 && linie.frei && bogen.frei;
    lf.mitte = lf.randfrei && nichtuebernull(linie, bogen);
    return lf;
}

// True when the sampling of the library's fillet of radius rr certainly fails: it tests the middle of
// the sweep or, across angle 0, a point between 3 and 7 tenths of it (unless it failed before), and
// every such point lies farther than glattmin from the old line and from the old circle (each
// distance grows from its tangent point on; the sampling's line test is no looser than the distance
// from the line).
bool linienfilletscheitert(const Linienfillet& lf, const Bogen5& b, double rr, double glattmin) {
    if (!lf.bekannt || !lf.randfrei)
        return false;
    const double nenner = 2 * (lf.innen ? b.r - rr : b.r + rr);
    const double s2 = (lf.innen ? b.r - lf.h : b.r + lf.h) / nenner;
    if (!(nenner > 0) || !(s2 >= 0) || !(s2 < 1))
        return false;
    const double sigma = 2 * std::asin(std::sqrt(s2));
    const double psi = abtastwinkel(sigma, lf.mitte);
    const double grenze = abtastgrenze(glattmin);
    const double vonlinie = 2 * rr * std::sin(psi / 2) * std::sin(psi / 2);
    return vonlinie > grenze && kreisabstand(b, rr, psi, !lf.innen) > grenze;
}

bool bogenabtastung(const Bogen5& b, const Bogen5& alta, const Bogen5& altb, double tol) {
    return abtastbogen(b, [&](double x, double y) { return abstwinkel(x, y, alta, altb, tol); }, grenzefillet) ==
           Abtastung::bestanden;
}

} // namespace

namespace {

int16_t blverbunden(P s, P e, const Linie4& l) {
    const P l1{l.x1, l.y1}, l2{l.x2, l.y2};
    return (nah(s, l1, verbundentol) || nah(s, l2, verbundentol) || nah(e, l1, verbundentol) ||
            nah(e, l2, verbundentol))
               ? 1
               : 0;
}

int16_t bbverbunden(P as, P ae, P bs, P be) {
    if (nah(as, bs, verbundentol))
        return 1;
    if (nah(as, be, verbundentol))
        return 2;
    if (nah(ae, bs, verbundentol))
        return 3;
    if (nah(ae, be, verbundentol))
        return 4;
    return 0;
}

} // namespace

int16_t blverbunden(const Bogen5& b, const Linie4& l) { return blverbunden(anfang(b), ende(b), l); }

int16_t bbverbunden(const Bogen5& a, const Bogen5& b) { return bbverbunden(anfang(a), ende(a), anfang(b), ende(b)); }

int16_t bbverbunden2(const Bogen5& a, const Bogen5& b) {
    const P as = anfang(a), ae = ende(a), bs = anfang(b), be = ende(b);
    int16_t f = 0;
    if (nah(as, bs, verbundentol2))
        f = 1;
    if (nah(as, be, verbundentol2))
        f = 2;
    if (nah(ae, bs, verbundentol2))
        f = 2;
    if (nah(ae, be, verbundentol2))
        f = 1;
    return f;
}

int16_t rundpruef2(const Glattwerte& g, double r, double a1, double a2) {
    const double s = sweep(a1, a2);
    const bool gut = r <= g.rgross && s <= hoechstsweep && r * s >= g.glattmax && r >= g.rklein;
    return gut ? 0 : 1;
}

int16_t rundpruef(const Glattwerte& g, double r, double a1, double a2) {
    if (a1 < 0 || a2 < 0)
        return 1;
    return rundpruef2(g, r, a1, a2);
}

int16_t lotpunkt(double x, double y, const Bogen5& altbogen, double tol, const Linie4& altlinie) {
    const double dk = std::sqrt((x - altbogen.cx) * (x - altbogen.cx) + (y - altbogen.cy) * (y - altbogen.cy));
    if (std::fabs(dk - altbogen.r) <= tol)
        return 1;
    const double l = laenge(altlinie);
    const double d = std::sqrt((x - altlinie.x1) * (x - altlinie.x1) + (y - altlinie.y1) * (y - altlinie.y1));
    if (l == 0 || d > l + tol || !std::isfinite(d))
        return 0;
    const double w = richtung(altlinie.x1, altlinie.y1, altlinie.x2, altlinie.y2);
    const double qx = altlinie.x1 + d * std::cos(w);
    const double qy = altlinie.y1 + d * std::sin(w);
    return std::sqrt((qx - x) * (qx - x) + (qy - y) * (qy - y)) <= tol ? 1 : 0;
}

int16_t abstwinkel(double x, double y, const Bogen5& a, const Bogen5& b, double tol) {
    // Each second test only where the first does not decide.
    const auto nahkreis = [&](const Bogen5& k) {
        return std::fabs(std::sqrt((x - k.cx) * (x - k.cx) + (y - k.cy) * (y - k.cy)) - k.r) <= tol;
    };
    if (!nahkreis(a) && !nahkreis(b))
        return 0;
    return imbereich(richtung(a.cx, a.cy, x, y), a.a1, a.a2) || imbereich(richtung(b.cx, b.cy, x, y), b.a1, b.a2)
               ? 1
               : 0;
}

namespace {

// One sampling run from `von` in steps of `schritt` while the angle stays <= bis; true when it did
// not stop on a failing point. ueberlauf: the run tested more points than the limit.
bool lauf(const Bogen5& b, const Punkttest& test, double von, double schritt, double bis, int grenze, bool& ueberlauf) {
    ueberlauf = false;
    int n = 0;
    for (double t = von; t <= bis; t += schritt) {
        if (test(b.cx + b.r * std::cos(t), b.cy + b.r * std::sin(t)) == 0)
            return false;
        if (++n > grenze) {
            ueberlauf = true;
            return true;
        }
    }
    return true;
}

} // namespace

Abtastung abtastbogen(const Bogen5& b, const Punkttest& test, int grenze, bool* ueberlaufnull) {
    if (ueberlaufnull)
        *ueberlaufnull = false;
    bool ueber = false;
    if (!endlich(b))
        return Abtastung::fehlgeschlagen;
    if (b.a1 <= b.a2) {
        const double s = 0.1 * (b.a2 - b.a1);
        return lauf(b, test, b.a1 + s, s, b.a2 - s, grenze, ueber) ? Abtastung::bestanden : Abtastung::fehlgeschlagen;
    }
    const double s1 = 0.2 * (zweipi - b.a1);
    const bool ok = lauf(b, test, b.a1 + s1, s1, zweipi - s1, grenze, ueber);
    if (ueber && ueberlaufnull)
        *ueberlaufnull = true;
    if (!ok)
        return Abtastung::fehlgeschlagen;
    const double s2 = 0.2 * b.a2;
    const bool ok2 = lauf(b, test, s2, s2, b.a2 - s2, grenze, ueber);
    if (ueber && ueberlaufnull)
        *ueberlaufnull = true;
    return ok2 ? Abtastung::bestanden : Abtastung::fehlgeschlagen;
}

Abtastung abtastlinie(const Linie4& l, const Bogen5& altbogen, const Linie4& altlinie, double tol) {
    const double w = richtung(l.x1, l.y1, l.x2, l.y2);
    const double len = laenge(l);
    const double s = 0.1 * len;
    if (!std::isfinite(len))
        return Abtastung::fehlgeschlagen;
    // A line of length 0 has no interior point.
    if (s <= 0)
        return Abtastung::bestanden;
    for (double d = s; d <= len - s; d += s)
        if (lotpunkt(l.x1 + d * std::cos(w), l.y1 + d * std::sin(w), altbogen, tol, altlinie) == 0)
            return Abtastung::fehlgeschlagen;
    return Abtastung::bestanden;
}

namespace {

// The frame of the line/arc passes: pairs line i x arc j (j below the arc count at the start) of one
// contour that share an end, in slot order, re-found after each change. `paar` treats one pair and
// answers whether it changed the drawing; false from `weiter` ends the pass.
template <typename Paar>
void linienbogenpaare(editormodel::Modell& m, Bogenablage* ablage, const Knickfenster& fenster, Paar paar) {
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.linienanzahl == 0 || t.boegenanzahl == 0)
        return;
    editormodel::konturanalyse(m);
    const int32_t n = t.linienanzahl;
    const int32_t mb = t.boegenanzahl;
    std::optional<Bogenraster> eigenes;
    Bogenraster& raster = rasterfuer(t, ablage, eigenes);
    std::vector<int32_t> kand;
    for (int32_t i = 0; i < n; ++i) {
        P gesucht[2];
        auto suche = [&] {
            const Linie& l = t.linien[static_cast<std::size_t>(i)];
            gesucht[0] = P{l.x1, l.y1};
            gesucht[1] = P{l.x2, l.y2};
            raster.nahe(gesucht[0], gesucht[1], mb, l.kontur, kand);
        };
        // After a pair changed: the search again where the line's ends moved into other cells.
        // Otherwise the candidates beyond j are still those it found: of the arcs only j changed.
        auto sucheneu = [&] {
            const Linie& l = t.linien[static_cast<std::size_t>(i)];
            if (!Bogenraster::gleichezellen(gesucht[0], P{l.x1, l.y1}) ||
                !Bogenraster::gleichezellen(gesucht[1], P{l.x2, l.y2}))
                suche();
        };
        suche();
        Endrichtungen rl = endrichtungen(lies(t.linien[static_cast<std::size_t>(i)]));
        for (std::size_t k = 0; k < kand.size();) {
            const int32_t j = kand[k++];
            const Linie& l = t.linien[static_cast<std::size_t>(i)];
            const Bogen& b = t.boegen[static_cast<std::size_t>(j)];
            // The arc's ends as entered in the grid: it is entered anew after every change.
            const auto& eb = raster.enden(j);
            if (l.kontur != b.kontur || blverbunden(eb[0], eb[1], lies(l)) == 0)
                continue;
            if (!knickmoeglich(raster.richtungen(j), rl, fenster))
                continue;
            bool ende = false;
            if (paar(i, j, ende)) {
                raster.erneuere(j);
                sucheneu();
                rl = endrichtungen(lies(t.linien[static_cast<std::size_t>(i)]));
                k = naechster(kand, j);
            }
            if (ende)
                return;
        }
    }
}

// The frame of the arc/arc passes: pairs i < j (both below m) of one contour that share an end
// (bbverbunden), in slot order; pairs whose bend cannot lie in the window are not handed on.
template <typename Paar>
void bogenpaare(editormodel::Modell& m, int32_t mb, Bogenraster& raster, const Knickfenster& fenster, Paar paar) {
    editormodel::Elementtabelle& t = m.tabelle;
    std::vector<int32_t> kand;
    for (int32_t i = 0; i < mb; ++i) {
        std::array<P, 2> gesucht;
        auto suche = [&] {
            gesucht = raster.enden(i);
            raster.nahe(gesucht[0], gesucht[1], mb, t.boegen[static_cast<std::size_t>(i)].kontur, kand);
        };
        // After a pair changed: the search again where i's ends moved into other cells. Otherwise
        // the candidates beyond j are still those it found: of the arcs only i and j changed.
        auto sucheneu = [&] {
            const auto& ea = raster.enden(i);
            if (!Bogenraster::gleichezellen(gesucht[0], ea[0]) || !Bogenraster::gleichezellen(gesucht[1], ea[1]))
                suche();
        };
        suche();
        for (std::size_t k = naechster(kand, i); k < kand.size();) {
            const int32_t j = kand[k++];
            const Bogen& a = t.boegen[static_cast<std::size_t>(i)];
            const Bogen& b = t.boegen[static_cast<std::size_t>(j)];
            const auto &ea = raster.enden(i), &eb = raster.enden(j);
            if (a.kontur != b.kontur || bbverbunden(ea[0], ea[1], eb[0], eb[1]) == 0)
                continue;
            if (!knickmoeglich(raster.richtungen(i), raster.richtungen(j), fenster))
                continue;
            if (paar(i, j)) {
                raster.erneuere(i);
                raster.erneuere(j);
                sucheneu();
                k = naechster(kand, j);
            }
        }
    }
}

} // namespace

void glattlb(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen,
             Bogenablage* ablage) {
    const geomlib::Rundungsroutinen* lib = routinen;
    if (!lib) {
        try {
            lib = &geomlib::rundung();
        } catch (const geomlib::Ladefehler&) {
            return;
        }
    }
    editormodel::Elementtabelle& t = m.tabelle;
    linienbogenpaare(m, ablage, fenster(routinen, lbknickmin, lbknickmax), [&](int32_t i, int32_t j, bool&) {
        const Bogen5 altb = lies(t.boegen[static_cast<std::size_t>(j)]);
        const Linie4 altl = lies(t.linien[static_cast<std::size_t>(i)]);
        Bogen5 b = altb;
        Linie4 l = altl;
        int16_t typ = 0;
        double knick = 0;
        lib->getkl2(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &typ, &knick);
        b = altb;
        l = altl;
        if (typ != 1 || !(knick > lbknickmin && knick <= lbknickmax))
            return false;
        int16_t flag = 1;
        lib->kliner(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &flag);
        if (flag != 0 || !endlich(b) || !endlich(l))
            return false;
        if (rundpruef(g, b.r, b.a1, b.a2) != 0)
            return false;
        // The junction of the reshaped pair; the last case that matches wins.
        const P s = anfang(b), e = ende(b), l1{l.x1, l.y1}, l2{l.x2, l.y2};
        const P vorS{b.cx + b.r * std::cos(b.a1 + lbrichtungsabstand), b.cy + b.r * std::sin(b.a1 + lbrichtungsabstand)};
        const P vorE{b.cx + b.r * std::cos(b.a2 - lbrichtungsabstand), b.cy + b.r * std::sin(b.a2 - lbrichtungsabstand)};
        int fall = 0;
        double lw = 0, bw = 0;
        if (nah(s, l1, verbundentol)) {
            fall = 1;
            lw = richtung(l.x1, l.y1, l.x2, l.y2);
            bw = richtung(vorS.x, vorS.y, s.x, s.y);
        }
        if (nah(s, l2, verbundentol)) {
            fall = 2;
            lw = richtung(l.x2, l.y2, l.x1, l.y1);
            bw = richtung(vorS.x, vorS.y, s.x, s.y);
        }
        if (nah(e, l1, verbundentol)) {
            fall = 3;
            lw = richtung(l.x1, l.y1, l.x2, l.y2);
            bw = richtung(vorE.x, vorE.y, e.x, e.y);
        }
        if (nah(e, l2, verbundentol)) {
            fall = 4;
            lw = richtung(l.x2, l.y2, l.x1, l.y1);
            bw = richtung(vorE.x, vorE.y, e.x, e.y);
        }
        if (fall == 0 || std::fabs(lw - bw) > lbrichtungstol)
            return false;
        if (laenge(l) < g.glattmax)
            return false;
        const Punkttest test = [&](double x, double y) { return lotpunkt(x, y, altb, g.glattmin, altl); };
        if (abtastbogen(b, test, grenzelb) != Abtastung::bestanden)
            return false;
        if (abtastlinie(l, altb, altl, g.glattmin) != Abtastung::bestanden)
            return false;
        schreibe(t.boegen[static_cast<std::size_t>(j)], b);
        schreibe(t.linien[static_cast<std::size_t>(i)], l);
        return true;
    });
}

void glattbl(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen,
             Bogenablage* ablage) {
    const geomlib::Rundungsroutinen* lib = routinen;
    if (!lib) {
        try {
            lib = &geomlib::rundung();
        } catch (const geomlib::Ladefehler&) {
            return;
        }
    }
    editormodel::Elementtabelle& t = m.tabelle;
    const double unten = g.glatttol * pi / 180;
    const double oben = g.glattgrenze * pi / 180;
    linienbogenpaare(m, ablage, fenster(routinen, unten, oben), [&](int32_t i, int32_t j, bool& passende) {
        const Bogen5 altb = lies(t.boegen[static_cast<std::size_t>(j)]);
        const Linie4 altl = lies(t.linien[static_cast<std::size_t>(i)]);
        if (routinen == nullptr && kuerzungscheitert(altb, {P{altl.x1, altl.y1}, P{altl.x2, altl.y2}}))
            return false;
        Bogen5 b = altb;
        Linie4 l = altl;
        int16_t typ = 0;
        double knick = 0;
        lib->getkl2(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &typ, &knick);
        if (typ != 1 || !(knick >= unten && knick <= oben))
            return false;
        // R from twice the arc's radius down; the routine gets a copy, so the loop keeps its bound.
        // With the library's own routines a radius it refuses or whose fillet's sampling fails (see
        // Linienfillet) is not asked for.
        const Linienfillet lf = routinen == nullptr ? linienfillet(altb, altl) : Linienfillet{};
        const bool imbogen = lf.bekannt && lf.innen;
        double r = 2 * altb.r;
        const double schritt = (2 * altb.r - g.rklein) * schrittanteil;
        for (int versuch = 0; versuch < hoechstversuche; ++versuch) {
            b = altb;
            l = altl;
            Bogen5 f;
            double rr = r;
            int16_t flag = 1;
            if ((!imbogen || altb.r - r > 0) && !linienfilletscheitert(lf, altb, r, g.glattmin))
                lib->klrund(&b.cx, &b.cy, &b.r, &b.a1, &b.a2, &l.x1, &l.y1, &l.x2, &l.y2, &f.cx, &f.cy, &rr, &f.a1,
                            &f.a2, &flag);
            f.r = rr;
            bool gut = flag == 0 && endlich(b) && endlich(l) && endlich(f) && rundpruef2(g, b.r, b.a1, b.a2) == 0 &&
                       rundpruef2(g, f.r, f.a1, f.a2) == 0 && laenge(l) >= g.glattmax;
            if (gut) {
                bool ueberlauf = false;
                const Punkttest test = [&](double x, double y) { return lotpunkt(x, y, altb, g.glattmin, altl); };
                const int grenze = f.a1 <= f.a2 ? grenzefillet : grenzenull;
                gut = abtastbogen(f, test, grenze, &ueberlauf) == Abtastung::bestanden;
                if (ueberlauf) {
                    // A run across angle 0 that went past its limit ends the whole pass.
                    passende = true;
                    return false;
                }
            }
            if (gut) {
                if (!platzfuer(t, 0, 1))
                    return false;
                const Bogen& alt = t.boegen[static_cast<std::size_t>(j)];
                const int16_t kontur = alt.kontur, objekt = alt.objekt, marke = alt.marke;
                schreibe(t.boegen[static_cast<std::size_t>(j)], b);
                schreibe(t.linien[static_cast<std::size_t>(i)], l);
                haengefillet(t, f, kontur, objekt, marke);
                return true;
            }
            r -= schritt;
            if (!(r > g.rklein) || !(schritt > 0))
                break;
        }
        return false;
    });
}

namespace {

// End-point test of a reshape: two different new ends meet, and at least two (old, new) end pairs.
bool endpunktpruef(const Bogen5& a, const Bogen5& b, const Bogen5& alta, const Bogen5& altb) {
    const P neu[4] = {anfang(a), ende(a), anfang(b), ende(b)};
    const P alt[4] = {anfang(alta), ende(alta), anfang(altb), ende(altb)};
    bool treffen = false;
    for (int p = 0; p < 4 && !treffen; ++p)
        for (int q = p + 1; q < 4; ++q)
            if (nah(neu[p], neu[q], endpunkttol)) {
                treffen = true;
                break;
            }
    int paare = 0;
    for (const P& o : alt)
        for (const P& n : neu)
            if (nah(o, n, endpunkttol))
                ++paare;
    return treffen && paare >= 2;
}

// The reshapes of the library replace an arc by the circle through its far end that leaves the junction
// J in a chosen direction d: the way arriving over A and leaving over B keeps A's direction (runde1b),
// B's (runde3b), the one the shorter (runde4b) or the longer arc (runde4bc) has, or the mean of both
// (runde2b, runde3bc); the arc kept is not changed. Worked out here where the junction is clear (one
// pair of ends within twice the library's end tolerance): a reshaped arc that sweeps more than 3.14, or
// whose middle (the sampling tests it where the arc does not run across angle 0) lies farther than
// glattmin from both old circles, fails the tests of the pass.
enum class Umform { behalteA, behalteB, kurz, lang, mitte };
// Slack of the reshaped arc's middle (model units): fixed, and per unit of the coordinates; an arc
// all but straight (chord against twice its distance from the tangent) is not judged.
constexpr double umformzugabe = 1e-9;
constexpr double umformanteil = 1e-9;
constexpr double umformgerade = 1e-6;
struct Umformlage {
    bool klar = false;
    P ja, jb, fa, fb;  // the junction at A's and at B's end, the far ends
    P ta, tb;     // directions of the way at the junction
};
Umformlage umformlage(const Bogen5& a, const Bogen5& b, const std::array<P, 2>& enda, const std::array<P, 2>& endb) {
    Umformlage u;
    const P ea[2] = {enda[1], enda[0]}, eb[2] = {endb[0], endb[1]};
    int ia = 0, ib = 0;
    if (!eindeutigerknoten(ea, eb, ia, ib) || !(a.r > 0) || !(b.r > 0))
        return u;
    u.klar = true;
    u.ja = ea[ia];
    u.jb = eb[ib];
    u.fa = ea[1 - ia];
    u.fb = eb[1 - ib];
    // Over A counter-clockwise when it arrives at its end, over B when it leaves from its start.
    const double sa = ia == 0 ? 1 : -1, sb = ib == 0 ? 1 : -1;
    u.ta = {-(ea[ia].y - a.cy) / a.r * sa, (ea[ia].x - a.cx) / a.r * sa};
    u.tb = {-(eb[ib].y - b.cy) / b.r * sb, (eb[ib].x - b.cx) / b.r * sb};
    return u;
}
// True when the arc through p leaving j in the direction d certainly fails (see above). Its sweep is
// twice the angle theta between d and the chord; the middle lies on the ray from the centre through the
// chord's middle while the sweep stays below a half turn (taken only where cos theta is at least
// umformsteil, which bounds how far the rounding moves it).
constexpr double umformsteil = 0.01;
constexpr double umformmittelanteil = 1 / umformsteil;
bool umformscheitert(P j, P d, P p, const Bogen5& alta, const Bogen5& altb, double glattmin) {
    const P n{-d.y, d.x}, v{p.x - j.x, p.y - j.y};
    const double nenner = 2 * (n.x * v.x + n.y * v.y), lv = std::hypot(v.x, v.y);
    if (!(lv > 0) || !(std::fabs(nenner) > umformgerade * lv))
        return false;
    const double s = (v.x * v.x + v.y * v.y) / nenner;
    const P z{j.x + s * n.x, j.y + s * n.y};
    const double r = std::fabs(s);
    const double zugabe = umformzugabe + umformanteil * (1 + r + std::fabs(z.x) + std::fabs(z.y) + alta.r + altb.r +
                                                         std::fabs(alta.cx) + std::fabs(alta.cy) +
                                                         std::fabs(altb.cx) + std::fabs(altb.cy));
    const double rand = randabstand + zugabe / r;
    if (!std::isfinite(rand))
        return false;
    const double costheta = (d.x * v.x + d.y * v.y) / lv;
    if (costheta < std::cos(hoechstsweep / 2 + rand) - rand)
        return true;
    if (!(costheta > umformsteil))
        return false;
    const P mitte{(j.x + p.x) / 2 - z.x, (j.y + p.y) / 2 - z.y};
    const double lm = std::hypot(mitte.x, mitte.y);
    const P mp{z.x + r * mitte.x / lm, z.y + r * mitte.y / lm};
    const double grenze = glattmin + umformmittelanteil * zugabe;
    const auto abstand = [&](const Bogen5& k) { return std::fabs(std::hypot(mp.x - k.cx, mp.y - k.cy) - k.r); };
    if (!(abstand(alta) > grenze && abstand(altb) > grenze))
        return false;
    // The sampling tests the middle where the arc, both ends clear of angle 0, does not run across it.
    double a1 = normiert(std::atan2(j.y - z.y, j.x - z.x)), a2 = normiert(std::atan2(p.y - z.y, p.x - z.x));
    if (s < 0)
        std::swap(a1, a2);
    return std::min(a1, a2) > rand && std::max(a1, a2) < zweipi - rand && a1 + rand < a2;
}
// The judgements of one pair, each worked out once when first asked for: the reshape keeping A's
// direction (B reshaped), keeping B's (A reshaped), and the mean (either reshaped arc failing).
class Umformurteil {
  public:
    Umformurteil(const Umformlage& u, const Bogen5& alta, const Bogen5& altb, double glattmin)
        : u_(u), alta_(alta), altb_(altb), glattmin_(glattmin) {}
    bool scheitert(Umform art) {
        switch (art) {
        case Umform::behalteA: return urteil(0);
        case Umform::behalteB: return urteil(1);
        case Umform::mitte: return urteil(2);
        default: return urteil(0) && urteil(1);  // the shorter or the longer arc stays: either
        }
    }
    // Every reshape the pass may ask for fails, whatever the kind of the junction.
    bool jede() { return urteil(0) && urteil(1) && urteil(2); }

  private:
    bool urteil(int k) {
        if (memo_[k] < 0)
            memo_[k] = rechne(k) ? 1 : 0;
        return memo_[k] == 1;
    }
    bool rechne(int k) const {
        if (!u_.klar)
            return false;
        // The junction is that of the arc whose direction is kept, A's for the mean.
        const auto neua = [&](P j, P d) { return umformscheitert(j, P{-d.x, -d.y}, u_.fa, alta_, altb_, glattmin_); };
        const auto neub = [&](P j, P d) { return umformscheitert(j, d, u_.fb, alta_, altb_, glattmin_); };
        if (k == 0)
            return neub(u_.ja, u_.ta);
        if (k == 1)
            return neua(u_.jb, u_.tb);
        const P summe{u_.ta.x + u_.tb.x, u_.ta.y + u_.tb.y};
        const double l = std::hypot(summe.x, summe.y);
        if (!(l > umformgerade))
            return false;
        const P d{summe.x / l, summe.y / l};
        return neua(u_.ja, d) || neub(u_.ja, d);
    }
    const Umformlage& u_;
    const Bogen5 &alta_, &altb_;
    double glattmin_;
    int8_t memo_[3] = {-1, -1, -1};
};

void typ_und_knick(const geomlib::Rundungsroutinen& lib, Bogen5 a, Bogen5 b, int16_t& typ, double& knick) {
    typ = 0;
    knick = 0;
    lib.gettyp2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &typ, &knick);
    if (!std::isfinite(knick))
        typ = 0;
}

} // namespace

void glattbb(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen,
             Bogenablage* ablage) {
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.boegenanzahl == 0)
        return;
    const geomlib::Rundungsroutinen& lib = bibliothek(routinen);
    editormodel::konturanalyse(m);
    const int32_t mb = t.boegenanzahl;
    std::optional<Bogenraster> eigenes;
    Bogenraster& raster = rasterfuer(t, ablage, eigenes);
    // Stage 1: reshaping.
    bogenpaare(m, mb, raster, fenster(routinen, bbknickmin, std::numeric_limits<double>::infinity()), [&](int32_t i, int32_t j) {
        const Bogen5 alta = lies(t.boegen[static_cast<std::size_t>(i)]);
        const Bogen5 altb = lies(t.boegen[static_cast<std::size_t>(j)]);
        // With the library's own routines no reshape is asked for that certainly fails (the ends as the
        // grid holds them: those of the arcs as they are), nor the kind of a pair where every one does.
        const Umformlage lage =
            routinen == nullptr ? umformlage(alta, altb, raster.enden(i), raster.enden(j)) : Umformlage{};
        Umformurteil urteil(lage, alta, altb, g.glattmin);
        if (urteil.jede())
            return false;
        int16_t typ0 = 0;
        double knick = 0;
        typ_und_knick(lib, alta, altb, typ0, knick);
        if (typ0 == 0 || knick < bbknickmin)
            return false;
        geomlib_runde_t* folge[2] = {nullptr, nullptr};
        const int16_t betrag = static_cast<int16_t>(std::abs(typ0));
        if (betrag == 1 || betrag == 2) {
            folge[0] = lib.runde2b;
            folge[1] = lib.runde1b;
        } else if (betrag == 3) {
            folge[0] = lib.runde3bc;
            folge[1] = lib.runde3b;
        } else if (betrag == 4) {
            folge[0] = lib.runde4bc;
            folge[1] = lib.runde4b;
        } else {
            return false;
        }
        const Umform arten[2] = {betrag == 4 ? Umform::lang : Umform::mitte,
                                 betrag == 4 ? Umform::kurz : betrag == 3 ? Umform::behalteB : Umform::behalteA};
        for (int k = 0; k < 2; ++k) {
            if (urteil.scheitert(arten[k]))
                continue;
            geomlib_runde_t* routine = folge[k];
            Bogen5 a = alta, b = altb;
            int16_t flag = 1;
            int16_t typ = typ0;
            routine(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &flag, &typ);
            if (flag != 0 || !endlich(a) || !endlich(b))
                continue;
            if (rundpruef(g, a.r, a.a1, a.a2) != 0 || rundpruef(g, b.r, b.a1, b.a2) != 0)
                continue;
            if (!endpunktpruef(a, b, alta, altb))
                continue;
            if (betrag == 3 && laenge(a) + laenge(b) > laengenzuwachs * (laenge(alta) + laenge(altb)))
                continue;
            if (!bogenabtastung(a, alta, altb, g.glattmin) || !bogenabtastung(b, alta, altb, g.glattmin))
                continue;
            schreibe(t.boegen[static_cast<std::size_t>(i)], a);
            schreibe(t.boegen[static_cast<std::size_t>(j)], b);
            return true;
        }
        return false;
    });
    // Stages 2 and 3: a fillet (runder1c for types 1 and 2, sroundm1 for the others).
    for (int stufe = 2; stufe <= 3; ++stufe) {
        bogenpaare(m, mb, raster, fenster(routinen, bbfilletmingrad * pi / 180, bbfilletmax), [&](int32_t i, int32_t j) {
            const Bogen5 alta = lies(t.boegen[static_cast<std::size_t>(i)]);
            const Bogen5 altb = lies(t.boegen[static_cast<std::size_t>(j)]);
            // The ends as the grid holds them: those of the arcs as they are.
            if (routinen == nullptr && paarkuerzungscheitert(alta, altb, raster.enden(i), raster.enden(j)))
                return false;
            int16_t typ = 0;
            double knick = 0;
            typ_und_knick(lib, alta, altb, typ, knick);
            if (knick < bbfilletmingrad * pi / 180 || typ == 0 || knick > bbfilletmax)
                return false;
            const bool eins_zwei = typ == 1 || typ == 2;
            if ((stufe == 2) != eins_zwei)
                return false;
            Bogen5 a = alta, b = altb, f;
            if (stufe == 3)
                f.cx = 1.0;
            int16_t flag = typ;
            geomlib_ausrundung_t* routine = stufe == 2 ? lib.runder1c : lib.sroundm1;
            routine(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &f.cx, &f.cy, &f.r, &f.a1,
                    &f.a2, &flag);
            if (flag != 0 || !endlich(a) || !endlich(b) || !endlich(f))
                return false;
            if (rundpruef2(g, a.r, a.a1, a.a2) != 0 || rundpruef2(g, b.r, b.a1, b.a2) != 0 ||
                rundpruef2(g, f.r, f.a1, f.a2) != 0)
                return false;
            if (!bogenabtastung(a, alta, altb, g.glattmin) || !bogenabtastung(b, alta, altb, g.glattmin) ||
                !bogenabtastung(f, alta, altb, g.glattmin))
                return false;
            if (!platzfuer(t, 0, 1))
                return false;
            const Bogen& ai = t.boegen[static_cast<std::size_t>(i)];
            const int16_t kontur = ai.kontur, objekt = ai.objekt, marke = ai.marke;
            schreibe(t.boegen[static_cast<std::size_t>(i)], a);
            schreibe(t.boegen[static_cast<std::size_t>(j)], b);
            haengefillet(t, f, kontur, objekt, marke);
            return true;
        });
    }
}

void glattbb2(editormodel::Modell& m, const Glattwerte& g, const geomlib::Rundungsroutinen* routinen,
              Bogenablage* ablage) {
    editormodel::Elementtabelle& t = m.tabelle;
    if (t.boegenanzahl == 0)
        return;
    const geomlib::Rundungsroutinen& lib = bibliothek(routinen);
    editormodel::konturanalyse(m);
    const int32_t mb = t.boegenanzahl;
    std::optional<Bogenraster> eigenes;
    Bogenraster& raster = rasterfuer(t, ablage, eigenes);
    const Knickfenster bb2fenster =
        fenster(routinen, std::max(bb2knickmin, g.glatttol * pi / 180), g.glattgrenze * pi / 180);
    bogenpaare(m, mb, raster, bb2fenster, [&](int32_t i, int32_t j) {
        const Bogen5 alta = lies(t.boegen[static_cast<std::size_t>(i)]);
        const Bogen5 altb = lies(t.boegen[static_cast<std::size_t>(j)]);
        // With the library's own routines a pair whose trimmed arcs never pass is not asked about.
        const bool eigene = routinen == nullptr;
        if (eigene && paarkuerzungscheitert(alta, altb, raster.enden(i), raster.enden(j)))
            return false;
        int16_t typ = 0;
        double knick = 0;
        typ_und_knick(lib, alta, altb, typ, knick);
        if (typ == 0 || knick < bb2knickmin || knick < g.glatttol * pi / 180 || knick > g.glattgrenze * pi / 180)
            return false;
        // The library's fillets keep the radii of both arcs and the fillet radius asked for, so the
        // radius limits of rundpruef2 refuse a radius, or the whole pair, before any call.
        const auto imrahmen = [&g](double r) { return r <= g.rgross && r >= g.rklein; };
        if (!imrahmen(alta.r) || !imrahmen(altb.r))
            return false;
        const int16_t gelenk = bbverbunden2(alta, altb);
        // With the library's own routines the search passes over the radii whose fillet the library
        // refuses, rundpruef2 would refuse or the sampling would fail, without calling it; routines put
        // in its place are asked for every radius.
        // The fillet's ends lie in the arcs' ranges as seen from their centres, or opposite when it
        // runs outside them.
        const int drinnen = innenbogen(typ, alta, altb);
        const double innen = innenradius(drinnen, alta, altb);
        const double dreha = drinnen == 0 || drinnen == 2 ? 0 : pi, drehb = drinnen == 1 || drinnen == 2 ? 0 : pi;
        const bool mitte =
            alta.a1 != alta.a2 && altb.a1 != altb.a2 &&
            nichtuebernull(bereich(alta.a1 + dreha, alta.a2 + dreha), bereich(altb.a1 + drehb, altb.a2 + drehb));
        const auto vergeblich = [&](double r) { return eigene && !(innen > r); };
        // One call of sround2 from the old pair; the radius goes in as a copy.
        auto versuch = [&](double r, Bogen5& a, Bogen5& b, Bogen5& f) {
            a = alta;
            b = altb;
            f = Bogen5{};
            double rr = r;
            int16_t flag = typ;
            lib.sround2(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &f.cx, &f.cy, &rr, &f.a1,
                        &f.a2, &flag);
            f.r = rr;
            return flag == 0 && endlich(a) && endlich(b) && endlich(f);
        };
        Bogen5 a, b, f;
        // Smallest working radius.
        double unten = ersatzunten, oben = ersatzoben;
        int n = 0;
        for (double r = suchradius0; r <= suchradiusmax && n < hoechstaufstieg; r += suchradiusschritt, ++n) {
            if (!vergeblich(r) && versuch(r, a, b, f)) {
                unten = r;
                oben = 2 * std::max(a.r, b.r);
                if (unten > oben)
                    oben += bereichszugabe;
                break;
            }
        }
        const double schritt = (oben - unten) * schrittanteil;
        double r = oben;
        for (int k = 0; k < hoechstversuche; ++k) {
            // A fillet of the library too short for rundpruef2 leaves no smaller radius either.
            const Filletaussicht aussicht = imrahmen(r) && eigene && !vergeblich(r)
                                                ? filletaussicht(typ, drinnen, alta, altb, r, g, mitte)
                                                : Filletaussicht::offen;
            if (aussicht == Filletaussicht::keinkleinerer)
                break;
            // Of the samplings, which all must pass, the fillet's goes first: it is the one that fails.
            bool gut = imrahmen(r) && !vergeblich(r) && aussicht == Filletaussicht::offen && versuch(r, a, b, f) &&
                       rundpruef2(g, a.r, a.a1, a.a2) == 0 &&
                       rundpruef2(g, b.r, b.a1, b.a2) == 0 && rundpruef2(g, f.r, f.a1, f.a2) == 0 &&
                       bogenabtastung(f, alta, altb, g.glattmin) && bogenabtastung(a, alta, altb, g.glattmin) &&
                       bogenabtastung(b, alta, altb, g.glattmin);
            if (gut && (typ == 1 || typ == 2) && gelenk == 2 && (bbverbunden2(a, f) == 1 || bbverbunden2(b, f) == 1))
                gut = false;
            if (gut) {
                if (!platzfuer(t, 0, 1))
                    return false;
                const Bogen& bj = t.boegen[static_cast<std::size_t>(j)];
                const int16_t kontur = bj.kontur, objekt = bj.objekt, marke = bj.marke;
                schreibe(t.boegen[static_cast<std::size_t>(i)], a);
                schreibe(t.boegen[static_cast<std::size_t>(j)], b);
                f.r = r;
                haengefillet(t, f, kontur, objekt, marke);
                return true;
            }
            r -= schritt;
            if (!(r > unten))
                break;
        }
        return false;
    });
}

} // namespace rounding
