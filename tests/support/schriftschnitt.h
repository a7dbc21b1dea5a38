// The font faces the tests name, each with the file its Debian package installs, and the check that
// a test gets that very file: not a face fontconfig offers in its place, nor the upright face slanted
// or widened by the glyph source. A face that is missing skips the test with the package to install;
// with QUENZEL_KEINE_AUSLASSUNG set (as CI sets it) it fails the test instead.
//
// In a test body or SetUp:   QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::italic);
// A face named by its file:  QUENZEL_SCHRIFTDATEI(schriftschnitt::liberation1("LiberationSans-Regular.ttf"));
#pragma once

#include "glyphsource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace schriftschnitt {

inline constexpr const char* ordner = "/usr/share/fonts/truetype/";

// One face: the family and style the programs ask for, the file and the package that installs it.
struct Schnitt {
    std::string familie;
    glyphs::FontStyle stil = glyphs::FontStyle::normal;
    std::string datei;
    std::string paket;
};

// The faces a family name and style give once the set-up's packages are installed. Of the two
// Liberation releases fontconfig takes the newer one for the family name.
inline const std::vector<Schnitt>& schnitte() {
    using glyphs::FontStyle;
    static const std::vector<Schnitt> alle = [] {
        std::vector<Schnitt> s;
        const auto fuege = [&s](const char* familie, FontStyle stil, const std::string& datei, const char* paket) {
            s.push_back({familie, stil, ordner + datei, paket});
        };
        for (const auto& [familie, stamm] : {std::pair{"DejaVu Sans", "DejaVuSans"}, std::pair{"DejaVu Serif", "DejaVuSerif"},
                                             std::pair{"DejaVu Sans Mono", "DejaVuSansMono"}}) {
            const std::string d = std::string("dejavu/") + stamm;
            fuege(familie, FontStyle::normal, d + ".ttf", "fonts-dejavu-core");
            fuege(familie, FontStyle::bold, d + "-Bold.ttf", "fonts-dejavu-core");
            fuege(familie, FontStyle::italic, d + (familie == std::string("DejaVu Serif") ? "-Italic.ttf" : "-Oblique.ttf"),
                  "fonts-dejavu-extra");
        }
        fuege("DejaVu Math TeX Gyre", FontStyle::normal, "dejavu/DejaVuMathTeXGyre.ttf", "fonts-dejavu-core");
        for (const auto& [familie, stamm] : {std::pair{"Liberation Sans", "LiberationSans"},
                                             std::pair{"Liberation Serif", "LiberationSerif"},
                                             std::pair{"Liberation Mono", "LiberationMono"}}) {
            const std::string d = std::string("liberation2/") + stamm;
            fuege(familie, FontStyle::normal, d + "-Regular.ttf", "fonts-liberation2");
            fuege(familie, FontStyle::bold, d + "-Bold.ttf", "fonts-liberation2");
            fuege(familie, FontStyle::italic, d + "-Italic.ttf", "fonts-liberation2");
        }
        for (const auto& [familie, kursiv] : {std::pair{"FreeSans", "Oblique"}, std::pair{"FreeSerif", "Italic"},
                                              std::pair{"FreeMono", "Oblique"}}) {
            const std::string d = std::string("freefont/") + familie;
            fuege(familie, FontStyle::normal, d + ".ttf", "fonts-freefont-ttf");
            fuege(familie, FontStyle::bold, d + "Bold.ttf", "fonts-freefont-ttf");
            fuege(familie, FontStyle::italic, d + kursiv + ".ttf", "fonts-freefont-ttf");
        }
        return s;
    }();
    return alle;
}

// A face of the first Liberation release (fonts-liberation), named by its file: the family name
// gives the newer release where both are installed.
inline Schnitt liberation1(const std::string& datei) {
    return {"", glyphs::FontStyle::normal, std::string(ordner) + "liberation/" + datei, "fonts-liberation"};
}

// A face of fonts-liberation2, named by its file.
inline Schnitt liberation2(const std::string& datei) {
    return {"", glyphs::FontStyle::normal, std::string(ordner) + "liberation2/" + datei, "fonts-liberation2"};
}

// The face a family name and style stand for; empty when no test names it yet.
inline Schnitt schnitt(const std::string& familie, glyphs::FontStyle stil) {
    for (const auto& s : schnitte())
        if (s.familie == familie && s.stil == stil)
            return s;
    return {familie, stil, "", ""};
}

// What keeps a test from its face: nothing (empty text), a face that is not installed (fehlt), or
// a lookup that gives another file or synthesises the style.
struct Befund {
    bool fehlt = false;
    std::string text;
};

inline Befund pruefeDatei(const Schnitt& s) {
    if (s.datei.empty())
        return {false, "no file is known for the face " + s.familie};
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(s.datei, fehler))
        return {true, s.datei + " is missing: install the Debian package " + s.paket};
    return {};
}

inline Befund pruefe(const Schnitt& s) {
    Befund b = pruefeDatei(s);
    if (!b.text.empty() || s.familie.empty())
        return b;
    const auto wahl = glyphs::chooseFace(s.familie, s.stil);
    if (!wahl)
        return {false, s.familie + " gives no TrueType face"};
    if (wahl->file != s.datei || wahl->index != 0)
        return {false, s.familie + " gives " + wahl->file + " instead of " + s.datei};
    if (wahl->embolden || wahl->oblique)
        return {false, s.familie + " gives " + s.datei + " with a synthesised style"};
    return {};
}

// Set in CI: a face that is missing fails the test instead of skipping it.
inline bool keineAuslassung() {
    const char* wert = std::getenv("QUENZEL_KEINE_AUSLASSUNG");
    return wert != nullptr && *wert != '\0' && std::string(wert) != "0";
}

// The face of a file, opened as it is (no style synthesised).
inline std::unique_ptr<glyphs::GlyphFont> oeffne(const Schnitt& s, unsigned dpi) {
    glyphs::FaceChoice wahl;
    wahl.file = s.datei;
    return glyphs::openFace(wahl, dpi);
}

} // namespace schriftschnitt

// Skips (or, with QUENZEL_KEINE_AUSLASSUNG, fails) the running test when the face is not installed;
// fails it when the lookup gives another face. Returns from the enclosing void function.
#define QUENZEL_SCHRIFTBEFUND(befund)                                                                   \
    do {                                                                                                \
        const ::schriftschnitt::Befund befund_ = (befund);                                             \
        if (befund_.fehlt && !::schriftschnitt::keineAuslassung())                                      \
            GTEST_SKIP() << befund_.text;                                                               \
        if (!befund_.text.empty())                                                                      \
            FAIL() << befund_.text;                                                                     \
    } while (false)

// The family name and style give exactly the face's own file.
#define QUENZEL_SCHRIFTSCHNITT(familie, stil)                                                           \
    QUENZEL_SCHRIFTBEFUND(::schriftschnitt::pruefe(::schriftschnitt::schnitt((familie), (stil))))

// The face of a file is installed.
#define QUENZEL_SCHRIFTDATEI(schnitt) QUENZEL_SCHRIFTBEFUND(::schriftschnitt::pruefe(schnitt))
