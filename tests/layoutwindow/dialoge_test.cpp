// The bridge-width dialog and the text-width dialog of the layout window, offscreen.
#include "fensterhilfe.h"

#include "form22.h"
#include "form221.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

namespace {

using fensterhilfe::Fenstertest;

class Stegdialog : public Fenstertest {};

TEST_F(Stegdialog, RangeLabelAndAcceptedWidths) {
    text({{"O", 40, 100, true}, {"I", 30}});
    auto &f = starte();
    ASSERT_EQ(f.m.steganzahl, 1);
    struct Fall {
        const char *eingabe;
        const char *text4; // nullptr: refused
    };
    // Accepted entries come back in the program's number format, with a leading blank and no zero
    // before the point: 0.3 becomes " .3". 0.3004 loses its last digits, and 5,5 counts as 5
    // because the number ends at the comma. Empty text and numbers too large for a double, of
    // either sign, are refused like 10.01 and 0.2.
    for (const Fall &fall : std::vector<Fall>{{"10", " 10"},
                                              {"0.3", " .3"},
                                              {"0.3004", " .3"},
                                              {"5,5", " 5"},
                                              {"10.01", nullptr},
                                              {"", nullptr},
                                              {"0.2", nullptr},
                                              {"1e400", nullptr},
                                              {"-1e400", nullptr}}) {
        // Every case starts from " 2" and an empty message list. None of the accepted results is "
        // 2", so the field alone tells an accepted entry from a refused one.
        f.Text4->setText(" 2");
        nachrichten.clear();
        layout::form22 dialog(f);
        dialog.Form_Load();
        EXPECT_EQ(dialog.Text1->text().toStdString(), " 2");
        EXPECT_EQ(dialog.Label2->text().toStdString(), "b=  .3 bis 10");
        dialog.Text1->setText(fall.eingabe);
        dialog.Picture2->click();
        if (fall.text4) {
            EXPECT_EQ(f.Text4->text().toStdString(), fall.text4) << fall.eingabe;
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(nachrichten.empty());
        } else {
            EXPECT_EQ(f.Text4->text().toStdString(), " 2") << fall.eingabe;
            EXPECT_TRUE(meldete("Exit", "Breite des Haltestegs b:  .3 mm bis 10 mm !")) << fall.eingabe;
        }
    }
    // The last case of the loop was a refused one, so Text4 still holds " 2" here. Closing with
    // Picture1 must drop the 4 and leave that value alone.
    layout::form22 abbruch(f);
    abbruch.Form_Load();
    abbruch.Text1->setText("4");
    abbruch.Picture1->click();
    EXPECT_EQ(f.Text4->text().toStdString(), " 2");
}

class Breitendialog : public Fenstertest {};

// The limits are 0.6 and 1.4 times the laid-out width: 0.6 * 160 = 96 and 1.4 * 160 = 224. Without
// an earlier accepted width the proposal is the layout's own 160.
TEST_F(Breitendialog, LimitsProposalAndRangeMessage) {
    auto &f = starte();
    layout::form221 dialog(f);
    dialog.Form_Load();
    // The layout is 160 wide: 96 .. 224.
    EXPECT_EQ(dialog.lbmin->text().toStdString(), " 96");
    EXPECT_EQ(dialog.lbmax->text().toStdString(), " 224");
    EXPECT_EQ(dialog.Text1->text().toStdString(), " 160");
    // One hundredth above the limit is refused, while 224 itself is accepted further down: the
    // upper limit belongs to the range. A refusal must leave breiteuebernommen at 0.
    dialog.Text1->setText("224.01");
    dialog.Picture2->click();
    EXPECT_TRUE(meldete("Exit", "Textbreite:  96 mm bis 224 mm !"));
    EXPECT_EQ(f.breiteuebernommen, 0);
    for (const char *ausserhalb : {"1e400", "-1e400"}) {
        nachrichten.clear();
        dialog.Text1->setText(ausserhalb);
        dialog.Picture2->click();
        EXPECT_TRUE(meldete("Exit", "Textbreite:  96 mm bis 224 mm !")) << ausserhalb;
        EXPECT_EQ(f.breiteuebernommen, 0);
    }
    nachrichten.clear();
    dialog.Text1->setText("224");
    dialog.Picture2->click();
    EXPECT_TRUE(nachrichten.empty());
    // Acceptance leaves three traces in the window: the target width is active, the hand-over is
    // allowed, and the width is kept for the next proposal.
    EXPECT_EQ(f.m.zielbreiteaktiv, 1);
    EXPECT_EQ(f.breiteuebernommen, 1);
    EXPECT_DOUBLE_EQ(f.m.letztebreite, 224);
}

// An earlier width is proposed if it lies within 96 to 224, shown rounded: 200.004 gives " 200".
// 500 lies above and 0 below the range, so both fall back to the layout's own 160.
TEST_F(Breitendialog, LastWidthIsProposedOnlyWithinTheLimits) {
    struct Fall {
        double letzte;
        const char *vorschlag;
    };
    for (const Fall &fall : std::vector<Fall>{{200.004, " 200"}, {500, " 160"}, {0, " 160"}}) {
        auto &f = starte();
        // Has to be set before Form_Load, which works out the proposal.
        f.m.letztebreite = fall.letzte;
        layout::form221 dialog(f);
        dialog.Form_Load();
        EXPECT_EQ(dialog.Text1->text().toStdString(), fall.vorschlag) << fall.letzte;
    }
}

// The W alone is 15000 wide, and 1.4 times that is already 21000, so the upper limit comes from
// the fixed cap and not from the factor.
TEST_F(Breitendialog, LargestWidthIsCappedAt20000) {
    text({{"W", 15000}, {"I", 30}});
    auto &f = starte();
    f.m.h = 100;
    layout::form221 dialog(f);
    dialog.Form_Load();
    EXPECT_EQ(dialog.lbmax->text().toStdString(), " 20000");
}

TEST_F(Breitendialog, PreviewThenCloseLeavesTheSpacingAsItWas) {
    auto &f = starte();
    f.m.zeichenabstand[2] = 3;
    f.m.knotenposition = 1.5;
    // The spacing and the node position were written straight into the model; the rebuild brings
    // the layout and its displayed width in line with them. The width is then 160 + 3 = 163.
    f.neuaufbau();
    layout::form221 dialog(f);
    dialog.Form_Load();
    dialog.Text1->setText("200");
    // The preview shows the layout at 200 but does not activate the target width, and the user's
    // spacing of 3 stays in the model. That is why closing with Picture1 can return to " 163".
    dialog.Command1->click();
    EXPECT_EQ(f.Textv->text().toStdString(), " 200");
    EXPECT_EQ(f.m.zielbreiteaktiv, 0);
    EXPECT_NEAR(f.m.zeichenabstand[2], 3, 1e-12);
    dialog.Picture1->click();
    EXPECT_NEAR(f.m.zeichenabstand[2], 3, 1e-12);
    EXPECT_NEAR(f.m.knotenposition, 1.5, 1e-12);
    EXPECT_EQ(f.Textv->text().toStdString(), " 163");
}

TEST_F(Breitendialog, NextHandsOverOnlyAfterAcceptance) {
    auto &f = starte();
    // With Check6 ticked, "Next" opens the width dialog before it hands anything over.
    f.Check6->setChecked(true);
    auto druecke = [](bool annehmen) {
        // The click on Bild2 comes back only after the dialog is closed, so the press inside the
        // dialog has to be arranged beforehand. The timer fires in the dialog's own event loop and
        // finds it among the visible top-level widgets.
        QTimer::singleShot(50, [annehmen] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<layout::form221 *>(w); d && d->isVisible()) {
                    d->Text1->setText("200");
                    (annehmen ? d->Picture2 : d->Picture1)->click();
                }
        });
    };
    druecke(false);
    f.Bild2->click();
    EXPECT_FALSE(f.beendet());
    EXPECT_FALSE(gibt("c3.dat"));
    druecke(true);
    f.Bild2->click();
    EXPECT_TRUE(f.beendet());
    EXPECT_EQ(starts(), start("VEL3", "velt"));
    // The last line of orgdim.dat carries the accepted width to the editor.
    EXPECT_EQ(zeilen("orgdim.dat"), (std::vector<std::string>{"0", "1", " 200"}));
}

TEST_F(Breitendialog, FailedHandOverDropsTheAcceptedWidth) {
    struct Fall {
        const char *was;
        std::function<void()> stoerung;
        const char *titel, *text;
    };
    // A directory under the name c3.dat makes opening that file for writing fail. The two faults
    // strike at different stages: the file cannot be written, or the program to start is missing.
    const std::vector<Fall> faelle{
        {"editor missing", [this] { std::filesystem::remove(ordner / "VEL3"); }, "Ende",
         "VEL3.EXE nicht gefunden !"},
        {"c3.dat not writable", [this] { std::filesystem::create_directory(datei("c3.dat")); }, "Error",
         "Dateizugriff !"},
    };
    for (const Fall &fall : faelle) {
        // Both cases share one folder, so what the case before broke is mended first. remove_all
        // takes away a directory as well as a plain file and accepts a missing name.
        legeProgramm("VEL3");
        std::filesystem::remove_all(datei("c3.dat"));
        nachrichten.clear();
        auto &f = starte();
        f.m.zeichenabstand[2] = 3;
        f.m.knotenposition = 1.5;
        f.neuaufbau();
        f.Check6->setChecked(true);
        // The fault is made after the window is up, so the start itself runs undisturbed and
        // "Next" is the step that meets it.
        fall.stoerung();
        QTimer::singleShot(50, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<layout::form221 *>(w); d && d->isVisible()) {
                    d->Text1->setText("200");
                    d->Picture2->click();
                }
        });
        f.Bild2->click();
        ASSERT_TRUE(meldete(fall.titel, fall.text)) << fall.was;
        ASSERT_FALSE(f.beendet()) << fall.was;
        // Back at the layout's own width, with the spacing as the user left it, also after more
        // rebuilds; the next "Next" asks for the width again.
        for (int aufbau = 0; aufbau < 2; ++aufbau) {
            EXPECT_EQ(f.Textv->text().toStdString(), " 163") << fall.was << " " << aufbau;
            EXPECT_NEAR(f.m.zeichenabstand[2], 3, 1e-12) << fall.was << " " << aufbau;
            EXPECT_NEAR(f.m.knotenposition, 1.5, 1e-12) << fall.was << " " << aufbau;
            f.neuaufbau();
        }
        EXPECT_EQ(f.m.zielbreiteaktiv, 0) << fall.was;
        EXPECT_EQ(f.breiteuebernommen, 0) << fall.was;
        // The width is withdrawn but remembered: 200 lies within 0.6 and 1.4 times 163, that is
        // 97.8 to 228.2, so the dialog can propose it again.
        EXPECT_DOUBLE_EQ(f.m.letztebreite, 200) << fall.was;
    }
}

} // namespace
