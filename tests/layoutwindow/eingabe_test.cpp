// Typed widths beyond a Double in the layout window: the preview paints on, the range checks refuse
// them like any other value out of range, and a restored state with such a width is refused whole.
#include "fensterhilfe.h"

#include <QLineEdit>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;

class Breitentext : public Fenstertest {};

TEST_F(Breitentext, BridgeWidthBeyondADoubleIsReplacedAtTheNextShapeChange) {
    text({{"O", 40, 100, true}, {"I", 30}});
    auto &f = starte();
    ASSERT_GT(f.m.steganzahl, 0);
    EXPECT_NO_THROW(f.Text4->setText("9E999")); // repaints the preview
    EXPECT_NO_THROW(f.auswahl[1]->click());
    EXPECT_EQ(f.Text4->text().toStdString(), " 1.5");
    f.Text4->setText("-9E999");
    EXPECT_NO_THROW(f.stegco());
    EXPECT_EQ(f.Text4->text().toStdString(), " 1.5");
}

TEST_F(Breitentext, BarWidthBeyondADoubleIsRefusedWithTheRangeMessage) {
    auto &f = starte();
    f.Text6->setText("9E999");
    EXPECT_NO_THROW(f.Command4->click());
    EXPECT_TRUE(meldete("Konturverbindung", "Bitte ändern Sie >Konturverbindung -> Breite<. Bereich 0.3 bis  30"));
    EXPECT_EQ(f.Text6->text().toStdString(), " 4");
}

TEST_F(Breitentext, RestoredStateWithABridgeWidthBeyondADoubleIsRefused) {
    // A file as it was found: every line in place, line 521 holding the width.
    std::vector<std::string> z(524, " 0");
    z[0] = " 1";
    z[1] = " 50";
    z[2] = " 100";
    z[520] = " 9E999";
    lege("vel2b.dat", crlf(z));
    auto &f = starte("velt3");
    EXPECT_EQ(f.m.formindex, 0);
    EXPECT_EQ(f.m.h, 100);
    EXPECT_EQ(f.Text4->text().toStdString().find("9E999"), std::string::npos);
    EXPECT_FALSE(f.beendet());
}

} // namespace
