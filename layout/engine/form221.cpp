// form221: the text-width dialog. "Vorschau" shows the layout at the entered width and then takes the
// stretch back out of the spacing, so the layout variables stay unscaled until the width is accepted.
#include "form221.h"

#include "engine.h"
#include "extents.h"
#include "form16.h"
#include "messagebox.h"
#include "outlinereader.h"
#include "screen.h"
#include "workfile.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace layout {

namespace {

// The largest width the hand-over accepts (mm).
constexpr double groesstebreite = 20000;

QString zahltext(double v) {
    return QString::fromStdString(workfile::formatNumber(v));
}
// A typed number beyond the range of a double counts as the infinity of its sign: out of range.
double zahl(const QString &t) {
    try {
        return workfile::parseNumber(t.toStdString());
    } catch (const workfile::WorkFileError &) {
        // The exception brings no value, so the sign is read from the text: -1E400 fails the lower
        // limit, 1E400 the upper one.
        return t.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
}

} // namespace

form221::form221(Form16 &hauptfenster) : QDialog(&hauptfenster), form_(hauptfenster) {
    setWindowTitle(QStringLiteral("Textbreite ändern (+- 40%)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const double tpp = platform::twipsPerPixel();
    setFixedSize(static_cast<int>(std::lround(2670 / tpp)), static_cast<int>(std::lround(2535 / tpp)));
    Frame2 = new QGroupBox(QStringLiteral("Eingabe - Neue Textbreite:"));
    Text1 = new QLineEdit;
    (new QHBoxLayout(Frame2))->addWidget(Text1);
    Frame1 = new QGroupBox(QStringLiteral("Bereich für Textbreite:"));
    lbmin = new QLabel;
    Label4 = new QLabel(QStringLiteral("bis"));
    lbmax = new QLabel;
    auto *bereich = new QHBoxLayout(Frame1);
    bereich->addWidget(lbmin);
    bereich->addWidget(Label4);
    bereich->addWidget(lbmax);
    Command1 = new QPushButton(QStringLiteral("Vorschau"));
    Picture2 = new QToolButton;
    Picture2->setText(QStringLiteral("OK"));
    Picture1 = new QToolButton;
    Picture1->setText(QStringLiteral("X"));
    auto *raster = new QGridLayout(this);
    raster->addWidget(Frame2, 0, 0, 1, 3);
    raster->addWidget(Frame1, 1, 0, 1, 3);
    raster->addWidget(Command1, 2, 0);
    raster->addWidget(Picture2, 2, 1);
    raster->addWidget(Picture1, 2, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Picture2, &QToolButton::clicked, this, [this] { Picture2_Click(); });
    connect(Picture1, &QToolButton::clicked, this, [this] { Picture1_Click(); });
}

// Target and factor are reset before anything is measured. The outline is measured as it stands in
// the model, without a rebuild, so it must still have its own width here. The mausaus call has its
// counterpart mausanr in both Picture2_Click and Picture1_Click.
void form221::Form_Load() {
    Layoutmodell &m = form_.m;
    m.zielbreiteaktiv = 0;
    m.breitenfaktor = 1;
    form_.mausaus();
    const double tpp = platform::twipsPerPixel();
    move(form_.x() + static_cast<int>(std::lround(11700 / tpp)),
         form_.y() + static_cast<int>(std::lround(3200 / tpp)));
    const Box b = gesamtmass(m, massKontur);
    m.ausgangsbreite = b.xmax - b.xmin;
    const double breite = runden(m.ausgangsbreite, 3);
    // A width of 100 gives 60 to 140. A width of 15000 gives 9000 to 20000, because 1.4 times the
    // width would be 21000 and the cap applies.
    const double kleinste = runden(0.6 * breite, 2);
    const double groesste = std::min(runden(1.4 * breite, 2), groesstebreite);
    lbmin->setText(zahltext(kleinste));
    lbmax->setText(zahltext(groesste));
    // Zero means that no width has been accepted yet. An earlier width is proposed again only if
    // it fits the present range: for 60 to 140, 120 comes back, while 150 gives way to the
    // layout's own width.
    if (m.letztebreite != 0 && m.letztebreite >= kleinste && m.letztebreite <= groesste) {
        m.letztebreite = runden(m.letztebreite, 2);
        Text1->setText(zahltext(m.letztebreite));
    } else {
        Text1->setText(zahltext(breite));
    }
}

void form221::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first showing starts the preview. The zero timer defers it to the event loop, so
    // the rebuild does not run inside the show event.
    if (!aktiviert_) {
        aktiviert_ = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

// The range is tested here first, so that opening the dialog never brings up the refusal of
// breiteImBereich. A layout 21000 wide, for example, lies above the cap of 20000 and opens without
// a preview.
void form221::Form_Activate() {
    form_.breiteuebernommen = 0;
    const double breite = zahl(Text1->text());
    if (breite >= zahl(lbmin->text()) && breite <= zahl(lbmax->text()))
        Command1_Click();
}

// The two labels hold the limits, and they are parsed back here, so the check uses exactly the
// numbers on display. breite is set even when the result is false.
bool form221::breiteImBereich(double &breite) {
    breite = zahl(Text1->text());
    if (breite >= zahl(lbmin->text()) && breite <= zahl(lbmax->text()))
        return true;
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Exit"),
                      QStringLiteral("Textbreite: ") + lbmin->text() + QStringLiteral(" mm bis") +
                          lbmax->text() + QStringLiteral(" mm !"));
    return false;
}

void form221::zeigeLayout() {
    Layoutmodell &m = form_.m;
    // The bars are built only when both steps before them succeeded. The view box is taken
    // afterwards so that it covers them, and it must be set before paint.
    if (ladetground(m) && schriftform(m) && m.konturverbindung)
        form_.baueVerbindung();
    const Box ansicht = gesamtmass(m, massAnsicht);
    form_.s.sicht = Sichtfenster{ansicht.xmin, ansicht.xmax, ansicht.ymin, ansicht.ymax};
    form_.paint();
    // Two different functions: the free zeigemasse works on the model, then the window's
    // zeigeMasse displays the dimensions found there.
    zeigemasse(m);
    form_.zeigeMasse();
}

void zielbreiteZuruecknehmen(Layoutmodell &m) {
    m.zielbreiteaktiv = 0;
    m.zielbreite = 0;
    // With a factor of 1.25, a gap stretched to 5 returns to 4. The factor is then set to 1, so a
    // second call divides by 1 and changes nothing; Picture1_Click relies on this after a preview.
    // A factor of 0 skips the division.
    if (m.breitenfaktor != 0) {
        for (int i = 1; i <= 255; ++i) {
            m.zeichenabstand[i] /= m.breitenfaktor;
            m.zwischenraumkorrektur[i] /= m.breitenfaktor;
        }
        m.knotenposition /= m.breitenfaktor;
    }
    m.breitenfaktor = 1;
}

void form221::Command1_Click() {
    Layoutmodell &m = form_.m;
    m.zielbreiteaktiv = 1;
    double breite = 0;
    if (!breiteImBereich(breite))
        return;
    m.zielbreite = breite;
    zeigeLayout();
    // This must follow the drawing: the picture keeps the stretched layout while the spacing is
    // back at its own values, so the next preview does not stretch an already stretched gap.
    zielbreiteZuruecknehmen(m);
    Text1->setFocus();
}

// Acceptance does not rebuild or take anything back: zielbreite and zielbreiteaktiv stay set for
// the next scaling. letztebreite is stored here and not in the preview, so only accepted widths
// are proposed again.
void form221::Picture2_Click() {
    Layoutmodell &m = form_.m;
    m.zielbreiteaktiv = 1;
    double breite = 0;
    if (!breiteImBereich(breite))
        return;
    m.zielbreite = breite;
    m.letztebreite = breite;
    form_.breiteuebernommen = 1;
    form_.mausanr();
    done(Accepted);
}

// The target is dropped before zeigeLayout, so that the rebuild replaces a previewed layout with
// one of its own width.
void form221::Picture1_Click() {
    zielbreiteZuruecknehmen(form_.m);
    zeigeLayout();
    form_.breiteuebernommen = 0;
    form_.mausanr();
    done(Rejected);
}

// Picture1_Click ends in done(Rejected) and not in reject(), so this does not call itself.
void form221::reject() {
    Picture1_Click();
}

void form221::closeEvent(QCloseEvent *event) {
    // The close itself is refused; done(Rejected) in Picture1_Click ends the dialog after the
    // layout has been restored.
    event->ignore();
    Picture1_Click();
}

} // namespace layout
