// Form2: the character overview of the text-input program.
#include "form2.h"

#include "fontbas.h"
#include "form1.h"
#include "picturebox.h"
#include "screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace textinput {
namespace {

// The outline is fitted into 350 of the box's 400 units, 25 units from its edges.
constexpr double feld = 350;
constexpr double rand = 25;

} // namespace

// Draws the outline of one character, centred and scaled to the box. A blank or a code outside
// 1..255 leaves the box untouched; a glyph without outline leaves it empty.
void zeigeglyph(int code, glyphs::GlyphFont& font, platform::PictureBox& flaeche, int steps,
                const Melder& melder) {
    if (code <= 0 || code == ' ' || code > 255)
        return;
    flaeche.setBackColor(Qt::white);
    flaeche.setForeColor(0);
    flaeche.setScale(0, -300, 400, 400);
    flaeche.clear();
    const glyphs::GlyphOutline glyph = font.outline(static_cast<uint8_t>(code));
    if (glyph.byteCount() == 0)
        return;
    // The y values already point downwards as in the box, so nothing is flipped. The origin passed
    // in cancels out below, where the minimum is subtracted.
    std::vector<Punkt> paare = glyphlinien(glyph.words, ursprungx, ursprungy, steps, melder);
    flaeche.setScale(0, 0, 400, 400);
    flaeche.clear();
    if (paare.empty())
        return;
    Punkt min{100000, 100000};
    Punkt max{-100000, -100000};
    for (const Punkt& p : paare) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const double breite = max.x - min.x;
    const double hoehe = max.y - min.y;
    // The longer side sets one scale for both directions, which keeps the proportions. It is 0
    // only if all points coincide, and the return then avoids a division by zero.
    const double e = std::max(hoehe, breite);
    if (e <= 0)
        return;
    // A glyph 100 wide and 200 high gets g = 1.75, gx = 87.5 and gy = 0, so it covers x from 112.5
    // to 287.5 and y from 25 to 375.
    const double g = feld / e;
    const double gx = (feld - breite * g) / 2;
    const double gy = (feld - hoehe * g) / 2;
    const auto px = [&](const Punkt& p) { return gx + rand + g * (p.x - min.x); };
    const auto py = [&](const Punkt& p) { return gy + rand + g * (p.y - min.y); };
    // Two neighbouring entries form one segment, and segments share no entry, hence the step of 2.
    for (std::size_t j = 0; j + 1 < paare.size(); j += 2)
        flaeche.line(px(paare[j]), py(paare[j]), px(paare[j + 1]), py(paare[j + 1]));
}

Form2::Form2(Form1& hauptfenster) : QDialog(&hauptfenster), hauptfenster_(hauptfenster) {
    setWindowTitle(QStringLiteral("Aktiver Font"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    constexpr int proZeile = 16;
    const double tpp = platform::twipsPerPixel();
    // Integer division rounded up to full rows: 224 characters would give 223 / 16 + 1 = 14.
    const int zeilen = (letztesZeichen - erstesZeichen) / proZeile + 1;
    // At 15 twips per pixel a cell takes 29 + 2 = 31 pixels across, 496 for the row of 16.
    const int rasterbreite = proZeile * (static_cast<int>(435 / tpp) + 2);
    const int rasterhoehe = zeilen * (static_cast<int>(405 / tpp) + 2);
    Frame1 = new QGroupBox(QStringLiteral("Übersicht"), this);
    Frame1->setGeometry(8, 8, rasterbreite + 20, rasterhoehe + 34);
    baueZellen(Frame1, Picture1, 10, 24, proZeile);
    const int rechts = rasterbreite + 40;
    Label1 = new QLabel(QStringLiteral("Zeichenübernahme durch Mausklick"), this);
    Label1->setGeometry(rechts, 12, 220, 24);
    Label4 = new QLabel(QStringLiteral("Zoom: Kontur"), this);
    Label4->setGeometry(rechts, 44, 165, 24);
    Picture3 = new platform::PictureBox(this);
    Picture3->setGeometry(rechts, 70, static_cast<int>(2475 / tpp), static_cast<int>(2475 / tpp));
    Schliessen = new QPushButton(QStringLiteral("Exit"), this);
    Schliessen->setGeometry(rechts, 250, 120, 30);
    // The minimum of 300 keeps the Exit button, which ends at 280, inside the window.
    setFixedSize(rechts + 230, std::max(rasterhoehe + 50, 300));

    // The cells are indexed by character code, not from 0, and exist only after baueZellen. Each
    // handler captures its own copy of the code.
    for (int code = erstesZeichen; code <= letztesZeichen; ++code) {
        connect(Picture1[code], &platform::PictureBox::mouseUp, this,
                [this, code](int button, int, double, double) {
                    if (button == platform::PictureBox::kLeftButton)
                        Picture1_Click(code);
                });
        connect(Picture1[code], &platform::PictureBox::mouseMove, this,
                [this, code](int, int, double, double) { Picture1_MouseMove(code); });
    }
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    move(hauptfenster.pos());
}

void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!aktiviert_) {
        aktiviert_ = true;
        QTimer::singleShot(0, this, &Form2::Form_Activate);
    }
}

void Form2::Form_Activate() {
    setEnabled(false);
    zeichneZellen(Picture1, hauptfenster_.fehlzeichentabelle(), hauptfenster_.Text3->font());
    setEnabled(true);
}

// Appends at the end of the text, wherever the cursor stands. Setting the text runs the main
// window's Text3_KeyUp, so count and preview follow at once.
void Form2::Picture1_Click(int code) {
    if (hauptfenster_.fehlzeichentabelle()[code] == zeichenvorhanden)
        hauptfenster_.Text3->setText(hauptfenster_.Text3->text() + zeichentext(code));
}

// The zoom is cleared first, so a missing character shows an empty box and not the previous
// outline. As schrift keeps the font open, moving the mouse does not open it each time.
void Form2::Picture1_MouseMove(int code) {
    Picture3->setBackColor(Qt::white);
    Picture3->clear();
    if (hauptfenster_.fehlzeichentabelle()[code] != zeichenvorhanden)
        return;
    if (glyphs::GlyphFont* font = hauptfenster_.schrift())
        zeigeglyph(code, *font, *Picture3, 16, hauptfenster_.melder());
}

// Both the Exit button and the close button of the title bar end here, so this is the one place to
// refresh the main window after the dialog.
void Form2::done(int result) {
    QDialog::done(result);
    hauptfenster_.Text3_KeyUp();
}

} // namespace textinput
