// Form16 "Haltestege", the window of the bridge editor: the drawing box, the text and the character
// scroll bar, the alignment options, the draw and edit buttons, continue and back, the menus and the
// two help windows. The handlers call the procedures of the bridge editor's core.
#pragma once

#include "stegmodell.h"
#include "topdat.h"

#include <QDialog>
#include <QMainWindow>

#include <chrono>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace platform {
class PictureBox;
}

namespace bridges {

class Form16 : public QMainWindow {
    Q_OBJECT

  public:
    explicit Form16(QWidget* parent = nullptr);
    ~Form16() override;

    // Controls, named as the program knows them.
    platform::PictureBox* Bild1;
    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QScrollBar* HScroll2;
    QGroupBox* Frame3;
    QLabel* Picture2;
    QLabel* Picture3;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option3;
    QRadioButton* Option2;
    QToolButton* Picture9;
    QToolButton* Picture6;
    QToolButton* Picture10;
    QGroupBox* Frame5;
    QToolButton* Pic1;
    QToolButton* Pic2;
    QToolButton* Pic3;
    QGroupBox* Frame2;
    QPushButton* Command10;
    QPushButton* Command6;
    QPushButton* Command4;
    QPushButton* Command7;
    QPushButton* Command9;
    QGroupBox* Frame4;
    QToolButton* Bild2;
    QToolButton* Picture4;
    QLabel* Label2;
    QLabel* anzahl;
    QLabel* Label1;
    QAction* sendw;
    QAction* example;
    QAction* probleme;
    QAction* video;

    // Event handlers.
    void Form_Load();
    void Form_Activate();
    void HScroll2_Change();
    void Bild2_Click();
    void Picture4_Click();
    void sendw_Click();
    void example_Click();
    void probleme_Click();
    void video_Click();
    void Form_KeyDown(int taste);
    void Bild1_MouseDown(int button, int shift, double x, double y);
    void Bild1_MouseMove(int button, int shift, double x, double y);

    Stegeditor& editor() { return e_; }
    Oberflaeche& oberflaeche() { return *flaeche_; }
    bool beendet() const { return beendet_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void baueSteuerelemente();
    void verbinde();
    void sicherntop();
    bool weiterzu(const char* programm, const char* fehlertext, bool mitTop);
    bool beenden(bool vomSchliessen);
    void ende();

    Stegeditor e_;
    std::unique_ptr<Oberflaeche> flaeche_;
    topdat::TopDat top_;
    bool geladen_ = false;
    bool beendet_ = false;
    bool klicksperre_ = false;
    // The end of the click lock of the drawing box.
    std::chrono::steady_clock::time_point klickfrei_{};
    // A character change runs; the scroll bar is off meanwhile.
    bool zeichenwechsel_ = false;
};

// Form2 "Beispiele": an example picture and a close button.
class BeispielFenster : public QDialog {
    Q_OBJECT
  public:
    explicit BeispielFenster(QWidget* parent);
    QToolButton* Picture3;
};

// Form1 "Probleme ?": hints on placing bridges and a close button.
class ProblemFenster : public QDialog {
    Q_OBJECT
  public:
    explicit ProblemFenster(QWidget* parent);
    QToolButton* Picture2;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace bridges
