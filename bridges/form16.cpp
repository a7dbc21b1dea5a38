// The window of the bridge editor.
#include "form16.h"

#include "anzeige.h"
#include "befehle.h"
#include "launcher.h"
#include "messagebox.h"
#include "pause.h"
#include "picturebox.h"
#include "programfolder.h"
#include "screen.h"
#include "shellopen.h"
#include "stegdatei.h"
#include "wifdat.h"
#include "windowposition.h"
#include "workfile.h"
#include "zeichendaten.h"
#include "zeichnen.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace bridges {
namespace {

// Window size in twips (width x height), kept fixed.
constexpr double fensterbreite = 14715;
constexpr double fensterhoehe = 11000;
// Default window position in twips when top.dat holds none.
constexpr double vorgabeposition = 200;
// The drawing box in pixels: the 640 x 480 picture model one to one.
constexpr int bildbreite = 640;
constexpr int bildhoehe = 480;
// Key code of Esc.
constexpr int escape = 27;

// Shown by the callback that video_Click hands to shellOpen.
const Meldung videofehlt{"Video not found ? Media-Player installed ?", "Info", Symbol::keins};
const Meldung layoutfehlt{"EXE-Datei nicht gefunden!", "Error", Symbol::kritisch};
const Meldung vel1fehlt{"VEL1.EXE nicht gefunden !", "Error", Symbol::kritisch};
const Meldung vel3fehlt{"VEL3.EXE nicht gefunden !", "Error", Symbol::kritisch};

// Expects title and text in UTF-8, unlike the character data, which goes through qtext.
void zeige(const Meldung& m) {
    platform::meldung(platform::iconVon(m.symbol), QString::fromStdString(m.titel), QString::fromStdString(m.text));
}

// The text and the characters of the core are cp1252 bytes; without the conversion umlauts would
// come out wrong in the controls.
QString qtext(const std::string& cp1252) {
    return QString::fromStdString(workfile::cp1252ToUtf8(cp1252));
}

QToolButton* bildknopf(QWidget* eltern, QStyle::StandardPixmap bild, const QString& tipp) {
    auto* k = new QToolButton(eltern);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    k->setAutoRaise(false);
    return k;
}

// A checkable button flips its own state on a click; the core sets the state of all three through
// Fensterflaeche::zeichenknoepfe.
QToolButton* zeichenknopf(QWidget* eltern, const QString& text, const QString& tipp) {
    auto* k = new QToolButton(eltern);
    k->setText(text);
    k->setToolTip(tipp);
    k->setCheckable(true);
    k->setFixedSize(64, 40);
    return k;
}

// The window's side of the core: drawing box, labels, buttons and message boxes.
class Fensterflaeche : public Oberflaeche {
  public:
    // Built while the window has no controls yet, so it may only keep the reference here and must
    // not touch the window.
    explicit Fensterflaeche(Form16& f) : f_(f) {}
    void leeren() override { f_.Bild1->clear(); }
    void linie(double x1, double y1, double x2, double y2, int farbe) override { f_.Bild1->line(x1, y1, x2, y2, farbe); }
    void kreis(double x, double y, double r, int farbe) override { f_.Bild1->circle(x, y, r, farbe); }
    // The mode holds until the next call, which is why paint switches it off before it draws.
    void invertieren(bool an) override {
        f_.Bild1->setDrawMode(an ? platform::PictureBox::DrawMode::invert : platform::PictureBox::DrawMode::normal);
    }
    void kreuzzeiger(bool kreuz) override { f_.Bild1->setCursor(kreuz ? Qt::CrossCursor : Qt::ArrowCursor); }
    void anzahl(const std::string& text) override { f_.anzahl->setText(QString::fromStdString(text)); }
    // An index outside 0 to 2 releases all three buttons.
    void zeichenknoepfe(int aktiv) override {
        const std::array<QToolButton*, 3> knoepfe{f_.Pic1, f_.Pic2, f_.Pic3};
        for (int i = 0; i < 3; ++i)
            knoepfe[i]->setChecked(i == aktiv);
    }
    // Option1 is not asked: when neither of the other two is checked, the answer is mitte.
    int16_t ausrichtung() const override {
        if (f_.Option3->isChecked())
            return links;
        if (f_.Option2->isChecked())
            return rechts;
        return mitte;
    }
    void melde(const Meldung& m) override { zeige(m); }
    void pause(double sekunden) override { platform::pausieren(sekunden); }

  private:
    Form16& f_;
};

} // namespace

// The order matters: the program folder is set first, the controls must exist before verbinde
// connects them, and Form_Load places the finished window. The text and the bridges are loaded
// only after the first show.
Form16::Form16(QWidget* parent) : QMainWindow(parent), flaeche_(std::make_unique<Fensterflaeche>(*this)) {
    programfolder::holepfad(e_.programmordner);
    baueSteuerelemente();
    verbinde();
    Form_Load();
}

Form16::~Form16() = default;

// Creates all controls at fixed pixel positions, which works because the window size is fixed.
// Each control has a Qt parent that deletes it, so the member pointers own nothing.
void Form16::baueSteuerelemente() {
    setWindowTitle(QStringLiteral("Haltestege"));
    // Done before the window is shown, since changing the flags of a visible window hides it.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    const double tpp = platform::twipsPerPixel();
    // Twips become pixels here: at 15 twips per pixel the window is 981 x 733.
    setFixedSize(static_cast<int>(std::lround(fensterbreite / tpp)), static_cast<int>(std::lround(fensterhoehe / tpp)));

    sendw = menuBar()->addAction(QStringLiteral("Exit"));
    QMenu* info = menuBar()->addMenu(QStringLiteral("Info"));
    example = info->addAction(QStringLiteral("Beispiele"));
    probleme = info->addAction(QStringLiteral("Probleme ?"));
    video = menuBar()->addAction(QStringLiteral("Video"));

    // This local name hides the alignment constant mitte within this function.
    auto* mitte = new QWidget(this);
    setCentralWidget(mitte);

    Bild1 = new platform::PictureBox(mitte);
    Bild1->setGeometry(10, 10, bildbreite, bildhoehe);
    // The scale equals the size in pixels, so mouse positions and drawn lines share the 640 x 480
    // units that zline clips against.
    Bild1->setScale(640, 480);
    Bild1->setBackColor(Qt::white);
    // Without tracking, moves would be reported only while a button is held, and the core could
    // not follow the pointer between clicks.
    Bild1->setMouseTracking(true);
    Bild1->clear();

    Frame3 = new QGroupBox(QStringLiteral("Zeichen"), mitte);
    Frame3->setGeometry(10, 500, 300, 150);
    Picture2 = new QLabel(Frame3);
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    Picture2->setGeometry(10, 25, 24, 24);
    Text2 = new QLineEdit(Frame3);
    Text2->setGeometry(110, 22, 80, 60);
    // Display only; the character is changed with the scroll bar.
    Text2->setEnabled(false);
    Text2->setAlignment(Qt::AlignCenter);
    QFont fett = Text2->font();
    fett.setBold(true);
    fett.setPointSize(28);
    Text2->setFont(fett);
    Picture3 = new QLabel(Frame3);
    Picture3->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    Picture3->setGeometry(266, 25, 24, 24);
    HScroll2 = new QScrollBar(Qt::Horizontal, Frame3);
    HScroll2->setGeometry(10, 100, 280, 22);
    // A single position until Form_Activate knows the length of the text. Positions count from 1.
    HScroll2->setRange(1, 1);
    HScroll2->setPageStep(1);

    Text1 = new QPlainTextEdit(mitte);
    Text1->setGeometry(320, 508, 330, 142);
    Text1->setEnabled(false);

    // Left edge of the right-hand column in pixels; it hides the alignment constant rechts within
    // this function.
    const int rechts = 665;
    Frame1 = new QGroupBox(QStringLiteral("Ausrichtung des Haltestegs"), mitte);
    Frame1->setGeometry(rechts, 10, 300, 130);
    Option1 = new QRadioButton(QStringLiteral("M - Mitte"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("L - Links"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("R - Rechts"), Frame1);
    Picture9 = bildknopf(Frame1, QStyle::SP_ArrowUp, QString());
    Picture6 = bildknopf(Frame1, QStyle::SP_ArrowLeft, QString());
    Picture10 = bildknopf(Frame1, QStyle::SP_ArrowRight, QString());
    int y = 25;
    // Pairs each option with its picture button, row by row at 25, 58 and 91. The rows run middle,
    // left, right, which is not the order of the option numbers.
    for (auto [option, bild] : {std::pair{Option1, Picture9}, std::pair{Option3, Picture6}, std::pair{Option2, Picture10}}) {
        bild->setGeometry(10, y, 30, 28);
        option->setGeometry(50, y, 200, 28);
        y += 33;
    }
    Option1->setChecked(true);

    Frame5 = new QGroupBox(QStringLiteral("Haltesteg zeichnen"), mitte);
    Frame5->setGeometry(rechts, 150, 300, 75);
    Pic1 = zeichenknopf(Frame5, QStringLiteral("/"), QStringLiteral("2 Punkte - Frei"));
    Pic2 = zeichenknopf(Frame5, QStringLiteral("—"), QStringLiteral("2 Punkte - Horizontal"));
    Pic3 = zeichenknopf(Frame5, QStringLiteral("|"), QStringLiteral("2 Punkte - Vertikal"));
    Pic1->move(15, 25);
    Pic2->move(118, 25);
    Pic3->move(221, 25);

    Frame2 = new QGroupBox(QStringLiteral("Haltesteg bearbeiten"), mitte);
    Frame2->setGeometry(rechts, 235, 300, 200);
    Command10 = new QPushButton(QStringLiteral("Löschen"), Frame2);
    Command6 = new QPushButton(QStringLiteral("Alles löschen"), Frame2);
    Command4 = new QPushButton(QStringLiteral("Ausrichtung tauschen"), Frame2);
    Command7 = new QPushButton(QStringLiteral("Zurück"), Frame2);
    Command9 = new QPushButton(QStringLiteral("Abbrechen"), Frame2);
    y = 25;
    // The rows start at 25 and end at 191 inside a frame 200 high, so a further button needs a
    // higher frame.
    for (QPushButton* k : {Command10, Command6, Command4, Command7, Command9}) {
        k->setGeometry(15, y, 270, 30);
        k->setAutoDefault(false);
        y += 34;
    }

    Label2 = new QLabel(QStringLiteral("Anzahl Stege:"), mitte);
    Label2->setGeometry(rechts + 10, 445, 120, 24);
    anzahl = new QLabel(QStringLiteral(" 0"), mitte);
    anzahl->setGeometry(rechts + 135, 445, 60, 24);

    Label1 = new QLabel(QStringLiteral("Endpunktfang bei Ausrichtung des Haltestegs Links/Rechts"), mitte);
    Label1->setGeometry(rechts, 475, 300, 44);
    Label1->setWordWrap(true);

    Frame4 = new QGroupBox(mitte);
    Frame4->setGeometry(rechts, 530, 300, 120);
    Picture4 = bildknopf(Frame4, QStyle::SP_ArrowBack, QStringLiteral("VEL1"));
    Picture4->setGeometry(20, 25, 110, 80);
    Picture4->setIconSize(QSize(48, 48));
    Bild2 = bildknopf(Frame4, QStyle::SP_ArrowForward, QStringLiteral("VEL2b"));
    Bild2->setGeometry(170, 25, 110, 80);
    Bild2->setIconSize(QSize(48, 48));
}

void Form16::verbinde() {
    // The filter sees presses before the drawing box does, so that eventFilter can drop them
    // during the click lock.
    Bild1->installEventFilter(this);
    connect(Bild1, &platform::PictureBox::mouseDown, this, &Form16::Bild1_MouseDown);
    connect(Bild1, &platform::PictureBox::mouseMove, this, &Form16::Bild1_MouseMove);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form16::HScroll2_Change);
    // The picture buttons stand in for the options beside them; checking one option releases the
    // other two in the same frame.
    connect(Picture9, &QToolButton::clicked, this, [this] { Option1->setChecked(true); });
    connect(Picture6, &QToolButton::clicked, this, [this] { Option3->setChecked(true); });
    connect(Picture10, &QToolButton::clicked, this, [this] { Option2->setChecked(true); });
    // The three draw buttons differ only in the mode they hand to zeichnenstarten.
    connect(Pic1, &QToolButton::clicked, this, [this] { zeichnenstarten(e_, *flaeche_, frei); });
    connect(Pic2, &QToolButton::clicked, this, [this] { zeichnenstarten(e_, *flaeche_, horizontal); });
    connect(Pic3, &QToolButton::clicked, this, [this] { zeichnenstarten(e_, *flaeche_, vertikal); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(e_, *flaeche_); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(e_, *flaeche_); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(e_, *flaeche_); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(e_, *flaeche_); });
    connect(Command9, &QPushButton::clicked, this, [this] { bridges::Command9_Click(e_, *flaeche_); });
    connect(Bild2, &QToolButton::clicked, this, &Form16::Bild2_Click);
    connect(Picture4, &QToolButton::clicked, this, &Form16::Picture4_Click);
    connect(sendw, &QAction::triggered, this, &Form16::sendw_Click);
    connect(example, &QAction::triggered, this, &Form16::example_Click);
    connect(probleme, &QAction::triggered, this, &Form16::probleme_Click);
    connect(video, &QAction::triggered, this, &Form16::video_Click);
    // A shortcut of the window, so that Esc works whichever control has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyDown(escape); });
}

// A stored top of -1 stands for no saved position, and then the default applies to left as well.
// Both values are in twips.
void Form16::Form_Load() {
    topdat::read(arbeitsdatei(e_, "top.dat"), top_);
    const double oben = top_.top == -1 ? vorgabeposition : top_.top;
    const double links = top_.top == -1 ? vorgabeposition : top_.left;
    platform::placeWindow(*this, links, oben);
}

void Form16::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again when the window is hidden and shown; the flag makes the load run
    // once. The zero timer puts it off until the event loop is running again, after this show
    // event is finished.
    if (!geladen_) {
        geladen_ = true;
        QTimer::singleShot(0, this, &Form16::Form_Activate);
    }
}

// Loads in order: the text, the scroll range, the store of bridges, the font and last the outline
// of the character. When the text cannot be loaded the rest is skipped and the scroll bar keeps
// its single position.
void Form16::Form_Activate() {
    e_.sichtfenster = Sichtfenster{};
    if (!ladetext(e_, *flaeche_))
        return;
    Text1->setPlainText(qtext(e_.text));
    // Setting range and value can emit valueChanged; the flag keeps HScroll2_Change from saving
    // and loading a character in the middle of the load.
    klicksperre_ = true;
    // At least 1, so that an empty text still gives a valid range.
    HScroll2->setRange(1, std::max<int>(1, static_cast<int>(e_.zeichenfolge.size())));
    HScroll2->setValue(1);
    klicksperre_ = false;
    Text2->setText(qtext(e_.zeichen));
    ladestegdatei(e_, *flaeche_, static_cast<unsigned>(platform::screenResolution()));
    if (!e_.schriftname.empty()) {
        QFont f = Text1->font();
        f.setFamily(QString::fromStdString(e_.schriftname));
        Text1->setFont(f);
        QFont f2 = Text2->font();
        f2.setFamily(QString::fromStdString(e_.schriftname));
        Text2->setFont(f2);
    }
    ladezeichen(e_, *flaeche_, e_.zeichen);
}

// Moves to another character: ends the current action, writes the bridges of the old character,
// clears the editing state and loads the new outline. The steps depend on this order.
void Form16::HScroll2_Change() {
    if (klicksperre_ || zeichenwechsel_)
        return;
    // Off while the character changes: a held arrow does not repeat behind a message of the load, and
    // the character named is the one loaded.
    zeichenwechsel_ = true;
    HScroll2->setEnabled(false);
    bridges::Command9_Click(e_, *flaeche_);
    // Must come before the count is cleared and e_.zeichen changes, or the edits would be lost or
    // filed under the new character.
    if (!stegeunveraendert(e_))
        schreibestege(e_, *flaeche_, e_.zeichen);
    e_.stegmodus = ruhe;
    e_.steganzahl = 0;
    // Without this reset, undo could put the bridges of the former character into the new one.
    e_.stegsicherung = Stegsicherung{};
    kreuzaus(e_, *flaeche_);
    // Positions count from 1 and the string from 0: position 3 takes the character at index 2. A
    // position beyond the text keeps the present character.
    const int pos = HScroll2->value();
    if (pos >= 1 && pos <= static_cast<int>(e_.zeichenfolge.size()))
        e_.zeichen = e_.zeichenfolge.substr(pos - 1, 1);
    Text2->setText(qtext(e_.zeichen));
    ladezeichen(e_, *flaeche_, e_.zeichen);
    e_.fangkreuz = Fangkreuz{};
    HScroll2->setEnabled(true);
    zeichenwechsel_ = false;
}

void Form16::Bild1_MouseDown(int button, int shift, double x, double y) {
    Bild1->setEnabled(false);
    // The qualified name reaches the procedure of the core; the bare name would call this handler
    // again.
    bridges::Bild1_MouseDown(e_, *flaeche_, button, shift, x, y);
    // The point of a click is taken by the next mouse move; X reports none for a click that does
    // not move, so the move at the click's own position follows at once.
    bridges::Bild1_MouseMove(e_, *flaeche_, button, shift, x, y);
    Bild1->setEnabled(true);
    // The lock counts from the end of the handling, so a slow click does not use it up. klickpause
    // is in seconds and is converted to the tick of the clock.
    klickfrei_ = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(klickpause));
}

// The click lock: presses that reach the drawing box while a click is handled (they wait in the queue
// meanwhile) or shortly after it, such as the second press of a double click, are dropped.
bool Form16::eventFilter(QObject* objekt, QEvent* event) {
    // Only presses are held back; moves pass, so the pointer is still followed during the lock.
    // The initial time point lies in the past, so the first click is accepted.
    if (objekt == Bild1 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        std::chrono::steady_clock::now() < klickfrei_)
        return true;
    return QMainWindow::eventFilter(objekt, event);
}

void Form16::Bild1_MouseMove(int button, int shift, double x, double y) {
    bridges::Bild1_MouseMove(e_, *flaeche_, button, shift, x, y);
}

void Form16::Form_KeyDown(int taste) {
    if (taste != escape)
        return;
    // The core is told of the cancel as a mouse move with a special button code; the state is
    // reset only afterwards, so it still sees the running action.
    bridges::Bild1_MouseMove(e_, *flaeche_, abbruchcode, 0, 0, 0);
    e_.klickzahl = 0;
    e_.stegmodus = ruhe;
    // The repaint wipes a shown crosshair; it must not be drawn again as if it were still there.
    e_.fangkreuz = Fangkreuz{};
    coms(*flaeche_);
    // Comes after the mode is reset, so that the pick handles disappear from the drawing.
    paint(e_, *flaeche_);
}

// The reverse of Form_Load: pixels go back to twips, so at 15 twips per pixel a window at y = 20
// is stored as 300.
void Form16::sicherntop() {
    const double tpp = platform::twipsPerPixel();
    top_.top = static_cast<int32_t>(std::lround(y() * tpp));
    top_.left = static_cast<int32_t>(std::lround(x() * tpp));
    topdat::write(arbeitsdatei(e_, "top.dat"), top_);
}

// Continue and back: the bridges of the shown character and the store are written, then the next
// program starts. One that cannot be started leaves the window open with its message, so that the
// way back to the editor stays.
bool Form16::weiterzu(const char* programm, const char* fehlertext, bool mitTop) {
    if (mitTop)
        sicherntop();
    // Must precede sichernstegdatei, or the store would be written without the last edits.
    // Unchanged bridges are not written again.
    if (!stegeunveraendert(e_))
        schreibestege(e_, *flaeche_, e_.zeichen);
    sichernstegdatei(e_, *flaeche_);
    if (platform::startProgram(QString::fromStdString(e_.programmordner), QString::fromLatin1(programm),
                               QStringLiteral("velt")) != platform::LaunchResult::started) {
        // fehlertext is a key that selects the message, not the text itself. The std::string makes
        // this a comparison of contents instead of pointers.
        zeige(fehlertext == std::string("vel1") ? vel1fehlt : layoutfehlt);
        return false;
    }
    // Only after a successful start. It marks the window as finished, so that closeEvent does not
    // start the editor on top of the program just launched.
    ende();
    return true;
}

// Going on stores the window position for the next program; going back with Picture4_Click does
// not.
void Form16::Bild2_Click() { weiterzu("vel2b.exe", "vel2b", true); }

void Form16::Picture4_Click() { weiterzu("vel1.exe", "vel1", false); }

// Back to the editor: wif.dat says that no lettering waits, and the hidden editor is started (woken).
// Without wif.dat the menu leaves the window open; closing the window still wakes the editor. An
// editor that cannot be started keeps the window open with its message.
bool Form16::beenden(bool vomSchliessen) {
    const auto wif = arbeitsdatei(e_, "wif.dat");
    try {
        wifdat::resetCode(wif);
    } catch (const workfile::WorkFileError&) {
        // Only a wif.dat the editor could still read (and so take over) keeps it asleep; a missing
        // or unreadable one is nothing it would act on.
        bool lesbar = true;
        try {
            wifdat::read(wif);
        } catch (const workfile::WorkFileError&) {
            lesbar = false;
        }
        if (!vomSchliessen || lesbar)
            return false;
    }
    // Comes after the reset, so that the editor finds the new code in wif.dat when it wakes.
    if (platform::startProgram(QString::fromStdString(e_.programmordner), QStringLiteral("VEL3.EXE"),
                               QStringLiteral("velt")) != platform::LaunchResult::started) {
        zeige(vel3fehlt);
        return false;
    }
    return true;
}

// Leaves without writing the bridges or the store; weiterzu is the way that writes both.
void Form16::sendw_Click() {
    if (beenden(false))
        ende();
}

void Form16::ende() {
    // Set before close, which runs closeEvent at once; otherwise beenden would run a second time.
    beendet_ = true;
    close();
}

void Form16::closeEvent(QCloseEvent* event) {
    // The flag is tested first, so a window already finished closes without starting the editor
    // again. A refused close leaves the window fully usable.
    if (beendet_ || beenden(true)) {
        beendet_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void Form16::example_Click() {
    // The dialog may live on the stack because exec returns only after it is closed. It opens at
    // the position of the main window.
    BeispielFenster f(this);
    f.move(pos());
    f.exec();
}

void Form16::probleme_Click() {
    ProblemFenster f(this);
    f.move(pos());
    f.exec();
}

void Form16::video_Click() {
    // The path is joined without a separator, so programmordner has to end in one.
    const QString datei = QString::fromStdString(e_.programmordner) + QStringLiteral("video/Stencil.wmv");
    platform::shellOpen(datei, QStringLiteral("open"), this, [] { zeige(videofehlt); });
}

// A fixed window with a text in place of a picture. Its button calls accept, which ends the exec
// in example_Click.
BeispielFenster::BeispielFenster(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Beispiele"));
    setFixedSize(660, 520);
    auto* bild = new QLabel(this);
    bild->setGeometry(10, 10, 640, 440);
    bild->setAlignment(Qt::AlignCenter);
    bild->setWordWrap(true);
    bild->setText(QStringLiteral("O  A  B  8\n\nHaltestege verbinden die Innenkonturen mit der Außenkontur."));
    Picture3 = bildknopf(this, QStyle::SP_DialogCloseButton, QString());
    Picture3->setGeometry(300, 460, 60, 48);
    connect(Picture3, &QToolButton::clicked, this, &QDialog::accept);
}

// Two fixed hint texts, wrapped to the width of the window. As in BeispielFenster, the button ends
// exec through accept, and the result is not used by the caller.
ProblemFenster::ProblemFenster(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Probleme ?"));
    setFixedSize(520, 260);
    Label1 = new QLabel(QStringLiteral("Zur korrekten Verarbeitung müssen Haltestege richtig  positioniert werden ! "
                                       "Die Eckpunkte eines Haltestegs müssen an der zu trennenden Kontur anliegen."),
                        this);
    Label1->setGeometry(10, 10, 500, 80);
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("In Ausnahmefällen können Haltestege nicht richtig verarbeitet werden. In diesen "
                                       "Fällen ist die Position oder die Breite des Haltestegs zu verändern !"),
                        this);
    Label2->setGeometry(10, 100, 500, 80);
    Label2->setWordWrap(true);
    Picture2 = bildknopf(this, QStyle::SP_DialogCloseButton, QString());
    Picture2->setGeometry(230, 195, 60, 48);
    connect(Picture2, &QToolButton::clicked, this, &QDialog::accept);
}

} // namespace bridges
