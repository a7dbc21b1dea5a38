// Helpers of the contour-operation tests.
#include "hilfen.h"

#include "checkkontur.h"
#include "workfile.h"

#include <cmath>
#include <sstream>

namespace optest {

namespace {

// Builds drawings for the tests and checks what the operations leave behind. The builders append
// elements to a table; comparison, area and open-end count then read it. The area is found by
// walking the order list: weg() turns an element into a directed piece with its share of the area,
// and trifft() decides which way round the next piece continues the last. Stored angles are in
// degrees and are turned into radians here for the trigonometry.
constexpr double pi = 3.141592653589793;
// Ends of consecutive elements of a contour meet within this.
constexpr double treffen = 0.01;

// A single flaeche2 depends on where the origin lies; only the sum round a closed contour is twice
// its area.
struct Weg {
    double ax, ay, ex, ey;  // walked from a to e
    double flaeche2;        // twice the signed area swept (x dy - y dx)
};

// A ref below bogenref indexes the lines, otherwise ref - bogenref indexes the arcs. Arcs run
// counter-clockwise from start to end angle.
Weg weg(const Elementtabelle& t, int32_t ref, bool umgekehrt) {
    Weg w{};
    if (ref < bogenref) {
        const Linie& l = t.linien[ref];
        w = {l.x1, l.y1, l.x2, l.y2, l.x1 * l.y2 - l.x2 * l.y1};
    } else {
        const Bogen& b = t.boegen[ref - bogenref];
        const double a1 = b.startwinkel * pi / 180;
        double a2 = b.endwinkel * pi / 180;
        // Lifts the end past the start: 270 to 90 is walked as 270 to 450, and equal angles become
        // a full circle.
        while (a2 <= a1)
            a2 += 2 * pi;
        const double r = b.radius;
        // The last term is the integral of x dy - y dx along the arc. A half circle of radius 1
        // about the origin gives pi, twice its area of pi/2.
        w = {b.mx + r * std::cos(a1), b.my + r * std::sin(a1), b.mx + r * std::cos(a2), b.my + r * std::sin(a2),
             r * r * (a2 - a1) + b.mx * r * (std::sin(a2) - std::sin(a1)) - b.my * r * (std::cos(a2) - std::cos(a1))};
    }
    if (umgekehrt)
        w = {w.ex, w.ey, w.ax, w.ay, -w.flaeche2};
    return w;
}

// Compares x and y separately, so the ends may lie up to treffen apart in both at once.
bool trifft(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < treffen && std::fabs(y1 - y2) < treffen;
}

} // namespace

void Fenster::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    const char* s = symbol == Symbol::kritisch ? "kritisch" : symbol == Symbol::information ? "info" : "keins";
    ereignisse.push_back("meldung:" + text + "|" + titel + "|" + s);
}

void Fenster::zeigeAnzahl(int32_t linien, int32_t boegen) {
    ereignisse.push_back("anzahl:" + workfile::formatNumber(linien) + "," + workfile::formatNumber(boegen));
}

std::vector<std::string> Fenster::mit(const std::string& anfang) const {
    std::vector<std::string> v;
    // rfind with position 0 matches at the start of the text only; an empty anfang returns every
    // event.
    for (const std::string& e : ereignisse)
        if (e.rfind(anfang, 0) == 0)
            v.push_back(e);
    return v;
}

::testing::AssertionResult gleichetabelle(const Elementtabelle& a, const Elementtabelle& b) {
    // Equal counts come first, so that the loops below index only counted elements of both tables.
    if (a.linienanzahl != b.linienanzahl || a.boegenanzahl != b.boegenanzahl)
        return ::testing::AssertionFailure() << "counts " << a.linienanzahl << "/" << a.boegenanzahl << " vs "
                                             << b.linienanzahl << "/" << b.boegenanzahl;
    for (int32_t i = 0; i < a.linienanzahl; ++i) {
        const Linie &p = a.linien[i], &q = b.linien[i];
        // Exact comparison without tolerance: a last-bit difference counts, and a NaN differs even
        // from itself.
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 || p.kontur != q.kontur ||
            p.marke != q.marke || p.objekt != q.objekt)
            return ::testing::AssertionFailure() << "line " << i << " differs";
    }
    for (int32_t k = 0; k < a.boegenanzahl; ++k) {
        const Bogen &p = a.boegen[k], &q = b.boegen[k];
        if (p.mx != q.mx || p.my != q.my || p.radius != q.radius || p.startwinkel != q.startwinkel ||
            p.endwinkel != q.endwinkel || p.kontur != q.kontur || p.marke != q.marke || p.objekt != q.objekt)
            return ::testing::AssertionFailure() << "arc " << k << " differs";
    }
    for (int32_t p = 0; p < a.elementanzahl(); ++p)
        if (a.reihenfolge[p] != b.reihenfolge[p])
            return ::testing::AssertionFailure() << "order entry " << p << " differs";
    return ::testing::AssertionSuccess();
}

double flaeche(const Elementtabelle& t) {
    double summe = 0;
    const int32_t n = t.elementanzahl();
    int32_t p = 0;
    // Contours are runs of neighbouring positions, so a number that turns up again after another
    // one starts a new contour.
    while (p < n) {
        // One contour: the following positions with the same contour number.
        const auto kontur = [&](int32_t q) {
            const int32_t ref = t.reihenfolge[q];
            return ref < bogenref ? t.linien[ref].kontur : t.boegen[ref - bogenref].kontur;
        };
        int32_t q = p;
        while (q < n && kontur(q) == kontur(p))
            ++q;
        // Orientation of the first element: its end meets the second element.
        Weg w = weg(t, t.reihenfolge[p], false);
        // If the stored end meets neither end of the second element, the first must be walked
        // backwards. A contour of one element keeps its direction and has to close on itself, as a
        // full circle does.
        if (q - p > 1) {
            const Weg z = weg(t, t.reihenfolge[p + 1], false);
            if (!trifft(w.ex, w.ey, z.ax, z.ay) && !trifft(w.ex, w.ey, z.ex, z.ey))
                w = weg(t, t.reihenfolge[p], true);
        }
        const double startx = w.ax, starty = w.ay;
        double f = w.flaeche2;
        for (int32_t r = p + 1; r < q; ++r) {
            Weg v = weg(t, t.reihenfolge[r], false);
            if (!trifft(w.ex, w.ey, v.ax, v.ay))
                v = weg(t, t.reihenfolge[r], true);
            // A gap fails the test but does not stop the walk, so later breaks are reported too
            // and a sum is still returned.
            EXPECT_TRUE(trifft(w.ex, w.ey, v.ax, v.ay)) << "contour breaks at position " << r;
            f += v.flaeche2;
            w = v;
        }
        EXPECT_TRUE(trifft(w.ex, w.ey, startx, starty)) << "contour at position " << p << " does not close";
        // The sign depends on the walking direction, so it is dropped for each contour. Holes
        // therefore add: a 10 x 10 square with a 3 x 3 hole gives 109, not 91.
        summe += std::fabs(f / 2);
        p = q;
    }
    return summe;
}

int offeneenden(Modell& m) {
    editormodel::checkkontur(m);
    return m.eckenanzahl;
}

Linie linie(double x1, double y1, double x2, double y2, int16_t objekt) {
    Linie l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.objekt = objekt;
    return l;
}

// Angles are stored as given, without folding, so tests can pass 370 or an end below the start.
Bogen bogen(double mx, double my, double r, double a1, double a2, int16_t objekt) {
    Bogen b;
    b.mx = mx;
    b.my = my;
    b.radius = r;
    b.startwinkel = a1;
    b.endwinkel = a2;
    b.objekt = objekt;
    return b;
}

// Each side starts where the one before ends; with x0 < x1 and y0 < y1 the walk is
// counter-clockwise.
void rechteck(Elementtabelle& t, double x0, double y0, double x1, double y1, int16_t objekt) {
    haengelinie(t, linie(x0, y0, x1, y0, objekt));
    haengelinie(t, linie(x1, y0, x1, y1, objekt));
    haengelinie(t, linie(x1, y1, x0, y1, objekt));
    haengelinie(t, linie(x0, y1, x0, y0, objekt));
}

void wellenring(Elementtabelle& t, double cx, double cy, double r, int n, int16_t objekt) {
    // Corner points on a wavy circle; lines and outward bulging arcs between them in turn.
    std::vector<double> px(n + 1), py(n + 1);
    for (int k = 0; k <= n; ++k) {
        // k % n makes the last corner exactly the first, so the ring closes without rounding
        // error.
        const double a = 2 * pi * (k % n) / n;
        const double rk = r * (1 + 0.05 * std::sin(7 * a));
        px[k] = cx + rk * std::cos(a);
        py[k] = cy + rk * std::sin(a);
    }
    for (int k = 0; k < n; ++k) {
        if (k % 2 == 0) {
            haengelinie(t, linie(px[k], py[k], px[k + 1], py[k + 1], objekt));
            continue;
        }
        // Arc through the two corners whose centre lies towards (cx, cy), radius twice the chord.
        const double mx = (px[k] + px[k + 1]) / 2, my = (py[k] + py[k + 1]) / 2;
        const double sx = px[k + 1] - px[k], sy = py[k + 1] - py[k];
        const double s = std::hypot(sx, sy);
        const double rb = 2 * s;
        // Distance from chord to centre by Pythagoras: for s = 2, rb is 4 and h = sqrt(16 - 1),
        // about 3.87. The arc then sweeps about 29 degrees.
        const double h = std::sqrt(rb * rb - s * s / 4);
        // Left of the chord (counter-clockwise ring) lies the inside.
        const double nx = -sy / s, ny = sx / s;
        const double bx = mx + h * nx, by = my + h * ny;
        const double a1 = std::atan2(py[k] - by, px[k] - bx) * 180 / pi;
        const double a2 = std::atan2(py[k + 1] - by, px[k + 1] - bx) * 180 / pi;
        // atan2 gives -180 to 180, so negative angles are raised by 360: -10 becomes 350. An arc
        // across 0 is then stored with its start above its end.
        haengebogen(t, bogen(bx, by, rb, a1 < 0 ? a1 + 360 : a1, a2 < 0 ? a2 + 360 : a2, objekt));
    }
}

} // namespace optest
