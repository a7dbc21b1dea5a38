// The check buttons of the main window offscreen: open contours, end points and markers off with
// their labels and the markers in Bild1; the corner display and the short elements; the gap-closing
// command.
#include "fenster.h"

#include "dialoge.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "palette.h"
#include "picturebox.h"
#include "programfolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

using namespace fenstertest;
using namespace editormodel;

namespace {

using Pruefknoepfe = Fenster;

// Palette numbers are turned into colours here, so the expectations can name the palette entry
// that a label or marker should use.
QColor farbe(int nummer) { return platform::paletteColor(nummer); }

QColor textfarbe(const QLabel *l) { return l->palette().color(QPalette::WindowText); }

// Right edge of the marker box around a model point, in model units from the point.
double boxrand(editorwindow::Form16 &f) {
    // The box reaches 3 pixels to the side, converted with the visible model width over 640
    // pixels. For the view from -50 to 250 this is 3 * 300 / 640 = 1.40625 units. Probing there
    // hits the box edge beside the point and not the contour's own line.
    const Sichtfenster s = f.modell().sichtfenster;
    return 3 * (s.xmax - s.xmin) / 640;
}

// The three buttons are clicked in one run, so every step must also undo what the step before it
// left in the labels, the marker mode and the corner list.
TEST_F(Pruefknoepfe, OpenContoursAreMarkedAndMarkersGoOff) {
    zeige();
    fixturzeichnung();  // a closed square and an open half circle with ends (20, 150) and (80, 150)
    // The view is set before the click because boxrand and the pixel probes work from this same
    // window.
    f->modell().sichtfenster = {-50, 250, -25, 200};
    klicke(f->Picture15);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Offene Konturen"));
    EXPECT_TRUE(f->Label2->isVisible());
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Vorhanden !"));
    EXPECT_EQ(textfarbe(f->Label2), farbe(12));
    // The marker mode is 2 for markers taken from the corner list, 0 for none and 1 for the end
    // points of the elements.
    EXPECT_EQ(f->zustand.markeranzeige, 2);
    EXPECT_EQ(f->modell().eckenanzahl, 2);
    const double rand = boxrand(*f);
    EXPECT_TRUE(farbebei(80 + rand, 150, farbe(9))) << "marker at an open end";
    EXPECT_FALSE(farbebei(100 + rand, 0, farbe(9))) << "no marker at a closed corner";

    // Switching off must empty the corner list as well as hide the markers.
    klicke(f->Picture19);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Kontrolle"));
    EXPECT_FALSE(f->Label2->isVisible());
    EXPECT_EQ(f->zustand.markeranzeige, 0);
    EXPECT_EQ(f->modell().eckenanzahl, 0);
    EXPECT_FALSE(farbebei(80 + rand, 150, farbe(9)));

    klicke(f->Picture8);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Endpunkte"));
    EXPECT_TRUE(f->Label2->isVisible());
    // Label2 stays visible but blank, and its colour must return from 12 to 0, or the next text
    // would appear in the warning colour.
    EXPECT_TRUE(f->Label2->text().isEmpty());
    EXPECT_EQ(textfarbe(f->Label2), farbe(0));
    EXPECT_EQ(f->zustand.markeranzeige, 1);
    // The same spot had no marker in the open-contour display: end points are marked on closed
    // contours too.
    EXPECT_TRUE(farbebei(100 + rand, 0, farbe(9))) << "end point of the square";
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Pruefknoepfe, ClosedDrawingHasNoOpenContours) {
    zeige();
    fixturzeichnung();
    // Lowering the count is enough to drop the arc, since the table's entries are valid up to the
    // count.
    f->modell().tabelle.boegenanzahl = 0;  // only the closed square is left
    klicke(f->Picture15);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Keine !"));
    EXPECT_EQ(textfarbe(f->Label2), farbe(0));
    EXPECT_EQ(f->modell().eckenanzahl, 0);
}

TEST_F(Pruefknoepfe, GapClosingCommand) {
    zeige();
    QAction *closeko = f->aktion(QStringLiteral("closeko"));
    ASSERT_NE(closeko, nullptr);
    // A disabled QAction ignores trigger(), so the command is enabled by hand first.
    closeko->setEnabled(true);
    closeko->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Exit"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Keine Grafikelemente vorhanden !"));
    // The refusal on an empty drawing must come before an undo step is stored.
    EXPECT_EQ(f->modell().undo.undoanzahl, 0);

    fixturzeichnung();
    f->modell().tabelle.linien[3].y2 = 0.05;  // the square's last side stops 0.05 short
    // The reference length is read after the side was shortened, so the comparison below covers
    // the command alone.
    const double bezug = f->modell().grenzen.bezugslaenge;
    closeko->trigger();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].symbol, platform::MessageIcon::information);
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Info"));
    EXPECT_EQ(meldungen[1].text,
              QStringLiteral("Funktion: Konturlücken schliessen ausgeführt. Konturelement(e) verändert !"));
    EXPECT_EQ(f->modell().undo.undoanzahl, 1);
    EXPECT_EQ(f->modell().grenzen.bezugslaenge, bezug);
    EXPECT_FALSE(f->Label7->isVisible()) << "the wait note goes when the gaps are closed";

    // The gap is closed by now, so the second run finds nothing to change and its message lacks
    // the sentence about changed elements.
    closeko->trigger();
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[2].text, QStringLiteral("Funktion: Konturlücken schliessen ausgeführt."));
}

TEST_F(Pruefknoepfe, JoiningSimilarElementsReportsHowManyWent) {
    zeige();
    QAction *kverbinden = f->aktion(QStringLiteral("kverbinden"));
    ASSERT_NE(kverbinden, nullptr);
    kverbinden->setEnabled(true);
    fixturzeichnung();
    // Two collinear lines of one object share the point (150, 0) and can become a single line.
    // They begin at the square's corner (100, 0), yet the line count falls by just one, from 6 to
    // 5, so the square's sides stay separate.
    Linie l;
    l.x1 = 100, l.y1 = 0, l.x2 = 150, l.y2 = 0, l.objekt = 3;
    ASSERT_TRUE(haengelinie(f->modell().tabelle, l));
    l.x1 = 150, l.x2 = 200;
    ASSERT_TRUE(haengelinie(f->modell().tabelle, l));
    Bogen b;
    // Two quarter arcs with the same centre and radius meet at 90 degrees and join into one half
    // circle, taking the arc count from 3 to 2.
    b.mx = 300, b.my = 0, b.radius = 20, b.startwinkel = 0, b.endwinkel = 90, b.objekt = 4;
    ASSERT_TRUE(haengebogen(f->modell().tabelle, b));
    b.startwinkel = 90, b.endwinkel = 180;
    ASSERT_TRUE(haengebogen(f->modell().tabelle, b));
    // Without its library the command refuses before anything is joined.
    geomlib::setzebibliothek(datei(QStringLiteral("fehlt.so")).toStdString());
    kverbinden->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    // The counts are still the fixture's 4 lines and 1 arc plus the two of each kind added above.
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 6);
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 3);

    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    kverbinden->trigger();
    // The library path is not part of the window, so it is reset here to keep it from reaching
    // later tests.
    geomlib::setzebibliothek({});
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Info"));
    // The number counts the elements that disappeared: one line and one arc.
    EXPECT_EQ(meldungen[1].text, QStringLiteral(" 2 Elemente verbunden."));
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 5);
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 2);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 5"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 2"));
}

TEST_F(Pruefknoepfe, CornersAndShortElementsAreCounted) {
    zeige();
    fixturzeichnung(); // the square's four right angles; the half circle meets nothing
    Linie kurz;
    // The line is 0.01 long, below the 0.025 that the dialog offers as Lmin, and it touches no
    // other element, so it adds no corner.
    kurz.x1 = 200, kurz.y1 = 0, kurz.x2 = 200.01, kurz.y2 = 0, kurz.objekt = 3, kurz.kontur = 2;
    ASSERT_TRUE(haengelinie(f->modell().tabelle, kurz));
    f->modell().sichtfenster = {-50, 250, -25, 200};
    klicke(f->Picture13);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Ecken: 4"));
    EXPECT_EQ(f->modell().eckenanzahl, 4);
    EXPECT_EQ(f->zustand.markeranzeige, 2);
    EXPECT_DOUBLE_EQ(f->rundung.eckwinkeltol, 0.1);

    // Zero makes the dialog propose its own starting value, which the timer below reads.
    f->rundung.lmin = 0;
    QString vorgabe;
    auto *uhr = new QTimer;
    // The click on Picture188 does not return while the modal dialog is open, so the timer must be
    // started before it and runs inside the dialog's event loop. It polls every 5 ms until the
    // active modal widget is a form36; the cast gives null for no widget or another type. The
    // field is read before the button closes the dialog, and deleteLater is used because the timer
    // is still emitting its signal.
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, &vorgabe] {
        auto *d = dynamic_cast<editordialogs::form36 *>(QApplication::activeModalWidget());
        if (!d)
            return;
        vorgabe = d->Text2->text();
        d->Schliessen->click(); // "Anzeigen"
        uhr->deleteLater();
    });
    uhr->start(5);
    klicke(f->Picture188);
    EXPECT_EQ(vorgabe, QStringLiteral(" .025")) << "Lmin 0 starts at 0.025";
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Längen < Lmin"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral(" 1")) << "only the short line";
    // The list of four corners has been replaced by the single short line.
    EXPECT_EQ(f->modell().eckenanzahl, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(programfolder::workfilePath(f->programmordner, "thl3x.dat").string())))
        << "Lmin stored with the rounding settings";
}

// "Analyse" ends any armed command and shows the analysis window over the drawing.
TEST_F(Pruefknoepfe, AnalysisEntryShowsTheAnalysisWindow) {
    zeige();
    fixturzeichnung();
    // A mode other than 0 is planted, so the final 0 shows that the menu entry itself ended the
    // command.
    f->zustand.befehlsmodus = 131;
    QString titel;
    auto *uhr = new QTimer;
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, &titel] {
        auto *d = dynamic_cast<editordialogs::form400 *>(QApplication::activeModalWidget());
        if (!d)
            return;
        titel = d->windowTitle();
        d->reject();
        uhr->deleteLater();
    });
    uhr->start(5);
    // trigger() returns once the timer has rejected the dialog, so the title has been captured by
    // the next line.
    f->aktion(QStringLiteral("pruefen"))->trigger();
    EXPECT_EQ(titel, QStringLiteral("Analyse"));
    EXPECT_EQ(f->zustand.befehlsmodus, 0);
    EXPECT_EQ(f->aktion(QStringLiteral("pruefen"))->text(), QStringLiteral("Analyse"));
}

} // namespace
