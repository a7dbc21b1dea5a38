// The check buttons of the main window (end points, open contours, short elements, corners, markers
// off), the gap-closing command and the joining of similar elements: the window's part around the
// contour checks.
#include "form16.h"

#include "checkkontur.h"
#include "dialoge.h"
#include "eckensuche.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "messagebox.h"
#include "palette.h"
#include "roundingparams.h"
#include "undo.h"
#include "verbinden.h"
#include "wahlreset.h"
#include "workfile.h"

#include <QCoreApplication>
#include <QLabel>

namespace editorwindow {

namespace {

// Palette colours of the check label Label2.
constexpr int schwarz = 0;
constexpr int hellrot = 12;
// Direction change above which the corner display marks a point, degrees.
constexpr double eckanzeigetol = 0.1;
// Text colour of the prompt line after the corner display (grey).
constexpr QRgb promptgrau = 0x808080;

// The palette is copied, changed and set back, so the label's other colours stay as they are.
void setzefarbe(QLabel *l, int palettenfarbe) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, platform::paletteColor(palettenfarbe));
    l->setPalette(p);
}

QString zahl(double wert) { return QString::fromStdString(workfile::formatNumber(wert)); }

} // namespace

// Takes all markers off: the point count and the display mode both go to 0 before the repaint. The
// corner and short-element checks also call this first, so they start from a drawing without old
// markers.
void Form16::Picture19_Click() {
    modell_->eckenanzahl = 0;
    rounding::resetwahl2(*modell_, zustand);
    zustand.markeranzeige = 0;
    Label3->setText(QStringLiteral("Kontrolle"));
    Label2->hide();
    paint(0);
}

// Mode 1 needs no search beforehand; setting it and repainting is enough. Label2 is shown empty so
// that the result of an earlier check does not stand beside the new heading.
void Form16::Picture8_Click() {
    rounding::resetwahl2(*modell_, zustand);
    setzefarbe(Label2, schwarz);
    zustand.markeranzeige = 1;
    Label3->setText(QStringLiteral("Endpunkte"));
    Label3->show();
    Label2->setText(QString());
    Label2->show();
    paint(0);
}

// The search leaves its finds in the model, and mode 2 makes the following paint show them. The
// corner and short-element checks use the same mode, so only the latest search is on display.
void Form16::Picture15_Click() {
    rounding::resetwahl2(*modell_, zustand);
    setzefarbe(Label2, schwarz);
    Label3->setText(QStringLiteral("Bitte warten !"));
    Label3->show();
    Label2->hide();
    zustand.markeranzeige = 2;
    // Lets the wait text appear before the search, which runs in this thread and blocks the event
    // loop until it is done.
    QCoreApplication::processEvents();
    editormodel::checkkontur(*modell_);
    Label3->setText(QStringLiteral("Offene Konturen"));
    Label3->show();
    // Here eckenanzahl holds the result of checkkontur, not a number of corners: 0 gives "Keine !"
    // in black, anything else "Vorhanden !" in light red.
    if (modell_->eckenanzahl != 0) {
        Label2->setText(QStringLiteral("Vorhanden !"));
        setzefarbe(Label2, hellrot);
    } else {
        Label2->setText(QStringLiteral("Keine !"));
        setzefarbe(Label2, schwarz);
    }
    Label2->show();
    paint(0);
}

// Old markers are cleared and painted away first, then three searches run one after the other and
// a single paint shows what they found.
void Form16::Picture13_Click() {
    com8();
    Picture19_Click();
    // This overwrites the tolerance in the window's own parameter set, the same object the
    // rounding panel is given, and not a local copy.
    rundung.eckwinkeltol = eckanzeigetol;
    rounding::resetwahl2(*modell_, zustand);
    Label3->setText(QStringLiteral("Bitte warten !"));
    Label3->show();
    Label2->hide();
    setzefarbe(Label2, schwarz);
    modell_->eckenanzahl = 0;
    zustand.markeranzeige = 2;
    QCoreApplication::processEvents();
    // One object is handed to all three searches, so it has to live across them. The count is
    // likewise zeroed once, before the first, and read for the label after the last.
    rounding::Eckenenden enden;
    rounding::eckensuchbl(*modell_, rundung.eckwinkeltol, nullptr, &enden);
    rounding::eckensuchll(*modell_, rundung.eckwinkeltol, nullptr, &enden);
    rounding::eckensuchbb(*modell_, rundung.eckwinkeltol, nullptr, &enden);
    Label3->setText(QStringLiteral("Ecken:") + QString::fromStdString(workfile::formatNumber(modell_->eckenanzahl)));
    Label3->show();
    Label2->setText(QString());
    Label2->show();
    paint(0);
    // Label7 stays visible but empty, with its palette text colour set to grey for whatever is
    // written there next.
    QPalette p = Label7->palette();
    p.setColor(QPalette::WindowText, QColor(promptgrau));
    Label7->setPalette(p);
    Label7->setText(QString());
    Label7->show();
}

void Form16::Picture188_Click() {
    com8();
    Picture19_Click();
    // The dialog is handed this handler and can run it while it is still open. The argument is
    // ignored: the limit is taken from rundung.lmin, which is also saved to the program folder
    // before the search.
    const auto anzeigen = [this](double) {
        rounding::saveparams(programmordner, rundung);
        Label3->setText(QStringLiteral("Bitte warten !"));
        Label3->show();
        Label2->hide();
        rounding::resetwahl2(*modell_, zustand);
        setzefarbe(Label2, schwarz);
        // Each run starts again from zero, so a second run with another limit does not carry over
        // the finds of the first.
        modell_->eckenanzahl = 0;
        zustand.markeranzeige = 2;
        QCoreApplication::processEvents();
        editorops::suchekurz(*modell_, rundung.lmin);
        Label3->setText(QStringLiteral("Längen < Lmin"));
        Label3->show();
        // With 3 finds the label reads 3, with none "Keine !". The colour stays black in both
        // cases, unlike in the open-contour check.
        Label2->setText(modell_->eckenanzahl != 0 ? QString::fromStdString(workfile::formatNumber(modell_->eckenanzahl))
                                                  : QStringLiteral("Keine !"));
        Label2->show();
        paint(0);
    };
    // The call to exec blocks until the dialog closes, so the handler and its captured window
    // outlive every use of them.
    editordialogs::form36 d(dialogdienste(), rundung.lmin, anzeigen);
    d.exec();
    QCoreApplication::processEvents();
}

void Form16::pruefen_Click() {
    com8();
    editordialogs::form400 d(dialogdienste());
    d.exec();
    QCoreApplication::processEvents();
}

// Without lines and arcs it stops before the undo state is saved, so an empty drawing adds no undo
// step.
void Form16::closeko_Click() {
    editormodel::Modell &m = *modell_;
    if (m.tabelle.linienanzahl == 0 && m.tabelle.boegenanzahl == 0) {
        platform::meldung(platform::MessageIcon::information, QStringLiteral("Exit"),
                          QStringLiteral("Keine Grafikelemente vorhanden !"));
        return;
    }
    Label7->setText(QStringLiteral("Bitte warten ......."));
    Label7->show();
    Label7->repaint();
    // Saved before the gaps are closed, since schliessluecken changes the model in place. The step
    // is stored even if it turns out that nothing was changed.
    editormodel::undosave(m);
    // Filled by schliessluecken and used only to choose the closing message: any nonzero value
    // adds the note that elements were changed.
    int16_t geaendert = 0;
    editorops::schliessluecken(m, geaendert);
    Label7->hide();
    paint(0);
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"),
                      geaendert != 0
                          ? QStringLiteral("Funktion: Konturlücken schliessen ausgeführt. Konturelement(e) verändert !")
                          : QStringLiteral("Funktion: Konturlücken schliessen ausgeführt."));
}

// The joining gets the nurwahl setting from the command state, and its return value is the number
// reported to the user. If the library cannot be loaded, the handler leaves before counts and
// drawing are refreshed, as nothing has changed.
void Form16::kverbinden_Click() {
    resetwahl();
    int32_t weg = 0;
    try {
        weg = editorops::verbindeaehnliche(*modell_, zustand.nurwahl);
    } catch (const geomlib::Ladefehler &fehler) {
        // The library is needed from the first pair on, before anything is joined.
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Verbinden nicht möglich - ") + QString::fromUtf8(fehler.what()) +
                              QStringLiteral(" !"));
        return;
    }
    zeigeanzahl();
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"),
                      zahl(weg) + QStringLiteral(" Elemente verbunden."));
    paint(0);
}

} // namespace editorwindow
