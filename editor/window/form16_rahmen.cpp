// The main window's part around the frames and the small dialogs: the frame entries of "Zeichnen",
// the connecting bridge, and the services through which the dialogs reach the window.
#include "form16.h"

#include "dialoge.h"
#include "messagebox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace editorwindow {

namespace {

// Mode and sub-code of the two-click connecting-bridge command.
constexpr int32_t modussteg = 134;
constexpr int16_t artsteg = 10000;

} // namespace

// The callbacks capture this window, so the returned bundle may only be used while the window
// exists. The click handlers keep to that by passing it to dialogs that live on their own stack
// and end with exec.
editordialogs::Fensterdienste Form16::dialogdienste() {
    editordialogs::Fensterdienste d;
    d.fenster = this;
    d.modell = modell_.get();
    // The two values getmima delivers are dropped, as the dialogs call it only for its effect on
    // the window.
    d.getmima = [this] {
        double xa = 0, ya = 0;
        getmima(xa, ya);
    };
    d.zeigeall = [this] { Picture9_Click(); };
    d.paint = [this] { paint(0); };
    // An empty text hides the prompt line. The repaint draws it at once, so it also appears when
    // the dialog goes straight into a long computation.
    d.prompt = [this](const QString &text) {
        Label7->setText(text);
        Label7->setVisible(!text.isEmpty());
        Label7->repaint();
    };
    d.breite = [this] { return Text2->text(); };
    d.hoehe = [this] { return Text3->text(); };
    d.com8 = [this] { com8(); };
    return d;
}

// A drawing counts as present as soon as either count is nonzero, so one made of arcs alone
// passes. The frame commands ask this before resetwahl, which leaves a running command untouched
// when they refuse.
bool Form16::zeichnungda() {
    if (modell_->tabelle.linienanzahl != 0 || modell_->tabelle.boegenanzahl != 0)
        return true;
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Exit"),
                      QStringLiteral("Keine Grafikelemente vorhanden !"));
    return false;
}

// Pending events are handled before the full view is drawn, so the closed dialog is off the screen
// by then.
void Form16::nachrahmen() {
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    QCoreApplication::processEvents();
    Picture9_Click();
}

// The refresh runs whatever exec returns, so leaving the dialog without a result also redraws the
// whole view.
void Form16::rechte_Click() {
    if (!zeichnungda())
        return;
    resetwahl();
    editordialogs::form22 f(dialogdienste());
    f.exec();
    nachrahmen();
}

void Form16::elli_Click() {
    if (!zeichnungda())
        return;
    resetwahl();
    editordialogs::form28 f(dialogdienste());
    f.exec();
    nachrahmen();
}

void Form16::rkreism_Click() {
    if (!zeichnungda())
        return;
    resetwahl();
    editordialogs::form281 f(dialogdienste());
    f.exec();
    nachrahmen();
}

void Form16::rectangle_Click() {
    if (!zeichnungda())
        return;
    resetwahl();
    // The callback arms the two-click bridge command. Both fields have to be set together, as mode
    // and sub-code jointly select it, and the clicks follow in the drawing box, so no refresh is
    // done here.
    editordialogs::form25 f(dialogdienste(), zustand.verbindungsbreite, zustand.verbindungsart, [this] {
        zustand.befehlsmodus = modussteg;
        zustand.befehlsart = artsteg;
    });
    f.exec();
}

} // namespace editorwindow
