// The text project workfile.zkt, the files shap.dat and c3.dat, the th.dat fallback, the marks of
// the per-font bridge store in the font list, and the reset of wif.dat on the way back to the editor.
//
// workfile.zkt: 1 font name, 2 text as typed, 3 "1"/"0" base-line mode, 4 "1"/"0" bridges inside the
// characters, 5 style as a number (1 Normal, 2 Bold, 3 Italic).
// shap.dat: "3", then "1"/"0" bridges inside the characters.
#pragma once

#include "meldung.h"
#include "stegdateiname.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace textinput {

// The state of the text-input window that the project file carries.
struct Projekt {
    std::string schriftname; // UTF-8
    std::string text;        // Windows-1252 bytes
    bool grundlinie = false;
    bool stege = false;
    int16_t stil = 1; // 1 Normal, 2 Bold, 3 Italic
};

// Writes a project file at path (".ZKT" added unless the name ends in it, in any case); false on
// failure, including a font name or text that Windows-1252 cannot hold.
bool sichernprojekt(std::filesystem::path path, const Projekt& projekt);
// workfile.zkt in the work folder; a failure shows the file-access message.
void sichernarbeit(const std::string& programmordner, const Projekt& projekt, const Melder& melder);

// Loads workfile.zkt into projekt. A file of 4 bytes or less only sets the text "Text". A font name
// not in fontliste becomes the second name of the list (the first when it holds only one). Any
// read error ends the loading silently with what was read. True when the file was read.
bool ladedcf(const std::string& programmordner, Projekt& projekt, const std::vector<std::string>& fontliste);

// shap.dat; a failure shows the file-access message.
void sichernshap(const std::string& programmordner, bool stege, const Melder& melder);
// The defaults of c3.dat; a failure shows the file-access message.
void vorgabec3(const std::string& programmordner, const Melder& melder);

// Line 3 of th.dat when the file holds at least 4 bytes (9000 when it cannot be read), else 0.
double getunit(const std::string& programmordner);

// Name of the per-font bridge store, shared with the bridge editor.
using stegdatei::stegdateiname;
// The entries of the font list: each name followed by " *" when a non-empty bridge store exists
// for it; empty stores are deleted. On a file-system error the plain names.
std::vector<std::string> steginfo(const std::string& programmordner,
                                  const std::vector<std::string>& fontliste, int16_t stil, unsigned dpi);

// wif.dat on the way back to the editor: line 1 kept, line 2 "0". False when the file cannot be
// read (fewer than two lines) or written.
bool wifzuruecksetzen(const std::string& programmordner);

} // namespace textinput
