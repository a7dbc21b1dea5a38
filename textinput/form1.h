// Form1, the window of the text-input program: font list, style, text, the character preview and
// the position view, the options of the chain, and the start and exit buttons.
#pragma once

#include "fehlzeichen.h"
#include "fontbas.h"
#include "meldung.h"
#include "projekt.h"
#include "topdat.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace platform {
class PictureBox;
}

namespace textinput {

class Form1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Controls, named as the program knows them.
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QListWidget* List1;
    std::array<QPushButton*, 27> ap1{};
    platform::PictureBox* Picture8;
    QPushButton* Command1;
    QLabel* Label7;
    QGroupBox* Frame7;
    platform::PictureBox* Picture9;
    QGroupBox* Frame8;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    platform::PictureBox* Picture2;
    QScrollBar* HScroll4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QGroupBox* Frame2;
    QLineEdit* Text3;
    QGroupBox* Frame6;
    QGroupBox* Frame3;
    QCheckBox* Check1;
    QPushButton* Picture7;
    QGroupBox* Frame9;
    QCheckBox* Check2;
    QPushButton* Picture5;
    QPushButton* Picture10;
    QPushButton* Picture4;
    QPushButton* Picture6;
    QAction* ende;
    QAction* overview;
    QAction* Menues;
    QAction* Textdefinition;

    // Event handlers.
    void Form_Activate();
    void Picture4_Click();
    void ap1_Click(int index);
    void List1_Click();
    void Option_Click();
    void Picture5_Click();
    void Text3_KeyUp();
    void HScroll4_Change();
    void ende_Click();
    void video_Click(int nummer);
    void Command1_Click();
    void Picture7_Click();

    // What the window works with (for the character overview and tests).
    const std::vector<std::string>& fontliste() const { return fontliste_; }
    const std::string& ausnahmeliste() const { return ausnahmeliste_; }
    void setAusnahmeliste(const std::string& liste) { ausnahmeliste_ = liste; }
    Fehlzeichentabelle& fehlzeichentabelle() { return fehlzeichentabelle_; }
    // The font of the surface the glyphs are read from; null when no font can be opened.
    glyphs::GlyphFont* schrift();
    Melder melder() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void baueSteuerelemente();
    void verbinde();
    void art();
    void malpic8();
    void vorschau(unsigned char zeichen);
    void steginfo();
    void zeigeSchriftInListe();
    void eininit();
    void zeigeTextansicht(int pos);
    bool starte(const char* programm);
    void beendeProgramm();
    Projekt projektAusFenster() const;
    int16_t stil() const;
    std::string textBytes() const;

    std::string programmordner_;
    unsigned dpi_ = 96;
    std::vector<std::string> fontliste_;
    std::string ausnahmeliste_;
    double thFallback_ = 0;
    topdat::TopDat top_;
    Fehlzeichentabelle fehlzeichentabelle_{};
    bool aktiviert_ = false;
    bool beendet_ = false;

    // The font of the surface from which the glyphs are read.
    QString flaechenschrift_;
    bool flaechenfett_ = false;
    bool flaechenkursiv_ = false;
    std::unique_ptr<glyphs::GlyphFont> glyphfont_;
    QString glyphfontName_;
    glyphs::FontStyle glyphfontStil_ = glyphs::FontStyle::normal;
};

} // namespace textinput
