// The drawing state machine of the bridge editor.
#include "zeichnen.h"

#include "anzeige.h"
#include "befehle.h"
#include "schnitte.h"
#include "zev2.h"

#include <cmath>

namespace bridges {
namespace {

// Turns mouse clicks and moves into bridges. Bild1_MouseDown raises klickzahl and the next
// Bild1_MouseMove acts on it: it places the first end, drags the second with a rubber band, or
// hands over to fertig. The unfinished bridge lies in haltestege[steganzahl], just past the
// counted ones; fertig cuts it against the outline and counts it only when every test passes.
// Crosshair and band are drawn inverted, so fangkreuz and gummiband must keep the drawn positions
// until a second drawing has erased them.
const Meldung maximal{"Maximal 8 Haltestege pro Zeichen !", "Error", Symbol::information};
const Meldung neuzeichnen{"Verarbeitung nicht möglich ! Zeichnen Sie den Haltesteg neu.", "Error",
                          Symbol::kritisch};
const Meldung keinekontur{"Verarbeitung nicht möglich ! Der Haltesteg berührt keine Kontur !",
                          "Fehler: 2 Konturpunkte nötig.", Symbol::kritisch};
const Meldung gleicheenden{"Gleiche Endpunkte !", "Error", Symbol::kritisch};
const Meldung ueberschneidung{"Überschneidung !", "Error", Symbol::kritisch};

// Half length of the crosshair's strokes, world units.
constexpr double kreuzarm = 10;
// Reach of the snap to the ends of vertical and horizontal bridges, world units.
constexpr double stegfang = 3;
// A bridge is vertical (horizontal) when its ends differ by less than this in x (y).
constexpr double achsgleich = 0.1;
// Reach of the snap to outline points, world units.
constexpr double konturfang = 6;
// A snapped point continues the first point's axis within this.
constexpr double achsfang = 0.01;
// The axis fix: ends this close in x (y) make the bridge vertical (horizontal) ...
constexpr double achsfix = 0.3;
// ... and the free end goes this much further.
constexpr double verlaengerung = 0.5;
// Ends of two bridges this close in x and in y are the same.
constexpr double gleicherpunkt = 0.2;
// Rubber band: circle radius and reach beyond its points, picture units.
constexpr double bandkreis = 3;
constexpr double bandreichweite = 1000;

// Drawing the same g a second time erases the band. The line runs on beyond both points: with a =
// 0 and ends at x 100 and 150 it goes from x -900 to 1150.
void band(Oberflaeche& o, const Gummiband& g) {
    double ax = g.ax, ay = g.ay, ex = g.ex, ey = g.ey, a = 0;
    winkelx(&ax, &ay, &ex, &ey, &a);
    o.invertieren(true);
    o.kreis(g.ax, g.ay, bandkreis, braun);
    o.kreis(g.ex, g.ey, bandkreis, braun);
    o.linie(g.ax - bandreichweite * std::cos(a), g.ay - bandreichweite * std::sin(a),
            g.ex + bandreichweite * std::cos(a), g.ey + bandreichweite * std::sin(a), cyan);
    o.invertieren(false);
}

// Removes a band that is on the screen.
void bandweg(Stegeditor& e, Oberflaeche& o) {
    // Only state 2 is on the screen; after the first click the state is 1, and drawing then would
    // leave a band behind instead of removing one.
    if (e.gummiband.gezeichnet == 2)
        band(o, e.gummiband);
    e.gummiband.gezeichnet = 0;
}

// Result of the snap search. Bild1_MouseMove takes over the whole point only when `kontur` is set;
// other hits lend at most one coordinate.
struct Kandidat {
    bool da = false;
    bool kontur = false;
    double x = 0, y = 0;
};

// The smallest offset from a bridge's axis wins, and within 0.1 of the best offset the nearer end
// does. For a vertical bridge from (50,0) to (50,80) and the mouse at (51,70) both offsets are 1,
// so the end at distance 10.05 beats the one at 70.01.
Kandidat fange(Stegeditor& e, Oberflaeche& o, Weltpunkt w) {
    Kandidat k;
    double bestversatz = 1e6, bestabstand = 1e6;
    const auto pruefe = [&](bool passt, double versatz, double x, double y) {
        if (!passt)
            return;
        const double abstand = std::hypot(x - w.x, y - w.y);
        if ((std::fabs(versatz - bestversatz) < 0.1 && abstand < bestabstand) || versatz < bestversatz) {
            k = {true, false, x, y};
            bestversatz = versatz;
            bestabstand = abstand;
        }
    };
    for (int32_t i = 0; i < e.steganzahl; ++i) {
        const Steg& s = e.haltestege[i];
        const bool senkrecht = std::fabs(s.x1 - s.x2) < achsgleich;
        const bool waagrecht = std::fabs(s.y1 - s.y2) < achsgleich;
        pruefe(senkrecht && std::fabs(s.x1 - w.x) < stegfang, std::fabs(s.x1 - w.x), s.x1, s.y1);
        pruefe(senkrecht && std::fabs(s.x2 - w.x) < stegfang, std::fabs(s.x2 - w.x), s.x2, s.y2);
        pruefe(waagrecht && std::fabs(s.y1 - w.y) < stegfang, std::fabs(s.y1 - w.y), s.x1, s.y1);
        pruefe(waagrecht && std::fabs(s.y2 - w.y) < stegfang, std::fabs(s.y2 - w.y), s.x2, s.y2);
    }
    const int16_t art = o.ausrichtung();
    double gx = 0, gy = 0;
    // Tested last, so an outline point replaces any bridge end found above.
    if ((art == links || art == rechts) && fangi(e, w.x, w.y, gx, gy))
        k = {true, true, gx, gy};
    return k;
}

// Shows the refused bridge once, tells why, and takes it away again.
void verwirf(Stegeditor& e, Oberflaeche& o, const Meldung* m) {
    // paint is to include the refused bridge, which lies one past the count; the count is back
    // down before the message and the second paint. The mode stays, so the next click starts a new
    // bridge.
    ++e.steganzahl;
    paint(e, o);
    --e.steganzahl;
    if (m)
        o.melde(*m);
    paint(e, o);
    e.klickzahl = 0;
}

void weiter(double& x, double& y, double vonx, double vony) {
    double a = 0, x1 = vonx, y1 = vony, x2 = x, y2 = y;
    winkelx(&x1, &y1, &x2, &y2, &a);
    x += verlaengerung * std::cos(a);
    y += verlaengerung * std::sin(a);
}

void fertig(Stegeditor& e, Oberflaeche& o, double px, double py, Weltpunkt w) {
    kreuzaus(e, o);
    // Must come before the band's ends are overwritten, because the band is erased by drawing it
    // at its old ends.
    bandweg(e, o);
    e.gummiband.ex = px;
    e.gummiband.ey = py;
    Steg& neu = e.haltestege[e.steganzahl];
    neu.x2 = w.x;
    neu.y2 = w.y;

    // The cut works on ordered copies; `neu` keeps the ends as drawn, which is what verwirf shows.
    double zx1 = neu.x1, zy1 = neu.y1, zx2 = neu.x2, zy2 = neu.y2;
    ordnepunkte(zx1, zy1, zx2, zy2);
    Schnittergebnis r;
    getcuts2(e, zx1, zy1, zx2, zy2, r);

    if ((r.k1 == endpunkt && r.k2 == kreuzung) || (r.k1 == kreuzung && r.k2 == endpunkt)) {
        const bool vorn = r.k1 == endpunkt; // the first end lies on an outline point
        zx1 = r.xs1;
        zy1 = r.ys1;
        zx2 = r.xs2;
        zy2 = r.ys2;
        // References into zx1 to zy2, so that moving the free end also changes the input of the
        // second cut.
        double& fx = vorn ? zx2 : zx1;
        double& fy = vorn ? zy2 : zy1;
        const double ax = vorn ? zx1 : zx2, ay = vorn ? zy1 : zy2;
        bool achse = false;
        // Example: fixed end (10,0), free end (10.2,50). The x values differ by 0.2, so the free
        // end becomes (10,50), then (10,50.5), and the cut is repeated. Without an axis fix the
        // first cut's result stands.
        if (std::fabs(r.xs1 - r.xs2) < achsfix) {
            fx = ax;
            achse = true;
        }
        if (std::fabs(zy1 - zy2) < achsfix) {
            fy = ay;
            achse = true;
        }
        weiter(fx, fy, ax, ay);
        if (achse) {
            ordnepunkte(zx1, zy1, zx2, zy2);
            getcuts2(e, zx1, zy1, zx2, zy2, r);
        }
    }

    const int16_t art = o.ausrichtung();
    neu.stegart = art;
    if (r.er == 1) {
        verwirf(e, o, &neuzeichnen);
        o.pause(klickpause);
        return;
    }
    if (r.s == 0) {
        verwirf(e, o, &keinekontur);
        return;
    }
    if (r.s == 1) {
        verwirf(e, o, nullptr);
        return;
    }
    // Compares the cut ends, not the drawn ones, with both ends of every counted bridge. Both
    // coordinates must be close: (10,10) and (10.1,10.1) clash, (10,10) and (10.1,10.3) do not.
    for (int32_t i = 0; i < e.steganzahl; ++i) {
        const Steg& s = e.haltestege[i];
        for (const Weltpunkt n : {Weltpunkt{r.xs1, r.ys1}, Weltpunkt{r.xs2, r.ys2}})
            for (const Weltpunkt a : {Weltpunkt{s.x1, s.y1}, Weltpunkt{s.x2, s.y2}})
                if (std::fabs(n.x - a.x) < gleicherpunkt && std::fabs(n.y - a.y) < gleicherpunkt) {
                    verwirf(e, o, &gleicheenden);
                    return;
                }
    }
    for (int32_t i = 0; i < e.steganzahl; ++i) {
        // Copied because lschnittpunkt takes pointers; the stored bridge stays as it is.
        Steg s = e.haltestege[i];
        double x1 = r.xs1, y1 = r.ys1, x2 = r.xs2, y2 = r.ys2, sx = 0, sy = 0;
        int16_t treffer = 0;
        lschnittpunkt(&x1, &y1, &x2, &y2, &s.x1, &s.y1, &s.x2, &s.y2, &sx, &sy, &treffer);
        if (treffer == 1) {
            verwirf(e, o, &ueberschneidung);
            return;
        }
    }
    neu = Steg{art, r.xs1, r.ys1, r.xs2, r.ys2};
    // Drawing mode outlasts an accepted bridge, so the test in zeichnenstarten alone would not
    // stop one too many. The slot at index maxstege is written before this test and must exist.
    if (e.steganzahl >= maxstege) {
        o.melde(maximal);
        kreuzaus(e, o);
        e.stegmodus = ruhe;
        e.klickzahl = 0;
        coms(o);
        return;
    }
    e.fangkreuz = Fangkreuz{};
    ++e.steganzahl;
    paint(e, o);
    o.invertieren(false);
    e.klickzahl = 0;
}

} // namespace

void coms(Oberflaeche& o) { o.zeichenknoepfe(-1); }

void kreuz(const Stegeditor& e, Oberflaeche& o, double x, double y) {
    o.invertieren(true);
    zline(e, o, x, y + kreuzarm, x, y - kreuzarm, gelb);
    zline(e, o, x - kreuzarm, y, x + kreuzarm, y, gelb);
    o.invertieren(false);
}

void kreuzaus(Stegeditor& e, Oberflaeche& o) {
    // The reset below keeps a second call from drawing the crosshair again.
    if (e.fangkreuz.gezeigt)
        kreuz(e, o, e.fangkreuz.x, e.fangkreuz.y);
    e.fangkreuz = Fangkreuz{};
}

// Steps from piece to piece, relying on each piece repeating the point before it, so control
// points are passed over. For the codes 0,1,2,3,4,5,6 the entries 0, 1, 3 and 6 are tested. gx and
// gy stay untouched when nothing is near.
bool fangi(const Stegeditor& e, double x, double y, double& gx, double& gy) {
    const auto& p = e.konturpunkte;
    const auto nahe = [&](std::size_t i) {
        if (std::hypot(p[i].x - x, p[i].y - y) >= konturfang)
            return false;
        gx = p[i].x;
        gy = p[i].y;
        return true;
    };
    for (std::size_t i = 0; i < p.size();) {
        const int16_t code = p[i].code;
        if (nahe(i))
            return true;
        if (code == tground::linienanfang)
            i += 2;
        else if (code == tground::kurvenanfang)
            i += 3;
        else if (code == tground::konturende) {
            // When the last piece stops short of the contour's start, no later entry repeats its
            // end, so it is tested here.
            if (i > 0 && (p[i - 1].x != p[i].x || p[i - 1].y != p[i].y) && nahe(i - 1))
                return true;
            i += 2;
        } else
            ++i;
    }
    return false;
}

void zeichnenstarten(Stegeditor& e, Oberflaeche& o, int16_t art) {
    kreuzaus(e, o);
    if (e.steganzahl > maxstege - 1) {
        o.melde(maximal);
        e.stegmodus = ruhe;
        return;
    }
    sichern(e);
    // Both calls reset mode, click count and zeichenart, so the new values have to be set after
    // them.
    Command9_Click(e, o);
    breaks(e, o);
    coms(o);
    e.klickzahl = 0;
    e.stegmodus = zeichnen;
    e.zeichenart = art;
    o.zeichenknoepfe(art);
}

void Bild1_MouseDown(Stegeditor& e, Oberflaeche& o, int button, int /*shift*/, double x, double y) {
    // The click only counts; the end is placed by the next move, at that move's position.
    if (button == linkertaste && e.stegmodus == zeichnen)
        ++e.klickzahl;
    if (button == rechtetaste)
        Command9_Click(e, o);
    if (button == linkertaste && (e.stegmodus == loeschen || e.stegmodus == tauschen))
        waehle(e, o, x, y);
    o.pause(klickpause);
}

void Bild1_MouseMove(Stegeditor& e, Oberflaeche& o, int button, int /*shift*/, double x, double y) {
    o.kreuzzeiger(e.stegmodus != ruhe);
    // Abort call from Command9_Click: its coordinates mean nothing, so it returns before they are
    // used.
    if (button == abbruchcode) {
        bandweg(e, o);
        if (e.stegmodus == zeichnen) {
            e.stegmodus = ruhe;
            e.klickzahl = 0;
        }
        return;
    }
    if (e.stegmodus != zeichnen)
        return;
    double px = x, py = y;
    Weltpunkt w = inWelt(e, px, py);
    Steg& neu = e.haltestege[e.steganzahl];
    if (e.klickzahl > 1) {
        // World and picture position are pinned together, otherwise the band would not match the
        // bridge.
        if (e.zeichenart == vertikal) {
            w.x = neu.x1;
            px = e.gummiband.bx;
        } else if (e.zeichenart == horizontal) {
            w.y = neu.y1;
            py = e.gummiband.by;
        }
    }

    if (e.fangkreuz.gezeigt)
        kreuz(e, o, e.fangkreuz.x, e.fangkreuz.y);
    e.fangkreuz = Fangkreuz{};
    const Kandidat k = fange(e, o, w);
    if (k.da) {
        kreuz(e, o, k.x, k.y);
        e.fangkreuz = {true, k.x, k.y};
        // With the first end at x 50, a candidate at x 50.005 sets only w.x and leaves w.y to the
        // mouse. A bridge end off both axes just shows the crosshair.
        if (e.klickzahl == 2 && std::fabs(neu.x1 - k.x) < achsfang)
            w.x = k.x;
        else if (e.klickzahl == 2 && std::fabs(neu.y1 - k.y) < achsfang)
            w.y = k.y;
        else if (k.kontur)
            w = {k.x, k.y};
        if (k.kontur)
            inBild(e, w.x, w.y, px, py);
    }

    // One bridge: click 0 to 1, move 1 to 2, further moves drag the band, click 2 to 3, and the
    // next move runs fertig, which returns to 0.
    switch (e.klickzahl) {
    case 1:
        neu = Steg{neu.stegart, w.x, w.y, w.x, w.y};
        e.gummiband = {px, py, px, py, 1, px, py};
        e.klickzahl = 2;
        break;
    case 2:
        bandweg(e, o);
        e.gummiband.ex = px;
        e.gummiband.ey = py;
        neu.x2 = w.x;
        neu.y2 = w.y;
        band(o, e.gummiband);
        e.gummiband.gezeichnet = 2;
        break;
    case 3:
        fertig(e, o, px, py, w);
        break;
    default:
        break;
    }
}

void Command9_Click(Stegeditor& e, Oberflaeche& o) {
    Bild1_MouseMove(e, o, abbruchcode, 0, 0, 0);
    kreuzaus(e, o);
    e.klickzahl = 0;
    e.stegmodus = ruhe;
    e.zeichenart = frei;
    coms(o);
    o.kreuzzeiger(false);
    paint(e, o);
}

void breaks(Stegeditor& e, Oberflaeche& o) {
    bandweg(e, o);
    // Empties the unfinished bridge's slot; the test keeps the index inside the array.
    if (e.steganzahl < stegslots)
        e.haltestege[e.steganzahl] = Steg{};
    e.klickzahl = 0;
    e.stegmodus = ruhe;
    e.zeichenart = frei;
    coms(o);
}

} // namespace bridges
