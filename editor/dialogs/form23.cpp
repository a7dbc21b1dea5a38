// form23 "Drehen" and form19 "Objekt verschieben": turn or shift the picked object by typed values.
#include "dialoge.h"

#include "ausrichten.h"
#include "dialoghilfe.h"

#include "undo.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace editordialogs {

namespace {

// Range of the angle scroll bar (degrees).
constexpr int winkelgrenze = 360;

} // namespace

// `d` must carry a model and a callable `prompt`, because both are used during construction;
// calling an empty std::function throws.
form23::form23(const Fensterdienste &d, int16_t objekt1) : QDialog(d.fenster), d_(d), objekt_(objekt1) {
    setWindowTitle(QStringLiteral("Drehen"));
    auto *haupt = new QVBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Winkel (-360 ...360)"), this);
    haupt->addWidget(rahmen);
    auto *g = new QGridLayout(rahmen);
    HScroll1 = new QScrollBar(Qt::Horizontal, rahmen);
    HScroll1->setRange(-winkelgrenze, winkelgrenze);
    // A click beside the slider moves the angle by 15 degrees.
    HScroll1->setPageStep(15);
    g->addWidget(HScroll1, 0, 0, 1, 2);
    Text5 = feld(g, 1, 0, QStringLiteral("Winkel [Grad]:"), QStringLiteral("0"));
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command1 = knopf(unten, 0, 0, QStringLiteral("Drehen"));
    Abbrechen = knopf(unten, 0, 1, QStringLiteral("Exit"));
    // The link runs one way: the scroll bar writes the box, but a typed angle leaves the slider
    // where it is. The box is what "Drehen" reads.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int w) { Text5->setText(zahlform(w)); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    d_.prompt(QStringLiteral("Drehwinkel per Scroll-Leiste definieren"));
    klein(this, d_.fenster);
    // Fixed once for the life of the dialog. Turning changes an object's extents and can shift
    // their middle, so a centre taken anew at each press could make the object wander over several
    // turns.
    mitte_ = drehmitte(d_.modell->tabelle, objekt_);
}

void form23::Command1_Click() {
    // The text goes over unparsed; `drehe` judges it and returns a message if it refuses. The
    // window is refreshed only after a turn that was accepted, and the dialog stays open for the
    // next one.
    if (const auto m = drehe(d_.modell->tabelle, objekt_, mitte_, Text5->text().toStdString())) {
        zeige(*m);
        return;
    }
    d_.paint();
    d_.getmima();
}

form19::form19(const Fensterdienste &d, int16_t objekt1) : QDialog(d.fenster), d_(d), objekt_(objekt1) {
    setWindowTitle(QStringLiteral("Objekt verschieben"));
    auto *haupt = new QVBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Distanz"), this);
    haupt->addWidget(rahmen);
    auto *g = new QGridLayout(rahmen);
    // Both boxes start at 0, so a press without typing moves nothing.
    Text5 = feld(g, 0, 0, QStringLiteral("dx:"), QStringLiteral("0"));
    Text1 = feld(g, 1, 0, QStringLiteral("dy:"), QStringLiteral("0"));
    haupt->addWidget(new QLabel(QStringLiteral("Eingabe dx und dy."), this));
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command1 = knopf(unten, 0, 0, QStringLiteral("Verschieben"));
    Abbrechen = knopf(unten, 0, 1, QStringLiteral("Exit"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    d_.prompt(QStringLiteral("Eingabe dx,dy"));
    klein(this, d_.fenster);
}

void form19::Command1_Click() {
    const double dx = zahl(Text5), dy = zahl(Text1);
    // Tested before the snapshot, so a refused shift adds no undo step and leaves the object in
    // place.
    if (!verschiebbar(d_.modell->tabelle, objekt_, dx, dy)) {
        zeige(schubzugross());
        return;
    }
    // A press that moves nothing keeps the undo history as it was.
    if (dx != 0 || dy != 0) {
        // The snapshot has to precede the shift, or undo would restore the object already moved.
        // With dx 5 and dy 0 one step is saved; with both 0 none is.
        editormodel::undosave(*d_.modell);
        editorops::verschiebeobjekt(d_.modell->tabelle, objekt_, dx, dy);
    }
    d_.paint();
    d_.getmima();
}

} // namespace editordialogs
