// Dialogs of the editor's mouse commands.
#include "befehlsdialoge.h"

#include "geometrie.h"
#include "messagebox.h"
#include "ausrichten.h"
#include "objektablage.h"
#include "undo.h"
#include "workfile.h"
#include "zev2.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace dialoge {

using namespace editormodel;

namespace {

// Factors for zahl: multiplying, rounding and dividing by 1e4 keeps four decimals, by 1e5 five.
constexpr double vierstellen = 1e4;
constexpr double fuenfstellen = 1e5;
constexpr double groesterwinkel = 360; // degrees, either way
constexpr double groesstehoehe = 2000;  // model units: highest object the resize makes
constexpr double kleinsterteil = 0.001; // model units: shortest element a reduction may leave
constexpr double stegmin = 0.15, stegmax = 100; // model units: width of a connecting bridge

// 1.23456 becomes 12345.6, then 12346, then " 1.2346". std::round takes halves away from zero,
// unlike the Integer and Long fields of the work files. The text keeps the blank in front of
// positive numbers.
QString zahl(double wert, double stellen) {
    return QString::fromStdString(workfile::formatNumber(std::round(wert * stellen) / stellen));
}

// False only for a number too large for a double, and wert then keeps its value. An empty field or
// letters read as 0 and answer true, so a caller that must notice a missing entry has to test the
// text itself. A decimal comma ends the number: "3,5" gives 3.
bool lieszahl(const QLineEdit *feld, double &wert) {
    try {
        wert = workfile::parseNumber(feld->text().trimmed().toStdString());
        return true;
    } catch (const workfile::WorkFileError &) {
        return false;
    }
}

// A small dialog of rows "caption: value" and buttons at the bottom.
struct Fenster {
    // Must stay declared before raster, since members are built in this order and the layout is
    // created on the dialog. The labels, fields and buttons have the dialog as parent and are
    // deleted with it.
    QDialog dialog;
    QGridLayout *raster;
    int zeile = 0;

    Fenster(QWidget *eltern, const QString &titel) : dialog(eltern), raster(new QGridLayout(&dialog)) {
        dialog.setWindowTitle(titel);
        dialog.setModal(true);
    }
    // Caption and value share a row, and zeile moves on after the second one. The label is
    // returned so that a caller can renew the value while the dialog is open, as abstand does.
    QLabel *anzeige(const QString &text, const QString &wert) {
        raster->addWidget(new QLabel(text, &dialog), zeile, 0);
        auto *l = new QLabel(wert, &dialog);
        raster->addWidget(l, zeile++, 1);
        return l;
    }
    QLineEdit *eingabe(const QString &text, const QString &name) {
        raster->addWidget(new QLabel(text, &dialog), zeile, 0);
        auto *e = new QLineEdit(&dialog);
        // The object name lets the field be found from outside through the dialog's children.
        e->setObjectName(name);
        raster->addWidget(e, zeile++, 1);
        return e;
    }
    // Does not advance zeile, so the buttons share one row and differ by column. They have to be
    // added after the rows above them, or a later row would land in the same cells.
    QPushButton *knopf(const QString &text, int spalte) {
        auto *k = new QPushButton(text, &dialog);
        raster->addWidget(k, zeile, spalte);
        return k;
    }
    void exitknopf(int spalte) {
        // Exit ends with accept, so the result of exec() does not tell whether something was done;
        // form25 keeps a flag of its own for that.
        QObject::connect(knopf(QStringLiteral("Exit"), spalte), &QPushButton::clicked, &dialog, &QDialog::accept);
    }
};

// One dialog for both axes: senkrecht chooses y, otherwise x. The distance runs from klickpunkt1
// to klickpunkt2 and has a sign, so a negative entry puts the second point on the other side of
// the first.
void abstand(QWidget *eltern, Modell &m, editorwindow::Befehlszustand &z, const Geaendert &geaendert, bool senkrecht) {
    Fenster w(eltern, QStringLiteral("Abstand"));
    // Computed anew at each call from the referenced state, so the button and the label work with
    // the distance after the last move.
    const auto aktuell = [&z, senkrecht] {
        return senkrecht ? z.klickpunkt2.y - z.klickpunkt1.y : z.klickpunkt2.x - z.klickpunkt1.x;
    };
    QLabel *jetzt = w.anzeige(senkrecht ? QStringLiteral("dy:") : QStringLiteral("dx:"), zahl(aktuell(), vierstellen));
    QLineEdit *neu = w.eingabe(QStringLiteral("Neuer Abstand:"), QStringLiteral("Text4"));
    // The handler holds references to local variables. That works because exec() returns only
    // after the dialog is closed, while they still exist.
    QObject::connect(w.knopf(QStringLiteral("Ausführen"), 0), &QPushButton::clicked, &w.dialog, [&] {
        double wert = 0;
        if (!lieszahl(neu, wert))
            return;
        // The entry is the wanted distance, the move is the difference: with x at 10 and 25 the
        // distance is 15, an entry of 20 moves objekt2 by 5 and the second point to 30. The point
        // must move along, or the next press would start from the old distance.
        const double schritt = wert - aktuell();
        editorops::verschiebeobjekt(m.tabelle, z.objekt2, senkrecht ? 0 : schritt, senkrecht ? schritt : 0);
        (senkrecht ? z.klickpunkt2.y : z.klickpunkt2.x) += schritt;
        jetzt->setText(zahl(aktuell(), vierstellen));
        geaendert();
    });
    w.exitknopf(1);
    w.dialog.exec();
}

} // namespace

void form402(QWidget *eltern, editorwindow::Punkt p1, editorwindow::Punkt p2) {
    Fenster w(eltern, QStringLiteral("Messen"));
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    double winkel = 0;
    // The points were passed by value, so the addresses handed over here belong to copies and the
    // caller's points cannot change.
    winkelx(&p1.x, &p1.y, &p2.x, &p2.y, &winkel);
    w.anzeige(QStringLiteral("dx:"), zahl(dx, vierstellen));
    w.anzeige(QStringLiteral("dy:"), zahl(dy, vierstellen));
    w.anzeige(QStringLiteral("Distanz:"), zahl(std::sqrt(dx * dx + dy * dy), vierstellen));
    w.anzeige(QStringLiteral("Winkel:"), zahl(winkel * radzugrad, fuenfstellen));
    w.exitknopf(0);
    w.dialog.exec();
}

void form403(QWidget *eltern, const editorwindow::Objektbox &box) {
    Fenster w(eltern, QStringLiteral("Objektmaße"));
    w.anzeige(QStringLiteral("Breite:"), zahl(box.xmax - box.xmin, vierstellen));
    w.anzeige(QStringLiteral("Höhe:"), zahl(box.ymax - box.ymin, vierstellen));
    w.exitknopf(0);
    w.dialog.exec();
}

void form404(QWidget *eltern, Modell &m, editorwindow::Befehlszustand &z, const Geaendert &geaendert) {
    abstand(eltern, m, z, geaendert, true);
}

void form405(QWidget *eltern, Modell &m, editorwindow::Befehlszustand &z, const Geaendert &geaendert) {
    abstand(eltern, m, z, geaendert, false);
}

void form19(QWidget *eltern, Modell &m, int16_t objekt1, const Geaendert &geaendert) {
    Fenster w(eltern, QStringLiteral("Objekt verschieben"));
    QLineEdit *dx = w.eingabe(QStringLiteral("dx:"), QStringLiteral("Text5"));
    QLineEdit *dy = w.eingabe(QStringLiteral("dy:"), QStringLiteral("Text1"));
    QObject::connect(w.knopf(QStringLiteral("Verschieben"), 0), &QPushButton::clicked, &w.dialog, [&] {
        double x = 0, y = 0;
        // Both fields must be readable before anything moves. An empty one counts as 0, so a move
        // along one axis needs one entry.
        if (!lieszahl(dx, x) || !lieszahl(dy, y))
            return;
        // Saved before the change, so that the stored state is the one before the move. The dialog
        // stays open, and a further press saves again and moves by the same amounts once more.
        undosave(m);
        editorops::verschiebeobjekt(m.tabelle, objekt1, x, y);
        geaendert();
    });
    w.exitknopf(1);
    w.dialog.exec();
}

void form23(QWidget *eltern, Modell &m, int16_t objekt1, const Geaendert &geaendert) {
    Fenster w(eltern, QStringLiteral("Drehen"));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    // The centre is taken once, before the dialog opens, so repeated turns share one pivot. The
    // extents of a turned object can have another centre, and computing it anew could let the
    // object wander.
    minmaxobj(m.tabelle, xmin, ymin, xmax, ymax, objekt1);
    double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    QLineEdit *grad = w.eingabe(QStringLiteral("Winkel:"), QStringLiteral("Text5"));
    QObject::connect(w.knopf(QStringLiteral("Drehen"), 0), &QPushButton::clicked, &w.dialog, [&] {
        double g = 0;
        // An empty field reads as 0 and passes, which gives a turn by zero degrees. Both limits
        // are themselves allowed.
        if (!lieszahl(grad, g) || g < -groesterwinkel || g > groesterwinkel) {
            platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"),
                              QStringLiteral("Gradzahl ändern (-360 to 360)."));
            return;
        }
        double w2 = g * gradzurad;
        Elementtabelle &t = m.tabelle;
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            Linie &l = t.linien[i];
            if (l.objekt == objekt1)
                drehlinie(&cx, &cy, &w2, &l.x1, &l.y1, &l.x2, &l.y2);
        }
        for (int32_t i = 0; i < t.boegenanzahl; ++i) {
            Bogen &b = t.boegen[i];
            if (b.objekt != objekt1)
                continue;
            // The table holds arc angles in degrees while drehkreis is given radians, so they are
            // converted for the call and back afterwards. The other arc values are passed by
            // address straight from the table.
            double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
            drehkreis(&cx, &cy, &w2, &b.mx, &b.my, &b.radius, &a1, &a2);
            b.startwinkel = a1 * radzugrad;
            b.endwinkel = a2 * radzugrad;
        }
        geaendert();
    });
    w.exitknopf(1);
    w.dialog.exec();
}

// Accepts either a new height or a new width and derives one factor for both directions. The
// checks come before the first change, so a refused entry leaves the object as it was and the
// dialog open.
void form398(QWidget *eltern, Modell &m, int16_t objekt, const editorwindow::Objektbox &box,
             const Geaendert &geaendert) {
    Fenster w(eltern, QStringLiteral("Objekt vergrößern"));
    const double breite = box.xmax - box.xmin, hoehe = box.ymax - box.ymin;
    w.anzeige(QStringLiteral("Höhe:"), zahl(hoehe, vierstellen));
    w.anzeige(QStringLiteral("Breite:"), zahl(breite, vierstellen));
    QLineEdit *neuhoehe = w.eingabe(QStringLiteral("Neue Höhe:"), QStringLiteral("Text5"));
    QLineEdit *neubreite = w.eingabe(QStringLiteral("Neue Breite:"), QStringLiteral("Text4"));
    const auto melde = [](const QString &text) {
        platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"), text);
    };
    QObject::connect(w.knopf(QStringLiteral("Objekt vergrößern"), 0), &QPushButton::clicked, &w.dialog, [&] {
        double h = 0, b = 0;
        // Emptiness is tested on the text, because lieszahl would report an empty field as a valid
        // 0.
        const bool mith = !neuhoehe->text().trimmed().isEmpty(), mitb = !neubreite->text().trimmed().isEmpty();
        if ((mith && !lieszahl(neuhoehe, h)) || (mitb && !lieszahl(neubreite, b)))
            return melde(QStringLiteral("Keine Eingabe !"));
        if (h < 0 || b < 0)
            return melde(QStringLiteral("Keine negativen Werte möglich !"));
        if (mith && mitb)
            return melde(QStringLiteral("Bitte nur eine neue Höhe oder eine neue Breite eingeben !"));
        // Catches two empty fields and also an entry of 0 or one without a number, which reads as
        // 0.
        if ((!mith && !mitb) || (mith && !(h > 0)) || (mitb && !(b > 0)))
            return melde(QStringLiteral("Keine Eingabe !"));
        // From a height of 50 to 75 the factor is 1.5, and the width grows by the same factor.
        const double s = mith ? h / hoehe : b / breite;
        // An object without extent in the chosen direction, such as a horizontal line when a
        // height is entered, makes the division infinite and ends here.
        if (!std::isfinite(s) || !(s > 0))
            return melde(QStringLiteral("Verkleinerung nicht möglich."));
        // The resulting height is tested even when a width was entered: a height of 100 with a
        // factor of 25 would be 2500 and is refused.
        if (hoehe * s > groesstehoehe)
            return melde(QStringLiteral("Maximale Höhe = 2000 !"));
        Elementtabelle &t = m.tabelle;
        // The object's arcs are checked against the radius limits of the model before anything is
        // scaled, so one arc outside them stops the whole resize.
        for (int32_t i = 0; i < t.boegenanzahl; ++i) {
            const Bogen &bg = t.boegen[i];
            if (bg.objekt != objekt)
                continue;
            if (bg.radius * s > m.grenzen.rgross)
                return melde(QStringLiteral("(-> Voreinstellung) Maximaler Bogenradius wurde überschritten !"));
            if (bg.radius * s < m.grenzen.rklein)
                return melde(QStringLiteral("Verkleinerung nicht möglich."));
        }
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            const Linie &l = t.linien[i];
            // A line of length 0.01 with a factor of 0.05 would shrink to 0.0005 and is refused.
            // Exactly 0.001 is refused as well.
            if (l.objekt == objekt && std::hypot(l.x2 - l.x1, l.y2 - l.y1) * s <= kleinsterteil)
                return melde(QStringLiteral("Verkleinerung nicht möglich."));
        }
        // Stands behind the last check, so a refused entry leaves no undo step.
        undosave(m);
        // About the centre of the object's extents, equal factors in x and y.
        editorops::skaliereobj(m, s, s, objekt, box.xmin + breite * 0.5, box.ymin + hoehe * 0.5);
        geaendert();
        // Closes after one resize, because box and the sizes shown date from the opening and no
        // longer match the scaled object.
        w.dialog.accept();
    });
    w.exitknopf(1);
    w.dialog.exec();
}

// Answers true only when Zeichnen accepted a width. Otherwise breite and richtung keep the
// caller's values.
bool form25(QWidget *eltern, double &breite, int16_t &richtung) {
    Fenster w(eltern, QStringLiteral("Steg zeichnen"));
    QLineEdit *wert = w.eingabe(QStringLiteral("Breite:"), QStringLiteral("wert1"));
    auto *frei = new QRadioButton(QStringLiteral("Frei"), &w.dialog);
    auto *vertikal = new QRadioButton(QStringLiteral("Vertikal"), &w.dialog);
    auto *horizontal = new QRadioButton(QStringLiteral("Horizontal"), &w.dialog);
    // The three buttons have the same parent, so Qt lets just one of them be checked; with this
    // default a direction is set from the start.
    frei->setChecked(true);
    w.raster->addWidget(frei, w.zeile++, 0);
    w.raster->addWidget(vertikal, w.zeile++, 0);
    w.raster->addWidget(horizontal, w.zeile++, 0);
    bool gezeichnet = false;
    QObject::connect(w.knopf(QStringLiteral("Zeichnen"), 0), &QPushButton::clicked, &w.dialog, [&] {
        double b = 0;
        // An empty field reads as 0 and a number too large for a double fails in lieszahl; both
        // get the message for too small a value. 0.15 itself is accepted, as is 100 below.
        if (!lieszahl(wert, b) || b < stegmin) {
            platform::meldung(platform::MessageIcon::critical, QStringLiteral("Abbruch"),
                              QStringLiteral("Wert zu klein ! Minimum 0.15"));
            return;
        }
        if (b > stegmax) {
            platform::meldung(platform::MessageIcon::critical, QStringLiteral("Abbruch"),
                              QStringLiteral("Wert zu groß! Maximum 100"));
            return;
        }
        breite = b;
        // 0 stands for free, 1 for vertical and 2 for horizontal.
        richtung = vertikal->isChecked() ? 1 : horizontal->isChecked() ? 2 : 0;
        gezeichnet = true;
        w.dialog.accept();
    });
    w.exitknopf(1);
    w.dialog.exec();
    return gezeichnet;
}

} // namespace dialoge
