// The state of the layout program in one object: the outline point list of the whole text, the
// bridges, the spacing tables, the shape guide, the arc-fitting limits, the values of the window's
// controls that the procedures read or set, and the messages they raise. Every procedure of the
// layout core takes this model; nothing lives in globals.
#pragma once

#include "meldungssymbol.h"
#include "tground.h"
#include "verbindungsstege.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace layout {

// Capacities of the tables, as the work files and the other programs expect them.
inline constexpr int32_t punktkapazitaet = 301001;    // outline entries 0 .. 301000
inline constexpr int32_t stegkapazitaet = 2501;       // bridges 0 .. 2500
inline constexpr int32_t steghoehenkapazitaet = 1601; // bridge heights 0 .. 1600
inline constexpr int zeichenkapazitaet = 255;         // characters 1 .. 255
inline constexpr int spaltenanzahl = 257;             // spacing tables 0 .. 256
inline constexpr int formkapazitaet = 11;             // guide lines and arcs 0 .. 10

// Point codes of the outline list: those of tground.dat, and one of the layout's own.
using tground::Punktcode;
using tground::konturanfang;
using tground::linienanfang;
using tground::linienende;
using tground::kurvenanfang;
using tground::kontrollpunkt;
using tground::kurvenende;
using tground::konturende;
inline constexpr int16_t mittelpunkt = 10; // middle point of a line that the text shape bends into an arc

struct Konturpunkt {
    double x = 0, y = 0;
    int16_t code = 0;
    int32_t zeichen = 0;     // character number, from 1
    double zeichenhoehe = 0; // height of that character
};

struct Haltesteg {
    int16_t stegart = 0; // 0 middle, 1 right, 2 left
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t zeichen = 0;
    double zeichenhoehe = 0;
};

struct Formlinie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t seite = 0; // 0 lower edge, 1 upper edge
};

struct Formbogen {
    double cx = 0, cy = 0, r = 0;
    double a1 = 0, a2 = 0; // degrees, counter-clockwise
    int16_t seite = 0;
};

struct Knoten {
    double x = 0, y = 0;
};

using Symbol = quenzel::Symbol;

struct Meldung {
    Symbol symbol = Symbol::kritisch;
    std::string titel;
    std::string text;
};

struct Layoutmodell {
    // Program folder with its trailing "/"; work files lie in its sub-folder workfiles/.
    std::string programmordner;

    // The text as read.
    std::string textzeichen;
    std::array<std::string, zeichenkapazitaet + 1> zeichen{}; // slot i: character i, slot 0 empty
    int16_t zeichenanzahl = 0;

    // Outline point list of the whole text; its size is always punktanzahl.
    std::vector<Konturpunkt> konturpunkte;
    int32_t punktanzahl = 0;
    std::vector<Haltesteg> haltestege;
    int32_t steganzahl = 0;

    // Spacing: entry i - 1 belongs to the gap before character i.
    std::array<double, spaltenanzahl> zeichenabstand{};
    std::array<double, spaltenanzahl> zwischenraumkorrektur{};

    // Shape and sizes (millimetres).
    int16_t formindex = 0;
    double h = 100;
    double H = 120;
    double knotenposition = 0;
    double stegbreitemin = 0;
    double stegbreitemax = 0;

    // Text-width option.
    double zielbreite = 0;
    int16_t zielbreiteaktiv = 0;
    double ausgangsbreite = 0;
    double breitenfaktor = 1;
    double letztebreite = 0;

    // Shape guide built by the engine.
    std::array<Formlinie, formkapazitaet> formlinien{};
    int16_t formlinienanzahl = 0;
    std::array<Formbogen, formkapazitaet> formboegen{};
    int16_t formbogenanzahl = 0;
    std::array<Knoten, 3> knotenpunkte{};
    int16_t knotenanzahl = 0;
    std::array<int16_t, formkapazitaet> formanfang{};
    std::array<int16_t, formkapazitaet> formende{};

    Verbindungsstege verbindungsstege;

    // Output scale: a length in output units times c3faktor is millimetres.
    double c3faktor = 1.0;
    // Arc-fitting limits, as th.dat carries them.
    double bezugslaenge = 0.05;
    double rgross = 9000;
    double rklein = 0.1;
    double kleinlaenge = 0.01;

    // Character number of the contour converted last; kept for the life of the program.
    int32_t letzteszeichen = 0;

    // Values of the layout window's controls that the procedures read and set.
    bool formAnzeigen = false;         // Check1 "Form anzeigen"
    bool konturverbindung = false;     // Check2 "Konturverbindung"
    bool konturEinpassen = false;      // Check3 "Kontur einpassen"
    bool alsEinObjekt = false;         // Check5 "Als ein Objekt erzeugen"
    bool textbreiteAendern = false;    // Check6 "Textbreite ändern"
    bool textbreiteSichtbar = false;   // whether Check6 is shown
    std::string stegbreiteText = "2";  // Text4, bridge width b
    std::string verbindungText = "4";  // Text6, bar width
    bool positionierenAktiv = false;   // Command3 "Positionieren" enabled
    std::string hoeheText;             // Texth
    std::string breiteText;            // Textv
    int16_t ereignissperre = 0;        // 1 while controls are set from code

    // Window position and the two kept lines of top.dat.
    int32_t fensterTop = 200;
    int32_t fensterLeft = 200;
    std::string topZeile3;
    std::string topZeile4;

    // Messages the procedures raise; the window shows them as message boxes.
    std::vector<Meldung> meldungen;
    std::function<void(const Meldung&)> meldungsempfaenger;

    void melde(Symbol symbol, std::string titel, std::string text);
    std::filesystem::path arbeitsdatei(const std::string& name) const;
};

} // namespace layout
