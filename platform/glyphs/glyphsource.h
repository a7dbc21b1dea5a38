// Glyph outlines of installed TrueType fonts, delivered in the record layout of the native outline
// format that the text-input program walks: per contour a polygon header followed by curve records.
//
// Buffer layout (32-bit words):
//   polygon header  word 0  size of the contour in bytes (header and its records)
//                   word 1  type, always polygonType (24)
//                   word 2, 3  start point x, y
//   curve record    word 0  record type (lineRecord or qsplineRecord) in the low 16 bits,
//                           point count in the high 16 bits
//                   then the points as pairs of words x, y
// Coordinates are 16.16 fixed point, y upwards, origin at the pen position on the base line. The
// closing straight edge from a contour's last point back to its start is implicit, never a record.
// Units are pixels of a 200-point font at the given screen resolution (an em of 200 * dpi / 72).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glyphs {

inline constexpr int32_t polygonType = 24;
inline constexpr int32_t lineRecord = 1;
inline constexpr int32_t qsplineRecord = 2;

// Point size at which every outline is taken.
inline constexpr double outlinePointSize = 200.0;

enum class FontStyle { normal, bold, italic };

struct GlyphOutline {
    std::vector<int32_t> words; // the records; empty for a character without contours
    int16_t advance = 0;        // horizontal cell increment in pixels

    std::size_t byteCount() const { return words.size() * sizeof(int32_t); }
    bool operator==(const GlyphOutline&) const = default;
};

// One font face in one style at 200 points and one resolution.
class GlyphFont {
  public:
    virtual ~GlyphFont() = default;
    // The outline of a character code 0..255, read as Windows-1252. A character the font lacks
    // gives the font's missing-glyph outline.
    virtual GlyphOutline outline(uint8_t code) = 0;
    // Height of a line of text (ascent plus descent) in pixels.
    virtual int32_t textHeight() const = 0;
};

// Opens the installed TrueType face that best matches family and style. Where the family has no
// bold or italic face, the style is synthesised from the regular one (widened strokes, oblique
// shear). Null when no TrueType font is installed or the file cannot be read.
std::unique_ptr<GlyphFont> openFont(const std::string& family, FontStyle style, unsigned dpi);

// Opens the first face of a TrueType font file as it is, without synthesised styles. Null when the
// file cannot be read or holds no scalable face.
std::unique_ptr<GlyphFont> openFontFile(const std::string& file, unsigned dpi);

// Pixels per em of a 200-point font at dpi dots per inch.
double emPixels(unsigned dpi);

} // namespace glyphs
