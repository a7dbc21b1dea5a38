// The merge store of the drawing.
#include "zeichnungmerken.h"

#include "arbeitsdatei.h"
#include "geometrie.h"
#include "konturanalyse.h"

#include <algorithm>

namespace editorops {

using namespace editormodel;

namespace {

// Gap between the drawing and the merged elements above it (model units).
constexpr double abstand = 5.0;
// Start values of the store's extents.
constexpr double unendlich = 1E50;

int16_t hoechsteobjekt(const Elementtabelle &t) {
    int16_t h = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        h = std::max(h, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        h = std::max(h, t.boegen[k].objekt);
    return h;
}

// Arcs move by their centre alone; radius and angles do not depend on the position.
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

// Runs over the full capacity rather than the element counts, so slots not in use lose old marks
// too.
void loeschemarken(Elementtabelle &t) {
    for (int32_t i = 0; i < maxelemente + 1; ++i) {
        t.linien[i].marke = 0;
        t.boegen[i].marke = 0;
    }
}

// Appends the store moved by (dx, dy) with the contour and object offsets, then empties the store.
void haengespeicheran(Modell &m, double dx, double dy) {
    Elementtabelle &t = m.tabelle;
    Merkspeicher &s = m.merkspeicher;
    // Both offsets are fixed before the first append, because appended elements would raise the
    // maxima. With 3 as the highest object the offset is 4, so stored object 1 becomes 5 and
    // cannot meet a number in use.
    int16_t maxk = -1;
    maxkontur(t, maxk);
    const int16_t konturplus = static_cast<int16_t>(maxk + 1);
    const int16_t objektplus = static_cast<int16_t>(hoechsteobjekt(t) + 1);
    for (int32_t i = 0; i < s.merklinien; ++i) {
        Linie l = s.linien[i];
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
        l.objekt = static_cast<int16_t>(l.objekt + objektplus);
        l.kontur = static_cast<int16_t>(l.kontur + konturplus);
        haengelinie(t, l);
    }
    for (int32_t k = 0; k < s.merkboegen; ++k) {
        Bogen b = s.boegen[k];
        b.mx += dx;
        b.my += dy;
        b.objekt = static_cast<int16_t>(b.objekt + objektplus);
        b.kontur = static_cast<int16_t>(b.kontur + konturplus);
        haengebogen(t, b);
    }
    // Only the counts are reset; the old entries stay in the arrays, but the readers here stop at
    // the counts.
    s.merklinien = 0;
    s.merkboegen = 0;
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

void getmimamerk(const Modell &m, double &xmin, double &ymin, double &xmax, double &ymax) {
    const Merkspeicher &s = m.merkspeicher;
    if (s.merklinien == 0 && s.merkboegen == 0)
        return;
    // Inverted limits, so the first element replaces all four.
    xmin = ymin = unendlich;
    xmax = ymax = -unendlich;
    for (int32_t i = 0; i < s.merklinien; ++i) {
        const Linie &l = s.linien[i];
        xmin = std::min({xmin, l.x1, l.x2});
        xmax = std::max({xmax, l.x1, l.x2});
        ymin = std::min({ymin, l.y1, l.y2});
        ymax = std::max({ymax, l.y1, l.y2});
    }
    for (int32_t k = 0; k < s.merkboegen; ++k) {
        const Bogen &b = s.boegen[k];
        double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
        // Stored angles are in degrees, while bogenbox is given radians.
        bogenbox(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, bx1, by1, bx2, by2);
        xmin = std::min(xmin, bx1);
        ymin = std::min(ymin, by1);
        xmax = std::max(xmax, bx2);
        ymax = std::max(ymax, by2);
    }
}

void nullpunkt(Modell &m) {
    Elementtabelle &t = m.tabelle;
    // Without elements there are no extents to move by.
    if (t.elementanzahl() == 0)
        return;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 1);
    verschiebe(t, -xmin, -ymin);
}

bool einfuegen(Modell &m, const std::function<void(const std::string &)> &prompt) {
    Elementtabelle &t = m.tabelle;
    Merkspeicher &s = m.merkspeicher;
    if (!platzfuer(t, s.merklinien, s.merkboegen))
        return false;
    prompt("Insert....");
    // Has to come before the append: the loop reaches the slots that the stored elements will take
    // and would wipe the marks they bring.
    loeschemarken(t);
    // Runs before haengespeicheran reads the highest contour number, so that offset rests on the
    // current analysis.
    konturanalyse(m);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 1);
    verschiebe(t, -xmin, -ymin);
    // The extents were taken before the move to the origin, but their differences still give
    // height and width.
    const double dy = (ymax - ymin) + abstand;
    const double breite = xmax - xmin;
    double sxmin = 0, symin = 0, sxmax = 0, symax = 0;
    getmimamerk(m, sxmin, symin, sxmax, symax);
    // A drawing 100 wide and 40 high and a store spanning x 10 to 30 from y 7 give dx = 40 and dy
    // = 45. The store moves by (30, 38) and lands at x 40 to 60, from y 45 upwards. A store wider
    // than the drawing makes dx negative and overhangs equally on both sides.
    const double dx = (breite - (sxmax - sxmin)) * 0.5;
    haengespeicheran(m, -sxmin + dx, -symin + dy);
    prompt("Please wait.....sort elements.....");
    nummeriere(m);
    prompt("");
    return true;
}

bool fuegeeinfest(Modell &m) {
    Elementtabelle &t = m.tabelle;
    Merkspeicher &s = m.merkspeicher;
    if (!platzfuer(t, s.merklinien, s.merkboegen))
        return false;
    loeschemarken(t);
    konturanalyse(m);
    // With zero offsets the coordinates stay and only object and contour numbers are raised;
    // unlike in einfuegen, the drawing itself is not moved either.
    haengespeicheran(m, 0, 0);
    nummeriere(m);
    return true;
}

} // namespace editorops
