// The work-file buttons and the size display with drawings the number form cannot hold, and a
// damaged works.dat: a message, the drawing kept, the editor still running.
#include "fenster.h"

#include "elementtabelle.h"

#include <QFile>
#include <QLineEdit>

#include <cmath>
#include <limits>

using namespace fenstertest;
using namespace editormodel;

namespace {

using Werkdateifenster = Fenster;

// The old works.dat is written first and compared line by line after the failed save, so a save
// that empties or half overwrites the file before it finds the bad value would fail here.
TEST_F(Werkdateifenster, SavingAValueWithoutNumberFormReportsAndKeepsTheOldFile) {
    zeige();
    const QStringList alt = {QStringLiteral(" 0"), QStringLiteral(" 0")};
    schreibe(werkdatei(QStringLiteral("works.dat")), alt);
    for (double wert : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(wert);
        // Both values need a fresh drawing and an empty message list, since the assertion below
        // expects exactly one message and would otherwise also count the one from the first pass.
        loescheall(f->modell());
        fixturzeichnung();
        f->modell().tabelle.linien[1].x2 = wert;
        meldungen.clear();
        antworte(QStringLiteral("J"));
        EXPECT_NO_THROW(f->Command1->click());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Fehler beim Dateizugriff !"));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
        EXPECT_EQ(lies(werkdatei(QStringLiteral("works.dat"))), alt);
        EXPECT_TRUE(f->isVisible());
    }
}

// Both x values are finite, but their difference is twice the largest double and overflows to
// infinity. The height runs from 0 to 5 and stays printable, so one bad extent must blank its own
// field and leave the other filled.
TEST_F(Werkdateifenster, SizeDisplayOfInfiniteExtentsStaysEmpty) {
    zeige();
    Linie l;
    l.x1 = -std::numeric_limits<double>::max();
    l.x2 = std::numeric_limits<double>::max();
    l.y2 = 5;
    ASSERT_TRUE(haengelinie(f->modell().tabelle, l));
    double xa = 0, ya = 0;
    EXPECT_NO_THROW(f->getmima(xa, ya));
    EXPECT_TRUE(std::isinf(xa));
    EXPECT_EQ(ya, 5);
    EXPECT_EQ(f->Text2->text(), QString());
    EXPECT_EQ(f->Text3->text(), QStringLiteral(" 5"));
}

// The drawing is filled beforehand so that the counts afterwards (4 lines, 1 arc, and " 4" in
// wert1) show that the refused file neither cleared nor replaced it.
TEST_F(Werkdateifenster, WorkFileWithCountsThatAreNoNumbersIsRefused) {
    zeige();
    fixturzeichnung();
    schreibe(werkdatei(QStringLiteral("works.dat")), {QStringLiteral("abc"), QStringLiteral("abc")});
    antworte(QStringLiteral("J"));
    f->Command2->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Dateizugriff !"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 4) << "the drawing stays";
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
}

} // namespace
