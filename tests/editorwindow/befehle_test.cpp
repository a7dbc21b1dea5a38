// The mouse commands of the main window offscreen, driven by clicks in Bild1: arming and its checks,
// abort, delete a contour, replace an element, arc to line, move with its preview, measure, mirror,
// merge, and Undo and Redo.
#include "fenster.h"

#include "commands/befehle.h"
#include "dialoge.h"
#include "befehlsfehler.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "palette.h"
#include "picturebox.h"
#include "rundungsfenster.h"
#include "undo.h"
#include "workfile.h"
#include "zev2.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <new>

using namespace fenstertest;
using namespace editormodel;

namespace {

// The prompts are compared as whole texts, so the runs of blanks count as well. The adjacent
// literals join into one string.
const QString deltprompt = QStringLiteral("Kontur löschen: Kontur wählen   >>> Klick: Linke Maustaste <<<       "
                                          "                Abbruch   >>> Klick: Rechte Maustaste <<<");
const QString ersetzen1 = QStringLiteral("Elemente ersetzen: Zu löschendes Element wählen     >>> Klick: Linke "
                                         "Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<");
const QString ersetzen2 = QStringLiteral("Elemente ersetzen: Zu dehnendes Element wählen      >>> Klick: Linke "
                                         "Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<");

Linie linie(double x1, double y1, double x2, double y2, int16_t objekt, int16_t kontur = 0) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.objekt = objekt, l.kontur = kontur;
    return l;
}

// Closes the next modal dialog after handing it to `lies`.
void schliesseDialog(std::function<void(QDialog *)> lies) {
    // A modal dialog holds up the click that opens it, so this has to be called before that click.
    // The timer fires inside the event loop of the dialog, looks every 5 ms whether one is open,
    // and removes itself after the first. What `lies` captures by reference stays valid, because
    // the click returns only after the dialog has closed.
    auto *uhr = new QTimer;
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, lies] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        lies(dialog);
        dialog->accept();
        uhr->deleteLater();
    });
    uhr->start(5);
}

// The input box `feld` of the command dialogs, by the control name the dialog gives it.
QLineEdit *eingabe(QDialog *d, const QString &feld) {
    // The dialogs have no common way to name a field, so the type decides first and then the name.
    // An unknown pair gives a null pointer, which tippe reports as a failure.
    if (auto *s = dynamic_cast<editordialogs::form25 *>(d); s && feld == QStringLiteral("wert1"))
        return s->wert1;
    if (auto *a = dynamic_cast<editordialogs::form404 *>(d); a && feld == QStringLiteral("Text4"))
        return a->Text4;
    if (auto *v = dynamic_cast<editordialogs::form398 *>(d)) {
        if (feld == QStringLiteral("Text5"))
            return v->Text5;
        if (feld == QStringLiteral("Text4"))
            return v->Text4;
    }
    if (auto *r = dynamic_cast<editordialogs::form23 *>(d); r && feld == QStringLiteral("Text5"))
        return r->Text5;
    return nullptr;
}

void tippe(QDialog *d, const char *feld, const QString &text) {
    QLineEdit *e = eingabe(d, QString::fromLatin1(feld));
    ASSERT_NE(e, nullptr) << feld;
    e->setText(text);
}

// The handler of the button has run by the time click returns, so a test can press the same button
// again with another input. A missing button is reported without leaving the callback, so the
// dialog still gets closed afterwards.
void druecke(QDialog *d, const QString &text) {
    for (QPushButton *k : d->findChildren<QPushButton *>())
        if (k->text() == text) {
            k->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// The texts are trimmed so that a number shown with blanks around it can be looked up by its
// digits alone.
QStringList texte(QDialog *d) {
    QStringList t;
    for (QLabel *l : d->findChildren<QLabel *>())
        t << l->text().trimmed();
    for (QLineEdit *e : d->findChildren<QLineEdit *>())
        t << e->text().trimmed();
    return t;
}

// Runs each test on a shown window, since isVisible is true for a label only when its window is
// shown too. The tests place elements straight into the table, then set a view and click in model
// coordinates.
class Befehle : public Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        zeige();
    }
    // The drawing shown with the view (x from xmin to xmin + breite, 4:3).
    void sicht(double xmin, double ymin, double breite) {
        // Elements put straight into the table bypass the commands that normally refresh the
        // window, so painting, extents and the displayed counts are brought up to date by hand.
        // The width and height from getmima are not used. With (-50, -25, 300) the view covers x
        // -50 to 250 and y -25 to 200.
        f->modell().sichtfenster = {xmin, xmin + breite, ymin, ymin + breite * 0.75};
        f->paint(0);
        double b = 0, h = 0;
        f->getmima(b, h);
        f->zeigeanzahl();
    }
    // The model point in the picture units of Bild1 and its pixel.
    QPointF pixel(double wx, double wy) const {
        // A copy of the view, because ersatz2 wants pointers and this method is const. The pixel
        // holds for the view of this moment only: after a zoom the same model point lies
        // elsewhere.
        Sichtfenster s = f->modell().sichtfenster;
        double px = 0, py = 0;
        ersatz2(&px, &py, &wx, &wy, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
        return f->Bild1->toPixels(px, py);
    }
    // Press and release at the same pixel. On release the button is still named as the cause but
    // no longer counts as held, as with a real mouse. sendEvent delivers directly, so the command
    // has finished, including a dialog it opened, when this returns.
    void klick(double wx, double wy, Qt::MouseButton knopf = Qt::LeftButton) {
        const QPointF p = pixel(wx, wy);
        QMouseEvent druck(QEvent::MouseButtonPress, p, f->Bild1->mapToGlobal(p), knopf, knopf, Qt::NoModifier);
        QApplication::sendEvent(f->Bild1, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, f->Bild1->mapToGlobal(p), knopf, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(f->Bild1, &los);
    }
    void bewege(double wx, double wy) {
        const QPointF p = pixel(wx, wy);
        // No button is held during the move: the preview follows the bare pointer and is not a
        // drag.
        QMouseEvent e(QEvent::MouseMove, p, f->Bild1->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f->Bild1, &e);
    }
    void menue(const char *name) {
        QAction *a = f->aktion(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // Triggering a disabled action does nothing, which the test of arc to line makes use of.
        a->trigger();
    }
    // A square of four lines from (x0, y0) to (x1, y1), object and contour o.
    void quadrat(double x0, double y0, double x1, double y1, int16_t o) {
        // The first corner is repeated at the end, so the fourth side closes the square without
        // wrapping the index.
        const double p[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(haengelinie(t(), linie(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1], o, o)));
    }
    Elementtabelle &t() { return f->modell().tabelle; }
    int16_t undoanzahl() { return f->modell().undo.undoanzahl; }
    bool undoAn() { return f->aktion(QStringLiteral("undos"))->isEnabled(); }
    bool redoAn() { return f->aktion(QStringLiteral("vorwaets"))->isEnabled(); }
};

// The drawing is empty at first. A command whose check fails must leave the window as it was, with
// the earlier command still armed; depending on the command, the refusal shows a message or stays
// silent.
TEST_F(Befehle, ArmingChecksPromptsAndAbort) {
    menue("hori");
    EXPECT_EQ(f->zustand.befehlsmodus, 131) << "the move entries check nothing";
    EXPECT_EQ(f->Label7->text(), editorwindow::befehle::armierprompt(QStringLiteral("hori")));
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Verschieben: Objekt wählen    >>>")));
    EXPECT_TRUE(editorwindow::befehle::armierprompt(QStringLiteral("mouesd"))
                    .startsWith(QStringLiteral("Verschieben: Objekt wählen     >>>")));

    menue("delobj");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Keine Grafikelemente vorhanden !"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Exit"));
    EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::information);
    EXPECT_EQ(f->zustand.befehlsmodus, 131) << "the armed command stays";
    EXPECT_TRUE(f->Label7->isVisible());
    menue("lefta");
    EXPECT_EQ(meldungen.size(), 1u) << "silent check";
    menue("mittiga");
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Zwei Objekte erforderlich !"));
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Info"));

    // The fixture drawing has four lines in object 1 and an arc in object 2. Giving the lines the
    // number 2 leaves one single object, so the check for two objects fails although there are
    // elements enough.
    fixturzeichnung();
    for (int i = 0; i < 4; ++i)
        t().linien[i].objekt = 2; // one object only
    sicht(-50, -25, 300);
    menue("join");
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[2].text, QStringLiteral("Zwei Objekte erforderlich !"));

    menue("delt");
    EXPECT_EQ(f->Label7->text(), deltprompt);
    EXPECT_EQ(f->zustand.objekt1, -1);
    // The width is remembered because a right click can also zoom out. While a command is armed it
    // must abort only; the left click that follows, with no command left, halves the width.
    const double breite = f->modell().sichtfenster.xmax - f->modell().sichtfenster.xmin;
    klick(300, 300, Qt::RightButton);
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "a right click aborts";
    EXPECT_FALSE(f->Label7->isVisible());
    EXPECT_DOUBLE_EQ(f->modell().sichtfenster.xmax - f->modell().sichtfenster.xmin, breite);
    klick(50, 50);
    EXPECT_DOUBLE_EQ(f->modell().sichtfenster.xmax - f->modell().sichtfenster.xmin, breite / 2)
        << "no command: a left click zooms in";
}

// A click on one side of the square deletes the whole contour 0, but not the arc. The picked side
// only serves to find the contour.
TEST_F(Befehle, DeleteAContourThenUndoAndRedo) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("delt");
    klick(50, 0);
    EXPECT_EQ(t().linienanzahl, 0) << "every line of contour 0";
    EXPECT_EQ(t().boegenanzahl, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 1"));
    EXPECT_EQ(f->zustand.befehlsmodus, 13) << "stays armed";
    EXPECT_EQ(f->Label7->text(), deltprompt);
    EXPECT_EQ(undoanzahl(), 1);
    EXPECT_TRUE(undoAn());

    // This point lies above the view, which ends at y 200, so there is nothing to hit.
    klick(200, 400);
    EXPECT_EQ(t().boegenanzahl, 1) << "nothing under the pointer";

    menue("undos");
    EXPECT_EQ(t().linienanzahl, 4);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "undo resets the command";
    // There was just one snapshot, so after one step back undo is exhausted and redo becomes
    // available; the redo turns both round again.
    EXPECT_FALSE(undoAn());
    EXPECT_TRUE(redoAn());
    menue("vorwaets");
    EXPECT_EQ(t().linienanzahl, 0);
    EXPECT_FALSE(redoAn());
    EXPECT_TRUE(undoAn());
}

// Two picks make one replacement: first the element to delete, then the one to stretch. After each
// outcome, good or bad, the command is back at the first pick, so the test can go on without
// arming it again.
TEST_F(Befehle, ReplaceAnElementWithBothMessages) {
    ASSERT_TRUE(haengelinie(t(), linie(0, 0, 10, 0, 1)));    // to delete
    ASSERT_TRUE(haengelinie(t(), linie(10, 0, 10, 50, 1)));  // to stretch
    ASSERT_TRUE(haengelinie(t(), linie(40, 40, 70, 40, 2))); // apart
    sicht(-10, -10, 100);
    menue("elementrep");
    EXPECT_EQ(f->zustand.befehlsmodus, 44);
    klick(4, 0);
    EXPECT_EQ(f->zustand.wahlelement1, 0);
    EXPECT_EQ(f->Label7->text(), ersetzen2);
    EXPECT_TRUE(farbebei(4, 0, platform::paletteColor(7))) << "the first pick highlighted";
    // (5, 0) lies on the same line as (4, 0). This is refused before a snapshot is taken, unlike
    // the missing connection below, which leaves one step in the history.
    klick(5, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Gleiches Element !"));
    EXPECT_EQ(f->Label7->text(), ersetzen1);
    EXPECT_EQ(undoanzahl(), 0);

    klick(4, 0);
    klick(55, 40);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Keine Verbindung !"));
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Info"));
    EXPECT_EQ(t().linienanzahl, 3) << "nothing changed";
    EXPECT_EQ(undoanzahl(), 1) << "the snapshot stays the newest step";
    EXPECT_EQ(f->Label7->text(), ersetzen1);

    klick(4, 0);
    klick(10, 30);
    EXPECT_EQ(meldungen.size(), 2u);
    ASSERT_EQ(t().linienanzahl, 2);
    // The deleted line has moved up the rest, so the stretched one is now index 0. It runs between
    // (0, 0) and (10, 50); taking the minimum of both ends leaves open which of them is stored
    // first.
    const Linie &l = t().linien[0];
    EXPECT_NEAR(std::min(l.y1, l.y2), 0, 1e-9);
    EXPECT_NEAR(std::min(l.x1, l.x2), 0, 1e-9) << "stretched to the far end of the deleted line";
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 2"));
    EXPECT_EQ(f->zustand.befehlsmodus, 44) << "stays armed at the first pick";
    EXPECT_EQ(f->zustand.ersetzschritt, 0);
}

TEST_F(Befehle, ArcToLine) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("bogtoline");
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "disabled until the corner-rounding panel unlocks the menus";
    // Enabled by hand, so that the command can be tested without opening the panel.
    f->aktion(QStringLiteral("bogtoline"))->setEnabled(true);
    menue("bogtoline");
    klick(50, 0);
    EXPECT_EQ(t().linienanzahl, 4) << "a line only repaints";
    EXPECT_EQ(undoanzahl(), 0);
    // The lowest point of the arc. The new line is its chord from (20, 150) to (80, 150), appended
    // behind the four lines, and it takes over the object number 2.
    klick(50, 120);
    ASSERT_EQ(t().linienanzahl, 5);
    EXPECT_EQ(t().boegenanzahl, 0);
    const Linie &l = t().linien[4];
    EXPECT_NEAR(l.x1, 20, 1e-9);
    EXPECT_NEAR(l.y1, 150, 1e-9);
    EXPECT_NEAR(l.x2, 80, 1e-9);
    EXPECT_EQ(l.objekt, 2);
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f->zustand.befehlsmodus, 45);
    EXPECT_EQ(undoanzahl(), 1);
    menue("undos");
    EXPECT_EQ(t().boegenanzahl, 1);
}

// The split needs a library that is loaded at run time. When it can't be loaded, the command must
// give a message and leave drawing and history alone, and it must work again as soon as the
// library is there.
TEST_F(Befehle, SplitALineOnlyWithItsGeometryLibrary) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    f->aktion(QStringLiteral("trennel"))->setEnabled(true);
    menue("trennel");
    ASSERT_EQ(f->zustand.befehlsmodus, 49);
    geomlib::setzebibliothek(datei(QStringLiteral("fehlt.so")).toStdString());
    klick(50, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Trennung nicht möglich - ")));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(t().linienanzahl, 4) << "nothing split";
    EXPECT_EQ(undoanzahl(), 0);
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    klick(50, 0);
    // Reset before the checks, because a failing ASSERT leaves the function at once and would skip
    // a reset placed at the end.
    geomlib::setzebibliothek({});
    EXPECT_EQ(meldungen.size(), 1u);
    ASSERT_EQ(t().linienanzahl, 5);
    EXPECT_NEAR(t().linien[0].x2, t().linien[4].x1, 1e-9) << "the new part starts where the old one ends";
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 5"));
    EXPECT_EQ(undoanzahl(), 1);
    EXPECT_EQ(f->zustand.befehlsmodus, 49) << "stays armed";
}

TEST_F(Befehle, MoveAnObjectWithThePreviewAndUndoIt) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("verti");
    klick(200, 200);
    EXPECT_EQ(f->zustand.klickschritt, 0) << "nothing hit: still waiting for the grab";
    // Grabs object 1 at its right side at height 20. This grab point is what the later positions
    // are measured from, not the corner of the object.
    klick(100, 20);
    EXPECT_EQ(f->zustand.schiebeobjekt, 1);
    EXPECT_EQ(f->zustand.klickschritt, 1);
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Objekt platzieren   >>>")));

    // 70 - 20 = 50 upwards; the 60 to the side are dropped for a vertical move. The table must
    // still show the old position after the preview, or each movement of the mouse would add to
    // the one before.
    bewege(160, 70);
    EXPECT_DOUBLE_EQ(t().linien[0].y1, 0) << "the preview shifts back";
    EXPECT_TRUE(farbebei(50, 50, platform::paletteColor(7), 2)) << "bottom side drawn 50 higher";
    EXPECT_FALSE(farbebei(50, 0, platform::paletteColor(0), 0));

    // 50 - 20 = 30 upwards. The tolerance of 1 allows for the picks being positions in the
    // picture.
    klick(135, 50);
    EXPECT_NEAR(t().linien[0].y1, 30, 1.0) << "vertical: only the height changes";
    EXPECT_DOUBLE_EQ(t().linien[0].x1, 0);
    EXPECT_DOUBLE_EQ(t().boegen[0].my, 150) << "the other object stays";
    EXPECT_EQ(f->zustand.befehlsmodus, 131) << "armed again";
    EXPECT_EQ(f->zustand.befehlsart, 1);
    EXPECT_EQ(f->Label7->text(), editorwindow::befehle::armierprompt(QStringLiteral("verti")));
    EXPECT_EQ(undoanzahl(), 1);

    menue("undos");
    EXPECT_DOUBLE_EQ(t().linien[0].y1, 0);

    // An abort while grabbed leaves the object where it was.
    menue("mouesd");
    // Here the move is free in both directions. The right click comes after a preview, so it also
    // shows that the preview leaves nothing behind in the table.
    klick(100, 20);
    bewege(150, 80);
    klick(150, 80, Qt::RightButton);
    EXPECT_DOUBLE_EQ(t().linien[0].x1, 0);
    EXPECT_EQ(f->zustand.befehlsmodus, 0);
}

TEST_F(Befehle, MeasureADistance) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("distance");
    klick(200, 250);
    EXPECT_EQ(f->zustand.klickschritt, 0) << "empty space is ignored";
    klick(0, 0);
    EXPECT_EQ(f->zustand.klickschritt, 1);
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Distanz messen: 2.Punkt wählen    >>>")));
    QStringList gezeigt;
    bool linie = false;
    // The colour is looked up while the dialog is open, because the measuring line is only
    // promised for that time. The results are kept in the two variables and checked after the
    // click has returned.
    schliesseDialog([&](QDialog *d) {
        gezeigt = texte(d);
        linie = farbebei(50, 50, platform::paletteColor(3), 1);
    });
    // From (0, 0) to (100, 100): 100 in each direction, the square root of 20000 = 141.4214 as the
    // distance, and 45 degrees.
    klick(100, 100);
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("100"))) << gezeigt.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("141.4214"))) << gezeigt.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("45"))) << gezeigt.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linie) << "the cyan line while the dialog is open";
    EXPECT_EQ(f->zustand.befehlsmodus, 134);
    EXPECT_EQ(f->zustand.klickschritt, 0);
    EXPECT_EQ(f->Label7->text(), editorwindow::befehle::armierprompt(QStringLiteral("distance")));
    // Measuring changes nothing, so it must not take an undo step.
    EXPECT_EQ(undoanzahl(), 0);
}

// The extents reach from x 0 to 10, so x becomes 10 - x: 2 turns into 8 and 0 into 10. An angle a
// becomes 180 - a with the ends swapped, so 0 to 90 becomes 90 to 180. The centre of the arc at x
// 5 lies on the axis.
TEST_F(Befehle, MirrorLeftRight) {
    ASSERT_TRUE(haengelinie(t(), linie(0, 0, 10, 0, 1)));
    ASSERT_TRUE(haengelinie(t(), linie(2, 0, 2, 10, 1)));
    Bogen b;
    b.mx = 5, b.my = 0, b.radius = 3, b.startwinkel = 0, b.endwinkel = 90, b.objekt = 1;
    ASSERT_TRUE(haengebogen(t(), b));
    sicht(-10, -10, 40);
    menue("fliph");
    klick(2, 6);
    EXPECT_DOUBLE_EQ(t().linien[1].x1, 8) << "x 2 maps to x 8";
    EXPECT_DOUBLE_EQ(t().linien[0].x1, 10);
    EXPECT_DOUBLE_EQ(t().boegen[0].startwinkel, 90);
    EXPECT_DOUBLE_EQ(t().boegen[0].endwinkel, 180);
    EXPECT_EQ(f->zustand.befehlsmodus, 139) << "armed again";
    EXPECT_EQ(f->Label7->text(), editorwindow::befehle::armierprompt(QStringLiteral("fliph")));
    EXPECT_EQ(undoanzahl(), 1);
    menue("undos");
    EXPECT_DOUBLE_EQ(t().linien[1].x1, 2);
}

TEST_F(Befehle, MergeTwoObjects) {
    // Two squares of side 10, the second moved by (5, 5), with the objects 1 and 2 and the
    // contours 0 and 1. They overlap from (5, 5) to (10, 10).
    for (int16_t o = 0; o < 2; ++o) {
        const double x = o * 5, y = o * 5;
        const double p[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(haengelinie(t(), linie(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1], o + 1, o)));
    }
    sicht(-5, -5, 30);
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    menue("join");
    EXPECT_EQ(f->zustand.befehlsmodus, 138);
    klick(0, 3);
    EXPECT_EQ(f->zustand.objekt1, 1);
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Verschmelzen: 2.Objekt wählen    >>>")));
    klick(0, 4);
    EXPECT_EQ(f->zustand.klickschritt, 1) << "the first object again: still waiting";
    klick(15, 12);
    geomlib::setzebibliothek("");
    // The outline of the union has eight corners, so there are as many lines as before. The count
    // alone would not show a merge; the common object number and the displayed number of objects
    // do.
    EXPECT_EQ(t().linienanzahl, 8);
    for (int32_t i = 0; i < t().linienanzahl; ++i)
        EXPECT_EQ(t().linien[i].objekt, t().linien[0].objekt);
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 1"));
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "one object left: not armed again";
    EXPECT_FALSE(f->Label7->isVisible());
    EXPECT_EQ(undoanzahl(), 1);
    EXPECT_TRUE(meldungen.empty());
    menue("undos");
    EXPECT_EQ(t().linienanzahl, 8);
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 2"));
}

TEST_F(Befehle, UndoAndRedoOfAMergeShowTheDrawingTheyRestored) {
    // A frame with a smaller object inside it, and one more object beside them, away from the origin:
    // the merge moves the drawing to the origin, its union is the frame, and the size stays.
    quadrat(300, 200, 400, 300, 1);
    // With three objects one is left beside the merged one, so more than one object remains. The
    // inner square disappears in the union: 12 lines become 4 + 4 = 8.
    quadrat(340, 240, 360, 260, 2);
    quadrat(420, 200, 440, 220, 3);
    sicht(280, 180, 200);
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    menue("join");
    klick(300, 250);
    klick(340, 250);
    geomlib::setzebibliothek("");
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].text.toStdString();
    ASSERT_EQ(t().linienanzahl, 8);
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 2"));
    // The frame started at (300, 200), so the drawing moves by (-300, -200): its left side at
    // (300, 250) is now at (0, 50), and the side at (440, 210) of the third object at (140, 10).
    EXPECT_TRUE(farbebei(0, 50, platform::paletteColor(0)));

    menue("undos");
    EXPECT_EQ(t().linienanzahl, 12);
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 3"));
    // The colours are read from the picture, not from the table. Undo must therefore also bring
    // back a view in which the restored drawing can be seen, although the merge had moved it to
    // the origin.
    EXPECT_TRUE(farbebei(300, 250, platform::paletteColor(0))) << "the frame where it was";
    EXPECT_TRUE(farbebei(340, 250, platform::paletteColor(0))) << "the object inside it";
    EXPECT_TRUE(farbebei(440, 210, platform::paletteColor(0))) << "the one beside";

    menue("vorwaets");
    EXPECT_EQ(t().linienanzahl, 8);
    EXPECT_TRUE(farbebei(0, 50, platform::paletteColor(0))) << "the union at the origin";
    EXPECT_TRUE(farbebei(140, 10, platform::paletteColor(0)));
}

TEST_F(Befehle, RefusedMergeAndSubtractionLeaveTheDrawingAndTheHistory) {
    struct Fall {
        const char *befehl;
        double zweiter[4]; // the second square: x0, y0, x1, y1
        QString meldung;
    };
    // The first square is x 20 to 30 and y 10 to 20. The second one stands, in this order, apart
    // from it, touching it at the corner (30, 20) only, wholly inside it, and along its right
    // side.
    const std::vector<Fall> faelle = {
        {"join", {50, 10, 60, 20}, QStringLiteral("Verschmelzen nicht möglich - Keine eindeutige Überschneidung !")},
        {"join", {30, 20, 40, 30}, QStringLiteral("Verschmelzen nicht möglich !")},
        {"subob", {23, 13, 27, 17}, QStringLiteral("Subtraktion nicht möglich !")},
        {"subob", {30, 10, 40, 20}, QStringLiteral("Ausführung nicht möglich ! Kontur überlappt. Verschieben Sie ein Objekt.")},
    };
    // Compares the coordinates exactly, without tolerance: a refused command must not even move
    // the drawing there and back with rounding. Arcs are compared by number only, as the squares
    // have none.
    const auto gleich = [](const Elementtabelle &a, const Elementtabelle &b) {
        if (a.linienanzahl != b.linienanzahl || a.boegenanzahl != b.boegenanzahl)
            return false;
        for (int32_t i = 0; i < a.linienanzahl; ++i)
            if (a.linien[i].x1 != b.linien[i].x1 || a.linien[i].y1 != b.linien[i].y1 ||
                a.linien[i].x2 != b.linien[i].x2 || a.linien[i].y2 != b.linien[i].y2)
                return false;
        return true;
    };
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.meldung.toStdString());
        // The cases share one window, so drawing, history and messages are cleared before each of
        // them.
        loescheall(f->modell());
        undoreset(f->modell());
        meldungen.clear();
        // An earlier edit: the first square alone, then the second one added.
        quadrat(20, 10, 30, 20, 1);
        Elementtabelle allein;
        kopieretabelle(t(), allein);
        // The snapshot holds the first square alone. It is the single step that has to be in the
        // history after the refusal, neither pushed out nor joined by one of the refused command.
        undosave(f->modell());
        quadrat(fall.zweiter[0], fall.zweiter[1], fall.zweiter[2], fall.zweiter[3], 2);
        Elementtabelle vorher;
        kopieretabelle(t(), vorher);
        sicht(0, 0, 80);

        menue(fall.befehl);
        klick(20, 15);
        // The middle of the right side of the second square, for the third case (27, 15). The
        // first click takes the left side of the first square.
        klick(fall.zweiter[2], (fall.zweiter[1] + fall.zweiter[3]) / 2);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, fall.meldung);
        EXPECT_TRUE(gleich(t(), vorher)) << "the drawing stays where it was";
        EXPECT_EQ(undoanzahl(), 1);
        EXPECT_EQ(f->modell().undo.undoposition, 0);
        EXPECT_EQ(f->modell().undo.undobenutzt, 0);
        EXPECT_TRUE(undoAn());
        EXPECT_FALSE(redoAn()) << "no redo step";

        // The next edit keeps the history: two steps back reach the earlier drawings.
        undosave(f->modell());
        // A snapshot of both squares was taken just before this third one is drawn. The first step
        // back must therefore give both squares, the second the first square alone.
        quadrat(0, 50, 5, 55, 3);
        menue("undos");
        EXPECT_TRUE(gleich(t(), vorher));
        menue("undos");
        EXPECT_TRUE(gleich(t(), allein));
    }
    geomlib::setzebibliothek("");
}

// Each of the two commands is made to fail at its named point with two kinds of exception, one
// from the standard library and one of the program. Both must end in a critical message and not
// leave the event handler.
TEST_F(Befehle, AFailureInsideMergeOrSubtractionTakesItsSnapshotBackAndLeavesTheWindowUsable) {
    struct Fall {
        const char *befehl;
        const char *punkt;
        std::function<void()> wurf;
        std::string was;
    };
    const std::vector<Fall> faelle = {
        {"join", "verschmelzen", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"join", "verschmelzen", [] { throw workfile::WorkFileError("Fehler beim Dateizugriff"); }, "Fehler beim Dateizugriff"},
        {"subob", "subtraktion", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"subob", "subtraktion", [] { throw workfile::WorkFileError("Fehler beim Dateizugriff"); }, "Fehler beim Dateizugriff"},
    };
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.befehl) + " " + fall.was);
        loescheall(f->modell());
        undoreset(f->modell());
        meldungen.clear();
        quadrat(20, 10, 30, 20, 1);
        // The two squares overlap properly, so the command passes its own checks and gets as far
        // as the point of failure.
        quadrat(25, 12, 35, 18, 2);
        Elementtabelle vorher;
        kopieretabelle(t(), vorher);
        sicht(0, 0, 80);

        const quenzel::Pruefwurf wurf(fall.punkt, fall.wurf);
        menue(fall.befehl);
        klick(20, 15);
        klick(35, 15);
        // Shows that the failure did happen, once. Without this a command that gave up earlier
        // could pass for a handled exception.
        EXPECT_EQ(wurf.erreicht(), 1);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
        EXPECT_EQ(meldungen[0].text.toStdString(), quenzel::unerwartetertext(fall.was));
        EXPECT_FALSE(f->Label7->isVisible() && f->Label7->text().contains(QStringLiteral("Schritt")));
        // The command takes its snapshot before the work, so after the failure that step has to be
        // removed again; undo would otherwise offer a step that changes nothing.
        EXPECT_EQ(undoanzahl(), 0) << "the history as before the command";
        EXPECT_FALSE(undoAn());
        bedienbarmit(vorher);
    }
    geomlib::setzebibliothek("");
}

TEST_F(Befehle, DeleteCopyCutAndPasteObjects) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("delobj");
    // Hits the arc, which is alone in object 2, so the four lines stay.
    klick(50, 120);
    EXPECT_EQ(t().boegenanzahl, 0);
    EXPECT_EQ(t().linienanzahl, 4);
    EXPECT_EQ(f->zustand.befehlsmodus, 142) << "stays armed";
    EXPECT_EQ(undoanzahl(), 1);
    menue("undos");
    ASSERT_EQ(t().boegenanzahl, 1);

    EXPECT_FALSE(f->aktion(QStringLiteral("oinput"))->isEnabled());
    menue("ocopy");
    klick(50, 0);
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "idle after copying";
    EXPECT_FALSE(f->Label7->isVisible());
    EXPECT_EQ(t().linienanzahl, 4);
    // Paste becomes available only through a copy. The click took object 1 with its four lines, so
    // pasting gives 4 + 4 = 8 lines and a third object.
    EXPECT_TRUE(f->aktion(QStringLiteral("oinput"))->isEnabled());
    menue("oinput");
    EXPECT_EQ(t().linienanzahl, 8) << "pasted beside the drawing";
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 3"));
    EXPECT_EQ(undoanzahl(), 1) << "a snapshot before pasting, in a history cleared after the step back";
    EXPECT_TRUE(undoAn());

    menue("obcut");
    klick(f->modell().sichtfenster.xmin, f->modell().sichtfenster.ymin); // nothing there
    EXPECT_EQ(f->zustand.befehlsmodus, 143);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The place of the arc is taken from the table as it stands after the paste, and not assumed.
    // The middle between its ends, moved down by its radius 30, is its lowest point: for the ends
    // (20, 150) and (80, 150) that is (50, 120).
    bogenanfang(t().boegen[0], x1, y1);
    bogenende(t().boegen[0], x2, y2);
    klick((x1 + x2) / 2, std::min(y1, y2) - 30);
    EXPECT_EQ(t().boegenanzahl, 0) << "the arc cut out";
    EXPECT_EQ(f->zustand.befehlsmodus, 0);
    EXPECT_EQ(f->zustand.befehlsart, 0);
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 0"));
}

TEST_F(Befehle, ConnectingBridgeThroughItsDialog) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    // A width of 0.1 is refused with a message while the dialog stays open, so the same visit can
    // correct it to 2 and draw. The callback must be in place before the menu entry opens the
    // dialog.
    schliesseDialog([](QDialog *d) {
        tippe(d, "wert1", QStringLiteral("0.1"));
        druecke(d, QStringLiteral("Zeichnen"));
        tippe(d, "wert1", QStringLiteral("2"));
        dynamic_cast<editordialogs::form25 *>(d)->Option1[1]->setChecked(true); // "Vertikal"
        druecke(d, QStringLiteral("Zeichnen"));
    });
    menue("rectangle");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Wert zu klein ! Minimum 0.15"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Abbruch"));
    EXPECT_EQ(f->zustand.befehlsmodus, 134);
    // Mode 134 is shared with measuring and with placing at a distance; befehlsart tells them
    // apart.
    EXPECT_EQ(f->zustand.befehlsart, 10000);
    EXPECT_DOUBLE_EQ(f->zustand.verbindungsbreite, 2);
    klick(10, 10);
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Verbindungssteg einzeichnen: 2.Punkt")));
    // A vertical bridge ignores the x of the second click: it runs from (10, 10) to (10, 30). The
    // four lines of the drawing are followed by the caps at 4 and 5 and the sides at 6 and 7,
    // which lie 1 to the left and right of x 10.
    klick(40, 30);
    ASSERT_EQ(t().linienanzahl, 8) << "two caps, then two sides";
    const Linie &a = t().linien[6], &b = t().linien[7];
    EXPECT_NEAR(std::min(a.x1, b.x1), 9, 1e-6) << "vertical: from (10, 10) to (10, 30)";
    EXPECT_NEAR(std::max(a.x1, b.x1), 11, 1e-6);
    EXPECT_NEAR(a.x1, a.x2, 1e-9);
    // The length is checked against the second click as the program recorded it, so the tolerance
    // can be far smaller than a pixel.
    EXPECT_NEAR(std::fabs(a.y2 - a.y1), std::fabs(f->zustand.klickpunkt2.y - 10), 1e-9);
    EXPECT_EQ(f->zustand.befehlsmodus, 134) << "stays armed for the next bridge";
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Verbindungssteg einzeichnen: 1.Punkt")));
    EXPECT_EQ(undoanzahl(), 1);

    // Vertical with the second click level with the first: no length, refused.
    klick(60, 10);
    klick(80, 10);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Verbindungssteg abgebrochen - Steglänge < 0.02 !"));
    EXPECT_EQ(t().linienanzahl, 8) << "nothing appended";
    EXPECT_EQ(undoanzahl(), 1) << "no undo step";
    EXPECT_EQ(f->zustand.befehlsmodus, 134) << "still armed";
    EXPECT_EQ(f->zustand.klickschritt, 0);
}

// The first click names the object that stays, the second the one that moves. The distance counts
// between the two picked points: they are 120 apart and shall be 200, so the arc rises by 80 and
// its centre goes from 150 to 230.
TEST_F(Befehle, PlaceVerticallyAtADistance) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    menue("vertic");
    klick(50, 0);
    EXPECT_EQ(f->zustand.objekt1, 1);
    EXPECT_TRUE(f->Label7->text().startsWith(QStringLiteral("Objekt platzieren: Bewegliches Objekt wählen")));
    QStringList gezeigt;
    schliesseDialog([&](QDialog *d) {
        gezeigt = texte(d);
        tippe(d, "Text4", QStringLiteral("200"));
        druecke(d, QStringLiteral("Ausführen"));
    });
    klick(50, 120);
    const double dy = f->zustand.klickpunkt2.y; // as picked, near 120
    EXPECT_NEAR(t().boegen[0].my, 150 + 200 - (120 - 0), 1.0) << gezeigt.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(std::isfinite(dy));
    EXPECT_EQ(f->zustand.befehlsmodus, 134) << "armed again";
    EXPECT_EQ(f->zustand.befehlsart, 1);
    EXPECT_EQ(f->zustand.markobjekt, -1);
    EXPECT_EQ(undoanzahl(), 1) << "one snapshot for the whole dialog";
    menue("undos");
    EXPECT_DOUBLE_EQ(t().boegen[0].my, 150);
}

TEST_F(Befehle, DimensionsResizeAndRotate) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    QStringList gezeigt;
    menue("odimens");
    schliesseDialog([&](QDialog *d) { gezeigt = texte(d); });
    klick(50, 0);
    // The square is 100 wide and 100 high, so the number must appear twice.
    EXPECT_EQ(gezeigt.count(QStringLiteral("100")), 2) << gezeigt.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->zustand.befehlsmodus, 14) << "armed again";

    f->aktion(QStringLiteral("enlarge"))->setEnabled(true);
    menue("enlarge");
    // Filling in both sizes is refused, because the object keeps its proportions and one size
    // fixes the other. With one field emptied the same button works.
    schliesseDialog([](QDialog *d) {
        tippe(d, "Text5", QStringLiteral("200"));
        tippe(d, "Text4", QStringLiteral("200"));
        druecke(d, QStringLiteral("Objekt vergrößern"));
        tippe(d, "Text4", QString());
        druecke(d, QStringLiteral("Objekt vergrößern"));
    });
    klick(50, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Bitte nur eine neue Höhe oder eine neue Breite eingeben !"));
    // The centre is (50, 50) and the factor 200 / 100 = 2, so the corner (100, 0) goes to (150,
    // -50).
    EXPECT_DOUBLE_EQ(t().linien[1].x1, 150) << "the square doubled about the centre of its extents";
    EXPECT_DOUBLE_EQ(t().linien[1].y1, -50);
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "idle";
    EXPECT_EQ(undoanzahl(), 1);

    menue("rot");
    // 400 lies outside the permitted -360 to 360 and is refused without closing the dialog; 180 is
    // then carried out.
    schliesseDialog([](QDialog *d) {
        tippe(d, "Text5", QStringLiteral("400"));
        druecke(d, QStringLiteral("Drehen"));
        tippe(d, "Text5", QStringLiteral("180"));
        druecke(d, QStringLiteral("Drehen"));
    });
    klick(50, 120);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Gradzahl ändern (-360 to 360)."));
    // The arc reaches from y 120 to 150, so its extents are centred at 135, and half a turn takes
    // the centre of the arc from 150 to 2 * 135 - 150 = 120.
    EXPECT_NEAR(t().boegen[0].my, 120, 1e-9) << "turned about the centre of its extents";
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "idle";
    // One step for resizing and one for turning. The refused inputs before them must not add any.
    EXPECT_EQ(undoanzahl(), 2);
}

TEST_F(Befehle, NewClearsAfterTheQuestion) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    // Puts a step into the history, so that the count of 0 at the end shows that it was cleared
    // together with the drawing.
    undosave(f->modell());
    antworte(QStringLiteral("N"));
    menue("new");
    EXPECT_EQ(t().linienanzahl, 4);
    antworte(QStringLiteral("J"));
    menue("new");
    EXPECT_EQ(t().linienanzahl, 0);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 0"));
    EXPECT_EQ(undoanzahl(), 0);
    EXPECT_FALSE(undoAn());
}

TEST_F(Befehle, CornerSelectionSnapsToEndsOrZooms) {
    fixturzeichnung();
    sicht(-50, -25, 300);
    Modell &m = f->modell();
    menue("erounds"); // the rounding panel: every corner found and selected
    ASSERT_NE(f->Frame7, nullptr);
    ASSERT_EQ(f->zustand.rundpanel, 1);
    int32_t ecke = -1;
    // The corner is looked up by its coordinates, so the test does not depend on the order in
    // which the corners were found.
    for (int32_t i = 0; i < m.eckenanzahl; ++i)
        if (std::fabs(m.eckenliste[i].x - 100) < 1e-9 && std::fabs(m.eckenliste[i].y - 100) < 1e-9)
            ecke = i;
    ASSERT_GE(ecke, 0) << "the square's corner at (100, 100)";
    EXPECT_EQ(m.eckenliste[ecke].wahl, 1);
    f->Frame7->Command3->click(); // "Ecke"
    ASSERT_EQ(f->zustand.befehlsmodus, 344);
    // With a view 300 wide the catch radius is 300 / 80 = 3.75. The click is about 1.41 from the
    // corner and takes it out of the selection; the later one at 300 / 40 = 7.5 is too far away
    // and zooms in instead.
    klick(101, 101);
    EXPECT_EQ(m.eckenliste[ecke].wahl, 0) << "within a eightieth of the view width of an end: toggled";
    const double breite = m.sichtfenster.xmax - m.sichtfenster.xmin;
    klick(100 + breite / 40, 100);
    EXPECT_EQ(m.eckenliste[ecke].wahl, 0);
    EXPECT_DOUBLE_EQ(m.sichtfenster.xmax - m.sichtfenster.xmin, breite / 2) << "nothing snapped: zoom in";
    klick(100, 100, Qt::RightButton);
    EXPECT_EQ(f->zustand.befehlsmodus, 344) << "no abort while the panel is open";
    // The view had been halved to 150 and is now 330 wide, so one right click widens it by the
    // factor 2.2.
    EXPECT_DOUBLE_EQ(m.sichtfenster.xmax - m.sichtfenster.xmin, breite * 1.1) << "zoom out about the pointer";
    f->Frame7->Command9->click(); // "Exit"
}

// With nothing drawn the abort still has to work, but the zoom by left or right click must not, as
// there is nothing to look at. Both zoom clicks come after the abort, when no command is armed
// that could take them.
TEST_F(Befehle, RightClickAbortsEvenOnAnEmptyDrawing) {
    menue("mouesd");
    ASSERT_TRUE(f->Label7->isVisible());
    klick(10, 10, Qt::RightButton);
    EXPECT_EQ(f->zustand.befehlsmodus, 0);
    EXPECT_FALSE(f->Label7->isVisible());
    const double breite = f->modell().sichtfenster.xmax - f->modell().sichtfenster.xmin;
    klick(10, 10);
    klick(10, 10, Qt::RightButton);
    EXPECT_DOUBLE_EQ(f->modell().sichtfenster.xmax - f->modell().sichtfenster.xmin, breite) << "no zoom either";
}

} // namespace
