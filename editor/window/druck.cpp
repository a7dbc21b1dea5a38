// Printing of the drawing through Qt's print support.
#include "druck.h"

#include "frage.h"
#include "geometrie.h"
#include "messagebox.h"

#include <QButtonGroup>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace editorwindow {

namespace {

// Millimetres per inch: the device resolution is given in dots per inch.
constexpr double mmprozoll = 25.4;
// Width of the printed lines in millimetres on paper.
constexpr double strichbreite = 0.25;

// Sweep of an arc from start to end angle, counter-clockwise in degrees; equal angles are a full
// circle, as the drawing box shows them.
double bogenlauf(double start, double ende) {
    // fmod keeps the sign of its first operand, so the remainder lies between -360 and 360 and one
    // added turn is enough to make it positive. From 350 to 10 degrees the remainder is -340 and
    // the sweep 20; from 90 to 90 it is 0 and becomes the full 360.
    double lauf = std::fmod(ende - start, 360.0);
    if (lauf <= 0)
        lauf += 360.0;
    return lauf;
}

} // namespace

bool druckezeichnung(QPagedPaintDevice &geraet, editormodel::Elementtabelle &t, Druckmassstab massstab) {
    if (t.elementanzahl() == 0)
        return false;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    // The corners come back through the references, in model units; both the scale and the
    // centring below are derived from them.
    editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 2);
    // A NaN or infinite corner would spread through the scale and the centre into every mapped
    // point, so such a table is refused before the painter starts.
    if (!std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) || !std::isfinite(ymax))
        return false;

    // Dots per millimetre, for example 600 / 25.4 = 23.6 at 600 dpi. It is the whole scale at 1:1
    // and also sets the pen width, which therefore does not grow with a fitted drawing.
    const double punkteprommm = geraet.logicalDpiX() / mmprozoll;
    // Taken at the same resolution as punkteprommm, so page size and scale share one pixel unit.
    const QRectF seite = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
    const double breite = xmax - xmin;
    const double hoehe = ymax - ymin;
    double s = punkteprommm;
    // A drawing without any extent keeps the 1:1 scale, since there is nothing to divide by.
    if (massstab == Druckmassstab::seitefuellend && (breite > 0 || hoehe > 0)) {
        // An extent of zero, such as the height of one horizontal line, gives HUGE_VAL and leaves
        // the choice to the other direction. A 200 x 100 drawing on 4000 x 6000 pixels gives 20
        // and 60, and the smaller factor 20 keeps both directions on the page.
        const double sx = breite > 0 ? seite.width() / breite : HUGE_VAL;
        const double sy = hoehe > 0 ? seite.height() / hoehe : HUGE_VAL;
        s = std::min(sx, sy);
    }
    // Model units (y up) to device pixels (y down), the drawing's middle on the page's middle.
    const double mx = (xmin + xmax) / 2;
    const double my = (ymin + ymax) / 2;
    const auto punkt = [&](double x, double y) {
        return QPointF(seite.width() / 2 + (x - mx) * s, seite.height() / 2 - (y - my) * s);
    };

    QPainter p;
    if (!p.begin(&geraet))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    QPen stift(Qt::black, strichbreite * punkteprommm);
    stift.setCapStyle(Qt::RoundCap);
    p.setPen(stift);
    // One path collects the whole drawing. The moveTo before a line and the arcMoveTo before an
    // arc start a new subpath; without them Qt would join neighbouring elements with extra
    // strokes.
    QPainterPath pfad;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const editormodel::Linie &l = t.linien[i];
        pfad.moveTo(punkt(l.x1, l.y1));
        pfad.lineTo(punkt(l.x2, l.y2));
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const editormodel::Bogen &b = t.boegen[k];
        const QPointF m = punkt(b.mx, b.my);
        const double r = b.radius * s;
        const QRectF kreis(m.x() - r, m.y() - r, 2 * r, 2 * r);
        // Qt counts angles counter-clockwise as seen on the page, like the model with y up.
        pfad.arcMoveTo(kreis, b.startwinkel);
        pfad.arcTo(kreis, b.startwinkel, bogenlauf(b.startwinkel, b.endwinkel));
    }
    p.drawPath(pfad);
    return p.end();
}

// One model unit is one millimetre at 1:1, so the extents compare directly with the printable
// area. Equal sizes count as fitting, and the drawing is not tried turned by 90 degrees.
bool passtaufseite(const QPagedPaintDevice &geraet, editormodel::Elementtabelle &t) {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 2);
    const QRectF flaeche = geraet.pageLayout().paintRect(QPageLayout::Millimeter);
    return xmax - xmin <= flaeche.width() && ymax - ymin <= flaeche.height();
}

void drucke(QWidget *besitzer, QPagedPaintDevice &geraet, editormodel::Elementtabelle &t, Druckmassstab massstab) {
    if (massstab == Druckmassstab::einszueins && !passtaufseite(geraet, t)) {
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 2);
        const QRectF flaeche = geraet.pageLayout().paintRect(QPageLayout::Millimeter);
        platform::Frage &f = platform::frage();
        f.fragetitel = QStringLiteral("Drucken");
        f.fragetext = QStringLiteral("Die Zeichnung (%1 x %2 mm) passt im Maßstab 1:1 nicht auf die Seite (%3 x %4 mm): "
                                     "nur ein Teil würde gedruckt. An die Seite anpassen ?")
                          .arg(xmax - xmin, 0, 'f', 0)
                          .arg(ymax - ymin, 0, 'f', 0)
                          .arg(flaeche.width(), 0, 'f', 0)
                          .arg(flaeche.height(), 0, 'f', 0);
        platform::fragejn(besitzer);
        // Any answer other than "J" leaves the scale at 1:1, and the part that finds room on the
        // page is printed.
        if (f.antwort == QStringLiteral("J"))
            massstab = Druckmassstab::seitefuellend;
    }
    if (!druckezeichnung(geraet, t, massstab))
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Drucken gescheitert !"));
}

void druckdialog(QWidget *besitzer, editormodel::Elementtabelle &t) {
    if (t.elementanzahl() == 0) {
        platform::meldung(platform::MessageIcon::information, QStringLiteral("Drucken"),
                          QStringLiteral("Keine Elemente !"));
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog dialog(&drucker, besitzer);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    auto *wahl = new QWidget;
    // The print dialog uses the widget's window title as the caption of its option tab.
    wahl->setWindowTitle(QStringLiteral("Maßstab"));
    auto *einszueins = new QRadioButton(QStringLiteral("Maßstab 1:1 (mm)"), wahl);
    auto *anpassen = new QRadioButton(QStringLiteral("An die Seite anpassen"), wahl);
    einszueins->setChecked(true);
    auto *spalte = new QVBoxLayout(wahl);
    spalte->addWidget(einszueins);
    spalte->addWidget(anpassen);
    spalte->addStretch();
    dialog.setOptionTabs({wahl});
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The radio buttons are read while the dialog object still exists.
    drucke(besitzer, drucker, t, anpassen->isChecked() ? Druckmassstab::seitefuellend : Druckmassstab::einszueins);
}

} // namespace editorwindow
