// The table of characters a font lacks.
#include "fehlzeichen.h"

#include "testhilfe.h"
#include "schriftschnitt.h"

#include <gtest/gtest.h>

namespace {

using namespace textinput;

TEST(Fehlzeichen, DejaVuSansMarksTheUnassignedCodesAsTheMissingShape) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, 96);
    ASSERT_NE(font, nullptr);
    Fehlzeichentabelle t;
    t.fill(7);
    fehlzeichen(*font, t);
    for (const int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(t[code], ersatzzeichen) << code;
    EXPECT_EQ(t[0xA0], zeichenfehlt); // the no-break space has no outline
    for (const int code : {0x21, 0x41, 0x7A, 0x80, 0xE4, 0xFF})
        EXPECT_EQ(t[code], zeichenvorhanden) << code;
    for (int code = 0; code < 33; ++code)
        EXPECT_EQ(t[code], 7) << code;
}

TEST(Fehlzeichen, FontWithoutAMissingShapeMarksOnlyEmptyCharacters) {
    testhilfe::Testschrift schrift;
    const auto quadrat = testhilfe::Umriss().polygon({0, 0}).lines({{10, 0}, {10, 10}}).fertig();
    schrift.zeichen['A'] = {quadrat, 20};
    schrift.zeichen['B'] = {quadrat, 0}; // an outline without width
    Fehlzeichentabelle t{};
    fehlzeichen(schrift, t);
    EXPECT_EQ(t['A'], zeichenvorhanden);
    EXPECT_EQ(t['B'], zeichenfehlt);
    EXPECT_EQ(t['C'], zeichenfehlt);
    EXPECT_EQ(t[143], zeichenfehlt);
}

// A code takes the mark 3 only when both its outline and its advance equal those of code 143; a
// code-143 outline of a single word is no reference at all.
TEST(Fehlzeichen, MissingShapeNeedsTheSameOutlineAndAdvance) {
    const auto kasten = testhilfe::Umriss().polygon({0, 0}).lines({{10, 0}, {10, 10}, {0, 10}}).fertig();
    const auto schief = testhilfe::Umriss().polygon({0, 0}).lines({{10, 0}, {10, 20}, {0, 10}}).fertig();
    struct Fall {
        std::vector<int32_t> bezug; // the outline of code 143 and of every code not given
        int code;
        int16_t eintrag;
    };
    const std::vector<Fall> faelle = {
        {kasten, 'A', zeichenvorhanden}, // same outline, other advance
        {kasten, 'B', zeichenvorhanden}, // other outline, same advance
        {kasten, 'C', ersatzzeichen},    // same outline and advance
        {kasten, 'D', ersatzzeichen},    // not in the font
        {kasten, 143, ersatzzeichen},
        {{7}, 'D', zeichenvorhanden},
        {{7}, 143, zeichenvorhanden},
    };
    for (const auto& f : faelle) {
        testhilfe::Testschrift schrift;
        schrift.fehlt = {f.bezug, 20};
        schrift.zeichen['A'] = {kasten, 21};
        schrift.zeichen['B'] = {schief, 20};
        schrift.zeichen['C'] = {kasten, 20};
        Fehlzeichentabelle t{};
        fehlzeichen(schrift, t);
        EXPECT_EQ(t[f.code], f.eintrag) << f.code << " with a reference of " << f.bezug.size() << " words";
    }
}

} // namespace
