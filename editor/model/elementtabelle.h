// The contour editor's drawing model: the element table of lines and arcs, the order list, the
// marked-point list, the view window, the snapshot set, the merge store and the side tables of the
// take-over, with the primitives that keep table, order list and counts in step.
//
// Model coordinates are millimetres, x to the right and y upwards. Arcs run counter-clockwise from
// `startwinkel` to `endwinkel`, both in degrees; start >= end means the arc passes through 0.
#pragma once

#include "editorui.h"
#include "festtabelle.h"
#include "thwerte.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editormodel {

// Slots per kind; at most `maxelemente` are counted, the slot above the last counted one exists so
// that a deletion can shift one slot past it.
constexpr int32_t tabellenslots = 100001;
constexpr int32_t maxelemente = 99999;
constexpr int32_t reihenfolgeslots = 200003;
constexpr int32_t eckenslots = 20001;
constexpr int16_t maxecken = 20000;

// Element references: order form (line i, arc 100000 + i) and pick form (line i, arc 200000 + i).
constexpr int32_t bogenref = 100000;
constexpr int32_t fangbogenref = 200000;
// Marked point already handled.
constexpr int32_t erledigt = -10000;

// Degrees <-> radians as the table's conversions write them.
constexpr double radzugrad = 57.2957795130823;
constexpr double gradzurad = 0.0174532925199433;

struct Linie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t kontur = 0;
    int16_t marke = 0;
    int16_t objekt = 0;
};

struct Bogen {
    double mx = 0, my = 0, radius = 0;
    double startwinkel = 0, endwinkel = 0;  // degrees
    int16_t kontur = 0;
    int16_t marke = 0;
    int16_t objekt = 0;
};

// Lines, arcs, their counts and the order list: the part of the model that snapshots copy.
struct Elementtabelle {
    Festtabelle<Linie> linien = Festtabelle<Linie>(tabellenslots);
    Festtabelle<Bogen> boegen = Festtabelle<Bogen>(tabellenslots);
    int32_t linienanzahl = 0;
    int32_t boegenanzahl = 0;
    Festtabelle<int32_t> reihenfolge = Festtabelle<int32_t>(reihenfolgeslots);

    int32_t elementanzahl() const { return linienanzahl + boegenanzahl; }
};

struct Eckpunkt {
    double x = 0, y = 0;
    int16_t wahl = 0;
    double winkelmass = 0;
    int32_t refa = 0;
    int32_t refb = 0;
};

struct Sichtfenster {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The connecting bars of the lettering, kept apart for the intake pipeline.
struct Ausgangssatz {
    static constexpr int32_t slots = 641;
    std::vector<Linie> linien = std::vector<Linie>(slots);
    std::vector<Bogen> boegen = std::vector<Bogen>(slots);
    std::vector<int32_t> reihenfolge = std::vector<int32_t>(6401);
    int32_t linienanzahl = 0;
    int32_t boegenanzahl = 0;
};

struct Steg {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Bridge lines of hl.dat.
struct Stegliste {
    static constexpr int32_t slots = 2001;
    int32_t steganzahl = 0;
    std::vector<int16_t> stegart = std::vector<int16_t>(2501);
    std::vector<Steg> stege = std::vector<Steg>(slots);
    std::vector<int16_t> stegerledigt = std::vector<int16_t>(2002);
};

// Result buffer of the stencil step of the intake.
struct Ergebnispuffer {
    static constexpr int32_t slots = 1501;
    std::vector<Linie> linien = std::vector<Linie>(slots);
    std::vector<Bogen> boegen = std::vector<Bogen>(slots);
    int32_t pufferlinien = 0;
    int32_t pufferboegen = 0;
};

// Set-aside copy of the whole drawing.
struct Merkspeicher {
    Festtabelle<Linie> linien = Festtabelle<Linie>(tabellenslots);
    Festtabelle<Bogen> boegen = Festtabelle<Bogen>(tabellenslots);
    int32_t merklinien = 0;
    int32_t merkboegen = 0;
};

// Limits of th.dat that the model's routines read (rgross, rklein); the th.dat readers fill them.
using Grenzwerte = thwerte::ThWerte;

struct Undoslot {
    int32_t linienanzahl = 0;
    int32_t boegenanzahl = 0;
    std::vector<Linie> linien;
    std::vector<Bogen> boegen;
    std::vector<int32_t> reihenfolge;
};

// Bookkeeping of the four-step undo history.
struct Undohistorie {
    Undoslot slot[4];
    int16_t undoletzter = 0;
    int16_t undoschritt[6] = {};
    int16_t undogueltig[6] = {};
    int16_t undoanzahl = 0;
    int16_t undoposition = 0;
    int16_t undobenutzt = 0;
    // From an undosave to the next step through the history: the history as it was before that
    // snapshot, holding the slots the snapshot overwrote or cleared (moved there, not copied), so
    // that an edit refused after its snapshot can take the snapshot back (undoverwerfen).
    std::unique_ptr<Undohistorie> vorstand;
};

// The whole model of one editor window. Not copyable: it is large and refers to its window.
struct Modell {
    explicit Modell(EditorUi* oberflaeche = nullptr);
    Modell(const Modell&) = delete;
    Modell& operator=(const Modell&) = delete;

    Elementtabelle tabelle;
    Elementtabelle zwischenstand;
    Festtabelle<Eckpunkt> eckenliste = Festtabelle<Eckpunkt>(eckenslots);
    int16_t eckenanzahl = 0;
    Sichtfenster sichtfenster;
    Merkspeicher merkspeicher;
    Ausgangssatz ausgangssatz;
    Stegliste stegliste;
    Ergebnispuffer ergebnispuffer;
    Grenzwerte grenzen{0.1, 9000, 9000, 0.1, 0.01};
    Undohistorie undo;

    double c3faktor = 1.0;
    // The part of c3faktor that the lettering intake has not yet applied to the geometry (1.0: none);
    // the clean-up passes divide their limits by it.
    double massfaktor = 1.0;
    double stegbreite = 0;
    double stegzusatz = 0;  // extra bridge width of the stencil step's retry pass
    int16_t einobjekt = 0;
    int32_t stegfehler = 0;
    int32_t zeichenfarbe = 0;  // current drawing colour of the drawing box

    EditorUi& ui() { return *ui_; }
    void setzeUi(EditorUi* oberflaeche);

  private:
    StilleUi stille_;
    EditorUi* ui_;
};

// Appends by the table's rule: slot count, order entry behind the counted elements, count raised.
// A full kind (99999 elements) refuses the append before anything changes and answers false.
bool haengelinie(Elementtabelle& t, const Linie& l);
bool haengebogen(Elementtabelle& t, const Bogen& b);
// Room for n more lines / arcs.
bool platzfuer(const Elementtabelle& t, int32_t linien, int32_t boegen);

// Removes line i / arc i: slots above move down, references above it are lowered, its order entry
// goes. An index outside the counted elements changes nothing.
void loeschelinie(Elementtabelle& t, int32_t i);
void loeschebogen(Elementtabelle& t, int32_t i);

// Angle-in-arc test, radians: 0 when the direction from the centre to P lies within [a1, a2]
// (through 0 when a1 >= a2), 1 outside.
void imbogen(double cx, double cy, double a1, double a2, double px, double py, int16_t& flag);

// Snapshot set: copy of the counted elements, the order list and the counts.
void merkestand(Modell& m);
void holestand(Modell& m);
// Copies the counted part of one table into another.
void kopieretabelle(const Elementtabelle& von, Elementtabelle& nach);

// Clears the whole model (and the window state that goes with a new drawing).
void loescheall(Modell& m);

// Start and end point of an arc from its angles in degrees.
void bogenanfang(const Bogen& b, double& x, double& y);
void bogenende(const Bogen& b, double& x, double& y);

// Folds an angle in degrees into [0, 360]: minus 360 while above 360, plus 360 while below 0.
double faltewinkel(double grad);
// Folds the angles of every counted arc in place.
void faltealleboegen(Elementtabelle& t);

} // namespace editormodel
