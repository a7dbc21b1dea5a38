// Element table primitives: append, delete, angle-in-arc test, snapshot set and clearing.
#include "elementtabelle.h"

#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editormodel {

Modell::Modell(EditorUi* oberflaeche) : ui_(oberflaeche ? oberflaeche : &stille_) {}

void Modell::setzeUi(EditorUi* oberflaeche) { ui_ = oberflaeche ? oberflaeche : &stille_; }

bool platzfuer(const Elementtabelle& t, int32_t linien, int32_t boegen) {
    return t.linienanzahl + linien <= maxelemente && t.boegenanzahl + boegen <= maxelemente;
}

bool haengelinie(Elementtabelle& t, const Linie& l) {
    if (t.linienanzahl >= maxelemente)
        return false;
    t.linien[t.linienanzahl] = l;
    t.reihenfolge[t.elementanzahl()] = t.linienanzahl;
    ++t.linienanzahl;
    return true;
}

bool haengebogen(Elementtabelle& t, const Bogen& b) {
    if (t.boegenanzahl >= maxelemente)
        return false;
    t.boegen[t.boegenanzahl] = b;
    t.reihenfolge[t.elementanzahl()] = bogenref + t.boegenanzahl;
    ++t.boegenanzahl;
    return true;
}

namespace {

// Walks the counted order list once: lowers every reference in (ref, obergrenze) by one and removes
// the last entry equal to ref.
void entferneausreihenfolge(Elementtabelle& t, int32_t ref, int32_t obergrenze) {
    const int32_t n = t.elementanzahl();
    int32_t* r = t.reihenfolge.data();
    int32_t p = -1;
    for (int32_t k = 0; k < n; ++k) {
        if (r[k] == ref)
            p = k;
        else if (r[k] > ref && r[k] < obergrenze)
            --r[k];
    }
    if (p >= 0)
        std::move(r + p + 1, r + n + 1, r + p);
}

} // namespace

void loeschelinie(Elementtabelle& t, int32_t i) {
    const int32_t n = t.linienanzahl;
    if (i < 0 || i >= n)
        return;
    std::move(t.linien.begin() + i + 1, t.linien.begin() + n + 1, t.linien.begin() + i);
    entferneausreihenfolge(t, i, bogenref);
    --t.linienanzahl;
}

void loeschebogen(Elementtabelle& t, int32_t i) {
    const int32_t n = t.boegenanzahl;
    if (i < 0 || i >= n)
        return;
    std::move(t.boegen.begin() + i + 1, t.boegen.begin() + n + 1, t.boegen.begin() + i);
    entferneausreihenfolge(t, bogenref + i, INT32_MAX);
    --t.boegenanzahl;
}

void imbogen(double cx, double cy, double a1, double a2, double px, double py, int16_t& flag) {
    double w = 0;
    winkelx(&cx, &cy, &px, &py, &w);
    if (a1 < a2)
        flag = (w < a1 || w > a2) ? 1 : 0;
    else
        flag = ((w >= a1 && w <= 6.28318530717959) || (w >= 0 && w <= a2)) ? 0 : 1;
}

void kopieretabelle(const Elementtabelle& von, Elementtabelle& nach) {
    std::copy_n(von.linien.begin(), von.linienanzahl, nach.linien.begin());
    std::copy_n(von.boegen.begin(), von.boegenanzahl, nach.boegen.begin());
    std::copy_n(von.reihenfolge.begin(), von.elementanzahl(), nach.reihenfolge.begin());
    nach.linienanzahl = von.linienanzahl;
    nach.boegenanzahl = von.boegenanzahl;
}

void merkestand(Modell& m) { kopieretabelle(m.tabelle, m.zwischenstand); }

void holestand(Modell& m) { kopieretabelle(m.zwischenstand, m.tabelle); }

namespace {

void leere(Elementtabelle& t) {
    std::fill(t.linien.begin(), t.linien.end(), Linie{});
    std::fill(t.boegen.begin(), t.boegen.end(), Bogen{});
    std::fill(t.reihenfolge.begin(), t.reihenfolge.end(), 0);
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
}

} // namespace

void loescheall(Modell& m) {
    leere(m.tabelle);
    leere(m.zwischenstand);
    std::fill(m.eckenliste.begin(), m.eckenliste.end(), Eckpunkt{});
    m.eckenanzahl = 0;
    m.ausgangssatz = Ausgangssatz{};
    m.stegliste = Stegliste{};
    m.ergebnispuffer = Ergebnispuffer{};
    m.sichtfenster = Sichtfenster{};
    m.zeichenfarbe = 0;
    m.c3faktor = 1.0;
    m.ui().loescheFensterzustand();
}

void bogenanfang(const Bogen& b, double& x, double& y) {
    x = b.mx + b.radius * std::cos(b.startwinkel * gradzurad);
    y = b.my + b.radius * std::sin(b.startwinkel * gradzurad);
}

void bogenende(const Bogen& b, double& x, double& y) {
    x = b.mx + b.radius * std::cos(b.endwinkel * gradzurad);
    y = b.my + b.radius * std::sin(b.endwinkel * gradzurad);
}

double faltewinkel(double grad) {
    // Values so large that a step of 360 no longer changes them would never leave the loops below;
    // the remainder brings them into reach first (ordinary angles never take this branch).
    if (!(std::fabs(grad) < 1e9))
        grad = std::fmod(grad, 360.0);
    while (grad > 360)
        grad -= 360;
    while (grad < 0)
        grad += 360;
    return grad;
}

void faltealleboegen(Elementtabelle& t) {
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        t.boegen[k].startwinkel = faltewinkel(t.boegen[k].startwinkel);
        t.boegen[k].endwinkel = faltewinkel(t.boegen[k].endwinkel);
    }
}

} // namespace editormodel
