// The small modal dialogs of the contour editor: the frames (rectangle form22, ellipse form28, circle
// form281), rotate (form23) and move (form19), the measuring boxes (form402, form403) and the distance
// dialogs (form404 vertical, form405 horizontal), the enlargement (form398), the connecting bridge
// (form25), the short elements (form36) and the analysis (form400). Each dialog reaches the main
// window only through Fensterdienste; the computation lives in rahmen.h and objektdialoge.h.
#pragma once

#include "objektdialoge.h"
#include "rahmen.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace editordialogs {

// What the dialogs use of the main window.
struct Fensterdienste {
    QWidget *fenster = nullptr;
    editormodel::Modell *modell = nullptr;
    std::function<void()> getmima;                     // size display and object count
    std::function<void()> zeigeall;                    // whole drawing fitted and painted
    std::function<void()> paint;                       // repaint of the drawing box
    std::function<void(const QString &)> prompt;       // prompt line Label7 (empty text hides it)
    std::function<QString()> breite, hoehe;            // the size boxes Text2 and Text3
    std::function<void()> com8;                        // ends the armed command
};

// Shows a refusal as a message box.
void zeige(const Meldung &m);

// ---- frames ------------------------------------------------------------------------------------

// "Rechteck - Rahmen ".
class form22 : public QDialog {
  public:
    form22(const Fensterdienste &d);
    std::array<QLineEdit *, 12> wert{};
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Abbrechen;
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void rechne(int ziel, int basis, int zusatz, int a, int b);

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    Rechteckboxen werte() const;
    Fensterdienste d_;
};

// "Ellipsen -  Rahmen".
class form28 : public QDialog {
  public:
    form28(const Fensterdienste &d);
    QLineEdit *ra, *rb, *ra2, *rb2, *rae, *rbe, *add1, *add2, *add3, *add4;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Abbrechen;
    QLabel *Label1;
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    void rechne(QLineEdit *ziel, QLineEdit *basis, QLineEdit *zusatz, QLineEdit *a, QLineEdit *b);
    Fensterdienste d_;
};

// Semi-axes of the last boundary ellipse, before rounding (read by "Reset").
Punkt &ellipsenachsen();

// "Kreis - Rahmen".
class form281 : public QDialog {
  public:
    form281(const Fensterdienste &d);
    QLineEdit *Text1, *d1, *d2;
    std::array<QLineEdit *, 3> wert{};
    QPushButton *Command1, *Command2, *Command3, *Command6, *Command7, *Abbrechen;
    QLabel *Label1;
    void Form_Activate();
    void Command2_Click();
    void Command3_Click();

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    Fensterdienste d_;
};

// ---- rotate and move ---------------------------------------------------------------------------

// "Drehen": turns objekt1 about the middle of its extents at opening.
class form23 : public QDialog {
  public:
    form23(const Fensterdienste &d, int16_t objekt1);
    QScrollBar *HScroll1;
    QLineEdit *Text5;
    QPushButton *Command1, *Abbrechen;
    void Command1_Click();

  private:
    Fensterdienste d_;
    int16_t objekt_;
    Punkt mitte_;
};

// "Objekt verschieben": shifts objekt1 by dx, dy, one undo step per press.
class form19 : public QDialog {
  public:
    form19(const Fensterdienste &d, int16_t objekt1);
    QLineEdit *Text5, *Text1;
    QPushButton *Command1, *Abbrechen;
    void Command1_Click();

  private:
    Fensterdienste d_;
    int16_t objekt_;
};

// ---- measuring ---------------------------------------------------------------------------------

// "Messen": the measurement between the two picked points.
class form402 : public QDialog {
  public:
    form402(const Fensterdienste &d, Punkt klickpunkt1, Punkt klickpunkt2);
    QLineEdit *Text5, *Text1, *Text2, *Text3;
    QPushButton *Abbrechen;
};

// "Objektmaße": height and width of the picked object's box.
class form403 : public QDialog {
  public:
    form403(const Fensterdienste &d, const Objektbox &box);
    QLineEdit *Text1, *Text2;
    QPushButton *Abbrechen;
};

// "Abstand": places objekt2 at a new vertical (form404) or horizontal (form405) distance; the second
// picked point moves with it.
class form404 : public QDialog {
  public:
    form404(const Fensterdienste &d, int16_t objekt2, Punkt klickpunkt1, Punkt &klickpunkt2, bool vertikal = true);
    QLineEdit *Text1, *Text4;
    QLabel *Bild;
    QPushButton *Command1, *Abbrechen;
    void Command1_Click();

  private:
    Fensterdienste d_;
    int16_t objekt2_;
    Punkt p1_;
    Punkt &p2_;
    bool vertikal_;
};
class form405 : public form404 {
  public:
    form405(const Fensterdienste &d, int16_t objekt2, Punkt klickpunkt1, Punkt &klickpunkt2)
        : form404(d, objekt2, klickpunkt1, klickpunkt2, false) {}
};

// ---- enlargement, bridge, short elements, analysis ---------------------------------------------

// "Objekt vergrößern".
class form398 : public QDialog {
  public:
    form398(const Fensterdienste &d, int16_t objekt, const Objektbox &box);
    QLineEdit *Text1, *Text2, *Text5, *Text4;
    QPushButton *Command2, *Command4, *Command5, *Abbrechen;
    QLabel *Label1;
    void Command2_Click();

  private:
    Fensterdienste d_;
    int16_t objekt_;
    Objektbox box_;
};

// "Steg zeichnen": width and direction (0 free, 1 vertical, 2 horizontal) of the connecting bridge,
// kept by the caller for the whole run; on "Zeichnen" with an accepted width, `armiere` arms the
// two-click bridge command.
class form25 : public QDialog {
  public:
    form25(const Fensterdienste &d, double &verbindungsbreite, int16_t &verbindungsart, std::function<void()> armiere);
    std::array<QRadioButton *, 3> Option1{};
    QLineEdit *wert1;
    QPushButton *Command2, *Abbrechen;
    void Command2_Click();

  private:
    Fensterdienste d_;
    double &breite_;
    int16_t &art_;
    std::function<void()> armiere_;
};

// "Anzeige: Kleine Elemente": `anzeigen` stores lmin, resets the selection, searches and marks.
class form36 : public QDialog {
  public:
    form36(const Fensterdienste &d, double &lmin, std::function<void(double)> anzeigen);
    QLineEdit *Text2;
    QPushButton *Schliessen, *Command1;
    void Schliessen_Click();

  private:
    double &lmin_;
    std::function<void(double)> anzeigen_;
};

// "Analyse".
class form400 : public QDialog {
  public:
    form400(const Fensterdienste &d);
    QLineEdit *Text3, *Text4, *Text5, *Text6;
    QLabel *Label9;
    QPushButton *Abbrechen;
};

// Positions: the small dialogs at the main window's top + 400 and left + 200 twips, the frames 900
// twips below its top at its right edge, the display boxes centred over it.
void klein(QDialog *dialog, QWidget *fenster);
void rahmenplatz(QDialog *dialog, QWidget *fenster);
void mittig(QDialog *dialog, QWidget *fenster);

} // namespace editordialogs
