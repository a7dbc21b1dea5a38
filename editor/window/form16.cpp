// Form16: the contour editor's main window.
#include "form16.h"

#include "radfilter.h"
#include "commands/befehle.h"

#include "arbeitsdatei.h"
#include "befehlsfehler.h"
#include "dienste.h"
#include "frage.h"
#include "programfolder.h"
#include "startcheck.h"
#include "uebernahme.h"
#include "undo.h"
#include "verarbeite.h"
#include "wache.h"
#include "wahlreset.h"
#include "wifdat.h"
#include "workfile.h"
#include "zeichnungmerken.h"
#include "zev2.h"

#include "dxfeingang.h"
#include "infoboxen.h"
#include "launcher.h"
#include "messagebox.h"
#include "palette.h"
#include "pause.h"
#include "picturebox.h"
#include "screen.h"
#include "windowhandle.h"
#include "windowposition.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace editorwindow {

using editormodel::Symbol;
namespace ef = editorservices;

namespace {

// The window's caption, by which a second start finds the first.
const QString fenstertitel = QStringLiteral("QUENZEL");
// Position of a window without a stored one (twips).
constexpr double grundposition = 200;
// Pauses (seconds): splash, pressed start button, wheel zoom.
constexpr double splashpause = 2.0;
constexpr double knopfpause = 0.3;
constexpr double zoompause = 0.1;
// The point at which `breaks` parks the pointer (picture units).
constexpr double parkpunkt = 100;
// Button code passed by `breaks`.
constexpr int parkknopf = 5;
// Bild1_MouseMove compares the text of Label7 with this constant, so that a moving pointer clears
// old command prompts but leaves the start hint standing.
const QString starthinweis = QStringLiteral(">Schrift / Erstellen / Hinzufügen<: Erstellt ein neues Objekt.");

// Margins of the large layout (pixels): enclosing frame beyond Frame2 and below Picture12.
constexpr int randframe2 = 5;
constexpr int randpicture12 = 13;
// Steps and lower bound (points) by which the menu bar's font shrinks to fit the window's width.
constexpr double menueschriftschritt = 0.5;
constexpr double kleinstemenueschrift = 6;
// The drawing box's scale at every size.
constexpr double bildskalabreite = 639;
// Picture coordinates run to 639 and 479 however large the box is in pixels. Pointer positions and
// the view mapping therefore stay valid when the large layout resizes Bild1, provided setScale is
// called again after the resize.
constexpr double bildskalahoehe = 479;

QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// Rounds to the nearest pixel: at 15 twips per pixel 200 twips are 13.3 and become 13.
int pixel(double twips) {
    return static_cast<int>(std::lround(twips / platform::twipsPerPixel()));
}

// A button image: a rounded panel with a symbol text in the middle.
QImage knopfbild(QSize groesse, const QColor &grund, const QString &symbol, const QColor &schrift,
                 int punkte) {
    // At least one pixel in both directions, because a painter cannot work on a null image.
    QImage bild(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild.fill(QColor(0xd4, 0xd0, 0xc8));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(grund);
    p.drawRoundedRect(QRectF(1, 1, bild.width() - 2, bild.height() - 2), 5, 5);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(punkte);
    f.setBold(true);
    p.setFont(f);
    p.setPen(schrift);
    p.drawText(bild.rect(), Qt::AlignCenter, symbol);
    return bild;
}

QImage splashbild(QSize groesse) {
    QImage bild(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild.fill(QColor(0x1f, 0x3a, 0x60));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xff, 0x80, 0x80), 3));
    // Qt takes arc angles in sixteenths of a degree. The arc starts at 30 degrees and sweeps 300
    // to end at 330, which leaves a gap of 60 degrees open to the right.
    p.drawArc(QRectF(20, 20, bild.height() - 40, bild.height() - 40), 30 * 16, 300 * 16);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(bild.rect(), Qt::AlignCenter, fenstertitel);
    return bild;
}

} // namespace

// The designed geometry of the controls that the large layout moves or sizes, kept once per run.
struct Form16::Layout {
    // Set at the end of saveorgpos; from then on the stored geometry is no longer overwritten, so
    // positions of the large layout cannot be taken for the designed ones.
    bool orggespeichert = false;
    bool flaechegemessen = false;
    double arbeitsbreite = 0; // twips
    double arbeitshoehe = 0;
    // The positions and sizes from here on are pixels, unlike the work area above.
    int frame2links = 0, elementslinks = 0, frame6links = 0, frame8links = 0, frame1links = 0;
    int bild1breite = 0, bild1hoehe = 0;
    int label7oben = 0, label16links = 0;
    int picture12oben = 0, frame5oben = 0, frame3oben = 0;
    int frame10breite = 0, frame10hoehe = 0;
};

// The order of the steps counts: the images are drawn to the size of finished controls, and the
// window's size is derived from Frame10 and from a menu bar that already holds its entries.
Form16::Form16() : modell_(std::make_unique<editormodel::Modell>()), layout_(std::make_unique<Layout>()) {
    modell_->setzeUi(this);
    setWindowTitle(fenstertitel);
    // The default way to end the program, called by ende. It is a replaceable function object, so
    // ende tests it before the call.
    programmende = [this] {
        hide();
        QCoreApplication::exit(0);
    };
    baueSteuerelemente();
    baueMenues();
    befehle::verdrahte(*this);
    zeichneBilder();
    setzeFenstergroesse();
}

// The wheel filter sits on the application and its callback uses this window, so it is taken off
// first. The model is then told that its window is gone before the members are destroyed.
Form16::~Form16() {
    mausaus();
    modell_->setzeUi(nullptr);
}

// ------------------------------------------------------------------------------------------------
// Controls and menus

void Form16::baueSteuerelemente() {
    auto *flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    const auto gruppe = [](QWidget *eltern, const QString &titel, QRect r) {
        auto *g = new QGroupBox(titel, eltern);
        g->setGeometry(r);
        return g;
    };
    const auto bildknopf = [](QWidget *eltern, QRect r, const QString &tipp) {
        auto *b = new platform::PictureBox(eltern);
        b->setGeometry(r);
        b->setToolTip(tipp);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    const auto beschriftung = [](QWidget *eltern, const QString &text, QRect r) {
        auto *l = new QLabel(text, eltern);
        l->setGeometry(r);
        return l;
    };
    // Passes on the left button and drops the others. The box itself is the context object, so the
    // connection ends together with the box.
    const auto klick = [](platform::PictureBox *b, auto handler) {
        connect(b, &platform::PictureBox::mouseDown, b, [handler](int knopf, int, double, double) {
            if (knopf == platform::PictureBox::kLeftButton)
                handler();
        });
    };

    Frame10 = new QFrame(flaeche);
    Frame10->setFrameShape(QFrame::StyledPanel);
    Frame10->setGeometry(4, 4, 961, 659);

    Bild1 = new platform::PictureBox(Frame10);
    Bild1->setGeometry(8, 8, 640, 480);
    Bild1->setScale(bildskalabreite, bildskalahoehe);
    // Without tracking Qt sends move events only while a button is held. The move preview and the
    // point for the wheel zoom both need the pointer without a pressed button.
    Bild1->setMouseTracking(true);
    Bild1->clear();
    connect(Bild1, &platform::PictureBox::mouseMove, this, &Form16::Bild1_MouseMove);
    // Unlike the image buttons, the drawing box hands on every button, since the commands react to
    // the right button as well.
    connect(Bild1, &platform::PictureBox::mouseDown, this,
            [this](int knopf, int shift, double x, double y) { befehle::Bild1_MouseDown(*this, knopf, shift, x, y); });
    // The labels and images with Bild1 as parent float above the drawing and show or hide without
    // a new paint of it.
    Label16 = beschriftung(Bild1, QString(), QRect(120, 4, 400, 18));
    Label16->hide();
    Label7 = beschriftung(Bild1, QString(), QRect(2, 460, 636, 18));
    Label7->hide();
    Picture16 = new platform::PictureBox(Bild1);
    Picture16->setGeometry(160, 140, 320, 200);
    Picture16->hide();
    Bild11 = new platform::PictureBox(Bild1);
    Bild11->setGeometry(270, 210, 100, 60);
    Bild11->hide();

    Frame2 = gruppe(Frame10, QStringLiteral("Konturmaße"), QRect(656, 16, 300, 70));
    Label10 = beschriftung(Frame2, QStringLiteral("Breite:"), QRect(8, 30, 48, 20));
    Text2 = new QLineEdit(Frame2);
    Text2->setGeometry(56, 28, 90, 24);
    Text2->setEnabled(false);
    Label9 = beschriftung(Frame2, QStringLiteral("Höhe:"), QRect(156, 30, 44, 20));
    Text3 = new QLineEdit(Frame2);
    Text3->setGeometry(200, 28, 90, 24);
    Text3->setEnabled(false);
    // textChanged is also emitted by setText, so sizes written by getmima pass through trunder as
    // well, as long as rundenerlaubt is 1.
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });

    elements = gruppe(Frame10, QStringLiteral("Elemente"), QRect(656, 92, 300, 70));
    beschriftung(elements, QStringLiteral("Linien:"), QRect(8, 30, 50, 20));
    wert1 = beschriftung(elements, QStringLiteral(" 0"), QRect(58, 30, 50, 20));
    beschriftung(elements, QStringLiteral("Bögen:"), QRect(108, 30, 48, 20));
    wert2 = beschriftung(elements, QStringLiteral(" 0"), QRect(156, 30, 44, 20));
    Label11 = beschriftung(elements, QStringLiteral("Objekte:"), QRect(202, 30, 58, 20));
    obi = beschriftung(elements, QStringLiteral("0"), QRect(260, 30, 36, 20));

    Frame6 = gruppe(Frame10, QStringLiteral("Start Objekt"), QRect(656, 168, 300, 120));
    Picture3 = bildknopf(Frame6, QRect(8, 22, 284, 90), QStringLiteral("Schrift erstellen"));
    klick(Picture3, [this] { Picture3_Click(); });
    // Picture5 and Picture6 stay hidden here and serve as stores for the pressed and the normal
    // start image, which Picture3_Click swaps into Picture3.
    Picture5 = new platform::PictureBox(flaeche);
    Picture5->setGeometry(0, 0, 284, 90);
    Picture5->hide();
    klick(Picture5, [this] { Picture5_Click(); });
    Picture6 = new platform::PictureBox(flaeche);
    Picture6->setGeometry(0, 0, 284, 90);
    Picture6->hide();

    Frame8 = gruppe(Frame10, QStringLiteral("Arbeitsdatei"), QRect(656, 294, 300, 60));
    Command2 = new QPushButton(QStringLiteral("Laden"), Frame8);
    Command2->setGeometry(8, 24, 135, 28);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command1 = new QPushButton(QStringLiteral("Speichern"), Frame8);
    Command1->setGeometry(157, 24, 135, 28);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Frame1 = gruppe(Frame10, QStringLiteral(""), QRect(656, 360, 300, 110));
    Picture4 = bildknopf(Frame1, QRect(8, 16, 135, 84), QStringLiteral("Zurück"));
    klick(Picture4, [this] { Picture4_Click(); });
    Picture10 = bildknopf(Frame1, QRect(157, 16, 135, 84), QStringLiteral("Exit"));
    klick(Picture10, [this] { Picture10_Click(); });

    Picture12 = new platform::PictureBox(Frame10);
    Picture12->setGeometry(8, 496, 250, 150);
    Label111 = beschriftung(Picture12, QStringLiteral("Info"), QRect(8, 8, 230, 18));
    Label112 = beschriftung(Picture12, QStringLiteral("Convert........ "), QRect(8, 30, 230, 18));
    Label112->hide();

    Frame5 = gruppe(Frame10, QStringLiteral("View"), QRect(266, 496, 190, 70));
    Picture9 = bildknopf(Frame5, QRect(8, 22, 40, 40), QStringLiteral("Show all"));
    klick(Picture9, [this] { Picture9_Click(); });
    Picture1 = bildknopf(Frame5, QRect(52, 22, 40, 40), QStringLiteral("Paint new"));
    klick(Picture1, [this] { Picture1_Click(); });
    Picture17 = bildknopf(Frame5, QRect(96, 22, 40, 40), QStringLiteral("Zoom +"));
    klick(Picture17, [this] { Picture17_Click(); });
    Picture11 = bildknopf(Frame5, QRect(140, 22, 40, 40), QStringLiteral("Zoom -"));
    klick(Picture11, [this] { Picture11_Click(); });

    Frame3 = gruppe(Frame10, QString(), QRect(464, 496, 492, 70));
    Picture8 = bildknopf(Frame3, QRect(8, 18, 40, 40), QStringLiteral("Zeige Endpunkte"));
    Picture15 = bildknopf(Frame3, QRect(52, 18, 40, 40), QStringLiteral("Zeige offene Konturen"));
    Picture188 = bildknopf(Frame3, QRect(96, 18, 40, 40),
                           QStringLiteral("Zeige Elemente mit einer Länge kleiner als Lmin"));
    Picture13 = bildknopf(Frame3, QRect(140, 18, 40, 40),
                          QStringLiteral("Richtungsänderungen größer 0.1 Grad anzeigen"));
    Picture19 = bildknopf(Frame3, QRect(184, 18, 40, 40), QStringLiteral("Markierungen aus"));
    klick(Picture8, [this] { Picture8_Click(); });
    klick(Picture15, [this] { Picture15_Click(); });
    klick(Picture188, [this] { Picture188_Click(); });
    klick(Picture13, [this] { Picture13_Click(); });
    klick(Picture19, [this] { Picture19_Click(); });
    Shape1 = new QFrame(Frame3);
    Shape1->setFrameShape(QFrame::VLine);
    Shape1->setGeometry(232, 18, 4, 40);
    Label3 = beschriftung(Frame3, QStringLiteral("Kontrolle"), QRect(244, 18, 240, 18));
    Label2 = beschriftung(Frame3, QString(), QRect(244, 40, 240, 18));
    Label2->hide();

    Picture18 = bildknopf(flaeche, QRect(0, 0, 24, 16), QStringLiteral("Fenstergröße ändern"));
    klick(Picture18, [this] { Picture18_Click(); });
    // baus and bzus likewise hold the two images between which anpassen switches Picture18.
    baus = new platform::PictureBox(flaeche);
    baus->setGeometry(0, 0, 24, 16);
    baus->hide();
    bzus = new platform::PictureBox(flaeche);
    bzus->setGeometry(0, 0, 24, 16);
    bzus->hide();
    // Picture18 sits on the upper right corner of Frame10. Both have the same parent, and the
    // later child lies on top, so the button stays visible over the frame.
    Picture18->move(Frame10->x() + Frame10->width() - Picture18->width(), Frame10->y());
}

// The images are rendered at the current size of their boxes, which is why the geometry must be
// set first. Picture3 and Picture18 take copies of stored images, so their sources have to be
// drawn before them.
void Form16::zeichneBilder() {
    const QColor grau(0xe8, 0xe8, 0xe8);
    Picture6->setImage(
        knopfbild(Picture6->size(), QColor(0x30, 0x90, 0x40), QStringLiteral("▶ Start"), Qt::white, 20));
    Picture5->setImage(
        knopfbild(Picture5->size(), QColor(0x1c, 0x5a, 0x28), QStringLiteral("▶ Start"), Qt::lightGray, 20));
    Picture3->setImage(Picture6->image());
    Picture4->setImage(knopfbild(Picture4->size(), grau, QStringLiteral("◀"), Qt::darkBlue, 26));
    Picture10->setImage(knopfbild(Picture10->size(), grau, QStringLiteral("✕"), Qt::darkRed, 26));
    Picture9->setImage(knopfbild(Picture9->size(), grau, QStringLiteral("⊞"), Qt::black, 14));
    Picture1->setImage(knopfbild(Picture1->size(), grau, QStringLiteral("↻"), Qt::black, 14));
    Picture17->setImage(knopfbild(Picture17->size(), grau, QStringLiteral("+"), Qt::black, 16));
    Picture11->setImage(knopfbild(Picture11->size(), grau, QStringLiteral("−"), Qt::black, 16));
    Picture8->setImage(knopfbild(Picture8->size(), grau, QStringLiteral("□"), Qt::blue, 14));
    Picture15->setImage(knopfbild(Picture15->size(), grau, QStringLiteral("◌"), Qt::red, 14));
    Picture188->setImage(knopfbild(Picture188->size(), grau, QStringLiteral("·"), Qt::blue, 18));
    Picture13->setImage(knopfbild(Picture13->size(), grau, QStringLiteral("∠"), Qt::darkGreen, 14));
    Picture19->setImage(knopfbild(Picture19->size(), grau, QStringLiteral("∅"), Qt::black, 14));
    baus->setImage(knopfbild(baus->size(), grau, QStringLiteral("⤢"), Qt::black, 8));
    bzus->setImage(knopfbild(bzus->size(), grau, QStringLiteral("⤡"), Qt::black, 8));
    Picture18->setImage(baus->image());
    Picture12->setImage(knopfbild(Picture12->size(), QColor(0xf4, 0xf4, 0xf4), QString(), Qt::black, 8));
    Picture16->setImage(splashbild(Picture16->size()));
    Bild11->setImage(knopfbild(Bild11->size(), QColor(0xff, 0xf0, 0xa0), QStringLiteral("⌛"), Qt::black, 18));
}

// Builds the menu bar from one table. The table's order is the order on screen, and a submenu
// appears where its first entry stands, so moving a row can move a whole submenu.
void Form16::baueMenues() {
    using Handler = std::function<void(Form16 &)>;
    struct Eintrag {
        const char *pfad; // menu and submenus, " > " between; empty: an entry of the menu bar itself
        // The key in aktionen_ and the object name of the action. setzeUndo, setzeRedo and the
        // undo commands look entries up by this string, so renaming one means changing those
        // places too.
        const char *name;
        const char *text;
        // An empty handler leaves the action unconnected here; it is still created and registered
        // under its name, so that it can be found and connected later.
        Handler handler;
        // The state at start. Undo and Redo begin disabled and are switched through setzeUndo and
        // setzeRedo.
        bool aktiv = true;
    };
    // The lambda keeps just the pointer. That holds because the names are string literals, which
    // live as long as the program.
    const auto hilfe = [](const char *datei) {
        return [datei](Form16 &f) { f.oeffnehilfe(QString::fromUtf8(datei)); };
    };
    const auto video = [](const char *literal) {
        return [literal](Form16 &f) { f.oeffnevideo(QString::fromUtf8(literal)); };
    };
    const std::vector<Eintrag> eintraege = {
        {"Datei", "new", "Neu", nullptr},
        {"Datei > Import DXF", "dxfdat", "DXF Grafik als Objekt einfügen", &Form16::dxfdat_Click},
        {"Datei", "saveasdxf", "Speichern als DXF-Datei", &Form16::saveasdxf_Click},
        {"Datei", "saveasdwg", "Speichern als DWG-Datei", &Form16::saveasdwg_Click},
        {"Datei > Projekt", "speicher", "Speichern", &Form16::speicher_Click},
        {"Datei > Projekt", "öffne", "Öffnen", &Form16::oeffne_Click},
        {"Datei > Projekt", "hinzufügen", "Hinzufügen", &Form16::hinzufuegen_Click},
        {"Datei", "druck", "Drucken", &Form16::druck_Click},
        {"Datei", "beende", "Exit", &Form16::beende_Click},
        {"Bearbeiten", "delt", "Kontur löschen", nullptr},
        {"Bearbeiten", "delobj", "Objekt löschen", nullptr},
        {"Bearbeiten", "obcut", "Objekt ausschneiden", nullptr},
        {"Bearbeiten", "ocopy", "Objekt kopieren", nullptr},
        {"Bearbeiten", "oinput", "Objekt einfügen", nullptr, false},
        {"Bearbeiten", "rot", "Objekt drehen", nullptr},
        {"Bearbeiten", "join", "Objekte verschmelzen", nullptr},
        {"Bearbeiten", "subob", "Objekt subtrahieren", nullptr},
        {"Bearbeiten", "flpbv", "Objekt vertikal spiegeln", nullptr},
        {"Bearbeiten", "fliph", "Objekt horizontal spiegeln", nullptr},
        {"Bearbeiten", "enlarge", "Objekt vergrößern", nullptr, false},
        {"Bearbeiten > Element", "elementrep", "Kleines Element ersetzen", nullptr},
        {"Bearbeiten > Element", "trennel", "Element trennen", nullptr, false},
        {"Bearbeiten > Element", "bogtoline", "Bogen zu Linie", nullptr, false},
        {"Bearbeiten > Element", "kverbinden", "Ähnliche Elemente verbinden", &Form16::kverbinden_Click, false},
        {"Bearbeiten > Element", "closeko", "Konturlücken < 0.1 mm schliessen", &Form16::closeko_Click, false},
        {"Bearbeiten", "erounds", "Ecken abrunden", &Form16::erounds_Click},
        {"Zeichnen", "rectangle", "Verbindungssteg", &Form16::rectangle_Click},
        {"Zeichnen", "rechte", "Rahmen: Rechteck", &Form16::rechte_Click},
        {"Zeichnen", "rkreism", "Rahmen: Kreis", &Form16::rkreism_Click},
        {"Zeichnen", "elli", "Rahmen: Ellipse", &Form16::elli_Click},
        {"Objekte ausrichten", "lefta", "Nach links", nullptr},
        {"Objekte ausrichten", "mittiga", "Mittig", nullptr},
        {"Objekte ausrichten", "rechts", "Nach rechts", nullptr},
        {"Objekte ausrichten", "auflinie", "Auf eine Linie", nullptr},
        {"Objekt verschieben", "mouesd", "Maus - Frei", nullptr},
        {"Objekt verschieben", "verti", "Maus - Vertikal", nullptr},
        {"Objekt verschieben", "hori", "Maus - Horizontal", nullptr},
        {"Objekt platzieren", "vertic", "Vertikal", nullptr},
        {"Objekt platzieren", "horiz", "Horizontal", nullptr},
        {"Objekt platzieren", "idista", "Über eine Distanz", nullptr},
        {"Messen", "distance", "Distanz", nullptr},
        {"Messen", "odimens", "Objektmaße", nullptr},
        {"", "undos", "Undo", nullptr, false},
        {"", "vorwaets", "Redo", nullptr, false},
        {"Hilfe/Videos", "hinl", "Hinweise", hilfe("info.pdf")},
        {"Hilfe/Videos", "ovevierw", "Überblick", hilfe("menu0.pdf")},
        {"Hilfe/Videos > Menüs", "Hauptmen", "Hauptmenü", hilfe("main.pdf")},
        {"Hilfe/Videos > Menüs", "textdef", "Textdefinition - Verbindungsstege", hilfe("menu1.pdf")},
        {"Hilfe/Videos > Menüs", "schrftz", "Schriftformen", hilfe("menu2.pdf")},
        {"Hilfe/Videos > Videos", "schrift1", "Schrift 1", video("\\video\\Schrift1.wmv")},
        {"Hilfe/Videos > Videos", "schrift2", "Schrift 2", video("\\video\\Schrift2.wmv")},
        {"Hilfe/Videos > Videos", "schrift3", "Schrift 3", video("\\video\\Schrift3.wmv")},
        {"Hilfe/Videos > Videos", "schblonen", "Schrift für Schablonen", video("\\video\\Stencil.wmv")},
        {"Hilfe/Videos > Videos", "rahmencl", "Clip Art Font - Rahmen", video("\\video\\Rahmen.wmv")},
        {"Hilfe/Videos > Videos", "vplatz", "Schriften platzieren", video("\\video\\Platzieren.wmv")},
        {"Hilfe/Videos > Videos", "gabrunden", "Geometrie abrunden", video("\\video\\Abrunden.wmv")},
        {"Hilfe/Videos > Videos", "entferneel", "Elemente entfernen", video("\\video\\Elemente.wmv")},
        {"", "pruefen", "Analyse", &Form16::pruefen_Click},
        {"", "beispiele", "DXF/DWG-Demos", &Form16::beispiele_Click},
        {"Info/Order", "shop", "Shop", &Form16::shop_Click},
        {"Info/Order", "info", "Info", &Form16::info_Click},
    };
    const QString trenner = QStringLiteral(" > ");
    QMap<QString, QMenu *> menues;
    // Finds or creates the menu for a path, parents first. For "Hilfe/Videos > Videos" the last
    // separator splits off "Videos", the call for "Hilfe/Videos" returns the menu in the bar, and
    // the submenu is added there. The slash is part of the name, not a separator. The explicit
    // std::function type lets the lambda call itself.
    const std::function<QMenu *(const QString &)> menue = [&](const QString &pfad) -> QMenu * {
        if (QMenu *m = menues.value(pfad))
            return m;
        const qsizetype schnitt = pfad.lastIndexOf(trenner);
        QMenu *neu = schnitt < 0 ? menuBar()->addMenu(pfad)
                                 : menue(pfad.left(schnitt))->addMenu(pfad.mid(schnitt + trenner.size()));
        // Remembered under its full path, so later entries with the same path join this menu
        // instead of opening a second one.
        menues.insert(pfad, neu);
        return neu;
    };
    for (const Eintrag &e : eintraege) {
        const QString pfad = QString::fromUtf8(e.pfad);
        const QString text = QString::fromUtf8(e.text);
        QAction *a = pfad.isEmpty() ? menuBar()->addAction(text) : menue(pfad)->addAction(text);
        a->setObjectName(QString::fromUtf8(e.name));
        a->setEnabled(e.aktiv);
        if (e.handler) {
            // Copied into the connection, because the table of entries is gone when this function
            // returns.
            Handler h = e.handler;
            connect(a, &QAction::triggered, this, [this, h] { h(*this); });
        }
        aktionen_.insert(a->objectName(), a);
    }
}

// ------------------------------------------------------------------------------------------------
// Life cycle

bool Form16::Form_Load(const QStringList &argumente) {
    // The program path and the window's size are set up on the first call; the start check and the
    // placement below run on each call.
    if (!ersterload_) {
        setzeFenstergroesse();
        ef::setpfad();
        ersterload_ = true;
    }
    // False tells the caller that this start is to end, before the work folder is touched or the
    // window's handle is requested.
    if (ef::startcheck(argumente, programmordner, topwerte) == ef::Startentscheidung::beenden)
        return false;
    // A fresh or cleaned program folder: the hand-over and every other work file need the folder.
    programfolder::ensureWorkFolder(programmordner);
    // Published under its title from now on, so that a second start finds this window.
    platform::fensterhandle(this);
    ef::ladetop(this, programmordner, topwerte);
    // A top of -1 stands for a position that was not stored; the window then goes to the default
    // place.
    if (topwerte.top != -1)
        platform::placeWindow(*this, topwerte.left, topwerte.top);
    else
        platform::placeWindow(*this, grundposition, grundposition);
    return true;
}

// planeFormPaint calls this before each Form_Paint, but the body runs once. It reads the limits
// and the rounding settings; if that throws, the message is shown and the program ends.
void Form16::Form_Activate() {
    if (ersteaktivierung_)
        return;
    ersteaktivierung_ = true;
    // Must come before the large layout can be switched on, because anpassen computes both layouts
    // from the geometry stored here.
    saveorgpos();
    try {
        editormodel::Grenzwerte &g = modell_->grenzen;
        programfolder::holepfad(programmordner);
        ef::ladethwerte(programmordner, g);
        g.rgross = g.rgross2;
        programfolder::holepfad(programmordner);
        ef::ladeth(programmordner, g, rundung);
    } catch (const std::exception &) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error ??"),
                          QStringLiteral("Datei - Fehler !!"));
        ende();
    }
}

// Merges several requests into one paint. The zero timer runs it after the current event handler
// has returned, so showing and activating the window in one go leads to a single Form_Paint.
void Form16::planeFormPaint() {
    if (paintgeplant_)
        return;
    paintgeplant_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before painting, so that a request arriving during the paint can schedule
        // another one.
        paintgeplant_ = false;
        // The program may have ended or the window may have been hidden between the request and
        // the timer.
        if (beendet_ || !isVisible())
            return;
        Form_Activate();
        Form_Paint();
    });
}

void Form16::showEvent(QShowEvent *ereignis) {
    QMainWindow::showEvent(ereignis);
    // A successful hand-over hides the window with this flag still set. Showing the window again
    // is what unlocks the two hand-over buttons.
    uebergabe_ = false;
    planeFormPaint();
}

void Form16::changeEvent(QEvent *ereignis) {
    QMainWindow::changeEvent(ereignis);
    // The event comes for gaining and losing activation; only the gain asks for a paint. That
    // paint also reads wif.dat, so lettering left there is picked up when the user returns to the
    // editor.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        planeFormPaint();
}

void Form16::Form_Paint() {
    // Splash, take-over and message boxes let window events run, so a second call can arrive
    // inside the first. It is noted and made up for at the end instead of nesting a second
    // take-over.
    if (imformpaint_) {
        nochmalmalen_ = true;
        return;
    }
    const auto malt = quenzel::setzefuer(imformpaint_, true);
    if (!erstespaint_) {
        erstespaint_ = true;
        // Half of what the screen has left over beside the window's designed size, in twips, which
        // centres the window.
        const float links = static_cast<float>(platform::screenWidthTwips() - ef::kHauptfensterBreite) * 0.5F;
        const float oben = static_cast<float>(platform::screenHeightTwips() - ef::kHauptfensterHoehe) * 0.5F;
        // The window is on the screen already, its frame perhaps not yet known: placed by the corner
        // of its frame, as every program window is.
        platform::placeWindow(*this, links, oben);
        Picture16->show();
        // Lets the splash reach the screen before the pause; otherwise the wait could pass with
        // nothing to see.
        QCoreApplication::processEvents();
        platform::pausieren(splashpause);
        Picture16->hide();
        Label7->setText(starthinweis);
        Label7->show();
    }
    int16_t nort = 0;
    newornot(nort);
    zustand.nurwahl = 0;
    QCoreApplication::processEvents();
    // The events processed just above may have ended the program, so the flag is tested again
    // before the take-over.
    if (nort == 1 && !beendet_) {
        uebernimm();
        // The take-over ends with the picture of the drawing it leaves, in every outcome; painting the
        // unchanged drawing again would give the same picture. Only a paint that stopped at a view it
        // could not map (it put the standard view in its place) is followed by one in that view.
        if (!letzterbildstand_)
            paint(0);
    } else {
        paint(0);
    }
    // Harmless when the wheel is already on, since mausanr returns at once then. It is needed
    // after Picture4_Click, which switches the wheel off before hiding the window.
    mausanr();
    imformpaint_ = false;
    if (nochmalmalen_) {
        nochmalmalen_ = false;
        planeFormPaint();
    }
}

// The take-over of the lettering. Should it fail on the way, the drawing comes back as it was before
// it, the message says why, and the editor goes on with it.
void Form16::uebernimm() {
    editormodel::Modell &m = *modell_;
    // Paired below: undoreset starts a new history after a take-over that ran through,
    // undoverwerfen belongs to the one that threw.
    editormodel::undosave(m);
    try {
        // Commands stay blocked while the take-over lets window events run.
        setzeFensterAktiv(false);
        // The guard lives inside the try block, so the window is enabled again before the catch
        // block shows its message.
        const quenzel::Wache fenster([this] { setzeFensterAktiv(true); });
        nochmalig();
        // Tells Picture4_Click that the drawing came through a take-over, one of the two
        // conditions for going back to VEL2b.EXE instead of vel1.exe.
        vonlayout = 1;
        editormodel::undoreset(m);
    } catch (...) {
        editormodel::undoverwerfen(m);
        // Empties the remembered drawing, then the wait image and counters that the interrupted
        // take-over may have left on screen are removed.
        m.merkspeicher.merklinien = 0;
        m.merkspeicher.merkboegen = 0;
        zeigeWartebild(false);
        verbergeStegzaehler();
        nachUebernahme();
        Picture9_Click();
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          q(quenzel::unerwartetertext(quenzel::laufendeausnahme())));
    }
}

// The folder name is appended directly, so programmordner has to end with a separator.
QString Form16::werkordner() const {
    return q(programmordner) + QStringLiteral("workfiles");
}

// Reads wif.dat and reports through nort: 1 for a waiting code that was consumed here, 3 for an
// entry with another code, 0 for an empty or unreadable file or a failed write. A call with result
// 1 changes the file, so asking twice does not give the same answer.
void Form16::newornot(int16_t &nort) {
    nort = 0;
    programfolder::holepfad(programmordner);
    const std::filesystem::path wif = programfolder::workfilePath(programmordner, "wif.dat");
    wifdat::Entry eintrag;
    try {
        // A missing file is created without any lines, and the length test that follows then ends
        // with nort 0.
        if (!std::filesystem::exists(wif))
            workfile::LineWriter().commit(wif);
        if (workfile::fileLength(wif) == 0)
            return;
        eintrag = wifdat::read(wif);
    } catch (const workfile::WorkFileError &) {
        return;
    }
    if (!wifdat::isWaiting(eintrag.code)) {
        nort = 3;
        return;
    }
    // The lettering is taken over only once the code is consumed; otherwise every later paint would
    // take it over again.
    try {
        // The window field is written back unchanged; only the code is replaced.
        wifdat::write(wif, eintrag.window, wifdat::codeNothing);
        nort = 1;
    } catch (const workfile::WorkFileError &) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Fehler beim Dateizugriff !"));
    }
}

void Form16::nochmalig() {
    // The present drawing is set aside before artrechnung loads the lettering into the table. Both
    // the merge and behalteZeichnung draw on this copy.
    editorops::merkezeichnung(*modell_);
    if (!artrechnung()) {
        // The lettering would overflow the table: none of it is taken over.
        behalteZeichnung(QStringLiteral("Too many elements !"));
        zeigeanzahl();
        Picture9_Click();
        return;
    }
    const editormodel::Merkspeicher &s = modell_->merkspeicher;
    // There was no earlier drawing to merge with. The lettering alone is the drawing, and
    // artrechnung has already shown it.
    if (s.merklinien < 1 && s.merkboegen < 1)
        return;
    com8();
    // Joins the remembered drawing with the lettering now in the table. The callback repaints the
    // label directly, because the merge does not return to the event loop between its prompts.
    const bool gemischt = editorops::einfuegen(*modell_, [this](const std::string &text) {
        Label7->setText(q(text));
        Label7->show();
        Label7->repaint();
    });
    // The merge's progress prompts end with it.
    Label7->hide();
    if (!gemischt)
        behalteZeichnung(QStringLiteral("Zu viele Elemente ! Schrift nicht übernommen !"));
    // Called for the size fields it fills; the two values themselves are not used here.
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    QCoreApplication::processEvents();
    Picture9_Click();
}

// The lettering does not fit beside the drawing: the drawing comes back as it was, so nothing the
// user made is lost, and the lettering is dropped with the message `text`.
void Form16::behalteZeichnung(const QString &text) {
    editormodel::Modell &m = *modell_;
    editormodel::Merkspeicher &s = m.merkspeicher;
    // Setting the counts to zero empties the table; the remembered elements are then appended one
    // by one from the start.
    m.tabelle.linienanzahl = 0;
    m.tabelle.boegenanzahl = 0;
    for (int32_t i = 0; i < s.merklinien; ++i)
        editormodel::haengelinie(m.tabelle, s.linien[i]);
    for (int32_t k = 0; k < s.merkboegen; ++k)
        editormodel::haengebogen(m.tabelle, s.boegen[k]);
    // The memory is emptied after the copy back, so that what is in the table again is not also
    // kept as a remembered drawing.
    s.merklinien = 0;
    s.merkboegen = 0;
    // The elements were appended anew, so the numbering is rebuilt after the last of them and
    // before the message appears.
    editormodel::nummeriere(m);
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"), text);
}

// Loads the lettering into the model with the services the model cannot provide itself, then
// updates the displays. False means that it did not fit into the table, and nochmalig then
// restores the earlier drawing.
bool Form16::artrechnung() {
    editormodel::Uebernahmedienste dienste;
    dienste.ladeth = [this](editormodel::Modell &m) { ef::ladeth(programmordner, m.grenzen, rundung); };
    const std::string ordner = werkordner().toStdString();
    // The folder is captured by value, so the service carries its own copy.
    dienste.verarbeite = [ordner](editormodel::Modell &m) { editorintake::verarbeite(m, ordner); };
    // Switches the rounding of the size fields back on however the function is left, including by
    // an exception. The function itself sets it to 0 further down while messages and paints run.
    const quenzel::Wache runden([this] { rundenerlaubt = 1; });
    const bool geladen = editormodel::ladeeditor(*modell_, ordner, dienste);
    QCoreApplication::processEvents();
    zeigeanzahl();
    rundenerlaubt = 0;
    quenzel::pruefpunkt("uebernahme");
    // A positive count is the number of bridges that could not be made. The message names it, and
    // the bridge list is emptied afterwards.
    if (modell_->stegfehler > 0) {
        platform::meldung(
            platform::MessageIcon::critical, QStringLiteral("Fehler: Erzeugung von Haltestegen"),
            q(workfile::formatNumber(modell_->stegfehler)) +
                QStringLiteral(" Haltesteg(e) konnten nicht erzeugt werden. Breite der Haltesteg(e) "
                               "oder Position ändern !"));
        QCoreApplication::processEvents();
        modell_->stegliste.steganzahl = 0;
    }
    // Reset once reported, so that the next take-over does not show the same count again.
    modell_->stegfehler = 0;
    Picture9_Click();
    return geladen;
}

// Hides the window and leaves its handle with the waiting code in wif.dat, the file that newornot
// reads at the next paint. Both callers come here after the other program has started, because a
// hidden editor with nothing else running could not be reached.
void Form16::versteck() {
    const int32_t handle = platform::fensterhandle(this);
    hide();
    programfolder::holepfad(programmordner);
    try {
        wifdat::write(programfolder::workfilePath(programmordner, "wif.dat"), workfile::formatNumber(handle),
                      wifdat::codeWaiting);
    } catch (const workfile::WorkFileError &) {
    }
}

void Form16::Picture3_Click() {
    if (uebergabe_)
        return;
    // Blocks a second click while this hand-over runs, which would start the other program twice.
    // A failed start clears it, a successful one leaves it to showEvent.
    uebergabe_ = true;
    ef::setpfad();
    Picture3->setImage(Picture5->image());
    Picture3->repaint();
    platform::pausieren(knopfpause);
    Picture3->setImage(Picture6->image());
    // The window's position and layout are stored while it is still on the screen.
    ef::sicherntop(this, grossfenster != 0, programmordner, topwerte);
    std::string ordner;
    programfolder::apppfad(ordner);
    resetwahl();
    // The next Picture4_Click then goes to vel1.exe, until another take-over sets the value to 1.
    vonlayout = 0;
    if (platform::startProgram(q(ordner), QStringLiteral("vel1.exe"), QStringLiteral("velt")) !=
        platform::LaunchResult::started) {
        // The editor stays as it is: hiding it now would leave the drawing unreachable.
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("EXE - Datei nicht gefunden !"));
        uebergabe_ = false;
        return;
    }
    // Reached only after a successful start, so a failed one costs the user no undo steps.
    editormodel::undoreset(*modell_);
    versteck();
}

void Form16::Picture4_Click() {
    if (uebergabe_)
        return;
    uebergabe_ = true;
    ef::setpfad();
    ef::sicherntop(this, grossfenster != 0, programmordner, topwerte);
    resetwahl();
    int16_t nort = 0;
    // This call has a side effect: a waiting code in wif.dat is consumed, although the lettering
    // is not taken over here.
    newornot(nort);
    std::string ordner;
    programfolder::apppfad(ordner);
    // Both must hold: wif.dat carries an entry other than the waiting code, and the last drawing
    // came from a take-over. With nort 3 and vonlayout 0 the way leads to vel1.exe.
    const bool zumlayout = nort == 3 && vonlayout == 1;
    const platform::LaunchResult ergebnis =
        zumlayout ? platform::startProgram(q(ordner), QStringLiteral("VEL2b.EXE"), QStringLiteral("velt3"))
                  : platform::startProgram(q(ordner), QStringLiteral("vel1.exe"), QStringLiteral("velt"));
    if (ergebnis != platform::LaunchResult::started) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("File access error !"));
        uebergabe_ = false;
        return;
    }
    // Dropped after the start has succeeded, so that a failed attempt can be repeated with the
    // same target.
    if (zumlayout)
        vonlayout = 0;
    editormodel::undoreset(*modell_);
    mausaus();
    versteck();
}

// Parks the pointer and leaves the running command. The moves go through the normal handler, so
// mauspunkt ends at 100, 100. The mode is cleared after them, which means a move command still
// sees these positions.
void Form16::breaks() {
    for (int i = 0; i < 4; ++i)
        Bild1_MouseMove(parkknopf, 0, parkpunkt, parkpunkt);
    zustand.befehlsmodus = 0;
}

// Ends the running command before asking, whatever the answer will be. True stands for "J" alone;
// callers that test the stored answer for "N" go on with any other text.
bool Form16::frageExit() {
    breaks();
    platform::Frage &f = platform::frage();
    f.fragetitel = fenstertitel;
    f.fragetext = QStringLiteral("Exit ?");
    platform::fragejn(this);
    return f.antwort == QStringLiteral("J");
}

void Form16::ende() {
    // Set before the callback, because closeEvent and waiting paints test it to see that the
    // program is already on its way out.
    beendet_ = true;
    if (programmende)
        programmende();
}

void Form16::Picture10_Click() {
    if (!frageExit())
        return;
    // Position first, then the temporary files with the wheel switched off through the callback,
    // and the end of the program last.
    ef::sicherntop(this, grossfenster != 0, programmordner, topwerte);
    ef::killtemp(programmordner, [this] { mausaus(); });
    ende();
}

void Form16::beende_Click() {
    Picture10_Click();
}

void Form16::Picture5_Click() {
    frageExit();
    if (platform::frage().antwort == QStringLiteral("N"))
        return;
    ef::killtemp(programmordner, [this] { mausaus(); });
    ende();
}

void Form16::closeEvent(QCloseEvent *ereignis) {
    // ende has already run, so a close event caused by quitting is accepted without asking the
    // user a second time.
    if (beendet_) {
        ereignis->accept();
        return;
    }
    frageExit();
    if (platform::frage().antwort == QStringLiteral("N")) {
        ereignis->ignore();
        return;
    }
    ef::killtemp(programmordner, [this] { mausaus(); });
    // Accepted before ende is called, so the event has its answer when the program is told to
    // quit.
    ereignis->accept();
    ende();
}

// ------------------------------------------------------------------------------------------------
// Drawing box

void Form16::paint(int16_t) {
    Malergebnis ergebnis = Malergebnis::gemalt;
    {
        // The batch closes with this block. An overflow message therefore appears after the
        // drawing is finished, not in the middle of it.
        platform::PictureBox::Batch eineszeichnung(*Bild1);
        ergebnis = editorwindow::paint(*modell_, zustand, *this);
    }
    // Form_Paint reads this after a take-over: false means the view could not be mapped and one
    // more paint is due.
    letzterbildstand_ = ergebnis == Malergebnis::gemalt;
    if (ergebnis == Malergebnis::ueberlauf)
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Overflow ! View."));
    Bild1->update();
}

void Form16::Picture1_Click() {
    paint(0);
}

// Fits the view to the drawing and paints it. Loading, importing and merging end with this call,
// since the old view may show nothing of the new content.
void Form16::Picture9_Click() {
    ganzesicht(*modell_);
    paint(0);
}

void Form16::Picture11_Click() {
    zoomraus(modell_->sichtfenster);
    paint(0);
}

void Form16::Picture17_Click() {
    zoomrein(modell_->sichtfenster);
    paint(0);
}

// Writes the size fields and the object count, and returns width and height. For an empty drawing
// xa and ya are left untouched, so callers set them to 0 beforehand.
void Form16::getmima(double &xa, double &ya) {
    const Groesse g = groesse(modell_->tabelle);
    if (g.leer) {
        obi->setText(QStringLiteral("0"));
        Text2->setText(QStringLiteral(" 0"));
        Text3->setText(QStringLiteral(" 0"));
        return;
    }
    xa = g.breite;
    ya = g.hoehe;
    Text2->setText(q(zweistellig(g.breite)));
    Text3->setText(q(zweistellig(g.hoehe)));
    obi->setText(q(workfile::formatNumber(g.objekte)));
}

void Form16::trunder() {
    // setText below raises textChanged again. With the flag at 0 the handlers ignore it; otherwise
    // trunder would call itself.
    rundenerlaubt = 0;
    for (QLineEdit *box : {Text2, Text3}) {
        if (box->text().isEmpty())
            continue;  // a size without a number form stays empty
        try {
            box->setText(q(zweistellig(workfile::parseNumber(box->text().toStdString()))));
        } catch (const workfile::WorkFileError &) {
        }
    }
    // Set to 1 whatever it was before, so a direct call of trunder also switches the rounding on.
    rundenerlaubt = 1;
}

void Form16::Text2_Change() {
    if (rundenerlaubt == 1)
        trunder();
}

void Form16::Text3_Change() {
    if (rundenerlaubt == 1)
        trunder();
}

// Shows the counts of the table. zeigeAnzahl, different only in its capital letter, shows the
// numbers it is given, such as those of a running intake.
void Form16::zeigeanzahl() {
    wert1->setText(q(workfile::formatNumber(modell_->tabelle.linienanzahl)));
    wert2->setText(q(workfile::formatNumber(modell_->tabelle.boegenanzahl)));
}

void Form16::Bild1_MouseMove(int, int, double x, double y) {
    // Kept in picture units. The wheel zoom takes its centre from here, not from the screen
    // position in the wheel event.
    zustand.mauspunkt = {x, y};
    Bild1->setCursor(zustand.befehlsmodus == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    // Outside a command a left-over prompt disappears with the first pointer movement; the start
    // hint is spared.
    if (zustand.befehlsmodus == 0 && Label7->isVisible() && Label7->text() != starthinweis)
        Label7->hide();
    // Called for each movement; it returns at once unless a move command has already grabbed an
    // object.
    befehle::verschiebevorschau(*this, x, y);
}

// ------------------------------------------------------------------------------------------------
// Mouse wheel

void Form16::mausanr() {
    if (radaktiv != 0)
        return;
    // The filter is installed on the application, so the wheel is seen whichever control has the
    // focus. radaktiv keeps a second call from installing another filter, which would double the
    // zoom steps.
    radfilter_ = new Radfilter(
        this, [this](int tasten, int rotation, int x, int y) { mausrad(tasten, rotation, x, y); });
    qApp->installEventFilter(radfilter_);
    radaktiv = 1;
}

// The counterpart of mausanr. The filter is removed before it is deleted, and the pointer cleared,
// so repeated calls from the destructor or from killtemp's callback do nothing.
void Form16::mausaus() {
    if (radaktiv != 1)
        return;
    if (radfilter_) {
        qApp->removeEventFilter(radfilter_);
        delete radfilter_;
        radfilter_ = nullptr;
    }
    radaktiv = 0;
}

// Acts when the pointer is over a visible picture box; other widgets under it are passed over.
// Xpos and Ypos are screen coordinates, so the corner of each widget is mapped to the screen
// first.
void Form16::mausrad(int, int Rotation, int Xpos, int Ypos) {
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QPoint ecke = w->mapToGlobal(QPoint(0, 0));
        const bool drin = Xpos >= ecke.x() && Xpos <= ecke.x() + w->width() && Ypos >= ecke.y() &&
                          Ypos <= ecke.y() + w->height();
        if (!drin || !qobject_cast<platform::PictureBox *>(w))
            continue;
        // Zero and negative rotation zoom out, positive rotation zooms in.
        if (Rotation < 1)
            getzoom2();
        else
            getzoom();
        // Picture boxes can lie on top of each other, as Picture16 does on Bild1. Stopping at the
        // first hit gives one zoom step for one wheel event.
        return;
    }
}

void Form16::getzoom() {
    editormodel::Sichtfenster &f = modell_->sichtfenster;
    double px = zustand.mauspunkt.x, py = zustand.mauspunkt.y, wx = 0, wy = 0;
    // Turns the pointer's picture point into a model point using the present view. This has to
    // happen before radrein changes that view.
    ersatz1(&px, &py, &wx, &wy, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
    radrein(f, wx, wy);
    paint(0);
    platform::pausieren(zoompause);
}

void Form16::getzoom2() {
    editormodel::Sichtfenster &f = modell_->sichtfenster;
    double px = zustand.mauspunkt.x, py = zustand.mauspunkt.y, wx = 0, wy = 0;
    // The same conversion as in getzoom, followed by radraus for the opposite direction.
    ersatz1(&px, &py, &wx, &wy, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
    radraus(f, wx, wy);
    paint(0);
    platform::pausieren(zoompause);
}

// ------------------------------------------------------------------------------------------------
// Command state

void Form16::resetwahl() {
    // Resets the command state together with marks in the model; the label texts that described
    // them go with it.
    rounding::resetwahl(*modell_, zustand);
    Label7->hide();
    Label2->hide();
    Label3->setText(QStringLiteral("Kontrolle"));
}

// Also drops the step counter of the replace command, which resetwahl leaves standing.
// rounding::resetwahl2, called by dxfdat_Click, is a different function.
void Form16::resetwahl2() {
    resetwahl();
    zustand.ersetzschritt = 0;
}

// Leaves a command without the marks and control labels that resetwahl clears as well.
void Form16::com8() {
    zustand.befehlsmodus = 0;
    zustand.klickschritt = 0;
    Label7->hide();
}

// ------------------------------------------------------------------------------------------------
// Help, information and file menus

void Form16::oeffnehilfe(const QString &datei) {
    std::string ordner;
    programfolder::apppfad(ordner);
    // The file name is appended directly to the program path. The callback holds its own copy of
    // the name for the message.
    ef::shellstart(0, q(ordner) + datei, QStringLiteral("open"), this, [datei] {
        platform::meldung(platform::MessageIcon::none, QStringLiteral("Info"),
                          datei + QStringLiteral(" not found ? PDF-Reader installed ?"));
    });
}

void Form16::oeffnevideo(const QString &literal) {
    programfolder::holepfad(programmordner);
    QString pfad = q(programmordner) + literal;
    // The menu table writes these paths with backslashes; "\video\Rahmen.wmv" becomes
    // "/video/Rahmen.wmv" here.
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ef::shellstart(0, pfad, QStringLiteral("open"), this, [] {
        platform::meldung(platform::MessageIcon::none, QStringLiteral("Info"),
                          QStringLiteral("Video not found ? Media-Player installed ?"));
    });
}

void Form16::info_Click() {
    resetwahl();
    editordialogs::form215 box(this);
    box.exec();
    refreshall();
}

void Form16::shop_Click() {
    resetwahl();
    editordialogs::form144 box(this, programmordner);
    box.exec();
    refreshall();
}

void Form16::beispiele_Click() {
    resetwahl();
    editordialogs::Beispieldienste dienste;
    dienste.refreshall = [this] { refreshall(); };
    // Handed to the dialog, so that a chosen demo can replace the drawing and refresh the displays
    // while the dialog is still open.
    dienste.ladedemo = [this] {
        editormodel::ladeworks(*modell_, programfolder::workfilePath(programmordner, "demo-work.dat"));
        double xa = 0, ya = 0;
        getmima(xa, ya);
        zeigeanzahl();
        Picture9_Click();
    };
    editordialogs::Form3 box(this, programmordner, topwerte, dienste);
    box.exec();
    refreshall();
}

void Form16::Command2_Click() {
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Arbeitsdatei");
    f.fragetext = QStringLiteral("Arbeitsdatei laden ?");
    platform::fragejn(this);
    // "N" skips the loading; any other answer replaces the drawing by works.dat. The displays are
    // brought up to date in both cases.
    if (f.antwort != QStringLiteral("N")) {
        programfolder::holepfad(programmordner);
        editormodel::ladeworks(*modell_, programfolder::workfilePath(programmordner, "works.dat"));
    }
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    Picture9_Click();
}

void Form16::Command1_Click() {
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Arbeitsdatei");
    f.fragetext = QStringLiteral("Arbeitsdatei speichern ?");
    platform::fragejn(this);
    // Asked first because saving writes to the same works.dat that Command2_Click loads.
    if (f.antwort == QStringLiteral("N"))
        return;
    programfolder::holepfad(programmordner);
    if (!editormodel::schreibeworks(modell_->tabelle,
                                    programfolder::workfilePath(programmordner, "works.dat")))
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Fehler beim Dateizugriff !"));
}

void Form16::dxfdat_Click() {
    editorintake::form104(this);
    resetwahl();
    const QString datei = editorintake::fOpenDlgdxf(this, QStringLiteral("Project (*.DXF)|*.DXF"),
                                                    QStringLiteral("Hinzufügen..."), QString());
    // A name that does not pass as a DXF name, such as an empty one, ends the import before the
    // table or its history is touched.
    if (!editorintake::istdxfname(datei))
        return;
    // Corner and marker displays belong to the drawing as it was, so they are cleared and painted
    // away before the import changes the elements.
    modell_->eckenanzahl = 0;
    zustand.markeranzeige = 0;
    rounding::resetwahl2(*modell_, zustand);
    Label7->hide();
    Label2->hide();
    Label3->setText(QStringLiteral("Kontrolle"));
    paint(0);
    com8();
    std::string ordner;
    programfolder::apppfad(ordner);
    // The chosen file is passed on through a parameter file: form377 receives the folder, not the
    // name, so this write must succeed first.
    if (!editorintake::schreibepardat(ordner, datei)) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Fehler beim Dateizugriff !"));
        return;
    }
    // A refused or failed import leaves the drawing as it was, and its history stays.
    editormodel::undosave(*modell_);
    const bool eingefuegt = editorintake::form377(this, *modell_, ordner);
    // Makes sure the wheel is on again after the import dialog; without effect if it still is.
    mausanr();
    if (eingefuegt)
        editormodel::undoreset(*modell_);
    else
        editormodel::undoverwerfen(*modell_);
    Picture9_Click();
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    // Lets pending window events run, then the view is fitted and painted once more.
    QCoreApplication::processEvents();
    Picture9_Click();
}

void Form16::saveasdxf_Click() {
    resetwahl();
    editorintake::speichernalsdxf(this, modell_->tabelle);
}

// ------------------------------------------------------------------------------------------------
// Layout on the desktop work area

void Form16::saveorgpos() {
    // Records the designed geometry once, while the window still has it. The large layout is
    // computed from these values and the small one restored from them.
    Layout &l = *layout_;
    if (l.orggespeichert)
        return;
    grossfenster = 0;
    l.frame2links = Frame2->x();
    l.elementslinks = elements->x();
    l.frame6links = Frame6->x();
    l.frame8links = Frame8->x();
    l.frame1links = Frame1->x();
    l.bild1breite = Bild1->width();
    l.bild1hoehe = Bild1->height();
    l.label7oben = Label7->y();
    l.label16links = Label16->x();
    l.picture12oben = Picture12->y();
    l.frame5oben = Frame5->y();
    l.frame3oben = Frame3->y();
    l.frame10breite = Frame10->width();
    l.frame10hoehe = Frame10->height();
    l.flaechegemessen = false;
    screensize();
    l.orggespeichert = true;
}

// Measures the desktop's work area once per run and converts it to twips, the unit of the designed
// window size it is divided by in anpassen. A later change of the desktop does not alter the
// stored values.
void Form16::screensize() {
    Layout &l = *layout_;
    if (l.flaechegemessen)
        return;
    const QRect flaeche = platform::workArea();
    l.arbeitshoehe = flaeche.height() * platform::twipsPerPixel();
    l.arbeitsbreite = flaeche.width() * platform::twipsPerPixel();
    l.flaechegemessen = true;
}

void Form16::Picture18_Click() {
    grossfenster = grossfenster == 0 ? 1 : 0;
    anpassen();
}

void Form16::anpassen() {
    if (isMinimized())
        return;
    const Layout &l = *layout_;
    if (grossfenster == 0) {
        // The small layout is restored from the stored values, not by dividing the enlarged ones,
        // so switching back and forth adds up no rounding errors.
        Frame2->move(l.frame2links, Frame2->y());
        elements->move(l.elementslinks, elements->y());
        Frame6->move(l.frame6links, Frame6->y());
        Frame8->move(l.frame8links, Frame8->y());
        Frame1->move(l.frame1links, Frame1->y());
        Bild1->resize(l.bild1breite, l.bild1hoehe);
        Picture12->move(Picture12->x(), l.picture12oben);
        Frame5->move(Frame5->x(), l.frame5oben);
        Frame3->move(Frame3->x(), l.frame3oben);
        Frame10->resize(l.frame10breite, l.frame10hoehe);
        setzeFenstergroesse();
        Bild1->setScale(bildskalabreite, bildskalahoehe);
        Label7->move(Label7->x(), l.label7oben);
        Label16->move(l.label16links, Label16->y());
        paint(0);
    } else {
        const double fx = l.arbeitsbreite / ef::kHauptfensterBreite;
        const double fy = l.arbeitshoehe / ef::kHauptfensterHoehe;
        // The smaller factor fits both directions. For a work area of 28800 x 15600 twips and a
        // designed window of 14910 x 11220 the factors are 1.93 and 1.39; with 1.39 the 640 pixels
        // of Bild1 become 890.
        const double f = fx < fy ? fx : fy;
        if (f < 1)
            return;
        const auto mal = [f](int wert) { return static_cast<int>(std::lround(wert * f)); };
        Bild1->resize(mal(l.bild1breite), mal(l.bild1hoehe));
        // The labels inside Bild1 follow its real size after rounding, 890 / 640 in that example,
        // not the factor itself.
        const double rx = static_cast<double>(Bild1->width()) / l.bild1breite;
        const double ry = static_cast<double>(Bild1->height()) / l.bild1hoehe;
        Label16->move(static_cast<int>(std::lround(l.label16links * rx)), Label16->y());
        Label7->move(Label7->x(), static_cast<int>(std::lround(l.label7oben * ry)));
        // The frames beside and below the drawing box keep their size and are only moved.
        Frame2->move(mal(l.frame2links), Frame2->y());
        elements->move(mal(l.elementslinks), elements->y());
        Frame6->move(mal(l.frame6links), Frame6->y());
        Frame8->move(mal(l.frame8links), Frame8->y());
        Frame1->move(mal(l.frame1links), Frame1->y());
        Picture12->move(Picture12->x(), mal(l.picture12oben));
        Frame5->move(Frame5->x(), mal(l.frame5oben));
        Frame3->move(Frame3->x(), mal(l.frame3oben));
        // Derived from the new places of Frame2 and Picture12, so it has to come after their
        // moves.
        Frame10->resize(Frame2->x() + Frame2->width() + randframe2,
                        Picture12->y() + Picture12->height() + randpicture12);
        setzeFenstergroesse();
        // The box has new pixel sizes; setting the scale again keeps picture coordinates at 639 x
        // 479 before the paint uses them.
        Bild1->setScale(bildskalabreite, bildskalahoehe);
        paint(0);
    }
    Picture18->setImage(grossfenster == 1 ? bzus->image() : baus->image());
    // The corner of Frame10 has moved with the layout, and the button goes with it.
    Picture18->move(Frame10->x() + Frame10->width() - Picture18->width(), Frame10->y());
    // Centres the window on the screen. The calculation runs in twips, and pixel converts the
    // result back for move.
    const double links = (platform::screenWidthTwips() - width() * platform::twipsPerPixel()) / 2;
    const double oben = (platform::screenHeightTwips() - height() * platform::twipsPerPixel()) / 2;
    move(pixel(links), pixel(oben));
}

// The window's size follows the enclosing frame Frame10 in both layouts. The designed window sizes
// (14910 x 11220 twips, and Frame10 plus 20 x 60 pixels in the large layout) are outer sizes whose
// margins hold the caption, the borders and the menu bar; here the window's own area holds the menu
// bar and Frame10 with the margin that Frame10 keeps at the top left on every side, so that no empty
// band is left below or beside it.
void Form16::setzeFenstergroesse() {
    const int rand = Frame10->x();
    const int breite = Frame10->x() + Frame10->width() + rand;
    // The menu bar is adjusted first, because its height depends on the font chosen there and
    // enters the fixed size below.
    passeMenueleisteAn(breite);
    setFixedSize(breite, menuBar()->sizeHint().height() + Frame10->y() + Frame10->height() + rand);
}

// Every menu of the menu bar stays visible at the window's width: when they do not fit in the
// window's font, the menu bar's font is made smaller in half points until they do.
void Form16::passeMenueleisteAn(int breite) {
    QMenuBar *leiste = menuBar();
    // Starts from the window's own font on each call, so a wider layout gets back the size that a
    // narrower one had reduced.
    QFont schrift = font();
    leiste->setFont(schrift);
    // The bar takes the target width before it is asked for the places of its entries.
    leiste->resize(breite, leiste->sizeHint().height());
    const QList<QAction *> eintraege = leiste->actions();
    if (eintraege.isEmpty())
        return;
    // Entries stand in one row, so the last one decides. An empty rectangle means that Qt gave it
    // no place in the bar, which counts as not fitting.
    const auto passt = [&] {
        const QRect letzter = leiste->actionGeometry(eintraege.back());
        return !letzter.isEmpty() && letzter.right() < breite;
    };
    // The bound is tested for the next size, so the font does not fall below 6 points: from 9
    // points there are at most six steps. A font given in pixels reports -1 and is left as it is.
    while (!passt() && schrift.pointSizeF() - menueschriftschritt >= kleinstemenueschrift) {
        schrift.setPointSizeF(schrift.pointSizeF() - menueschriftschritt);
        leiste->setFont(schrift);
        leiste->resize(breite, leiste->sizeHint().height());
    }
}

// repaint draws at once, without waiting for the event loop. Bild1 is not in the list; it is
// refreshed through paint.
void Form16::refreshall() {
    const std::vector<QWidget *> liste = {
        Frame2,   Label10,   Label9,    Text3,      Text2,     elements,  wert1,     wert2,
        Label11,  obi,       Frame6,    Picture3,   Frame8,    Command1,  Command2,  Frame1,
        Picture4, Picture10, Picture12, Frame5,     Picture9,  Picture1,  Picture17, Picture11,
        Frame3,   Picture8,  Picture15, Picture188, Picture13, Picture19, Shape1};
    for (QWidget *w : liste)
        w->repaint();
}

// ------------------------------------------------------------------------------------------------
// What the drawing model asks of the window

bool Form16::Anzeigetakt::faellig() {
    // True on the first call and then again once the interval has passed. The clock restarts only
    // on true, so frequent refused calls do not push the next display further away.
    if (uhr_.isValid() && uhr_.elapsed() < abstand)
        return false;
    uhr_.start();
    return true;
}

void Form16::zeigeStatus(const std::string &text) {
    Label16->setText(q(text));
    Label16->show();
    // The text is stored on each call, but the immediate repaint, which would slow down a long
    // calculation, is limited by the clock.
    if (statusuhr_.faellig())
        Label16->repaint();
}

void Form16::verbergeStatus() {
    Label16->hide();
}

// Text and title arrive in the opposite order from platform::meldung, so they are swapped here.
void Form16::meldung(const std::string &text, const std::string &titel, Symbol symbol) {
    platform::meldung(platform::iconVon(symbol), q(titel), q(text));
}

void Form16::zeigeWartebild(bool sichtbar) {
    Bild11->setVisible(sichtbar);
    // Drawn at once, because the caller starts long work next and does not return to the event
    // loop.
    if (sichtbar)
        Bild11->repaint();
}

void Form16::setzeUndo(bool aktiv) {
    // The lookup is not tested, so the entry "undos" has to exist in the table of baueMenues.
    aktionen_.value(QStringLiteral("undos"))->setEnabled(aktiv);
}

void Form16::setzeRedo(bool aktiv) {
    aktionen_.value(QStringLiteral("vorwaets"))->setEnabled(aktiv);
}

void Form16::zeichneLinie(float x1, float y1, float x2, float y2, int32_t farbe) {
    Bild1->line(x1, y1, x2, y2, farbe);
}

// Clears the command state, the shared question with its last answer, and two remembered texts, so
// that nothing from earlier work reaches the next command.
void Form16::loescheFensterzustand() {
    zustand.befehlsmodus = 0;
    zustand.ersetzschritt = 0;
    zustand.markeranzeige = 0;
    platform::frage() = {};
    topwerte.speicherpfad.clear();
    topwerte.topwert4.clear();
}

void Form16::nachUebernahme() {
    // The take-over's progress texts go with its end.
    Label111->setText(QStringLiteral("Info"));
    verbergeFortschritt();
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    // Besides rounding both fields, this call leaves rundenerlaubt at 1, so sizes entered later
    // are rounded as well.
    trunder();
    mausanr();
}

void Form16::zeigeFortschritt(const std::string &text) {
    QPalette farben = Label7->palette();
    farben.setColor(QPalette::WindowText, QColor(128, 128, 128));
    Label7->setPalette(farben);
    Label7->setText(q(text));
    Label7->show();
    // Between two due times the text is set but no events run. When due, processEvents lets other
    // handlers run in the middle of the caller's work, which is why uebernimm disables the
    // controls first.
    if (!fortschrittsuhr_.faellig())
        return;
    Label7->repaint();
    QCoreApplication::processEvents();
}

void Form16::verbergeFortschritt() {
    Label7->hide();
}

void Form16::setzeFensterAktiv(bool aktiv) {
    // Disables the content and the menu bar, not the window itself, which can still be moved and
    // painted.
    centralWidget()->setEnabled(aktiv);
    menuBar()->setEnabled(aktiv);
}

void Form16::zeigeAnzahl(int32_t linien, int32_t boegen) {
    wert1->setText(q(workfile::formatNumber(linien)));
    wert2->setText(q(workfile::formatNumber(boegen)));
}

void Form16::zeigeIntakeText(const std::string &text) {
    QPalette farben = Label111->palette();
    farben.setColor(QPalette::WindowText, Qt::black);
    Label111->setPalette(farben);
    Label111->setText(q(text));
    Label111->show();
    // Repainted on each call without a clock, unlike the bridge counter, so every intake text
    // reaches the screen.
    Label111->repaint();
}

void Form16::zeigeStegzaehler(const std::string &text) {
    Label112->setText(q(text));
    Label112->show();
    // The same limit as in zeigeFortschritt, with a clock of its own, so that one display does not
    // hold back the other.
    if (!stegzaehleruhr_.faellig())
        return;
    Label112->repaint();
    QCoreApplication::processEvents();
}

void Form16::verbergeStegzaehler() {
    Label112->hide();
}

// This function and the next three are the drawing surface that editorwindow::paint writes to;
// during a paint their calls fall inside the batch opened in Form16::paint.
void Form16::loesche() {
    Bild1->clear();
}

void Form16::linie(double x1, double y1, double x2, double y2, int32_t farbe) {
    Bild1->line(x1, y1, x2, y2, farbe);
}

void Form16::rahmen(double x1, double y1, double x2, double y2, int32_t farbe) {
    Bild1->box(x1, y1, x2, y2, farbe);
}

void Form16::text(double x, double y, const std::string &s, int32_t farbe) {
    // The font is set for each text, so the result does not depend on what was drawn in the box
    // before.
    Bild1->setFontSize(8);
    Bild1->setFontBold(false);
    Bild1->text(x, y, q(s), farbe);
}

} // namespace editorwindow
