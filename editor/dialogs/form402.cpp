// form402 "Messen", form403 "Objektmaße" and the distance dialogs form404 / form405 "Abstand".
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace editordialogs {

namespace {

// A result row: built like an input row by feld, then locked. The text of a read-only box can
// still be selected and copied.
QLineEdit *anzeige(QGridLayout *g, int zeile, const QString &label, const QString &text) {
    QLineEdit *box = feld(g, zeile, 0, label, text);
    box->setReadOnly(true);
    return box;
}

} // namespace

form402::form402(const Fensterdienste &d, Punkt klickpunkt1, Punkt klickpunkt2) : QDialog(d.fenster) {
    setWindowTitle(QStringLiteral("Messen"));
    auto *haupt = new QVBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Distanz"), this);
    haupt->addWidget(rahmen);
    auto *g = new QGridLayout(rahmen);
    Text5 = anzeige(g, 0, QStringLiteral("dx:"), QStringLiteral("0"));
    Text1 = anzeige(g, 1, QStringLiteral("dy:"), QStringLiteral("0"));
    Text2 = anzeige(g, 2, QStringLiteral("d:"), QStringLiteral("0"));
    Text3 = anzeige(g, 3, QStringLiteral("\u2220"), QStringLiteral("0"));
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Abbrechen = knopf(unten, 0, 0, QStringLiteral("Exit"));
    // Copied into the lambda, because the click comes after the constructor has returned and this
    // dialog keeps no services of its own.
    const std::function<void()> com8 = d.com8;
    connect(Abbrechen, &QPushButton::clicked, this, [this, com8] {
        // com8 may be unset, and calling an empty std::function throws.
        if (com8)
            com8();
        reject();
    });
    d.prompt(QString());
    klein(this, d.fenster);
    // The differences run from the first click to the second and keep their sign, while d does
    // not: (1, 1) to (4, 5) gives dx = 3, dy = 4 and d = 5; clicked the other way round, dx = -3,
    // dy = -4 and again d = 5.
    const Messung m = messpunkte(klickpunkt1, klickpunkt2);
    Text5->setText(zahlform(m.dx));
    Text1->setText(zahlform(m.dy));
    Text2->setText(zahlform(m.d));
    Text3->setText(zahlform(m.w));
}

form403::form403(const Fensterdienste &d, const Objektbox &box) : QDialog(d.fenster) {
    setWindowTitle(QStringLiteral("Objektmaße"));
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Objektmaße:"), this));
    auto *g = new QGridLayout;
    haupt->addLayout(g);
    Text1 = anzeige(g, 0, QStringLiteral("Höhe:"), QString());
    Text2 = anzeige(g, 1, QStringLiteral("Breite:"), QString());
    Abbrechen = knopf(g, 2, 1, QStringLiteral("Exit"));
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    d.prompt(QString());
    klein(this, d.fenster);
    // Height comes from the y limits and width from the x limits, in absolute value, so swapped
    // limits do no harm.
    Text1->setText(zahlform(std::fabs(box.ymin - box.ymax), 4));
    Text2->setText(zahlform(std::fabs(box.xmin - box.xmax), 4));
}

// One dialog for both directions: vertikal picks the labels, the arrow and the axis that is
// measured and moved. The first point stays fixed; the second one is taken by non-const reference
// and moves together with object objekt2.
form404::form404(const Fensterdienste &d, int16_t objekt2, Punkt klickpunkt1, Punkt &klickpunkt2, bool vertikal)
    : QDialog(d.fenster), d_(d), objekt2_(objekt2), p1_(klickpunkt1), p2_(klickpunkt2), vertikal_(vertikal) {
    setWindowTitle(QStringLiteral("Abstand"));
    const QString achse = vertikal ? QStringLiteral("vertikale Distanz dy") : QStringLiteral("horizontale Distanz dx");
    auto *haupt = new QVBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Distanz"), this);
    haupt->addWidget(rahmen);
    auto *g = new QGridLayout(rahmen);
    Text1 = anzeige(g, 0, QStringLiteral("Aktuelle ") + achse + QStringLiteral(":"), QStringLiteral("0"));
    Text4 = feld(g, 1, 0, QStringLiteral("Neue ") + achse + QStringLiteral(":"));
    haupt->addWidget(new QLabel(vertikal ? QStringLiteral("Eingabe neue Distanz dy.")
                                         : QStringLiteral("Eingabe neue Distanz dx."),
                                this));
    // The illustration; it shows the other direction for a negative distance.
    Bild = new QLabel(vertikal ? QStringLiteral("\u2195") : QStringLiteral("\u2194"), this);
    haupt->addWidget(Bild);
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command1 = knopf(unten, 0, 0, QStringLiteral("Ausführen"));
    Abbrechen = knopf(unten, 0, 1, QStringLiteral("Exit"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Exit does not undo a move already carried out. It calls com8 if set and repaints before the
    // dialog closes.
    connect(Abbrechen, &QPushButton::clicked, this, [this] {
        if (d_.com8)
            d_.com8();
        d_.paint();
        reject();
    });
    d_.prompt(QStringLiteral("Eingabe: Abstand"));
    klein(this, d_.fenster);
    const Messung m = messpunkte(p1_, p2_);
    // The distance is signed: from x = 10 to x = 4 it is -6.
    const double jetzt = vertikal ? m.dy : m.dx;
    Text1->setText(zahlform(jetzt));
    // With a negative distance the minus sign is already entered, so typing just the digits keeps
    // the object on the same side of the first point. The arrow turns to match.
    if (jetzt < 0) {
        Text4->setText(QStringLiteral("-"));
        Bild->setText(vertikal ? QStringLiteral("\u2193") : QStringLiteral("\u2190"));
    }
}

// An empty result means that nothing was moved, so the old distance stays on display. After a move
// the dialog stays open; since p2_ has moved along, the next entry is measured from the new
// position.
void form404::Command1_Click() {
    const std::optional<double> neu = setzeabstand(d_.modell->tabelle, objekt2_, p1_, p2_, zahl(Text4), vertikal_);
    if (!neu) {
        zeige(schubzugross());
        return;
    }
    Text1->setText(zahlform(*neu));
    d_.paint();
    d_.getmima();
}

} // namespace editordialogs
