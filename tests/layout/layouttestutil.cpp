// Implementation of the layout test helpers.
#include "layouttestutil.h"

#include "sampling.h"
#include "scaling.h"
#include "workfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace layouttest {

namespace fs = std::filesystem;

// Gives the layout tests a private work folder, readers for the files written there and geometric
// checks on the result. A test gets its model from the folder, runs the layout and calls
// fertigstellen, which scales the point list to output units. Curves and bent lines are then
// collected from that list, the contours are read back from workrl.dat, and the checks compare the
// two. The collecting has to follow the scaling, or list and records would be in different units.
Programmordner::Programmordner() {
    std::random_device zufall;
    // create_directories accepts a folder that already exists, so keeping tests apart rests on the
    // random number.
    pfad_ = fs::path(LAYOUT_TEST_TEMP) / ("prog-" + std::to_string(zufall()));
    fs::create_directories(pfad_ / "workfiles");
}

Programmordner::~Programmordner() {
    std::error_code fehler;
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the test program.
    fs::remove_all(pfad_, fehler);
}

void Programmordner::schreibe(const std::string& name, const std::string& inhalt) const {
    // Binary mode keeps the \r\n in the text as given on every platform. An existing file is
    // replaced, and a missing folder is not created or reported.
    std::ofstream out(datei(name), std::ios::binary);
    out << inhalt;
}

std::string Programmordner::lies(const std::string& name) const { return liesDatei(datei(name)); }

layout::Layoutmodell Programmordner::modell() const {
    layout::Layoutmodell m;
    m.programmordner = pfad_.string() + "/";
    // Rewritten on every call, so a test that needs another thr.dat has to write it after
    // modell().
    schreibe("thr.dat", "0\r\n");
    return m;
}

fs::path fixture(const std::string& name) { return fs::path(LAYOUT_TEST_DATA) / name; }

std::string liesDatei(const fs::path& datei) {
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> zeilen(const std::string& inhalt) {
    std::vector<std::string> z;
    std::string zeile;
    for (char c : inhalt) {
        if (c == '\n') {
            z.push_back(zeile);
            zeile.clear();
        } else if (c != '\r') {
            zeile += c;
        }
    }
    // A last line without a line end is kept, but a closing \r\n adds no empty entry: "a\r\n\r\nb"
    // gives "a", "" and "b".
    if (!zeile.empty())
        z.push_back(zeile);
    return z;
}

void fertigstellen(layout::Layoutmodell& m) {
    // Shape 0 has no use for H, the others take the smaller height. For h 10 and H 14 the output
    // scale is 0.05 and the list is scaled by 20, so output units times c3faktor are millimetres.
    // The height must not be zero.
    const double bezugshoehe = m.formindex == 0 ? m.h : std::min(m.h, m.H);
    m.c3faktor = bezugshoehe / 200;
    layout::endmass(m, 200 / bezugshoehe);
}

std::vector<Kurve> kurvenDerListe(const layout::Layoutmodell& m) {
    std::vector<Kurve> k;
    // The bound leaves room for the control point and the end that follow a curve start.
    for (int32_t i = 0; i + 2 < m.punktanzahl; ++i) {
        const auto& p = m.konturpunkte;
        if (p[i].code == layout::kurvenanfang)
            k.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y});
    }
    return k;
}

void Element::enden(double& ax, double& ay, double& bx, double& by) const {
    if (!bogen) {
        ax = x1, ay = y1, bx = x2, by = y2;
        return;
    }
    // Degrees to radians, as liesWorkrl stores the angles in degrees.
    const double g = 0.0174532925199433;
    ax = cx + r * std::cos(w1 * g), ay = cy + r * std::sin(w1 * g);
    bx = cx + r * std::cos(w2 * g), by = cy + r * std::sin(w2 * g);
}

std::vector<Kontur> liesWorkrl(const fs::path& datei) {
    workfile::LineReader in(datei);
    std::vector<Kontur> konturen;
    Kontur aktuell;
    int objekt = 0;
    const double g = 57.2957795130823;
    while (!in.atEnd()) {
        const std::string tag = in.readRaw();
        if (tag == "1") {
            Element e;
            // The comma operator fixes the order of the reads, which has to match the order of the
            // lines in the file.
            e.x1 = in.readDouble(), e.y1 = in.readDouble(), e.x2 = in.readDouble(), e.y2 = in.readDouble();
            aktuell.elemente.push_back(e);
        } else if (tag == "2") {
            Element e;
            e.bogen = true;
            e.cx = in.readDouble(), e.cy = in.readDouble(), e.r = in.readDouble();
            // The file holds radians; g turns them into degrees.
            e.w1 = in.readDouble() * g, e.w2 = in.readDouble() * g;
            aktuell.elemente.push_back(e);
        } else if (tag == "n") {
            ++objekt;
        } else if (tag == "e") {
            // The object number is the count of "n" tags so far. Elements not closed by an "e" are
            // dropped.
            aktuell.objekt = objekt;
            konturen.push_back(aktuell);
            aktuell = Kontur{};
        } else if (tag == "s") {
            break;
        }
    }
    return konturen;
}

namespace {

constexpr double schlusstoleranzMm = 0.01;

double abstand(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

} // namespace

// Every contour closes: consecutive elements share an end, and so do the last and the first.
void pruefeGeschlossen(const std::vector<Kontur>& konturen, double c3) {
    for (std::size_t k = 0; k < konturen.size(); ++k) {
        const auto& e = konturen[k].elemente;
        ASSERT_FALSE(e.empty()) << "contour " << k;
        for (std::size_t i = 0; i < e.size(); ++i) {
            double a1x, a1y, b1x, b1y, a2x, a2y, b2x, b2y;
            e[i].enden(a1x, a1y, b1x, b1y);
            // The remainder leads from the last element back to the first.
            e[(i + 1) % e.size()].enden(a2x, a2y, b2x, b2y);
            // The nearest of the four end pairings counts, because an element may be stored
            // against the direction of the contour.
            const double d = std::min({abstand(a1x, a1y, a2x, a2y), abstand(a1x, a1y, b2x, b2y),
                                       abstand(b1x, b1y, a2x, a2y), abstand(b1x, b1y, b2x, b2y)});
            EXPECT_LE(d * c3, schlusstoleranzMm) << "contour " << k << " element " << i;
        }
    }
}

// Squared distance of P from the segment A-B.
double streckenabstand2(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double l2 = vx * vx + vy * vy;
    // Position of the foot point along A-B, 0 at A and 1 at B; a segment without length uses A.
    // Clamping makes an end the nearest point: for P (3, 4) and A-B from (0, 0) to (2, 0), t is
    // 1.5, becomes 1, and the result is 17.
    double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = ax + t * vx - px, qy = ay + t * vy - py;
    return qx * qx + qy * qy;
}

bool imBogen(double w, double a1, double a2) {
    // When a1 is larger the arc passes through angle zero: from 350 to 10 degrees, 355 and 5 are
    // inside and 180 is not.
    return a1 <= a2 ? (w >= a1 && w <= a2) : (w >= a1 || w <= a2);
}

// An arc in place of a bent line runs from its start to its end through its middle point.
bool ersetztGebogene(const Element& e, const std::vector<Gebogene>& gebogene) {
    double ax, ay, bx, by;
    e.enden(ax, ay, bx, by);
    auto gleich = [](double px, double py, double qx, double qy) { return abstand(px, py, qx, qy) < 1e-6; };
    for (const auto& g : gebogene)
        if ((gleich(ax, ay, g.ax, g.ay) && gleich(bx, by, g.bx, g.by)) ||
            (gleich(ax, ay, g.bx, g.by) && gleich(bx, by, g.ax, g.ay))) {
            // The search also checks: the middle point must lie on the circle, and a miss fails
            // the test although the arc still counts as a replacement.
            EXPECT_NEAR(abstand(g.mx, g.my, e.cx, e.cy), e.r, 1e-6);
            return true;
        }
    return false;
}

// Every arc passes the curve samples it replaces within the fitting tolerance, and stays within the
// closing tolerance of the curves everywhere along its sweep.
void pruefeBoegen(const std::vector<Kontur>& konturen, const std::vector<Kurve>& kurven,
                  const std::vector<Gebogene>& gebogene, double c3, double kleinlaenge) {
    // Limit in output units: kleinlaenge itself for a scale below 1, otherwise divided by the
    // scale.
    const double passtoleranz = c3 < 1 ? kleinlaenge : kleinlaenge / c3;
    std::vector<double> sx, sy;
    std::vector<std::array<double, 4>> sehnen; // the curves as chains of 100 chords each
    int32_t n = 0;
    for (const auto& k : kurven) {
        // The points the fit works on: t = 0 .. 0.90, then the end point in place of t = 0.95.
        layout::splinepunkte(sx, sy, n, 20, k.x0, k.y0, k.x1, k.y1, k.x2, k.y2);
        sx.back() = k.x2, sy.back() = k.y2;
        // New lists for each curve, so that no chord joins the end of one curve to the start of
        // the next.
        std::vector<double> px, py;
        int32_t d = 0;
        layout::splinepunkte(px, py, d, 100, k.x0, k.y0, k.x1, k.y1, k.x2, k.y2);
        px.push_back(k.x2), py.push_back(k.y2);
        for (std::size_t i = 0; i + 1 < px.size(); ++i)
            sehnen.push_back({px[i], py[i], px[i + 1], py[i + 1]});
    }
    int boegen = 0;
    for (const auto& kontur : konturen)
        for (const auto& e : kontur.elemente) {
            if (!e.bogen || ersetztGebogene(e, gebogene))
                continue;
            ++boegen;
            const double g = 0.0174532925199433;
            const double a1 = e.w1 * g, a2 = e.w2 * g;
            int gedeckt = 0;
            for (std::size_t i = 0; i < sx.size(); ++i) {
                const double r = abstand(sx[i], sy[i], e.cx, e.cy);
                double w = std::atan2(sy[i] - e.cy, sx[i] - e.cx);
                // atan2 gives -pi to pi; negative angles are moved up to compare with the arc's
                // angles.
                if (w < 0)
                    w += 2 * M_PI;
                // The 0.2 mm gate only decides which samples belong to this arc. It is wider than
                // the tolerance checked next, so a poorly fitted sample fails instead of being
                // skipped. The 1e-9 keeps samples at the arc's ends in despite rounding.
                if (std::fabs(r - e.r) * c3 < 0.2 && imBogen(w, a1 - 1e-9, a2 + 1e-9)) {
                    EXPECT_LE(std::fabs(r - e.r), passtoleranz * 1.000001) << "sample " << i;
                    ++gedeckt;
                }
            }
            EXPECT_GE(gedeckt, 2);
            // An arc through angle zero needs the full turn added: from 6 to 1 the sweep is 2 pi -
            // 5, about 1.28.
            const double sweep = a1 < a2 ? a2 - a1 : 2 * M_PI - a1 + a2;
            for (int s = 0; s <= 32; ++s) {
                const double w = a1 + sweep * s / 32;
                const double px = e.cx + e.r * std::cos(w), py = e.cy + e.r * std::sin(w);
                double best = 1e300;
                // Squared distances are enough to find the nearest chord; the root is taken once
                // per point.
                for (const auto& c : sehnen)
                    best = std::min(best, streckenabstand2(px, py, c[0], c[1], c[2], c[3]));
                EXPECT_LE(std::sqrt(best) * c3, schlusstoleranzMm);
            }
        }
    // Guards against a check that tested nothing, so text without fitted curves must not be passed
    // here.
    EXPECT_GT(boegen, 0);
}

std::vector<Gebogene> gebogeneDerListe(const layout::Layoutmodell& m) {
    std::vector<Gebogene> g;
    const auto& p = m.konturpunkte;
    // A bent line takes four entries: start, middle point, one that is skipped, and the end at i +
    // 3.
    for (int32_t i = 0; i + 3 < m.punktanzahl; ++i)
        if (p[i].code == layout::linienanfang && p[i + 1].code == layout::mittelpunkt)
            g.push_back({p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 3].x, p[i + 3].y});
    return g;
}

} // namespace layouttest
