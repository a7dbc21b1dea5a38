// The layout window driven offscreen: start-up, the shape and spacing controls, the bridge width,
// the mouse modes in the preview, the view buttons and "Next" with its hand-over files.
#include "fensterhilfe.h"

#include "engine.h"
#include "extents.h"
#include "formtabelle.h"
#include "outlinereader.h"
#include "picturebox.h"
#include "statefile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <set>

namespace {

using fensterhilfe::Block;
using fensterhilfe::Fenstertest;
using layout::Sichtfenster;

class Startfenster : public Fenstertest {};

TEST_F(Startfenster, VeltLaysTheTextOutAndShowsItsDimensions) {
    // The advances add up to 180, and the 10 before the first block and the 10 after the last do
    // not count, which leaves the 160 expected below.
    auto &f = starte("velt");
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(f.m.zeichenanzahl, 3);
    // Three blocks of 40, 30 and 50 with advances 60, 50, 70: 10 .. 170 at the height 100.
    EXPECT_EQ(f.Textv->text().toStdString(), " 160");
    EXPECT_EQ(f.Texth->text().toStdString(), " 100");
    EXPECT_DOUBLE_EQ(f.doppelbreite, 320);
    // Counts dark points in the rendered picture, as proof that the outlines were really drawn and
    // not merely measured.
    EXPECT_GT(dunklePunkte(bild()), 500);
    EXPECT_EQ(f.radaktiv, 1);
    // th.dat is written while the window loads, without a click on any control.
    const auto th = zeilen("th.dat");
    ASSERT_EQ(th.size(), 5u);
    EXPECT_EQ(th[1], " .05");
    EXPECT_EQ(th[2], " 9000");
    EXPECT_EQ(th[3], " .1");
    EXPECT_EQ(th[4], " .01");
}

// The window's own area ends below its lowest control: no empty band, and the controls that show up
// later (error frame of the bar, "Textbreite ändern", the status line) still fit.
TEST_F(Startfenster, WindowEndsBelowItsControlsAndKeepsRoomForTheLaterOnes) {
    auto &f = starte("velt");
    // The sizes of the controls are settled only when the window is shown and its events have run.
    // Without both steps the positions compared below would not be the final ones.
    f.show();
    QCoreApplication::processEvents();
    // Gives the lower edge of a control in window coordinates. mapTo climbs through the parent
    // widgets, so controls inside frames can be compared with those placed directly in the window.
    auto unten = [&f](const QWidget *x) { return x->mapTo(&f, QPoint(0, x->height())).y(); };
    const int tiefste = std::max(unten(f.Picture8), unten(f.Label4));
    EXPECT_LE(f.height() - tiefste, 40) << "empty band below the controls";
    // A bar of width 0 fails: the error frame shows up below the bar's frame.
    f.Check2->setChecked(true);
    f.Text6->setText(QStringLiteral("0"));
    f.baueVerbindung();
    ASSERT_FALSE(f.Frame12->isHidden());
    f.Check6->setVisible(true);
    // Check6 has just been made visible by hand, so the window height has to be fitted again
    // before room for the status line is checked.
    f.passeHoeheAn();
    f.Label2->setText(QStringLiteral("Please wait.... !  Examine contour > 1 from  3 <"));
    f.Label2->setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_GT(f.Frame12->height(), 0);
    EXPECT_LE(unten(f.Picture8), f.height());
    EXPECT_LE(unten(f.Label4), f.height());
    // Staying inside the window is not enough: the button could also fit by being squeezed, so its
    // height is held against its own minimum.
    EXPECT_GE(f.Picture8->height(), f.Picture8->minimumSizeHint().height());
}

// Blanks are dropped from the argument, also those between the letters, so " v e l t 3 " runs.
// Upper case and unknown names end the program, as does an argument of blanks alone, and no other
// program is started in any of these cases.
TEST_F(Startfenster, StartArgumentDecidesWhetherTheProgramRuns) {
    struct Fall {
        const char *argument;
        bool laeuft;
    };
    for (const Fall &fall : std::vector<Fall>{{"velt", true},
                                              {" v e l t 3 ", true},
                                              {"", false},
                                              {"   ", false},
                                              {"VELT", false},
                                              {"velt4", false}}) {
        auto &f = starte(fall.argument);
        EXPECT_EQ(!f.beendet(), fall.laeuft) << '"' << fall.argument << '"';
    }
    EXPECT_EQ(starts(), "");
}

TEST_F(Startfenster, Velt3RestoresTheSavedLayoutAndFallsBackToDefaults) {
    auto &erst = starte("velt");
    // formdialog stands in for the shape dialog: the click on a shape button calls it with the
    // button's index, and it enters the shape and the heights as a user would. It has to be set
    // before the click.
    erst.formdialog = [&erst](int16_t index) {
        erst.m.formindex = index;
        erst.m.h = 50;
        erst.m.H = 80;
    };
    erst.auswahl[3]->click();
    // Saves the state that the second window, started with velt3, reads back. The saved heights 50
    // and 80 differ from the defaults 100 and 120, so a restored layout cannot be mistaken for a
    // fresh one.
    ASSERT_TRUE(layout::sichernstand(erst.m));
    auto &f = starte("velt3");
    EXPECT_EQ(f.m.formindex, 3);
    EXPECT_DOUBLE_EQ(f.m.h, 50);
    EXPECT_TRUE(f.Command3->isEnabled());
    EXPECT_FALSE(f.Check6->isHidden());

    // With the state file gone, velt3 is not an error: the window starts with the straight shape
    // and the default heights.
    std::filesystem::remove(datei("vel2b.dat"));
    auto &neu = starte("velt3");
    EXPECT_EQ(neu.m.formindex, 0);
    EXPECT_DOUBLE_EQ(neu.m.h, 100);
    EXPECT_DOUBLE_EQ(neu.m.H, 120);
}

TEST_F(Startfenster, BaseLineCaptionAndLineTextOptionComeFromTheWorkFiles) {
    auto &ohne = starte();
    EXPECT_EQ(ohne.Label4->text(), "Schrift auf Grundlinie: Aktiv");
    EXPECT_FALSE(ohne.Check4->isChecked());
    // The files are read at the start, so they have to be in place before the next window is made.
    lege("workfile.zkt", fensterhilfe::crlf({"HIJ", "Arial", "0"}));
    lege("thr.dat", "1\r\n");
    auto &mit = starte();
    EXPECT_EQ(mit.Label4->text(), "Schrift auf Grundlinie: Inaktiv");
    // The scale behind the height below: a block of 100 at h = 100 over a reference height of 200
    // gives 100 * 100 / 200 = 50.
    EXPECT_TRUE(mit.Check4->isChecked());
    // Line text: the reference height is 200, so blocks of 100 become 50 high.
    EXPECT_EQ(mit.Texth->text().toStdString(), " 50");
}

// Without outlines the window keeps a default view that ends at 639. Picture9 must cope with the
// empty layout too and leave that view as it is.
TEST_F(Startfenster, MissingOutlinesAreReportedAndTheWindowStaysUsable) {
    std::filesystem::remove(datei("tground.dat"));
    auto &f = starte();
    EXPECT_TRUE(meldete("Error", "Dateizugriff !"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(f.s.sicht.xmax, 639);
    f.Picture9->click();
    EXPECT_EQ(f.s.sicht.xmax, 639);
}

class Bedienung : public Fenstertest {};

// The order of the cases matters for the picture comparison: each shape differs from the one
// before it, and the straight shape comes last, after 16. The node button is enabled for 3 and 16
// and disabled for 1 and 0.
TEST_F(Bedienung, ShapeButtonsChangeLayoutPreviewAndNodeButton) {
    auto &f = starte();
    struct Fall {
        int knopf;
        bool knoten;
    };
    for (const Fall &fall : std::vector<Fall>{{1, false}, {3, true}, {16, true}, {0, false}}) {
        const QImage vorher = bild();
        f.auswahl[fall.knopf]->click();
        EXPECT_EQ(f.m.formindex, fall.knopf);
        EXPECT_EQ(f.Command3->isEnabled(), fall.knoten) << fall.knopf;
        EXPECT_NE(bild(), vorher) << fall.knopf;
        // The straight shape is left out because it brings the height back to 100.
        if (fall.knopf != 0) {
            EXPECT_NE(f.Texth->text().toStdString(), " 100") << fall.knopf;
        }
    }
    EXPECT_FALSE(f.Check6->isHidden());
}

// The bar width is checked against the h that the dialog has just entered. An entry of 31 is
// replaced by 0.04 * h: 4 at h = 100 and .4 at h = 10. At h = 5 the 9 gives way to a fixed 0.5,
// not to 0.04 * 5 = .2. An accepted entry is not rewritten, so "4" stays without the leading
// blank.
TEST_F(Bedienung, ShapeChangeClearsSpacingAndFixesTheBarWidth) {
    struct Fall {
        double h;
        const char *vorher;
        const char *nachher;
    };
    for (const Fall &fall :
         std::vector<Fall>{{100, "31", " 4"}, {10, "31", " .4"}, {100, "4", "4"}, {5, "9", "0.5"}}) {
        auto &f = starte();
        f.formdialog = [&f, &fall](int16_t index) {
            f.m.formindex = index;
            f.m.h = fall.h;
            f.m.H = fall.h * 2;
        };
        f.m.zeichenabstand[2] = 7;
        f.Text6->setText(fall.vorher);
        f.auswahl[1]->click();
        EXPECT_EQ(f.Text6->text().toStdString(), fall.nachher) << fall.h;
        EXPECT_EQ(f.m.zeichenabstand[2], 0);
    }
}

// The same shape button is pressed twice. The second press must ask for the heights again and lay
// the text out anew, although the shape index does not change.
TEST_F(Bedienung, HeightsFromTheShapeDialogScaleTheLayout) {
    auto &f = starte();
    f.auswahl[1]->click();
    const QImage vorher = bild();
    const std::string breite = f.Textv->text().toStdString();
    f.formdialog = [&f](int16_t index) {
        f.m.formindex = index;
        f.m.h = 50;
        f.m.H = 150;
    };
    f.auswahl[1]->click();
    EXPECT_EQ(f.Texth->text().toStdString(), " 150");
    EXPECT_NE(f.Textv->text().toStdString(), breite);
    EXPECT_NE(bild(), vorher);
}

TEST_F(Bedienung, OneCharacterRefusesShapesAndSpacingTools) {
    text({{"H", 40}});
    auto &f = starte();
    f.auswahl[5]->click();
    EXPECT_TRUE(meldete("Text-Form", "Nur ein Zeichen vorhanden - mindestens 2 Zeichen erforderlich ! Nur "
                                     "waagerechte Schriftform möglich ! "));
    EXPECT_EQ(f.m.formindex, 0);
    f.Command6->click();
    f.Command7->click();
    f.Command1->click();
    // The three spacing tools must report once each. The refusal of the shape has the title
    // "Text-Form" and another text, so it does not count here; a true comparison adds 1.
    int info = 0;
    for (const auto &n : nachrichten)
        info +=
            n.titel == "Info" && n.text == "Nur ein Zeichen vorhanden - mindestens 2 Zeichen erforderlich ! ";
    EXPECT_EQ(info, 3);
    EXPECT_EQ(f.s.mausmodus, 0);
}

// Ticking either option unticks the other, and thr.dat follows the line-text option at once: "1"
// when it is on, "0" when it is off.
TEST_F(Bedienung, LineTextAndFittingExcludeEachOther) {
    auto &f = starte();
    f.Check3->setChecked(true);
    ASSERT_TRUE(f.m.konturEinpassen);
    f.m.zeichenabstand[1] = 3;
    f.Check4->setChecked(true);
    EXPECT_FALSE(f.Check3->isChecked());
    EXPECT_FALSE(f.m.konturEinpassen);
    EXPECT_EQ(zeilen("thr.dat"), std::vector<std::string>{"1"});
    // The first tick of Check3 came with all spacings at 0, and ticking Check4 resets nothing, so
    // no reset has been reported yet.
    EXPECT_FALSE(meldete("Info", "Reset Zeichenabstände ! "));

    // This time a spacing of 3 has been entered before, so switching the fitting on clears it and
    // says so.
    f.Check3->setChecked(true);
    EXPECT_TRUE(meldete("Info", "Reset Zeichenabstände ! "));
    EXPECT_FALSE(f.Check4->isChecked());
    EXPECT_EQ(zeilen("thr.dat"), std::vector<std::string>{"0"});
    EXPECT_EQ(f.m.zeichenabstand[1], 0);
}

TEST_F(Bedienung, OnlyALeftClickOnTheSpacingFrameResetsTheSpacing) {
    struct Fall {
        Qt::MouseButton taste;
        double abstand; // spacing of pair 2 afterwards
    };
    for (const Fall &fall :
         std::vector<Fall>{{Qt::RightButton, 5}, {Qt::MiddleButton, 5}, {Qt::LeftButton, 0}}) {
        auto &f = starte();
        f.m.zeichenabstand[1] = 5;
        nachrichten.clear();
        const QPointF innen(3, 3);
        // The event is built by hand with its local and global position and delivered by
        // sendEvent, which returns after the handler has run. The result can therefore be checked
        // without running an event loop.
        QMouseEvent druck(QEvent::MouseButtonPress, innen, f.Frame1->mapToGlobal(innen), fall.taste,
                          fall.taste, Qt::NoModifier);
        QApplication::sendEvent(f.Frame1, &druck);
        EXPECT_EQ(f.m.zeichenabstand[1], fall.abstand) << fall.taste;
        // The message and the reset go together: the right and the middle button must cause
        // neither.
        EXPECT_EQ(meldete("Info", "Reset Zeichenabstände ! "), fall.abstand == 0) << fall.taste;
    }
}

// The largest width is h / 10, but at most 15: h = 8 gives .8 and h = 200 gives 15, not 20. The
// smallest is .15 up to h = 15 and .3 from h = 30 on in these cases. An entry outside is not moved
// to the nearest limit but replaced by a default for that height: 7 at h = 30 becomes 1, and 20 at
// h = 200 becomes 1.5.
TEST_F(Bedienung, BridgeWidthRuleAndBand) {
    struct Fall {
        double h;
        const char *breite;
        double min, max;
        const char *ergebnis;
    };
    text({{"O", 40, 100, true}, {"I", 30}});
    auto &f = starte();
    for (const Fall &fall : std::vector<Fall>{{8, "2", 0.15, 0.8, " .15"},
                                              {15, "1", 0.15, 1.5, " 1"},
                                              {30, "7", 0.3, 3, " 1"},
                                              {100, "2", 0.3, 10, " 2"},
                                              {200, "20", 0.3, 15, " 1.5"},
                                              {12, "2", 0.15, 1.2, " .15"}}) {
        // One window serves all cases, since stegco takes the height from the model and the entry
        // from Text4; both are set anew before each call.
        f.m.h = fall.h;
        f.Text4->setText(fall.breite);
        f.stegco();
        EXPECT_DOUBLE_EQ(f.m.stegbreitemin, fall.min) << fall.h;
        EXPECT_DOUBLE_EQ(f.m.stegbreitemax, fall.max) << fall.h;
        EXPECT_EQ(f.Text4->text().toStdString(), fall.ergebnis) << fall.h;
    }
    // The last case left h at 12, where the largest width is 1.2. Back at 100 the 8 entered below
    // is within the range.
    f.m.h = 100;
    f.Picture9->click();
    const int rotSchmal = punkteDerFarbe(bild(), qRgb(255, 0, 0));
    // Changing the text repaints the preview, so no button is needed between the two counts. The
    // bridges are drawn in red, and their amount of red must follow the width.
    f.Text4->setText(" 8");
    const int rotBreit = punkteDerFarbe(bild(), qRgb(255, 0, 0));
    EXPECT_GT(rotSchmal, 0);
    EXPECT_NE(rotBreit, rotSchmal);
}

// The standard text has no bridges, so the button answers with a message instead of opening the
// bridge-width dialog.
TEST_F(Bedienung, BridgeDialogNeedsBridges) {
    auto &f = starte();
    f.Picture6->click();
    EXPECT_TRUE(meldete("Exit", "Keine Haltestege !"));
}

// The answer to the question is set before the click. "No" must leave the spacing alone; "Yes"
// clears the spacing and the gap corrections together, which brings the width back to 160.
TEST_F(Bedienung, ResetAsksAndClearsTheSpacing) {
    auto &f = starte();
    f.m.zeichenabstand[1] = 5;
    f.m.zwischenraumkorrektur[2] = -1;
    antworte(false);
    f.Command5->click();
    EXPECT_EQ(f.m.zeichenabstand[1], 5);
    antworte(true);
    f.Command5->click();
    EXPECT_EQ(f.m.zeichenabstand[1], 0);
    EXPECT_EQ(f.m.zwischenraumkorrektur[2], 0);
    EXPECT_EQ(f.Textv->text().toStdString(), " 160");
}

TEST_F(Bedienung, BarsJoinTheLetteringAndOneThatCannotBeBuiltShowsTheErrorFrame) {
    auto &f = starte();
    const QImage ohne = bild();
    // Ticking Check2 switches the bar on and ticks Check5 along with it; on the straight text the
    // bar reaches exactly from the left to the right end of the outlines.
    f.Check2->setChecked(true);
    EXPECT_TRUE(f.Check5->isChecked());
    EXPECT_TRUE(f.Frame12->isHidden());
    const layout::Box text = layout::gesamtmass(f.m, layout::massKontur);
    EXPECT_DOUBLE_EQ(f.w.verbindungxmin, text.xmin);
    EXPECT_DOUBLE_EQ(f.w.verbindungxmax, text.xmax);
    EXPECT_EQ(f.m.verbindungsstege.linienanzahl, 4);
    EXPECT_NE(bild(), ohne) << "the bar is drawn";
    EXPECT_NEAR(zahl(f.Texth->text()), 100.2, 1e-9) << "the height includes the bar 0.2 below the text";

    // A width of 0 leaves no bar and shows the error frame.
    f.Text6->setText(QStringLiteral("0"));
    f.m.verbindungText = "0";
    f.baueVerbindung();
    EXPECT_FALSE(f.Frame12->isHidden());
    // A left end of -1 is the mark for "no bar"; the node range and the tests further down rely on
    // it.
    EXPECT_EQ(f.w.verbindungxmin, -1);
    EXPECT_EQ(f.m.verbindungsstege.linienanzahl, 0);
    // Unticking Check5 asks first, so the "Yes" has to be ready. It takes the whole bar option
    // back, the error frame included.
    antworte(true);
    f.Check5->setChecked(false);
    EXPECT_FALSE(f.Check2->isChecked());
    EXPECT_TRUE(f.Frame12->isHidden());
}

// The ends of the bar's pieces that go to the editor, clustered: every point must hold an even number
// of ends, or the bar has open ends.
int offeneEnden(const layout::Verbindungsstege &v) {
    constexpr double weite = 0.001;
    // Four lines around a rectangle give 8 ends, two in each corner, so nothing is open. With one
    // of the lines missing, two corners hold a single end and the result is 2.
    std::vector<std::pair<double, double>> enden;
    for (int k = 0; k < v.linienanzahl; ++k)
        if (v.linien[k].status >= 3) {
            // Pieces with a status below 3 do not go to the editor and would give false ends, so
            // they are left out here and among the arcs.
            enden.push_back({v.linien[k].x1, v.linien[k].y1});
            enden.push_back({v.linien[k].x2, v.linien[k].y2});
        }
    for (int k = 0; k < v.bogenanzahl; ++k)
        if (v.boegen[k].status >= 3) {
            const auto &b = v.boegen[k];
            // The arcs are stored with centre, radius and angles in degrees; the factor is pi /
            // 180 and turns each angle into the radians that cos and sin need.
            for (double a : {b.a1, b.a2})
                enden.push_back({b.cx + b.r * std::cos(a * 0.0174532925199433), b.cy + b.r * std::sin(a * 0.0174532925199433)});
        }
    // Marks the ends that already belong to a point, so that none is counted twice.
    std::vector<bool> vergeben(enden.size(), false);
    int offen = 0;
    for (std::size_t i = 0; i < enden.size(); ++i) {
        if (vergeben[i])
            continue;
        // The first free end opens a point and counts itself. Later ends join if they lie within
        // 0.001 of it in x and in y; the distance is taken to this first end, not to the ones that
        // joined.
        int anzahl = 1;
        for (std::size_t j = i + 1; j < enden.size(); ++j)
            if (!vergeben[j] && std::fabs(enden[j].first - enden[i].first) <= weite &&
                std::fabs(enden[j].second - enden[i].second) <= weite) {
                vergeben[j] = true;
                ++anzahl;
            }
        // Adds 1 for a point with an odd number of ends and nothing for an even one: two or four
        // pieces meeting are closed, one or three are not.
        offen += anzahl % 2;
    }
    return offen;
}

TEST_F(Bedienung, BarAfterGapRemovalIsClosedOrRefusedForEveryShape) {
    // The shapes whose largest H depends on the width of the text: H - h may reach 0.3 times the
    // width. The others take a fixed H of 130 below.
    const std::set<int> breitenformen = {4, 5, 6, 7, 9, 10, 13, 14, 15};
    int geschlossen = 0;
    for (const double breiteH : {40.0, 10.0})
    for (int k = 0; k < layout::formanzahl; ++k) {
        SCOPED_TRACE("shape " + std::to_string(k) + ", H " + std::to_string(breiteH) + " wide");
        text({{"H", breiteH}, {"I", 30}});
        auto &f = starte();
        f.Check2->setChecked(true);
        // H as large as the shape dialog allows for the text as it is laid out now.
        const double breite = zahl(f.Textv->text());
        // Uses the width before the gaps are removed, so H sits right at its limit. A text 90 wide
        // allows 100 + 27 = 127; once it has shrunk to 70, the limit is 121 and the old H is too
        // high.
        const double H = breitenformen.count(k) ? 100 + 0.3 * breite : 130;
        f.formdialog = [&f, H](int16_t index) {
            f.m.formindex = index;
            f.m.h = 100;
            f.m.H = H;
        };
        f.auswahl[static_cast<std::size_t>(k)]->click();
        ASSERT_EQ(f.m.formindex, k);
        nachrichten.clear();
        // Removes the gaps between the characters and builds the bar again for the narrower text.
        // Afterwards the window must accept input again.
        f.Command1->click();
        EXPECT_TRUE(f.isEnabled());
        EXPECT_LT(zahl(f.Textv->text()), breite) << "the gaps are gone";
        if (breitenformen.count(k)) {
            const double nachher = layout::gesamtmass(f.m, layout::massKontur).xmax -
                                   layout::gesamtmass(f.m, layout::massKontur).xmin;
            // The gap removal must have lowered H to what the new width allows, with 0.1 of
            // tolerance, but not down to h, which would leave no shape.
            EXPECT_LE(f.m.H - f.m.h, 0.3 * nachher + 0.1 + 1e-9) << "H checked against the narrower text";
            EXPECT_GT(f.m.H, f.m.h);
        } else {
            EXPECT_EQ(f.m.H, H);
        }
        // A reference into the model, not a copy: after the second build at the end of the round
        // it shows the new bar.
        const auto &v = f.m.verbindungsstege;
        // The hidden error frame stands for an accepted bar. Either result is allowed for a shape,
        // but nothing in between: an accepted bar has pieces and no open end, a refused one has no
        // pieces at all.
        if (f.Frame12->isHidden()) {
            EXPECT_GT(v.linienanzahl + v.bogenanzahl, 0);
            EXPECT_EQ(offeneEnden(v), 0) << "an accepted bar is closed";
            EXPECT_NE(f.w.verbindungxmin, -1);
            ++geschlossen;
        } else {
            EXPECT_EQ(v.linienanzahl + v.bogenanzahl, 0) << "nothing of a refused bar goes on";
            EXPECT_EQ(f.w.verbindungxmin, -1);
        }
        // The bar along the guide of the height as it was typed, too high for the narrower text:
        // accepted only when closed.
        f.m.H = H;
        // Setting H in the model changes nothing by itself. The outlines are loaded afresh and
        // laid along the shape first, and the bar is then built from that layout.
        ASSERT_TRUE(layout::ladetground(f.m) && layout::schriftform(f.m));
        f.baueVerbindung();
        if (f.Frame12->isHidden())
            EXPECT_EQ(offeneEnden(v), 0) << "an accepted bar at the typed height is closed";
        else
            EXPECT_EQ(v.linienanzahl + v.bogenanzahl, 0);
    }
    // Refusal is a valid result in every round, so without this count the test would also pass if
    // no bar were ever built.
    EXPECT_GT(geschlossen, 10) << "most shapes give a bar";

    // Two narrow characters pushed together under the wave at the height typed for them apart: the
    // bar that the cut leaves has ends that meet nothing, and is refused.
    text({{"A", 10}, {"B", 10}});
    auto &f = starte();
    f.Check2->setChecked(true);
    // Shape and heights go straight into the model, past the dialog and past the button that
    // lowers H, so the 123.86 is still in force when the bar is built.
    f.m.formindex = 7;
    f.m.h = 100;
    f.m.H = 123.86;
    // Closes the gap first; the loading and laying-out on the next line then turn the changed gap
    // into a new layout, in which the two characters stand together.
    ASSERT_TRUE(layout::zwischenraeume(f.m, f.w));
    ASSERT_TRUE(layout::ladetground(f.m) && layout::schriftform(f.m));
    f.baueVerbindung();
    EXPECT_FALSE(f.Frame12->isHidden());
    EXPECT_EQ(f.m.verbindungsstege.linienanzahl + f.m.verbindungsstege.bogenanzahl, 0);
}

TEST_F(Bedienung, ShapeGuideIsShownOnRequest) {
    auto &f = starte();
    f.auswahl[1]->click();
    // The picture holds points of this grey without the guide too, so they are counted first and
    // the guide has to add more than 100.
    const int grau = punkteDerFarbe(bild(), qRgb(192, 192, 192));
    f.Check1->setChecked(true);
    EXPECT_GT(punkteDerFarbe(bild(), qRgb(192, 192, 192)), grau + 100);
}

TEST_F(Bedienung, MissingVideoIsReported) {
    auto &f = starte();
    f.video("Schrift1.wmv");
    ASSERT_EQ(nachrichten.size(), 1u);
    EXPECT_EQ(nachrichten[0].icon, platform::MessageIcon::none);
    EXPECT_EQ(nachrichten[0].titel, "Info");
    EXPECT_EQ(nachrichten[0].text, "Video not found ? Media-Player installed ?");
}

// Fixture for the mouse modes. Here mausmodus is 0 when idle, 1 while a node is placed, 2 while a
// pair is picked, 3 while the picked pair is moved, and 4 while the pair whose spacing all others
// take over is picked.
class Mausmodi : public Fenstertest {
  protected:
    // Moves the mouse over the model point (wx, wy) of the preview and presses a button there.
    void klick(int knopf, double wx, double wy) {
        double px, py;
        // Two conversions: from the model to the picture's own coordinates, then to pixels of the
        // widget. The result is not rounded to whole pixels, and the node tests with their
        // tolerance of 1e-9 depend on that.
        form->vorschau.zumBild(wx, wy, px, py);
        const QPointF pos = form->Bild1->toPixels(px, py);
        const Qt::MouseButton taste = knopf == 1 ? Qt::LeftButton : Qt::RightButton;
        QMouseEvent bewegung(QEvent::MouseMove, pos, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->Bild1, &bewegung);
        QMouseEvent druck(QEvent::MouseButtonPress, pos, pos, taste, taste, Qt::NoModifier);
        QApplication::sendEvent(form->Bild1, &druck);
    }
};

TEST_F(Mausmodi, NodeClickMovesTheShape) {
    auto &f = starte();
    f.auswahl[3]->click();
    ASSERT_TRUE(f.Command3->isEnabled());
    f.Check1->setChecked(true);
    f.Command3->click();
    EXPECT_EQ(f.s.mausmodus, 1);
    EXPECT_EQ(f.Label5->text().toStdString(), "Knoten positionieren: Position setzen   >>> Klick: Linke "
                                              "Maustaste <<<            Abbruch  >>> Klick: "
                                              "Rechte Maustaste <<<");
    // Taken as a copy, since the click rebuilds the layout and the node points in the model change
    // with it.
    const auto knoten = f.m.knotenpunkte;
    const QImage vorher = bild();
    const layout::Box box = layout::gesamtbox(f.m);
    // The node position is counted from the middle of the text box, not from its left end, so a
    // click 20 to the right of the middle must give 20.
    const double mitte = (box.xmin + box.xmax) / 2;
    const double breite = zahl(f.Textv->text());
    klick(1, mitte + 20, 0);
    EXPECT_NEAR(f.m.knotenposition, 20, 1e-9);
    EXPECT_NE(f.m.knotenpunkte[0].x, knoten[0].x);
    EXPECT_NE(bild(), vorher);
    // Placing a node does not end the mode, so it can be corrected by another click; the right
    // button ends it and clears the hint line.
    EXPECT_EQ(f.s.mausmodus, 1);
    // The node stays within 0.49 of the width from the middle.
    const layout::Box neu = layout::gesamtbox(f.m);
    klick(1, (neu.xmin + neu.xmax) / 2 - 10 * breite, 0);
    EXPECT_NEAR(f.m.knotenposition, -0.49 * zahl(f.Textv->text()), 1e-6);
    klick(2, 0, 0);
    EXPECT_EQ(f.s.mausmodus, 0);
    EXPECT_TRUE(f.Label5->text().isEmpty());
}

// A bar narrows the node range only if its option is on, it was built, and it ends inside the
// usual range of 0.49 of the width to either side. The node then keeps a small distance from the
// ends of the bar.
TEST_F(Mausmodi, NodeRangeIsNarrowedToTheBar) {
    auto &f = starte();
    f.auswahl[3]->click();
    f.Command3->click();
    ASSERT_EQ(f.s.mausmodus, 1);
    const layout::Box box = layout::gesamtbox(f.m);
    const double mitte = (box.xmin + box.xmax) / 2;
    const double halb = 0.49 * zahl(f.Textv->text());
    // One hundredth of the full range is the distance kept from the ends of the bar. For a width
    // of 160 the range is 78.4 to either side and the step 1.568, so a bar from -40 to 30 leaves
    // -38.432 to 28.432.
    const double schritt = 2 * halb * 0.01;
    struct Fall {
        const char *was;
        bool verbindung;
        double stegmin, stegmax; // bar range relative to the middle
        double links, rechts;    // node range relative to the middle
    };
    for (const Fall &fall : std::vector<Fall>{
             {"no bar", false, -1, -1, -halb, halb},
             {"bar option off", false, -40, 30, -halb, halb},
             {"bar inside", true, -40, 30, -40 + schritt, 30 - schritt},
             {"bar wider than the text", true, -2 * halb, 2 * halb, -halb, halb},
             {"bar not built", true, -1, -1, -halb, halb},
         }) {
        // A click 1000 to either side lies beyond every range in the table, so the stored position
        // shows the limit itself.
        for (const auto &[ziel, erwartet] :
             {std::pair{-1000.0, fall.links}, std::pair{1000.0, fall.rechts}}) {
            f.m.konturverbindung = fall.verbindung;
            const bool gebaut = fall.stegmin != -1;
            // In the table as in the model, -1 means that no bar was built, so it is passed on as
            // it is and not shifted by the middle. The values are written before each click, so
            // both clicks meet the bar of their case.
            f.w.verbindungxmin = gebaut ? mitte + fall.stegmin : -1;
            f.w.verbindungxmax = gebaut ? mitte + fall.stegmax : -1;
            klick(1, mitte + ziel, 0);
            EXPECT_NEAR(f.m.knotenposition, erwartet, 1e-9) << fall.was << " " << ziel;
        }
    }
}

TEST_F(Mausmodi, PairPickTakesTheNearestPointStrictlyInsideTheRadius) {
    text({{"H", 40}, {"I", 30}, {"J", 50}, {"K", 20}});
    auto &f = starte();
    f.Command6->click();
    ASSERT_EQ(f.s.mausmodus, 2);
    // The view 0 .. 640 makes the pick radius 16 and the picture point (320, 240) the model point
    // (320, 240).
    struct Fall {
        const char *was;
        double x2, x3, x4; // pair points on the line y = 240
        int gewaehlt;      // 0: none, the click zooms in
    };
    // Distances from the click at 320: 336 is exactly 16 away and misses, 335.9 is 15.9 away and
    // hits. In the third case 330 is 10 away and 314 only 6, so pair 3 wins. In the last one pair
    // 2 has no point and must not take part in the comparison.
    for (const Fall &fall :
         std::vector<Fall>{{"exactly at the radius", 336, 400, 200, 0},
                           {"just inside", 335.9, 400, 200, 2},
                           {"nearer of two inside", 330, 314, 200, 3},
                           {"unmeasured pairs are passed over", layout::keinpaarpunkt, 321, 200, 3}}) {
        // A hit switches the mode to 3 and a miss zooms the view, so both are set back before the
        // next case.
        f.s.mausmodus = 2;
        f.s.sicht = {0, 640, 0, 480};
        const double xs[] = {fall.x2, fall.x3, fall.x4};
        for (int i = 2; i <= 4; ++i) {
            f.w.paarpunkte[i].x = xs[i - 2];
            f.w.paarpunkte[i].y = xs[i - 2] == layout::keinpaarpunkt ? layout::keinpaarpunkt : 240;
            // All pairs start out marked as picked. The click has to clear these marks: after a
            // miss no pair may be left, after a hit only the nearest.
            f.w.paarpunkte[i].paarwahl = 1;
        }
        // The handler is called directly and no mouse move comes before it, so the mouse point is
        // set by hand to the same place.
        f.mauspunktx = 320;
        f.mauspunkty = 240;
        f.Bild1_MouseDown(1, 0, 320, 240);
        EXPECT_EQ(layout::gewaehltesPaar(f.m, f.w), fall.gewaehlt) << fall.was;
        EXPECT_EQ(f.s.mausmodus, fall.gewaehlt == 0 ? 2 : 3) << fall.was;
        // A miss zooms in and halves the view from 640 to 320 while the mode goes on waiting for a
        // pair; a hit leaves the view alone.
        EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, fall.gewaehlt == 0 ? 320 : 640, 1e-9) << fall.was;
    }
}

TEST_F(Mausmodi, PickedPairMovesTheRestOfTheText) {
    auto &f = starte();
    f.Command6->click();
    ASSERT_EQ(f.s.mausmodus, 2);
    // A copy of the pair point, because the layout and its pair points change once the pair is set
    // down. Pair 3 belongs to zeichenabstand[2], as the index of the spacing is one lower.
    const auto paar = f.w.paarpunkte[3];
    ASSERT_NE(paar.x, layout::keinpaarpunkt);
    klick(1, paar.x + 0.5, paar.y);
    ASSERT_EQ(f.s.mausmodus, 3);
    EXPECT_EQ(f.w.paarpunkte[3].paarwahl, 1);

    // The moving outline is drawn inverted: drawing it again at the same place takes it away.
    const QImage vorher = bild();
    double px, py;
    f.vorschau.zumBild(paar.x + 10, paar.y, px, py);
    f.Bild1_MouseMove(0, 0, px, py);
    EXPECT_NE(bild(), vorher);
    f.vorschau.zeichnezeichen(3, f.s.versatzx, 0);
    EXPECT_EQ(bild(), vorher);
    // The comparison above took the moving outline away; drawing it a third time puts it back, so
    // the picture is again as the window left it before the pair is set down.
    f.vorschau.zeichnezeichen(3, f.s.versatzx, 0);

    const double breite = zahl(f.Textv->text());
    // The second left click sets the pair down and returns to mode 2, ready for the next pair. The
    // text grows by exactly the spacing that was stored.
    f.Bild1_MouseDown(1, 0, px, py);
    EXPECT_EQ(f.s.mausmodus, 2);
    EXPECT_NEAR(f.m.zeichenabstand[2], 10, 0.5);
    EXPECT_NEAR(zahl(f.Textv->text()), breite + f.m.zeichenabstand[2], 1e-6);
}

TEST_F(Mausmodi, PairMoveIsLimitedOnTheLeft) {
    auto &f = starte();
    f.Command6->click();
    const auto paar = f.w.paarpunkte[2];
    // Measured before the move. The first block reaches from 10 to 50, so the limit lies at 10 +
    // 0.2 * 40 = 18; the click at -500 stops there and the stored spacing is 18 less the x of the
    // pair point.
    const layout::Box erstes = layout::zeichenbox(f.m, 1);
    klick(1, paar.x, paar.y);
    ASSERT_EQ(f.s.mausmodus, 3);
    klick(1, -500, paar.y);
    // Left limit: a fifth into the box of the character before the pair.
    EXPECT_NEAR(f.m.zeichenabstand[1], erstes.xmin + 0.2 * (erstes.xmax - erstes.xmin) - paar.x, 1e-9);
}

// The picked pair 3 lends its spacing of 1.5 to all characters. One click is enough: the mode ends
// at once, unlike the picking of single pairs. The gap corrections are a separate value and stay.
TEST_F(Mausmodi, OneSpacingForAllPairs) {
    text({{"H", 40}, {"I", 30}, {"J", 50}, {"K", 20}});
    auto &f = starte();
    f.m.zeichenabstand[2] = 1.5;
    f.m.zwischenraumkorrektur[1] = -2;
    f.Command7->click();
    ASSERT_EQ(f.s.mausmodus, 4);
    const auto paar = f.w.paarpunkte[3];
    klick(1, paar.x, paar.y);
    EXPECT_EQ(f.s.mausmodus, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f.m.zeichenabstand[i], 1.5) << i;
    EXPECT_EQ(f.m.zwischenraumkorrektur[1], -2);
}

// A left click that hits no pair zooms in and keeps the pair mode. The right button first ends the
// mode, and only the next right click, with no mode active, zooms out.
TEST_F(Mausmodi, MissOrIdleClickZooms) {
    auto &f = starte();
    const Sichtfenster vorher = f.s.sicht;
    f.Command6->click();
    klick(1, -1000, -1000);
    EXPECT_EQ(f.s.mausmodus, 2);
    EXPECT_LT(f.s.sicht.xmax - f.s.sicht.xmin, vorher.xmax - vorher.xmin);
    klick(2, 0, 0);
    EXPECT_EQ(f.s.mausmodus, 0);
    // Read after the mode has ended, so the factor 2.2 belongs to the second right click alone.
    const double breite = f.s.sicht.xmax - f.s.sicht.xmin;
    klick(2, 0, 0);
    EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 2.2 * breite, 1e-6);
}

TEST(Bogenextent, ArcThroughZeroCoversTheRightSide) {
    double xmin, ymin, xmax, ymax;
    // The angles are radians and the arc runs counter-clockwise from the first to the second. From
    // 270 to 90 degrees it passes 0, so the right-hand point at x = 1 counts although neither end
    // lies there; both ends have x = 0.
    layout::kminmax(0, 0, 1, 3 * M_PI / 2, M_PI / 2, xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 0, 1e-12);
    EXPECT_NEAR(xmax, 1, 1e-12);
    EXPECT_NEAR(ymin, -1, 1e-12);
    EXPECT_NEAR(ymax, 1, 1e-12);
}

// The box comes from the two ends plus those of the points at 0, 90, 180 and 270 degrees that the
// arc passes. From 45 to 315 degrees it passes the upper, left and lower point but not the right
// one, so xmax is the x of the ends, cos 45 degrees = .7071. Equal angles mean a single point, not
// a full circle.
TEST(Bogenextent, QuarterPointsInsideTheSweepOnly) {
    const double q = std::sqrt(0.5);
    struct Fall {
        const char *was;
        double a1, a2;
        double xmin, ymin, xmax, ymax;
    };
    for (const Fall &fall : std::vector<Fall>{
             {"upper half", 0, M_PI, -1, 0, 1, 1},
             {"all but the right", M_PI / 4, 7 * M_PI / 4, -1, -1, q, 1},
             {"small arc through 0", 7 * M_PI / 4, M_PI / 4, q, -q, 1, q},
             {"small arc inside a quarter", M_PI / 8, 3 * M_PI / 8, std::cos(3 * M_PI / 8),
              std::sin(M_PI / 8), std::cos(M_PI / 8), std::sin(3 * M_PI / 8)},
             {"equal angles: the end point only", M_PI / 2, M_PI / 2, 0, 1, 0, 1},
         }) {
        double xmin, ymin, xmax, ymax;
        layout::kminmax(0, 0, 1, fall.a1, fall.a2, xmin, ymin, xmax, ymax);
        EXPECT_NEAR(xmin, fall.xmin, 1e-12) << fall.was;
        EXPECT_NEAR(ymin, fall.ymin, 1e-12) << fall.was;
        EXPECT_NEAR(xmax, fall.xmax, 1e-12) << fall.was;
        EXPECT_NEAR(ymax, fall.ymax, 1e-12) << fall.was;
    }
}

class Ansicht : public Fenstertest {};

// makezoom1 halves the view and makezoom2 widens it by 2.2: 640 becomes 1408, which is 704 to
// either side of 320. Picture17 and Picture11 use the factor 2. A step beyond a limit leaves the
// view as it is: Picture17 still works at a width of 10 but not at 8, Picture11 at 100000 but not
// at 100001.
TEST_F(Ansicht, ZoomStepsAndTheirLimits) {
    auto &f = starte();
    struct Fall {
        Sichtfenster vorher;
        // A pointer to a member function, so that the zoom functions and the button handlers can
        // share one table.
        void (layout::Form16::*schritt)();
        Sichtfenster nachher;
    };
    using F = layout::Form16;
    const std::vector<Fall> faelle{
        {{0, 640, 0, 480}, &F::makezoom1, {160, 480, 120, 360}},
        {{0, 640, 0, 480}, &F::makezoom2, {-384, 1024, -288, 768}},
        {{0, 0.8, 0, 0.6}, &F::makezoom1, {0, 0.8, 0, 0.6}},
        {{0, 8, 0, 6}, &F::Picture17_Click, {0, 8, 0, 6}},
        {{0, 10, 0, 8}, &F::Picture17_Click, {2.5, 7.5, 2, 6}},
        {{0, 100000, 0, 75000}, &F::Picture11_Click, {-50000, 150000, -37500, 112500}},
        {{0, 100001, 0, 75000}, &F::Picture11_Click, {0, 100001, 0, 75000}},
    };
    for (const Fall &fall : faelle) {
        f.s.sicht = fall.vorher;
        // The middle of the 640 by 480 picture, so the views in the table grow and shrink evenly
        // to both sides.
        f.mauspunktx = 320;
        f.mauspunkty = 240;
        (f.*fall.schritt)();
        EXPECT_NEAR(f.s.sicht.xmin, fall.nachher.xmin, 1e-9);
        EXPECT_NEAR(f.s.sicht.xmax, fall.nachher.xmax, 1e-9);
        EXPECT_NEAR(f.s.sicht.ymin, fall.nachher.ymin, 1e-9);
        EXPECT_NEAR(f.s.sicht.ymax, fall.nachher.ymax, 1e-9);
    }
}

TEST_F(Ansicht, WheelOverPreviewOrPictureButtonZoomsAboutTheMouse) {
    auto &f = starte();
    f.s.sicht = {0, 640, 0, 480};
    f.mauspunktx = 320;
    f.mauspunkty = 240;
    auto drehe = [](QWidget *ziel, int rotation) {
        QWheelEvent rad(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, rotation), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ziel, &rad);
    };
    // One step up halves 640 to 320, and one step down over the preview then gives 320 * 2.2 =
    // 704. A check box is neither preview nor picture button, so the wheel over it changes
    // nothing.
    drehe(f.Picture9, 120);
    EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 320, 1e-9);
    drehe(f.Bild1, -120);
    EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 704, 1e-9);
    drehe(f.Check1, 120);
    EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 704, 1e-9);
    // Switches the wheel off. From here on neither the preview nor a shape button may zoom.
    f.mausaus();
    drehe(f.Bild1, 120);
    drehe(f.auswahl[0], 120);
    EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 704, 1e-9);
}

// A wheel step is 120 units of vertical rotation. Smaller parts are added up: four times 30 zoom
// once, while 40 + 40 + 10 = 90 do not zoom yet. A single event zooms at most once, even with 240.
TEST_F(Ansicht, OnlyWholeVerticalWheelStepsZoom) {
    struct Fall {
        const char *was;
        std::vector<QPoint> drehungen; // angleDelta of each event
        double faktor;                 // view width afterwards / before
    };
    const std::vector<Fall> faelle{
        {"one step up", {{0, 120}}, 0.5},
        {"one step down", {{0, -120}}, 2.2},
        {"sideways only", {{120, 0}, {-120, 0}}, 1},
        {"end of a touchpad gesture", {{0, 0}}, 1},
        {"quarter steps add up to one", {{0, 30}, {0, 30}, {0, 30}, {0, 30}}, 0.5},
        {"three quarters are not yet a step", {{0, 40}, {0, 40}, {0, 10}}, 1},
        {"two steps in one event zoom once", {{0, 240}}, 0.5},
    };
    auto &f = starte();
    for (const Fall &fall : faelle) {
        // The list type is spelled out because the preview and the button are of different classes
        // and have only the base QWidget in common.
        for (QWidget *ziel : std::initializer_list<QWidget *>{f.Bild1, f.Picture9}) {
            f.s.sicht = {0, 640, 0, 480};
            f.mauspunktx = 320;
            f.mauspunkty = 240;
            for (const QPoint &d : fall.drehungen) {
                QWheelEvent rad(QPointF(5, 5), QPointF(5, 5), QPoint(), d, Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false);
                QApplication::sendEvent(ziel, &rad);
            }
            EXPECT_NEAR(f.s.sicht.xmax - f.s.sicht.xmin, 640 * fall.faktor, 1e-9)
                << fall.was << (ziel == f.Bild1 ? " over the preview" : " over a picture button");
            // A part step left over must not carry into the next case.
            f.mausaus();
            f.mausanr();
        }
    }
}

// paint checks the view before it draws: a width of .1 brings the message and the default view up
// to 639, while .15 is still drawn. The limit lies between the two.
TEST_F(Ansicht, TooNarrowViewIsResetWithAMessage) {
    auto &f = starte();
    f.s.sicht = {10, 10.1, 0, 0.1};
    f.paint();
    EXPECT_TRUE(meldete("Error", "Overflow ! View."));
    EXPECT_EQ(f.s.sicht.xmax, 639);
    f.s.sicht = {10, 10.15, 0, 0.1};
    nachrichten.clear();
    f.paint();
    EXPECT_TRUE(nachrichten.empty());
}

class Weiter : public Fenstertest {};

// "Next" writes the whole set of files and then starts the editor. The first line of c3.dat is the
// height over the reference of 200, so 100 / 200 = .5, and the state file has 524 lines, the
// length a restored state has too.
TEST_F(Weiter, NextWritesTheHandOverAndStartsTheEditor) {
    auto &f = starte();
    f.Check5->setChecked(true);
    f.Bild2->click();
    EXPECT_TRUE(f.beendet());
    EXPECT_EQ(starts(), start("VEL3", "velt"));
    for (const char *name :
         {"th.dat", "orgdim.dat", "vel2b.dat", "c3.dat", "top.dat", "workrl.dat", "hl.dat"})
        EXPECT_TRUE(gibt(name)) << name;
    EXPECT_EQ(zeilen("c3.dat")[0], " .5");
    EXPECT_EQ(zeilen("orgdim.dat")[0], "1");
    EXPECT_EQ(zeilen("vel2b.dat").size(), 524u);
    EXPECT_EQ(zeilen("hl.dat"), std::vector<std::string>{" 0"});
    // wif.dat belongs to the editor here.
    EXPECT_EQ(zeilen("wif.dat")[1], "3.14");
}

// With a shape other than the straight one the smaller of h and H counts: H = 80 gives 80 / 200 =
// .4, and H = 120 leaves 100 / 200 = .5. The straight shape ignores H, so 80 still gives .5.
TEST_F(Weiter, ReferenceHeightFollowsTheShape) {
    struct Fall {
        int form;
        double h, H;
        const char *c3;
    };
    for (const Fall &fall :
         std::vector<Fall>{{1, 100, 120, " .5"}, {1, 100, 80, " .4"}, {0, 100, 80, " .5"}}) {
        auto &f = starte();
        f.formdialog = [&f, &fall](int16_t index) {
            f.m.formindex = index;
            f.m.h = fall.h;
            f.m.H = fall.H;
        };
        f.auswahl[fall.form]->click();
        f.Bild2->click();
        EXPECT_EQ(zeilen("c3.dat")[0], fall.c3) << fall.form << " " << fall.H;
    }
}

TEST_F(Weiter, SizeAbove20000IsRefusedBeforeAnythingIsWritten) {
    auto &f = starte();
    // The window has already written th.dat while loading. Only after removing it does its absence
    // show that "Next" stopped before writing.
    std::filesystem::remove(datei("th.dat"));
    // The check goes by the size shown in the window, so changing the text is enough to exceed the
    // limit by a hundredth.
    f.Textv->setText(" 20000.01");
    f.Bild2->click();
    EXPECT_TRUE(meldete("Konturabmaße zu groß !",
                        " Verändern Sie bitte die Konturmaße. Maximale Höhe oder Breite = 20000. "));
    EXPECT_FALSE(f.beendet());
    EXPECT_FALSE(gibt("th.dat"));
    EXPECT_EQ(starts(), "");
}

// At h = 100 the range is .3 to 10 with both limits included. Text that is no number, an empty
// field, a negative width and one too large for a double are refused in the same way.
TEST_F(Weiter, BridgeWidthIsCheckedBeforeAnythingIsHandedOver) {
    struct Fall {
        const char *breite;
        bool angenommen;
    };
    const std::vector<Fall> faelle = {
        {"abc", false},  {"", false},   {" .2", false}, {"10.01", false}, {"9E999", false},
        {"-1", false},   {" .3", true}, {" 10", true},  {"2", true},
    };
    text({{"O", 40, 100, true}, {"I", 30}});
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.breite);
        // Files and the log of started programs outlive a window. Both are removed so that what is
        // found afterwards comes from this case.
        std::filesystem::remove(datei("c3.dat"));
        std::filesystem::remove(protokoll);
        nachrichten.clear();
        auto &f = starte();
        ASSERT_GT(f.m.steganzahl, 0);
        ASSERT_DOUBLE_EQ(f.m.h, 100);
        f.Text4->setText(fall.breite);
        f.Bild2->click();
        if (fall.angenommen) {
            EXPECT_TRUE(nachrichten.empty());
            EXPECT_TRUE(f.beendet());
            ASSERT_TRUE(gibt("c3.dat"));
            // The third line of c3.dat is the bridge width. It is compared as a number, since the
            // typed "2" and the written form may differ in their blanks.
            EXPECT_DOUBLE_EQ(zahl(QString::fromStdString(zeilen("c3.dat")[2])), zahl(f.Text4->text()));
            continue;
        }
        ASSERT_EQ(nachrichten.size(), 1u);
        EXPECT_EQ(nachrichten[0].icon, platform::MessageIcon::information);
        EXPECT_EQ(nachrichten[0].titel, "Stegbreite b");
        EXPECT_EQ(nachrichten[0].text, "Bitte ändern Sie >Stegbreite b<. Bereich .3 bis 10");
        EXPECT_FALSE(f.beendet());
        EXPECT_FALSE(gibt("c3.dat"));
        EXPECT_EQ(starts(), "");
        // Unlike a change of shape, which puts a default in place of a bad width, "Next" leaves
        // the entry as typed.
        EXPECT_EQ(f.Text4->text().toStdString(), fall.breite) << "the entry stays for the user to change";
    }
}

TEST_F(Weiter, FailedWriteStopsNextAndStartsNothing) {
    auto &f = starte();
    // A directory under this name makes the writing of c3.dat fail. workrl.dat must then be
    // missing as well, because the hand-over stops at the first failure, and the editor is not
    // started.
    std::filesystem::create_directory(datei("c3.dat"));
    f.Bild2->click();
    EXPECT_TRUE(meldete("Error", "Dateizugriff !"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(starts(), "");
    EXPECT_FALSE(gibt("workrl.dat"));
    // The window goes on with the layout in millimetres.
    EXPECT_EQ(f.Textv->text().toStdString(), " 160");
    EXPECT_GT(dunklePunkte(bild()), 500);
}

TEST_F(Weiter, MissingEditorLeavesTheLayoutOpen) {
    auto &f = starte();
    std::filesystem::remove(ordner / "VEL3");
    f.Bild2->click();
    EXPECT_TRUE(meldete("Ende", "VEL3.EXE nicht gefunden !"));
    // The files are written before the editor is looked for, so they exist although the start
    // fails. The window stays open with its layout unchanged.
    EXPECT_TRUE(gibt("workrl.dat"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(starts(), "");
    EXPECT_EQ(f.Textv->text().toStdString(), " 160");
}

// "Next" pressed while a pair is still to be picked must end the mouse mode by itself and then go
// through as usual.
TEST_F(Weiter, PendingMouseModeEndsBeforeTheHandOver) {
    auto &f = starte();
    f.Command6->click();
    f.Bild2->click();
    EXPECT_EQ(f.s.mausmodus, 0);
    EXPECT_TRUE(f.beendet());
}

class Ausgaenge : public Fenstertest {};

// The second line of shap.dat decides where "Back" leads: 1 stands for VEL1B, and other numbers
// such as 0 or 7 lead to VEL1.
TEST_F(Ausgaenge, BackGoesToTheProgramShapDatNames) {
    struct Fall {
        const char *zeile2;
        const char *programm;
    };
    for (const Fall &fall : std::vector<Fall>{{"1", "VEL1B"}, {"0", "VEL1"}, {" 7", "VEL1"}}) {
        // The log of started programs would otherwise still hold the start of the case before.
        std::filesystem::remove(protokoll);
        lege("shap.dat", fensterhilfe::crlf({"3", fall.zeile2}));
        auto &f = starte();
        f.Picture8->click();
        EXPECT_TRUE(f.beendet());
        EXPECT_EQ(starts(), start(fall.programm, "velt")) << fall.zeile2;
    }
}

TEST_F(Ausgaenge, BackWithoutItsFileStaysOpen) {
    // One line only: the second, which names the program to go back to, is missing, so nothing can
    // be started.
    lege("shap.dat", "3\r\n");
    auto &f = starte();
    f.Picture8->click();
    EXPECT_TRUE(meldete("End", "Fehler: Dateizugriff !"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(starts(), "");
}

TEST_F(Ausgaenge, ExitTellsTheEditorNothingCame) {
    auto &f = starte();
    f.endes_Click();
    EXPECT_TRUE(f.beendet());
    // The first line of wif.dat is kept and the second becomes 0, which tells the editor that no
    // layout follows. The editor is started all the same.
    EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{" 4711", "0"}));
    EXPECT_EQ(starts(), start("VEL3", "velt"));
}

TEST_F(Ausgaenge, ClosingTheWindowTellsTheEditorNothingCameAndWakesIt) {
    auto &f = starte();
    f.show();
    // Closing the window by its frame must take the same way as the exit button: the same wif.dat,
    // the same start of the editor.
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(f.beendet());
    EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{" 4711", "0"}));
    EXPECT_EQ(starts(), start("VEL3", "velt"));
}

TEST_F(Ausgaenge, MissingWorkFolderIsCreatedAtTheStart) {
    std::filesystem::remove_all(ordner / "workfiles");
    auto &f = starte();
    EXPECT_TRUE(std::filesystem::is_directory(ordner / "workfiles"));
    EXPECT_TRUE(gibt("th.dat")) << "the limits are written while the window loads";
    EXPECT_FALSE(f.beendet());
}

TEST_F(Ausgaenge, ExitWithABrokenWifDatOrNoEditorStaysOpen) {
    auto &f = starte();
    // With its second line missing, wif.dat cannot be read. The exit is then given up, and the
    // wheel stays active because the window goes on being used.
    lege("wif.dat", " 4711\r\n");
    f.endes_Click();
    EXPECT_TRUE(meldete("Error", "Dateizugriff gescheitert!"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(f.radaktiv, 1);

    // wif.dat is whole again, so the second failure comes from the missing editor alone. This time
    // it is met through close(), which must also leave the window open.
    lege("wif.dat", fensterhilfe::crlf({" 4711", "3.14"}));
    std::filesystem::remove(ordner / "VEL3");
    nachrichten.clear();
    f.close();
    EXPECT_TRUE(meldete("Error", "Dateizugriff gescheitert!"));
    EXPECT_FALSE(f.beendet());
    EXPECT_EQ(starts(), "");
}

} // namespace
