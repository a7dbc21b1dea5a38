// The merge store of the drawing.
#include "zeichnungmerken.h"

#include "arbeitsdatei.h"
#include "geometrie.h"

#include <algorithm>
#include <memory>

namespace editorops {

using namespace editormodel;

namespace {

// Gap between the drawing and the merged elements above it (model units).
constexpr double abstand = 5.0;

int16_t hoechsteobjekt(const Elementtabelle &t) {
    int16_t h = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        h = std::max(h, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        h = std::max(h, t.boegen[k].objekt);
    return h;
}

void verschiebe(Elementtabelle &t, double dx, double dy) {
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie &l = t.linien[i];
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        t.boegen[k].mx += dx;
        t.boegen[k].my += dy;
    }
}

} // namespace

void merkezeichnung(Modell &m) {
    const Elementtabelle &t = m.tabelle;
    Merkspeicher &s = m.merkspeicher;
    std::copy_n(t.linien.begin(), t.linienanzahl, s.linien.begin());
    std::copy_n(t.boegen.begin(), t.boegenanzahl, s.boegen.begin());
    s.merklinien = t.linienanzahl;
    s.merkboegen = t.boegenanzahl;
}

void nullpunkt(Modell &m) {
    Elementtabelle &t = m.tabelle;
    if (t.elementanzahl() == 0)
        return;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 2);
    verschiebe(t, -xmin, -ymin);
}

bool einfuegen(Modell &m, const std::function<void(const std::string &)> &prompt) {
    Elementtabelle &t = m.tabelle;
    Merkspeicher &s = m.merkspeicher;
    if (!platzfuer(t, s.merklinien, s.merkboegen))
        return false;
    prompt("Insert....");
    nullpunkt(m);
    double breite = 0, hoehe = 0;
    if (t.elementanzahl() > 0) {
        double xmin = 0, ymin = 0;
        minmaxall(t, xmin, ymin, breite, hoehe, 2);
    }
    int16_t maxk = 0;
    maxkontur(t, maxk);
    const int16_t objektplus = static_cast<int16_t>(hoechsteobjekt(t) + 1);
    const int16_t konturplus = static_cast<int16_t>(std::max<int16_t>(maxk, 0) + 1);

    auto neu = std::make_unique<Elementtabelle>();
    for (int32_t i = 0; i < s.merklinien; ++i) {
        Linie l = s.linien[i];
        l.objekt = static_cast<int16_t>(l.objekt + objektplus);
        l.kontur = static_cast<int16_t>(l.kontur + konturplus);
        haengelinie(*neu, l);
    }
    for (int32_t k = 0; k < s.merkboegen; ++k) {
        Bogen b = s.boegen[k];
        b.objekt = static_cast<int16_t>(b.objekt + objektplus);
        b.kontur = static_cast<int16_t>(b.kontur + konturplus);
        haengebogen(*neu, b);
    }
    if (neu->elementanzahl() > 0) {
        double nxmin = 0, nymin = 0, nxmax = 0, nymax = 0;
        minmaxall(*neu, nxmin, nymin, nxmax, nymax, 2);
        verschiebe(*neu, breite / 2 - (nxmin + nxmax) / 2, hoehe + abstand - nymin);
    }
    for (int32_t i = 0; i < neu->linienanzahl; ++i)
        haengelinie(t, neu->linien[i]);
    for (int32_t k = 0; k < neu->boegenanzahl; ++k)
        haengebogen(t, neu->boegen[k]);
    s.merklinien = 0;
    s.merkboegen = 0;
    prompt("Please wait.....sort elements.....");
    nummeriere(m);
    return true;
}

} // namespace editorops
