// Form16, the main window of the layout program: the preview with its mouse modes and zoom, the
// twenty shape buttons, the layout options, spacing tools, bar and bridge widths, the view buttons,
// the videos, the way back and "Next", which hands the lettering to the editor.
#pragma once

#include "layoutmodel.h"
#include "textwerkzeuge.h"
#include "vorschau.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class PictureBox;
}

namespace layout {

class Form16 : public QMainWindow {
    Q_OBJECT

  public:
    // `startargument`: the command line after the program name, as given.
    explicit Form16(std::string startargument, QWidget *parent = nullptr);
    ~Form16() override;

    // Controls, named as the handlers below address them.
    std::array<QToolButton *, 20> auswahl{};
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;
    QGroupBox *Frame1, *Frame3, *Frame4, *Frame7, *Frame10, *Frame12, *Frame13;
    QPushButton *Command1, *Command3, *Command4, *Command5, *Command6, *Command7;
    QLineEdit *Text4, *Text6, *Textv, *Texth;
    QToolButton *Picture6, *Picture17, *Picture11, *Picture9, *Picture1, *Picture8, *Bild2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8, *Label9;
    platform::PictureBox *Bild1;

    // Program state.
    Layoutmodell m;
    Werkzeugstand w;
    Vorschaustand s;
    Vorschau vorschau;
    double doppelbreite = 0;
    double greifpunktx = 0;
    double schiebelinks = 0;
    double mauspunktx = 0, mauspunkty = 0;
    int16_t breiteuebernommen = 0;
    int16_t radaktiv = 0;

    // The shape dialog of a shape button; it may change formindex, h and H.
    std::function<void(int16_t index)> formdialog;

    // True once the program has ended (Next, back, exit, wrong start argument).
    bool beendet() const { return beendet_; }

    // Life cycle.
    void Form_Load();
    void Form_Activate();
    void thx();
    void ladedcf(int16_t &flag);
    bool schliesser();
    void vorprogramm();

    // Controls.
    void auswahl_Click(int16_t Index);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Frame1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Text4_Change();
    void Picture6_Click();
    void passeHoeheAn();
    void Picture8_Click();
    void endes_Click();
    void video(const char *datei);
    void Bild2_Click();

    // Mouse modes of the preview; X, Y in picture units, Button 1 left, 2 right.
    void Bild1_MouseDown(int Button, int Shift, double X, double Y);
    void Bild1_MouseMove(int Button, int Shift, double X, double Y);

    // View.
    void Picture17_Click();
    void Picture11_Click();
    void Picture9_Click();
    void Picture1_Click();
    void makezoom1();
    void makezoom2();
    // A wheel turn of Rotation over `unter`; zooms when that is the preview or a picture button.
    void mausrad(QWidget *unter, int Rotation);
    // A wheel event over `unter` with its vertical turn `delta`; whole steps reach mausrad.
    void radgedreht(QWidget *unter, int delta);
    void mausanr();
    void mausaus();

    // Shared steps.
    void abbruch();
    void eintragh(const std::string &s);
    void uebernahme();
    void stegco();
    // ladetground, schriftform and, with "Konturverbindung", the bars.
    bool lege();
    void neuaufbau();
    void baueVerbindung();
    void paint();
    // Shows the dimensions the engine left in the model.
    void zeigeMasse();
    // Ticks or unticks a check box from code, with its handler held back.
    void setzeSchalter(QCheckBox *box, bool an);
    // Takes the check boxes and texts of the model into the controls (after a restore).
    void zeigeModell();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

  private:
    void baueFenster();
    QWidget *baueRechteSeite();
    void verbinde();
    void beenden();
    bool zuWenigZeichen() const;
    bool stegbreiteImBereich();
    void spaltenLeeren();
    bool abstandGesetzt() const;
    void armiereZeichenmodus(int16_t modus, int16_t paarmodus, const char *hinweis);
    int32_t naechstesPaar(double wx, double wy) const;
    void leerlaufKlick(int Button);
    void knotenSetzen(double wx);
    void paarWaehlen(double wx, double wy, int Button);
    void paarSetzen(double wx);
    void abstandFuerAlle(double wx, double wy, int Button);
    bool schreibeUebergabe();
    void nachAbbruchDerUebergabe();
    void zeige(const Meldung &meldung);

    std::string startargument_;
    int16_t erstesladen_ = 0;
    int32_t ersteaktivierung_ = 0;
    bool beendet_ = false;
    bool aktivierungGeplant_ = false;
    int radsumme_ = 0;
};

// Extents of the counter-clockwise arc from a1 to a2 (radians).
void kminmax(double cx, double cy, double r, double a1, double a2, double &xmin, double &ymin, double &xmax,
             double &ymax);
// Box of the finished connecting bars; 1E50 / -1E50 when there are none.
void getminmaxsteg(const Layoutmodell &m, double &xmin, double &ymin, double &xmax, double &ymax);

} // namespace layout
