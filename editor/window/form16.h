// Form16: the main window of the contour editor. It owns the start and the end of the program, the
// drawing box Bild1 with its view buttons and size display, the mouse wheel, the menus, the help
// documents and videos, the work file, the entry of the DXF import, the layout on the desktop work
// area and the hand-over with the lettering programs through wif.dat.
#pragma once

#include "befehlszustand.h"
#include "bildanzeige.h"
#include "editorui.h"
#include "elementtabelle.h"
#include "objektablage.h"
#include "roundingparams.h"
#include "topdat.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform {
class PictureBox;
}

namespace editordialogs {
struct Fensterdienste;
}

namespace editorwindow {

class Radfilter;
class Rundungsfenster;

class Form16 : public QMainWindow, public editormodel::EditorUi, public Zeichenflaeche {
    Q_OBJECT

  public:
    Form16();
    ~Form16() override;

    // --- controls -------------------------------------------------------------------------------
    QFrame *Frame10; // frame enclosing the panels
    platform::PictureBox *Bild1;
    platform::PictureBox *Picture16; // splash picture inside Bild1
    platform::PictureBox *Bild11;    // wait picture of the take-over
    QLabel *Label7;                  // prompt line inside Bild1
    QLabel *Label16;                 // progress line inside Bild1
    QGroupBox *Frame2;               // "Konturmaße"
    QLabel *Label10;
    QLabel *Label9;
    QLineEdit *Text2;    // width
    QLineEdit *Text3;    // height
    QGroupBox *elements; // "Elemente"
    QLabel *wert1;       // lines
    QLabel *wert2;       // arcs
    QLabel *Label11;
    QLabel *obi;                     // objects
    QGroupBox *Frame6;               // "Start Objekt"
    platform::PictureBox *Picture3;  // start button
    platform::PictureBox *Picture5;  // pressed image of the start button (hidden)
    platform::PictureBox *Picture6;  // normal image of the start button (hidden)
    QGroupBox *Frame8;               // "Arbeitsdatei"
    QPushButton *Command1;           // "Speichern"
    QPushButton *Command2;           // "Laden"
    QGroupBox *Frame1;               // back and exit
    platform::PictureBox *Picture4;  // back button
    platform::PictureBox *Picture10; // exit button
    platform::PictureBox *Picture12; // picture panel
    QLabel *Label111;
    QLabel *Label112;
    QGroupBox *Frame5;               // "View"
    platform::PictureBox *Picture9;  // show all
    platform::PictureBox *Picture1;  // paint new
    platform::PictureBox *Picture17; // zoom in
    platform::PictureBox *Picture11; // zoom out
    QGroupBox *Frame3;               // check buttons
    platform::PictureBox *Picture8;
    platform::PictureBox *Picture15;
    platform::PictureBox *Picture188;
    platform::PictureBox *Picture13;
    platform::PictureBox *Picture19;
    QFrame *Shape1;
    QLabel *Label3;
    QLabel *Label2;
    platform::PictureBox *Picture18; // layout switch
    platform::PictureBox *baus;      // its image for the standard layout (hidden)
    platform::PictureBox *bzus;      // its image for the large layout (hidden)

    // Menu entries by control name.
    QAction *aktion(const QString &name) const { return aktionen_.value(name, nullptr); }

    // --- state ----------------------------------------------------------------------------------
    editormodel::Modell &modell() { return *modell_; }
    Befehlszustand zustand;
    int16_t vonlayout = 0;
    int16_t rundenerlaubt = 0;
    int16_t radaktiv = 0;
    int16_t grossfenster = 0;
    std::string programmordner;
    topdat::TopDat topwerte;
    rounding::Rundungsparameter rundung;
    // Ends the program at once (the process's event loop stops; tests record it instead).
    std::function<void()> programmende;

    // --- life cycle and hand-over ---------------------------------------------------------------
    // False when the program must end (a second start that woke the first, a wrong argument).
    bool Form_Load(const QStringList &argumente);
    void Form_Activate();
    void Form_Paint();
    void newornot(int16_t &nort);
    void uebernimm();
    void nochmalig();
    bool artrechnung();
    void versteck();
    void breaks();
    void Picture3_Click();
    void Picture4_Click();
    void Picture5_Click();
    void Picture10_Click();
    void beende_Click();

    // --- drawing box ----------------------------------------------------------------------------
    void paint(int16_t konzept);
    void Picture1_Click();
    void Picture9_Click();
    void Picture11_Click();
    void Picture17_Click();
    void getmima(double &xa, double &ya);
    void trunder();
    void zeigeanzahl();
    void Bild1_MouseMove(int button, int shift, double x, double y);

    // --- mouse wheel ----------------------------------------------------------------------------
    void mausanr();
    void mausaus();
    void mausrad(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void getzoom();
    void getzoom2();

    // --- command state --------------------------------------------------------------------------
    void resetwahl();
    void resetwahl2();
    // Rounding panel: "Ecken abrunden", and the lock of the window while the panel is open.
    void erounds_Click();
    void sperren();
    void entsperren();
    Rundungsfenster *Frame7 = nullptr;
    int16_t einfuegenaktiv = 0;
    void com8();
    // The clipboard of the copy and cut commands.
    editorops::Objektablage ablage;

    // --- check buttons and contour checks (pruefknoepfe.cpp) ------------------------------------
    void Picture8_Click();
    void Picture15_Click();
    void Picture13_Click();
    void Picture188_Click();
    void Picture19_Click();
    void closeko_Click();
    void pruefen_Click();
    void kverbinden_Click();

    // --- help, information and file menus -------------------------------------------------------
    void oeffnehilfe(const QString &datei);
    void oeffnevideo(const QString &literal);
    void info_Click();
    void shop_Click();
    void beispiele_Click();
    void Command1_Click();
    void Command2_Click();
    void dxfdat_Click();
    void saveasdxf_Click();
    void saveasdwg_Click();
    void speicher_Click();
    void oeffne_Click();
    void hinzufuegen_Click();
    void druck_Click();

    // --- frames and small dialogs (form16_rahmen.cpp) -------------------------------------------
    // What the small dialogs use of this window.
    editordialogs::Fensterdienste dialogdienste();
    void rechte_Click();
    void elli_Click();
    void rkreism_Click();
    void rectangle_Click();

    // --- layout on the work area ----------------------------------------------------------------
    void saveorgpos();
    void screensize();
    void anpassen();
    void Picture18_Click();
    void refreshall();

    // --- what the drawing model asks of the window ----------------------------------------------
    void zeigeStatus(const std::string &text) override;
    void verbergeStatus() override;
    void meldung(const std::string &text, const std::string &titel, editormodel::Symbol symbol) override;
    void zeigeWartebild(bool sichtbar) override;
    void setzeUndo(bool aktiv) override;
    void setzeRedo(bool aktiv) override;
    void zeichneLinie(float x1, float y1, float x2, float y2, int32_t farbe) override;
    void loescheFensterzustand() override;
    void nachUebernahme() override;
    void zeigeFortschritt(const std::string &text) override;
    void verbergeFortschritt() override;
    void setzeFensterAktiv(bool aktiv) override;
    void zeigeAnzahl(int32_t linien, int32_t boegen) override;
    void zeigeIntakeText(const std::string &text) override;
    void zeigeStegzaehler(const std::string &text) override;
    void verbergeStegzaehler() override;

    // --- the drawing surface of paint -----------------------------------------------------------
    void loesche() override;
    void linie(double x1, double y1, double x2, double y2, int32_t farbe) override;
    void rahmen(double x1, double y1, double x2, double y2, int32_t farbe) override;
    void text(double x, double y, const std::string &s, int32_t farbe) override;

  protected:
    void showEvent(QShowEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

  private:
    struct Layout;

    // A progress line is painted at once at most every 40 ms: a pass that reports every step would
    // otherwise spend more time painting than computing. The text is always set, so the last one of
    // a burst is painted with the next round of events.
    class Anzeigetakt {
      public:
        // True when the line is to be painted now; the next one is then due 40 ms later.
        bool faellig();

      private:
        static constexpr qint64 abstand = 40;
        QElapsedTimer uhr_;
    };

    void baueSteuerelemente();
    void baueMenues();
    void setzeFenstergroesse();
    void passeMenueleisteAn(int breite);
    void zeichneBilder();
    QString werkordner() const;
    void Text2_Change();
    void Text3_Change();
    bool frageExit();
    void ende();
    void planeFormPaint();
    void behalteZeichnung(const QString &text);
    // Size display, counts and the whole drawing after the drawing was replaced or grew.
    void zeigeneuezeichnung();
    // False, after "Keine Grafikelemente vorhanden !", when the drawing is empty.
    bool zeichnungda();
    // Size display, counts and the whole drawing after a frame dialog.
    void nachrahmen();

    std::unique_ptr<editormodel::Modell> modell_;
    QMap<QString, QAction *> aktionen_;
    Radfilter *radfilter_ = nullptr;
    std::unique_ptr<Layout> layout_;
    bool ersterload_ = false;
    bool ersteaktivierung_ = false;
    bool erstespaint_ = false;
    bool paintgeplant_ = false;
    bool imformpaint_ = false;
    bool nochmalmalen_ = false;
    bool beendet_ = false;
    // From a click on the start or back button until the window is shown again: a second click
    // (a double click, a click queued behind the first) starts nothing.
    bool uebergabe_ = false;
    // The last paint drew the drawing in its view (it did not stop at a view it could not map).
    bool letzterbildstand_ = false;
    Anzeigetakt statusuhr_, fortschrittsuhr_, stegzaehleruhr_;
};

} // namespace editorwindow
