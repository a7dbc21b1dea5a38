// Form16: the layout window. Handlers read the controls, change the layout model, rebuild the layout
// through the engine and repaint the preview. Check boxes and text boxes set from code run their
// handlers; the guard klicksperre (the model's ereignissperre) holds them back where needed.
#include "form16.h"

#include "engine.h"
#include "extents.h"
#include "fatalreturn.h"
#include "form22.h"
#include "formdialog.h"
#include "formtabelle.h"
#include "form221.h"
#include "frage.h"
#include "handover.h"
#include "launcher.h"
#include "messagebox.h"
#include "outlinereader.h"
#include "pause.h"
#include "picturebox.h"
#include "programfolder.h"
#include "recordwriter.h"
#include "scaling.h"
#include "screen.h"
#include "shellopen.h"
#include "statefile.h"
#include "windowhandle.h"
#include "wifdat.h"
#include "windowposition.h"
#include "workfile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace layout {

namespace {

// Window size in twips.
constexpr double fensterbreite = 14815;
constexpr double fensterhoehe = 11030;
constexpr int32_t standardposition = 200;
// Picture of a shape button in pixels.
constexpr int formknopfbreite = 40, formknopfhoehe = 22;
// One step of the mouse wheel in Qt's eighths of a degree.
constexpr int radschritt = 120;

// Largest height or width of the lettering that "Next" hands over (mm).
constexpr double groesstesMass = 20000;
// Output units: the reference height of the lettering becomes this many units.
constexpr double ausgabehoehe = 200;

const char *const hinweisKnoten =
    "Knoten positionieren: Position setzen   >>> Klick: Linke Maustaste <<<            Abbruch  >>> Klick: "
    "Rechte Maustaste <<<";
const char *const hinweisVerschieben = "Zeichen verschieben: Zeichen über Punkt anwählen - Position setzen  "
                                       ">>> Klick: Linke Maustaste <<<           "
                                       "Abbruch  >>> Klick: Rechte Maustaste <<<";
const char *const hinweisAlle = "Einzelabstand für alle Zeichen übernehmen: Zeichen über Punkt anwählen   "
                                ">>> Klick: Linke Maustaste <<<      "
                                "     Abbruch  >>> Klick: Rechte Maustaste <<<";
const char *const nurEinZeichen = "Nur ein Zeichen vorhanden - mindestens 2 Zeichen erforderlich ! ";

QString qs(const std::string &s) {
    return QString::fromStdString(s);
}
std::string ss(const QString &s) {
    return s.toStdString();
}
// The number of a typed text; one beyond a Double reads as infinite (with its sign), so that the
// range checks after it refuse it like any other value out of range.
double zahl(const QLineEdit *box) {
    const std::string text = ss(box->text());
    try {
        return workfile::parseNumber(text);
    } catch (const workfile::WorkFileError &) {
        // The first character that is not a blank decides the sign, so an overlong negative number
        // falls below a lower limit instead of above an upper one.
        const auto anfang = text.find_first_not_of(" \t");
        return anfang != std::string::npos && text[anfang] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}
QString zahltext(double v) {
    return qs(workfile::formatNumber(v));
}

// The same shape numbers for which the engine closes the contour at the text centre plus
// knotenposition. Both lists have to stay alike, or the position could be set for a shape that
// ignores it.
bool hatKnoten(int16_t formindex) {
    return formindex == 3 || formindex == 8 || (formindex >= 16 && formindex <= 19);
}

void hinweis(platform::MessageIcon icon, const char *titel, const char *text) {
    platform::meldung(icon, QString::fromUtf8(titel), QString::fromUtf8(text));
}

QToolButton *bildknopf(const QString &text, const QString &tipp) {
    auto *b = new QToolButton;
    b->setText(text);
    b->setToolTip(tipp);
    b->setMinimumSize(34, 26);
    return b;
}

void setzeAnsicht(Sichtfenster &v, const Box &b) {
    v.xmin = b.xmin;
    v.ymin = b.ymin;
    v.xmax = b.xmax;
    v.ymax = b.ymax;
}

// Passes on "velt", the start argument with which Form_Activate of this program also begins a
// fresh layout. Callers end this program only when the result is true.
bool startet(const char *programm, const std::string &ordner) {
    return platform::startProgram(qs(ordner), QString::fromLatin1(programm), QStringLiteral("velt")) ==
           platform::LaunchResult::started;
}

} // namespace

// The folder is found before any work file is touched, and the callbacks are set before the
// controls exist; they use the controls only when called. Signals are connected last, so the start
// texts given in baueFenster run no handler.
Form16::Form16(std::string startargument, QWidget *parent)
    : QMainWindow(parent), Bild1(new platform::PictureBox), vorschau(*Bild1, m, w, s),
      startargument_(std::move(startargument)) {
    programfolder::apppfad(m.programmordner);
    programfolder::ensureWorkFolder(m.programmordner);
    // The layout code reports through the model and needs no knowledge of windows; here its
    // messages become message boxes.
    m.meldungsempfaenger = [this](const Meldung &meldung) {
        platform::meldung(platform::iconVon(meldung.symbol), qs(meldung.titel), qs(meldung.text));
    };
    // The dialog is modal and works on the same model, so auswahl_Click finds the chosen shape and
    // sizes in m as soon as this call returns.
    formdialog = [this](int16_t index) {
        Formdialog dialog(index, m, Textv->text(), this);
        dialog.Form_Load();
        dialog.exec();
    };
    // The layout work runs in the window's own thread, so the label appears only if pending events
    // are processed here. That also lets user input through, which is why Command1_Click disables
    // the window first. An empty text hides the label again.
    w.status = [this](const std::string &text) {
        Label2->setText(qs(text));
        Label2->setVisible(!text.empty());
        if (!text.empty()) {
            Bild1->clear();
            QCoreApplication::processEvents();
        }
    };
    baueFenster();
    verbinde();
    platform::fensterhandle(this);
}

Form16::~Form16() {
    // The callback holds a pointer to this window, so it is taken out of the model before the
    // window goes.
    m.meldungsempfaenger = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building the window

void Form16::baueFenster() {
    setWindowTitle(QStringLiteral("Formen und Größen"));
    auto *endes = menuBar()->addAction(QStringLiteral("Exit"));
    connect(endes, &QAction::triggered, this, [this] { endes_Click(); });
    auto *videos = menuBar()->addMenu(QStringLiteral("Videos"));
    const std::array<std::pair<const char *, const char *>, 4> filme{
        {{"Schrift 1", "Schrift1.wmv"},
         {"Schrift 2", "Schrift2.wmv"},
         {"Schrift 3", "Schrift3.wmv"},
         {"Schrift für Schablonen", "Stencil.wmv"}}};
    for (const auto &[titel, datei] : filme) {
        // A plain copy of the pointer, since a structured binding cannot be captured portably by a
        // lambda. It points to a string literal and stays valid after the table is gone.
        const char *d = datei;
        connect(videos->addAction(QString::fromUtf8(titel)), &QAction::triggered, this,
                [this, d] { video(d); });
    }

    auto *mitte = new QWidget;
    auto *spalten = new QHBoxLayout(mitte);
    spalten->setContentsMargins(6, 4, 6, 4);
    auto *links = new QVBoxLayout;
    // The fixed 4:3 size matches the shape of the view box from gesamtmass; another ratio would
    // not fit the box it computes.
    Bild1->setFixedSize(640, 480);
    // Qt reports moves without a pressed button only with tracking on. The preview of a moved
    // character follows the mouse between two clicks and depends on it.
    Bild1->setMouseTracking(true);
    links->addWidget(Bild1);

    auto *formen = new QGridLayout;
    formen->setSpacing(2);
    // The place in the array is the shape number itself: it selects the picture here and goes to
    // auswahl_Click later. Two rows of ten, so shape 13 sits in the second row, fourth from the
    // left.
    for (int i = 0; i < 20; ++i) {
        auswahl[i] = bildknopf(QString(), QStringLiteral("Form"));
        auswahl[i]->setIcon(formbild(static_cast<int16_t>(i), formknopfbreite, formknopfhoehe, false));
        auswahl[i]->setIconSize(QSize(formknopfbreite, formknopfhoehe));
        formen->addWidget(auswahl[i], i / 10, i % 10);
    }
    links->addLayout(formen);

    Label5 = new QLabel;
    Label5->setWordWrap(true);
    links->addWidget(Label5);
    Label2 = new QLabel;
    Label2->setVisible(false);
    links->addWidget(Label2);

    auto *masse = new QHBoxLayout;
    Label8 = new QLabel(QStringLiteral("Konturmaße:"));
    Label3 = new QLabel(QStringLiteral("Breite:"));
    Textv = new QLineEdit(QStringLiteral("100"));
    Label9 = new QLabel(QStringLiteral("Höhe:"));
    Texth = new QLineEdit(QStringLiteral("100"));
    // Both boxes show results only. Other methods read Textv back as the current width of the
    // text, so typing into it would shift their limits.
    Textv->setReadOnly(true);
    Texth->setReadOnly(true);
    for (QWidget *x : std::initializer_list<QWidget *>{Label8, Label3, Textv, Label9, Texth})
        masse->addWidget(x);
    links->addLayout(masse);
    Label4 = new QLabel(QStringLiteral("Schrift auf Grundlinie:"));
    links->addWidget(Label4);
    links->addStretch();
    spalten->addLayout(links);
    spalten->addWidget(baueRechteSeite());
    setCentralWidget(mitte);

    // Runs after setCentralWidget, because the height is taken from the size hint of the central
    // widget.
    passeHoeheAn();
}

// The window is 14815 twips wide and at most 11030 twips high; its own area ends below its controls,
// without an empty band, and follows them when the bar's error frame or "Textbreite ändern" shows up
// or goes. The status line needs no room of its own: the column of the picture box is the shorter.
void Form16::passeHoeheAn() {
    // At 15 twips per pixel the width becomes 14815 / 15, rounded to 988 pixels, and the height is
    // held at 735 at most.
    const double tpp = platform::twipsPerPixel();
    const int hoehe = menuBar()->sizeHint().height() + centralWidget()->sizeHint().height();
    setFixedSize(static_cast<int>(std::lround(fensterbreite / tpp)),
                 std::min(hoehe, static_cast<int>(std::lround(fensterhoehe / tpp))));
}

QWidget *Form16::baueRechteSeite() {
    auto *seite = new QWidget;
    auto *v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    Check1 = new QCheckBox(QStringLiteral("Form anzeigen"));
    Check4 = new QCheckBox(QStringLiteral("Zeilentext"));
    Check4->setToolTip(QStringLiteral("Eingabewert h ist die Zeilenhöhe. Für die Erstellung (waagerechter) "
                                      "mehrzeiliger Texte mit gleicher Schriftart und  Schrifthöhe.    "));
    Check3 = new QCheckBox(QStringLiteral("Kontur einpassen"));
    v->addWidget(Check1);
    v->addWidget(Check4);
    v->addWidget(Check3);

    Frame1 = new QGroupBox(QStringLiteral("Zeichenabstand"));
    auto *f1 = new QVBoxLayout(Frame1);
    Command6 = new QPushButton(QStringLiteral("Zeichen verschieben"));
    Command7 = new QPushButton(QStringLiteral("Abstand für alle Zeichen"));
    Command5 = new QPushButton(QStringLiteral("Reset"));
    Command1 = new QPushButton(QStringLiteral("Zwischenräume entfernen"));
    for (QWidget *x : std::initializer_list<QWidget *>{Command6, Command7, Command5, Command1})
        f1->addWidget(x);
    v->addWidget(Frame1);

    Frame4 = new QGroupBox(QStringLiteral("Knoten"));
    auto *f4 = new QVBoxLayout(Frame4);
    Command3 = new QPushButton(QStringLiteral("Positionieren"));
    // Stays off until a shape with a knot is chosen; auswahl_Click and zeigeModell switch it.
    Command3->setEnabled(false);
    f4->addWidget(Command3);
    v->addWidget(Frame4);

    Frame10 = new QGroupBox;
    auto *f10 = new QGridLayout(Frame10);
    Check2 = new QCheckBox(QStringLiteral("Konturverbindung"));
    Label6 = new QLabel(QStringLiteral("Breite:"));
    Text6 = new QLineEdit(QStringLiteral("4"));
    Command4 = new QPushButton(QStringLiteral("Ändern"));
    f10->addWidget(Check2, 0, 0, 1, 3);
    f10->addWidget(Label6, 1, 0);
    f10->addWidget(Text6, 1, 1);
    f10->addWidget(Command4, 1, 2);
    v->addWidget(Frame10);

    Frame12 = new QGroupBox(QStringLiteral("Fehler"));
    auto *f12 = new QVBoxLayout(Frame12);
    Label1 = new QLabel(QStringLiteral(">>Konturverbindung<< "));
    f12->addWidget(Label1);
    Frame12->setVisible(false);
    v->addWidget(Frame12);

    Frame7 = new QGroupBox(QStringLiteral("Stegbreite b"));
    auto *f7 = new QHBoxLayout(Frame7);
    Text4 = new QLineEdit(QStringLiteral("2"));
    Picture6 = bildknopf(QStringLiteral("b"), QStringLiteral("Stegbreite"));
    f7->addWidget(Text4);
    f7->addWidget(Picture6);
    v->addWidget(Frame7);

    Frame3 = new QGroupBox(QStringLiteral("Ansicht"));
    auto *f3 = new QHBoxLayout(Frame3);
    Picture17 = bildknopf(QStringLiteral("+"), QStringLiteral("Zoom +"));
    Picture11 = bildknopf(QStringLiteral("-"), QStringLiteral("Zoom -"));
    Picture9 = bildknopf(QStringLiteral("[ ]"), QStringLiteral("Alles"));
    Picture1 = bildknopf(QStringLiteral("R"), QStringLiteral("Neu zeichnen"));
    for (QWidget *x : std::initializer_list<QWidget *>{Picture17, Picture11, Picture9, Picture1})
        f3->addWidget(x);
    v->addWidget(Frame3);

    Frame13 = new QGroupBox(QStringLiteral("Schriftzug >>>> Next"));
    auto *f13 = new QVBoxLayout(Frame13);
    Check5 = new QCheckBox(QStringLiteral("Als ein Objekt erzeugen"));
    Check6 = new QCheckBox(QStringLiteral("Textbreite ändern"));
    // Hidden until a shape button has been used, or until a loaded state says that it was visible.
    Check6->setVisible(false);
    Bild2 = bildknopf(QStringLiteral(">>>>"), QStringLiteral("Next"));
    f13->addWidget(Check5);
    f13->addWidget(Check6);
    f13->addWidget(Bild2);
    v->addWidget(Frame13);

    Picture8 = bildknopf(QStringLiteral("<<"), QStringLiteral("Zurück"));
    v->addWidget(Picture8);
    v->addStretch();
    return seite;
}

void Form16::verbinde() {
    for (int i = 0; i < 20; ++i)
        connect(auswahl[i], &QToolButton::clicked, this,
                [this, i] { auswahl_Click(static_cast<int16_t>(i)); });
    // The model field is written before the handler runs and also while ereignissperre is set,
    // since the guard is tested only inside the handlers. Setting a box from code therefore keeps
    // the model in step without starting a rebuild.
    auto schalter = [this](QCheckBox *box, bool Layoutmodell::*feld, void (Form16::*handler)()) {
        connect(box, &QCheckBox::toggled, this, [this, feld, handler](bool an) {
            m.*feld = an;
            (this->*handler)();
        });
    };
    schalter(Check1, &Layoutmodell::formAnzeigen, &Form16::Check1_Click);
    schalter(Check2, &Layoutmodell::konturverbindung, &Form16::Check2_Click);
    schalter(Check3, &Layoutmodell::konturEinpassen, &Form16::Check3_Click);
    schalter(Check5, &Layoutmodell::alsEinObjekt, &Form16::Check5_Click);
    // This box has no field in the model here; its state is kept in thr.dat, which Check4_Click
    // writes and thx reads.
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Check6, &QCheckBox::toggled, this, [this](bool an) { m.textbreiteAendern = an; });
    // The typed text reaches the model first, so it is up to date there even when the guard makes
    // Text4_Change return at once.
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString &t) {
        m.stegbreiteText = ss(t);
        Text4_Change();
    });
    connect(Text6, &QLineEdit::textChanged, this, [this](const QString &t) { m.verbindungText = ss(t); });

    const std::initializer_list<std::pair<QPushButton *, void (Form16::*)()>> knoepfe{
        {Command1, &Form16::Command1_Click}, {Command3, &Form16::Command3_Click},
        {Command4, &Form16::Command4_Click}, {Command5, &Form16::Command5_Click},
        {Command6, &Form16::Command6_Click}, {Command7, &Form16::Command7_Click}};
    for (const auto &[knopf, handler] : knoepfe)
        connect(knopf, &QPushButton::clicked, this, handler);
    const std::initializer_list<std::pair<QToolButton *, void (Form16::*)()>> bilder{
        {Picture6, &Form16::Picture6_Click},   {Picture17, &Form16::Picture17_Click},
        {Picture11, &Form16::Picture11_Click}, {Picture9, &Form16::Picture9_Click},
        {Picture1, &Form16::Picture1_Click},   {Picture8, &Form16::Picture8_Click},
        {Bild2, &Form16::Bild2_Click}};
    for (const auto &[knopf, handler] : bilder)
        connect(knopf, &QToolButton::clicked, this, handler);

    connect(Bild1, &platform::PictureBox::mouseDown, this,
            [this](int b, int sh, double x, double y) { Bild1_MouseDown(b, sh, x, y); });
    connect(Bild1, &platform::PictureBox::mouseMove, this,
            [this](int b, int sh, double x, double y) { Bild1_MouseMove(b, sh, x, y); });
    connect(Bild1, &platform::PictureBox::wheel, this,
            [this](int rotation, int, double, double) { radgedreht(Bild1, rotation); });
    // Group boxes have no click signal for a plain frame, so their mouse presses are caught in
    // eventFilter.
    for (QGroupBox *rahmen : {Frame1, Frame4, Frame7})
        rahmen->installEventFilter(this);
}

bool Form16::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (ereignis->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton) {
        // A click on a frame is one of the left button, as on every other control.
        if (objekt == Frame1)
            Frame1_Click();
        else if (objekt == Frame7)
            Picture6_Click();
    } else if (ereignis->type() == QEvent::Wheel) {
        // The filter sees wheel turns over the frames and, after mausanr, over the tool buttons.
        // mausrad decides by the kind of widget whether to zoom. Returning true ends the event
        // here, so no other widget handles the same turn.
        auto *rad = static_cast<QWheelEvent *>(ereignis);
        radgedreht(qobject_cast<QWidget *>(objekt), rad->angleDelta().y());
        return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void Form16::Form_Load() {
    // A top of -1 after ladetop means that no position was found, and both coordinates then get
    // the default of 200 twips.
    int32_t top = -1, left = standardposition;
    ladetop(m, top, left);
    if (top == -1) {
        top = standardposition;
        left = standardposition;
    }
    m.fensterTop = top;
    m.fensterLeft = left;
    platform::placeWindow(*this, left, top);
    // The position is set at every call, the steps below run only at the first one.
    if (erstesladen_ != 0)
        return;
    erstesladen_ = 1;
    std::string argument = startargument_;
    programfolder::ohneleer(argument);
    // Without a start argument the program ends at once; Form_Activate later checks which argument
    // it is.
    if (argument.empty()) {
        beenden();
        return;
    }
    // Starts with 1, so the label says "Aktiv" unless the work file holds a 0.
    int16_t flag = 1;
    ladedcf(flag);
    Label4->setText(flag == 0 ? QStringLiteral("Schrift auf Grundlinie: Inaktiv")
                              : QStringLiteral("Schrift auf Grundlinie: Aktiv"));
    // Limits for treating a bent line as an arc: radius from 0.1 to 9000, length from 0.05.
    // gesamtmass compares against them, so they must be set before the first layout in
    // Form_Activate.
    m.rgross = 9000;
    m.bezugslaenge = 0.05;
    m.rklein = 0.1;
    m.kleinlaenge = 0.01;
    sichernth(m);
}

// The first activation reads the stored settings, lays the text out once and shows it; later calls
// only reset breiteuebernommen.
void Form16::Form_Activate() {
    if (ersteaktivierung_ == 0 && !beendet_) {
        const int16_t gemerkt = m.ereignissperre;
        m.ereignissperre = 1;
        thx();
        m.ereignissperre = gemerkt;
        // Start values for a new text. They are set before ladestand, so that a loaded state is
        // not overwritten by them.
        m.H = 120;
        m.h = 100;
        m.formindex = 0;
        std::string argument = startargument_;
        programfolder::ohneleer(argument);
        // "velt3" brings back the saved state, "velt" keeps the start values, and any other
        // argument ends the program.
        if (argument == "velt3") {
            if (ladestand(m))
                zeigeModell();
        } else if (argument != "velt") {
            beenden();
            return;
        }
        Bild1->setVisible(false);
        s.sicht = Sichtfenster{};
        // Set before the long work below, so that a show event arriving meanwhile does not plan a
        // second first activation.
        ersteaktivierung_ = 1;
        s.malsperre = 1;
        // The engine changes the tables in place and must run on freshly read ones, so schriftform
        // is reached only when ladetground succeeded.
        const bool gelesen = ladetground(m) && schriftform(m);
        if (gelesen)
            setzeAnsicht(s.sicht, gesamtmass(m, massAnsicht));
        s.malsperre = 0;
        if (gelesen) {
            // The bridge width is checked against the letter height before the bars are built and
            // before anything is painted.
            if (m.steganzahl > 0)
                stegco();
            if (m.konturverbindung)
                baueVerbindung();
        }
        Bild1->setVisible(true);
        mausanr();
        // The order matters: zeigemasse computes the texts, zeigeMasse puts them into the boxes,
        // and the next line reads the width back from Textv.
        zeigemasse(m);
        zeigeMasse();
        // Twice the width of the text is the room within which characters may be moved apart;
        // paarWaehlen derives the right limit from it.
        doppelbreite = 2 * zahl(Textv);
        paint();
    }
    breiteuebernommen = 0;
}

void Form16::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (ersteaktivierung_ == 0 && !aktivierungGeplant_) {
        aktivierungGeplant_ = true;
        // A timer of zero waits for the event loop, so the layout starts after the show event is
        // done. The flag keeps a second show event from planning it again.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

// When the window becomes active again, an accepted target width counts as open once more, and
// Bild2_Click asks for it anew if "Textbreite ändern" is checked.
void Form16::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ersteaktivierung_ != 0)
        breiteuebernommen = 0;
}

void Form16::closeEvent(QCloseEvent *event) {
    // beenden closes the window itself and comes back here with beendet_ set; accepting at once
    // keeps the editor from being started a second time.
    if (beendet_) {
        event->accept();
        return;
    }
    // The wheel is switched off before leaving and switched on again if the editor does not start
    // and the window stays.
    mausaus();
    if (schliesser()) {
        event->accept();
        return;
    }
    // The editor could not be reached: the layout program stays open rather than leave it hidden.
    mausanr();
    event->ignore();
}

// beendet_ has to be set before close, because closeEvent would otherwise take the call for a
// user's wish to leave and run schliesser again.
void Form16::beenden() {
    beendet_ = true;
    platform::disarmEditorReturn();
    close();
    QCoreApplication::quit();
}

// Only a first line equal to 1 checks the box. An unreadable file leaves it as it is, which at the
// first start means unchecked.
void Form16::thx() {
    try {
        workfile::LineReader in(m.arbeitsdatei("thr.dat"));
        setzeSchalter(Check4, workfile::parseNumber(in.readRaw()) == 1);
    } catch (const workfile::WorkFileError &) {
    }
}

// The flag is the third value of the file; the two reads before it only skip lines. Any file fault
// gives 1.
void Form16::ladedcf(int16_t &flag) {
    try {
        workfile::LineReader in(m.arbeitsdatei("workfile.zkt"));
        in.readRaw();
        in.readRaw();
        flag = in.readInteger();
    } catch (const workfile::WorkFileError &) {
        flag = 1;
    }
}

// Resets the code file first, then starts the editor, and ends this program only after both have
// worked. On false nothing was closed and the caller has to bring the wheel back.
bool Form16::schliesser() {
    try {
        wifdat::resetCode(m.arbeitsdatei("wif.dat"));
    } catch (const workfile::WorkFileError &) {
        hinweis(platform::MessageIcon::critical, "Error", "Dateizugriff gescheitert!");
        return false;
    }
    if (!startet("VEL3.EXE", m.programmordner)) {
        hinweis(platform::MessageIcon::critical, "Error", "Dateizugriff gescheitert!");
        return false;
    }
    beenden();
    return true;
}

void Form16::vorprogramm() {
    const char *programm = nullptr;
    try {
        workfile::LineReader in(m.arbeitsdatei("shap.dat"));
        in.readRaw();
        // The second value in shap.dat tells which program to go back to. If it cannot be read,
        // the pointer stays null and the message below appears instead of a start.
        programm = in.readInteger() == 1 ? "VEL1b.EXE" : "VEL1.EXE";
    } catch (const workfile::WorkFileError &) {
    }
    if (programm == nullptr || !startet(programm, m.programmordner)) {
        // Stays open: ending here would leave the hidden editor without a way back.
        hinweis(platform::MessageIcon::critical, "End", "Fehler: Dateizugriff !");
        return;
    }
    beenden();
}

// ---------------------------------------------------------------------------------------------
// Shared steps

void Form16::paint() {
    vorschau.paint();
}

// Copies the texts that zeigemasse left in the model. It computes nothing, so after a change of
// the layout zeigemasse has to run first, as the engine does at its end.
void Form16::zeigeMasse() {
    const int16_t gemerkt = m.ereignissperre;
    m.ereignissperre = 1;
    Texth->setText(qs(m.hoeheText));
    Textv->setText(qs(m.breiteText));
    m.ereignissperre = gemerkt;
}

// Changes a box without its handler's work. The model field still follows through the connection
// made in verbinde: switching Check3 off here also clears konturEinpassen. The former guard value
// is put back, so the call may sit inside a guarded section.
void Form16::setzeSchalter(QCheckBox *box, bool an) {
    const int16_t gemerkt = m.ereignissperre;
    m.ereignissperre = 1;
    box->setChecked(an);
    m.ereignissperre = gemerkt;
}

// Brings the controls in line with a loaded state. Setting them writes the same values back into
// the model, and the guard keeps each of them from starting a rebuild.
void Form16::zeigeModell() {
    const int16_t gemerkt = m.ereignissperre;
    m.ereignissperre = 1;
    Check1->setChecked(m.formAnzeigen);
    Check2->setChecked(m.konturverbindung);
    Check3->setChecked(m.konturEinpassen);
    Check5->setChecked(m.alsEinObjekt);
    Check6->setChecked(m.textbreiteAendern);
    Check6->setVisible(m.textbreiteSichtbar);
    passeHoeheAn();
    Text4->setText(qs(m.stegbreiteText));
    Text6->setText(qs(m.verbindungText));
    Command3->setEnabled(m.positionierenAktiv);
    m.ereignissperre = gemerkt;
}

// Shows the error frame when the bars could not be built and hides it after a success. The window
// height has to follow, since the frame takes room in the right column.
void Form16::baueVerbindung() {
    Frame12->setVisible(!konturverbindung(m, w));
    passeHoeheAn();
}

// The text laid out anew from the work files. A curved shape whose H no longer fits the width the
// text has now is given the largest H that fits, the user is told, and the text is laid out once more.
bool Form16::lege() {
    if (!(ladetground(m) && schriftform(m)))
        return false;
    const Box text = gesamtmass(m, massKontur);
    // False means that H fits the width and the layout stands. Otherwise H has been changed in the
    // model, and the layout just made no longer matches it.
    if (!hoeheZurBreite(m, text.xmax - text.xmin))
        return true;
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"),
                      QStringLiteral("Maximaler Wert für H:") + zahltext(m.H));
    // The tables are read again before the second run, because the engine has already shifted and
    // placed the points of the first.
    return ladetground(m) && schriftform(m);
}

// The common way to apply changed settings. Bars are built only on a layout that succeeded, and
// the view window is left alone, so callers set it and repaint as they need.
void Form16::neuaufbau() {
    if (lege() && m.konturverbindung)
        baueVerbindung();
    zeigeMasse();
}

// Ends a mouse mode and drops its preview by laying the text out again. Handlers call it before
// they change anything, so that no half-finished move stays on the screen.
void Form16::abbruch() {
    s.mausmodus = 0;
    s.vorschauaktiv = 0;
    neuaufbau();
    paint();
    Label5->clear();
}

// Keeps the state of "Zeilentext" for the next start, where thx reads it. A failed write is passed
// over, and the box keeps its state for this run.
void Form16::eintragh(const std::string &text) {
    try {
        workfile::LineWriter out;
        out.literal(text);
        out.commit(m.arbeitsdatei("thr.dat"));
    } catch (const workfile::WorkFileError &) {
    }
}

void Form16::uebernahme() {
    // The bar width may reach three tenths of h. For h = 100 the range is 0.3 to 30 and the
    // replacement is 4; for h = 10 the replacement would be 0.4 and is raised to 0.5.
    const double lim = runden(m.h * 0.3, 3);
    const double breite = zahl(Text6);
    if (breite < 0.3 || breite > lim) {
        platform::meldung(platform::MessageIcon::information, QStringLiteral("Konturverbindung"),
                          QStringLiteral("Bitte ändern Sie >Konturverbindung -> Breite<. Bereich 0.3 bis ") +
                              zahltext(lim));
        const double ersatz = runden(m.h * 0.04, 3);
        // Setting the text also updates verbindungText in the model through the connection in
        // verbinde, so the bars built next use the replacement.
        Text6->setText(ersatz < 0.5 ? QStringLiteral("0.5") : zahltext(ersatz));
    }
    baueVerbindung();
    paint();
    // Measured again after the bars are built, because they belong to the shown height and width
    // when "Konturverbindung" is on.
    zeigemasse(m);
    zeigeMasse();
}

void Form16::stegco() {
    // The range of the bridge width depends on h: 0.3 to 10 for h = 100, 0.15 to 1 for h = 10, and
    // never above 15. A width of 12 at h = 100 is out of range and becomes 1.5.
    m.stegbreitemin = m.h < 20 ? 0.15 : 0.3;
    m.stegbreitemax = std::min(m.h * 0.1, 15.0);
    double b = zahl(Text4);
    if (b < m.stegbreitemin || b > m.stegbreitemax)
        b = m.h < 20 ? 0.15 : (m.h < 50 ? 1.0 : 1.5);
    b = std::clamp(b, m.stegbreitemin, m.stegbreitemax);
    // A changed text runs Text4_Change, which repaints the preview unless the guard is set.
    Text4->setText(zahltext(runden(b, 3)));
}

// The bridge width goes to the editor as typed: it must be a number within the bridge-width range
// (the limits rounded to 3 decimals, as the bridge-width dialog checks them), else the editor would
// read a width of 0 and lose every bridge.
bool Form16::stegbreiteImBereich() {
    // Without bridges the text is not needed and may hold anything.
    if (m.steganzahl < 1)
        return true;
    const double b = zahl(Text4);
    const double min = runden(m.stegbreitemin, 3), max = runden(m.stegbreitemax, 3);
    // The typed text itself is tested as well as its value, because it is handed over as text and
    // not as the parsed number.
    if (workfile::holdsNumber(ss(Text4->text())) && b >= min && b <= max)
        return true;
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Stegbreite b"),
                      QStringLiteral("Bitte ändern Sie >Stegbreite b<. Bereich") + zahltext(min) +
                          QStringLiteral(" bis") + zahltext(max));
    return false;
}

bool Form16::zuWenigZeichen() const {
    return m.zeichenanzahl < 2;
}

// Entry i belongs to the gap behind character i: the engine adds entries 1 .. i - 1 to the place
// of character i. Both the set spacing and the correction of the gaps are cleared.
void Form16::spaltenLeeren() {
    for (int i = 1; i <= 255; ++i) {
        m.zeichenabstand[i] = 0;
        m.zwischenraumkorrektur[i] = 0;
    }
}

bool Form16::abstandGesetzt() const {
    for (int i = 1; i <= 255; ++i)
        if (m.zeichenabstand[i] != 0 || m.zwischenraumkorrektur[i] != 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Controls

void Form16::auswahl_Click(int16_t Index) {
    if (s.mausmodus != 0)
        abbruch();
    // The values from before the dialog decide afterwards whether the text has to be laid out
    // again.
    const double altH = m.H, alth = m.h;
    const int16_t altform = m.formindex;
    m.knotenposition = 0;
    s.mausmodus = 0;
    // Every shape other than 0 needs at least two characters; with fewer the present shape stays
    // and the dialog does not open.
    if (Index != 0 && zuWenigZeichen()) {
        hinweis(platform::MessageIcon::information, "Text-Form",
                "Nur ein Zeichen vorhanden - mindestens 2 Zeichen erforderlich ! Nur waagerechte Schriftform "
                "möglich ! ");
        return;
    }
    // The sizes stay when h is at least 8 and H is larger, or when the same shape is chosen again
    // with both at least 8. With h = 100 and H = 80 another shape starts from 100 and 120, while
    // the same shape keeps its 80.
    const bool behalten = (m.h >= 8 && m.H > m.h) || (Index == m.formindex && m.h >= 8 && m.H >= 8);
    if (!behalten) {
        m.h = 100;
        m.H = 120;
    }
    formdialog(Index);
    const bool abstand = abstandGesetzt();
    if (m.formindex != altform || m.h != alth || m.H != altH) {
        // Spacings were set for the former shape or size and are dropped before the new layout
        // reads them.
        if (abstand)
            spaltenLeeren();
        if (ladetground(m))
            schriftform(m);
        if (m.steganzahl > 0)
            stegco();
        const double lim = runden(m.h * 0.3, 3);
        const double breite = zahl(Text6);
        // The same range as in uebernahme, but corrected without a message. For h = 200 it ends at
        // 60, and a wider bar becomes 8.
        if (breite < 0.3 || breite > lim) {
            const double ersatz = runden(m.h * 0.04, 3);
            Text6->setText(ersatz < 0.3 ? QStringLiteral("0.5") : zahltext(ersatz));
        }
        if (m.konturverbindung)
            baueVerbindung();
        m.knotenposition = 0;
        m.positionierenAktiv = hatKnoten(m.formindex);
        Command3->setEnabled(m.positionierenAktiv);
        zeigeMasse();
    }
    m.textbreiteSichtbar = true;
    Check6->setVisible(true);
    passeHoeheAn();
    // The width may have changed with the shape, and with it the room for moving characters; the
    // view is then fitted to the new text.
    doppelbreite = 2 * zahl(Textv);
    Picture9_Click();
}

void Form16::Check1_Click() {
    if (m.ereignissperre == 1)
        return;
    paint();
}

// Also the work behind "Kontur einpassen": drops all spacings and lays the text out anew, but
// keeps the visible section.
void Form16::Frame1_Click() {
    if (s.mausmodus != 0)
        abbruch();
    if (abstandGesetzt()) {
        hinweis(platform::MessageIcon::information, "Info", "Reset Zeichenabstände ! ");
        spaltenLeeren();
    }
    // "Zeilentext" and "Kontur einpassen" exclude each other; here the latter stays. The guarded
    // switch does not run Check4_Click, so the file has to be written separately.
    if (Check4->isChecked() && Check3->isChecked()) {
        setzeSchalter(Check4, false);
        eintragh("0");
    }
    const Sichtfenster ansicht = s.sicht;
    const QString breite = Textv->text();
    if (lege()) {
        zeigeMasse();
        // The allowed range of the knot depends on the width, so a changed width sends it back to
        // the centre.
        if (Textv->text() != breite && hatKnoten(m.formindex))
            m.knotenposition = 0;
        if (m.konturverbindung)
            baueVerbindung();
    }
    s.sicht = ansicht;
    paint();
    // Repeats the measuring once the bars exist, so that the boxes show the size including them.
    zeigemasse(m);
    zeigeMasse();
}

void Form16::Check3_Click() {
    if (m.ereignissperre == 1)
        return;
    Frame1_Click();
}

void Form16::Check4_Click() {
    if (m.ereignissperre == 1)
        return;
    eintragh(Check4->isChecked() ? "1" : "0");
    // The opposite choice to Frame1_Click: here "Zeilentext" was just set and "Kontur einpassen"
    // gives way. The rebuild below then already works without fitting.
    if (Check3->isChecked() && Check4->isChecked())
        setzeSchalter(Check3, false);
    neuaufbau();
    setzeAnsicht(s.sicht, gesamtmass(m, massAnsicht));
    paint();
}

void Form16::Check2_Click() {
    // The error belongs to the last attempt to build the bars, so the frame goes even when the
    // guard stops the rest.
    Frame12->setVisible(false);
    passeHoeheAn();
    if (m.ereignissperre == 1)
        return;
    // Mode 1 is the setting of the knot; if it is interrupted here, the knot returns to the centre
    // before abbruch lays the text out again.
    if (s.mausmodus == 1)
        m.knotenposition = 0;
    abbruch();
    if (Check2->isChecked()) {
        // Joined outlines need the option of one object. This runs Check5_Click, which returns at
        // once for a checked box.
        Check5->setChecked(true);
        uebernahme();
    }
}

// Unchecking is only questioned while "Konturverbindung" is on. The answer "J" switches that off,
// and Check2_Click rebuilds the text; any other answer checks this box again.
void Form16::Check5_Click() {
    if (m.ereignissperre == 1)
        return;
    if (Check5->isChecked() || !Check2->isChecked())
        return;
    auto &f = platform::frage();
    f.fragetitel = QStringLiteral("Als ein Objekt erzeugen");
    f.fragetext = QStringLiteral("Option >Konturverbindung< deaktivieren ?");
    platform::fragejn(this);
    if (f.antwort == QStringLiteral("J"))
        Check2->setChecked(false);
    else
        Check5->setChecked(true);
}

void Form16::Command4_Click() {
    // isHidden asks about the frame itself, whether or not the window is on the screen. The knot
    // goes back to the centre when the bars are off or the last attempt to build them failed.
    if (!Check2->isChecked() || !Frame12->isHidden())
        m.knotenposition = 0;
    if (s.mausmodus != 0)
        abbruch();
    uebernahme();
}

void Form16::Text4_Change() {
    if (m.ereignissperre == 1)
        return;
    if (s.mausmodus != 0)
        abbruch();
    paint();
}

void Form16::Picture6_Click() {
    if (s.mausmodus != 0)
        abbruch();
    if (m.steganzahl < 1) {
        hinweis(platform::MessageIcon::information, "Exit", "Keine Haltestege !");
        return;
    }
    form22 dialog(*this);
    dialog.Form_Load();
    dialog.exec();
}

void Form16::Command5_Click() {
    if (zuWenigZeichen())
        return;
    auto &f = platform::frage();
    f.fragetitel = QStringLiteral("QUENZEL");
    f.fragetext = QStringLiteral("Reset Zeichenabstände ?");
    platform::fragejn(this);
    // Only "N" stops here; with any other answer the spacings are cleared and the view is fitted
    // to the closer text.
    if (f.antwort == QStringLiteral("N"))
        return;
    if (s.mausmodus != 0)
        abbruch();
    spaltenLeeren();
    neuaufbau();
    setzeAnsicht(s.sicht, gesamtmass(m, massAnsicht));
    paint();
}

void Form16::Command1_Click() {
    if (zuWenigZeichen()) {
        hinweis(platform::MessageIcon::information, "Info", nurEinZeichen);
        return;
    }
    if (s.mausmodus != 0)
        abbruch();
    s.vorschauaktiv = 0;
    s.mausmodus = 0;
    // Only the spacings set by hand are cleared; the corrections in zwischenraumkorrektur are left
    // to the call below.
    for (int i = 1; i <= 255; ++i)
        m.zeichenabstand[i] = 0;
    // The status callback processes events during the work, and a click let through then could
    // start a rebuild of the same tables. The window is enabled again after the last step.
    setEnabled(false);
    zwischenraeume(m, w);
    neuaufbau();
    Picture9_Click();
    setEnabled(true);
}

void Form16::Command3_Click() {
    if (s.mausmodus != 0)
        abbruch();
    // The mode stays on after the knot has been set, so it can be placed several times until a
    // button other than the left ends it.
    s.mausmodus = 1;
    paint();
    Label5->setText(QString::fromUtf8(hinweisKnoten));
}

void Form16::armiereZeichenmodus(int16_t modus, int16_t paarmodus, const char *text) {
    if (zuWenigZeichen()) {
        hinweis(platform::MessageIcon::information, "Info", nurEinZeichen);
        return;
    }
    if (s.mausmodus != 0)
        abbruch();
    s.mausmodus = modus;
    // paarabstand works on the laid-out characters, so the layout is made afresh first and the
    // pair points are left alone if it fails.
    if (lege()) {
        paarabstand(m, w, paarmodus, doppelbreite);
        if (m.konturverbindung)
            baueVerbindung();
    }
    paint();
    Label5->setText(QString::fromUtf8(text));
}

// Starts mode 2, in which a pair is chosen. paarWaehlen goes on to mode 3, where the characters
// follow the mouse, and paarSetzen returns to 2 for the next pair.
void Form16::Command6_Click() {
    armiereZeichenmodus(2, 0, hinweisVerschieben);
}

// Mode 4 needs a single click: abstandFuerAlle copies the spacing and leaves the mode.
void Form16::Command7_Click() {
    armiereZeichenmodus(4, 1, hinweisAlle);
}

void Form16::Picture8_Click() {
    vorprogramm();
}

void Form16::endes_Click() {
    mausaus();
    if (!schliesser())
        mausanr();
}

void Form16::video(const char *datei) {
    const QString pfad = qs(m.programmordner) + QStringLiteral("video/") + QString::fromLatin1(datei);
    platform::shellOpen(pfad, QStringLiteral("open"), this,
                        [] { hinweis(platform::MessageIcon::none, "Info", "Video not found ? Media-Player installed ?"); });
}

// ---------------------------------------------------------------------------------------------
// Mouse modes

int32_t Form16::naechstesPaar(double wx, double wy) const {
    // A fortieth of the visible width, which is 16 of the 640 pixels at any zoom, so a point is
    // equally easy to hit in every view.
    const double radius = (s.sicht.xmax - s.sicht.xmin) / 40;
    int32_t bestes = 0;
    double abstand = radius;
    // Pair i lies between the characters i - 1 and i, so the first one is 2, and 0 is free to mean
    // that nothing was hit.
    for (int32_t i = 2; i <= m.zeichenanzahl && i <= zeichenkapazitaet; ++i) {
        const auto &p = w.paarpunkte[i];
        if (p.x == keinpaarpunkt && p.y == keinpaarpunkt)
            continue;
        const double d = std::hypot(p.x - wx, p.y - wy);
        // The limit shrinks with each hit, which leaves the nearest point; of two equally near
        // ones the lower index stays.
        if (d < abstand) {
            abstand = d;
            bestes = i;
        }
    }
    return bestes;
}

void Form16::Bild1_MouseDown(int Button, int, double X, double Y) {
    double wx = 0, wy = 0;
    vorschau.zumModell(X, Y, wx, wy);
    // Any button but the left ends a running mode, so the mode handlers below are reached with the
    // left button only.
    if (Button != platform::PictureBox::kLeftButton && s.mausmodus != 0) {
        abbruch();
        return;
    }
    switch (s.mausmodus) {
    case 1:
        knotenSetzen(wx);
        return;
    case 2:
        paarWaehlen(wx, wy, Button);
        return;
    case 3:
        paarSetzen(wx);
        return;
    case 4:
        abstandFuerAlle(wx, wy, Button);
        return;
    default:
        leerlaufKlick(Button);
    }
}

// Without a mode, and for clicks that miss every pair point, the buttons zoom around the mouse:
// left closer, right further away.
void Form16::leerlaufKlick(int Button) {
    if (Button == platform::PictureBox::kLeftButton)
        makezoom1();
    else if (Button == platform::PictureBox::kRightButton)
        makezoom2();
}

void Form16::knotenSetzen(double wx) {
    const Box b = gesamtbox(m);
    const double cx = (b.xmin + b.xmax) / 2;
    const double breite = zahl(Textv);
    // The knot may move 49 percent of the width to either side. For a text 200 wide with its
    // centre at 100 that is 2 to 198.
    double lo = cx - 0.49 * breite, hi = cx + 0.49 * breite;
    // The bars narrow this range; -1 marks a limit that is not known. A step of one hundredth of
    // the range keeps the knot off the limit itself, 1.96 in the example above.
    if (m.konturverbindung && w.verbindungxmin != -1 && w.verbindungxmax != -1) {
        const double schritt = (hi - lo) * 0.01;
        if (lo < w.verbindungxmin)
            lo = w.verbindungxmin + schritt;
        if (hi > w.verbindungxmax)
            hi = w.verbindungxmax - schritt;
    }
    if (wx < lo)
        wx = lo;
    if (wx > hi)
        wx = hi;
    // Kept relative to the centre, because the engine adds it to the centre of the text when it
    // closes the contour.
    m.knotenposition = wx - cx;
    neuaufbau();
    paint();
}

void Form16::paarWaehlen(double wx, double wy, int Button) {
    // Clears the former choice first, so that gewaehltesPaar can find only the pair chosen now.
    for (int32_t i = 0; i <= m.zeichenanzahl && i <= zeichenkapazitaet; ++i)
        w.paarpunkte[i].paarwahl = 0;
    const int32_t p = naechstesPaar(wx, wy);
    if (p != 0) {
        w.paarpunkte[p].paarwahl = 1;
        // The move is measured from this point, in the preview as well as when the character is
        // set down.
        greifpunktx = w.paarpunkte[p].x;
        s.mausmodus = 3;
        const Box links = zeichenbox(m, p - 1);
        // The moved part may overlap its left neighbour up to a fifth of that one's width: with
        // the neighbour from 10 to 30 the limit is 14. zeichenbox takes an earlier character if
        // the neighbour has no points.
        schiebelinks = links.xmin + 0.2 * (links.xmax - links.xmin);
        const Box rest = restbox(m, p);
        // Leaves room for all characters from p on within twice the text width. With 400 available
        // and a rest 150 wide the limit is 250.
        w.schieberechts = doppelbreite - (rest.xmax - rest.xmin);
    }
    vorschau.zeigemarken();
    if (p == 0)
        leerlaufKlick(Button);
}

void Form16::paarSetzen(double wx) {
    s.vorschauaktiv = 0;
    const int32_t k = gewaehltesPaar(m, w);
    if (k == 0) {
        s.mausmodus = 0;
        return;
    }
    // The right limit is applied last and wins if the two ever cross; std::clamp would require
    // them in order.
    wx = std::min(std::max(wx, schiebelinks), w.schieberechts);
    // The gap before character k has the index k - 1, and the engine shifts all characters from k
    // on by it. Grabbed at 50 and set down at 62, the gap grows by 12.
    m.zeichenabstand[k - 1] += wx - greifpunktx;
    s.mausmodus = 2;
    auto aufbau = [this] {
        if (lege()) {
            paarabstand(m, w, 0, doppelbreite);
            if (m.konturverbindung)
                baueVerbindung();
        }
        zeigeMasse();
    };
    aufbau();
    // Moving characters shifts the allowed range of the bars. If they now reach beyond it, the
    // knot goes back to the centre and the text is laid out a second time.
    if (hatKnoten(m.formindex) && w.verbindungxmin != -1 && w.verbindungxmax != -1) {
        double xmin, ymin, xmax, ymax;
        getminmaxsteg(m, xmin, ymin, xmax, ymax);
        if (xmin < w.verbindungxmin || xmax > w.verbindungxmax) {
            m.knotenposition = 0;
            aufbau();
        }
    }
    paint();
}

void Form16::abstandFuerAlle(double wx, double wy, int Button) {
    const int32_t p = naechstesPaar(wx, wy);
    if (p == 0) {
        leerlaufKlick(Button);
        return;
    }
    // The spacing before the chosen character is copied to every gap; the corrections of the gaps
    // stay as they are. abbruch then leaves the mode and lays the text out with the new values.
    const double a = m.zeichenabstand[p - 1];
    for (int32_t i = 1; i <= m.zeichenanzahl; ++i)
        m.zeichenabstand[i] = a;
    abbruch();
}

void Form16::Bild1_MouseMove(int, int, double X, double Y) {
    // Kept in picture coordinates, because the zoom steps need the mouse position and get none
    // from the wheel or the click.
    mauspunktx = X;
    mauspunkty = Y;
    double wx = 0, wy = 0;
    vorschau.zumModell(X, Y, wx, wy);
    Bild1->setCursor(s.mausmodus == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    if (s.mausmodus != 3)
        return;
    const int32_t k = gewaehltesPaar(m, w);
    if (k == 0) {
        s.mausmodus = 0;
        return;
    }
    wx = std::min(std::max(wx, schiebelinks), w.schieberechts);
    const double d = wx - greifpunktx;
    // First the characters are drawn at the offset of the last move, then at the new one. The
    // offset must be stored after both passes, or the first would use the wrong place. All
    // characters from k on move together.
    if (s.vorschauaktiv == 1)
        for (int32_t n = k; n <= m.zeichenanzahl; ++n)
            vorschau.zeichnezeichen(n, s.versatzx, s.versatzy);
    for (int32_t n = k; n <= m.zeichenanzahl; ++n)
        vorschau.zeichnezeichen(n, d, 0);
    s.versatzx = d;
    s.versatzy = 0;
}

// Works like bogenminmax, but equal angles give just the one point and not a full circle. The end
// points come first, then each quarter point the arc passes widens the box.
void kminmax(double cx, double cy, double r, double a1, double a2, double &xmin, double &ymin, double &xmax,
             double &ymax) {
    constexpr double pi = 3.14159265359;
    const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    const double x2 = cx + r * std::cos(a2), y2 = cy + r * std::sin(a2);
    xmin = std::min(x1, x2);
    xmax = std::max(x1, x2);
    ymin = std::min(y1, y2);
    ymax = std::max(y1, y2);
    if (a1 == a2)
        return;
    auto viertel = [&](double von, double bis) {
        if (von < pi / 2 && pi / 2 < bis)
            ymax = std::max(ymax, cy + r);
        if (von < pi && pi < bis)
            xmin = std::min(xmin, cx - r);
        if (von < 3 * pi / 2 && 3 * pi / 2 < bis)
            ymin = std::min(ymin, cy - r);
    };
    // The arc passes angle 0, so the rightmost point counts at once. From 300 to 100 degrees the
    // piece 0 .. 100 also adds the top at 90, while the bottom at 270 stays out.
    if (a1 > a2) {
        xmax = std::max(xmax, cx + r);
        viertel(0, a2);
        viertel(a1, 2 * pi);
    } else {
        viertel(a1, a2);
    }
}

// Extents of the bars alone, with arc angles turned from degrees to radians. Without bars the
// start values stay, and the comparisons in paarSetzen against the allowed range then find nothing
// outside.
void getminmaxsteg(const Layoutmodell &m, double &xmin, double &ymin, double &xmax, double &ymax) {
    constexpr double gradzubogen = 0.0174532925199433;
    xmin = ymin = 1e50;
    xmax = ymax = -1e50;
    const auto &v = m.verbindungsstege;
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const auto &b = v.boegen[k];
        double x0, y0, x1, y1;
        kminmax(b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, x0, y0, x1, y1);
        xmin = std::min(xmin, x0);
        ymin = std::min(ymin, y0);
        xmax = std::max(xmax, x1);
        ymax = std::max(ymax, y1);
    }
    for (int k = 0; k < v.linienanzahl; ++k) {
        const auto &l = v.linien[k];
        xmin = std::min({xmin, l.x1, l.x2});
        ymin = std::min({ymin, l.y1, l.y2});
        xmax = std::max({xmax, l.x1, l.x2});
        ymax = std::max({ymax, l.y1, l.y2});
    }
}

// ---------------------------------------------------------------------------------------------
// View

void Form16::makezoom1() {
    double mx = 0, my = 0;
    vorschau.zumModell(mauspunktx, mauspunkty, mx, my);
    Sichtfenster &v = s.sicht;
    // Stops zooming once the view is narrower than one unit.
    if (v.xmax - v.xmin < 1)
        return;
    // A quarter of the size to either side of the mouse halves the view: 160 x 120 becomes 80 x
    // 60.
    const double hx = 0.25 * (v.xmax - v.xmin), hy = 0.25 * (v.ymax - v.ymin);
    v = Sichtfenster{mx - hx, mx + hx, my - hy, my + hy};
    paint();
    platform::pausieren(0.1);
}

void Form16::makezoom2() {
    double mx = 0, my = 0;
    vorschau.zumModell(mauspunktx, mauspunkty, mx, my);
    Sichtfenster &v = s.sicht;
    // Here 1.1 times the size goes to either side, so the view grows to 2.2 times: 160 becomes
    // 352. Beyond a half width of 50000 the view stays as it is.
    const double hx = 1.1 * (v.xmax - v.xmin), hy = 1.1 * (v.ymax - v.ymin);
    if (hx <= 50000)
        v = Sichtfenster{mx - hx, mx + hx, my - hy, my + hy};
    paint();
    platform::pausieren(0.1);
}

void Form16::Picture17_Click() {
    Sichtfenster &v = s.sicht;
    const double cx = (v.xmin + v.xmax) / 2, cy = (v.ymin + v.ymax) / 2;
    const double hx = 0.25 * (v.xmax - v.xmin), hy = 0.25 * (v.ymax - v.ymin);
    // Zooms around the centre of the view instead of the mouse, and not to less than 5 units of
    // width.
    if (hx >= 2.5)
        v = Sichtfenster{cx - hx, cx + hx, cy - hy, cy + hy};
    paint();
}

void Form16::Picture11_Click() {
    Sichtfenster &v = s.sicht;
    const double bx = v.xmax - v.xmin, by = v.ymax - v.ymin;
    // Half the size is added on every side, which doubles the view around its centre; the same
    // upper limit as in makezoom2 applies.
    if (0.5 * bx <= 50000)
        v = Sichtfenster{v.xmin - 0.5 * bx, v.xmax + 0.5 * bx, v.ymin - 0.5 * by, v.ymax + 0.5 * by};
    paint();
}

void Form16::Picture9_Click() {
    // With an empty point list the present view is kept and nothing is repainted.
    if (m.punktanzahl <= 0)
        return;
    setzeAnsicht(s.sicht, gesamtmass(m, massAnsicht));
    paint();
}

void Form16::Picture1_Click() {
    paint();
}

void Form16::mausrad(QWidget *unter, int Rotation) {
    if (radaktiv == 0 || unter == nullptr || unter->isHidden())
        return;
    // The wheel zooms over the picture and the tool buttons only; turns over the group boxes end
    // here.
    const bool bildfeld = unter == Bild1 || qobject_cast<QToolButton *>(unter) != nullptr;
    if (!bildfeld)
        return;
    // A negative turn, towards the user, zooms out and a positive one zooms in, both around the
    // last mouse position over the picture.
    if (Rotation < 1)
        makezoom2();
    else
        makezoom1();
}

void Form16::radgedreht(QWidget *unter, int delta) {
    // Only turns of the vertical wheel count; a touchpad or a fine-stepping wheel reports parts of a
    // step, which add up to one step before the preview zooms. Events without a vertical turn
    // (sideways scrolling, the end of a touchpad gesture) do nothing.
    if (radaktiv == 0)
        return;
    // Four reports of 30 make one step of 120 and zoom once; turns in opposite directions cancel
    // each other.
    radsumme_ += delta;
    if (std::abs(radsumme_) < radschritt)
        return;
    const int rotation = radsumme_;
    // The whole sum is used up, so 150 zooms once and the surplus of 30 is not carried over.
    radsumme_ = 0;
    mausrad(unter, rotation);
}

// Switches the wheel on. The filters are added only on the change from off to on, so a repeated
// call does nothing more; the picture box reports its wheel by its own signal and needs only
// radaktiv.
void Form16::mausanr() {
    if (radaktiv == 0) {
        for (QToolButton *knopf : auswahl)
            knopf->installEventFilter(this);
        for (QToolButton *knopf : {Picture6, Picture17, Picture11, Picture9, Picture1, Picture8, Bild2})
            knopf->installEventFilter(this);
    }
    radaktiv = 1;
}

// The counterpart of mausanr. It also drops a partly turned step, so that the next start does not
// begin with a remainder.
void Form16::mausaus() {
    if (radaktiv == 1) {
        for (QToolButton *knopf : auswahl)
            knopf->removeEventFilter(this);
        for (QToolButton *knopf : {Picture6, Picture17, Picture11, Picture9, Picture1, Picture8, Bild2})
            knopf->removeEventFilter(this);
    }
    radaktiv = 0;
    radsumme_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Next: the hand-over to the editor

void Form16::Bild2_Click() {
    if (s.mausmodus != 0)
        abbruch();
    // A text too large for a Double reads as infinite and is refused here as well.
    if (zahl(Texth) > groesstesMass || zahl(Textv) > groesstesMass) {
        hinweis(platform::MessageIcon::information, "Konturabmaße zu groß !",
                " Verändern Sie bitte die Konturmaße. Maximale Höhe oder Breite = 20000. ");
        return;
    }
    if (!stegbreiteImBereich())
        return;
    // The target width is asked for once per hand-over. If the dialog leaves zielbreiteaktiv at 0,
    // no width was accepted and the window just goes on.
    if (Check6->isChecked() && breiteuebernommen == 0) {
        form221 dialog(*this);
        dialog.Form_Load();
        dialog.exec();
        if (m.zielbreiteaktiv == 0)
            return;
    }
    // Lays the text out from the work files once more, so that an accepted target width and all
    // other settings are in the tables that are written next.
    neuaufbau();
    if (!schreibeUebergabe()) {
        nachAbbruchDerUebergabe();
        return;
    }
    mausaus();
    // The hand-over files are already written at this point. If the editor does not start, the
    // wheel comes back and nachAbbruchDerUebergabe returns the layout to its own measure.
    if (!startet("VEL3.EXE", m.programmordner)) {
        hinweis(platform::MessageIcon::critical, "Ende", "VEL3.EXE nicht gefunden !");
        mausanr();
        nachAbbruchDerUebergabe();
        return;
    }
    beenden();
}

// Writes the files in a fixed order: settings and state come before endmass, the records of the
// text after it. The first failure stops the rest, and the caller then has to undo the scaling.
bool Form16::schreibeUebergabe() {
    auto dateifehler = [] {
        hinweis(platform::MessageIcon::critical, "Error", "Dateizugriff !");
        return false;
    };
    if (!sichernth(m) || !sichernorgdim(m))
        return dateifehler();
    if (!sichernstand(m))
        return false;
    // The smaller of H and h is the reference, for shape 0 h alone. With H = 120 and h = 100 it is
    // 100: c3faktor becomes 0.5, and endmass gets the inverse factor 2.
    double bezugshoehe = m.H <= m.h ? m.H : m.h;
    if (m.formindex == 0)
        bezugshoehe = m.h;
    m.c3faktor = bezugshoehe / ausgabehoehe;
    endmass(m, ausgabehoehe / bezugshoehe);
    if (!sichernc3(m))
        return false;

    Bild1->clear();
    Bild1->setFontSize(12);
    Bild1->text(50, 100, QStringLiteral("Please wait ....."), 7);
    Bild1->text(150, 140, QStringLiteral("Start convert ......"), 7);
    // repaint draws at once. The conversion below keeps the event loop waiting, and a mere update
    // would not show the text in time.
    Bild1->repaint();

    // The window position is kept in twips, the unit in which Form_Load reads it back, and not in
    // Qt's pixels.
    const double tpp = platform::twipsPerPixel();
    m.fensterTop = static_cast<int32_t>(std::lround(y() * tpp));
    m.fensterLeft = static_cast<int32_t>(std::lround(x() * tpp));
    if (!sicherntop(m))
        return dateifehler();
    // The second file is written only if the first succeeded; either failure leaves the program
    // open.
    return schreibeworkrl(m) && sichernhl(m);
}

void Form16::nachAbbruchDerUebergabe() {
    // The window goes on in millimetres at the layout's own width; an accepted target width has
    // already stretched the spacing once and would stretch it again at every rebuild, so it is
    // dropped and the width dialog asks anew at the next "Next".
    m.c3faktor = 1;
    zielbreiteZuruecknehmen(m);
    breiteuebernommen = 0;
    // Reads the tables again instead of scaling them back, since the hand-over may have stopped
    // before or after endmass.
    neuaufbau();
    paint();
}

} // namespace layout
