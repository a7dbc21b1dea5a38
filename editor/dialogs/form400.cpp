// form400 "Analyse": radii, shortest arc and line, open contours.
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace editordialogs {

// The whole analysis runs in the constructor, so the dialog shows the state of the drawing at the
// moment it was opened. The services are used only here and the buttons need none of them.
form400::form400(const Fensterdienste &d) : QDialog(d.fenster) {
    setWindowTitle(QStringLiteral("Analyse"));
    auto *haupt = new QVBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Geometrie"), this);
    haupt->addWidget(rahmen);
    auto *g = new QGridLayout(rahmen);
    // The text "Text1" is a filler in the four boxes; the results replace it before the
    // constructor ends.
    Text3 = feld(g, 0, 0, QStringLiteral("Kleinster Radius:"), QStringLiteral("Text1"));
    Text4 = feld(g, 1, 0, QStringLiteral("Größter Radius:"), QStringLiteral("Text1"));
    Text5 = feld(g, 2, 0, QStringLiteral("Kleinster Bogenumfang:"), QStringLiteral("Text1"));
    Text6 = feld(g, 3, 0, QStringLiteral("Kürzeste Linie:"), QStringLiteral("Text1"));
    for (QLineEdit *box : {Text3, Text4, Text5, Text6})
        box->setReadOnly(true);
    Label9 = new QLabel(this);
    haupt->addWidget(Label9);
    Abbrechen = new QPushButton(QStringLiteral("Exit"), this);
    haupt->addWidget(Abbrechen);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    mittig(this, d.fenster);
    // Needs the model itself, not just its table, because the contour check inside stores its
    // findings there.
    const Analyse a = analysiere(*d.modell);
    Text3->setText(QString::fromStdString(a.kleinsterradius));
    Text4->setText(QString::fromStdString(a.groessterradius));
    Text5->setText(QString::fromStdString(a.kuerzesterbogen));
    Text6->setText(QString::fromStdString(a.kuerzestelinie));
    // An empty drawing has no contours to judge. The colour and text set below do no harm, since
    // an explicitly hidden label stays hidden when the dialog is shown.
    if (a.leer)
        Label9->hide();
    Label9->setStyleSheet(a.offen ? QStringLiteral("color: rgb(192, 0, 0);") : QStringLiteral("color: rgb(0, 128, 0);"));
    Label9->setText(a.offen ? QStringLiteral("Offene Kontur(en) gefunden !")
                            : QStringLiteral("Ok ! Keine offenen Konturen."));
}

} // namespace editordialogs
