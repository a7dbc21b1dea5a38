// Element and object operations of the editor's mouse commands.
#include "objektoperationen.h"

#include "endenschieben.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "picking.h"
#include "undo.h"
#include "zeichnungmerken.h"

#include <algorithm>
#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

constexpr double beruehrt = 0.001;       // model units: two ends closer in x and y are one point
constexpr double kleinsterteil = 0.02;   // model units: shortest part a split may leave
constexpr double kleinsterwinkel = 0.1;  // degrees: smallest sweep a split may leave of an arc
constexpr int16_t ausrichtenlinks = 1, ausrichtenrechts = 2, ausrichtenmitte = 3, ausrichtenlinie = 30;

bool gleich(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < beruehrt && std::fabs(ay - by) < beruehrt;
}

// End points of an element in pick form.
void enden(const Elementtabelle& t, int32_t ref, double& x1, double& y1, double& x2, double& y2) {
    if (ref >= fangbogenref) {
        const Bogen& b = t.boegen[ref - fangbogenref];
        bogenanfang(b, x1, y1);
        bogenende(b, x2, y2);
        return;
    }
    const Linie& l = t.linien[ref];
    x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
}

void zerobreite(Elementtabelle& t, int32_t ref) {
    if (ref >= fangbogenref) {
        Bogen& b = t.boegen[ref - fangbogenref];
        b.mx = b.my = b.radius = b.startwinkel = b.endwinkel = 0;
    } else {
        Linie& l = t.linien[ref];
        l.x1 = l.y1 = l.x2 = l.y2 = 0;
    }
}

void meldeabbruch(Modell& m) {
    m.ui().meldung("Trennung abgebrochen - Ergebende Teillänge < 0.02 ! ", "Info", Symbol::information);
}

} // namespace

void verschiebeobjekt(Elementtabelle& t, int16_t objekt, double dx, double dy) {
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (l.objekt != objekt)
            continue;
        l.x1 += dx, l.x2 += dx;
        l.y1 += dy, l.y2 += dy;
    }
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        Bogen& b = t.boegen[i];
        if (b.objekt != objekt)
            continue;
        b.mx += dx;
        b.my += dy;
    }
}

void spiegeleobjekt(Modell& m, int16_t objekt, int16_t flag) {
    Elementtabelle& t = m.tabelle;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxobj(t, xmin, ymin, xmax, ymax, objekt);
    const bool seitlich = flag != 0;
    const double achse = seitlich ? (xmin + xmax) / 2 : (ymin + ymax) / 2;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (l.objekt != objekt)
            continue;
        if (seitlich)
            l.x1 = 2 * achse - l.x1, l.x2 = 2 * achse - l.x2;
        else
            l.y1 = 2 * achse - l.y1, l.y2 = 2 * achse - l.y2;
    }
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        Bogen& b = t.boegen[i];
        if (b.objekt != objekt)
            continue;
        // A mirror turns the sense of the arc: the old end becomes the new start.
        const double a1 = b.startwinkel, a2 = b.endwinkel;
        if (seitlich) {
            b.mx = 2 * achse - b.mx;
            b.startwinkel = faltewinkel(180 - a2);
            b.endwinkel = faltewinkel(180 - a1);
        } else {
            b.my = 2 * achse - b.my;
            b.startwinkel = faltewinkel(360 - a2);
            b.endwinkel = faltewinkel(360 - a1);
        }
    }
}

void ausrichten(Modell& m, int16_t bewegt, int16_t fest, int16_t art) {
    undosave(m);
    Elementtabelle& t = m.tabelle;
    double xmin1 = 0, ymin1 = 0, xmax1 = 0, ymax1 = 0, xmin2 = 0, ymin2 = 0, xmax2 = 0, ymax2 = 0;
    minmaxobj(t, xmin1, ymin1, xmax1, ymax1, bewegt);
    minmaxobj(t, xmin2, ymin2, xmax2, ymax2, fest);
    double dx = 0, dy = 0;
    if (art == ausrichtenlinks)
        dx = xmin2 - xmin1;
    else if (art == ausrichtenrechts)
        dx = xmax2 - xmax1;
    else if (art == ausrichtenmitte)
        dx = (xmin2 + xmax2) / 2 - (xmin1 + xmax1) / 2;
    else if (art == ausrichtenlinie)
        dy = ymin2 - ymin1;
    verschiebeobjekt(t, bewegt, dx, dy);
}

void kopiereobjekt(const Elementtabelle& t, int16_t objekt, Ablage& ablage) {
    ablage = {};
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref >= bogenref) {
            if (t.boegen[ref - bogenref].objekt == objekt)
                ablage.boegen.push_back(t.boegen[ref - bogenref]);
        } else if (t.linien[ref].objekt == objekt) {
            ablage.linien.push_back(t.linien[ref]);
        }
    }
}

bool fuegeablageein(Modell& m, const Ablage& ablage) {
    Elementtabelle& t = m.tabelle;
    const auto linien = static_cast<int32_t>(ablage.linien.size());
    const auto boegen = static_cast<int32_t>(ablage.boegen.size());
    if (t.linienanzahl + linien > maxelemente || t.boegenanzahl + boegen > maxelemente)
        return false;
    merkestand(m); // to take everything back should the merge still refuse
    merkezeichnung(m);
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
    for (Linie l : ablage.linien) {
        l.objekt = 1;
        haengelinie(t, l);
    }
    for (Bogen b : ablage.boegen) {
        b.objekt = 1;
        haengebogen(t, b);
    }
    if (einfuegen(m, [&m](const std::string& text) { m.ui().zeigeFortschritt(text); }))
        return true;
    holestand(m);
    m.merkspeicher.merklinien = m.merkspeicher.merkboegen = 0;
    return false;
}

void bogenzulinie(Modell& m, int32_t index) {
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.boegenanzahl)
        return;
    const Bogen& b = t.boegen[index];
    Linie l;
    bogenanfang(b, l.x1, l.y1);
    bogenende(b, l.x2, l.y2);
    l.kontur = b.kontur;
    l.objekt = b.objekt;
    if (!haengelinie(t, l))
        return;
    loeschebogen(t, index);
}

void ersetzen(Modell& m, int32_t refa, int32_t refb, int16_t& flag) {
    flag = 1;
    Elementtabelle& t = m.tabelle;
    if (refb >= fangbogenref) {
        int16_t erweitert = 0;
        verbunden(t, refa, refb, erweitert);
        if (erweitert == 1) {
            flag = 0;
            return;
        }
    }
    double a1x = 0, a1y = 0, a2x = 0, a2y = 0, b1x = 0, b1y = 0, b2x = 0, b2y = 0;
    enden(t, refa, a1x, a1y, a2x, a2y);
    enden(t, refb, b1x, b1y, b2x, b2y);
    // The end of refb that touches refa, and refa's end away from it.
    double ox = 0, oy = 0, nx = 0, ny = 0;
    bool gefunden = false;
    for (const auto& [bx, by] : {std::pair{b1x, b1y}, std::pair{b2x, b2y}}) {
        if (gefunden)
            break;
        if (gleich(bx, by, a1x, a1y))
            ox = bx, oy = by, nx = a2x, ny = a2y, gefunden = true;
        else if (gleich(bx, by, a2x, a2y))
            ox = bx, oy = by, nx = a1x, ny = a1y, gefunden = true;
    }
    if (!gefunden)
        return;
    const int16_t art = refb >= fangbogenref ? 2 : 1;
    const int32_t index = refb >= fangbogenref ? refb - fangbogenref : refb;
    int16_t nichtbewegt = 1;
    moveend(t, m.grenzen, ox, oy, nx, ny, art, index, nichtbewegt);
    if (nichtbewegt != 0)
        return;
    zerobreite(t, refa);
    killklein(m);
    flag = 0;
}

void trennelinie(Modell& m, int32_t index, double px, double py, int16_t& flag) {
    flag = 1;
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.linienanzahl)
        return;
    Linie l = t.linien[index];
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double laenge2 = dx * dx + dy * dy;
    if (!(laenge2 > 0))
        return;
    const double s = ((px - l.x1) * dx + (py - l.y1) * dy) / laenge2;
    if (s < 0 || s > 1)
        return;
    const double laenge = std::sqrt(laenge2);
    if (s * laenge < kleinsterteil || (1 - s) * laenge < kleinsterteil) {
        meldeabbruch(m);
        return;
    }
    const double fx = l.x1 + s * dx, fy = l.y1 + s * dy;
    if (!platzfuer(t, 1, 0))
        return;
    undosave(m);
    Linie rest = l;
    rest.x1 = fx, rest.y1 = fy;
    t.linien[index].x2 = fx;
    t.linien[index].y2 = fy;
    haengelinie(t, rest);
    flag = 0;
}

void trennebogen(Modell& m, int32_t index, double px, double py, int16_t& flag) {
    flag = 1;
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.boegenanzahl)
        return;
    const Bogen b = t.boegen[index];
    double w = std::atan2(py - b.my, px - b.mx) * radzugrad;
    w = faltewinkel(w);
    int16_t aussen = 1;
    imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, px, py, aussen);
    if (aussen != 0)
        return;
    double teil1 = 0, teil2 = 0;
    bogenwinkelgrad(b.startwinkel, w, teil1);
    bogenwinkelgrad(w, b.endwinkel, teil2);
    const double bogen1 = b.radius * teil1 * gradzurad, bogen2 = b.radius * teil2 * gradzurad;
    if (bogen1 < kleinsterteil || bogen2 < kleinsterteil || teil1 < kleinsterwinkel || teil2 < kleinsterwinkel) {
        meldeabbruch(m);
        return;
    }
    if (!platzfuer(t, 0, 1))
        return;
    undosave(m);
    Bogen rest = b;
    rest.startwinkel = w;
    t.boegen[index].endwinkel = w;
    haengebogen(t, rest);
    flag = 0;
}

void zeichnesteg(Modell& m, double x1, double y1, double x2, double y2, double breite) {
    Elementtabelle& t = m.tabelle;
    if (!platzfuer(t, 2, 0))
        return;
    const double w = std::atan2(y2 - y1, x2 - x1);
    const double h = breite / 2;
    int16_t hoechste = 0;
    maxkontur(t, hoechste);
    undosave(m);
    for (const double seite : {w + M_PI / 2, w - M_PI / 2}) {
        Linie l;
        l.x1 = x1 + h * std::cos(seite), l.y1 = y1 + h * std::sin(seite);
        l.x2 = x2 + h * std::cos(seite), l.y2 = y2 + h * std::sin(seite);
        l.kontur = static_cast<int16_t>(hoechste + 1);
        haengelinie(t, l);
    }
    konturanalyse(m);
}

} // namespace editorops
