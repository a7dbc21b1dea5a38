// form281 "Kreis - Rahmen": one or two circles around the drawing.
#include "dialoge.h"
#include "dialoghilfe.h"

#include "geometrie.h"
#include "wache.h"

#include <QLabel>
#include <QVBoxLayout>

namespace editordialogs {

namespace {

// The half extents are widened by 1 % for the box of the circle's centre.
constexpr double halbweite = 0.5 * 1.01;

} // namespace

form281::form281(const Fensterdienste &d) : QDialog(d.fenster), d_(d) {
    setWindowTitle(QStringLiteral("Kreis - Rahmen"));
    auto *haupt = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    haupt->addLayout(g);
    Text1 = feld(g, 0, 0, QStringLiteral(" Kontur - Umkreis D:"));
    g->addWidget(new QLabel(QStringLiteral("Eingabe:Kontur-Umkreis D1"), this), 1, 0, 1, 2);
    d1 = feld(g, 2, 0, QStringLiteral(" D1:"));
    g->addWidget(new QLabel(QStringLiteral("Eingabe:Kontur-Umkreis D2"), this), 3, 0, 1, 2);
    d2 = feld(g, 4, 0, QStringLiteral(" D2:"));
    g->addWidget(new QLabel(QStringLiteral("Berechnen:"), this), 5, 0);
    wert[1] = feld(g, 6, 0, QStringLiteral("D1 = D +"));
    Command6 = knopf(g, 6, 2, QStringLiteral("D1"));
    wert[2] = feld(g, 7, 0, QStringLiteral("D2 = D +"));
    Command7 = knopf(g, 7, 2, QStringLiteral("D2"));
    Label1 = new QLabel(QStringLiteral("Bitte warten !"), this);
    Label1->hide();
    haupt->addWidget(Label1);
    auto *unten = new QGridLayout;
    haupt->addLayout(unten);
    Command1 = knopf(unten, 0, 0, QStringLiteral("Löschen"));
    Command3 = knopf(unten, 0, 1, QStringLiteral("Vorschau"));
    Abbrechen = knopf(unten, 0, 2, QStringLiteral("Exit"));
    Command2 = knopf(unten, 0, 3, QStringLiteral("Zeichnen"));
    // Clears the two frame diameters but leaves the computed contour diameter and the addends, so
    // D1 and D2 can be calculated again. The preview is not renewed here.
    connect(Command1, &QPushButton::clicked, this, [this] {
        d1->clear();
        d2->clear();
        d1->setFocus();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Adds to the contour diameter in Text1, not to D1, so repeated clicks do not pile up: 101 +
    // 10 stays 111. Unlike an ellipse, a circle is complete with one value, so a positive D1 is
    // enough for the preview.
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (!setzesumme(d1, zahl(Text1), zahl(wert[1]), bereichsmeldung(Rahmenart::kreis), kreismax))
            return;
        if (zahl(d1) > 0)
            Command3_Click();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (!setzesumme(d2, zahl(Text1), zahl(wert[2]), bereichsmeldung(Rahmenart::kreis), kreismax))
            return;
        if (zahl(d2) > 0)
            Command3_Click();
    });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    rahmenplatz(this, d_.fenster);
}

void form281::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void form281::Form_Activate() {
    // A diameter found earlier is kept when the dialog is shown again, and with it any D1 or D2
    // typed since.
    if (zahl(Text1) != 0)
        return;
    repaint();
    d_.prompt(QStringLiteral("Bitte warten !"));
    Label1->show();
    setEnabled(false);
    const quenzel::Wache aktiv([this] { setEnabled(true); });
    // Half of the displayed size plus 1 %: a width of 200 gives hx = 101.
    const double hx = boxzahl(d_.breite().toStdString()) * halbweite;
    const double hy = boxzahl(d_.hoehe().toStdString()) * halbweite;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(d_.modell->tabelle, xmin, ymin, xmax, ymax, 1);
    const double x0 = xmin + (xmax - xmin) * 0.5, y0 = ymin + (ymax - ymin) * 0.5;
    double cx = 0, cy = 0, r = 0;
    // Starts from the middle of the extents and the widened half sizes; the circle comes back in
    // cx, cy and r.
    rkreis(d_.modell->tabelle, x0, y0, hx, hy, cx, cy, r);
    // Without a usable circle (r is -1 or 0) the frames are centred on the middle of the extents.
    // Otherwise they take the centre of the circle found, which may lie elsewhere.
    rahmenmitte() = (r == -1 || r == 0) ? Punkt{x0, y0} : Punkt{cx, cy};
    d_.prompt(QString());
    Label1->hide();
    // Enabled here and not left to the end of the scope, so that the preview below already runs
    // with a usable dialog.
    setEnabled(true);
    // Only -1 leaves the boxes untouched. The boxes hold diameters, so r = 50.5 is shown as 101;
    // D1 copies the text and thus starts with exactly the displayed value.
    if (r != -1) {
        Text1->setText(zahlform(2 * r, 2));
        d1->setText(Text1->text());
    }
    Command3_Click();
}

// Uses its own check, pruefeKreisvorschau, where the final drawing uses pruefeKreise; a change to
// the rules for D1 and D2 may concern both.
void form281::Command3_Click() {
    if (const auto m = pruefeKreisvorschau(zahl(d1), zahl(d2))) {
        zeige(*m);
        return;
    }
    editormodel::Elementtabelle &t = d_.modell->tabelle;
    vorschau(
        t, [&] { haengekreise(t, zahl(d1), zahl(d2)); },
        [&] {
            d_.getmima();
            d_.zeigeall();
        });
}

void form281::Command2_Click() {
    if (const auto m = pruefeKreise(zahl(d1), zahl(d2))) {
        zeige(*m);
        return;
    }
    // The outcome is kept until the drawing has been shown again, so the view is up to date behind
    // a message. With a message the dialog stays open; otherwise it closes.
    const auto fehler = zeichnekreise(*d_.modell, zahl(d1), zahl(d2));
    d_.zeigeall();
    if (fehler) {
        zeige(*fehler);
        return;
    }
    accept();
}

} // namespace editordialogs
