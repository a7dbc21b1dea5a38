// The rounding panel in the main window: opened over the drawing box with green markers, the window
// locked but for the panel and the view buttons, a rounding, and Exit unlocking it again.
#include "fenster.h"

#include "befehlsfehler.h"
#include "geomlibladen.h"
#include "palette.h"
#include "picturebox.h"
#include "rundungsfenster.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <new>

namespace {

using namespace fenstertest;
// Tests that open the panel need the intersection library and a drawing with corners, so the
// fixture prepares both in one helper and takes the library path back afterwards.
class Rundungspanel : public Fenster {
  protected:
    // The fixture's drawing shown, and the panel opened over it.
    void oeffnepanel() {
        // The rounding tests its fillets with the intersection library, which the program finds beside it.
        geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
        zeige();
        fixturzeichnung();
        f->modell().sichtfenster = {-50, 250, -25, 200};
        // The drawing and the view must be in place first, because opening the panel searches the
        // corners and paints their markers at once.
        f->erounds_Click();
        ASSERT_NE(f->Frame7, nullptr);
    }
    void TearDown() override {
        geomlib::setzebibliothek("");
        // The override replaces the base version, so the base must be called explicitly for its
        // own clean-up to run.
        Fenster::TearDown();
    }
};

TEST_F(Rundungspanel, OpensLockedRoundsAndUnlocksAtExit) {
    oeffnepanel();
    EXPECT_FALSE(f->Frame7->isHidden());
    EXPECT_EQ(f->Frame7->pos(), f->Bild1->pos());
    EXPECT_EQ(f->zustand.rundpanel, 1);
    // The four are the square's corners; the open half circle adds none.
    EXPECT_EQ(f->modell().eckenanzahl, 4);
    EXPECT_TRUE(farbebei(100, 0, platform::paletteColor(2), 3)) << "green marker at a selected corner";
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_FALSE(f->Picture3->isEnabled());
    EXPECT_TRUE(f->Picture9->isEnabled());
    EXPECT_TRUE(f->Bild1->isEnabled());
    EXPECT_TRUE(f->Frame7->Command8->isEnabled());
    EXPECT_TRUE(f->Frame7->Check1->isEnabled());
    // Command4 stays disabled until a rounding has succeeded.
    EXPECT_FALSE(f->Frame7->Command4->isEnabled());

    f->Frame7->Text1->setText(QStringLiteral("3"));
    f->Frame7->Command8->click();
    EXPECT_EQ(f->Frame7->Label13->text(), QStringLiteral("Gerundet: 4 Ecken"));
    // Each of the four corners receives one fillet arc, added to the half circle: 1 + 4 = 5.
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 5);
    EXPECT_TRUE(f->Frame7->Command4->isEnabled());
    EXPECT_FALSE(f->Command1->isEnabled()) << "still locked after the rounding";

    f->Frame7->Command9->click();
    EXPECT_TRUE(f->Frame7->isHidden());
    EXPECT_EQ(f->zustand.rundpanel, 0);
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_FALSE(f->aktion(QStringLiteral("vorwaets"))->isEnabled());
    // Unlocking restores the earlier state of an action and does not simply enable everything.
    EXPECT_FALSE(f->aktion(QStringLiteral("oinput"))->isEnabled()) << "was disabled before the lock";
    // The last entry is the radius typed into Text1, so the settings reach the file by the time
    // the panel is closed.
    EXPECT_EQ(lies(werkdatei(QStringLiteral("thl3x.dat"))), (QStringList{" .05", " .1", " 3"}));
}

TEST_F(Rundungspanel, AFailureInsideTheRoundingPutsTheDrawingBackAndThePanelGoesOn) {
    oeffnepanel();
    // The copy is taken before the first failure and compared after both passes, so damage from
    // either one would show.
    editormodel::Elementtabelle vorher;
    editormodel::kopieretabelle(f->modell().tabelle, vorher);
    for (bool bereich : {false, true}) {
        SCOPED_TRACE(bereich);
        // Emptied in each pass, so that exactly one message belongs to the failure just caused.
        meldungen.clear();
        f->Frame7->Text1->setText(QStringLiteral("3"));
        f->Frame7->Check2->setChecked(bereich);
        {
            // The exception is armed for the place named "abrunden" as long as this object lives,
            // which is why it has its own block. erreicht() must be 1, or the checks below would
            // pass without anything having been thrown.
            const quenzel::Pruefwurf wurf("abrunden", [] { throw std::bad_alloc(); });
            f->Frame7->Command8->click();
            EXPECT_EQ(wurf.erreicht(), 1);
        }
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text.toStdString(), quenzel::unerwartetertext(std::bad_alloc().what()));
        EXPECT_EQ(f->modell().tabelle.boegenanzahl, 1) << "nothing rounded";
        EXPECT_EQ(f->modell().eckenanzahl, 4);
        EXPECT_TRUE(farbebei(100, 0, platform::paletteColor(2), 3)) << "the corners shown again";
        // The drawing is put back, but the entered radius is kept.
        EXPECT_EQ(f->rundung.rundradius, 3);
        EXPECT_TRUE(f->Frame7->Command8->isEnabled());
        EXPECT_TRUE(f->Frame7->Command9->isEnabled());
        EXPECT_TRUE(f->Bild1->isEnabled());
        EXPECT_FALSE(f->Frame7->Command4->isEnabled());
        EXPECT_FALSE(f->Label7->isVisible());
    }
    // The window is locked while the panel is open, so it is closed before the usability check.
    f->Frame7->Command9->click();
    bedienbarmit(vorher);
}

TEST_F(Rundungspanel, NoCornersShowsTheMessageAndLeavesTheWindowAsItWas) {
    zeige();
    // The drawing is empty here, so the command ends with its message before it shows the panel or
    // locks the window.
    f->erounds_Click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Keine Ecken gefunden !"));
    EXPECT_TRUE(f->Frame7->isHidden());
    EXPECT_TRUE(f->Command1->isEnabled());
}

} // namespace
