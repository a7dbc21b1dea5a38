// The rounding panel of the editor's main window.
#include "rundungsfenster.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editorwindow {

namespace {

// Calling an empty std::function throws std::bad_function_call, so each entry of Rundungswirt is
// called through this guard. A result would be dropped.
template <class F, class... A> void rufe(const F& f, A&&... a) {
    if (f)
        f(std::forward<A>(a)...);
}

} // namespace

// Builds the widgets first and the panel after them, because the Panelansicht overrides that the
// panel gets to call dereference Label13, Text1, Command4 and others.
Rundungsfenster::Rundungsfenster(editormodel::Modell& m, Befehlszustand& z, rounding::Rundungsparameter& p,
                                 const std::string& programmordner, Rundungswirt wirt, QWidget* parent)
    : QFrame(parent), wirt_(std::move(wirt)) {
    setObjectName("Frame7");
    setFrameShape(QFrame::Box);
    auto* aussen = new QVBoxLayout(this);

    Frame4 = new QGroupBox(QString::fromUtf8("Rundungsradius"), this);
    Frame4->setObjectName("Frame4");
    auto* radius = new QVBoxLayout(Frame4);
    Label12 = new QLabel("Radius R:", Frame4);
    Label12->setObjectName("Label12");
    Text1 = new QLineEdit("0.15", Frame4);
    Text1->setObjectName("Text1");
    Check1 = new QCheckBox("Bereich: R=R bis R+0.05", Frame4);
    Check1->setObjectName("Check1");
    Check2 = new QCheckBox("Bereich: R=R bis 2*R", Frame4);
    Check2->setObjectName("Check2");
    Label8 = new QLabel(QString::fromUtf8(
                            "Um Kontur - Verformungen zu vermeiden ist ein möglichst kleiner Radius für R zu wählen. "),
                        Frame4);
    Label8->setObjectName("Label8");
    Label8->setWordWrap(true);
    Picture14 = new QLabel(Frame4);
    Picture14->setObjectName("Picture14");
    // The braced list needs one common element type, hence the casts. Its order is the order from
    // top to bottom in the box.
    for (QWidget* w : {static_cast<QWidget*>(Label12), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Check1),
                       static_cast<QWidget*>(Check2), static_cast<QWidget*>(Label8), static_cast<QWidget*>(Picture14)})
        radius->addWidget(w);
    aussen->addWidget(Frame4);

    Frame9 = new QGroupBox("An/Abwählen", this);
    Frame9->setObjectName("Frame9");
    auto* wahl = new QVBoxLayout(Frame9);
    Command3 = new QPushButton("Ecke", Frame9);
    Command3->setObjectName("Command3");
    Command14 = new QPushButton("Alles", Frame9);
    Command14->setObjectName("Command14");
    Command15 = new QPushButton("Kontur", Frame9);
    Command15->setObjectName("Command15");
    wahl->addWidget(Command3);
    wahl->addWidget(Command14);
    wahl->addWidget(Command15);
    aussen->addWidget(Frame9);

    Label13 = new QLabel("Auswahl: Alles", this);
    Label13->setObjectName("Label13");
    Label14 = new QLabel("Nicht gerundete Ecken:", this);
    Label14->setObjectName("Label14");
    Label15 = new QLabel(QString::fromUtf8("Die Radiusgröße muss der Kontur angepasst sein."), this);
    Label15->setObjectName("Label15");
    Label15->setWordWrap(true);
    Command8 = new QPushButton("Abrunden", this);
    Command8->setObjectName("Command8");
    Command4 = new QPushButton("Undo", this);
    Command4->setObjectName("Command4");
    // Undo stays disabled until the panel reports through undoaktiv(true).
    Command4->setEnabled(false);
    Command9 = new QPushButton("Exit", this);
    Command9->setObjectName("Command9");
    for (QWidget* w : {static_cast<QWidget*>(Label13), static_cast<QWidget*>(Label14), static_cast<QWidget*>(Label15),
                       static_cast<QWidget*>(Command8), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command9)})
        aussen->addWidget(w);

    // Panelansicht is a private base, so the conversion is only allowed inside this class.
    // std::make_unique could not do it from `*this`, so it gets the finished reference.
    rounding::Panelansicht& ansicht = *this;
    panel_ = std::make_unique<rounding::Rundungspanel>(m, z, p, programmordner, ansicht);

    // At most one range option: checking one clears the other.
    connect(Check1, &QCheckBox::toggled, this, [this](bool an) {
        // Clearing the other box fires its toggled signal with false, which does nothing here, so
        // the two handlers don't chase each other. Both boxes may be off.
        if (an)
            Check2->setChecked(false);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            Check1->setChecked(false);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { panel_->ecke(); });
    connect(Command15, &QPushButton::clicked, this, [this] { panel_->kontur(); });
    connect(Command14, &QPushButton::clicked, this, [this] { panel_->alles(); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        // The radius is handed over as typed, without a check here; text and options are read at
        // the moment of the click.
        panel_->abrundenklick(Text1->text().toStdString(), Check1->isChecked(), Check2->isChecked());
    });
    connect(Command4, &QPushButton::clicked, this, [this] { panel_->undo(); });
    connect(Command9, &QPushButton::clicked, this, [this] { panel_->exit(); });
    // An explicit hide keeps the panel hidden when its parent is shown; panelzeigen(true) brings
    // it up.
    hide();
}

// panel_ is the last member and so is destroyed first, while wirt_, suchtext_ and the child
// widgets still exist. Keep it last.
Rundungsfenster::~Rundungsfenster() = default;

bool Rundungsfenster::erounds_Click() { return panel_->oeffnen(); }

// Shows the search label empty and leaves suchtext_ as it was.
void Rundungsfenster::zeigen() { rufe(wirt_.label16, std::string(), true); }
void Rundungsfenster::text(const std::string& beschriftung) {
    suchtext_ = beschriftung;
    rufe(wirt_.label16, beschriftung, true);
}
// The host's entry takes text and visibility together, so hiding passes the last caption again; it
// is empty if text() has not run yet.
void Rundungsfenster::verbergen() { rufe(wirt_.label16, suchtext_, false); }

void Rundungsfenster::label13(const std::string& text) {
    Label13->setText(QString::fromStdString(text));
    // setText() only schedules a redraw; repaint() draws at once, so the text also appears while
    // the caller keeps the event loop waiting.
    Label13->repaint();
}

void Rundungsfenster::label14(const std::string& text, bool sichtbar) {
    // An empty text means "keep the caption": label14("", false) hides both labels, and a later
    // label14("", true) shows the old caption again.
    if (!text.empty())
        Label14->setText(QString::fromStdString(text));
    Label14->setVisible(sichtbar);
    Label15->setVisible(sichtbar);
}

void Rundungsfenster::text1(const std::string& text) { Text1->setText(QString::fromStdString(text)); }

void Rundungsfenster::undoaktiv(bool aktiv) { Command4->setEnabled(aktiv); }

// Disabling the frame also blocks the children that are not listed: Check1, Check2 and Command4.
// Command4 is left out so that its own state from undoaktiv() survives: if Undo was off before, it
// is still off when the frame is enabled again.
void Rundungsfenster::bedienungaktiv(bool aktiv) {
    for (QWidget* w : {static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Command14), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command15), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Command8),
                       static_cast<QWidget*>(Command9)})
        w->setEnabled(aktiv);
    setEnabled(aktiv);
    rufe(wirt_.bildaktiv, aktiv);
}

// Sets the state of the frame only. Controls that bedienungaktiv(false) switched off one by one
// stay off until bedienungaktiv(true).
void Rundungsfenster::panelzeigen(bool sichtbar) {
    setVisible(sichtbar);
    setEnabled(sichtbar);
    if (sichtbar) {
        raise();
        repaint();
    }
}

void Rundungsfenster::meldung(const std::string& text, const std::string& titel, quenzel::Symbol symbol) {
    rufe(wirt_.meldung, text, titel, symbol);
}
void Rundungsfenster::label7(const std::string& text, bool sichtbar, bool grau) { rufe(wirt_.label7, text, sichtbar, grau); }
// Pending clicks are handled inside this call, so a button handler can enter panel_ again before
// the calling panel method has returned. Buttons disabled by bedienungaktiv(false) do not react.
void Rundungsfenster::ereignisse() { QCoreApplication::processEvents(); }
void Rundungsfenster::paint() { rufe(wirt_.paint); }
void Rundungsfenster::getmima() { rufe(wirt_.getmima); }
void Rundungsfenster::zaehler(const std::string& l, const std::string& b) { rufe(wirt_.zaehler, l, b); }
void Rundungsfenster::sperren() { rufe(wirt_.sperren); }
void Rundungsfenster::entsperren() { rufe(wirt_.entsperren); }
void Rundungsfenster::redoaus() { rufe(wirt_.redoaus); }
void Rundungsfenster::resetanzeige() { rufe(wirt_.resetanzeige); }
void Rundungsfenster::marker(double px, double py, int farbe) { rufe(wirt_.marker, px, py, farbe); }

} // namespace editorwindow
