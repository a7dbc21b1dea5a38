// The twenty text shapes as their dialogs offer them: window name, kind of check, the texts of the
// fields and labels, the checks of an accepted input, and a small vector sketch of each shape with
// the places of its two measures. Free of Qt; the dialog and the shape buttons draw from it.
#pragma once

#include "layoutmodel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace layout {

enum class Formart {
    hoehe,       // only h; H follows as 1.2 h
    verhaeltnis, // h and H, straight edges: H / h at most 6
    breite,      // h and H, curved edges: H - h at most 0.3 times the text width plus 0.1
};

struct Formeintrag {
    const char *fenster;    // window name
    Formart art;
    const char *anfangH;    // initial text of Text1 (H); empty for the height-only shape
    const char *anfangh;    // initial text of the h field
    const char *beschriftung1; // Label1, the caption of Text1
    const char *beschriftung2; // Label2, the caption of Text2 (empty: no Text2)
    const char *grenzen;    // Label3 (empty: none)
    const char *hoehenmeldung; // text of the height message
};

inline constexpr int16_t formanzahl = 20;
const Formeintrag &formeintrag(int16_t formindex);

// Result of a press on "Übernehmen".
struct Formpruefung {
    bool angenommen = false;
    Meldung meldung;         // the refusal's message box (empty text when accepted)
    bool label4gesetzt = false; // the width check wrote Label4
    std::string label4;      // its new text
};

// Checks the typed texts of the dialog of shape k (text1: Text1, text2: Text2, empty for the
// height-only shape) against the shape's limits; textv is the layout window's width box. Accepted:
// formindex, h and H are stored. Refused: the model keeps its values.
Formpruefung formuebernahme(Layoutmodell &m, int16_t k, const std::string &text1, const std::string &text2,
                            const std::string &textv);

// The width check of the curved shapes again, after the width of the laid-out text changed (gaps
// removed, characters moved): with breite the text's width now, an H with H - h above 0.3 breite + 0.1
// becomes the largest H the dialog would propose ("Maximaler Wert für H:", h + 0.3 breite to 1
// decimal, at least h + 0.1), so that the shape's edges stay apart. True when H was changed.
bool hoeheZurBreite(Layoutmodell &m, double breite);

// The texts the dialog shows on activation: Text1 and Text2 from H and h where these are not 0, else
// the initial texts (Text1 of the height-only shape shows h).
std::pair<std::string, std::string> formfelder(const Layoutmodell &m, int16_t k);

// ---------------------------------------------------------------------------------------------
// Sketches: the band of a shape in a box 0 .. 1 wide and 0 .. 1 high (y upwards).

struct Skizzenpunkt {
    double x, y;
};

// A dimension arrow at x from y1 to y2 with its letter ("h" or "H"); seite -1: drawn left of the
// band, 1: right of it, 0: inside.
struct Masspfeil {
    double x, y1, y2;
    const char *name;
    int seite;
};

struct Skizze {
    std::vector<Skizzenpunkt> unten, oben; // lower and upper edge, left to right
    std::vector<Masspfeil> pfeile;
    double bezugslinie = -1; // height of a dotted reference line across the band (-1: none)
};

Skizze formskizze(int16_t k);

} // namespace layout
