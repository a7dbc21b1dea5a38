// The editor's small dialogs offscreen: captions, accepted and refused values with their messages,
// previews that leave the drawing and the undo history alone.
#include "dialoge.h"
#include "dialoghilfe.h"

#include "geometrie.h"
#include "undo.h"
#include "messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace editordialogs;
using editormodel::Bogen;
using editormodel::Linie;

namespace {

// A message box as the recorder saw it. The members are filled by position, so their order has to
// match the recorder's arguments.
struct Gemeldet {
    platform::MessageIcon symbol;
    QString titel, text;
};

// Gives each test a small closed drawing and the window services a dialog calls, replaced by
// counters and lists. The tests click the dialogs' buttons and then compare the model, the undo
// count and the recorded calls. `d.modell` is a plain pointer to what `modell` owns, so the two
// have to be changed together.
class Dialoge : public ::testing::Test {
  protected:
    void SetUp() override {
        // Messages land in the list instead of a box that would wait for a click. The function
        // holds `this`, which is why TearDown has to take it out again.
        platform::setMessageRecorder([this](platform::MessageIcon s, const QString &t, const QString &x) {
            meldungen.push_back({s, t, x});
        });
        neuezeichnung();
        fenster.resize(800, 600);
        d.fenster = &fenster;
        d.getmima = [this] { ++getmimas; };
        // Notes how many elements the table holds at the moment of drawing. Preview elements are
        // in it only then, so this is where a test can see them: 6 of the drawing plus those of
        // the preview.
        d.zeigeall = [this] {
            ++gezeigt;
            sichtbar.push_back(modell->tabelle.elementanzahl());
        };
        d.paint = [this] { ++paints; };
        d.prompt = [this](const QString &t) { prompt = t; };
        // Fixed texts that fit the drawing's extents, 100 wide and 60 high. They do not follow
        // changes to the model; a test with another drawing has to replace them.
        d.breite = [] { return QStringLiteral(" 100"); };
        d.hoehe = [] { return QStringLiteral(" 60"); };
        d.com8 = [this] { ++com8s; };
    }
    void TearDown() override { platform::setMessageRecorder({}); }

    // A new model with the rectangle 0..100 x 0..40 and a half circle of radius 20 on top.
    void neuezeichnung() {
        // Destroys the previous model, so references into its tables end here and `d.modell` has
        // to be set anew.
        modell = std::make_unique<editormodel::Modell>();
        d.modell = modell.get();
        linie(0, 0, 100, 0);
        linie(100, 0, 100, 40);
        linie(100, 40, 70, 40);
        Bogen b;
        // Runs from (70, 40) at 0 degrees over (50, 60) to (30, 40) at 180, closing the gap
        // between the lines before and after it. It also raises the drawing's height from 40 to
        // 60.
        b.mx = 50, b.my = 40, b.radius = 20, b.startwinkel = 0, b.endwinkel = 180;
        editormodel::haengebogen(modell->tabelle, b);
        linie(30, 40, 0, 40);
        linie(0, 40, 0, 0);
    }

    // `objekt` is the object the line belongs to; the drawing itself is object 0, and tests add a
    // second object as 1.
    void linie(double x1, double y1, double x2, double y2, int16_t objekt = 0) {
        Linie l;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.objekt = objekt;
        editormodel::haengelinie(modell->tabelle, l);
    }
    // The last message, and the list emptied.
    Gemeldet letzte() {
        // ASSERT cannot be used in a function that returns a value, and EXPECT goes on after a
        // failure. The test below it keeps back() away from an empty list.
        EXPECT_FALSE(meldungen.empty());
        if (meldungen.empty())
            return {};
        Gemeldet m = meldungen.back();
        // Emptied so that a later check for "no message" speaks only of the presses after this
        // one.
        meldungen.clear();
        return m;
    }
    // Compares counts only; coordinates have to be checked separately. Tests also call it after
    // drawing, with the raised counts.
    void unveraendert(int32_t linien, int32_t boegen, int16_t undo) {
        EXPECT_EQ(modell->tabelle.linienanzahl, linien);
        EXPECT_EQ(modell->tabelle.boegenanzahl, boegen);
        EXPECT_EQ(modell->undo.undoanzahl, undo);
    }

    std::unique_ptr<editormodel::Modell> modell;
    QWidget fenster;
    Fensterdienste d;
    std::vector<Gemeldet> meldungen;
    // One entry per zeigeall call: the size is the number of previews, the last entry the element
    // count of the latest.
    std::vector<int32_t> sichtbar;
    int getmimas = 0, gezeigt = 0, paints = 0, com8s = 0;
    QString prompt;
};

} // namespace

TEST_F(Dialoge, RectangleOpensWithAPreviewOnTheExtentsAndDrawsOnce) {
    form22 f(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Rechteck - Rahmen "));
    f.show();
    // The opening values and the first preview are part of showing the dialog, so pending events
    // run before the boxes are read.
    QApplication::processEvents();
    EXPECT_EQ(f.wert[8]->text(), QStringLiteral(" 100"));
    EXPECT_EQ(f.wert[7]->text(), QStringLiteral(" 60"));
    EXPECT_EQ(f.wert[0]->text(), QStringLiteral(" 100"));
    EXPECT_FALSE(f.wert[7]->isEnabled());
    ASSERT_EQ(sichtbar.size(), 1u);
    EXPECT_EQ(sichtbar[0], 6 + 4);  // the preview showed the plain rectangle
    // The four preview elements seen by zeigeall are out of the table again once the dialog is
    // open.
    unveraendert(5, 1, 0);
    // Additions: h = 60 + 10, b = 100 + 20; a second preview each, the drawing untouched.
    f.wert[5]->setText(QStringLiteral("10"));
    f.Command4->click();
    f.wert[9]->setText(QStringLiteral("20"));
    f.Command5->click();
    EXPECT_EQ(f.wert[1]->text(), QStringLiteral(" 70"));
    EXPECT_EQ(f.wert[0]->text(), QStringLiteral(" 120"));
    // One preview from opening and one from each of the two sums.
    EXPECT_EQ(sichtbar.size(), 3u);
    unveraendert(5, 1, 0);
    // Refused: the message, nothing drawn, the dialog open with the values.
    f.wert[2]->setText(QStringLiteral("0.03"));
    f.Command2->click();
    Gemeldet m = letzte();
    EXPECT_EQ(m.text, QStringLiteral("Radius r zu klein !"));
    EXPECT_EQ(m.titel, QStringLiteral("Error !"));
    EXPECT_EQ(m.symbol, platform::MessageIcon::critical);
    EXPECT_EQ(f.wert[2]->text(), QStringLiteral("0.03"));
    // The refused press must leave no half-finished rectangle and no undo step.
    unveraendert(5, 1, 0);
    f.wert[2]->setText(QStringLiteral("12,5"));  // a decimal comma ends the number: 12
    f.Command2->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // With radius 12 the rectangle consists of 4 lines and 4 corner arcs, added in one undo step.
    unveraendert(5 + 4, 1 + 4, 1);
}

TEST_F(Dialoge, RectangleResetAndEmptyBoxes) {
    form22 f(d);
    f.show();
    QApplication::processEvents();
    // Disabled boxes are left alone; wert[7] is one of them and keeps the drawing's height.
    for (QLineEdit *b : f.wert)
        if (b->isEnabled())
            b->clear();
    f.Command1->click();
    // With both heights empty the dialog sees them as equal, so this message comes and not one
    // about a range.
    EXPECT_EQ(letzte().text, QStringLiteral("h = h2 ?? Bitte ändern."));
    f.wert[6]->setText(QStringLiteral("5"));
    // Resetting empties the addition typed just before and brings back the sizes of the drawing,
    // 60 and 100.
    f.Command3->click();
    EXPECT_EQ(f.wert[6]->text(), QString());
    EXPECT_EQ(f.wert[1]->text(), QStringLiteral(" 60"));
    EXPECT_EQ(f.wert[0]->text(), QStringLiteral(" 100"));
}

TEST_F(Dialoge, EllipseProposesTheBoundaryPreviewsAndRefuses) {
    form28 f(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ellipsen -  Rahmen"));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.ra->text(), f.rae->text());
    // Lower bounds only. For scale: the ellipse through the corners of the 100 x 60 extents, with
    // the same proportions, has the radii 50 * 1.414 = 70.7 and 30 * 1.414 = 42.4.
    EXPECT_GT(zahl(f.ra), 70);
    EXPECT_GT(zahl(f.rb), 30);
    ASSERT_FALSE(sichtbar.empty());
    // An ellipse is made of 40 arcs, so the preview shows 6 + 40 elements.
    EXPECT_EQ(sichtbar.back(), 6 + 40);
    unveraendert(5, 1, 0);
    // 5 is above the minimum of 1.5. The refusal comes because only one radius of the second
    // ellipse is given; the test leaves rb2 alone.
    f.ra2->setText(QStringLiteral("5"));
    f.Command3->click();
    EXPECT_EQ(letzte().text, QStringLiteral("Ellipse 2 zeichnen nicht möglich ! Minimaler Radiuswert => 1.5 "));
    f.Command1->click();  // Reset: ellipse 2 emptied, the boundary back, a preview
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.ra2->text(), QString());
    // The second ellipse needs both radii, so two sums are made before the 80 arcs are expected;
    // Command4 sets rb2 to rbe + add4.
    f.add3->setText(QStringLiteral("10"));
    f.Command7->click();
    f.add4->setText(QStringLiteral("10"));
    f.Command4->click();
    EXPECT_EQ(sichtbar.back(), 6 + 80);
    unveraendert(5, 1, 0);
    f.Command2->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Both ellipses, 80 arcs, go into the drawing as a single undo step.
    unveraendert(5, 1 + 80, 1);
}

TEST_F(Dialoge, CircleProposesTheEnclosingCircleAndDraws) {
    form281 f(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kreis - Rahmen"));
    f.show();
    QApplication::processEvents();
    // The enclosing circle of the drawing: all of it inside, the diameter near the smallest one.
    const double dm = zahl(f.Text1);
    // The diagonal of the 100 x 40 rectangle is 107.7, and that circle also holds the arc's top;
    // the diagonal of the 100 x 60 extents is 116.6. The bounds admit either way of enclosing the
    // drawing.
    EXPECT_GT(dm, 100);
    EXPECT_LT(dm, 120);
    EXPECT_EQ(f.d1->text(), f.Text1->text());
    // A circle is made of 2 arcs.
    EXPECT_EQ(sichtbar.back(), 6 + 2);
    unveraendert(5, 1, 0);
    f.d1->setText(QStringLiteral("6001"));
    f.Command3->click();
    EXPECT_EQ(letzte().text, QStringLiteral("Durchmesser zu groß (>6000) ! Abbruch"));
    f.d1->setText(QStringLiteral("200"));
    // The difference of 0.005 is meant to count as equal when drawing, so the comparison has to
    // work with a tolerance and not with ==.
    f.d2->setText(QStringLiteral("200.005"));
    f.Command3->click();  // the preview has no equality check
    EXPECT_TRUE(meldungen.empty());
    f.Command2->click();
    Gemeldet m = letzte();
    EXPECT_EQ(m.text, QStringLiteral("D1 = D2 ?? Bitte ändern."));
    EXPECT_EQ(m.titel, QStringLiteral("Exit"));
    unveraendert(5, 1, 0);
    // Once this addition has been taken over the diameters differ, and the same Command2 now
    // draws: 2 arcs for each of the two circles.
    f.wert[2]->setText(QStringLiteral("30"));
    f.Command7->click();
    f.Command2->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    unveraendert(5, 1 + 4, 1);
}

TEST_F(Dialoge, RotateAndMove) {
    form23 r(d, 0);
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Drehen"));
    EXPECT_EQ(prompt, QStringLiteral("Drehwinkel per Scroll-Leiste definieren"));
    r.HScroll1->setValue(-90);
    EXPECT_EQ(r.Text5->text(), QStringLiteral("-90"));
    // One degree beyond the limit; the refusal must come before the drawing is turned, so x2 is
    // still 100.
    r.Text5->setText(QStringLiteral("361"));
    r.Command1->click();
    Gemeldet m = letzte();
    EXPECT_EQ(m.text, QStringLiteral("Gradzahl ändern (-360 to 360)."));
    EXPECT_EQ(m.titel, QStringLiteral("Exit"));
    EXPECT_EQ(modell->tabelle.linien[0].x2, 100);
    r.Text5->setText(QStringLiteral("180"));
    r.Command1->click();
    // The turn is about the middle of the extents, (50, 30), which takes (0, 0) to (100, 60). Sine
    // and cosine leave rounding errors, hence the tolerance.
    EXPECT_NEAR(modell->tabelle.linien[0].y1, 60, 1e-9);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(modell->undo.undoanzahl, 0);  // the command took its step before

    form19 v(d, 0);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Objekt verschieben"));
    EXPECT_EQ(prompt, QStringLiteral("Eingabe dx,dy"));
    // Two empty boxes read as a shift of 0, 0.
    v.Text5->clear();
    v.Text1->clear();
    // Read from the model and not written as a number, because the turn above has left rounding in
    // the coordinates; the exact comparisons below depend on it.
    const double x = modell->tabelle.linien[0].x1;
    v.Command1->click();
    EXPECT_EQ(modell->undo.undoanzahl, 0) << "a press that moves nothing takes no undo step";
    EXPECT_EQ(modell->tabelle.linien[0].x1, x);
    v.Text5->setText(QStringLiteral("5"));
    v.Command1->click();
    // dy is still empty and counts as 0; one filled box is enough for a move and its undo step.
    EXPECT_EQ(modell->tabelle.linien[0].x1, x + 5);
    EXPECT_EQ(modell->undo.undoanzahl, 1);
}

TEST_F(Dialoge, MeasuringBoxesAndDistance) {
    // From (0, 0) to (0, -1): the step in y is -1, the distance 1 and the direction straight down
    // 270 degrees. Numbers that are not negative carry a blank in the place of the sign.
    form402 m(d, {0, 0}, {0, -1});
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Messen"));
    EXPECT_EQ(m.Text1->text(), QStringLiteral("-1"));
    EXPECT_EQ(m.Text2->text(), QStringLiteral(" 1"));
    EXPECT_EQ(m.Text3->text(), QStringLiteral(" 270"));
    m.Abbrechen->click();
    EXPECT_EQ(com8s, 1);

    // The box is given as x1, y1, x2, y2: height 7 - 2 = 5 and width 11.00005 - 1, displayed
    // rounded as 10.
    form403 o(d, {1, 2, 11.00005, 7});
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Objektmaße"));
    EXPECT_EQ(o.Text1->text(), QStringLiteral(" 5"));
    EXPECT_EQ(o.Text2->text(), QStringLiteral(" 10"));

    // Becomes linien[5], the only line of object 1, so that moving it can be told from moving the
    // drawing.
    linie(200, 10, 220, 10, 1);
    Punkt p2{210, -7.5};
    form404 a(d, 1, {50, 0}, p2);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Abstand"));
    EXPECT_EQ(a.Text1->text(), QStringLiteral("-7.5"));
    EXPECT_EQ(a.Text4->text(), QStringLiteral("-"));
    // The distance from y = 0 goes from -7.5 to -10, a shift of -2.5, so the line moves from y =
    // 10 to 7.5 while object 0 stays in place.
    a.Text4->setText(QStringLiteral("-10"));
    a.Command1->click();
    EXPECT_EQ(modell->tabelle.linien[5].y1, 7.5);
    EXPECT_EQ(a.Text1->text(), QStringLiteral("-10"));
    EXPECT_EQ(modell->tabelle.linien[0].y1, 0);
    Punkt p3{230, 10};
    form405 h(d, 1, {50, 0}, p3);
    // The point lies 230 - 50 = 180 to the right of the reference; distance 0 shifts the object by
    // -180, from x = 200 to 20.
    h.Text4->setText(QStringLiteral("0"));
    h.Command1->click();
    EXPECT_EQ(modell->tabelle.linien[5].x1, 20);
}

TEST_F(Dialoge, EnlargementRefusesAndEnlarges) {
    form398 f(d, 0, {0, 0, 100, 60});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Objekt vergrößern"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral(" 60"));
    f.Text5->setText(QStringLiteral("59"));
    f.Command2->click();
    Gemeldet m = letzte();
    EXPECT_EQ(m.text, QStringLiteral("Verkleinerung nicht möglich."));
    EXPECT_EQ(m.titel, QStringLiteral("Exit"));
    EXPECT_EQ(m.symbol, platform::MessageIcon::information);
    // The width follows the height in proportion, 100 * 59 / 60 = 98.333, and is filled in
    // although the size is then refused.
    EXPECT_EQ(f.Text4->text(), QStringLiteral(" 98.333"));
    // Clears the computed width; otherwise it would stand beside the new height of 120.
    f.Command5->click();
    EXPECT_EQ(f.Text4->text(), QString());
    f.Text5->setText(QStringLiteral("120"));
    f.Command2->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(modell->undo.undoanzahl, 1);
    // Height 60 to 120 is a factor of 2 about the middle (50, 30): 50 + (0 - 50) * 2 = -50.
    EXPECT_DOUBLE_EQ(modell->tabelle.linien[0].x1, -50);
}

TEST_F(Dialoge, BridgeWidthAndShortElements) {
    // Width and kind live outside the dialog, which writes them back; the second dialog below
    // starts from what the first one left.
    double breite = 0;
    int16_t art = 0;
    int armiert = 0;
    {
        form25 f(d, breite, art, [&] { ++armiert; });
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Steg zeichnen"));
        // A width of 0 stands for "none chosen yet" and opens with the default 2.
        EXPECT_EQ(f.wert1->text(), QStringLiteral("2"));
        EXPECT_TRUE(f.Option1[0]->isChecked());
        f.wert1->setText(QStringLiteral("0.1"));
        f.Command2->click();
        Gemeldet m = letzte();
        EXPECT_EQ(m.text, QStringLiteral("Wert zu klein ! Minimum 0.15"));
        EXPECT_EQ(m.titel, QStringLiteral("Abbruch"));
        f.wert1->setText(QStringLiteral("101"));
        f.Command2->click();
        EXPECT_EQ(letzte().text, QStringLiteral("Wert zu groß! Maximum 100"));
        // Neither refused width may start the drawing command.
        EXPECT_EQ(armiert, 0);
    }
    {
        form25 f(d, breite, art, [&] { ++armiert; });
        EXPECT_EQ(f.wert1->text(), QStringLiteral(" 101"));  // the refused width is kept
        // The maximum itself is still accepted; the 101 above was the first whole number beyond
        // it.
        f.wert1->setText(QStringLiteral("100"));
        f.Option1[1]->setChecked(true);
        f.Command2->click();
        EXPECT_EQ(armiert, 1);
        EXPECT_EQ(art, 1);
        EXPECT_EQ(breite, 100);
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Verbindungssteg einzeichnen: 1.Punkt wählen")));
    }
    // -1 shows whether the search callback ran at all; lmin 0 makes the dialog open with its
    // default length.
    double lmin = 0, gesucht = -1;
    form36 k(d, lmin, [&](double l) { gesucht = l; });
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Anzeige: Kleine Elemente"));
    EXPECT_EQ(k.Text2->text(), QStringLiteral(" .025"));  // the work-file number form
    k.Text2->setText(QStringLiteral("0.5"));
    k.Schliessen->click();
    // Closing does both: it passes the typed length to the callback and keeps it in lmin for the
    // next opening.
    EXPECT_EQ(gesucht, 0.5);
    EXPECT_EQ(lmin, 0.5);
}

TEST_F(Dialoge, AnalysisShowsValuesAndTheContourCheck) {
    form400 a(d);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Analyse"));
    // In this drawing 20 is the radius of the only arc and 30 the length of the shortest lines
    // (100 to 70 and 30 to 0).
    EXPECT_EQ(a.Text3->text(), QStringLiteral(" 20"));
    EXPECT_EQ(a.Text6->text(), QStringLiteral(" 30"));
    EXPECT_EQ(a.Label9->text(), QStringLiteral("Ok ! Keine offenen Konturen."));
    // A line with two free ends opens the contour. The check belongs to opening the dialog, so a
    // second one is created to see the change.
    linie(200, 0, 210, 0);
    form400 b(d);
    EXPECT_EQ(b.Label9->text(), QStringLiteral("Offene Kontur(en) gefunden !"));
    EXPECT_TRUE(b.Label9->styleSheet().contains(QStringLiteral("192, 0, 0")));
    unveraendert(6, 1, 0);
}

// The boxes and the button of one computing row of a frame dialog.
struct Rechnung {
    // ziel receives basis + zusatz when knopf is pressed. The pointers belong to the dialog and
    // are valid only as long as it exists.
    QLineEdit *basis, *zusatz, *ziel;
    QPushButton *knopf;
};

// Opens a dialog of type T (through its first preview) and names one of its computing rows.
template <typename T, typename F>
std::function<std::unique_ptr<QDialog>(Rechnung &)> rechnung(const Fensterdienste &d, F zeile) {
    // Hides the dialog type T, so that one table can hold rows of different dialogs. `zeile` is
    // copied because the lambda passed in is a temporary, while `d` stays a reference to the
    // fixture, which outlives the table.
    return [&d, zeile](Rechnung &r) {
        auto f = std::make_unique<T>(d);
        f->show();
        QApplication::processEvents();
        r = zeile(*f);
        // The caller gets ownership and has to keep the dialog while it uses the boxes in `r`.
        return std::unique_ptr<QDialog>(std::move(f));
    };
}

TEST_F(Dialoge, ComputedFrameValuesThatAreNotFiniteAreRefusedWithTheRangeMessage) {
    struct Fall {
        const char *name;
        std::function<std::unique_ptr<QDialog>(Rechnung &)> oeffne;
        QString wert; // typed into both boxes of the sum
        QString text, titel;
    };
    // A finite double, but 1.7e308 + 1.7e308 exceeds the largest one, about 1.797e308, and becomes
    // infinite; the negative row gives minus infinity in the same way.
    const QString gross = QStringLiteral("1.7e308");
    const QString ellipse = QStringLiteral("Eingabe zu gross ! Maximaler Radiuswert 3000 !");
    const std::vector<Fall> faelle = {
        {"ellipse ra1", rechnung<form28>(d, [](form28 &f) { return Rechnung{f.rae, f.add1, f.ra, f.Command5}; }),
         gross, ellipse, QStringLiteral("Error")},
        {"ellipse rb2", rechnung<form28>(d, [](form28 &f) { return Rechnung{f.rbe, f.add4, f.rb2, f.Command4}; }),
         QStringLiteral("-1.7e308"), ellipse, QStringLiteral("Error")},
        {"circle D1", rechnung<form281>(d, [](form281 &f) { return Rechnung{f.Text1, f.wert[1], f.d1, f.Command6}; }),
         gross, QStringLiteral("Durchmesser zu groß (>6000) ! Abbruch"), QStringLiteral("Exit")},
        {"rectangle h", rechnung<form22>(d, [](form22 &f) { return Rechnung{f.wert[7], f.wert[5], f.wert[1], f.Command4}; }),
         gross, QStringLiteral("Eingabewert zu groß ! (Max. 6000)"), QStringLiteral("Bitte ändern !")},
    };
    for (const Fall &fall : faelle) {
        Rechnung r{};
        const std::unique_ptr<QDialog> dialog = fall.oeffne(r);
        // setText works on disabled boxes too, such as the rectangle's wert[7], which a user could
        // not type into.
        r.basis->setText(fall.wert);
        r.zusatz->setText(fall.wert);
        // A value the sum cannot produce, so an overwritten target box is noticed.
        r.ziel->setText(QStringLiteral("50"));
        meldungen.clear();
        r.knopf->click();
        // Exactly one: the refusal must not be followed by a second message from a preview.
        ASSERT_EQ(meldungen.size(), 1u) << fall.name;
        EXPECT_EQ(meldungen[0].text, fall.text) << fall.name;
        EXPECT_EQ(meldungen[0].titel, fall.titel) << fall.name;
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical) << fall.name;
        EXPECT_EQ(r.ziel->text(), QStringLiteral("50")) << fall.name << ": the box keeps its value";
        unveraendert(5, 1, 0);
    }
}

TEST_F(Dialoge, MovesThatWouldLeaveTheFiniteNumbersAreRefusedAndChangeNothing) {
    // True when all line ends and arc centres are finite. It reads `modell` at each call, so it
    // sees the current state.
    const auto endlich = [this] {
        const editormodel::Elementtabelle &t = modell->tabelle;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            for (double v : {t.linien[i].x1, t.linien[i].y1, t.linien[i].x2, t.linien[i].y2})
                if (!std::isfinite(v))
                    return false;
        for (int32_t i = 0; i < t.boegenanzahl; ++i)
            if (!std::isfinite(t.boegen[i].mx) || !std::isfinite(t.boegen[i].my))
                return false;
        return true;
    };
    // "Über eine Distanz": dx 1e308 is refused before its undo step.
    form19 v(d, 0);
    const double vorher = modell->tabelle.linien[0].x1;
    // 0 + 1e308 is still a finite number, so the refusal cannot wait for an overflow; the shift
    // itself has to be judged.
    v.Text5->setText(QStringLiteral("1e308"));
    v.Command1->click();
    Gemeldet m = letzte();
    EXPECT_EQ(m.text, QStringLiteral("Distanz zu groß ! Bitte ändern."));
    EXPECT_EQ(m.titel, QStringLiteral("Exit"));
    EXPECT_EQ(m.symbol, platform::MessageIcon::critical);
    EXPECT_TRUE(endlich());
    EXPECT_EQ(modell->tabelle.linien[0].x1, vorher);
    EXPECT_EQ(modell->undo.undoanzahl, 0);

    // "Objekt platzieren": distance -100, then 1e308; the second is refused, the point stays.
    linie(200, 10, 220, 10, 1);
    for (const bool vertikal : {true, false}) {
        Punkt p2{210, 10};
        form404 a(d, 1, {50, 0}, p2, vertikal);
        a.Text4->setText(QStringLiteral("-100"));
        a.Command1->click();
        EXPECT_TRUE(meldungen.empty()) << vertikal;
        const QString text = a.Text1->text();
        // Taken after the first, accepted placing, so the checks below compare with the state just
        // before the refused press.
        const Punkt vorher = p2;
        // Copied from the model because the line already lies elsewhere in the second round of the
        // loop.
        const Linie l = modell->tabelle.linien[5];
        a.Text4->setText(QStringLiteral("1e308"));
        a.Command1->click();
        EXPECT_EQ(letzte().text, QStringLiteral("Distanz zu groß ! Bitte ändern.")) << vertikal;
        EXPECT_TRUE(endlich()) << vertikal;
        EXPECT_EQ(a.Text1->text(), text) << vertikal;
        EXPECT_EQ(p2.x, vorher.x);
        EXPECT_EQ(p2.y, vorher.y);
        EXPECT_EQ(modell->tabelle.linien[5].y1, l.y1);
        EXPECT_EQ(modell->tabelle.linien[5].x1, l.x1);
        // Back to a plain distance: the object can be placed again.
        a.Text4->setText(QStringLiteral("5"));
        a.Command1->click();
        EXPECT_TRUE(meldungen.empty()) << vertikal;
        EXPECT_TRUE(endlich()) << vertikal;
    }
}

// "Über eine Distanz" with shifts in and beyond the range the editor works in: a refused shift, and a
// press that moves nothing, leave the drawing and the undo history as they were.
TEST_F(Dialoge, MoveRefusesShiftsBeyondTheEditorsRangeAndOnlyAMoveTakesAnUndoStep) {
    // `verschoben` tells whether the shift is carried out; false covers both refused shifts and
    // those that come to 0.
    struct Fall {
        const char *dx, *dy;
        bool verschoben;
    };
    // The edge cases fit coordinates limited to 62500 either way: the drawing reaches x = 100, so
    // 62400 ends at 62500 and passes, 62401 ends at 62501 and does not. Its lowest y is 0, so
    // -62500 passes and -62501 does not.
    const std::vector<Fall> faelle = {
        {"1.7e308", "0", false}, {"0", "1e308", false}, {"1e30", "0", false}, {"-1e30", "-1e30", false},
        {"62401", "0", false},   {"0", "-62501", false}, {"abc", "", false},  {"0", "0", false},
        {"12.5", "-3", true},    {"62400", "0", true},   {"0", "-62500", true},
    };
    // A copy, since neuezeichnung destroys the model in each round; a reference would point into
    // freed memory.
    const editormodel::Elementtabelle a = modell->tabelle;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.dx) + ", " + fall.dy);
        // A fresh drawing for each case; otherwise accepted shifts and their undo steps would add
        // up.
        neuezeichnung();
        meldungen.clear();
        form19 v(d, 0);
        v.Text5->setText(QString::fromUtf8(fall.dx));
        v.Text1->setText(QString::fromUtf8(fall.dy));
        v.Command1->click();
        const double dx = fall.verschoben ? zahl(v.Text5) : 0, dy = fall.verschoben ? zahl(v.Text1) : 0;
        const editormodel::Elementtabelle &t = modell->tabelle;
        ASSERT_EQ(t.linienanzahl, a.linienanzahl);
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            // Exact comparison works because the expected value is the same single addition of the
            // same doubles.
            EXPECT_EQ(t.linien[i].x1, a.linien[i].x1 + dx);
            EXPECT_EQ(t.linien[i].y2, a.linien[i].y2 + dy);
        }
        EXPECT_EQ(t.boegen[0].mx, a.boegen[0].mx + dx);
        EXPECT_EQ(t.boegen[0].my, a.boegen[0].my + dy);
        EXPECT_EQ(modell->undo.undoanzahl, fall.verschoben ? 1 : 0);
        // Separates the two ways of not moving: "abc" and "0" read as 0 and stay silent, while a
        // number other than 0 has to be answered with the message.
        const bool refused = !fall.verschoben && (zahl(v.Text5) != 0 || zahl(v.Text1) != 0);
        ASSERT_EQ(meldungen.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(meldungen[0].text, QStringLiteral("Distanz zu groß ! Bitte ändern."));
            EXPECT_EQ(meldungen[0].titel, QStringLiteral("Exit"));
        }
        EXPECT_EQ(v.Text5->text(), QString::fromUtf8(fall.dx)) << "the boxes keep what was typed";
    }
    // Four presses that move nothing keep an earlier step in the history.
    neuezeichnung();
    // Puts one step into the history, so that a useless press adding another would show in the
    // count.
    editormodel::undosave(*modell);
    const int16_t schritte = modell->undo.undoanzahl;
    form19 v(d, 0);
    // The first two read as 0, the last two are refused; neither kind may touch the history.
    for (const char *text : {"abc", "0", "1e30", "1.7e308"}) {
        v.Text5->setText(QString::fromUtf8(text));
        v.Command1->click();
    }
    EXPECT_EQ(modell->undo.undoanzahl, schritte);
}

// "Objekt vergrößern" with sizes beyond the range: the dialog's own message, the boxes as typed.
TEST_F(Dialoge, EnlargementRefusesSizesBeyondTheRangeAndKeepsTheBoxesAsTyped) {
    struct Fall {
        Objektbox box;
        const char *hoehe, *breite;
    };
    // The flat boxes force an overflow in the scale factor: 1.7e308 / 0.5 = 3.4e308 no longer fits
    // a double, whereas 1.7e308 / 60 does. The 1e30 rows stay finite throughout and must be
    // refused all the same.
    const std::vector<Fall> faelle = {
        {{0, 0, 100, 60}, "1.7e308", ""},
        {{0, 0, 100, 0.5}, "1.7e308", ""},
        {{0, 0, 100, 60}, "", "1e308"},
        {{0, 0, 0.25, 60}, "", "1e308"},
        {{0, 0, 100, 60}, "1e30", ""},
        {{0, 0, 100, 60}, "", "1e30"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.hoehe) + " / " + fall.breite);
        meldungen.clear();
        form398 f(d, 0, fall.box);
        f.Text5->setText(QString::fromUtf8(fall.hoehe));
        f.Text4->setText(QString::fromUtf8(fall.breite));
        f.Command2->click();
        ASSERT_EQ(meldungen.size(), 1u);
        // The message speaks of the height even where only a width was typed.
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Maximale Höhe = 2000 !"));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Abbruch"));
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::information);
        EXPECT_EQ(f.Text5->text(), QString::fromUtf8(fall.hoehe));
        // Unlike the refused 59 in the test above, these sizes must not fill the other box with a
        // computed value.
        EXPECT_EQ(f.Text4->text(), QString::fromUtf8(fall.breite));
        unveraendert(5, 1, 0);
    }
    // "abc" reads 0: no input; a plain height still enlarges.
    form398 f(d, 0, {0, 0, 100, 60});
    f.Text5->setText(QStringLiteral("abc"));
    f.Command2->click();
    EXPECT_EQ(letzte().text, QStringLiteral("Keine Eingabe !"));
    // The same dialog goes on after a refusal: a height of 90 gives the width 100 * 90 / 60 = 150.
    f.Text5->setText(QStringLiteral("90"));
    f.Command2->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.Text4->text(), QStringLiteral(" 150"));
    unveraendert(5, 1, 1);
}

// Circle frame "D1 = D +": a diameter the dialog refuses never reaches D1.
TEST_F(Dialoge, CircleSumsBeyondTheLargestDiameterLeaveTheBoxAsItWas) {
    struct Fall {
        const char *zusatz;
        const char *d1; // D1 afterwards; empty: as it was
    };
    // Each addition is made to 100: 5900 reaches exactly 6000 and is accepted, 5901 gives 6001 and
    // is refused. "abc" counts as 0, so D1 becomes 100.
    const std::vector<Fall> faelle = {
        {"1e308", ""}, {"1.7e308", ""}, {"1e30", ""}, {"5901", ""}, {"5900", " 6000"}, {"abc", " 100"}, {"0", " 100"}, {"12.5", " 112.5"},
    };
    form281 f(d);
    f.show();
    QApplication::processEvents();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.zusatz);
        // One dialog serves all cases, so its boxes are set anew each time. None of the sums gives
        // 77, which makes an untouched D1 recognisable.
        f.Text1->setText(QStringLiteral(" 100"));
        f.d1->setText(QStringLiteral(" 77"));
        f.wert[1]->setText(QString::fromUtf8(fall.zusatz));
        meldungen.clear();
        // Remembered because previews pile up over the cases; only the difference shows whether
        // this press drew one.
        const size_t vorschauen = sichtbar.size();
        f.Command6->click();
        if (*fall.d1 == 0) {
            EXPECT_EQ(f.d1->text(), QStringLiteral(" 77"));
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, QStringLiteral("Durchmesser zu groß (>6000) ! Abbruch"));
            EXPECT_EQ(sichtbar.size(), vorschauen) << "no preview";
        } else {
            EXPECT_EQ(f.d1->text(), QString::fromUtf8(fall.d1));
            EXPECT_TRUE(meldungen.empty());
            // An accepted sum is previewed at once, even when the addition is 0.
            EXPECT_EQ(sichtbar.size(), vorschauen + 1);
        }
        unveraendert(5, 1, 0);
    }
}

TEST_F(Dialoge, EllipseAroundADrawingWithoutHeightOrWidthIsCentredOnItsExtents) {
    struct Fall {
        const char *name;
        Linie linie;
        QString breite, hoehe;
    };
    const std::vector<Fall> faelle = {
        {"no height", {1000, 1000, 1100, 1000}, QStringLiteral(" 100"), QStringLiteral(" 0")},
        {"no width", {-300, 40, -300, 90}, QStringLiteral(" 0"), QStringLiteral(" 50")},
    };
    for (const Fall &fall : faelle) {
        // Replaces the fixture's drawing by a single line, so the table holds no arcs of its own.
        modell = std::make_unique<editormodel::Modell>();
        d.modell = modell.get();
        editormodel::haengelinie(modell->tabelle, fall.linie);
        // The texts are copied into the functions, so they do not depend on the loop's `fall`.
        d.breite = [b = fall.breite] { return b; };
        d.hoehe = [h = fall.hoehe] { return h; };
        // The frame centre is shared between dialogs and outlives them. It is reset so that a
        // value left by an earlier case cannot make the check pass.
        rahmenmitte() = {0, 0};
        Punkt gezeigtemitte{0, 0};
        // The ellipse is in the table only while it is being previewed, so its centre has to be
        // measured here. The drawing has no arcs, hence none means there is no ellipse to measure.
        d.zeigeall = [&] {
            if (modell->tabelle.boegenanzahl == 0)
                return;
            double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
            editormodel::minmaxall(modell->tabelle, xmin, ymin, xmax, ymax, 1);
            // An ellipse is symmetric, so the middle of the extents is its centre; the line lies
            // around the same point and does not shift it.
            gezeigtemitte = {(xmin + xmax) / 2, (ymin + ymax) / 2};
        };
        form28 f(d);
        f.show();
        QApplication::processEvents();
        // Without height or width no boundary ellipse is proposed, but the centre still has to be
        // set: (1050, 1000) for the first case and (-300, 65) for the second.
        EXPECT_EQ(f.rae->text(), QString()) << fall.name;
        const Punkt mitte{(fall.linie.x1 + fall.linie.x2) / 2, (fall.linie.y1 + fall.linie.y2) / 2};
        EXPECT_EQ(rahmenmitte().x, mitte.x) << fall.name;
        EXPECT_EQ(rahmenmitte().y, mitte.y) << fall.name;
        // The empty boxes refused the opening preview.
        meldungen.clear();
        f.ra->setText(QStringLiteral("80"));
        f.rb->setText(QStringLiteral("30"));
        f.Command3->click();
        EXPECT_TRUE(meldungen.empty()) << fall.name;
        // Has a tolerance, unlike the centre above, because it is computed from the extents of 40
        // arcs.
        EXPECT_NEAR(gezeigtemitte.x, mitte.x, 1e-6) << fall.name;
        EXPECT_NEAR(gezeigtemitte.y, mitte.y, 1e-6) << fall.name;
        EXPECT_EQ(modell->tabelle.boegenanzahl, 0) << fall.name << ": the preview left the drawing";
    }
}
