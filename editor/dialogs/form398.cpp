// form398 "Objekt vergrößern": enlarges the picked object to a new height or width.
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace editordialogs {

// box holds the extents of the picked object. They supply the two sizes shown here and, in
// vergroessere, the centre the object grows from.
form398::form398(const Fensterdienste &d, int16_t objekt, const Objektbox &box)
    : QDialog(d.fenster), d_(d), objekt_(objekt), box_(box) {
    setWindowTitle(QStringLiteral("Objekt vergrößern"));
    auto *haupt = new QVBoxLayout(this);
    auto *f1 = new QGroupBox(QStringLiteral("Aktuelle Objektmaße"), this);
    haupt->addWidget(f1);
    auto *g1 = new QGridLayout(f1);
    Text1 = feld(g1, 0, 0, QStringLiteral("Höhe:"));
    Text2 = feld(g1, 1, 0, QStringLiteral("Breite:"));
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    auto *f2 = new QGroupBox(QStringLiteral("Eingabe neue Höhe oder Breite"), this);
    haupt->addWidget(f2);
    auto *g2 = new QGridLayout(f2);
    Text5 = feld(g2, 0, 0, QStringLiteral("Höhe:"));
    Command4 = knopf(g2, 0, 2, QStringLiteral("Clean"));
    Text4 = feld(g2, 1, 0, QStringLiteral("Breite:"));
    Command5 = knopf(g2, 1, 2, QStringLiteral("Clean"));
    Label1 = new QLabel(QStringLiteral("Bitte warten !"), this);
    Label1->hide();
    haupt->addWidget(Label1);
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command2 = knopf(unten, 0, 0, QStringLiteral("Objekt vergrößern"));
    Abbrechen = knopf(unten, 0, 1, QStringLiteral("Exit"));
    // pruefeVergroesserung refuses two new sizes at once and fills in both boxes itself, so one
    // has to be emptied before another attempt.
    connect(Command4, &QPushButton::clicked, Text5, &QLineEdit::clear);
    connect(Command5, &QPushButton::clicked, Text4, &QLineEdit::clear);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    d_.prompt(QString());
    klein(this, d_.fenster);
    // The absolute value makes the order of the two limits irrelevant: 20 and 5 give 15 either way
    // round.
    Text1->setText(zahlform(std::fabs(box.ymin - box.ymax), 4));
    Text2->setText(zahlform(std::fabs(box.xmin - box.xmax), 4));
}

void form398::Command2_Click() {
    // The order is height, width, new height, new width. Mind the box numbers: Text5 is the new
    // height and Text4 the new width.
    Vergroesserung v{Text1->text().toStdString(), Text2->text().toStdString(), Text5->text().toStdString(),
                     Text4->text().toStdString()};
    // The check also works on v: it replaces the new sizes by the pair that keeps the proportions.
    // An object 10 high and 20 wide with a new height of 15 gets the factor 1.5 and comes back as
    // 15 and 30.
    const Vergroesserungspruefung p = pruefeVergroesserung(v);
    // Done before the message is looked at, because some refusals come after the rewriting and the
    // user should see the sizes they refer to. The direct repaint shows them before the scaling
    // blocks the event loop.
    if (v.neuehoehe != Text5->text().toStdString() || v.neuebreite != Text4->text().toStdString()) {
        Text5->setText(QString::fromStdString(v.neuehoehe));
        Text4->setText(QString::fromStdString(v.neuebreite));
        Text5->repaint();
        Text4->repaint();
    }
    if (p.meldung) {
        zeige(*p.meldung);
        return;
    }
    Label1->show();
    Label1->repaint();
    // This message is a warning, not a refusal: the object has already been enlarged, so the
    // drawing is renewed and the dialog closes in either case.
    if (const auto warnung = vergroessere(*d_.modell, objekt_, box_, p.faktor))
        zeige(*warnung);
    d_.zeigeall();
    accept();
}

} // namespace editordialogs
