// Character cells shared by the overview and the exception dialog.
#include "zeichenzellen.h"

#include "picturebox.h"
#include "screen.h"
#include "workfile.h"

#include <QFontMetricsF>
#include <QPainter>

namespace textinput {
namespace {

// A cell is 435 x 405 twips; its character is reduced to fit 345 twips.
constexpr double zellenbreite = 435;
constexpr double zellenhoehe = 405;
constexpr double zeichenmass = 345;

} // namespace

QString zeichentext(int code) {
    const char c = static_cast<char>(code);
    // The view has an explicit length of 1 because a single char has no terminating zero.
    return QString::fromStdString(workfile::cp1252ToUtf8(std::string_view(&c, 1)));
}

// The answer is never Intermediate, so the text box refuses a wrong character as it is typed or
// pasted. A paste with one such character is refused as a whole.
QValidator::State Zeichenfilter::validate(QString& input, int&) const {
    for (const QChar c : input)
        if (c.unicode() < 32)
            return Invalid;
    return workfile::fitsCp1252(input.toStdString()) ? Acceptable : Invalid;
}

void baueZellen(QWidget* parent, Zeichenzellen& zellen, int x, int y, int proZeile) {
    const double tpp = platform::twipsPerPixel();
    const int b = static_cast<int>(zellenbreite / tpp);
    const int h = static_cast<int>(zellenhoehe / tpp);
    for (int code = erstesZeichen; code <= letztesZeichen; ++code) {
        // Position in the grid, counted from 0. With 16 per row, code 50 has i = 17 and lands in
        // the second column of the second row. Entries below erstesZeichen are not touched.
        const int i = code - erstesZeichen;
        auto* zelle = new platform::PictureBox(parent);
        zelle->setGeometry(x + (i % proZeile) * (b + 2), y + (i / proZeile) * (h + 2), b, h);
        zellen[code] = zelle;
    }
}

void zeichneZellen(Zeichenzellen& zellen, const Fehlzeichentabelle& tabelle, const QFont& schrift) {
    const double tpp = platform::twipsPerPixel();
    for (int code = erstesZeichen; code <= letztesZeichen; ++code) {
        platform::PictureBox* zelle = zellen[code];
        zelle->setBackColor(Qt::white);
        zelle->setForeColor(0);
        // Cleared before the table is asked, so that a character missing from a new font does not
        // keep its old picture.
        zelle->clear();
        if (tabelle[code] != zeichenvorhanden)
            continue;
        QFont f = schrift;
        // Keeps Qt from fetching a missing character from another font.
        f.setStyleStrategy(QFont::NoFontMerging);
        f.setPointSizeF(200);
        const QString c = zeichentext(code);
        // Measured at 200 points, in twips: the larger of line height and advance. If that is
        // 3450, ten times the allowed 345, the size becomes 200 / 10 = 20 points. Smaller
        // characters are not enlarged.
        const double m = std::max(QFontMetricsF(f).height(), QFontMetricsF(f).horizontalAdvance(c)) * tpp;
        if (m <= 0)
            continue;
        if (m > zeichenmass)
            f.setPointSizeF(200 / (m / zeichenmass));
        QImage bild(zelle->size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setFont(f);
        p.setPen(Qt::black);
        // drawText expects the base line as y. The ascent of the reduced font puts the top of the
        // line at the upper edge of the cell.
        p.drawText(QPointF(0, QFontMetricsF(f).ascent()), c);
        // The painter must be finished before the image is handed on.
        p.end();
        zelle->setImage(bild);
    }
}

} // namespace textinput
