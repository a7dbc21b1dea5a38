// Stencil apertures.
//
// The backup buffer grows with what a bridge removes, whatever the drawing's size, and keeps the
// contour, object and mark numbers of the removed elements, so a failed bridge gives back exactly what
// it took. The crossing points of a strip edge are taken in pairs; an odd number of them fails the
// bridge (a crossing may lie anywhere, the origin included).
#include "schablone.h"

#include "checkkontur.h"
#include "kurzelemente.h"
#include "stegkanten.h"
#include "steglinien.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace editorintake {

using namespace editormodel;

namespace {

// Extra width of the retry pass (working units).
constexpr double wiederholzusatz = 0.02;
// Closing check: passes per bridge (at most one less closing lines).
constexpr int schliessdurchgaenge = 4;
// Object number of the lines this step adds.
constexpr int16_t stegobjekt = -2;
// Shortest element the rounding takes (millimetres), and the length that the working scale makes
// 0.1 of (the drawing is magnified by 0.1 / bezugslaenge, and the enlargement still to come is
// massfaktor).
constexpr double rundungsminimum = 0.02;
constexpr double normlaenge = 0.1;

void loesche(Elementtabelle& t, const Umrissliste& liste, Endenraster& raster) {
    if (liste.empty())
        return;
    const std::vector<int32_t> positionen = raster.positionen(liste);
    entferneelemente(t, liste, positionen);
    raster.entfernt(positionen);
}

// Moves the runs of slots between the removed indices (ascending, each once) of the first `anzahl`
// down over them, as one block each; the new count.
template <class T>
int32_t verdichte(T* slots, int32_t anzahl, const std::vector<int32_t>& weg) {
    int32_t q = weg.empty() ? anzahl : weg.front();
    for (std::size_t i = 0; i < weg.size(); ++i) {
        const int32_t von = weg[i] + 1;
        const int32_t bis = i + 1 < weg.size() ? weg[i + 1] : anzahl;
        if (von < bis) {
            std::copy(slots + von, slots + bis, slots + q);
            q += bis - von;
        }
    }
    return q;
}

// From weg[0] to `anzahl`: how many removed indices lie below each index.
std::vector<int32_t> davor(const std::vector<int32_t>& weg, int32_t anzahl) {
    if (weg.empty())
        return {};
    std::vector<int32_t> z(static_cast<std::size_t>(anzahl - weg.front()), 0);
    std::size_t j = 0;
    for (int32_t i = weg.front(); i < anzahl; ++i) {
        while (j < weg.size() && weg[j] < i)
            ++j;
        z[static_cast<std::size_t>(i - weg.front())] = static_cast<int32_t>(j);
    }
    return z;
}

bool neuelinie(Elementtabelle& t, double x1, double y1, double x2, double y2) {
    Linie l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.objekt = stegobjekt;
    return haengelinie(t, l);
}

bool enthaelt(const Umrissliste& l, int32_t ref) { return std::find(l.begin(), l.end(), ref) != l.end(); }

struct Punkt {
    double x = 0, y = 0;
};

// Two element ends meet when they differ by less than this in x and in y (as the outline trace
// takes them).
constexpr double ortstol = 0.001;

// Slack of the strip test beyond the strip's edges (working units), and how far beyond the ends of
// the drawn bridge (in bridge widths) an outline piece of the strip may reach.
constexpr double streifenrand = 0.01;
constexpr double laengszugabe = 4;

// The strip of a bridge: the band of half width b/2 about the base line HA-HB, along the line from
// the first to the second end of the drawn bridge P1-P2, widened by 4 b at both ends. An outline
// piece between the edge points of a strip edge that meets the outline at a slant reaches beyond
// the base hits by b/2 times the cotangent of the slant (2.5 b at the tip of a counter of slope
// 1 : 5); an edge that passes a corner or a junction of strokes meets the outline far away, and so
// does a base line whose end finds no outline nearby (the gap of an earlier bridge).
class Streifen {
  public:
    Streifen(const Punkt& ha, const Punkt& hb, const Punkt& p1, const Punkt& p2, double b) {
        const double l = std::hypot(hb.x - ha.x, hb.y - ha.y);
        ok_ = l > 0 && std::isfinite(l);
        if (!ok_)
            return;
        o_ = ha;
        ux_ = (hb.x - ha.x) / l;
        uy_ = (hb.y - ha.y) / l;
        halb_ = b / 2 + streifenrand;
        const double t1 = (p1.x - o_.x) * ux_ + (p1.y - o_.y) * uy_;
        const double t2 = (p2.x - o_.x) * ux_ + (p2.y - o_.y) * uy_;
        von_ = std::min(t1, t2) - laengszugabe * b - streifenrand;
        bis_ = std::max(t1, t2) + laengszugabe * b + streifenrand;
    }

    // True when the whole element lies in the strip: its farthest points in the four directions
    // across and along the strip do.
    bool enthaelt(const Elementtabelle& t, int32_t ref) const {
        if (!ok_)
            return false;
        // Along, backwards, and across to either side, each with its limit.
        const double richtungen[4][2] = {{ux_, uy_}, {-ux_, -uy_}, {-uy_, ux_}, {uy_, -ux_}};
        const double grenzen[4] = {bis_, -von_, halb_, halb_};
        for (int k = 0; k < 4; ++k) {
            const double* r = richtungen[k];
            double x = 0, y = 0;
            elementanfang(t, ref, x, y);
            double weit = x * r[0] + y * r[1];
            elementende(t, ref, x, y);
            weit = std::max(weit, x * r[0] + y * r[1]);
            if (ref >= bogenref) {
                const Bogen& b = t.boegen[ref - bogenref];
                int16_t aussen = 1;
                imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, b.mx + r[0], b.my + r[1],
                        aussen);
                if (aussen == 0)
                    weit = std::max(weit, b.mx * r[0] + b.my * r[1] + std::fabs(b.radius));
            }
            if (!(weit - (o_.x * r[0] + o_.y * r[1]) <= grenzen[k]))
                return false;
        }
        return true;
    }

  private:
    bool ok_ = false;
    Punkt o_;
    double ux_ = 0, uy_ = 0, halb_ = 0, von_ = 0, bis_ = 0;
};

// The ends of the listed elements.
void merkeenden(const Elementtabelle& t, const Umrissliste& liste, std::vector<Punkt>& orte) {
    for (const int32_t ref : liste) {
        Punkt p;
        elementanfang(t, ref, p.x, p.y);
        orte.push_back(p);
        elementende(t, ref, p.x, p.y);
        orte.push_back(p);
    }
}

// True when at one of the places exactly one element end of the drawing lies (ends agree within
// ortstol in x and in y): an open end there. `raster` holds the ends of the table as it is.
bool offenerort(const Endenraster& raster, const std::vector<Punkt>& punkte) {
    for (const Punkt& p : punkte)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return true;
    for (const Punkt& p : punkte)
        if (raster.endenbei(p.x, p.y, ortstol) == 1)
            return true;
    return false;
}

// The places the bridges touched, by cells of side ortstol: whether an element end lies at one.
class Beruehrt {
  public:
    explicit Beruehrt(const std::vector<Punkt>& orte) {
        for (const Punkt& p : orte) {
            int64_t ix = 0, iy = 0;
            if (zelle(p.x, ix) && zelle(p.y, iy))
                zellen_[{ix, iy}].push_back(p);
        }
    }
    // A place lies within ortstol of (x, y) in x and in y.
    bool bei(double x, double y) const {
        int64_t ix = 0, iy = 0;
        if (!zelle(x, ix) || !zelle(y, iy))
            return false;
        for (int64_t a = ix - 1; a <= ix + 1; ++a)
            for (int64_t b = iy - 1; b <= iy + 1; ++b) {
                const auto it = zellen_.find({a, b});
                if (it != zellen_.end())
                    for (const Punkt& p : it->second)
                        if (std::fabs(p.x - x) < ortstol && std::fabs(p.y - y) < ortstol)
                            return true;
            }
        return false;
    }

  private:
    // Coordinates beyond this lie in no cell (and far from every place a bridge makes).
    static constexpr double zellgrenze = 1e12;
    static bool zelle(double v, int64_t& n) {
        if (!(std::fabs(v) <= zellgrenze))
            return false;
        n = static_cast<int64_t>(std::floor(v / ortstol));
        return true;
    }
    std::map<std::pair<int64_t, int64_t>, std::vector<Punkt>> zellen_;
};

// One bridge; false when it failed (the drawing then has its former shapes). `raster`: the end grid of
// the table as it is; every change the bridge makes to the table, whether it succeeds or not, is told
// to the grid as it is made, so that the grid holds the table afterwards without a look at the rest.
// The places where a bridge that succeeded took elements away or added lines go to `beruehrt`.
bool einsteg(Modell& m, int32_t i, Endenraster& raster, std::vector<Punkt>& beruehrt) {
    Elementtabelle& t = m.tabelle;
    Stegliste& sl = m.stegliste;
    Umrissliste a, b;
    const Steg steg = sl.stege[i];
    int16_t fehler = 0;
    Punkt ha, hb, pap, pbp, pam, pbm;

    stegschnitt(m, i, a, b, ha.x, ha.y, hb.x, hb.y, fehler, raster);
    if (fehler != 0)
        return false;
    auto setze = [&](int16_t art) {
        sl.stegart[i] = art;
        sl.stege[i] = {ha.x, ha.y, hb.x, hb.y};
    };
    setze(1);
    stegschnitt2(m, i, a, b, pap.x, pap.y, pbp.x, pbp.y, fehler);
    if (fehler != 0)
        return false;
    const bool gleich = !a.empty() && enthaelt(b, a[0]);
    if (!gleich) {
        konturtreffer(t, pap.x, pap.y, pbp.x, pbp.y, a);
        konturtreffer(t, pbp.x, pbp.y, pap.x, pap.y, b);
    }
    setze(2);
    stegschnitt2(m, i, a, b, pam.x, pam.y, pbm.x, pbm.y, fehler);
    if (fehler != 0)
        return false;
    if (!gleich) {
        konturtreffer(t, pam.x, pam.y, pbm.x, pbm.y, a);
        konturtreffer(t, pbm.x, pbm.y, pam.x, pam.y, b);
    }
    const Streifen streifen(ha, hb, {steg.x1, steg.y1}, {steg.x2, steg.y2}, m.stegbreite + m.stegzusatz);
    if (!gleich) {
        konturtreffer(t, ha.x, ha.y, hb.x, hb.y, a);
        konturtreffer(t, hb.x, hb.y, ha.x, ha.y, b);
    }

    teilelement(t, pam.x, pam.y, a, fehler, &raster);
    if (fehler != 0)
        return false;
    teilelement(t, pap.x, pap.y, a, fehler, &raster);
    if (fehler != 0)
        return false;
    teilelement(t, pbm.x, pbm.y, b, fehler, &raster);
    if (fehler != 0)
        return false;
    teilelement(t, pbp.x, pbp.y, b, fehler, &raster);
    if (fehler != 0)
        return false;

    sl.stege[i] = {ha.x, ha.y, hb.x, hb.y};
    double dx = 0, dy = 0;
    stegschnitt(m, i, a, b, dx, dy, dx, dy, fehler, raster);
    if (fehler != 0)
        return false;
    konturstueck(t, pap.x, pap.y, pam.x, pam.y, a, fehler);
    if (fehler != 0)
        return false;
    konturstueck(t, pbp.x, pbp.y, pbm.x, pbm.y, b, fehler);
    if (fehler != 0)
        return false;
    // An edge that passes a corner or a junction of strokes meets the outline far away; the piece
    // between its hits then runs out of the strip, and the bridge is not made.
    for (const Umrissliste* stueck : {&a, &b})
        for (const int32_t ref : *stueck)
            if (!streifen.enthaelt(t, ref))
                return false;

    for (const int32_t ref : b)
        if (!enthaelt(a, ref))
            a.push_back(ref);
    m.ergebnispuffer.pufferlinien = 0;
    m.ergebnispuffer.pufferboegen = 0;
    // The places where the bridge takes elements away or adds lines: after it, an element end there
    // must meet another.
    std::vector<Punkt> orte;
    merkeenden(t, a, orte);
    puffersammle(m, a);
    loesche(t, a, raster);

    Punktliste plus, minus;
    schneidekontur(t, pap.x, pap.y, pbp.x, pbp.y, plus, fehler, &raster);
    if (fehler == 0)
        schneidekontur(t, pam.x, pam.y, pbm.x, pbm.y, minus, fehler, &raster);
    if (fehler != 0 || plus.anzahl() % 2 != 0 || minus.anzahl() % 2 != 0) {
        pufferzurueck(m);
        raster.angehaengt();
        return false;
    }

    Stegseiten s;
    const Punkt seiten[4][2] = {{pap, pbp}, {pam, pbm}, {pbp, pbm}, {pap, pam}};
    for (int k = 0; k < 4; ++k) {
        s.x1[k] = seiten[k][0].x;
        s.y1[k] = seiten[k][0].y;
        s.x2[k] = seiten[k][1].x;
        s.y2[k] = seiten[k][1].y;
    }
    Umrissliste innen;
    imsteg(t, s, innen, &raster);
    merkeenden(t, innen, orte);
    puffersammle(m, innen);
    loesche(t, innen, raster);

    const int32_t gemerkt = t.linienanzahl;
    const int32_t p0 = t.elementanzahl();
    // The lines appended since hold the last order positions: the grid drops them when told of the
    // cut, and takes in the buffer appended after it.
    auto rueckgaengig = [&] {
        t.linienanzahl = gemerkt;
        raster.angehaengt();
        pufferzurueck(m);
        raster.angehaengt();
        return false;
    };
    for (const Punktliste* kante : {&plus, &minus})
        for (int32_t k = 0; k + 1 < kante->anzahl(); k += 2) {
            if (!neuelinie(t, kante->x[k], kante->y[k], kante->x[k + 1], kante->y[k + 1]))
                return rueckgaengig();
            orte.push_back({kante->x[k], kante->y[k]});
            orte.push_back({kante->x[k + 1], kante->y[k + 1]});
        }

    for (int durchgang = 1; durchgang <= schliessdurchgaenge; ++durchgang) {
        bool geschlossen = true;
        const int32_t ende = t.elementanzahl();
        // The grid holds the table but for the lines just appended; after a closing check it looks
        // at the whole table again (the check reads all of it anyway).
        if (durchgang == 1)
            raster.angehaengt();
        else
            raster.abgleich();
        for (int32_t p = p0; p < ende && geschlossen; ++p) {
            Umrissliste spur;
            kontursuche(raster, t.reihenfolge[p], spur, fehler);
            geschlossen = fehler == 0;
        }
        // The outlines through the new lines close; an end the bridge opened elsewhere in the
        // character (a side of an island taken away with the strip interior, say) still counts.
        if (geschlossen && !offenerort(raster, orte)) {
            beruehrt.insert(beruehrt.end(), orte.begin(), orte.end());
            return true;
        }
        if (durchgang == schliessdurchgaenge)
            return rueckgaengig();
        editormodel::checkkontur(m);
        if (m.eckenanzahl != 2)
            return rueckgaengig();
        const Eckpunkt& e1 = m.eckenliste[0];
        const Eckpunkt& e2 = m.eckenliste[1];
        if (!neuelinie(t, e1.x, e1.y, e2.x, e2.y))
            return rueckgaengig();
        orte.push_back({e1.x, e1.y});
        orte.push_back({e2.x, e2.y});
        allesschnitt(t, t.linienanzahl - 1, fehler);
        if (fehler != 0)
            return rueckgaengig();
    }
    return rueckgaengig();
}

} // namespace

void entferneelemente(Elementtabelle& t, const Umrissliste& liste, const std::vector<int32_t>& positionen) {
    // loeschemarkierte keeps the order of the lines, of the arcs and of the order entries that stay,
    // drops the entries of marked elements (those at `positionen`), leaves references below the
    // first marked line (arc) and those beyond the counted ones as they are, and lowers every other
    // by the marked ones below it. The same here, the moves as blocks.
    std::vector<int32_t> weglinien, wegboegen;
    for (const int32_t ref : liste)
        (ref >= bogenref ? wegboegen : weglinien).push_back(ref >= bogenref ? ref - bogenref : ref);
    for (std::vector<int32_t>* weg : {&weglinien, &wegboegen}) {
        std::sort(weg->begin(), weg->end());
        weg->erase(std::unique(weg->begin(), weg->end()), weg->end());
    }
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl, n = t.elementanzahl();
    const std::vector<int32_t> linienvor = davor(weglinien, nl), boegenvor = davor(wegboegen, nb);
    const int32_t el = weglinien.empty() ? nl : weglinien.front();
    const int32_t eb = wegboegen.empty() ? nb : wegboegen.front();
    int32_t* reihe = t.reihenfolge.data();
    const int32_t bleibt = verdichte(reihe, n, positionen);
    for (int32_t p = 0; p < bleibt; ++p) {
        const int32_t ref = reihe[p];
        if (ref >= el && ref < nl)
            reihe[p] = ref - linienvor[static_cast<std::size_t>(ref - el)];
        else if (ref >= bogenref + eb && ref < bogenref + nb)
            reihe[p] = ref - boegenvor[static_cast<std::size_t>(ref - bogenref - eb)];
    }
    t.linienanzahl = verdichte(t.linien.data(), nl, weglinien);
    t.boegenanzahl = verdichte(t.boegen.data(), nb, wegboegen);
}

void puffersammle(Modell& m, const Umrissliste& liste) {
    Ergebnispuffer& p = m.ergebnispuffer;
    const Elementtabelle& t = m.tabelle;
    for (const int32_t ref : liste) {
        if (ref >= bogenref) {
            if (p.pufferboegen >= static_cast<int32_t>(p.boegen.size()))
                p.boegen.resize(p.boegen.size() * 2);
            p.boegen[static_cast<size_t>(p.pufferboegen++)] = t.boegen[ref - bogenref];
        } else {
            if (p.pufferlinien >= static_cast<int32_t>(p.linien.size()))
                p.linien.resize(p.linien.size() * 2);
            p.linien[static_cast<size_t>(p.pufferlinien++)] = t.linien[ref];
        }
    }
}

bool pufferzurueck(Modell& m) {
    const Ergebnispuffer& p = m.ergebnispuffer;
    bool ok = true;
    for (int32_t i = 0; i < p.pufferlinien; ++i)
        ok = haengelinie(m.tabelle, p.linien[static_cast<size_t>(i)]) && ok;
    for (int32_t k = 0; k < p.pufferboegen; ++k)
        ok = haengebogen(m.tabelle, p.boegen[static_cast<size_t>(k)]) && ok;
    return ok;
}

void schablone(Modell& m) {
    Stegliste& sl = m.stegliste;
    const int32_t stege = std::min(sl.steganzahl, Stegliste::slots);
    m.eckenanzahl = 0;
    m.stegzusatz = 0;
    bool wiederholung = false;
    Endenraster raster(m.tabelle);
    std::vector<Punkt> beruehrt;
    for (;;) {
        m.ui().zeigeIntakeText("Work .. stencil fonts with apertures...");
        int32_t fehlgeschlagen = 0;
        for (int32_t i = 0; i < stege; ++i) {
            if (wiederholung) {
                if (sl.stegerledigt[i] == 0)
                    continue;
                sl.stegerledigt[i] = 0;
            }
            m.ui().zeigeStegzaehler("Apertures" + workfile::formatNumber(sl.steganzahl) + "/" +
                                    workfile::formatNumber(i + 1));
            const int16_t art = sl.stegart[i];
            const Steg steg = sl.stege[i];
            if (!einsteg(m, i, raster, beruehrt)) {
                sl.stegerledigt[i] = 1;
                ++fehlgeschlagen;
            }
            sl.stegart[i] = art;
            sl.stege[i] = steg;
        }
        if (!wiederholung && fehlgeschlagen > 0) {
            wiederholung = true;
            m.stegzusatz = wiederholzusatz;
            continue;
        }
        m.stegfehler = fehlgeschlagen;
        m.ui().verbergeStegzaehler();
        // Strip edges meeting an outline just beside a junction split off slivers; those shorter
        // than the rounding takes are bridged by their neighbours. Only elements with an end where
        // a bridge cut take part: short elements elsewhere are the lettering's own.
        const double jemm = m.grenzen.bezugslaenge > 0 ? normlaenge / m.grenzen.bezugslaenge : 1.0;
        const Beruehrt orte(beruehrt);
        if (m.massfaktor > 0)
            editorops::kurzpass(m, rundungsminimum * jemm / m.massfaktor,
                                [&orte](double x1, double y1, double x2, double y2) {
                                    return orte.bei(x1, y1) || orte.bei(x2, y2);
                                });
        return;
    }
}

} // namespace editorintake
