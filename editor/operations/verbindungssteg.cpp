// The connecting bridge.
#include "verbindungssteg.h"

#include "geometrie.h"
#include "konturanalyse.h"
#include "undo.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

// The room and length tests come before undosave, so an undo step is taken only when the strip
// will be appended. Its four corners are P1 and P2, each shifted by half the width to both sides
// across the direction that winkelx gives. The four lines then go into the table under one contour
// and one object number, and the contour analysis runs last because it needs them there.
constexpr double viertelkreis = 1.5707963267949;

} // namespace

Stegergebnis zeichnesteg(Modell& m, double p1x, double p1y, double p2x, double p2y, double b) {
    Elementtabelle& t = m.tabelle;
    if (!platzfuer(t, 4, 0))
        return Stegergebnis::keinplatz;
    if (std::hypot(p2x - p1x, p2y - p1y) < kuerzesterSteg)
        return Stegergebnis::zukurz;
    double w = 0;
    winkelx(&p1x, &p1y, &p2x, &p2y, &w);
    // For w = 0 and b = 4 the offsets are about (0, 2) and (0, -2).
    const double npx = b / 2 * std::cos(w + viertelkreis), npy = b / 2 * std::sin(w + viertelkreis);
    const double nmx = b / 2 * std::cos(w - viertelkreis), nmy = b / 2 * std::sin(w - viertelkreis);
    int16_t maxk = -1;
    maxkontur(t, maxk);
    // Starting from 0, an empty drawing gives the strip object number 1.
    int16_t objekt = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        objekt = std::max(objekt, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        objekt = std::max(objekt, t.boegen[k].objekt);
    const int16_t kontur = static_cast<int16_t>(maxk + 1);
    objekt = static_cast<int16_t>(objekt + 1);
    undosave(m);
    const auto linie = [&](double x1, double y1, double x2, double y2) {
        haengelinie(t, Linie{x1, y1, x2, y2, kontur, 0, objekt});
    };
    linie(p1x + npx, p1y + npy, p1x + nmx, p1y + nmy);
    linie(p2x + npx, p2y + npy, p2x + nmx, p2y + nmy);
    linie(p1x + npx, p1y + npy, p2x + npx, p2y + npy);
    linie(p1x + nmx, p1y + nmy, p2x + nmx, p2y + nmy);
    konturanalyse(m);
    return Stegergebnis::gezeichnet;
}

} // namespace editorops
