// Inside/outside classification by three rays.
#include "innenaussen.h"

#include "hilfen.h"
#include "schnittpunkte.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace optest;
using editorops::Objektwahl;

TEST(Innenaussen, ASmallSquareInsideALargeOneIsInsideAndTheLargeOutside) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    rechteck(t, 3, 3, 6, 6, 2);
    const Objektwahl wahl{1, 2, 0};
    editorops::innenaussen(*m, wahl, 2);
    for (int32_t i = 4; i < 8; ++i)
        EXPECT_EQ(t.linien[i].marke, 2) << i;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(t.linien[i].marke, 0) << i;
    for (int32_t i = 4; i < 8; ++i)
        t.linien[i].marke = 0;
    editorops::innenaussen(*m, wahl, 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(t.linien[i].marke, 1) << i;
}

TEST(Innenaussen, PiecesOfHalfOverlappingSquaresAndArcsAreClassifiedByTheirMiddle) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    haengebogen(t, bogen(10, 5, 3, 90, 270, 2));
    haengebogen(t, bogen(10, 5, 3, 270, 90, 2));
    const Objektwahl wahl{1, 2, 2};
    ASSERT_TRUE(editorops::schnittpunkte(*m, wahl));
    editorops::innenaussen(*m, wahl, 2);
    EXPECT_EQ(t.boegen[0].marke, 2);  // the left half lies inside the square
    EXPECT_EQ(t.boegen[1].marke, 1);
    for (int32_t k = 0; k < 2; ++k)
        t.boegen[k].marke = 0;
    editorops::innenaussen(*m, wahl, 1);
    int innen = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (t.linien[i].marke == 2) {
            ++innen;
            EXPECT_DOUBLE_EQ(t.linien[i].x1, 10);
        }
    EXPECT_EQ(innen, 1);
}

TEST(Innenaussen, MarkedElementsAndThirdObjectsAreInvisibleToTheRays) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    rechteck(t, 3, 3, 6, 6, 2);
    rechteck(t, 2, 2, 7, 7, 3);
    const Objektwahl wahl{1, 2, 0};
    for (int32_t i = 0; i < 4; ++i)
        t.linien[i].marke = 1;
    editorops::innenaussen(*m, wahl, 2);
    for (int32_t i = 4; i < 8; ++i)
        EXPECT_EQ(t.linien[i].marke, 1) << i;
    int16_t ergebnis = 9, kreuzungen = 9;
    for (int32_t i = 0; i < 4; ++i)
        t.linien[i].marke = 0;
    editorops::strahltest(*m, wahl, 4.5, 3, 2, ergebnis, kreuzungen, 1);
    EXPECT_EQ(kreuzungen, 1);
    EXPECT_EQ(ergebnis, 0);
}

TEST(Innenaussen, AFullCircleKeepsItsMarkAndAnglesAreFolded) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    haengebogen(t, bogen(5, 5, 1, 30, 30, 2));
    haengebogen(t, bogen(5, 5, 2, 370, 500, 2));
    editorops::innenaussen(*m, Objektwahl{1, 2, 0}, 2);
    EXPECT_EQ(t.boegen[0].marke, 0);
    EXPECT_EQ(t.boegen[1].marke, 2);
    EXPECT_EQ(t.boegen[1].startwinkel, 10);
    EXPECT_EQ(t.boegen[1].endwinkel, 140);
}

} // namespace
