// The table of characters a font lacks.
#include "fehlzeichen.h"

#include "testhilfe.h"

#include <gtest/gtest.h>

namespace {

using namespace textinput;

TEST(Fehlzeichen, DejaVuSansMarksTheUnassignedCodesAsTheMissingShape) {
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

} // namespace
