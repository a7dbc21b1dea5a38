// Lettering from typed text for the intake tests, bridges laid into it, and the judgement of the
// stencil step.
#include "schriftprobe.h"

#include "checkkontur.h"
#include "engine.h"
#include "fontbas.h"
#include "fontlist.h"
#include "handover.h"
#include "konvertierung.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "scaling.h"
#include "statefile.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace schriftprobe {

namespace fs = std::filesystem;
using namespace editormodel;

namespace {

// Screen resolution the glyph units are taken at.
constexpr unsigned dpi = 96;
// Height of the layout's output units.
constexpr double ausgabehoehe = 200;

} // namespace

// Creates the folder on demand, so callers may use the path for writing right away; a folder that
// already exists is left as it is.
fs::path werk(const modelltest::Ordner& programm) {
    const fs::path w = programm.pfad() / "workfiles";
    fs::create_directories(w);
    return w;
}

// The family list is fetched at the first call and kept for the rest of the run. The name must
// match exactly, including upper and lower case.
bool installiert(const std::string& familie) {
    static const auto f = glyphs::trueTypeFamilies();
    return std::find(f.begin(), f.end(), familie) != f.end();
}

// Runs the typed text through the conversion and then the layout's save steps, leaving the
// hand-over files in the program folder. A font file named in the order takes precedence over
// family and style. The first step that fails ends the run with false, and files written up to
// then stay behind.
bool schreibe(const modelltest::Ordner& programm, const Auftrag& a) {
    auto font = a.datei.empty() ? glyphs::openFont(a.familie, a.stil, dpi) : glyphs::openFontFile(a.datei, dpi);
    if (!font)
        return false;
    // One message from reader or conversion makes the run fail, even if the conversion itself says
    // to go on. The lambdas hold this flag by reference, so it has to outlive leser.
    bool gemeldet = false;
    const textinput::Melder melder = [&gemeldet](const textinput::Meldung&) { gemeldet = true; };
    textinput::Glyphleser leser(*font, melder);
    textinput::Konvertierungsauftrag auftrag;
    auftrag.text = a.text;
    werk(programm);
    const std::string ordner = programm.pfad().string() + "/";
    const auto ergebnis = textinput::startkonv(ordner, auftrag, leser, melder);
    if (!ergebnis.weiter || gemeldet)
        return false;

    // The layout collects its complaints in m.meldungen, which is tested besides the return
    // values: a step that returns true but left a message still counts as failed.
    layout::Layoutmodell m;
    m.programmordner = ordner;
    std::ofstream(m.arbeitsdatei("thr.dat"), std::ios::binary) << "0\r\n";
    m.h = a.hoehe;
    m.H = 1.2 * a.hoehe;
    m.formindex = 0;
    m.stegbreiteText = workfile::formatNumber(a.stegbreite);
    if (!layout::ladetground(m) || !layout::schriftform(m) || !m.meldungen.empty())
        return false;
    if (!layout::sichernth(m) || !layout::sichernorgdim(m))
        return false;
    // The factor and the value given to endmass are reciprocal: a height of 50 gives c3faktor 0.25
    // and 200 / 50 = 4.
    m.c3faktor = a.hoehe / ausgabehoehe;
    layout::endmass(m, ausgabehoehe / a.hoehe);
    if (!layout::sichernc3(m) || !layout::schreibeworkrl(m) || !layout::sichernhl(m))
        return false;
    return m.meldungen.empty();
}

// Turns lines and arcs into straight chords, so that the inside tests and distances below need
// only one kind of element. Each chord keeps the object and contour number of its element.
std::vector<Sehne> sehnen(const Elementtabelle& t) {
    std::vector<Sehne> v;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        v.push_back({l.x1, l.y1, l.x2, l.y2, l.objekt, l.kontur});
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double a1 = b.startwinkel, a2 = b.endwinkel;
        // Brings the end angle above the start: 270 to 90 becomes 270 to 450, and equal angles
        // such as 90 to 90 become a full turn.
        while (a2 <= a1)
            a2 += 360;
        // No chord spans more than one degree: an arc of 22.5 degrees gets 23 chords. The chord
        // then leaves the arc by less than 0.00004 of the radius.
        const int n = std::max(1, static_cast<int>(std::ceil(a2 - a1)));
        double px = b.mx + b.radius * std::cos(a1 * gradzurad), py = b.my + b.radius * std::sin(a1 * gradzurad);
        for (int s = 1; s <= n; ++s) {
            // The last chord takes a2 itself, not the interpolated value, so rounding does not
            // shift the arc's end. Within the arc each chord starts at the very point where the
            // one before ended.
            const double w = (s == n ? a2 : a1 + (a2 - a1) * s / n) * gradzurad;
            const double qx = b.mx + b.radius * std::cos(w), qy = b.my + b.radius * std::sin(w);
            v.push_back({px, py, qx, qy, b.objekt, b.kontur});
            px = qx;
            py = qy;
        }
    }
    return v;
}

namespace {

// Even-odd inside test with a ray to the right (half-open rule).
bool innen(const std::vector<const Sehne*>& s, double x, double y) {
    bool drin = false;
    for (const Sehne* e : s) {
        // Skips edges that do not cross the height y, horizontal ones included, so the division
        // below never meets zero. A corner lying exactly at y counts once where the outline passes
        // through it, and twice or not at all at a peak, which keeps the parity right.
        if ((e->y1 > y) == (e->y2 > y))
            continue;
        const double kx = e->x1 + (y - e->y1) / (e->y2 - e->y1) * (e->x2 - e->x1);
        if (kx > x)
            drin = !drin;
    }
    return drin;
}

// Distance from the point to the chord as a segment: the foot of the perpendicular is clamped to
// the two ends. A chord without length is measured from its first point.
double abstand(const Sehne& e, double x, double y) {
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    const double ll = dx * dx + dy * dy;
    double f = ll > 0 ? ((x - e.x1) * dx + (y - e.y1) * dy) / ll : 0;
    f = std::clamp(f, 0.0, 1.0);
    return std::hypot(e.x1 + f * dx - x, e.y1 + f * dy - y);
}

// Crossings of the horizontal at y (or the vertical at x) with the chords, sorted along it.
std::vector<double> kreuzungen(const std::vector<const Sehne*>& s, double wert, bool senkrecht) {
    std::vector<double> k;
    for (const Sehne* e : s) {
        // a is the coordinate compared with wert and b the one returned, so one formula serves
        // both directions: for a vertical, a is x and b is y.
        const double a1 = senkrecht ? e->x1 : e->y1, a2 = senkrecht ? e->x2 : e->y2;
        const double b1 = senkrecht ? e->y1 : e->x1, b2 = senkrecht ? e->y2 : e->x2;
        if ((a1 > wert) == (a2 > wert))
            continue;
        k.push_back(b1 + (wert - a1) / (a2 - a1) * (b2 - b1));
    }
    std::sort(k.begin(), k.end());
    return k;
}

// Upper limit of bridges per object, not for the whole lettering.
constexpr int maxstege = 8;

} // namespace

// Lays bridges into each object separately: for Lage::quer across every stroke at half height,
// otherwise one for each counter. The grouped chords are pointers into alle, which must not change
// while they are in use.
std::vector<Steg> stege(const Elementtabelle& t, Lage lage) {
    const std::vector<Sehne> alle = sehnen(t);
    std::map<int16_t, std::map<int16_t, std::vector<const Sehne*>>> zeichen;
    for (const Sehne& s : alle)
        zeichen[s.objekt][s.kontur].push_back(&s);
    std::vector<Steg> ergebnis;
    for (const auto& [objekt, konturen] : zeichen) {
        std::vector<const Sehne*> ganz;
        for (const auto& [k, s] : konturen)
            ganz.insert(ganz.end(), s.begin(), s.end());
        std::vector<Steg> hier;
        if (lage == Lage::quer) {
            double ymin = 1e300, ymax = -1e300;
            for (const Sehne* s : ganz) {
                ymin = std::min({ymin, s->y1, s->y2});
                ymax = std::max({ymax, s->y1, s->y2});
            }
            const double y = (ymin + ymax) / 2;
            const std::vector<double> k = kreuzungen(ganz, y, false);
            // Tests the middle of each gap between neighbouring crossings and keeps those in the
            // material. For a ring of radii 10 and 6 about (20, 20) the crossings are 10, 14, 26
            // and 30: 10 to 14 and 26 to 30 become bridges, the hole from 14 to 26 does not. Gaps
            // up to 1e-6 are passed over.
            for (size_t i = 0; i + 1 < k.size(); ++i)
                if (k[i + 1] - k[i] > 1e-6 && innen(ganz, (k[i] + k[i + 1]) / 2, y))
                    hier.push_back({k[i], y, k[i + 1], y});
        } else {
            for (const auto& [kontur, s] : konturen) {
                // A counter: a point of it lies inside the other outlines of the character.
                std::vector<const Sehne*> andere;
                for (const auto& [k2, s2] : konturen)
                    if (k2 != kontur)
                        andere.insert(andere.end(), s2.begin(), s2.end());
                // The middle of the contour's first chord stands for the whole contour. By the
                // even-odd rule an outer outline fails here, and so does an island inside a
                // counter.
                if (!innen(andere, (s[0]->x1 + s[0]->x2) / 2, (s[0]->y1 + s[0]->y2) / 2))
                    continue;
                if (lage == Lage::vonoben || lage == Lage::bisoben) {
                    // Straight up from the counter's top on the vertical through its middle.
                    double xmin = 1e300, xmax = -1e300;
                    for (const Sehne* e : s) {
                        xmin = std::min({xmin, e->x1, e->x2});
                        xmax = std::max({xmax, e->x1, e->x2});
                    }
                    const double tx = (xmin + xmax) / 2;
                    const std::vector<double> k = kreuzungen(s, tx, true);
                    if (k.empty())
                        continue;
                    // The highest crossing is the counter's top on this vertical, even if the
                    // contour crosses it more than twice.
                    const double ty = k.back();
                    // 1e300 means nothing found yet. vonoben takes the nearest outline above the
                    // top, bisoben the farthest. In an "8" of height 22 with holes of radius 3 at
                    // heights 6 and 16, the lower hole's top is 9: vonoben ends at 13, the next
                    // hole, bisoben at 22, running through it.
                    double uy = 1e300;
                    for (const double y : kreuzungen(andere, tx, true))
                        if (y > ty && (lage == Lage::bisoben ? uy == 1e300 || y > uy : y < uy))
                            uy = y;
                    if (uy < 1e300)
                        hier.push_back({tx, ty, tx, uy});
                } else {
                    // Remaining positions take the shortest link: every chord start of the counter
                    // against the nearest point of every other chord of the character. The bridge
                    // runs from the counter outwards.
                    double best = 1e300;
                    Steg st{};
                    for (const Sehne* e : s)
                        for (const Sehne* a : andere) {
                            const double dx = a->x2 - a->x1, dy = a->y2 - a->y1;
                            const double ll = dx * dx + dy * dy;
                            double f = ll > 0 ? ((e->x1 - a->x1) * dx + (e->y1 - a->y1) * dy) / ll : 0;
                            f = std::clamp(f, 0.0, 1.0);
                            const double qx = a->x1 + f * dx, qy = a->y1 + f * dy;
                            const double d = std::hypot(qx - e->x1, qy - e->y1);
                            if (d < best) {
                                best = d;
                                st = {e->x1, e->y1, qx, qy};
                            }
                        }
                    if (best < 1e300)
                        hier.push_back(st);
                }
            }
        }
        // Keeps the first ones found: from the left for bridges across, by ascending contour
        // number for counters.
        if (hier.size() > maxstege)
            hier.resize(maxstege);
        ergebnis.insert(ergebnis.end(), hier.begin(), hier.end());
    }
    return ergebnis;
}

// Writes the count, then five lines for each bridge: kind 0 and the two end points. It replaces an
// existing hl.dat, and coordinates go out unscaled, so they must already be in the units of the
// hand-over. Binary mode keeps the line ends as written.
void schreibestege(const modelltest::Ordner& programm, const std::vector<Steg>& stege) {
    std::ofstream out(werk(programm) / "hl.dat", std::ios::binary);
    out << workfile::formatNumber(static_cast<double>(stege.size())) << "\r\n";
    for (const Steg& s : stege)
        out << " 0\r\n"
            << workfile::formatNumber(s.x1) << "\r\n"
            << workfile::formatNumber(s.y1) << "\r\n"
            << workfile::formatNumber(s.x2) << "\r\n"
            << workfile::formatNumber(s.y2) << "\r\n";
}

// Compares inside and outside before and after on a grid of points and counts those that changed
// away from the bridges. vorher must be taken before the stencil step; nachher must still hold its
// bridge list and width.
Urteil beurteile(const std::vector<Sehne>& vorher, Modell& nachher) {
    Urteil u;
    const std::vector<Sehne> danach = sehnen(nachher.tabelle);
    std::vector<const Sehne*> alt, neu;
    for (const Sehne& s : vorher)
        alt.push_back(&s);
    for (const Sehne& s : danach)
        neu.push_back(&s);
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const Sehne& s : vorher) {
        xmin = std::min({xmin, s.x1, s.x2});
        xmax = std::max({xmax, s.x1, s.x2});
        ymin = std::min({ymin, s.y1, s.y2});
        ymax = std::max({ymax, s.y1, s.y2});
    }
    // The strips: the band of the bridge width (plus the retry's extra and a margin) about the
    // bridge line, from 4 widths before its first end to 4 beyond its second.
    const double b = nachher.stegbreite + 0.02;
    // Places this near an outline are not judged: the step bridges slivers shorter than 0.02 mm
    // (0.133 working units) by moving a neighbour's end over them.
    const double rand = 0.15;
    // Start point, unit direction and length of a bridge line.
    struct Streifen {
        double ax, ay, ux, uy, l;
    };
    std::vector<Streifen> streifen;
    const Stegliste& sl = nachher.stegliste;
    for (int32_t i = 0; i < std::min(sl.steganzahl, Stegliste::slots); ++i) {
        const editormodel::Steg& s = sl.stege[i];
        // A bridge without length has no direction and would divide by zero below.
        const double l = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        if (l <= 0)
            continue;
        Streifen st{s.x1, s.y1, (s.x2 - s.x1) / l, (s.y2 - s.y1) / l, l};
        const int16_t art = sl.stegart[i];
        // For kinds 1 and 2 the bridge line is an edge of the strip, not its middle, so the strip
        // moves half a width sideways: to the left of the bridge's direction for 1, to the right
        // for 2.
        if (art == 1 || art == 2) {
            const double seite = art == 1 ? b / 2 : -b / 2;
            st.ax += -st.uy * seite;
            st.ay += st.ux * seite;
        }
        streifen.push_back(st);
    }
    auto imstreifen = [&](double x, double y) {
        for (const Streifen& s : streifen) {
            const double dx = x - s.ax, dy = y - s.ay;
            // Position along the bridge and distance across it. With a width of 1, b is 1.02:
            // points up to 0.51 + 0.15 = 0.66 to either side are exempt, from 4.08 before the
            // start to 4.08 past the end.
            const double along = dx * s.ux + dy * s.uy;
            const double quer = std::fabs(-dx * s.uy + dy * s.ux);
            if (quer <= b / 2 + rand && along >= -4 * b && along <= s.l + 4 * b)
                return true;
        }
        return false;
    };
    // The longer side is divided into 150 steps: 30 by 20 gives a step of 0.2 and 151 by 101
    // points. The extents come from the outlines before the step.
    const double schritt = std::max(xmax - xmin, ymax - ymin) / 150;
    const int nx = static_cast<int>((xmax - xmin) / schritt) + 1, ny = static_cast<int>((ymax - ymin) / schritt) + 1;
    auto px = [&](int i) { return xmin + schritt / 3 + i * schritt; };
    auto py = [&](int j) { return ymin + schritt / 3 + j * schritt; };
    // Sample points near an outline, before or after, are not judged.
    std::vector<char> nahe(static_cast<size_t>(nx) * static_cast<size_t>(ny), 0);
    for (const std::vector<const Sehne*>* liste : {&alt, &neu})
        for (const Sehne* e : *liste) {
            // Only grid points within the chord's box widened by rand are measured, with the
            // indices limited to the grid; measuring every point against every chord would be far
            // slower.
            const int i0 = std::max(0, static_cast<int>(std::floor((std::min(e->x1, e->x2) - rand - xmin) / schritt)));
            const int i1 = std::min(nx - 1, static_cast<int>(std::ceil((std::max(e->x1, e->x2) + rand - xmin) / schritt)));
            const int j0 = std::max(0, static_cast<int>(std::floor((std::min(e->y1, e->y2) - rand - ymin) / schritt)));
            const int j1 = std::min(ny - 1, static_cast<int>(std::ceil((std::max(e->y1, e->y2) + rand - ymin) / schritt)));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    if (abstand(*e, px(i), py(j)) < rand)
                        nahe[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)] = 1;
        }
    for (int j = 0; j < ny; ++j) {
        const double y = py(j);
        // The crossings are found once for each row and then searched for each point, with the
        // same parity rule as innen: with 10, 14, 26 and 30, x = 12 has three to its right and is
        // inside, x = 20 has two and is outside.
        const std::vector<double> ka = kreuzungen(alt, y, false), kn = kreuzungen(neu, y, false);
        for (int i = 0; i < nx; ++i) {
            const double x = px(i);
            if (nahe[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)] || imstreifen(x, y))
                continue;
            const auto rechts = [x](const std::vector<double>& k) {
                return (k.end() - std::upper_bound(k.begin(), k.end(), x)) % 2 == 1;
            };
            if (rechts(ka) == rechts(kn))
                continue;
            // Counts every changed point but keeps the place of the first one only, as a starting
            // point for looking into a failure.
            if (u.fremd++ == 0) {
                u.fx = x;
                u.fy = y;
            }
        }
    }
    editorops::checkkontur(nachher);
    u.offen = nachher.eckenanzahl;
    return u;
}

} // namespace schriftprobe
