// tground.dat: what is written reads back the same and writes the same bytes again; a cut or
// malformed file is refused as a whole.
#include "tground.h"
#include "workfile.h"

#include <gtest/gtest.h>

namespace {

// The three blocks cover the shapes a block can take: points with bridges, neither of them, and
// points without bridges.
tground::Datei beispiel() {
    tground::Datei d;
    d.text = "O \xe4";
    d.faktorg = 0.25;
    tground::Zeichenblock o;
    o.zeichen = "O";
    o.breite = 120;
    o.xmin = 5;
    o.ymin = -0.5;
    o.xmax = 95.25;
    o.ymax = 140;
    // The contour uses all seven point codes once, so its count line reads " 7", which one of the
    // malformed cases below looks for.
    o.punkte = {{5, 0, tground::konturanfang}, {5, 0, tground::linienanfang}, {95.25, 0, tground::linienende},
                {95.25, 0, tground::kurvenanfang}, {95.25, 140, tground::kontrollpunkt}, {5, 140, tground::kurvenende},
                {5, 0, tground::konturende}};
    o.stege = {{tground::Punktcode{}, 50, -0.5, 50, 20}, {2, 10.125, 3, 40, 3}};
    tground::Zeichenblock blank;
    blank.zeichen = " ";
    blank.breite = 60;
    // Minimum above maximum marks a box that no point has ever widened.
    blank.xmin = blank.ymin = 10000;
    blank.xmax = blank.ymax = -10000;
    tground::Zeichenblock ae = o;
    ae.zeichen = "\xe4";
    ae.stege.clear();
    d.bloecke = {o, blank, ae};
    return d;
}

TEST(Tground, RoundTripKeepsRecordsAndBytes) {
    for (const bool schlussnull : {true, false}) {
        const std::string bytes = tground::inhalt(beispiel(), schlussnull);
        const tground::Datei gelesen = tground::leseText(bytes);
        EXPECT_EQ(gelesen, beispiel());
        EXPECT_EQ(tground::inhalt(gelesen, schlussnull), bytes);
        // These 17 bytes are the text line and three header numbers, the middle one being the
        // block count.
        EXPECT_EQ(bytes.substr(0, 17), "O \xe4\r\n 0\r\n 3\r\n 0\r\n");
    }
}

TEST(Tground, ClosingZeroOnlyWhenAsked) {
    EXPECT_EQ(tground::inhalt(beispiel(), true), tground::inhalt(beispiel(), false) + " 0\r\n");
}

TEST(Tground, RefusesCutAndMalformedFiles) {
    // Taken without the closing zero, so that cutting off the last 3 bytes damages the bridge
    // count of the last block and not merely the end mark.
    const std::string ganz = tground::inhalt(beispiel(), false);
    const auto ersetze = [&ganz](const std::string& alt, const std::string& neu) {
        std::string s = ganz;
        // Replaces the first match only, and the match must exist: replace throws for a position
        // that find did not deliver. The line ends in the patterns keep a digit inside another
        // number from matching.
        s.replace(s.find(alt), alt.size(), neu);
        return s;
    };
    const struct {
        const char* name;
        std::string inhalt;
    } faelle[] = {
        {"empty", ""},
        {"cut in the header", ganz.substr(0, 10)},
        {"cut in the points", ganz.substr(0, ganz.size() / 2)},
        {"cut in the last bridge block", ganz.substr(0, ganz.size() - 3)},
        {"block count a word", ersetze("\r\n 3\r\n", "\r\nabc\r\n")},
        {"negative point count", ersetze("\r\n 7\r\n", "\r\n-7\r\n")},
        {"point code 9", ersetze(" 6\r\n", " 9\r\n")},
        {"bridge alignment 3", ersetze("\r\n 2\r\n 10.125", "\r\n 3\r\n 10.125")},
    };
    // Each case must throw as a whole; partly read records are never handed back.
    for (const auto& f : faelle)
        EXPECT_THROW(tground::leseText(f.inhalt), workfile::WorkFileError) << f.name;
    // What follows the last block is no part of the records.
    EXPECT_EQ(tground::leseText(ganz + " 0\r\nmore\r\n"), beispiel());
}

} // namespace
