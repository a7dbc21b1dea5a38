// tground.dat: the text and, per character, its advance, box, outline points and bridges. The text
// input writes it, the bridge editor rewrites it with the bridges drawn, the layout reads it.
//   header  1 the text (Windows-1252), 2 a number (0), 3 n the count of character blocks,
//           4 a number (0), 5 the height factor `faktorg`
//   block   the character on a line of its own; advance; xmin, ymin, xmax, ymax; the point count m;
//           m x (x, y, code); the bridge count k; k x (stegart, x1, y1, x2, y2)
//   after the n-th block the text input writes one line " 0", which no reader needs.
// Coordinates are pixels of the glyph at font size 200, y up. No Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tground {

// Codes of the outline point list.
enum Punktcode : int16_t {
    konturanfang = 0,  // start point of a contour
    linienanfang = 1,  // start of a straight piece (the previous entry's point again)
    linienende = 2,    // end of a straight piece
    kurvenanfang = 3,  // start of a quadratic piece (the previous entry's point again)
    kontrollpunkt = 4, // its control point
    kurvenende = 5,    // its end point
    konturende = 6,    // end of the contour (its start point again)
};

struct Konturpunkt {
    double x = 0;
    double y = 0;
    int16_t code = 0;
    bool operator==(const Konturpunkt&) const = default;
};

// A holding bridge: its alignment (0 middle, 1 right, 2 left) and its two ends.
struct Steg {
    int16_t stegart = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Steg&) const = default;
};

struct Zeichenblock {
    std::string zeichen; // the character line as stored (Windows-1252, untrimmed)
    double breite = 0;   // advance width
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::vector<Konturpunkt> punkte;
    std::vector<Steg> stege;
    bool operator==(const Zeichenblock&) const = default;
};

struct Datei {
    std::string text; // line 1 as stored (Windows-1252)
    double zeile2 = 0;
    double zeile4 = 0;
    double faktorg = 1;
    std::vector<Zeichenblock> bloecke; // line 3 is their count
    bool operator==(const Datei&) const = default;
};

// Reads and checks the whole file: every announced block complete, counts that are numbers and not
// negative, point codes 0..6, bridge alignments 0..2. Lines after the last block are ignored.
// Throws workfile::WorkFileError on a missing, cut or malformed file; nothing is returned then.
Datei lese(const std::filesystem::path& file);
// The same from the bytes of a file.
Datei leseText(std::string bytes);

// Writes the whole file atomically; with schlussnull the closing line " 0" follows the last block.
// Throws workfile::WorkFileError on failure (the old file then stays as it was).
void schreibe(const std::filesystem::path& file, const Datei& datei, bool schlussnull);
// The bytes schreibe would write.
std::string inhalt(const Datei& datei, bool schlussnull);

} // namespace tground
