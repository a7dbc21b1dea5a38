// Typed lettering for the rounding tests: a text in an installed font goes the way the programs send
// it (the text input's conversion, the layout's horizontal shape and hand-over files, the editor's
// take-over with the whole intake), and the rounding panel rounds every corner with one radius.
// Checks of the result: self-crossings and points where more than two ends meet.
#pragma once

#include "elementtabelle.h"
#include "fixtures.h"
#include "glyphsource.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace schrifttext {

// The program folder of a run: a fresh folder (removed afterwards) with its work files in workfiles/.
using Ordner = modelltest::Ordner;
std::filesystem::path werk(const Ordner& o);

// Why a run made no drawing: the font family is not installed (the one reason a test may skip), or a
// step of the chain failed (`grund` names it).
struct Ausfall {
    bool schriftfehlt = false;
    std::string grund;
};

// The hand-over files of `text` in `schrift` (style `stil`) at character height `hoehe` (mm), as the
// text input and the layout leave them in the work-file folder; false when the font family is not
// installed or a step failed (`ausfall` says which).
bool uebergabe(const Ordner& o, const std::string& schrift, glyphs::FontStyle stil, const std::string& text,
               double hoehe, Ausfall& ausfall);

// The editor's take-over of those files into `m`, with `einlauf` as its intake; false when it failed
// or brought nothing.
bool uebernimm(editormodel::Modell& m, const Ordner& o, const std::function<void(editormodel::Modell&)>& einlauf);

// The drawing of `text` in `schrift` at character height `hoehe` (mm) as the editor holds it after
// the take-over; nullptr when the font is not installed or a step failed (`ausfall` says which).
std::unique_ptr<editormodel::Modell> lettering(const Ordner& o, const std::string& schrift, const std::string& text,
                                               double hoehe, Ausfall& ausfall);

// What the rounding panel shows after "Abrunden" with every corner selected.
struct Panelergebnis {
    std::string label13;  // "Gerundet: n Ecken"
    bool fehlgeschlagen = false;
};
Panelergebnis rundealle(editormodel::Modell& m, const Ordner& o, double radius);

// Faults of a drawing: pairs of elements that cross or overlap away from shared ends, points where
// more than two element ends meet, ends that meet no other end. `beispiel` describes the first one.
struct Befund {
    int kreuzungen = 0;
    int mehrfachpunkte = 0;
    int offeneenden = 0;
    std::string beispiel;
};
Befund pruefe(const editormodel::Elementtabelle& t);

} // namespace schrifttext
