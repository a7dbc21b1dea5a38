// Conversion of the typed text into per-character outlines: tground.dat (the text, one block per
// character with advance, box, outline points and an empty bridge block), stegm.dat (the shift of
// every character code used, and the exception list) and line 1 of th.dat (the base-line reference).
#pragma once

#include "fontbas.h"
#include "meldung.h"

#include <string>

namespace textinput {

// Total outline entries of a text above which the chain does not go on.
inline constexpr int32_t gesamtgrenze = 300501;

struct Konvertierungsauftrag {
    std::string text;          // the text box, Windows-1252 bytes
    bool grundlinie = false;   // "Schrift auf Grundlinie"
    std::string ausnahmeliste; // characters left at the common reference, Windows-1252 bytes
    double thFallback = 0;     // line 3 of th.dat when the file is missing or empty (getunit)
};

struct Konvertierungsergebnis {
    std::string text;         // the cleaned text, for the text box
    bool weiter = false;      // the files and c3.dat are written: start the next program
    int32_t gesamtanzahl = 0; // outline entries of all characters
};

// Keeps the characters above code 31, then drops trailing and leading blanks.
std::string textbereinigen(const std::string& text);
// Removes every blank.
void cheks(std::string& kon);

// faktorg := 50 / (largest ymax - smallest ymin over the non-blank characters), 1 for an empty
// text; zeichmax := the largest single character height. False when the text has no height.
bool minmaxi(Glyphleser& leser, const std::string& text, double& faktorg, double& zeichmax);

// The conversion of the start button. Shows its messages through melder.
Konvertierungsergebnis startkonv(const std::string& programmordner, const Konvertierungsauftrag& auftrag,
                                 Glyphleser& leser, const Melder& melder);

} // namespace textinput
