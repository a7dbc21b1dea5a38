// form28 "Ellipsen -  Rahmen": one or two ellipses of 40 arcs around the drawing.
#include "dialoge.h"
#include "dialoghilfe.h"

#include "geometrie.h"
#include "wache.h"
#include "konturanalyse.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace editordialogs {

namespace {

// The boundary ellipse starts through the corners of the extents, enlarged by 1 %.
const double startfaktor = std::sqrt(2.0) * 0.5 * 1.01;

} // namespace

// Holds one value for the whole run, shared by every form28: Form_Activate writes the boundary
// axes here and Command1_Click reads them back. The reference lets a caller assign the pair
// directly.
Punkt &ellipsenachsen() {
    static Punkt achsen;
    return achsen;
}

form28::form28(const Fensterdienste &d) : QDialog(d.fenster), d_(d) {
    setWindowTitle(QStringLiteral("Ellipsen -  Rahmen"));
    auto *haupt = new QVBoxLayout(this);
    // The dialog is the parent of each group box, and the box owns the returned grid. Capturing by
    // reference is fine because the lambda is called only inside the constructor.
    const auto gruppe = [&](const QString &titel) {
        auto *g = new QGroupBox(titel, this);
        haupt->addWidget(g);
        return new QGridLayout(g);
    };
    QGridLayout *u = gruppe(QStringLiteral("Umgrenzung: Ellipse "));
    rae = feld(u, 0, 0, QStringLiteral("ra:"));
    rbe = feld(u, 1, 0, QStringLiteral("rb:"));
    QGridLayout *e1 = gruppe(QStringLiteral("Ellipse 1: Eingabe"));
    ra = feld(e1, 0, 0, QStringLiteral("ra1:"));
    rb = feld(e1, 1, 0, QStringLiteral("rb1:"));
    QGridLayout *w1 = gruppe(QStringLiteral("Ellipse 1: Werte berechnen"));
    add1 = feld(w1, 0, 0, QStringLiteral("ra1 = ra +"));
    add2 = feld(w1, 1, 0, QStringLiteral("rb1 = rb +"));
    Command5 = knopf(w1, 0, 2, QStringLiteral("ra1"));
    Command6 = knopf(w1, 1, 2, QStringLiteral("rb1"));
    QGridLayout *e2 = gruppe(QStringLiteral("Ellipse 2: Eingabe"));
    ra2 = feld(e2, 0, 0, QStringLiteral("ra2:"));
    rb2 = feld(e2, 1, 0, QStringLiteral("rb2:"));
    QGridLayout *w2 = gruppe(QStringLiteral("Ellipse 2: Werte berechnen"));
    add3 = feld(w2, 0, 0, QStringLiteral("ra2 = ra +"));
    add4 = feld(w2, 1, 0, QStringLiteral("rb2 = rb +"));
    Command7 = knopf(w2, 0, 2, QStringLiteral("ra2"));
    Command4 = knopf(w2, 1, 2, QStringLiteral("rb2"));
    Label1 = new QLabel(QStringLiteral("Bitte warten ! "), this);
    Label1->hide();
    haupt->addWidget(Label1);
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command1 = knopf(unten, 0, 0, QStringLiteral("Reset"));
    Command3 = knopf(unten, 0, 1, QStringLiteral("Vorschau"));
    Abbrechen = knopf(unten, 0, 2, QStringLiteral("Exit"));
    Command2 = knopf(unten, 0, 3, QStringLiteral("Zeichnen"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The four sum buttons share rechne: target box, boundary axis, addend box, then the two axes
    // of the ellipse concerned. The base is rae or rbe, not the target itself, so pressing a
    // button twice gives the same sum instead of adding the amount again.
    connect(Command5, &QPushButton::clicked, this, [this] { rechne(ra, rae, add1, ra, rb); });
    connect(Command6, &QPushButton::clicked, this, [this] { rechne(rb, rbe, add2, ra, rb); });
    connect(Command7, &QPushButton::clicked, this, [this] { rechne(ra2, rae, add3, ra2, rb2); });
    connect(Command4, &QPushButton::clicked, this, [this] { rechne(rb2, rbe, add4, ra2, rb2); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    rahmenplatz(this, d_.fenster);
}

// Runs on each showing of the dialog, not just the first; the test at the top of Form_Activate
// keeps values that are already there.
void form28::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void form28::Form_Activate() {
    // A non-zero ra means the axes were filled in or typed before; computing again would overwrite
    // them.
    if (zahl(ra) != 0)
        return;
    // Paints the dialog at once, since the calculation below keeps the event loop from doing it.
    repaint();
    d_.prompt(QStringLiteral("Bitte warten ! Rechne ......"));
    Label1->show();
    setEnabled(false);
    // Re-enables the dialog when the scope ends, also when an exception leaves the calculation
    // early. The normal path enables it sooner, before the first preview.
    const quenzel::Wache aktiv([this] { setEnabled(true); });
    const double w = boxzahl(d_.breite().toStdString()), h = boxzahl(d_.hoehe().toStdString());
    // An ellipse with the proportions of a w x h box that passes through its corners has the half
    // axes w/√2 and h/√2; 1 % is added to that. For w = 100 and h = 50 this gives a = 71.42 and b
    // = 35.71.
    const double a = w * startfaktor;
    double b = h * startfaktor;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(d_.modell->tabelle, xmin, ymin, xmax, ymax, 1);
    // The centre comes from the extents of the table, while the axes come from the size texts of
    // the main window. With xmin = 10 and xmax = 30, cx is 20.
    const double cx = xmin + (xmax - xmin) * 0.5;
    double cy = ymin + (ymax - ymin) * 0.5;
    // A drawing without width or height has no boundary ellipse: the boxes stay empty, and typed
    // frames are centred on the drawing's extents.
    const bool grenze = ellipsengrenze(d_.modell->tabelle, cx, cy, a, b);
    // Stored after the boundary search because cy is open to change by it, as b is; cx and a are
    // const and keep their start values. The frame centre is set even when there is no boundary.
    rahmenmitte() = {cx, cy};
    // Ellipse 1 starts out equal to the boundary. The boxes get formatted values, while
    // ellipsenachsen keeps a and b as computed, for the reset.
    if (grenze) {
        rae->setText(zahlform(a, 2));
        ra->setText(zahlform(a, 2));
        rbe->setText(zahlform(b, 2));
        rb->setText(zahlform(b, 2));
        ellipsenachsen() = {a, b};
    }
    d_.getmima();
    d_.zeigeall();
    d_.prompt(QString());
    Label1->hide();
    // Events are handled while the dialog is still disabled: the hidden label is painted, and
    // clicks made during the calculation are dropped instead of starting an action afterwards.
    // Enabling first would let them through.
    QApplication::processEvents();
    setEnabled(true);
    Command3_Click();
}

// Checks the four axes first, so a refused entry leaves the table alone. vorschau then gets two
// steps: one appends the ellipses to the table, the other updates the extents and redraws.
void form28::Command3_Click() {
    if (const auto m = pruefeEllipsen(zahl(ra), zahl(rb), zahl(ra2), zahl(rb2))) {
        zeige(*m);
        return;
    }
    editormodel::Elementtabelle &t = d_.modell->tabelle;
    vorschau(
        t, [&] { haengeellipsen(t, zahl(ra), zahl(rb), zahl(ra2), zahl(rb2)); },
        [&] {
            d_.getmima();
            d_.zeigeall();
        });
}

// Repeats the check of the preview, because the boxes may have changed since. Any message, from
// the check or from ellipsea, leaves the dialog open for a correction; the contour analysis runs
// only after ellipsea has succeeded, and then the dialog closes.
void form28::Command2_Click() {
    if (const auto m = pruefeEllipsen(zahl(ra), zahl(rb), zahl(ra2), zahl(rb2))) {
        zeige(*m);
        return;
    }
    if (const auto m = ellipsea(*d_.modell, zahl(ra), zahl(rb), zahl(ra2), zahl(rb2))) {
        zeige(*m);
        return;
    }
    editormodel::konturanalyse(*d_.modell);
    accept();
}

// Drops ellipse 2 and puts ellipse 1 back on the stored boundary axes. The addend boxes keep their
// contents.
void form28::Command1_Click() {
    ra2->clear();
    rb2->clear();
    ra->setText(zahlform(ellipsenachsen().x, 2));
    rb->setText(zahlform(ellipsenachsen().y, 2));
    Command3_Click();
}

// ziel is one of the two boxes a and b. If setzesumme refuses the sum, no preview follows.
void form28::rechne(QLineEdit *ziel, QLineEdit *basis, QLineEdit *zusatz, QLineEdit *a, QLineEdit *b) {
    if (!setzesumme(ziel, zahl(basis), zahl(zusatz), bereichsmeldung(Rahmenart::ellipse)))
        return;
    // One button fills one axis, so the partner may still be empty. The preview waits until both
    // are positive: ra2 alone draws nothing until rb2 is there too.
    if (zahl(a) > 0 && zahl(b) > 0)
        Command3_Click();
}

} // namespace editordialogs
