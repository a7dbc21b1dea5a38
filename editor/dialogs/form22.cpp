// form22 "Rechteck - Rahmen ": one or two rounded rectangles around the drawing.
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace editordialogs {

// The indices of `wert` are fixed by meaning, not by screen order: 0 b, 1 h, 2 r, 4 b2, 6 h2, 3
// r2, 7 and 8 the base height and width, 5, 9, 10 and 11 the additions. `werte` hands them on
// under the same numbers, so a renumbering has to reach the checks and the drawing functions too.
form22::form22(const Fensterdienste &d) : QDialog(d.fenster), d_(d) {
    setWindowTitle(QStringLiteral("Rechteck - Rahmen "));
    auto *haupt = new QVBoxLayout(this);
    const auto gruppe = [&](const QString &titel) {
        auto *g = new QGroupBox(titel, this);
        haupt->addWidget(g);
        return new QGridLayout(g);
    };
    QGridLayout *basis = gruppe(QStringLiteral("Basis - Rechteck "));
    wert[7] = feld(basis, 0, 0, QStringLiteral("Höhe:"));
    wert[8] = feld(basis, 1, 0, QStringLiteral("Breite:"));
    // The base size is read-only for the user; Form_Activate fills it and "Reset" reads it back.
    wert[7]->setEnabled(false);
    wert[8]->setEnabled(false);
    QGridLayout *r1 = gruppe(QStringLiteral("Rahmen 1 - Eingaben"));
    wert[1] = feld(r1, 0, 0, QStringLiteral("h:"));
    wert[0] = feld(r1, 1, 0, QStringLiteral("b:"));
    wert[2] = feld(r1, 2, 0, QStringLiteral("r:"));
    QGridLayout *b1 = gruppe(QStringLiteral("Rahmen 1 - Berechnen"));
    wert[5] = feld(b1, 0, 0, QStringLiteral("h = Höhe +"));
    wert[9] = feld(b1, 1, 0, QStringLiteral("b = Breite+"));
    Command4 = knopf(b1, 0, 2, QStringLiteral("h"));
    Command5 = knopf(b1, 1, 2, QStringLiteral("b"));
    QGridLayout *r2 = gruppe(QStringLiteral("Rahmen 2 - Eingaben"));
    wert[6] = feld(r2, 0, 0, QStringLiteral("h2:"));
    wert[4] = feld(r2, 1, 0, QStringLiteral("b2:"));
    wert[3] = feld(r2, 2, 0, QStringLiteral("r2:"));
    QGridLayout *b2 = gruppe(QStringLiteral("Rahmen 2 - Berechnen"));
    wert[10] = feld(b2, 0, 0, QStringLiteral("h2 = Höhe +"));
    wert[11] = feld(b2, 1, 0, QStringLiteral("b2 = Breite+"));
    Command6 = knopf(b2, 0, 2, QStringLiteral("h2"));
    Command7 = knopf(b2, 1, 2, QStringLiteral("b2"));
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command3 = knopf(unten, 0, 0, QStringLiteral("Reset"));
    Command1 = knopf(unten, 0, 1, QStringLiteral("Vorschau"));
    Abbrechen = knopf(unten, 0, 2, QStringLiteral("Exit"));
    Command2 = knopf(unten, 0, 3, QStringLiteral("Zeichnen"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Arguments are target, base and addition, then the two sides of the frame that must be
    // positive before a preview is run.
    connect(Command4, &QPushButton::clicked, this, [this] { rechne(1, 7, 5, 0, 1); });
    connect(Command5, &QPushButton::clicked, this, [this] { rechne(0, 8, 9, 0, 1); });
    connect(Command6, &QPushButton::clicked, this, [this] { rechne(6, 7, 10, 6, 4); });
    connect(Command7, &QPushButton::clicked, this, [this] { rechne(4, 8, 11, 6, 4); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because the placement measures the dialog, which needs its complete layout.
    rahmenplatz(this, d_.fenster);
}

void form22::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    Form_Activate();
}

Rechteckboxen form22::werte() const {
    Rechteckboxen w{};
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = zahl(wert[i]);
    return w;
}

void form22::Form_Activate() {
    // This runs on every show event, so a b or h other than 0 keeps the values already entered
    // from being replaced by the drawing's size.
    if (zahl(wert[0]) != 0 || zahl(wert[1]) != 0)
        return;
    // The size is rounded to two decimals before it enters the boxes: 120.456 is taken over as
    // 120.46, and the frame is computed from that.
    const QString b = zahlform(boxzahl(d_.breite().toStdString()), 2);
    const QString h = zahlform(boxzahl(d_.hoehe().toStdString()), 2);
    wert[8]->setText(b);
    wert[7]->setText(h);
    wert[0]->setText(b);
    wert[1]->setText(h);
    Command1_Click();
}

void form22::Command1_Click() {
    // The boxes are read once, so the check and the drawing work on the same numbers.
    const Rechteckboxen w = werte();
    if (const auto m = pruefeRechteck(w)) {
        zeige(*m);
        return;
    }
    editormodel::Elementtabelle &t = d_.modell->tabelle;
    // Appending the rectangles and refreshing the window are handed over as separate steps,
    // leaving `vorschau` to decide when each one runs.
    vorschau(
        t, [&] { haengerechtecke(t, w, 100, 100); },
        [&] {
            d_.getmima();
            d_.zeigeall();
        });
}

void form22::Command2_Click() {
    const Rechteckboxen w = werte();
    if (const auto m = pruefeRechteck(w)) {
        zeige(*m);
        return;
    }
    // Drawing can still be refused after the boxes pass their check. Either refusal leaves the
    // dialog open with its entries; only a completed drawing reaches `accept`.
    if (const auto m = zeichnerechtecke(*d_.modell, w)) {
        zeige(*m);
        return;
    }
    accept();
}

void form22::Command3_Click() {
    // Clearing has to come before the copying below, since boxes 0 and 1 are cleared too. With a
    // base of height 80 and width 120, h ends at 80 and b at 120, and the rest is empty. No
    // preview is started here.
    for (int i = 11; i >= 0; --i)
        if (i != 7 && i != 8)
            wert[static_cast<size_t>(i)]->clear();
    wert[1]->setText(wert[7]->text());
    wert[0]->setText(wert[8]->text());
}

void form22::rechne(int ziel, int basis, int zusatz, int a, int b) {
    // For the "h" button, a base height of 80 and an addition of 10 write 90 into box 1. A refused
    // sum ends the step before any preview.
    if (!setzesumme(wert[static_cast<size_t>(ziel)], zahl(wert[static_cast<size_t>(basis)]),
                    zahl(wert[static_cast<size_t>(zusatz)]), bereichsmeldung(Rahmenart::rechteck)))
        return;
    // The sides are read again from the boxes, so the new sum counts. With h2 just computed and b2
    // still 0, the preview waits until b2 is positive.
    if (zahl(wert[static_cast<size_t>(a)]) > 0 && zahl(wert[static_cast<size_t>(b)]) > 0)
        Command1_Click();
}

} // namespace editordialogs
