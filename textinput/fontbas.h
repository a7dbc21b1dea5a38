// Reading glyph outlines into the outline point list: the walk over the native outline records
// (glyphkontur), the flattening of quadratic pieces (bezierpunkte), the segment list of the outline
// drawing (glyphlinien), the reader of one character (malen) and the font list file (ladefonts).
//
// Frame of the stored points: pixels of a 200-point font, y upwards, x = 135 + fx and
// y = fy + F - 300 for a glyph point (fx, fy) on the base line, F the font size (200).
#pragma once

#include "glyphsource.h"
#include "meldung.h"
#include "tground.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace textinput {

// The outline point list and its codes are those of tground.dat.
using Konturpunkt = tground::Konturpunkt;
using tground::Punktcode;
using tground::konturanfang;
using tground::linienanfang;
using tground::linienende;
using tground::kurvenanfang;
using tground::kontrollpunkt;
using tground::kurvenende;
using tground::konturende;

struct Punkt {
    double x = 0;
    double y = 0;
    bool operator==(const Punkt&) const = default;
};

// Extent of the character read last; the start values stay for a character without outline.
struct Glyphbox {
    double xmin = 10000;
    double xmax = -10000;
    double ymin = 10000;
    double ymax = -10000;
};

// Most entries one character may have in the outline point list and in the local point list.
inline constexpr std::size_t maxeintraege = 99999;
// Origin at which a glyph is placed before the flip (the reader's offsets).
inline constexpr double ursprungx = 135;
inline constexpr double ursprungy = 300;
// Font size the drawing surface reports after being set to 200 points.
inline constexpr double schriftgroesse = 200;
// Steps per quadratic piece when the reader flattens it for the extent.
inline constexpr int leseschritte = 15;

// The integer points 0..steps of one quadratic piece, rounded halves to even.
std::vector<Punkt> bezierpunkte(int steps, const std::array<double, 3>& px, const std::array<double, 3>& py);

enum class Walk { ok, formatfehler, zuviele };

// Walks a buffer of outline records. Every point goes into lokal (quadratic pieces flattened with
// 15 steps); with konturpunkte given, the entries with their codes go there as well. After a
// complete walk every y becomes F - y. A walk that ends early (a header of another type, too many
// entries) shows its message and takes back what it appended for this glyph, so that no half-read
// outline stays behind.
Walk glyphkontur(const std::vector<int32_t>& words, double ox, double oy, std::vector<Punkt>& lokal,
                 std::vector<Konturpunkt>* konturpunkte, const Melder& melder);

// The same walk as a list of segments (pairs of points) for the outline drawing: x = ox + fx,
// y = oy - fy, no flip, quadratic pieces flattened with the given steps.
std::vector<Punkt> glyphlinien(const std::vector<int32_t>& words, double ox, double oy, int steps,
                               const Melder& melder);

// Reads characters of one font into the outline point list (the procedure malen without its
// preview drawing, which belongs to the window).
class Glyphleser {
  public:
    Glyphleser(glyphs::GlyphFont& font, Melder melder);

    // zeichen: the character code; modus 1 appends to konturpunkte, any other non-zero modus only
    // measures, 0 reads nothing. breite := the advance, anzahl := the points of the local list.
    void malen(int32_t zeichen, int16_t& breite, int16_t modus, int32_t& anzahl);

    std::vector<Konturpunkt> konturpunkte;
    Glyphbox glyphbox;
    int16_t breite = 0;

    glyphs::GlyphFont& font() { return font_; }

  private:
    glyphs::GlyphFont& font_;
    Melder melder_;
};

// font.dat: the number of fonts on line 1 (rounded), then that many names.
int32_t fontanzahl(const std::filesystem::path& fontDat);
// The names (UTF-8). Throws workfile::WorkFileError when the file is missing or short.
std::vector<std::string> ladefonts(const std::filesystem::path& fontDat);

} // namespace textinput
