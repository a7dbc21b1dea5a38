// Fixed tables: every slot of a new table is empty, also where the memory held an earlier table,
// and a copy holds every slot of its original.
#include "elementtabelle.h"
#include "festtabelle.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editormodel;

namespace {

bool leer(const Linie& l) {
    return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0 && l.kontur == 0 && l.marke == 0 && l.objekt == 0;
}

bool leer(const Bogen& b) {
    return b.mx == 0 && b.my == 0 && b.radius == 0 && b.startwinkel == 0 && b.endwinkel == 0 && b.kontur == 0 &&
           b.marke == 0 && b.objekt == 0;
}

bool leer(const Eckpunkt& e) {
    return e.x == 0 && e.y == 0 && e.wahl == 0 && e.winkelmass == 0 && e.refa == 0 && e.refb == 0;
}

bool leer(int32_t r) { return r == 0; }

template <typename Tabelle> bool alleleer(const Tabelle& t) {
    for (const auto& eintrag : t)
        if (!leer(eintrag))
            return false;
    return true;
}

TEST(Festtabelle, ANewModelHasEmptySlotsEverywhere) {
    auto m = std::make_unique<Modell>();
    for (const Elementtabelle* t : {&m->tabelle, &m->zwischenstand}) {
        ASSERT_EQ(t->linien.size(), static_cast<std::size_t>(tabellenslots));
        ASSERT_EQ(t->reihenfolge.size(), static_cast<std::size_t>(reihenfolgeslots));
        EXPECT_TRUE(alleleer(t->linien));
        EXPECT_TRUE(alleleer(t->boegen));
        EXPECT_TRUE(alleleer(t->reihenfolge));
    }
    EXPECT_TRUE(alleleer(m->merkspeicher.linien));
    EXPECT_TRUE(alleleer(m->merkspeicher.boegen));
    ASSERT_EQ(m->eckenliste.size(), static_cast<std::size_t>(eckenslots));
    EXPECT_TRUE(alleleer(m->eckenliste));
}

// Large tables (pages of their own) and small ones (the heap), each made again where a written one
// was given back.
TEST(Festtabelle, ATableMadeAfterAWrittenOneIsEmpty) {
    for (std::size_t slots : {std::size_t{7}, std::size_t{300}, static_cast<std::size_t>(tabellenslots)}) {
        for (int runde = 0; runde < 3; ++runde) {
            Festtabelle<Bogen> t(slots);
            ASSERT_TRUE(alleleer(t)) << slots << " slots, round " << runde;
            for (Bogen& b : t)
                b = Bogen{1, 2, 3, 4, 5, 6, 7, 8};
        }
    }
}

TEST(Festtabelle, ACopyHoldsEverySlot) {
    auto a = std::make_unique<Festtabelle<Linie>>(tabellenslots);
    (*a)[0].x1 = 1;
    (*a)[tabellenslots - 1].objekt = 9;
    Festtabelle<Linie> b = *a;
    a.reset();
    EXPECT_EQ(b[0].x1, 1);
    EXPECT_EQ(b[tabellenslots - 1].objekt, 9);
    EXPECT_TRUE(leer(b[1]));

    Festtabelle<Linie> c(tabellenslots);
    c = b;
    b[0].x1 = 2;
    EXPECT_EQ(c[0].x1, 1);
    EXPECT_EQ(c[tabellenslots - 1].objekt, 9);
}

} // namespace
