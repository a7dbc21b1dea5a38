// The rounding panel of the editor's main window (Frame7): radius box, range options, selection
// buttons, result labels, Abrunden / Undo / Exit. A thin window over rounding::Rundungspanel; what it
// needs of the main window comes through Rundungswirt.
#pragma once

#include "rundungspanel.h"

#include <QFrame>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editorwindow {

// The main window's part of the panel's work; unset entries do nothing.
struct Rundungswirt {
    std::function<void(const std::string&, const std::string&, quenzel::Symbol)> meldung;
    std::function<void(const std::string&, bool, bool)> label7;  // text, visible, grey
    std::function<void(const std::string&, bool)> label16;       // progress of the corner search
    std::function<void()> paint, getmima, sperren, entsperren, redoaus, resetanzeige;
    std::function<void(double, double, int)> marker;             // picture point, colour 2 or 4
    std::function<void(const std::string&, const std::string&)> zaehler;
    std::function<void(bool)> bildaktiv;                          // the drawing box enabled or not
};

class Rundungsfenster : public QFrame, private rounding::Panelansicht {
    Q_OBJECT
  public:
    Rundungsfenster(editormodel::Modell& m, Befehlszustand& z, rounding::Rundungsparameter& p,
                    const std::string& programmordner, Rundungswirt wirt, QWidget* parent = nullptr);
    ~Rundungsfenster() override;

    // "Ecken abrunden"; false when there was no corner.
    bool erounds_Click();
    // Clicks of the armed selection modes.
    void wahlecke(double x, double y) { panel_->wahlecke(x, y); }
    void wahlkontur(double x, double y, int16_t kontur) { panel_->wahlkontur(x, y, kontur); }
    void zeigecken() { panel_->zeigecken(); }

    QGroupBox* Frame4;
    QLabel* Label12;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QLabel* Label8;
    QLabel* Picture14;
    QGroupBox* Frame9;
    QPushButton* Command3;
    QPushButton* Command14;
    QPushButton* Command15;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QPushButton* Command8;
    QPushButton* Command4;
    QPushButton* Command9;

  private:
    // Panelansicht
    void zeigen() override;
    void text(const std::string& beschriftung) override;
    void verbergen() override;
    void label13(const std::string& text) override;
    void label14(const std::string& text, bool sichtbar) override;
    void text1(const std::string& text) override;
    void undoaktiv(bool aktiv) override;
    void bedienungaktiv(bool aktiv) override;
    void panelzeigen(bool sichtbar) override;
    void meldung(const std::string& text, const std::string& titel, quenzel::Symbol symbol) override;
    void label7(const std::string& text, bool sichtbar, bool grau) override;
    void ereignisse() override;
    void paint() override;
    void getmima() override;
    void zaehler(const std::string& l, const std::string& b) override;
    void sperren() override;
    void entsperren() override;
    void redoaus() override;
    void resetanzeige() override;
    void marker(double px, double py, int farbe) override;

    Rundungswirt wirt_;
    std::string suchtext_;
    std::unique_ptr<rounding::Rundungspanel> panel_;
};

} // namespace editorwindow
