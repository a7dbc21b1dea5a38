// Typed lettering for the rounding tests, and the checks of its result.
#include "schrifttext.h"

#include "ausnahmen.h"
#include "engine.h"
#include "fontlist.h"
#include "fontbas.h"
#include "glyphsource.h"
#include "handover.h"
#include "konvertierung.h"
#include "layoutmodel.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "rundungspanel.h"
#include "scaling.h"
#include "statefile.h"
#include "thwerte.h"
#include "uebernahme.h"
#include "verarbeite.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace schrifttext {

namespace fs = std::filesystem;

fs::path werk(const Ordner& o) { return o.pfad() / "workfiles"; }

namespace {

// The layout's output height of the hand-over: records in units of hoehe / 200.
constexpr double ausgabehoehe = 200;

// Binary mode keeps line endings as given, so the "\r\n" in an inhalt reaches the file as exactly
// those two bytes on every platform. The folder of datei must exist already, which is why
// uebergabe creates it before its first call.
void schreibe(const fs::path& datei, const std::string& inhalt) {
    std::ofstream out(datei, std::ios::binary);
    out << inhalt;
}

} // namespace

// Runs conversion and layout in the order the programs do. The two steps share only the program
// folder: the layout model receives nothing from the conversion except that path, so the order
// cannot be swapped. Every failing step sets grund and returns at once; schriftfehlt is set for
// the font alone, so callers can tell a skip from a real failure.
bool uebergabe(const Ordner& o, const std::string& schrift, glyphs::FontStyle stil, const std::string& text,
               double hoehe, Ausfall& ausfall) {
    std::string& grund = ausfall.grund;
    const std::vector<std::string> familien = glyphs::trueTypeFamilies();
    // The family is looked up in the list of installed ones first, so openFont is asked only for a
    // name found there. Both a name not in the list and a font that does not open end in the same
    // null and count as not installed.
    auto font = std::find(familien.begin(), familien.end(), schrift) == familien.end()
                    ? nullptr
                    : glyphs::openFont(schrift, stil, 96);
    if (!font) {
        ausfall.schriftfehlt = true;
        grund = schrift + " is not installed";
        return false;
    }
    fs::create_directories(werk(o));
    const std::string programmordner = o.pfad().string() + "/";
    std::vector<std::string> meldungen;
    // The callback holds meldungen by reference, and both the glyph reader and the conversion use
    // it, so the vector has to stay alive until the conversion is over. The first message
    // collected becomes the reason when the conversion stops.
    const textinput::Melder melder = [&meldungen](const textinput::Meldung& m) { meldungen.push_back(m.text); };
    textinput::Glyphleser leser(*font, melder);
    textinput::Konvertierungsauftrag auftrag;
    auftrag.text = text;
    auftrag.ausnahmeliste = textinput::standardausnahmen;
    if (!textinput::startkonv(programmordner, auftrag, leser, melder).weiter) {
        grund = "conversion: " + (meldungen.empty() ? std::string("stopped") : meldungen.front());
        return false;
    }

    // The layout: horizontal shape at the wanted height, then what "Next" writes.
    schreibe(werk(o) / "thr.dat", "0\r\n");
    layout::Layoutmodell lm;
    lm.programmordner = programmordner;
    lm.rgross = 9000;
    lm.bezugslaenge = 0.05;
    lm.rklein = 0.1;
    lm.kleinlaenge = 0.01;
    lm.formindex = 0;
    // Both heights follow from the wanted character height: 20 mm gives h = 20 and H = 24.
    lm.h = hoehe;
    lm.H = 1.2 * hoehe;
    // The calls in these conditions run from left to right and stop at the first failure, so the
    // shape is computed only after ladetground has succeeded.
    if (!layout::ladetground(lm) || !layout::schriftform(lm)) {
        grund = "layout";
        return false;
    }
    if (!layout::sichernth(lm) || !layout::sichernorgdim(lm) || !layout::sichernstand(lm)) {
        grund = "layout files";
        return false;
    }
    // The factor and the argument of endmass are reciprocals. For a height of 50 mm the factor is
    // 50 / 200 = 0.25 and endmass gets 200 / 50 = 4; changing only one of them would give the
    // drawing the wrong size.
    lm.c3faktor = hoehe / ausgabehoehe;
    layout::endmass(lm, ausgabehoehe / hoehe);
    if (!layout::sichernc3(lm) || !layout::schreibeworkrl(lm) || !layout::sichernhl(lm)) {
        grund = "hand-over files";
        return false;
    }
    return true;
}

// The limits from th.dat and the intake are handed to ladeeditor as callbacks, which lets a test
// put its own intake in the chain. The elements are counted only after ladeeditor has succeeded,
// and an empty drawing is reported as a failure so that later checks do not pass on nothing.
bool uebernimm(editormodel::Modell& m, const Ordner& o, const std::function<void(editormodel::Modell&)>& einlauf) {
    editormodel::Uebernahmedienste dienste;
    const fs::path ordner = werk(o);
    dienste.ladeth = [ordner](editormodel::Modell& mm) { thwerte::ladeth(ordner / "th.dat", mm.grenzen); };
    dienste.verarbeite = einlauf;
    return editormodel::ladeeditor(m, ordner, dienste) && m.tabelle.elementanzahl() > 0;
}

// Both halves work on the same folder o: uebergabe leaves the files there and uebernimm reads
// them. When the take-over fails, schriftfehlt stays false, so the calling test fails instead of
// skipping.
std::unique_ptr<editormodel::Modell> lettering(const Ordner& o, const std::string& schrift, const std::string& text,
                                               double hoehe, Ausfall& ausfall) {
    if (!uebergabe(o, schrift, glyphs::FontStyle::normal, text, hoehe, ausfall))
        return nullptr;
    auto m = std::make_unique<editormodel::Modell>();
    const fs::path ordner = werk(o);
    if (!uebernimm(*m, o, [ordner](editormodel::Modell& mm) { editorintake::verarbeite(mm, ordner); })) {
        ausfall.grund = "take-over";
        return nullptr;
    }
    return m;
}

namespace {

class Ansicht : public rounding::Panelansicht {
  public:
    // Filled by the callbacks while the panel works. Each call of undoaktiv overwrites
    // fehlgeschlagen, so the last one decides.
    Panelergebnis ergebnis;
    void label13(const std::string& text) override {
        // Texts with another beginning are ignored and do not overwrite a result already kept. If
        // no such text ever comes, label13 stays empty.
        if (text.rfind("Gerundet", 0) == 0)
            ergebnis.label13 = text;
    }
    void label14(const std::string&, bool) override {}
    void text1(const std::string&) override {}
    // "Undo" is enabled at the end of a rounding that was not undone.
    void undoaktiv(bool aktiv) override { ergebnis.fehlgeschlagen = !aktiv; }
    void bedienungaktiv(bool) override {}
    void panelzeigen(bool) override {}
    void meldung(const std::string&, const std::string&, quenzel::Symbol) override {}
    void label7(const std::string&, bool, bool) override {}
};

} // namespace

// The panel works directly on m, so the caller's drawing is changed in place. If the panel does
// not open, the untouched default comes back: an empty label13 and fehlgeschlagen false.
Panelergebnis rundealle(editormodel::Modell& m, const Ordner& o, double radius) {
    editorwindow::Befehlszustand z;
    rounding::Rundungsparameter p;
    Ansicht ansicht;
    rounding::Rundungspanel panel(m, z, p, o.pfad().string() + "/", ansicht);
    if (!panel.oeffnen())
        return ansicht.ergebnis;
    // The radius goes in as text, as if typed into the panel. The stream's default of six
    // significant digits is enough for values such as 0.15.
    std::ostringstream r;
    r << radius;
    panel.abrundenklick(r.str(), false, false);
    panel.exit();
    return ansicht.ergebnis;
}

namespace {

constexpr double pi = 3.141592653589793;
// Ends closer than this meet (model units, the editor's own end tolerance).
constexpr double treffen = 0.001;
// A crossing this close to an end of both elements is their junction.
constexpr double knotenrand = 0.002;
// Slack of the range and discriminant tests (model units / radians).
constexpr double rand = 1e-9;

struct P {
    double x, y;
};
double abst(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One record for lines and arcs, so that the checks can pair any two elements. The centre, radius
// and angles have meaning only when bogen is set; the ends a and b and the box x0..x1, y0..y1 are
// filled for both kinds. ref is the line index, or bogenref plus the arc index.
struct E {
    bool bogen = false;
    P a, b;                       // ends
    P z;                          // arc centre
    double r = 0, w1 = 0, w2 = 0; // arc, radians counter-clockwise
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int32_t ref = 0;
};

// Brings an angle into one turn from 0 to 2 pi. fmod keeps the sign of its argument, hence the
// correction: -pi/2 becomes 3 pi/2.
double falte(double w) {
    w = std::fmod(w, 2 * pi);
    return w < 0 ? w + 2 * pi : w;
}

// Looks only at the direction from the centre, so q must already lie on the circle. Angles are
// measured from the arc's start, which removes the wrap at 0 degrees: for an arc from 270 to 360,
// a point at 300 gives 30 of 90 and is inside, one at 200 gives 290 and is outside. A point a hair
// before the start folds to almost 2 pi, which the second condition accepts.
bool imbereich(const E& e, P q) {
    const double s = falte(e.w2 - e.w1);
    const double w = falte(std::atan2(q.y - e.z.y, q.x - e.z.x) - e.w1);
    return w <= s + rand || w >= 2 * pi - rand;
}

// Takes q to be on the infinite line and only checks its position along it, 0 at a and 1 at b. The
// division needs a line of non-zero length; pruefe drops the others beforehand.
bool aufstrecke(const E& e, P q) {
    const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = ((q.x - e.a.x) * dx + (q.y - e.a.y) * dy) / l2;
    return t >= -rand && t <= 1 + rand;
}

bool auf(const E& e, P q) { return e.bogen ? imbereich(e, q) : aufstrecke(e, q); }

// Common points of the two carriers (circle or infinite line); false when they coincide.
bool schnitt(const E& u, const E& v, std::vector<P>& aus) {
    // The caller reuses one vector for all pairs, so points of the previous pair must go first.
    // Returning true with an empty list means that the carriers do not meet.
    aus.clear();
    if (!u.bogen && !v.bogen) {
        const double dx = u.b.x - u.a.x, dy = u.b.y - u.a.y, ex = v.b.x - v.a.x, ey = v.b.y - v.a.y;
        // The cross product equals lu * lv times the sine of the angle between the lines.
        // Comparing it with a multiple of both lengths makes the parallel test independent of how
        // long the elements are.
        const double k = dx * ey - dy * ex;
        const double lu = std::hypot(dx, dy), lv = std::hypot(ex, ey);
        if (std::fabs(k) <= 1e-12 * lu * lv) {
            // Distance of v's start from the line through u. Parallel lines that lie apart have no
            // common point and return true; only lines on the same carrier return false.
            const double abstand = std::fabs((v.a.x - u.a.x) * dy - (v.a.y - u.a.y) * dx) / lu;
            return abstand > rand;
        }
        // Position of the crossing along u. With u from (0,0) to (4,0) and v from (1,-1) to (1,1),
        // k is 8 and t is 2 / 8 = 0.25, which gives the point (1,0).
        const double t = ((v.a.x - u.a.x) * ey - (v.a.y - u.a.y) * ex) / k;
        aus.push_back({u.a.x + t * dx, u.a.y + t * dy});
        return true;
    }
    if (u.bogen && v.bogen) {
        const double dx = v.z.x - u.z.x, dy = v.z.y - u.z.y, d = std::hypot(dx, dy);
        if (d <= rand && std::fabs(u.r - v.r) <= rand)
            return false;
        // Concentric circles of different radii never meet. Leaving here also keeps the division
        // by d below away from zero.
        if (d <= rand)
            return true;
        // Distance from u's centre to the chord through both crossings, along the line of centres;
        // h is half that chord. Radii 5 and 5 with centres 6 apart give a = 3 and h = 4, so for
        // centres (0,0) and (6,0) the points are (3,4) and (3,-4).
        const double a = (u.r * u.r - v.r * v.r + d * d) / (2 * d);
        double h2 = u.r * u.r - a * a;
        // Clearly negative means the circles lie apart or one inside the other. A slightly
        // negative value is a touch blurred by rounding; it is raised to zero below, and the same
        // point is then added twice, which does no harm to the caller.
        if (h2 < -rand * u.r)
            return true;
        const double h = std::sqrt(std::max(0.0, h2));
        const P m{u.z.x + a * dx / d, u.z.y + a * dy / d};
        aus.push_back({m.x - h * dy / d, m.y + h * dx / d});
        aus.push_back({m.x + h * dy / d, m.y - h * dx / d});
        return true;
    }
    // Mixed pair: g is the line and c the arc, whichever order they came in.
    const E& g = u.bogen ? v : u;
    const E& c = u.bogen ? u : v;
    const double dx = g.b.x - g.a.x, dy = g.b.y - g.a.y, l = std::hypot(dx, dy);
    const double ux = dx / l, uy = dy / l;
    // f is the foot of the perpendicular from the centre onto the line, and the crossings lie h to
    // either side of it. A circle of radius 5 around the origin and the line y = 3 give h2 = 25 -
    // 9 = 16, hence x = 4 and x = -4.
    const double t = (c.z.x - g.a.x) * ux + (c.z.y - g.a.y) * uy;
    const P f{g.a.x + t * ux, g.a.y + t * uy};
    const double h2 = c.r * c.r - (abst(f, c.z) * abst(f, c.z));
    if (h2 < -rand * c.r)
        return true;
    const double h = std::sqrt(std::max(0.0, h2));
    aus.push_back({f.x + h * ux, f.y + h * uy});
    aus.push_back({f.x - h * ux, f.y - h * uy});
    return true;
}

bool amende(const E& e, P q) { return abst(q, e.a) <= knotenrand || abst(q, e.b) <= knotenrand; }

// Overlap of two elements on one carrier, beyond a shared end.
bool ueberlappen(const E& u, const E& v) {
    // Both elements must lie on one carrier, as schnitt has found, so looking at u alone tells
    // whether both are arcs.
    if (u.bogen) {
        // Each arc is tested against the other in turn, because an arc that contains the whole of
        // the other shows it only when it takes the part of a.
        for (int k = 0; k < 2; ++k) {
            const E& a = k == 0 ? u : v;
            const E& b = k == 0 ? v : u;
            const double sa = falte(a.w2 - a.w1);
            // The junction margin as an angle on this circle: 0.002 at radius 4 is 0.0005 radians.
            const double randw = knotenrand / a.r;
            // The middle of b's range, or an end of b, strictly inside a.
            for (double w : {b.w1 + 0.5 * falte(b.w2 - b.w1), b.w1, b.w2}) {
                // Ends that merely touch give 0 or sa and stay outside the margin. Two identical
                // arcs have such ends only, and are caught by the middle.
                const double rel = falte(w - a.w1);
                if (rel > randw && rel < sa - randw)
                    return true;
            }
        }
        return false;
    }
    const double dx = u.b.x - u.a.x, dy = u.b.y - u.a.y, l2 = dx * dx + dy * dy;
    const double l = std::sqrt(l2);
    const auto t = [&](P q) { return ((q.x - u.a.x) * dx + (q.y - u.a.y) * dy) / l2; };
    // The ends of v as positions along u, sorted because v may run the other way. For u from 0 to
    // 10 and v from 8 to 15 they are 0.8 and 1.5, so the common part is 1.0 - 0.8 = 0.2 of u, far
    // more than 0.002 / 10.
    const double v0 = std::min(t(v.a), t(v.b)), v1 = std::max(t(v.a), t(v.b));
    return std::min(1.0, v1) - std::max(0.0, v0) > knotenrand / l;
}

std::string text(const E& e) {
    std::ostringstream s;
    s.precision(10);
    if (e.bogen)
        s << "arc " << e.ref - editormodel::bogenref << " (" << e.z.x << ", " << e.z.y << ") r " << e.r << " "
          << e.w1 * 180 / pi << ".." << e.w2 * 180 / pi;
    else
        s << "line " << e.ref << " (" << e.a.x << ", " << e.a.y << ")-(" << e.b.x << ", " << e.b.y << ")";
    return s.str();
}

} // namespace

// Copies lines and arcs into one list, checks the ends, then the crossings. The table itself is
// not changed.
Befund pruefe(const editormodel::Elementtabelle& t) {
    std::vector<E> el;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(j)];
        E e;
        e.a = {l.x1, l.y1};
        e.b = {l.x2, l.y2};
        e.ref = j;
        e.x0 = std::min(l.x1, l.x2), e.x1 = std::max(l.x1, l.x2);
        e.y0 = std::min(l.y1, l.y2), e.y1 = std::max(l.y1, l.y2);
        // Elements without length are left out: their two ends would count as meeting, and the
        // line tests divide by the length.
        if (abst(e.a, e.b) > 0)
            el.push_back(e);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(k)];
        E e;
        e.bogen = true;
        e.z = {b.mx, b.my};
        e.r = b.radius;
        // The angles are not folded here; the range tests do that wherever they use them.
        e.w1 = b.startwinkel * editormodel::gradzurad;
        e.w2 = b.endwinkel * editormodel::gradzurad;
        e.a = {b.mx + b.radius * std::cos(e.w1), b.my + b.radius * std::sin(e.w1)};
        e.b = {b.mx + b.radius * std::cos(e.w2), b.my + b.radius * std::sin(e.w2)};
        e.ref = editormodel::bogenref + k;
        // The box of the full circle, larger than the arc needs. That lets extra pairs through to
        // the exact test but never loses one.
        e.x0 = b.mx - b.radius, e.x1 = b.mx + b.radius, e.y0 = b.my - b.radius, e.y1 = b.my + b.radius;
        if (b.radius > 0)
            el.push_back(e);
    }
    Befund befund;
    const auto melde = [&befund](const std::string& s) {
        // Limits the text, not the counts: once it has 2000 characters nothing more is appended,
        // while the faults are still counted.
        if (befund.beispiel.size() < 2000)
            befund.beispiel += (befund.beispiel.empty() ? "" : "; ") + s;
    };

    // Ends: each must meet exactly one other end.
    std::vector<std::pair<P, int32_t>> enden;
    for (const E& e : el) {
        enden.push_back({e.a, e.ref});
        enden.push_back({e.b, e.ref});
    }
    // Ordering by x lets each end look only at neighbours to the left and right until the x
    // distance reaches the tolerance, instead of at every other end.
    std::sort(enden.begin(), enden.end(), [](const auto& p, const auto& q) { return p.first.x < q.first.x; });
    for (std::size_t i = 0; i < enden.size(); ++i) {
        int andere = 0;
        // The test happens before the decrement, so j runs from i - 1 down to 0 and the unsigned
        // index does not wrap when i is 0.
        for (std::size_t j = i; j-- > 0 && enden[i].first.x - enden[j].first.x < treffen;)
            andere += abst(enden[i].first, enden[j].first) < treffen;
        for (std::size_t j = i + 1; j < enden.size() && enden[j].first.x - enden[i].first.x < treffen; ++j)
            andere += abst(enden[i].first, enden[j].first) < treffen;
        // The end itself is not in andere, so exactly 1 is a proper junction. The counts go up per
        // end, not per place: three ends meeting at one point add three.
        if (andere == 0) {
            ++befund.offeneenden;
            std::ostringstream s;
            s << "open end at " << enden[i].first.x << ", " << enden[i].first.y;
            melde(s.str());
        } else if (andere > 1) {
            ++befund.mehrfachpunkte;
            std::ostringstream s;
            s << andere + 1 << " ends meet at " << enden[i].first.x << ", " << enden[i].first.y;
            melde(s.str());
        }
    }

    // Crossings: pairs whose boxes overlap, by a sweep over x.
    std::sort(el.begin(), el.end(), [](const E& a, const E& b) { return a.x0 < b.x0; });
    std::vector<P> punkte;
    for (std::size_t i = 0; i < el.size(); ++i)
        for (std::size_t j = i + 1; j < el.size() && el[j].x0 <= el[i].x1 + knotenrand; ++j) {
            const E& u = el[i];
            const E& v = el[j];
            // The sweep compares only x; this drops pairs whose boxes lie apart in y.
            if (v.y0 > u.y1 + knotenrand || v.y1 < u.y0 - knotenrand)
                continue;
            bool fehler = false;
            if (!schnitt(u, v, punkte)) {
                // Elements on one carrier have no single crossing point, so their common length is
                // tested instead.
                fehler = ueberlappen(u, v);
            } else {
                // A common point of the carriers counts only if it lies on both elements. It is
                // forgiven only near an end of both, so a stroke ending in the middle of another
                // one is a fault.
                for (const P& q : punkte)
                    if (auf(u, q) && auf(v, q) && !(amende(u, q) && amende(v, q)))
                        fehler = true;
            }
            // A pair counts once, even when it crosses at two points.
            if (fehler) {
                ++befund.kreuzungen;
                melde(text(u) + " crosses " + text(v));
            }
        }
    return befund;
}

} // namespace schrifttext
