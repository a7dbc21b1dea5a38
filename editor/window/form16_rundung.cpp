// Form16: the rounding panel over the drawing box, and the lock of the main window while it is open.
#include "form16.h"

#include "picturebox.h"
#include "rundungsfenster.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

namespace editorwindow {

namespace {

// Marker squares: half the edge, picture units.
constexpr double markerhalb = 3;

} // namespace

// The panel is built on the first click and kept in Frame7, and later clicks reuse it with its
// callbacks. It reaches the window only through these callbacks and the references handed to its
// constructor.
void Form16::erounds_Click() {
    if (!Frame7) {
        Rundungswirt w;
        w.meldung = [this](const std::string& t, const std::string& ti, editormodel::Symbol s) { meldung(t, ti, s); };
        w.label7 = [this](const std::string& t, bool sichtbar, bool grau) {
            // Grey is set as a style sheet, and the empty string removes it again, so each call
            // decides the colour anew.
            Label7->setStyleSheet(grau ? QStringLiteral("color: rgb(128, 128, 128)") : QString());
            Label7->setText(QString::fromStdString(t));
            Label7->setVisible(sichtbar);
            Label7->repaint();
        };
        w.label16 = [this](const std::string& t, bool sichtbar) {
            if (sichtbar)
                zeigeFortschritt(t);
            else
                verbergeFortschritt();
        };
        w.paint = [this] { paint(0); };
        w.getmima = [this] {
            double xa = 0, ya = 0;
            getmima(xa, ya);
        };
        w.sperren = [this] { sperren(); };
        w.entsperren = [this] { entsperren(); };
        // The entry is looked up on each call, and aktion returns null for an unknown name, hence
        // the test.
        w.redoaus = [this] {
            if (QAction* a = aktion(QStringLiteral("vorwaets")))
                a->setEnabled(false);
        };
        w.resetanzeige = [this] {
            Label7->hide();
            Label2->hide();
            Label3->setText(QStringLiteral("Kontrolle"));
        };
        w.marker = [this](double px, double py, int farbe) {
            // The square is centred on the given point: with px 100 and py 50 it runs from 97, 47
            // to 103, 53.
            Bild1->filledBox(px - markerhalb, py - markerhalb, px + markerhalb, py + markerhalb, farbe);
        };
        w.zaehler = [this](const std::string& l, const std::string& b) {
            wert1->setText(QString::fromStdString(l));
            wert2->setText(QString::fromStdString(b));
        };
        w.bildaktiv = [this](bool aktiv) { Bild1->setEnabled(aktiv); };
        // The panel gets the same parent as Bild1. Qt therefore deletes it along with that parent,
        // and both positions use the same coordinates.
        Frame7 = new Rundungsfenster(*modell_, zustand, rundung, programmordner, std::move(w), Bild1->parentWidget());
    }
    // Done on every click, not just the first, because a layout change may have moved the drawing
    // box since.
    Frame7->move(Bild1->pos());
    Frame7->erounds_Click();
}

// Everything is disabled first and the few controls needed are enabled afterwards; the reverse
// order would lock them again. Calls must alternate with entsperren: a second lock in a row would
// find "oinput" already disabled and record 0.
void Form16::sperren() {
    const QAction* einfuegen = aktion(QStringLiteral("oinput"));
    // Read before the loops below disable the entry. A missing entry counts as disabled and gives
    // 0.
    einfuegenaktiv = einfuegen && einfuegen->isEnabled() ? 1 : 0;
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        b->setEnabled(false);
    for (platform::PictureBox* p : findChildren<platform::PictureBox*>())
        p->setEnabled(false);
    for (QAction* a : aktionen_)
        a->setEnabled(false);
    if (Frame7) {
        // The panel's own controls, leaf by leaf (a disabled parent would disable them all).
        for (QWidget* w : {static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame7->Frame9),
                           static_cast<QWidget*>(Frame7->Check1), static_cast<QWidget*>(Frame7->Check2),
                           static_cast<QWidget*>(Frame7->Command14), static_cast<QWidget*>(Frame7->Command3),
                           static_cast<QWidget*>(Frame7->Command15), static_cast<QWidget*>(Frame7->Text1),
                           static_cast<QWidget*>(Frame7->Command8), static_cast<QWidget*>(Frame7->Command9)})
            w->setEnabled(true);
    }
    // The drawing box and its four view buttons stay usable, so the user can zoom, show all and
    // repaint while the panel is open.
    for (platform::PictureBox* p : {Bild1, Picture9, Picture1, Picture17, Picture11})
        p->setEnabled(true);
}

// Enables all buttons, picture boxes and menu entries without regard to their state before the
// lock. The exception is "oinput", whose earlier state sperren kept in einfuegenaktiv.
void Form16::entsperren() {
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        b->setEnabled(true);
    for (platform::PictureBox* p : findChildren<platform::PictureBox*>())
        p->setEnabled(true);
    for (QAction* a : aktionen_)
        a->setEnabled(true);
    // Has to follow the loop over the actions, which would otherwise enable the entry again.
    if (einfuegenaktiv != 1)
        if (QAction* a = aktion(QStringLiteral("oinput")))
            a->setEnabled(false);
}

} // namespace editorwindow
