// The shape dialogs. The sketches are drawn from the vector description of the shape table: the band
// in grey with its edges, dimension arrows in dark blue with their letters, and for the straight
// shape the limits below the band.
#include "formdialog.h"

#include "formtabelle.h"
#include "messagebox.h"
#include "screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>

namespace layout {

namespace {

// Sketch size in pixels.
constexpr int skizzenbreite = 138, skizzenhoehe = 80;
// Placement below and right of the layout window's corner, twips.
constexpr double abstandOben = 3200, abstandLinks = 11700;
// Size of the picture buttons in pixels.
constexpr int knopfbreite = 96, knopfhoehe = 26;

QString qs(const char *s) {
    return QString::fromUtf8(s);
}

QPixmap wortbild(const QString &wort) {
    QPixmap bild(knopfbreite, knopfhoehe);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(224, 224, 224));
    p.drawRoundedRect(QRectF(0.5, 0.5, knopfbreite - 1, knopfhoehe - 1), 4, 4);
    QFont schrift = p.font();
    schrift.setPixelSize(13);
    schrift.setBold(true);
    p.setFont(schrift);
    p.drawText(bild.rect(), Qt::AlignCenter, wort);
    return bild;
}

// Draws the two barbs of an arrow head, 2.4 pixels to each side and 4 along the shaft. Pixel y
// grows downwards, so richtung 1 puts the barbs below the tip, which then points up; -1 makes it
// point down.
void pfeilspitze(QPainter &p, QPointF spitze, double richtung) {
    const double l = 4;
    p.drawLine(spitze, spitze + QPointF(-l * 0.6, richtung * l));
    p.drawLine(spitze, spitze + QPointF(l * 0.6, richtung * l));
}

} // namespace

// k must be a shape from 0 to 19: for other values formskizze gives a sketch without points, while
// the outline starts from the first point of the lower edge.
QPixmap formbild(int16_t k, int breite, int hoehe, bool masse) {
    const Skizze s = formskizze(k);
    QPixmap bild(breite, hoehe);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The straight shape's dialog gets no Label3, so its limits are written into the picture
    // instead.
    const bool schrift = masse && k == 0;
    // The band's box inside the picture: room for the arrows beside it and, for the straight shape,
    // for its limits below it.
    const double rand = masse ? 22 : 3;
    const double links = rand, rechts = breite - rand;
    const double oben = masse ? 6 : 3, unten = hoehe - (schrift ? 18 : (masse ? 6 : 3));
    // Sketch y runs upwards and pixel y downwards, hence the subtraction from unten. In the
    // dialog's 138 by 80 picture a shape other than the straight one has links 22, rechts 116,
    // oben 6 and unten 74, so sketch point (0.5, 0.5) lands at (69, 40).
    auto punkt = [&](double x, double y) { return QPointF(links + x * (rechts - links), unten - y * (unten - oben)); };

    QPainterPath umriss;
    umriss.moveTo(punkt(s.unten.front().x, s.unten.front().y));
    for (const auto &q : s.unten)
        umriss.lineTo(punkt(q.x, q.y));
    // The upper edge is taken from right to left, so the path goes once round the band; from left
    // to right it would cross itself.
    for (auto q = s.oben.rbegin(); q != s.oben.rend(); ++q)
        umriss.lineTo(punkt(q->x, q->y));
    umriss.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(192, 192, 192));
    p.drawPath(umriss);
    if (!masse)
        return bild;

    if (s.bezugslinie >= 0) {
        p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        p.drawLine(punkt(0, s.bezugslinie), punkt(1, s.bezugslinie));
    }
    QFont fuer = p.font();
    fuer.setPixelSize(11);
    fuer.setBold(true);
    p.setFont(fuer);
    for (const Masspfeil &m : s.pfeile) {
        // Arrows at the sides move 9 pixels into the 22 pixel margin. At the left edge x goes from
        // 22 to 13 and the letter box covers 3 to 12, so both stay inside the picture and clear of
        // the band.
        const double versatz = m.seite < 0 ? -9 : (m.seite > 0 ? 9 : 0);
        QPointF a = punkt(m.x, m.y1) + QPointF(versatz, 0), b = punkt(m.x, m.y2) + QPointF(versatz, 0);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.drawLine(a, b);
        pfeilspitze(p, a, -1);
        pfeilspitze(p, b, 1);
        const QPointF mitte = (a + b) / 2;
        const QRectF feld = m.seite < 0   ? QRectF(mitte.x() - 10, mitte.y() - 7, 9, 14)
                            : m.seite > 0 ? QRectF(mitte.x() + 1, mitte.y() - 7, 9, 14)
                                          : QRectF(mitte.x() + 2, mitte.y() - 7, 10, 14);
        p.setPen(QColor(0, 0, 128));
        p.drawText(feld, Qt::AlignCenter, qs(m.name));
    }
    if (schrift) {
        QFont klein = p.font();
        klein.setPixelSize(10);
        klein.setBold(false);
        p.setFont(klein);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, hoehe - 16, breite, 14), Qt::AlignCenter, QStringLiteral("h: 8 bis 1000 mm"));
    }
    return bild;
}

// The widgets are created without a parent; putting them into the grid, which is installed on this
// dialog, makes the dialog their owner. Fields the shape does not use keep their null pointers, so
// the other methods test Text2 and Label4 before use.
Formdialog::Formdialog(int16_t formindex, Layoutmodell &m, QString textv, QWidget *hauptfenster)
    : QDialog(hauptfenster), k_(formindex), m_(m), textv_(std::move(textv)), hauptfenster_(hauptfenster) {
    const Formeintrag &e = formeintrag(k_);
    setObjectName(qs(e.fenster));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auswahl = new QLabel;
    auswahl->setFixedSize(skizzenbreite, skizzenhoehe);
    auswahl->setPixmap(formbild(k_, skizzenbreite, skizzenhoehe, true));
    Label1 = new QLabel(qs(e.beschriftung1));
    Text1 = new QLineEdit(qs(e.art == Formart::hoehe ? e.anfangh : e.anfangH));
    Picture2 = new QToolButton;
    Picture2->setIcon(wortbild(QStringLiteral("Übernehmen")));
    Picture2->setIconSize(QSize(knopfbreite, knopfhoehe));
    Picture2->setToolTip(QStringLiteral("Übernehmen"));
    Picture1 = new QToolButton;
    Picture1->setIcon(wortbild(QStringLiteral("Abbrechen")));
    Picture1->setIconSize(QSize(knopfbreite, knopfhoehe));
    Picture1->setToolTip(QStringLiteral("Abbrechen"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(auswahl, 0, 0, 1, 2, Qt::AlignCenter);
    raster->addWidget(Label1, 1, 0);
    raster->addWidget(Text1, 1, 1);
    // zeile is the next free grid row, so the buttons end up under the last field: row 2 for the
    // height-only shape, 4 with the ratio check, 5 with the width check.
    int zeile = 2;
    if (e.art != Formart::hoehe) {
        Label2 = new QLabel(qs(e.beschriftung2));
        Text2 = new QLineEdit(qs(e.anfangh));
        raster->addWidget(Label2, zeile, 0);
        raster->addWidget(Text2, zeile++, 1);
        Label3 = new QLabel(qs(e.grenzen));
        raster->addWidget(Label3, zeile++, 0, 1, 2);
    }
    if (e.art == Formart::breite) {
        Label4 = new QLabel;
        raster->addWidget(Label4, zeile++, 0, 1, 2);
    }
    raster->addWidget(Picture2, zeile, 0);
    raster->addWidget(Picture1, zeile, 1);
    connect(Picture2, &QToolButton::clicked, this, [this] { Picture2_Click(); });
    connect(Picture1, &QToolButton::clicked, this, [this] { Picture1_Click(); });
}

// The offsets are divided by the current twips per pixel: at 15 they give 780 pixels right and 213
// down. Without a main window the dialog is not moved, but its fields are filled all the same.
void Formdialog::Form_Load() {
    if (hauptfenster_ != nullptr) {
        const double tpp = platform::twipsPerPixel();
        move(hauptfenster_->x() + static_cast<int>(std::lround(abstandLinks / tpp)),
             hauptfenster_->y() + static_cast<int>(std::lround(abstandOben / tpp)));
    }
    Form_Activate();
}

// Takes the fields from the model again, so text typed but not accepted is lost, and so is an old
// proposal in Label4.
void Formdialog::Form_Activate() {
    if (Label4 != nullptr)
        Label4->clear();
    const auto [t1, t2] = formfelder(m_, k_);
    Text1->setText(QString::fromStdString(t1));
    if (Text2 != nullptr)
        Text2->setText(QString::fromStdString(t2));
}

// Closes through done, since reject is overridden to call this method; calling reject here would
// recurse without end.
void Formdialog::Picture1_Click() {
    done(Rejected);
}

void Formdialog::Picture2_Click() {
    // formuebernahme both checks and stores, so on acceptance the model is already changed when
    // the dialog closes. textv_ is the constructor's copy; later edits of the width box do not
    // reach it.
    const Formpruefung p = formuebernahme(m_, k_, Text1->text().toStdString(),
                                          Text2 != nullptr ? Text2->text().toStdString() : std::string(),
                                          textv_.toStdString());
    if (p.label4gesetzt && Label4 != nullptr)
        Label4->setText(QString::fromStdString(p.label4));
    if (p.angenommen) {
        done(Accepted);
        return;
    }
    platform::meldung(platform::iconVon(p.meldung.symbol), QString::fromStdString(p.meldung.titel),
                      QString::fromStdString(p.meldung.text));
}

void Formdialog::reject() {
    Picture1_Click();
}

} // namespace layout
