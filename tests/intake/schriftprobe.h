// Lettering as the chain hands it to the editor, made from typed text without the windows: the text
// input converts the text in an installed font, the layout sets it on a straight line at the wanted
// height, and the hand-over files land in the work-file folder of a program folder. Then
// bridges laid into the characters the way a user draws them, and checks of what the stencil step
// made of them in its working scale.
#pragma once

#include "elementtabelle.h"
#include "fixtures.h"
#include "glyphsource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace schriftprobe {

// The work-file folder below a program folder (made when missing).
std::filesystem::path werk(const modelltest::Ordner& programm);

struct Auftrag {
    std::string familie;
    std::string datei;         // a font file taken as it is instead of the installed family, if given
    glyphs::FontStyle stil = glyphs::FontStyle::normal;
    std::string text;          // Windows-1252 bytes
    double hoehe = 20;         // character height in millimetres
    double stegbreite = 1;     // millimetres
};

// True when the family is installed with TrueType outlines.
bool installiert(const std::string& familie);

// Text input and layout into the hand-over files (workrl.dat, c3.dat, th.dat, orgdim.dat, workm.dat
// and an empty hl.dat). False when a step of the chain failed.
bool schreibe(const modelltest::Ordner& programm, const Auftrag& a);

struct Steg {
    double x1, y1, x2, y2;
};

// How the bridges are laid into each character: from the top of every counter on the vertical
// through its middle straight up to the next outline, along the shortest way from every counter to
// the outline around it, or across the strokes on the horizontal through the middle of the
// character. bisoben: from the top of every counter on the vertical through its middle up to the
// top of the character, across whatever lies above.
enum class Lage { vonoben, kuerzest, quer, bisoben };

// Bridges (in the units of the records, as hl.dat holds them) for every character of the raw
// take-over in `t` (object numbers as the take-over gives them); at most 8 per character.
std::vector<Steg> stege(const editormodel::Elementtabelle& t, Lage lage);

// hl.dat with these bridges (stegart 0).
void schreibestege(const modelltest::Ordner& programm, const std::vector<Steg>& stege);

// The outlines as short chords (arcs in steps of one degree), each with its object and contour.
struct Sehne {
    double x1, y1, x2, y2;
    int16_t objekt, kontur;
};
std::vector<Sehne> sehnen(const editormodel::Elementtabelle& t);

// What the stencil step did, judged on the outlines before it and the drawing after it (working
// scale): the places outside every strip where material appeared or vanished, and the open ends
// it left.
struct Urteil {
    int fremd = 0;          // sample points outside the strips whose inside/outside changed
    double fx = 0, fy = 0;  // the first of them
    int offen = 0;          // open ends afterwards
};
Urteil beurteile(const std::vector<Sehne>& vorher, editormodel::Modell& nachher);

} // namespace schriftprobe
