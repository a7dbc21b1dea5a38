// Merge of overlapping objects.
//
// Shared edges are looked for among the lines whose middles (the arcs whose centres and radii) lie in
// neighbouring cells of a grid, in the same order as the plain pairwise scan, so the toggles come out
// the same.
//
// A union walks the table only in plain walks of a few steps per element: one clears the marks and
// one lists the elements of the two objects for the classifications, whose lists of the marks they
// set replace walks for the marks; the rebuild copies the table in the order of the order list,
// renaming the object on the way; the full circles are looked for before they are halved.
#include "mergeobj.h"

#include "doppeltweg.h"
#include "geometrie.h"
#include "innenaussen.h"
#include "konturanalyse.h"
#include "objektverknuepfung.h"
#include "schnittpunkte.h"
#include "werttafel.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editorintake {

using namespace editormodel;
using editorops::Objektwahl;

namespace {

// Shared edges: lines agree within this on all four coordinates; arcs within `kreistol` on centre
// and radius and `winkeltol` (radians, modulo a full turn) on both angles.
constexpr double linientol = 0.001;
constexpr double kreistol = 0.05;
constexpr double winkeltol = 0.001;

int16_t hoechstesobjekt(const Elementtabelle& t) {
    int16_t h = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        h = std::max(h, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        h = std::max(h, t.boegen[k].objekt);
    return h;
}

// Cells whose keys collide share a list: only more candidates.
uint64_t schluessel(int64_t x, int64_t y, int64_t z) { return mische(x, y, z); }

bool brauchbar(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }

// Points of up to three coordinates grouped by cells of one size; the candidates of a point are the
// indices in its cell and the neighbouring ones, ascending and without repeats. The cells are found
// by their keys in an open-addressing table and chain their indices in one array.
class Raster {
  public:
    Raster(double zelle, bool dreiachsig, std::size_t erwartet)
        : z_(zelle), drei_(dreiachsig), zellen_(erwartet) {
        kopf_.reserve(erwartet);
        eintraege_.reserve(erwartet);
    }
    void trage(double x, double y, double r, int32_t i) {
        if (!brauchbar(x) || !brauchbar(y) || !brauchbar(r))
            return;
        bool neu = false;
        const uint64_t s = schluessel(zelle(x), zelle(y), drei_ ? zelle(r) : 0);
        const int32_t n = zellen_.nummerfuer(s, Wortregel::streu(s), neu);
        if (neu)
            kopf_.push_back(-1);
        eintraege_.push_back({i, kopf_[static_cast<std::size_t>(n)]});
        kopf_[static_cast<std::size_t>(n)] = static_cast<int32_t>(eintraege_.size() - 1);
    }
    void kandidaten(double x, double y, double r, std::vector<int32_t>& aus) const {
        aus.clear();
        if (!brauchbar(x) || !brauchbar(y) || !brauchbar(r))
            return;
        const int64_t dz = drei_ ? 1 : 0;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t d3 = -dz; d3 <= dz; ++d3) {
                    const int32_t n =
                        zellen_.nummer(schluessel(zelle(x) + dx, zelle(y) + dy, drei_ ? zelle(r) + d3 : 0));
                    for (int32_t e = n >= 0 ? kopf_[static_cast<std::size_t>(n)] : -1; e >= 0;
                         e = eintraege_[static_cast<std::size_t>(e)].weiter)
                        aus.push_back(eintraege_[static_cast<std::size_t>(e)].i);
                }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }

  private:
    int64_t zelle(double v) const { return static_cast<int64_t>(zellzahl(v, z_)); }
    struct Eintrag {
        int32_t i, weiter;
    };
    double z_;
    bool drei_;
    Nummerntafel<Wortregel> zellen_;  // by the cell's key, which stands for the cell
    std::vector<int32_t> kopf_;        // per cell its last entry
    std::vector<Eintrag> eintraege_;
};

bool nahe(double a, double b, double tol) { return std::fabs(a - b) < tol; }

// The extents of the two objects, for skipping elements that cannot have a copy in the other object:
// such a copy lies inside the other object's extents, so the element itself lies within the
// tolerances of them. Slack for the splits since the extents were taken; values that are not numbers
// are never skipped.
class Naehe {
  public:
    Naehe(const Objektbox& a, const Objektbox& b, int16_t objekt1) : a_(a), b_(b), objekt1_(objekt1) {}
    bool fern(int16_t objekt, double xmin, double ymin, double xmax, double ymax, double tol) const {
        const Objektbox& o = objekt == objekt1_ ? b_ : a_;
        return xmax < o.xmin - rand(o.xmin, tol) || xmin > o.xmax + rand(o.xmax, tol) ||
               ymax < o.ymin - rand(o.ymin, tol) || ymin > o.ymax + rand(o.ymax, tol);
    }
    bool fernlinie(const Linie& l) const {
        if (l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0)
            return false;
        return fern(l.objekt, std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                    std::max(l.y1, l.y2), 2 * linientol);
    }
    // The arc lies in the square about its full circle; its start is within the centre, radius and
    // angle tolerances of the copy's start.
    bool fernbogen(const Bogen& b) const {
        const double r = std::fabs(b.radius);
        return fern(b.objekt, b.mx - r, b.my - r, b.mx + r, b.my + r, 4 * kreistol + 2 * winkeltol * (r + kreistol));
    }

  private:
    static double rand(double v, double tol) { return tol + 1e-9 * std::fabs(v); }
    Objektbox a_, b_;
    int16_t objekt1_;
};

// The copies of the edges the two objects share by the rule of editorops::gemeinsamekanten; true when
// some edge lost both copies.
bool gemeinsamekanten(const Elementtabelle& t, const Objektwahl& w, const Naehe& naehe, std::vector<char>& dl,
                      std::vector<char>& db) {
    auto beide = [&](int16_t o) { return o == w.objekt1 || o == w.objekt2; };
    editorops::Kantenseiten seiten(t, w.objekt1, w.objekt2);
    bool gegenueber = false;
    const auto teile = [&](bool g, char& frueher, char& spaeter) {
        editorops::teilekante(g, frueher, spaeter);
        gegenueber = gegenueber || g;
    };
    // Coinciding lines, either way round, have their middles within the tolerance; so have no lines
    // that merely share an end (many ends at one point cost nothing here). Only the lines of the two
    // objects near the other one's extents are candidates, on either side of a pair: one walk finds
    // them, in ascending order.
    std::vector<int32_t> nah;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const Linie& l = t.linien[j];
        if (beide(l.objekt) && !naehe.fernlinie(l))
            nah.push_back(j);
    }
    Raster rl(linientol, false, nah.size());
    for (const int32_t j : nah) {
        const Linie& l = t.linien[j];
        rl.trage((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, 0, j);
    }
    std::vector<int32_t> kand;
    for (const int32_t i : nah) {
        const Linie& a = t.linien[i];
        rl.kandidaten((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, 0, kand);
        for (const int32_t j : kand) {
            if (j <= i)
                continue;
            const Linie& b = t.linien[j];
            if (b.objekt == a.objekt)
                continue;
            const bool gerade = nahe(a.x1, b.x1, linientol) && nahe(a.y1, b.y1, linientol) &&
                                nahe(a.x2, b.x2, linientol) && nahe(a.y2, b.y2, linientol);
            const bool verkehrt = nahe(a.x1, b.x2, linientol) && nahe(a.y1, b.y2, linientol) &&
                                  nahe(a.x2, b.x1, linientol) && nahe(a.y2, b.y1, linientol);
            if (gerade || verkehrt)
                teile(seiten.gegenueberlinie(i), dl[static_cast<size_t>(i)], dl[static_cast<size_t>(j)]);
        }
    }
    nah.clear();
    for (int32_t j = 0; j < t.boegenanzahl; ++j)
        if (beide(t.boegen[j].objekt) && !naehe.fernbogen(t.boegen[j]))
            nah.push_back(j);
    Raster rb(kreistol, true, nah.size());
    for (const int32_t j : nah)
        rb.trage(t.boegen[j].mx, t.boegen[j].my, t.boegen[j].radius, j);
    for (const int32_t i : nah) {
        const Bogen& a = t.boegen[i];
        rb.kandidaten(a.mx, a.my, a.radius, kand);
        for (const int32_t j : kand) {
            if (j <= i)
                continue;
            const Bogen& b = t.boegen[j];
            if (b.objekt == a.objekt)
                continue;
            const bool gleich = nahe(a.mx, b.mx, kreistol) && nahe(a.my, b.my, kreistol) &&
                                nahe(a.radius, b.radius, kreistol) &&
                                editorops::winkelnahe(a.startwinkel, b.startwinkel, winkeltol) &&
                                editorops::winkelnahe(a.endwinkel, b.endwinkel, winkeltol);
            if (gleich)
                teile(seiten.gegenueberbogen(i), db[static_cast<size_t>(i)], db[static_cast<size_t>(j)]);
        }
    }
    return gegenueber;
}

// Whether an arc of one of the two objects is a full circle (equal angles once folded), as
// halbierekreise finds them; without one, it changes nothing. Angles in [0, 360] fold to themselves.
bool vollkreis(const Elementtabelle& t, int16_t objekt1, int16_t objekt2) {
    const auto falte = [](double a) { return a >= 0 && a <= 360 ? a : faltewinkel(a); };
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        if ((b.objekt == objekt1 || b.objekt == objekt2) && falte(b.startwinkel) == falte(b.endwinkel))
            return true;
    }
    return false;
}

// minmaxobj of every object 1 .. boxen.size() - 1 in one walk through the table (angles folded
// likewise); the arcs' extents from `speicher` when given.
void objektboxen(Elementtabelle& t, std::vector<Objektbox>& boxen, Bogenspeicher* speicher) {
    constexpr double startmin = 1e50, startmax = -1e50;
    const bool leer = t.linienanzahl == 0 && t.boegenanzahl == 0;
    for (Objektbox& b : boxen)
        b = leer ? Objektbox{} : Objektbox{startmin, startmin, startmax, startmax};
    if (leer)
        return;
    auto nimm = [&](int16_t o, double x, double y) {
        if (o < 1 || static_cast<size_t>(o) >= boxen.size())
            return;
        Objektbox& b = boxen[static_cast<size_t>(o)];
        b.xmin = std::min(b.xmin, x);
        b.xmax = std::max(b.xmax, x);
        b.ymin = std::min(b.ymin, y);
        b.ymax = std::max(b.ymax, y);
    };
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        if (b.objekt < 1 || static_cast<size_t>(b.objekt) >= boxen.size())
            continue;
        b.startwinkel = faltewinkel(b.startwinkel);
        b.endwinkel = faltewinkel(b.endwinkel);
        Bogenspeicher::Box box{};
        if (speicher)
            box = speicher->box(b);
        else
            bogenbox(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, box.xmin, box.ymin,
                     box.xmax, box.ymax);
        nimm(b.objekt, box.xmin, box.ymin);
        nimm(b.objekt, box.xmax, box.ymax);
    }
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        nimm(l.objekt, l.x1, l.y1);
        nimm(l.objekt, l.x2, l.y2);
    }
}

} // namespace

void ausgangsanfuegen(Modell& m) {
    const Ausgangssatz& a = m.ausgangssatz;
    if (a.linienanzahl == 0 && a.boegenanzahl == 0)
        return;
    Elementtabelle& t = m.tabelle;
    int16_t mk = 0;
    maxkontur(t, mk);
    const int32_t konturversatz = mk + 1;
    const int32_t objektversatz = hoechstesobjekt(t) + 1;
    const int32_t n = std::min<int32_t>(a.linienanzahl + a.boegenanzahl, static_cast<int32_t>(a.reihenfolge.size()));
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = a.reihenfolge[p];
        if (ref < bogenref) {
            if (ref < 0 || ref >= Ausgangssatz::slots)
                continue;
            Linie l = a.linien[ref];
            l.objekt = static_cast<int16_t>(l.kontur + objektversatz);
            l.marke = 1;
            l.kontur = static_cast<int16_t>(l.kontur + konturversatz);
            if (!haengelinie(t, l))
                return;
        } else {
            if (ref - bogenref >= Ausgangssatz::slots)
                continue;
            Bogen b = a.boegen[ref - bogenref];
            b.objekt = static_cast<int16_t>(b.kontur + objektversatz);
            b.marke = 1;
            b.kontur = static_cast<int16_t>(b.kontur + konturversatz);
            if (!haengebogen(t, b))
                return;
        }
    }
}

bool merge2obj(Modell& m, Objektwahl& w, int16_t& flag, const std::vector<Objektbox>* boxen,
               Vereinigungsstand* stand) {
    flag = 0;
    const auto analysiere = [&]() {
        if (stand)
            stand->analyse.laufe(m);
        else
            konturanalyse(m);
    };
    if (w.objekt2 > w.objekt1)
        std::swap(w.objekt1, w.objekt2);
    Elementtabelle& t = m.tabelle;
    Objektbox a, b;
    if (boxen && w.objekt2 >= 0 && static_cast<size_t>(w.objekt1) < boxen->size()) {
        a = (*boxen)[static_cast<size_t>(w.objekt1)];
        b = (*boxen)[static_cast<size_t>(w.objekt2)];
    } else {
        minmaxobj(t, a.xmin, a.ymin, a.xmax, a.ymax, w.objekt1);
        minmaxobj(t, b.xmin, b.ymin, b.xmax, b.ymax, w.objekt2);
    }
    if (a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin)
        return true;

    if (vollkreis(t, w.objekt1, w.objekt2) && !editorops::halbierekreise(t, w.objekt1, w.objekt2))
        return false;
    analysiere();
    w.nurwahl = 2;
    int16_t voll = 0;
    const bool platz = editorops::schnittpunkteundtpruef(m, w, voll, {}, stand ? &stand->schnitte : nullptr);
    w.nurwahl = 0;
    if (!platz || voll == 1)
        return false;

    std::vector<char> dl(static_cast<size_t>(t.linienanzahl), 0), db(static_cast<size_t>(t.boegenanzahl), 0);
    // Every mark 0; then only the classifications set marks, and their lists name them all.
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        t.linien[i].marke = 0;
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        t.boegen[k].marke = 0;
    // The elements of the two objects, in the order of the order list, for the classifications.
    std::vector<int32_t> elemente1, elemente2;
    {
        const int32_t n = t.elementanzahl();
        for (int32_t p = 0; p < n; ++p) {
            const int32_t ref = t.reihenfolge[p];
            const int16_t o = ref < bogenref ? t.linien[ref].objekt : t.boegen[ref - bogenref].objekt;
            if (o == w.objekt1)
                elemente1.push_back(ref);
            else if (o == w.objekt2)
                elemente2.push_back(ref);
        }
    }
    std::vector<int32_t> gesetzt;
    // The elements marked inside go; with `nullen`, every mark set goes back to 0.
    const auto uebernimm = [&](bool nullen) {
        for (const int32_t ref : gesetzt) {
            int16_t& marke = ref < bogenref ? t.linien[ref].marke : t.boegen[ref - bogenref].marke;
            if (marke == 2) {
                (ref < bogenref ? dl[static_cast<size_t>(ref)] : db[static_cast<size_t>(ref - bogenref)]) = 1;
                flag = 1;
            }
            if (nullen)
                marke = 0;
        }
        gesetzt.clear();
    };
    // (Both lists name one object's elements only when the two objects differ.)
    const bool zwei = w.objekt1 != w.objekt2;
    editorops::innenaussen(m, w, w.objekt1, zwei ? &elemente1 : nullptr, zwei ? &elemente2 : nullptr, &gesetzt);
    uebernimm(true);
    // The marks of the second test stay until the rebuild drops them.
    editorops::innenaussen(m, w, w.objekt2, zwei ? &elemente2 : nullptr, zwei ? &elemente1 : nullptr, &gesetzt);
    uebernimm(false);
    // An edge shared from opposite sides lies inside the union as well.
    if (gemeinsamekanten(t, w, Naehe(a, b, w.objekt1), dl, db))
        flag = 1;
    if (flag == 0)
        return true;

    // The table in the order of the order list, without the zeroed lines and the elements that go,
    // objekt1 renamed objekt2, every mark 0.
    Elementtabelle& z = m.zwischenstand;
    const int32_t n = t.elementanzahl();
    int32_t nl = 0, nb = 0, q = 0;
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            if ((l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0) || dl[static_cast<size_t>(ref)] == 1)
                continue;
            Linie& neu = z.linien[static_cast<size_t>(nl)];
            neu = l;
            neu.marke = 0;
            if (neu.objekt == w.objekt1)
                neu.objekt = w.objekt2;
            z.reihenfolge[static_cast<size_t>(q++)] = nl++;
        } else {
            const int32_t k = ref - bogenref;
            if (db[static_cast<size_t>(k)] == 1)
                continue;
            Bogen& neu = z.boegen[static_cast<size_t>(nb)];
            neu = t.boegen[k];
            neu.marke = 0;
            if (neu.objekt == w.objekt1)
                neu.objekt = w.objekt2;
            z.reihenfolge[static_cast<size_t>(q++)] = bogenref + nb++;
        }
    }
    z.linienanzahl = nl;
    z.boegenanzahl = nb;
    holestand(m);

    w.nurwahl = 2;
    if (stand)
        editorops::doppeltweg(m, &stand->analyse.bogenspeicher(), &stand->doppelt);
    else
        editorops::doppeltweg(m);
    m.massfaktor = 1.0;
    w.nurwahl = 0;
    editorops::killmini(m);
    w.objekt2 = -1;
    analysiere();
    flag = 1;
    m.ui().zeigeAnzahl(t.linienanzahl, t.boegenanzahl);
    return true;
}

bool mergeobj(Modell& m, Objektwahl& w) {
    if (m.einobjekt == 1)
        ausgangsanfuegen(m);
    w.nurwahl = 0;
    // The lettering before the merging, for a refusal.
    const Elementtabelle& t = m.tabelle;
    const std::vector<Linie> linien(t.linien.begin(), t.linien.begin() + t.linienanzahl);
    const std::vector<Bogen> boegen(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl);
    const std::vector<int32_t> reihenfolge(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl());
    const int64_t maxobj = hoechstesobjekt(m.tabelle);
    const int64_t grenze = maxobj * maxobj + 1;
    int64_t durchgang = 0;
    bool vereint = true, platz = true;
    // The extents of every object, taken once per pass: within a pass the table changes only by
    // splits, which keep every object's extents, until a union ends the pass.
    std::vector<Objektbox> boxen(static_cast<size_t>(maxobj) + 1);
    Vereinigungsstand stand;
    while (vereint && platz) {
        if (++durchgang > grenze)
            break;
        vereint = false;
        // The arcs come again from the second pass on.
        objektboxen(m.tabelle, boxen, durchgang > 1 ? &stand.analyse.bogenspeicher() : nullptr);
        for (int64_t i = 1; i <= maxobj && !vereint && platz; ++i) {
            if (i <= maxobj - 1)
                m.ui().zeigeFortschritt("-> Merge object:" + workfile::formatNumber(static_cast<double>(durchgang)) +
                                        " / " + workfile::formatNumber(static_cast<double>(maxobj - 1)));
            for (int64_t j = 2; j <= maxobj && !vereint && platz; ++j) {
                if (j == i)
                    continue;
                w.objekt1 = static_cast<int16_t>(i);
                w.objekt2 = static_cast<int16_t>(j);
                int16_t flag = 0;
                platz = merge2obj(m, w, flag, &boxen, &stand);
                vereint = flag == 1;
            }
        }
    }
    if (!platz) {
        Elementtabelle& z = m.tabelle;
        std::copy(linien.begin(), linien.end(), z.linien.begin());
        std::copy(boegen.begin(), boegen.end(), z.boegen.begin());
        std::copy(reihenfolge.begin(), reihenfolge.end(), z.reihenfolge.begin());
        z.linienanzahl = static_cast<int32_t>(linien.size());
        z.boegenanzahl = static_cast<int32_t>(boegen.size());
        m.ui().meldung("Verschmelzen nicht möglich - Zu viele Elemente !", "Abbruch", Symbol::kritisch);
    }
    if (m.einobjekt == 1) {
        for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
            m.tabelle.linien[i].objekt = 1;
        for (int32_t k = 0; k < m.tabelle.boegenanzahl; ++k)
            m.tabelle.boegen[k].objekt = 1;
    }
    w.objekt1 = -1;
    w.objekt2 = -1;
    return platz;
}

} // namespace editorintake
