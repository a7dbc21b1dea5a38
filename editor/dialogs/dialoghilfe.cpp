// Building blocks of the small dialogs, their placement and the message box of a refusal.
#include "dialoge.h"
#include "dialoghilfe.h"

#include "messagebox.h"
#include "screen.h"
#include "workfile.h"

#include <QLabel>

#include <cmath>

namespace editordialogs {

namespace {

// Offsets of the dialogs from the main window (twips).
constexpr double kleinoben = 400;
constexpr double kleinlinks = 200;
constexpr double rahmenoben = 900;

// The cast drops the fraction: at 15 twips per pixel, 400 twips become 26 pixels, not 27.
int px(double twips) { return static_cast<int>(twips / platform::twipsPerPixel()); }

} // namespace

// The parent comes from the grid, so attach the grid to a widget or a parent layout before
// calling. The box sits at `spalte` + 1, which leaves `spalte` + 2 free for a button in the same
// row.
QLineEdit *feld(QGridLayout *gitter, int zeile, int spalte, const QString &label, const QString &text) {
    QWidget *eltern = gitter->parentWidget();
    if (!label.isEmpty())
        gitter->addWidget(new QLabel(label, eltern), zeile, spalte);
    auto *box = new QLineEdit(text, eltern);
    gitter->addWidget(box, zeile, spalte + 1);
    return box;
}

QPushButton *knopf(QGridLayout *gitter, int zeile, int spalte, const QString &text) {
    auto *k = new QPushButton(text, gitter->parentWidget());
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a number box would then
    // click one of them.
    k->setAutoDefault(false);
    gitter->addWidget(k, zeile, spalte);
    return k;
}

double zahl(const QLineEdit *box) { return boxzahl(box->text().toStdString()); }

bool setzesumme(QLineEdit *ziel, double basis, double zusatz, const Meldung &bereich, double hoechstwert) {
    const double summe = basis + zusatz;
    // NaN would slip through the comparison alone, so finiteness is tested first. With the default
    // limit of infinity that test alone decides; negative sums pass.
    if (!std::isfinite(summe) || summe > hoechstwert) {
        zeige(bereich);
        return false;
    }
    ziel->setText(zahlform(summe));
    return true;
}

QString zahlform(double wert) { return QString::fromStdString(workfile::formatNumber(wert)); }

QString zahlform(double wert, int stellen) { return QString::fromStdString(zahltext(wert, static_cast<int16_t>(stellen))); }

void zeige(const Meldung &m) {
    platform::meldung(platform::iconVon(m.symbol), QString::fromStdString(m.titel), QString::fromStdString(m.text));
}

void klein(QDialog *dialog, QWidget *fenster) {
    if (fenster)
        dialog->move(fenster->x() + px(kleinlinks), fenster->y() + px(kleinoben));
}

void rahmenplatz(QDialog *dialog, QWidget *fenster) {
    if (!fenster)
        return;
    // The position depends on the dialog's own width, which must be settled before the move. A
    // window at x 100, 800 wide, with a dialog 300 wide gives x 600, so both right edges meet at
    // 900.
    dialog->adjustSize();
    dialog->move(fenster->x() + fenster->width() - dialog->width(), fenster->y() + px(rahmenoben));
}

void mittig(QDialog *dialog, QWidget *fenster) {
    if (!fenster)
        return;
    dialog->adjustSize();
    // With the same numbers the centred x is 100 + 400 - 150 = 350.
    dialog->move(fenster->x() + fenster->width() / 2 - dialog->width() / 2,
                 fenster->y() + fenster->height() / 2 - dialog->height() / 2);
}

} // namespace editordialogs
