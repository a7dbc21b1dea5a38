// Form1: the text-input window. Handlers read the controls, call the text-input procedures and
// write the answers back.
#include "form1.h"

#include "ausnahmen.h"
#include "fatalreturn.h"
#include "fontlist.h"
#include "form2.h"
#include "form200.h"
#include "konvertierung.h"
#include "launcher.h"
#include "messagebox.h"
#include "picturebox.h"
#include "programfolder.h"
#include "screen.h"
#include "shellopen.h"
#include "textansicht.h"
#include "windowposition.h"
#include "workfile.h"
#include "zeichenzellen.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace textinput {
namespace {

// Window height in twips (outer size): the window's own area is never taller.
constexpr double fensterhoehe = 11000;
// Margin of the frames in the window (pixels).
constexpr int rand = 8;
// Default window position in twips when top.dat holds none.
constexpr double vorgabeposition = 200;
// Most characters of the text box.
constexpr int textlaenge = 150;
// The character preview is scaled 161 units across; the sample text fits 221 x 53 pixels.
constexpr double vorschaueinheiten = 161;
constexpr double musterbreite = 221;
constexpr double musterhoehe = 53;
const QString mustertext = QStringLiteral("abcde.. 1234..");

const Meldung dateienfehlen{"Dateien fehlen !! Installieren Sie das Programm neu !", "Error ??",
                            Symbol::kritisch};
const Meldung videofehlt{"Video not found ? Media-Player installed ?", "Info", Symbol::keins};

// Converts bytes in the text's own encoding, one byte per character, to the UTF-16 that Qt draws
// and edits; textBytes goes the other way.
QString qtext(const std::string& cp1252) {
    return QString::fromStdString(workfile::cp1252ToUtf8(cp1252));
}

// Font merging is switched off so that a character the font lacks is not quietly drawn from
// another font, which would make the font look more complete than it is.
QFont anzeigeschrift(const QString& name, bool fett, bool kursiv, double groesse) {
    QFont f(name);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setPointSizeF(groesse);
    return f;
}

// The position counts from the corner of eltern, not of the window. The parent also owns the frame
// and deletes it.
QGroupBox* rahmen(QWidget* eltern, const QString& titel, int x, int y, int w, int h) {
    auto* g = new QGroupBox(titel, eltern);
    g->setGeometry(x, y, w, h);
    return g;
}

} // namespace

// The order matters: the folder is needed first, verbinde needs the finished controls, and the
// size is taken from Frame2 and the menu bar. The project and the font list are read only in
// Form_Activate, once the window is shown.
Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    programfolder::holepfad(programmordner_);
    programfolder::ensureWorkFolder(programmordner_);
    dpi_ = static_cast<unsigned>(platform::screenResolution());
    setWindowTitle(QStringLiteral("Texteingabe"));
    baueSteuerelemente();
    verbinde();
    // 14880 x 11000 twips is the window's outer size; its own area holds the menu bar and the
    // frames with the margin they keep at the top left, without an empty band below them.
    const int hoehe = menuBar()->sizeHint().height() + Frame2->y() + Frame2->height() + rand;
    // The width is 8 + 972 + 8 = 988 pixels. The height is what the frames need, cut to 11000
    // twips; at 15 twips per pixel that limit is 733 pixels.
    setFixedSize(Frame2->x() + Frame2->width() + rand,
                 std::min(hoehe, static_cast<int>(std::lround(fensterhoehe / platform::twipsPerPixel()))));
}

Form1::~Form1() = default;

// Creates every control as a child of a frame or of the central widget, so Qt deletes them with
// the window and the members are plain pointers. Nothing is connected yet, so the values set here
// run no handler.
void Form1::baueSteuerelemente() {
    auto* menue = menuBar();
    ende = menue->addAction(QStringLiteral("Exit"));
    QMenu* hilfe = menue->addMenu(QStringLiteral("Videos"));
    overview = hilfe->addAction(QStringLiteral("Schriftzug 1"));
    Menues = hilfe->addAction(QStringLiteral("Schriftzug 2"));
    Textdefinition = hilfe->addAction(QStringLiteral("Schriftzug 3"));

    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);

    Frame1 = rahmen(flaeche, QStringLiteral("Font"), rand, rand, 470, 448);
    Text1 = new QLineEdit(QStringLiteral(".........."), Frame1);
    Text1->setEnabled(false);
    Text1->setGeometry(10, 24, 300, 24);
    List1 = new QListWidget(Frame1);
    List1->setSortingEnabled(true);
    List1->setGeometry(10, 54, 300, 288);
    const QString buchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ@");
    // Five buttons to a row: the last one, i = 26, lands in column 1 of row 5, at x = 318 + 29 =
    // 347 and y = 54 + 140 = 194.
    for (int i = 0; i < 27; ++i) {
        ap1[i] = new QPushButton(buchstaben.mid(i, 1), Frame1);
        ap1[i]->setGeometry(318 + (i % 5) * 29, 54 + (i / 5) * 28, 27, 26);
    }
    Picture8 = new platform::PictureBox(Frame1);
    Picture8->setGeometry(10, 350, 221, 53);
    Command1 = new QPushButton(QStringLiteral("Kontur - Übersicht - Auswahl"), Frame1);
    Command1->setGeometry(240, 350, 220, 28);
    Label7 = new QLabel(QStringLiteral("* Kontur Stege eingezeichnet"), Frame1);
    Label7->setGeometry(10, 413, 300, 24);

    Frame7 = rahmen(flaeche, QStringLiteral("Zoom: "), 490, 8, 285, 290);
    Picture9 = new platform::PictureBox(Frame7);
    Picture9->setGeometry(12, 22, 261, 261);

    Frame8 = rahmen(flaeche, QStringLiteral("Text"), 785, 8, 195, 130);
    Option1 = new QRadioButton(QStringLiteral("Normal"), Frame8);
    Option1->setGeometry(12, 26, 170, 24);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Bold"), Frame8);
    Option2->setGeometry(12, 58, 170, 24);
    Option3 = new QRadioButton(QStringLiteral("Italic"), Frame8);
    Option3->setGeometry(12, 90, 170, 24);

    Frame2 = rahmen(flaeche, QStringLiteral("Text:"), 8, 464, 972, 170);
    Text3 = new QLineEdit(Frame2);
    // The length limit also cuts text set by the program, while the validator below checks typed
    // and pasted input only.
    Text3->setMaxLength(textlaenge);
    Text3->setValidator(new Zeichenfilter(Text3));
    Text3->setGeometry(10, 24, 952, 44);
    Picture2 = new platform::PictureBox(Frame2);
    Picture2->setGeometry(10, 76, 952, 30);
    Picture2->setBackColor(Qt::black);
    Picture2->setForeColor(15);
    Picture2->setFontBold(true);
    HScroll4 = new QScrollBar(Qt::Horizontal, Frame2);
    HScroll4->setGeometry(10, 110, 952, 18);
    // An empty range means no position; Text3_KeyUp sets it to 1..n as soon as there is text.
    HScroll4->setRange(0, 0);
    auto* anzahl = new QLabel(QStringLiteral("Anzahl:"), Frame2);
    anzahl->setGeometry(10, 136, 60, 24);
    Text5 = new QLineEdit(Frame2);
    Text5->setEnabled(false);
    Text5->setGeometry(72, 136, 80, 24);
    auto* position = new QLabel(QStringLiteral("Position:"), Frame2);
    position->setGeometry(170, 136, 70, 24);
    Text6 = new QLineEdit(Frame2);
    Text6->setEnabled(false);
    Text6->setGeometry(242, 136, 80, 24);

    // The two option groups one above the other, so that each shows its whole caption.
    Frame6 = rahmen(flaeche, QStringLiteral("Einstellungen"), 490, 306, 490, 150);
    Frame3 = rahmen(Frame6, QStringLiteral("Schriftzug auf Grundlinie setzen"), 8, 20, 474, 58);
    Check1 = new QCheckBox(QStringLiteral("Schrift auf Grundlinie"), Frame3);
    Check1->setGeometry(10, 24, 240, 24);
    Picture7 = new QPushButton(Frame3);
    Picture7->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Picture7->setGeometry(260, 21, 32, 30);
    Frame9 =
        rahmen(Frame6, QStringLiteral("Haltestege innerhalb der Textzeichen erzeugen"), 8, 84, 474, 58);
    Check2 = new QCheckBox(Frame9);
    Check2->setGeometry(10, 24, 24, 24);
    Picture5 = new QPushButton(Frame9);
    Picture5->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Picture5->setGeometry(40, 21, 32, 30);
    Picture10 = new QPushButton(Frame9);
    Picture10->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture10->setGeometry(80, 21, 32, 30);

    Picture4 = new QPushButton(flaeche);
    Picture4->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Picture4->setGeometry(785, 150, 90, 60);
    Picture6 = new QPushButton(flaeche);
    Picture6->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Picture6->setGeometry(885, 150, 90, 60);
}

// Runs once, from the constructor. From here on, changes made by the program fire the same signals
// as those of the user, which is why the list functions block them and eininit relies on them.
void Form1::verbinde() {
    connect(ende, &QAction::triggered, this, &Form1::ende_Click);
    connect(Picture6, &QPushButton::clicked, this, &Form1::ende_Click);
    connect(Picture4, &QPushButton::clicked, this, &Form1::Picture4_Click);
    for (int i = 0; i < 27; ++i)
        connect(ap1[i], &QPushButton::clicked, this, [this, i] { ap1_Click(i); });
    connect(List1, &QListWidget::itemSelectionChanged, this, &Form1::List1_Click);
    // A change of style toggles two buttons, the one going off and the one going on. Only the
    // second may pass, otherwise Option_Click would rebuild the list twice.
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                Option_Click();
        });
    connect(Picture5, &QPushButton::clicked, this, &Form1::Picture5_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Picture10, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Picture7, &QPushButton::clicked, this, &Form1::Picture7_Click);
    // One keystroke usually fires both signals. Running the handler twice does no harm, since it
    // derives everything from the present text and scroll position.
    connect(Text3, &QLineEdit::textChanged, this, &Form1::Text3_KeyUp);
    connect(Text3, &QLineEdit::cursorPositionChanged, this, &Form1::Text3_KeyUp);
    connect(HScroll4, &QScrollBar::valueChanged, this, &Form1::HScroll4_Change);
    connect(overview, &QAction::triggered, this, [this] { video_Click(1); });
    connect(Menues, &QAction::triggered, this, [this] { video_Click(2); });
    connect(Textdefinition, &QAction::triggered, this, [this] { video_Click(3); });
}

// The function returned captures nothing of the window, so it can be copied into a Glyphleser or
// passed to another dialog without tying it to the lifetime of this object.
Melder Form1::melder() const {
    return [](const Meldung& m) {
        platform::meldung(platform::iconVon(m.symbol), QString::fromStdString(m.titel), QString::fromStdString(m.text));
    };
}

// A window can be shown more than once, but the loading must happen once only. The timer of 0 ms
// lets the event loop finish showing the window before the slow reading starts.
void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!aktiviert_) {
        aktiviert_ = true;
        QTimer::singleShot(0, this, &Form1::Form_Activate);
    }
}

// Loads everything in order of need: exception list, font list, position, then the list box and
// the project, and last the drawings that depend on them. The window is locked against input
// meanwhile; signals fired by the code itself still arrive. An exception ends the loading with a
// message, and the lock is lifted in either case.
void Form1::Form_Activate() {
    setEnabled(false);
    try {
        ausnahmeliste_ = getausnahme(programmordner_);
        if (ausnahmeliste_.empty())
            ausnahmeliste_ = standardausnahmen;
        // font.dat is removed when the editor ends; it is built again from the installed fonts.
        const auto fontdat = programfolder::workfilePath(programmordner_, "font.dat");
        glyphs::writeFontDatIfMissing(fontdat);
        // An unreadable font list is caught here on its own, so that the start goes on with an
        // empty list instead of skipping the position and the project.
        try {
            fontliste_ = ladefonts(fontdat);
        } catch (const workfile::WorkFileError&) {
            melder()(dateifehler);
        }
        thFallback_ = getunit(programmordner_);
        topdat::ladetop(programfolder::workfilePath(programmordner_, "top.dat"), top_);
        // A top of -1 stands for no stored position, and left is then replaced as well, whatever
        // it holds. Both values are in twips, as Picture4_Click writes them.
        const double oben = top_.top == -1 ? vorgabeposition : top_.top;
        const double links = top_.top == -1 ? vorgabeposition : top_.left;
        platform::placeWindow(*this, links, oben);
        Frame1->setTitle(QStringLiteral("Font - ") + QString::fromStdString(workfile::formatNumber(dpi_)) +
                         QStringLiteral(" DPI"));
        // The list is filled before eininit for the style Normal. If the project brings another
        // style, checking its button rebuilds the list through Option_Click. The row can be
        // highlighted only afterwards, when list and font name are final.
        steginfo();
        eininit();
        // Without a project Text1 still shows its placeholder dots; this puts in the name of the
        // first font. With a project both are equal already.
        Text1->setText(flaechenschrift_);
        zeigeSchriftInListe();
        art();
        malpic8();
        Text3_KeyUp();
    } catch (const std::exception&) {
        melder()(dateienfehlen);
    }
    setEnabled(true);
}

// The project starts as a copy of the present controls, so whatever ladedcf leaves alone keeps its
// value from the window. The text is written back in both cases, the other controls only after a
// successful load.
void Form1::eininit() {
    Projekt p = projektAusFenster();
    if (ladedcf(programmordner_, p, fontliste_)) {
        Text1->setText(QString::fromStdString(p.schriftname));
        Check1->setChecked(p.grundlinie);
        Check2->setChecked(p.stege);
        (p.stil == 2 ? Option2 : p.stil == 3 ? Option3 : Option1)->setChecked(true);
        flaechenschrift_ = Text1->text();
    } else if (!fontliste_.empty()) {
        // Without a project the surface keeps its first font.
        flaechenschrift_ = QString::fromStdString(fontliste_.front());
    }
    Text3->setText(qtext(p.text));
    art();
}

// The values are matched to the fields of Projekt by position. The two check boxes are both bool,
// so swapping them would compile and exchange base line and holding bars without notice.
Projekt Form1::projektAusFenster() const {
    return {Text1->text().toStdString(), textBytes(), Check1->isChecked(), Check2->isChecked(), stil()};
}

// The numbers are those of the project's stil: 1 normal, 2 bold, 3 italic; 0 if no button is
// checked.
int16_t Form1::stil() const {
    return Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 0;
}

// One byte per character, so that a position of the scroll bar can index the result directly.
std::string Form1::textBytes() const {
    std::string bytes;
    workfile::utf8ToCp1252(Text3->text().toStdString(), bytes);
    return bytes;
}

// Keeps the font opened last and opens another only when name or style of the surface differs. The
// window owns the font: the pointer holds until a later call has to open a new one, so callers
// should fetch it afresh and not store it. After a failed opening glyphfont_ is null, and the next
// call tries again even with the same name and style.
glyphs::GlyphFont* Form1::schrift() {
    const glyphs::FontStyle s = flaechenfett_     ? glyphs::FontStyle::bold
                                : flaechenkursiv_ ? glyphs::FontStyle::italic
                                                  : glyphs::FontStyle::normal;
    if (!glyphfont_ || glyphfontName_ != flaechenschrift_ || glyphfontStil_ != s) {
        glyphfont_ = glyphs::openFont(flaechenschrift_.toStdString(), s, dpi_);
        glyphfontName_ = flaechenschrift_;
        glyphfontStil_ = s;
    }
    return glyphfont_.get();
}

void Form1::steginfo() {
    // The qualified name is needed, because a plain steginfo would find this member function
    // itself.
    const auto eintraege = textinput::steginfo(programmordner_, fontliste_, stil(), dpi_);
    // Clearing the list drops the selection; unblocked, that would run List1_Click in the middle
    // of the refill. The selection is lost all the same, and the callers restore it.
    const QSignalBlocker sperre(List1);
    List1->clear();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(eintraege[i]));
        // The list sorts its entries: each keeps the index of its font in fontliste.
        item->setData(Qt::UserRole, static_cast<int>(i));
        List1->addItem(item);
    }
}

// The chosen font is the highlighted row of the list, in view; choosing it this way runs nothing.
void Form1::zeigeSchriftInListe() {
    const QSignalBlocker sperre(List1);
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* eintrag = List1->item(i);
        const int index = eintrag->data(Qt::UserRole).toInt();
        // The comparison goes through the stored index to the plain font name, since the caption
        // is built by the other steginfo and need not equal the name. If no font matches, the list
        // stays without a highlighted row.
        if (index >= 0 && index < static_cast<int>(fontliste_.size()) &&
            QString::fromStdString(fontliste_[index]) == Text1->text()) {
            List1->setCurrentItem(eintrag);
            List1->scrollToItem(eintrag, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

// Takes the checked style over into the two flags that schrift reads, so the glyph font follows a
// new style only after this call. The preview has to be redrawn at the end because vorschau
// borrows its font from Text3.
void Form1::art() {
    flaechenfett_ = Option2->isChecked();
    flaechenkursiv_ = Option3->isChecked();
    Text3->setFont(anzeigeschrift(Text1->text(), flaechenfett_, flaechenkursiv_, 18));
    HScroll4_Change();
}

void Form1::malpic8() {
    QFont f = anzeigeschrift(flaechenschrift_, Option2->isChecked(), Option3->isChecked(), 25);
    QFontMetricsF mass(f);
    const double h = mass.height();
    const double w = mass.horizontalAdvance(mustertext);
    // The factor by which the sample at 25 points exceeds the box, on its worse side. With h = 40
    // and w = 442 it is max(0.75, 2) = 2, so the font shrinks to 12.5 points. A sample that fits
    // is not enlarged.
    const double c = std::max(h / musterhoehe, w / musterbreite);
    QImage bild(Picture8->size(), QImage::Format_RGB32);
    bild.fill(Picture8->backColor());
    if (h > 0 && w > 0) {
        if (h > musterhoehe || w > musterbreite)
            f.setPointSizeF(25 / c);
        QPainter p(&bild);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(0, 10 + QFontMetricsF(f).ascent()), mustertext);
    }
    Picture8->setImage(bild);
}

// Draws one character, given as its byte, as large as the box allows. The box is cleared first and
// stays blank for line breaks and for characters the table marks as missing. That table is filled
// when Command1 or Picture7 is clicked and reset when a font is chosen.
void Form1::vorschau(unsigned char zeichen) {
    Picture9->clear();
    if (fehlzeichentabelle_[zeichen] == zeichenfehlt || zeichen == 13 || zeichen == 10)
        return;
    const double einheit = Picture9->width() / vorschaueinheiten;
    QFont f = anzeigeschrift(Text3->font().family(), Text3->font().bold(), Text3->font().italic(), 200);
    const QString c = qtext(std::string(1, static_cast<char>(zeichen)));
    // Extent at 200 points in preview units. In the box of 261 pixels one unit is 261 / 161
    // pixels, so a height of 522 pixels gives m = 322, twice the room, and the font is reduced to
    // 100 points below.
    const double m = std::max(QFontMetricsF(f).height(), QFontMetricsF(f).horizontalAdvance(c)) / einheit;
    if (m <= 0)
        return;
    if (m > vorschaueinheiten)
        f.setPointSizeF(200 / (m / vorschaueinheiten));
    // Centres the character with its final size: a width of 100 units leaves (161 - 100) / 2 =
    // 30.5 on the left. The font has to be measured again here because the step above may have
    // changed it.
    const double x = (vorschaueinheiten - QFontMetricsF(f).horizontalAdvance(c) / einheit) / 2;
    QImage bild(Picture9->size(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(x * einheit, QFontMetricsF(f).ascent()), c);
    // The painter must be finished before the image is handed on; in malpic8 the block around the
    // painter does this.
    p.end();
    Picture9->setImage(bild);
}

// Scrolls to the first caption beginning with the letter but does not select it, so the font stays
// as it is. Upper and lower case count as different, and without a match the list does not move.
void Form1::ap1_Click(int index) {
    const QString c = ap1[index]->text();
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text().startsWith(c)) {
            List1->scrollToItem(List1->item(i), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    Text3->setFocus();
}

void Form1::List1_Click() {
    const auto gewaehlt = List1->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    const int index = gewaehlt.front()->data(Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(fontliste_.size()))
        return;
    // The marks belonged to the previous font, so all characters count as present until
    // fehlzeichen runs again. This must come before art, whose preview already consults the table.
    fehlzeichentabelle_.fill(zeichenvorhanden);
    // Text1 feeds art and flaechenschrift_ feeds malpic8 and schrift, so both must hold the new
    // name before the drawing.
    Text1->setText(QString::fromStdString(fontliste_[index]));
    flaechenschrift_ = Text1->text();
    art();
    malpic8();
}

// The rebuilt list has no selection and its captions may sort differently. The index of the chosen
// font is therefore taken first and looked up again afterwards.
void Form1::Option_Click() {
    const auto gewaehlt = List1->selectedItems();
    const int index = gewaehlt.isEmpty() ? -1 : gewaehlt.front()->data(Qt::UserRole).toInt();
    art();
    steginfo();
    if (index < 0)
        return;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toInt() == index)
            List1->setCurrentRow(i);
}

void Form1::Picture5_Click() {
    Check2->setChecked(!Check2->isChecked());
}

// The table is brought up to date first, because the overview decides by it which characters can
// be taken over. If no font opens, the table keeps its earlier state. The dialog is modal and
// works directly on this window's text.
void Form1::Command1_Click() {
    if (glyphs::GlyphFont* f = schrift())
        fehlzeichen(*f, fehlzeichentabelle_);
    Form2 uebersicht(*this);
    uebersicht.exec();
}

void Form1::Picture7_Click() {
    if (glyphs::GlyphFont* f = schrift())
        fehlzeichen(*f, fehlzeichentabelle_);
    form200 ausnahmen(*this);
    ausnahmen.exec();
}

void Form1::Text3_KeyUp() {
    const int n = static_cast<int>(Text3->text().size());
    Text5->setText(QString::fromStdString(workfile::formatNumber(n)));
    if (n == 0)
        Picture9->clear();
    // With text the positions run from 1 to n. Shrinking the range pulls the value along: at
    // position 5, a text cut to 3 characters moves it to 3.
    HScroll4->setRange(n == 0 ? 0 : 1, n);
    // Called directly because the scroll bar reports only a changed value, while the text can
    // change with the position staying the same.
    HScroll4_Change();
}

void Form1::HScroll4_Change() {
    const int pos = HScroll4->value();
    Text6->setText(QString::fromStdString(workfile::formatNumber(pos)));
    Picture2->clear();
    const std::string text = textBytes();
    // The position counts from 1 and the bytes from 0; position 0 means empty text. At a blank
    // vorschau is not called, so the box keeps the character shown before.
    if (pos > 0 && pos <= static_cast<int>(text.size()) && text[pos - 1] != ' ')
        vorschau(static_cast<unsigned char>(text[pos - 1]));
    zeigeTextansicht(pos);
}

// The text around the position (textansicht): blanks as yellow "_", the character at the position
// in light red, the others white.
void Form1::zeigeTextansicht(int pos) {
    const QString text = Text3->text();
    const Textansicht ansicht = textansicht(static_cast<std::size_t>(text.size()), pos);
    // The padding lets the cut reach beyond the end of the text; without it mid would return a
    // shorter string there. The index markiert counts within the cut piece, not within the text.
    const QString s = (text + QString(2 * ansichtsblanks, QLatin1Char(' ')))
                          .mid(static_cast<qsizetype>(ansicht.anfang),
                               static_cast<qsizetype>(ansicht.laenge));
    Picture2->setScale(Picture2->width(), Picture2->height());
    const QFontMetricsF mass(Picture2->drawingFont());
    double x = 0;
    for (int i = 0; i < s.size(); ++i) {
        const bool blank = s[i] == QLatin1Char(' ');
        const QString c = blank ? QStringLiteral("_") : QString(s[i]);
        Picture2->text(x, 0, c, i == ansicht.markiert ? 12 : blank ? 14 : 15);
        // The step is the width of the character drawn, so a blank advances by the width of its
        // "_". Measuring must use the font of the box, or the characters would overlap or drift
        // apart.
        x += mass.horizontalAdvance(c);
        if (x > Picture2->width())
            break;
    }
}

// Saves first and converts afterwards: project, window position and the choice of holding bars are
// already written if the font cannot be opened or the conversion stops. The window closes only
// when the next program has really started.
void Form1::Picture4_Click() {
    const Melder m = melder();
    sichernarbeit(programmordner_, projektAusFenster(), m);
    const double tpp = platform::twipsPerPixel();
    // Stored in twips, the unit Form_Activate expects: at 15 twips per pixel, y = 20 is written as
    // 300.
    top_.top = static_cast<int32_t>(std::lround(y() * tpp));
    top_.left = static_cast<int32_t>(std::lround(x() * tpp));
    topdat::write(programfolder::workfilePath(programmordner_, "top.dat"), top_);
    sichernshap(programmordner_, Check2->isChecked(), m);

    glyphs::GlyphFont* f = schrift();
    if (!f) {
        m(dateifehler);
        return;
    }
    // The reader holds only a reference to the font, so glyphfont_ must not be replaced while it
    // works.
    Glyphleser leser(*f, m);
    const Konvertierungsergebnis e =
        startkonv(programmordner_, {textBytes(), Check1->isChecked(), ausnahmeliste_, thFallback_}, leser, m);
    // The text as the conversion returns it goes back into the box even if the chain does not
    // continue. Setting it also refreshes count, position and preview.
    Text3->setText(qtext(e.text));
    if (e.weiter && starte(Check2->isChecked() ? "VEL1b.EXE" : "VEL2b.EXE"))
        beendeProgramm();
}

// Starts the next program; one that cannot be started leaves the window open with a message, so
// that the way back to the editor stays.
bool Form1::starte(const char* programm) {
    const auto ergebnis = platform::startProgram(QString::fromStdString(programmordner_),
                                                 QString::fromLatin1(programm), QStringLiteral("velt"));
    if (ergebnis == platform::LaunchResult::started)
        return true;
    melder()({std::string(programm) + " nicht gefunden !", "Error", Symbol::kritisch});
    return false;
}

void Form1::beendeProgramm() {
    // Must be set before close, which calls closeEvent at once; otherwise that would take this for
    // a close by the user and start the editor as well.
    beendet_ = true;
    // Handed over: a fault while the program ends no longer wakes the editor.
    platform::disarmEditorReturn();
    close();
}

void Form1::ende_Click() {
    // A failed reset stops the exit here, whereas closeEvent goes on regardless of the result.
    if (!wifzuruecksetzen(programmordner_)) {
        // The window stays; closing it still returns to the editor.
        melder()(dateifehler);
        return;
    }
    if (starte("VEL3.EXE"))
        beendeProgramm();
}

void Form1::closeEvent(QCloseEvent* event) {
    // The next program is already running, so there is nothing left to reset or to start.
    if (beendet_) {
        event->accept();
        return;
    }
    // Closing ends the program even without a readable wif.dat, and the editor is started in any
    // case: it waits hidden for this program. An editor that cannot be started keeps the window open.
    wifzuruecksetzen(programmordner_);
    if (starte("VEL3.EXE")) {
        beendet_ = true;
        platform::disarmEditorReturn();
        event->accept();
    } else {
        event->ignore();
    }
}

void Form1::video_Click(int nummer) {
    // The folder is joined without a separator, so programmordner_ has to end in one. Number 2
    // gives video/Schrift2.wmv below it.
    const QString datei =
        QString::fromStdString(programmordner_) + QStringLiteral("video/Schrift%1.wmv").arg(nummer);
    platform::shellOpen(datei, QStringLiteral("open"), this, [this] { melder()(videofehlt); });
}

} // namespace textinput
