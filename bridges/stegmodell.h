// The state of the bridge editor in one object: the outline and the bridges of the character being
// edited, the text, the vertical shift per character code, the per-font bridge table, the view
// window, the drawing modes and the one-level undo snapshot; and the surface the procedures draw on
// and report through. Plain C++, no Qt: the window implements the surface.
//
// Units: world units are pixels of the glyph at font size 200, y up (as in tground.dat); picture
// units are the 640 x 480 model of the drawing box, x right, y down.
#pragma once

#include "meldungssymbol.h"
#include "tground.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bridges {

using Symbol = quenzel::Symbol;
using Konturpunkt = tground::Konturpunkt;
using Steg = tground::Steg;

// Most bridges one character keeps.
inline constexpr int32_t maxstege = 8;
// Slots of the bridge table: the counted bridges and the one being drawn, with room to spare.
inline constexpr int stegslots = 11;
// Most outline points one character may have (indices 0 .. 100000).
inline constexpr std::size_t maxpunkte = 100001;
// Character codes of the shift table (0 .. 256) and of the per-font table (0 .. 255).
inline constexpr int versatzslots = 257;
inline constexpr int codes = 256;

// Modes of the drawing box.
enum Stegmodus : int16_t { ruhe = 0, zeichnen = 2, loeschen = 2000, tauschen = 2007 };
// Constraints of a bridge being drawn.
enum Zeichenart : int16_t { frei = 0, horizontal = 1, vertikal = 2 };
// Alignment of a bridge (stegart).
enum Stegart : int16_t { mitte = 0, rechts = 1, links = 2 };

// Palette colours the editor draws with.
inline constexpr int schwarz = 0;
inline constexpr int dunkelblau = 1;
inline constexpr int cyan = 3;
inline constexpr int braun = 6;
inline constexpr int hellgrau = 7;
inline constexpr int hellrot = 12;
inline constexpr int gelb = 14;

struct Meldung {
    std::string text;  // UTF-8
    std::string titel;
    Symbol symbol = Symbol::keins;
    bool operator==(const Meldung&) const = default;
};

inline const Meldung dateizugriff{"Dateizugriff  !", "Error", Symbol::kritisch};

// What the procedures need of the window: the drawing box, the message boxes and a few controls.
class Oberflaeche {
  public:
    virtual ~Oberflaeche() = default;
    // Drawing box, picture units.
    virtual void leeren() = 0;
    virtual void linie(double x1, double y1, double x2, double y2, int farbe) = 0;
    virtual void kreis(double x, double y, double r, int farbe) = 0;
    virtual void invertieren(bool an) = 0; // XOR pen on or off
    virtual void kreuzzeiger(bool kreuz) = 0;
    // Label `anzahl`.
    virtual void anzahl(const std::string& text) = 0;
    // The draw buttons: -1 all normal, 0..2 that one active.
    virtual void zeichenknoepfe(int aktiv) = 0;
    // The alignment chosen in the options.
    virtual int16_t ausrichtung() const = 0;
    virtual void melde(const Meldung& m) = 0;
    // The short busy pause after a click or a refused bridge.
    virtual void pause(double sekunden) = 0;
};

// A point of the view window's world.
struct Weltpunkt {
    double x = 0, y = 0;
};

struct Sichtfenster {
    double xmin = 0, xmax = 639, ymin = 0, ymax = 479;
};

// Per character code: the count in slot 0 (as x1) and the bridges in slots 1..count.
using Fontstege = std::array<std::array<Steg, maxstege + 1>, codes>;

struct Stegsicherung {
    bool gueltig = false;
    int32_t anzahl = 0;
    std::array<Steg, stegslots> stege{};
};

struct Stegvergleich {
    std::array<Steg, stegslots> stege{};
    int32_t steganzahl = 0;
    std::size_t punktanzahl = 0;
};

// The rubber band of the bridge being drawn, in picture units.
struct Gummiband {
    double ax = 0, ay = 0; // anchor
    double ex = 0, ey = 0; // end
    int16_t gezeichnet = 0; // 1 anchor set, 2 a band is on the screen
    double bx = 0, by = 0; // constraint anchor
};

struct Fangkreuz {
    bool gezeigt = false;
    double x = -1, y = -1;
};

struct Stegeditor {
    std::string programmordner; // with trailing "/"

    std::vector<Konturpunkt> konturpunkte;
    std::array<Steg, stegslots> haltestege{};
    int32_t steganzahl = 0;

    std::string text;          // line 1 of tground.dat, Windows-1252
    std::string zeichenfolge;  // the text without blanks
    std::string zeichen;       // the character shown (Text2), Windows-1252
    std::array<double, versatzslots> zeichenversatz{};
    Fontstege fontstege{};
    std::string schriftname;   // line 1 of workfile.zkt, UTF-8
    std::string stegdateipfad; // empty until the store's name is built
    bool stegdateiLesbar = true; // false: the store could not be read and is not written back

    Sichtfenster sichtfenster;
    int16_t stegmodus = ruhe;
    int32_t klickzahl = 0;
    int16_t zeichenart = frei;
    Fangkreuz fangkreuz;
    Stegsicherung stegsicherung;
    Stegvergleich stegvergleich;
    Gummiband gummiband;
};

// Orders the two ends of a bridge: y1 <= y2, and x1 >= x2 when y1 = y2.
void ordnepunkte(double& x1, double& y1, double& x2, double& y2);
void ordnestege(Stegeditor& e);

// Picture units <-> world units of the view window.
Weltpunkt inWelt(const Stegeditor& e, double px, double py);
void inBild(const Stegeditor& e, double wx, double wy, double& px, double& py);

} // namespace bridges
