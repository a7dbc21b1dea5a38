// form22: the bridge-width dialog. The range label shows the limits to 5 decimals; the check compares
// with the limits rounded to 3 decimals, and the same rounded limits stand in the refusal.
#include "form22.h"

#include "extents.h"
#include "form16.h"
#include "messagebox.h"
#include "screen.h"
#include "workfile.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

namespace layout {

namespace {

QString zahltext(double v) {
    return QString::fromStdString(workfile::formatNumber(v));
}

} // namespace

// The title bar carries no system buttons, because CustomizeWindowHint is combined with the title
// hint alone. Sizes are in twips and divided by the twips per pixel: at 15 twips per pixel, 3390
// by 1545 becomes 226 by 103 pixels.
form22::form22(Form16 &hauptfenster) : QDialog(&hauptfenster), form_(hauptfenster) {
    setWindowTitle(QStringLiteral("Eingabe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const double tpp = platform::twipsPerPixel();
    setFixedSize(static_cast<int>(std::lround(3390 / tpp)), static_cast<int>(std::lround(1545 / tpp)));
    Label1 = new QLabel(QStringLiteral("Breite des Haltestegs b:"));
    Text1 = new QLineEdit;
    Label2 = new QLabel;
    Picture2 = new QToolButton;
    Picture2->setText(QStringLiteral("OK"));
    Picture1 = new QToolButton;
    Picture1->setText(QStringLiteral("X"));
    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0, 1, 2);
    raster->addWidget(Text1, 1, 0);
    raster->addWidget(Picture2, 1, 1);
    raster->addWidget(Label2, 2, 0);
    raster->addWidget(Picture1, 2, 1);
    connect(Picture2, &QToolButton::clicked, this, [this] { Picture2_Click(); });
    connect(Picture1, &QToolButton::clicked, this, [this] { Picture1_Click(); });
}

// The constructor leaves the box and the range label empty, so this has to run before the dialog
// is shown, and after the limits in the model have been set.
void form22::Form_Load() {
    Text1->setText(form_.Text4->text());
    Label2->setText(QStringLiteral("b= ") + zahltext(runden(form_.m.stegbreitemin, 5)) +
                    QStringLiteral(" bis") + zahltext(runden(form_.m.stegbreitemax, 5)));
    const double tpp = platform::twipsPerPixel();
    move(form_.x() + static_cast<int>(std::lround(11000 / tpp)),
         form_.y() + static_cast<int>(std::lround(8000 / tpp)));
}

void form22::Picture2_Click() {
    const double kleinste = runden(form_.m.stegbreitemin, 3);
    const double groesste = runden(form_.m.stegbreitemax, 3);
    // Infinity is the starting value so that a parse that throws leaves b above groesste and ends
    // in the refusal below. A huge negative entry takes the same way.
    double b = HUGE_VAL;
    try {
        b = workfile::parseNumber(Text1->text().toStdString());
    } catch (const workfile::WorkFileError &) {
        // A number beyond the range of a double is out of range like any other.
    }
    // A refusal returns without done(), so the dialog stays open with the typed text still in the
    // box.
    if (b < kleinste || b > groesste) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Exit"),
                          QStringLiteral("Breite des Haltestegs b: ") + zahltext(kleinste) +
                              QStringLiteral(" mm bis") + zahltext(groesste) + QStringLiteral(" mm !"));
        return;
    }
    // Rounding cannot push b out of the range, since the limits have 3 decimals themselves: with a
    // lower limit of 1.235, an entry of 1.2354 is stored as 1.235.
    form_.Text4->setText(zahltext(runden(b, 3)));
    done(Accepted);
}

void form22::Picture1_Click() {
    done(Rejected);
}

// Ignoring the event keeps the dialog open. As reject() is empty too, Escape has no effect either,
// and the result code comes from one of the two done() calls above.
void form22::closeEvent(QCloseEvent *event) {
    event->ignore();
}

} // namespace layout
