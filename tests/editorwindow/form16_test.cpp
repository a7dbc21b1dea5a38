// The main window offscreen: the drawing in Bild1, the view buttons and the wheel with their limits,
// the size display, the work file, the help menus, the start and back buttons, the exits and the
// layout switch.
#include "fenster.h"
#include "filedialog.h"

#include "elementtabelle.h"
#include "form100.h"
#include "frage.h"
#include "programfolder.h"
#include "geomlibladen.h"
#include "infoboxen.h"
#include "undo.h"
#include "verschmelzen.h"
#include "workfile.h"

#include "palette.h"
#include "picturebox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>

#include <random>

using namespace fenstertest;
using namespace editormodel;

namespace {

// Drives the main window offscreen and checks its effects: pixels of Bild1, label texts, files in
// the program folder, recorded messages and logged program starts. Input goes in as mouse and
// wheel events, menu triggers or direct handler calls, while the drawing and the command state are
// read and set through modell() and zustand. A modal dialog blocks the call that opens it, so its
// answer has to be queued beforehand with antworte or bedieneDialoge. Tests that depend on the
// first paint call zeige first, since that paint also installs the wheel.
QColor farbe(int nummer) {
    return platform::paletteColor(nummer);
}

double sichtbreite(editorwindow::Form16 &f) {
    return f.modell().sichtfenster.xmax - f.modell().sichtfenster.xmin;
}

// drehung is in Qt's eighths of a degree: 120 is one notch, positive to zoom in and negative to
// zoom out. The event goes straight to the given widget, whatever lies under the real pointer.
void rad(QWidget *ueber, int drehung) {
    const QPointF mitte(ueber->width() / 2.0, ueber->height() / 2.0);
    QWheelEvent ereignis(mitte, ueber->mapToGlobal(mitte), QPoint(), QPoint(0, drehung), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ueber, &ereignis);
}

// A move without a button pressed. The window keeps the model point under it in zustand.mauspunkt,
// and the wheel zooms about that point.
void bewege(QWidget *bild, QPointF pixel) {
    QMouseEvent ereignis(QEvent::MouseMove, pixel, bild->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(bild, &ereignis);
}

// The file only has to exist and be executable for the editor to accept it as a program. What was
// started is read from the launch log afterwards.
void ausfuehrbar(const QString &pfad) {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("#!/bin/sh\n");
    datei.close();
    datei.setPermissions(datei.permissions() | QFileDevice::ExeOwner);
}

// Serves the modal dialogs that open one after the other: each is handed to `bediene` until it
// answers that it is done.
void bedieneDialoge(std::function<bool(QWidget *)> bediene) {
    // The timer has no parent and deletes itself once bediene returns true. Until then it polls
    // every 10 ms, so the same dialog can be handed over several times and bediene has to cope
    // with that. Locals that bediene captures by reference must stay alive until it has returned
    // true.
    auto *uhr = new QTimer;
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, bediene] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && bediene(dialog))
            uhr->deleteLater();
    });
    uhr->start(10);
}

using Form16Fenster = Fenster;

TEST_F(Form16Fenster, FirstPaintShowsTheStartHintAndInstallsTheWheel) {
    zeige();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("QUENZEL"));
    EXPECT_EQ(f->Label7->text(),
              QStringLiteral(">Schrift / Erstellen / Hinzufügen<: Erstellt ein neues Objekt."));
    EXPECT_FALSE(f->Picture16->isVisible()) << "the splash is gone";
    EXPECT_EQ(f->radaktiv, 1);
    // SetUp creates the workfiles folder but no wif.dat, so the file found here comes from the
    // window itself.
    EXPECT_TRUE(QFile::exists(werkdatei(QStringLiteral("wif.dat")))) << "a missing wif.dat is created empty";
    EXPECT_EQ(QFile(werkdatei(QStringLiteral("wif.dat"))).size(), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Form16Fenster, DrawingInBild1LinesBlackArcsLightRedMarkersLightBlue) {
    zeige();
    fixturzeichnung();
    // 300 by 225 model units, the same 4:3 shape as the picture, with the fixture's 100 by 150
    // well inside.
    f->modell().sichtfenster = {-50, 250, -25, 200};
    klicke(f->Picture1);
    const QColor weiss = f->Bild1->backColor();
    EXPECT_TRUE(farbebei(50, 0, farbe(0))) << "bottom side of the square";
    EXPECT_TRUE(farbebei(100, 50, farbe(0))) << "right side of the square";
    EXPECT_TRUE(farbebei(50, 120, farbe(12))) << "lowest point of the arc stored as 180..360";
    // Radius 0 demands background at exactly this pixel; a wider search would pass on any
    // background pixel nearby.
    EXPECT_TRUE(farbebei(50, 50, weiss, 0)) << "inside the square";
    EXPECT_TRUE(farbebei(50, 180, weiss, 0)) << "the upper half of the circle is not drawn";
    EXPECT_EQ(f->modell().tabelle.boegen[0].endwinkel, 0) << "stored back as 180..0";

    f->zustand.markeranzeige = 1;
    f->Picture1_Click();
    Sichtfenster s = f->modell().sichtfenster;
    // The box reaches 3 picture units to each side of the corner. In model units that is 3 * 300 /
    // 640 = 1.4, so its right edge is looked for at x = 101.4, clear of the black line that ends
    // at 100.
    const double dreiEinheiten = 3 * (s.xmax - s.xmin) / 640;
    EXPECT_TRUE(farbebei(100 + dreiEinheiten, 0, farbe(9))) << "end-point box at a corner";
}

// The redraw through the box's batch gives the picture that the same drawing calls give one by one:
// a grid of small lines and arcs (as a full table has them, with arcs of every length and some
// objects greyed), seen whole, in part and close up, with end-point boxes and marked points.
TEST_F(Form16Fenster, RedrawGivesThePictureOfTheDrawingCallsOneByOne) {
    zeige();
    Modell &m = f->modell();
    loescheall(m);
    // A fixed seed gives the same angles and radii on each run, so a failing case can be repeated.
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> winkel(0, 360), radius(0.5, 40);
    for (int32_t i = 0; i < 12000; ++i) {
        const double x = (i % 120) * 10.0, y = (i / 120) * 10.0;
        Linie l;
        l.x1 = x, l.y1 = y, l.x2 = x + 5, l.y2 = y + (i % 7) * 0.7, l.objekt = static_cast<int16_t>(i / 120 + 1);
        haengelinie(m.tabelle, l);
        Bogen b;
        // Every fifth arc gets a random radius and every third random angles, so start may exceed
        // end and arcs also run through angle 0. The others are the plain quarter circle of radius
        // 4.
        b.mx = x, b.my = y, b.radius = i % 5 == 0 ? radius(zufall) : 4;
        b.startwinkel = i % 3 == 0 ? winkel(zufall) : 0, b.endwinkel = i % 3 == 0 ? winkel(zufall) : 90;
        b.objekt = l.objekt;
        haengebogen(m.tabelle, b);
    }
    m.eckenanzahl = 0;
    // Fills at most 200 marked points and counts them in eckenanzahl as it goes. The third value
    // alternates between 0 and 1.
    for (int32_t k = 0; k < 200 && k < static_cast<int32_t>(m.eckenliste.size()); ++k, ++m.eckenanzahl)
        m.eckenliste[k] = {k * 6.0, k * 4.0, static_cast<int16_t>(k % 2)};
    struct Fall {
        Sichtfenster sicht;
        int16_t markeranzeige;
        int32_t befehlsmodus;
    };
    // A view of all zeros means that the whole drawing is fitted with ganzesicht; the others are
    // set as given. The third case, 7.5 units wide, shows less than one grid cell across, and the
    // last one has a command armed so that objects are greyed.
    const std::vector<Fall> faelle = {{{0, 0, 0, 0}, 0, 0},          {{0, 120, 0, 90}, 0, 0},
                                      {{233.7, 241.2, 95.1, 100.7}, 1, 0}, {{0, 0, 0, 0}, 1, 0},
                                      {{-20, 300, -20, 220}, 2, 0},  {{-20, 300, -20, 220}, 0, 143}};
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        if (faelle[i].sicht.xmax == 0)
            editorwindow::ganzesicht(m);
        else
            m.sichtfenster = faelle[i].sicht;
        f->zustand.markeranzeige = faelle[i].markeranzeige;
        f->zustand.befehlsmodus = faelle[i].befehlsmodus;
        // These two stay set in all cases, but only the last case arms a command along with them.
        f->zustand.objekt1 = 3;
        f->zustand.markobjekt = 5;
        f->paint(0);
        // The second redraw goes into the same image, so the first picture needs pixels of its own
        // before it is overwritten.
        const QImage gebuendelt = f->Bild1->image().copy();
        // The same model and state again, this time with the window passed directly as the
        // surface, which draws call by call without the batch.
        editorwindow::paint(m, f->zustand, *f);
        EXPECT_EQ(gebuendelt, f->Bild1->image()) << "case " << i;
    }
    // Drops the armed command and the 12000 lines and arcs before the window is taken down.
    f->zustand = {};
    loescheall(m);
}

TEST_F(Form16Fenster, ViewButtonsAndTheirLimits) {
    zeige();
    fixturzeichnung();
    // The button's own limit lets 110000 through and doubles it to 220000. Only the redraw that
    // follows finds this too wide, reports it and falls back to the view 0..639, so exactly one
    // message is expected.
    f->modell().sichtfenster = {0, 110000, 0, 82500};
    klicke(f->Picture11);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), 639) << "220000 wide: the redraw rejects it and resets the view";
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Overflow ! View."));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
    // Here the button itself refuses, so no redraw fails and the message count stays at 1.
    f->modell().sichtfenster = {0, 120000, 0, 90000};
    klicke(f->Picture11);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), 120000) << "half the width is 60000: refused";
    EXPECT_EQ(meldungen.size(), 1u);

    // The first click halves 0.04 to 0.02, since a quarter of 0.04 is still 0.01. The second finds
    // 0.02 / 4 = 0.005 and leaves the view as it is.
    f->modell().sichtfenster = {0, 0.04, 0, 0.03};
    klicke(f->Picture17);
    EXPECT_NEAR(sichtbreite(*f), 0.02, 1e-12);
    klicke(f->Picture17);
    EXPECT_NEAR(sichtbreite(*f), 0.02, 1e-12) << "a quarter of 0.02 is below 0.01";

    // From a view 0.02 wide, Show all has to bring back the full square with a margin: xmin below
    // 0 and xmax above 100.
    klicke(f->Picture9);
    EXPECT_LT(f->modell().sichtfenster.xmin, 0);
    EXPECT_GT(f->modell().sichtfenster.xmax, 100);
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Form16Fenster, WheelZoomsAboutTheLastMousePositionOverPictureBoxesOnly) {
    zeige();
    fixturzeichnung();
    f->modell().sichtfenster = {0, 640, 0, 480};
    f->Picture1_Click();
    // Picture point (160, 120) is about x = 160 and y = 480 - 120 = 360 in the model, because
    // picture y runs downwards. The picture spans 639 units for a view of 640, hence the
    // tolerance.
    bewege(f->Bild1, f->Bild1->toPixels(160, 120));
    EXPECT_NEAR(f->zustand.mauspunkt.x, 160, 1);

    // One notch halves 640 to 320 and moves the centre of the view to the mouse point.
    rad(f->Bild1, 120);
    Sichtfenster s = f->modell().sichtfenster;
    EXPECT_DOUBLE_EQ(s.xmax - s.xmin, 320);
    EXPECT_NEAR((s.xmin + s.xmax) / 2, 160, 1.5) << "centred on the mouse point";
    EXPECT_NEAR((s.ymin + s.ymax) / 2, 360, 1.5) << "picture y downwards, model y upwards";

    // Zooming works over other picture boxes too, not only over the drawing: 320 * 2.2 = 704.
    rad(f->Picture9, -120);
    EXPECT_NEAR(sichtbreite(*f), 704, 1e-9) << "over the Show-all button: zoom out, 2.2 times";

    const double vorher = sichtbreite(*f);
    rad(f->Frame2, 120);
    rad(f->Label11, 120);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), vorher) << "frames and labels do not zoom";
    // Wheel steps below 120 are added up. The first 60 changes nothing, the second completes the
    // notch and triggers a single zoom.
    rad(f->Bild1, 60);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), vorher) << "half a notch waits for the other half";
    rad(f->Bild1, 60);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), vorher / 2);

    f->modell().sichtfenster = {0, 30000, 0, 22500};
    rad(f->Bild1, -120);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), 30000) << "66000 would be too wide";
    f->modell().sichtfenster = {0, 0.03, 0, 0.0225};
    rad(f->Bild1, 120);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), 0.03);

    // Removing the hook twice does no more than removing it once, and the same goes for installing
    // it. Were it installed twice, one notch would zoom twice and turn 0.03 into 0.1452 instead of
    // 0.066.
    f->mausaus();
    f->mausaus();
    EXPECT_EQ(f->radaktiv, 0);
    rad(f->Bild1, -120);
    EXPECT_DOUBLE_EQ(sichtbreite(*f), 0.03) << "no wheel without the hook";
    f->mausanr();
    f->mausanr();
    rad(f->Bild1, -120);
    EXPECT_NEAR(sichtbreite(*f), 0.066, 1e-12) << "installed once, one zoom per notch";
}

TEST_F(Form16Fenster, SizeDisplayInTheWorkFileNumberForm) {
    zeige();
    // -1 cannot come out of a size calculation, so it shows whether getmima wrote to its
    // arguments.
    double xa = -1, ya = -1;
    f->getmima(xa, ya);
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f->Text3->text(), QStringLiteral(" 0"));
    EXPECT_EQ(f->obi->text(), QStringLiteral("0"));
    EXPECT_EQ(xa, -1) << "an empty drawing leaves the out arguments alone";

    fixturzeichnung();
    // A copy of the same arc under object 5 leaves the extent alone but adds a third distinct
    // object and a second arc. The height of 150 comes from the ends of the half circles at y =
    // 150, not from a full circle that would reach 180.
    Bogen b = f->modell().tabelle.boegen[0];
    b.objekt = 5;
    ASSERT_TRUE(haengebogen(f->modell().tabelle, b));
    f->getmima(xa, ya);
    f->zeigeanzahl();
    EXPECT_DOUBLE_EQ(xa, 100);
    EXPECT_DOUBLE_EQ(ya, 150);
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 100"));
    EXPECT_EQ(f->Text3->text(), QStringLiteral(" 150"));
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 3"));
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 2"));

    // With rundenerlaubt set, changing the text makes the window rewrite it in the number form, so
    // 12.3456 becomes " 12.35". Without it the text stays as entered.
    f->rundenerlaubt = 1;
    f->Text2->setText(QStringLiteral("12.3456"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 12.35"));
    f->rundenerlaubt = 0;
    f->Text3->setText(QStringLiteral("12.3456"));
    EXPECT_EQ(f->Text3->text(), QStringLiteral("12.3456"));
}

TEST_F(Form16Fenster, WorkFileSavedAndLoadedThroughTheButtons) {
    zeige();
    fixturzeichnung();
    // The click opens the question and returns only after it is answered, so the answer has to be
    // queued first. The same holds for both loads below.
    antworte(QStringLiteral("J"));
    f->Command1->click();
    ASSERT_TRUE(QFile::exists(werkdatei(QStringLiteral("works.dat"))));
    // The file begins with the number of lines and the number of arcs, each with the blank in
    // place of a sign.
    EXPECT_EQ(lies(werkdatei(QStringLiteral("works.dat"))).mid(0, 2),
              (QStringList{QStringLiteral(" 4"), QStringLiteral(" 1")}));

    // Empties the table, so that elements found later can only come from the file.
    loescheall(f->modell());
    antworte(QStringLiteral("N"));
    f->Command2->click();
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 0) << "answered N: nothing loaded";

    antworte(QStringLiteral("J"));
    // The load also refreshes the counts, the size display and the picture; no button for any of
    // them is pressed here.
    f->Command2->click();
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 4);
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 100"));
    EXPECT_TRUE(farbebei(50, 0, farbe(0))) << "shown whole";
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Form16Fenster, ClearingTheDrawingForgetsTheKeptStringsAndTheQuestion) {
    zeige();
    f->topwerte.speicherpfad = "/home/kunde/Zeichnungen";
    f->topwerte.topwert4 = "x";
    platform::frage() = {QStringLiteral("T"), QStringLiteral("Frage ?"), QStringLiteral("J")};
    // Called on the model alone, yet it also empties strings kept by the window and the shared
    // question state. Code that still needs them has to copy them before it clears the drawing.
    loescheall(f->modell());
    EXPECT_TRUE(f->topwerte.speicherpfad.empty());
    EXPECT_TRUE(f->topwerte.topwert4.empty());
    EXPECT_TRUE(platform::frage().fragetitel.isEmpty());
    EXPECT_TRUE(platform::frage().fragetext.isEmpty());
    EXPECT_TRUE(platform::frage().antwort.isEmpty());
}

TEST_F(Form16Fenster, HelpDocumentsAndVideosThroughTheShell) {
    struct Fall {
        const char *eintrag;
        const char *datei;
        const char *fehltext;
    };
    const std::vector<Fall> faelle = {
        {"hinl", "info.pdf", "info.pdf not found ? PDF-Reader installed ?"},
        {"ovevierw", "menu0.pdf", "menu0.pdf not found ? PDF-Reader installed ?"},
        {"Hauptmen", "main.pdf", "main.pdf not found ? PDF-Reader installed ?"},
        {"textdef", "menu1.pdf", "menu1.pdf not found ? PDF-Reader installed ?"},
        {"schrftz", "menu2.pdf", "menu2.pdf not found ? PDF-Reader installed ?"},
        {"schrift1", "video/Schrift1.wmv", "Video not found ? Media-Player installed ?"},
        {"schblonen", "video/Stencil.wmv", "Video not found ? Media-Player installed ?"},
        {"entferneel", "video/Elemente.wmv", "Video not found ? Media-Player installed ?"},
    };
    // First pass, with none of the documents in the folder: each entry reports its own file, with
    // the same text for all videos. The messages are cleared per entry so that each one is counted
    // alone.
    for (const Fall &fall : faelle) {
        meldungen.clear();
        QAction *a = f->aktion(QString::fromUtf8(fall.eintrag));
        ASSERT_NE(a, nullptr) << fall.eintrag;
        a->trigger();
        ASSERT_EQ(meldungen.size(), 1u) << fall.eintrag;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(fall.fehltext));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Info"));
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::none);
    }
    // Second pass, with all the files present: no message, and one log entry per menu entry in
    // table order. That order is why log[0] is the first document and log[5] the first video.
    QDir().mkpath(datei(QStringLiteral("video")));
    for (const Fall &fall : faelle)
        schreibe(datei(QString::fromUtf8(fall.datei)), {QStringLiteral("x")});
    meldungen.clear();
    for (const Fall &fall : faelle)
        f->aktion(QString::fromUtf8(fall.eintrag))->trigger();
    EXPECT_TRUE(meldungen.empty());
    const QStringList log = startliste();
    ASSERT_EQ(log.size(), static_cast<qsizetype>(faelle.size()));
    EXPECT_TRUE(log[0].contains(QStringLiteral("info.pdf")));
    EXPECT_TRUE(log[5].contains(QStringLiteral("/video/Schrift1.wmv")));
}

TEST_F(Form16Fenster, HelpReportsAnOpenerThatFindsNoProgramForTheDocument) {
    struct Fall {
        const char *eintrag;
        const char *datei;
        int ende; // exit status of the desktop's opener
        const char *fehltext; // empty: no message
    };
    // The shop box's button opens the web page the same way ("Shop" stands for it here).
    const std::vector<Fall> faelle = {
        {"hinl", "info.pdf", 3, "info.pdf not found ? PDF-Reader installed ?"},
        {"schrift1", "video/Schrift1.wmv", 4, "Video not found ? Media-Player installed ?"},
        {"hinl", "info.pdf", 0, ""},
        {"Shop", "quenzel.example/shop", 3, "Webshop not found ? Web-Browser installed ?"},
        {"Shop", "quenzel.example/shop", 0, ""},
    };
    editordialogs::form144 shop(f.get(), f->programmordner);
    zeige();
    QDir().mkpath(datei(QStringLiteral("video")));
    QDir().mkpath(datei(QStringLiteral("bin")));
    // The folder bin goes to the front of the search path, so that xdg-open is found there before
    // the system's own. The old value is kept for the end of the test.
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(datei(QStringLiteral("bin"))) + ":" + pfad);
    // Without the launch log the opener is really run, so that its exit status can reach the
    // window.
    qunsetenv("QUENZEL_LAUNCH_LOG");
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eintrag + std::to_string(fall.ende));
        const bool istshop = std::string(fall.eintrag) == "Shop";
        if (!istshop)
            schreibe(datei(QString::fromUtf8(fall.datei)), {QStringLiteral("x")});
        const QString gelaufen = datei(QStringLiteral("opener.log"));
        // The log of the previous case would end the wait below too early.
        QFile::remove(gelaufen);
        const QString opener = datei(QStringLiteral("bin/xdg-open"));
        {
            QFile skript(opener);
            ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
            skript.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(gelaufen).arg(fall.ende).toUtf8());
        }
        QFile(opener).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        meldungen.clear();
        if (istshop)
            shop.Command2->click();
        else
            f->aktion(QString::fromUtf8(fall.eintrag))->trigger();
        // With a message expected, the loop runs until one has arrived and the opener has written
        // its log; without one, the log alone ends it. Ten seconds is the upper limit.
        QElapsedTimer uhr;
        uhr.start();
        // The opener runs in the background: the window stays usable meanwhile.
        while (uhr.elapsed() < 10000 && (meldungen.empty() == (*fall.fehltext != 0) || !QFile::exists(gelaufen)))
            warte(10);
        // Gives a late message time to arrive, which matters in the cases that expect none.
        warte(100);
        EXPECT_TRUE(lies(gelaufen).value(0).trimmed().endsWith(QString::fromUtf8(fall.datei))) << "the opener was asked";
        if (*fall.fehltext == 0) {
            EXPECT_TRUE(meldungen.empty());
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(fall.fehltext));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Info"));
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::none);
    }
    qputenv("PATH", pfad);
}

TEST_F(Form16Fenster, MenusHoldTheirEntriesWithCaptions) {
    struct Fall {
        const char *name;
        const char *text;
        bool aktiv;
    };
    const std::vector<Fall> faelle = {
        {"dxfdat", "DXF Grafik als Objekt einfügen", true},
        {"beende", "Exit", true},
        {"oinput", "Objekt einfügen", false},
        {"enlarge", "Objekt vergrößern", false},
        {"trennel", "Element trennen", false},
        {"elementrep", "Kleines Element ersetzen", true},
        {"hori", "Maus - Horizontal", true},
        {"idista", "Über eine Distanz", true},
        {"beispiele", "DXF/DWG-Demos", true},
        {"rahmencl", "Clip Art Font - Rahmen", true},
        {"undos", "Undo", false},
        {"vorwaets", "Redo", false},
    };
    for (const Fall &fall : faelle) {
        QAction *a = f->aktion(QString::fromUtf8(fall.name));
        ASSERT_NE(a, nullptr) << fall.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(fall.text)) << fall.name;
        EXPECT_EQ(a->isEnabled(), fall.aktiv) << fall.name;
    }
    QStringList oben;
    for (QAction *a : f->menuBar()->actions())
        oben << a->text();
    EXPECT_EQ(oben,
              (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"), QStringLiteral("Zeichnen"),
                           QStringLiteral("Objekte ausrichten"), QStringLiteral("Objekt verschieben"),
                           QStringLiteral("Objekt platzieren"), QStringLiteral("Messen"),
                           QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Hilfe/Videos"),
                           QStringLiteral("Analyse"), QStringLiteral("DXF/DWG-Demos"), QStringLiteral("Info/Order")}));
    // The parent of an action is the menu that holds it, so the caption of a submenu can be found
    // through one of its entries. For an action that is not held by a menu the cast gives null.
    const auto menue = [&](const char *name) {
        return qobject_cast<QMenu *>(f->aktion(QString::fromUtf8(name))->parent());
    };
    EXPECT_EQ(menue("schrift1")->title(), QStringLiteral("Videos"));
    EXPECT_EQ(menue("Hauptmen")->title(), QStringLiteral("Menüs"));
    EXPECT_EQ(menue("dxfdat")->title(), QStringLiteral("Import DXF"));
    EXPECT_EQ(menue("closeko")->title(), QStringLiteral("Element"));
    EXPECT_EQ(f->Frame2->title(), QStringLiteral("Konturmaße"));
    EXPECT_EQ(f->Frame6->title(), QStringLiteral("Start Objekt"));
    EXPECT_EQ(f->Frame8->title(), QStringLiteral("Arbeitsdatei"));
    EXPECT_EQ(f->Frame5->title(), QStringLiteral("View"));
}

TEST_F(Form16Fenster, DxfEntryWritesParDatAndStartsTheLoader) {
    zeige();
    fixturzeichnung();
    ausfuehrbar(datei(QStringLiteral("load")));
    struct Fall {
        const char *name;
        const char *datei; // empty: the dialog is cancelled
        bool importiert;
    };
    const std::vector<Fall> faelle = {
        {"lower case", "zeichnung.dxf", true},
        {"upper case", "PLAN.DXF", true},
        {"another kind", "plan.dwg", false},
        {"cancelled", "", false},
    };
    // The log and par.dat are removed for each case, so that what is found afterwards belongs to
    // this choice.
    for (const Fall &fall : faelle) {
        QFile::remove(datei(QStringLiteral("par.dat")));
        QFile::remove(datei(QStringLiteral("start.log")));
        const QString gewaehlt = wurzel.filePath(QString::fromUtf8(fall.datei));
        if (*fall.datei)
            schreibe(gewaehlt, {QStringLiteral("0")});
        // An armed command, so that the reset to 0 is visible even when the dialog is cancelled.
        f->zustand.befehlsmodus = 131;
        bool infogesehen = false;
        // The polling ends with the file dialog, so the info box has to open before it. Its only
        // button is pressed, and the answer false keeps the poll running for the file dialog that
        // follows.
        bedieneDialoge([&](QWidget *dialog) {
            if (auto *wahl = qobject_cast<QFileDialog *>(dialog)) {
                EXPECT_EQ(wahl->windowTitle(), QStringLiteral("Hinzufügen..."));
                if (*fall.datei) {
                    testsupport::chooseFile(wahl, gewaehlt);
                } else {
                    wahl->reject();
                }
                // A dialog whose file list is still being read may refuse the first accept: try again.
                return !wahl->isVisible();
            }
            if (dialog->windowTitle() == QStringLiteral("Import DXF")) {
                infogesehen = true;
                dialog->findChild<QPushButton *>()->click();
            }
            return false;
        });
        f->aktion(QStringLiteral("dxfdat"))->trigger();
        EXPECT_TRUE(infogesehen) << fall.name;
        EXPECT_EQ(f->zustand.befehlsmodus, 0) << fall.name << ": the interaction state is reset";
        // The editor's own table keeps its 4 lines and 1 arc: the entry hands the file name to
        // another program and imports nothing itself.
        EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5) << fall.name;
        QFile par(datei(QStringLiteral("par.dat")));
        // The ending is compared without regard to case, so PLAN.DXF is taken and plan.dwg is not.
        // A refused file starts nothing and leaves no par.dat.
        EXPECT_EQ(par.exists(), fall.importiert) << fall.name;
        if (!fall.importiert) {
            EXPECT_TRUE(startliste().isEmpty()) << fall.name;
            continue;
        }
        ASSERT_TRUE(par.open(QIODevice::ReadOnly));
        // par.dat holds the path, a zero byte and a line end. The length 3 is needed because a
        // plain C string would end at the zero byte.
        EXPECT_EQ(par.readAll(), QFile::encodeName(gewaehlt) + QByteArray("\0\r\n", 3)) << fall.name;
        EXPECT_EQ(startliste(), QStringList{QStringLiteral("[\"start\",\"%1load\",\"1\"]").arg(ordner)})
            << fall.name;
    }
}

TEST_F(Form16Fenster, InfoShopAndExampleBoxes) {
    zeige();
    // Finds a button by its exact caption, blanks included, and gives null when there is none.
    const auto knopfmit = [](QWidget *box, const QString &text) {
        for (QPushButton *k : box->findChildren<QPushButton *>())
            if (k->text() == text)
                return k;
        return static_cast<QPushButton *>(nullptr);
    };
    f->zustand.befehlsmodus = 13;
    bedieneDialoge([&](QWidget *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Info"));
        knopfmit(box, QStringLiteral("Exit"))->click();
        return true;
    });
    // trigger returns only when the box has closed, so the state checked next is the final one.
    f->aktion(QStringLiteral("info"))->trigger();
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "the interaction state is reset first";

    bedieneDialoge([&](QWidget *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Shop"));
        // The web button leaves the shop box open, which is why Exit has to follow in the same
        // visit.
        knopfmit(box, QStringLiteral(">    Zum Software Webshop    <"))->click();
        knopfmit(box, QStringLiteral("Exit"))->click();
        return true;
    });
    f->aktion(QStringLiteral("shop"))->trigger();
    // The Info box started nothing, so the only entry in the log is the web page.
    ASSERT_EQ(startliste().size(), 1);
    EXPECT_TRUE(startliste()[0].startsWith(QStringLiteral("[\"open\",\"https://")));

    // Examples: a copy of DEMO.DXF where the save dialog says, then the example work file loaded.
    schreibe(datei(QStringLiteral("DEMO.DXF")), {QStringLiteral("0"), QStringLiteral("EOF")});
    // An example with one line and no arc; the loaded drawing then shows a count of 1 and a width
    // of 10.
    schreibe(werkdatei(QStringLiteral("demo-work.dat")),
             {QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 10"),
              QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 1"),
              QStringLiteral(" 0"), QStringLiteral(" 0")});
    const QString kopie = wurzel.filePath(QStringLiteral("kopie.dxf"));
    // Counts visits to the examples box. The first presses the save button, sets schritt to 1 and
    // returns false, so polling goes on for the file dialog and the question. A second visit would
    // press Exit, and 2 > 1 would end the polling.
    int schritt = 0;
    bedieneDialoge([&](QWidget *box) {
        if (auto *wahl = qobject_cast<QFileDialog *>(box)) {
            testsupport::chooseFile(wahl, kopie);
        } else if (auto *frage = qobject_cast<platform::form100 *>(box)) {
            EXPECT_EQ(frage->windowTitle(), QStringLiteral("Demo"));
            // "Ja" loads the example work file and closes the examples box: nothing more to answer.
            frage->Command1->click();
            return true;
        } else if (box->windowTitle() == QStringLiteral("QUENZEL: Beispiele")) {
            // Queued: the save runs its own dialogs while this one waits.
            QPushButton *k = knopfmit(box, schritt++ == 0 ? QStringLiteral("Speichern als DXF-Datei")
                                                          : QStringLiteral("Exit"));
            // A direct click would not return until the save was over, and the poll, still inside
            // its own call, could not serve the dialogs that the save opens.
            QTimer::singleShot(0, k, &QPushButton::click);
            return schritt > 1;
        }
        return false;
    });
    f->aktion(QStringLiteral("beispiele"))->trigger();
    EXPECT_EQ(lies(kopie), (QStringList{QStringLiteral("0"), QStringLiteral("EOF")}));
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 1"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 10"));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Form16Fenster, StartButtonHidesTheEditorAndLeavesWifDat) {
    zeige();
    fixturzeichnung();
    ausfuehrbar(datei(QStringLiteral("VEL1")));
    // Starting text input clears the mark of a take-over from the layout, which the back button
    // reads.
    f->vonlayout = 1;
    klicke(f->Picture3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->vonlayout, 0);
    const QStringList wif = lies(werkdatei(QStringLiteral("wif.dat")));
    ASSERT_EQ(wif.size(), 2);
    EXPECT_TRUE(wif[0].startsWith(QLatin1Char(' ')));
    EXPECT_GT(wif[0].toLong(), 0);
    EXPECT_EQ(wif[1], QStringLiteral("3.14"));
    const QStringList log = startliste();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("[\"start\",\"%1VEL1\",\"velt\"]").arg(ordner));
    EXPECT_TRUE(QFile::exists(werkdatei(QStringLiteral("top.dat"))));
}

// At the standard size the window holds the enclosing frame without an empty band, and the menu
// bar shows every menu without the overflow button.
TEST_F(Form16Fenster, StandardLayoutFitsTheFrameAndShowsEveryMenu) {
    zeige();
    const QWidget *flaeche = f->centralWidget();
    // The left margin of the frame serves as the measure for the right and bottom margins too.
    const int rand = f->Frame10->x();
    EXPECT_EQ(flaeche->height(), f->Frame10->y() + f->Frame10->height() + rand) << "no band below the frame";
    EXPECT_EQ(flaeche->width(), f->Frame10->x() + f->Frame10->width() + rand) << "no band beside it";
    const QMenuBar *leiste = f->menuBar();
    QStringList titel;
    for (QAction *menue : leiste->actions()) {
        titel << menue->text();
        const QRect r = leiste->actionGeometry(menue);
        EXPECT_FALSE(r.isEmpty()) << menue->text().toStdString();
        EXPECT_LE(r.right(), leiste->width()) << menue->text().toStdString();
    }
    EXPECT_EQ(titel.back(), QStringLiteral("Info/Order"));
    // qt_menubar_ext_button is the object name Qt gives the button that takes the menus that do
    // not fit. Only its being hidden is required, not its absence.
    for (const QWidget *knopf : leiste->findChildren<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
        EXPECT_FALSE(knopf->isVisible()) << "no overflow button";
}

// A fast double click: the second press arrives while the hand-over runs (queued behind the first
// click's pause, or after the window is hidden). It starts nothing; the window shown again takes
// clicks as before.
TEST_F(Form16Fenster, SecondClickDuringAHandOverStartsNothing) {
    zeige();
    ausfuehrbar(datei(QStringLiteral("VEL1")));
    ausfuehrbar(datei(QStringLiteral("VEL2b")));
    // A full click and then, without running events in between, the second press as Qt reports it
    // in a double click. It therefore arrives while the first hand-over is still in effect.
    const auto doppelklick = [](QWidget *knopf) {
        klicke(knopf);
        const QPointF mitte(knopf->width() / 2.0, knopf->height() / 2.0);
        QMouseEvent zweiter(QEvent::MouseButtonDblClick, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(knopf, &zweiter);
    };
    doppelklick(f->Picture3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(startliste().size(), 1) << "one text input";
    // The lock covers both start buttons: with the window hidden by the text input, the back
    // button starts nothing either.
    klicke(f->Picture4);
    EXPECT_EQ(startliste().size(), 1) << "nor the back button while hidden";

    f->show();
    // Showing the window again lifts the lock, and the double click on the back button adds one
    // entry, from 1 to 2.
    doppelklick(f->Picture4);
    EXPECT_EQ(startliste().size(), 2) << "shown again, the back button starts once";
    EXPECT_TRUE(meldungen.empty());
}

// A failed start is no hand-over: the next click tries again.
TEST_F(Form16Fenster, ClickAfterAFailedStartTriesAgain) {
    zeige();
    // No VEL1 is in the folder yet, so this start fails and the window stays. Had it locked the
    // button like a hand-over that succeeded, the click after the program is put in place would do
    // nothing.
    klicke(f->Picture3);
    EXPECT_TRUE(f->isVisible());
    ausfuehrbar(datei(QStringLiteral("VEL1")));
    klicke(f->Picture3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(startliste().size(), 1);
}

TEST_F(Form16Fenster, FirstStartCreatesAMissingWorkFolder) {
    // SetUp has already made the folder, so it has to go before Form_Load can show that it creates
    // it.
    ASSERT_TRUE(QDir(ordner + QStringLiteral("workfiles")).removeRecursively());
    ASSERT_TRUE(f->Form_Load({QStringLiteral("velt")}));
    EXPECT_TRUE(QDir(ordner + QStringLiteral("workfiles")).exists());
    zeige();
    ausfuehrbar(datei(QStringLiteral("VEL1")));
    klicke(f->Picture3);
    // value(1) gives an empty string when the file is short or absent, so the check fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("3.14"))
        << "the hand-over finds its folder";
}

TEST_F(Form16Fenster, MissingProgramKeepsTheEditorVisibleWithItsDrawing) {
    zeige();
    fixturzeichnung();
    f->Picture9_Click();
    // Neither program exists. The two buttons report different texts, in the order of the clicks.
    klicke(f->Picture3);
    klicke(f->Picture4);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5);
    EXPECT_TRUE(farbebei(50, 0, farbe(0)));
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("EXE - Datei nicht gefunden !"));
    EXPECT_EQ(meldungen[1].text, QStringLiteral("File access error !"));
    for (const Meldung &m : meldungen) {
        EXPECT_EQ(m.titel, QStringLiteral("Error"));
        EXPECT_EQ(m.symbol, platform::MessageIcon::critical);
    }
    EXPECT_EQ(programmenden, 0);
    // The code goes into wif.dat only when a program was really started. If it were left there by
    // a failed start, the next newornot would take it for a hand-over.
    EXPECT_NE(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("3.14"));
}

TEST_F(Form16Fenster, BackButtonGoesToTheLayoutOnlyAfterATakeOver) {
    zeige();
    ausfuehrbar(datei(QStringLiteral("VEL1")));
    ausfuehrbar(datei(QStringLiteral("VEL2b")));
    struct Fall {
        const char *name;
        QStringList wif;
        int16_t vonlayout;
        const char *programm;
        const char *argument;
    };
    const std::vector<Fall> faelle = {
        {"after a take-over", {QStringLiteral(" 5"), QStringLiteral("0")}, 1, "VEL2b", "velt3"},
        {"without a take-over", {QStringLiteral(" 5"), QStringLiteral("0")}, 0, "VEL1", "velt"},
        {"wif.dat empty", {}, 1, "VEL1", "velt"},
        {"code still waiting", {QStringLiteral(" 5"), QStringLiteral("3.14")}, 1, "VEL1", "velt"},
    };
    for (const Fall &fall : faelle) {
        // The log, wif.dat and the hidden window are left over from the previous case, so each is
        // set up again before the click.
        QFile::remove(datei(QStringLiteral("start.log")));
        schreibe(werkdatei(QStringLiteral("wif.dat")), fall.wif);
        f->vonlayout = fall.vonlayout;
        f->show();
        klicke(f->Picture4);
        EXPECT_FALSE(f->isVisible()) << fall.name;
        // Only the start of the layout uses up the mark; going to VEL1 with the back button leaves
        // vonlayout as it was.
        EXPECT_EQ(f->vonlayout, std::string(fall.programm) == "VEL2b" ? 0 : fall.vonlayout) << fall.name;
        EXPECT_EQ(f->radaktiv, 0) << fall.name << ": the wheel hook is removed";
        EXPECT_EQ(startliste().value(0),
                  QStringLiteral("[\"start\",\"%1%2\",\"%3\"]")
                      .arg(ordner, QLatin1String(fall.programm), QLatin1String(fall.argument)))
            << fall.name;
        EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("3.14")) << fall.name;
    }
}

TEST_F(Form16Fenster, NewornotReadsTheCodeByValue) {
    struct Fall {
        const char *name;
        QStringList wif;
        int16_t nort;
        const char *zeile2danach;
    };
    const std::vector<Fall> faelle = {
        {"3.14", {QStringLiteral(" 1234"), QStringLiteral("3.14")}, 1, "0"},
        {"leading blank, trailing zero", {QStringLiteral(" 1234"), QStringLiteral(" 3.140")}, 1, "0"},
        {"3.15", {QStringLiteral(" 1234"), QStringLiteral("3.15")}, 1, "0"},
        {"0", {QStringLiteral(" 1234"), QStringLiteral("0")}, 3, "0"},
        {"3.141", {QStringLiteral(" 1234"), QStringLiteral("3.141")}, 3, "3.141"},
        {"empty", {}, 0, ""},
    };
    for (const Fall &fall : faelle) {
        schreibe(werkdatei(QStringLiteral("wif.dat")), fall.wif);
        // -1 is none of the expected results, so a call that sets nothing is noticed.
        int16_t nort = -1;
        f->newornot(nort);
        EXPECT_EQ(nort, fall.nort) << fall.name;
        const QStringList danach = lies(werkdatei(QStringLiteral("wif.dat")));
        EXPECT_EQ(danach.value(1), QString::fromUtf8(fall.zeile2danach)) << fall.name;
        if (!fall.wif.isEmpty()) {
            EXPECT_EQ(danach.value(0), QStringLiteral(" 1234")) << fall.name << ": line 1 as read";
        }
    }
    // A missing file counts as an empty one and is created on the way.
    QFile::remove(werkdatei(QStringLiteral("wif.dat")));
    int16_t nort = -1;
    f->newornot(nort);
    EXPECT_EQ(nort, 0);
    // The reading call has a side effect on disk, which later steps can rely on.
    EXPECT_TRUE(QFile::exists(werkdatei(QStringLiteral("wif.dat"))));
}

TEST_F(Form16Fenster, ExitPathsAskAndEndOnlyOnTheirAnswer) {
    zeige();
    // orgdim.dat serves as a marker: the exit clean-up deletes it, so its presence shows that no
    // exit took place.
    const QString orgdim = werkdatei(QStringLiteral("orgdim.dat"));
    schreibe(orgdim, {QStringLiteral("1")});
    // An armed command makes visible that the exit path resets the state before it asks, even when
    // the answer is N.
    f->zustand.befehlsmodus = 131;
    antworte(QStringLiteral("N"));
    klicke(f->Picture10);
    EXPECT_EQ(programmenden, 0);
    EXPECT_EQ(platform::frage().fragetitel, QStringLiteral("QUENZEL"));
    EXPECT_EQ(platform::frage().fragetext, QStringLiteral("Exit ?"));
    EXPECT_EQ(f->zustand.befehlsmodus, 0) << "breaks ran first";
    EXPECT_TRUE(QFile::exists(orgdim));

    antworte(QStringLiteral("N"));
    // close() returns false when the window declines, so the caller can tell a kept window from a
    // closed one.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible()) << "closing answered N keeps the window";
    EXPECT_EQ(programmenden, 0);

    antworte(QStringLiteral("J"));
    f->aktion(QStringLiteral("beende"))->trigger();
    // The program's end is replaced by a counter in SetUp, which lets the test go on and see that
    // it was reached exactly once.
    EXPECT_EQ(programmenden, 1);
    EXPECT_FALSE(QFile::exists(orgdim)) << "the exit clean-up ran";
    EXPECT_TRUE(QFile::exists(werkdatei(QStringLiteral("top.dat")))) << "the exit button stores the position";
    EXPECT_EQ(f->radaktiv, 0);
}

TEST_F(Form16Fenster, ClosingAnsweredYesEndsWithoutStoringThePosition) {
    zeige();
    antworte(QStringLiteral("J"));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(programmenden, 1);
    // Unlike the exit button and the menu entry, closing skips top.dat.
    EXPECT_FALSE(QFile::exists(werkdatei(QStringLiteral("top.dat"))));
}

// Every exit path asks first; the buttons end only on "J", closing and the pressed-image holder on
// anything but "N"; only the exit button and the menu entry store the window position.
TEST_F(Form16Fenster, EachExitPathEndsOnItsAnswerAndStoresThePositionOnlyFromTheExitCommands) {
    struct Fall {
        const char *name;
        std::function<void(editorwindow::Form16 &)> ausloeser;
        const char *antwort;
        bool endet;
        bool position;
    };
    const auto knopf = [](editorwindow::Form16 &w) { klicke(w.Picture10); };
    const auto menue = [](editorwindow::Form16 &w) { w.aktion(QStringLiteral("beende"))->trigger(); };
    const auto schliessen = [](editorwindow::Form16 &w) { w.close(); };
    const auto bildhalter = [](editorwindow::Form16 &w) { w.Picture5_Click(); };
    const std::vector<Fall> faelle = {
        {"exit button, J", knopf, "J", true, true},
        {"exit button, N", knopf, "N", false, false},
        {"menu Exit, J", menue, "J", true, true},
        {"menu Exit, N", menue, "N", false, false},
        {"close box, J", schliessen, "J", true, false},
        {"close box, N", schliessen, "N", false, false},
        {"pressed-image holder, J", bildhalter, "J", true, false},
        {"pressed-image holder, N", bildhalter, "N", false, false},
    };
    const QString orgdim = werkdatei(QStringLiteral("orgdim.dat"));
    const QString top = werkdatei(QStringLiteral("top.dat"));
    for (const Fall &fall : faelle) {
        // A case answered with J has ended its window, so each case gets a new one. The new window
        // is built before the assignment destroys the old one, so both exist for a moment.
        f = std::make_unique<editorwindow::Form16>();
        // SetUp set the folder and the end routine only on the first window; a new one needs both
        // again before it is shown.
        f->programmordner = ordner.toStdString();
        programmenden = 0;
        f->programmende = [this] { ++programmenden; };
        zeige();
        // An earlier case may have stored the position, and an earlier J has deleted orgdim.dat;
        // both files are put back to a known state.
        QFile::remove(top);
        schreibe(orgdim, {QStringLiteral("1")});
        f->zustand.befehlsmodus = 131;
        // Clears the last question, so that title and text below prove that this case asked for
        // itself.
        platform::frage() = {};
        antworte(QString::fromUtf8(fall.antwort));
        fall.ausloeser(*f);
        EXPECT_EQ(platform::frage().fragetitel, QStringLiteral("QUENZEL")) << fall.name;
        EXPECT_EQ(platform::frage().fragetext, QStringLiteral("Exit ?")) << fall.name;
        EXPECT_EQ(f->zustand.befehlsmodus, 0) << fall.name << ": breaks ran before the question";
        EXPECT_EQ(programmenden, fall.endet ? 1 : 0) << fall.name;
        EXPECT_EQ(QFile::exists(orgdim), !fall.endet) << fall.name << ": the exit clean-up";
        EXPECT_EQ(QFile::exists(top), fall.position) << fall.name << ": the window position";
        // The wheel hook goes only with a real exit; after N the window has to keep zooming.
        EXPECT_EQ(f->radaktiv, fall.endet ? 0 : 1) << fall.name << ": the wheel hook";
    }
}

TEST_F(Form16Fenster, LayoutSwitchWithASmallWorkAreaChangesNothing) {
    zeige();
    const QRect bild = f->Bild1->geometry();
    const QRect rahmen = f->Frame2->geometry();
    const QSize groesse = f->size();
    // The switch changes its state even when there is no room for the large layout; only the
    // geometry stays. A check of grossfenster alone therefore does not tell whether anything was
    // resized.
    klicke(f->Picture18);
    EXPECT_EQ(f->grossfenster, 1);
    EXPECT_EQ(f->Bild1->geometry(), bild);
    EXPECT_EQ(f->size(), groesse);
    klicke(f->Picture18);
    EXPECT_EQ(f->grossfenster, 0);
    EXPECT_EQ(f->Bild1->geometry(), bild);
    EXPECT_EQ(f->Frame2->geometry(), rahmen);
    // After both switches the drawing box still measures 639 by 479 units, the scale that the view
    // conversion works with.
    EXPECT_EQ(f->Bild1->scaleWidth(), 639);
    EXPECT_EQ(f->Bild1->scaleHeight(), 479);
}

} // namespace

namespace {

// Merge runs through the window: grey progress in Label7, the window disabled while it runs, the
// counts in wert1 and wert2 afterwards.
TEST_F(Form16Fenster, MergeShowsItsProgressInLabel7AndTheCounts) {
    zeige();
    // The two halves of the merge display, locking and progress, are first tried on their own, and
    // the window is unlocked again before the merge does the same.
    f->setzeFensterAktiv(false);
    EXPECT_FALSE(f->menuBar()->isEnabled());
    EXPECT_FALSE(f->centralWidget()->isEnabled());
    f->zeigeFortschritt("Schritt");
    EXPECT_TRUE(f->Label7->isVisible());
    EXPECT_EQ(f->Label7->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    f->setzeFensterAktiv(true);

    Elementtabelle &t = f->modell().tabelle;
    // Lower left corners of two squares with side 10. They overlap from 5 to 10 in both
    // directions.
    const double ecken[2][2] = {{0, 0}, {5, 5}};
    for (int16_t o = 0; o < 2; ++o) {
        const double x = ecken[o][0], y = ecken[o][1];
        const double p[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        for (int k = 0; k < 4; ++k) {
            Linie l;
            l.x1 = p[k][0], l.y1 = p[k][1], l.x2 = p[k + 1][0], l.y2 = p[k + 1][1];
            l.objekt = static_cast<int16_t>(o + 1);
            ASSERT_TRUE(haengelinie(t, l));
        }
    }
    // The merge works on a drawing whose state has been kept, as it is when a command runs.
    undosave(f->modell());
    // This test program lies outside the program folder.
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    editorops::Objektwahl wahl{1, 2, 0};
    const bool verschmolzen = editorops::verschmelzen(f->modell(), wahl);
    // The library path is reset before the assertion, which would leave the test at once on a
    // failed merge and let later tests run with this path.
    geomlib::setzebibliothek("");
    ASSERT_TRUE(verschmolzen);
    // The label keeps its last text after it is hidden, so the final step can still be read here.
    EXPECT_EQ(f->Label7->text(),
              QStringLiteral("Verschmelzen.......bitte warten...............>>> Schritt  10/10"));
    EXPECT_FALSE(f->Label7->isVisible());
    EXPECT_TRUE(f->centralWidget()->isEnabled());
    EXPECT_TRUE(f->menuBar()->isEnabled());
    // The outline of the two overlapping squares has 8 corners: 3 of each square and the 2 points
    // where the sides cross. So 8 lines are left of the original 8, and no arc.
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 8"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 0"));
    EXPECT_TRUE(meldungen.empty());
}

// Counts the paints of one widget.
class Malzaehler : public QObject {
  public:
    int anzahl = 0;

  protected:
    bool eventFilter(QObject *, QEvent *ereignis) override {
        if (ereignis->type() == QEvent::Paint)
            ++anzahl;
        // false passes the event on, so the label still paints itself and the count does not
        // disturb what it measures.
        return false;
    }
};

TEST_F(Form16Fenster, ProgressLinesKeepTheLastTextOfABurstAndLetEventsThroughAfterAPause) {
    zeige();
    struct Zeile {
        const char *name;
        QLabel *label;
        std::function<void(const std::string &)> zeige;
    };
    // The three progress lines share the same limit, each tried through its own method and label.
    const Zeile zeilen[] = {{"Label7", f->Label7, [this](const std::string &s) { f->zeigeFortschritt(s); }},
                            {"Label16", f->Label16, [this](const std::string &s) { f->zeigeStatus(s); }},
                            {"Label112", f->Label112, [this](const std::string &s) { f->zeigeStegzaehler(s); }}};
    for (const Zeile &z : zeilen) {
        SCOPED_TRACE(z.name);
        // Longer than the 40 ms between paints, so the first line of the burst is due at once.
        warte(60);
        Malzaehler maler;
        z.label->installEventFilter(&maler);
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 1; i <= 2000; ++i)
            z.zeige("Schritt " + std::to_string(i));
        const qint64 dauer = uhr.elapsed();
        // Painted at once for the first line and then at most every 40 ms, not for every line.
        EXPECT_GE(maler.anzahl, 1);
        // A burst of 100 ms, for example, may paint 100 / 40 + 2 = 4 times: once at the start,
        // twice for the full intervals, and once more for rounding.
        EXPECT_LE(maler.anzahl, dauer / 40 + 2);
        // The text is set on each call even when the paint is left out, so the last line of a
        // burst is not lost.
        EXPECT_EQ(z.label->text(), QStringLiteral("Schritt 2000"));
        EXPECT_TRUE(z.label->isVisible());

        // After a pause the next line is painted at once.
        warte(60);
        // The paint counted next has to happen inside the call itself; no events are run between
        // the call and the check.
        const int vorher = maler.anzahl;
        z.zeige("Ende");
        EXPECT_EQ(maler.anzahl, vorher + 1);
        z.label->removeEventFilter(&maler);
    }

    // The merge's progress line lets waiting events through when it paints.
    bool durch = false;
    // Queued but not yet run: the flag turns true only when someone handles events.
    QTimer::singleShot(0, f.get(), [&durch] { durch = true; });
    QElapsedTimer uhr;
    uhr.start();
    // Waits without handling events. warte would run the timer itself and set the flag before
    // zeigeFortschritt is called. 45 ms is just past the 40 ms limit, so the next line paints.
    while (uhr.elapsed() < 45)
        ;
    f->zeigeFortschritt("weiter");
    EXPECT_TRUE(durch);
}
} // namespace
