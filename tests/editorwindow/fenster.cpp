// Fixture of the window tests.
#include "fenster.h"

#include "arbeitsdatei.h"
#include "form100.h"
#include "programfolder.h"
#include "zev2.h"

#include "palette.h"
#include "picturebox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace fenstertest {

using namespace editormodel;

// Gives a window test its own temporary program folder with a main window in it, and takes both
// down again. SetUp redirects the folder, records message boxes and points the launch log into the
// folder before Form16 is built; TearDown destroys the window before it undoes these settings. In
// between, tests show the window with zeige, act through klicke or a queued antworte, and read the
// results from files, recorded messages or the pixels of Bild1.
void Fenster::SetUp() {
    ASSERT_TRUE(wurzel.isValid());
    // datei and werkdatei append names directly, so the trailing slash is required.
    ordner = wurzel.path() + QStringLiteral("/Programm ordner/");
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("workfiles")));
    programfolder::overrideForTests(ordner.toStdString());
    platform::setMessageRecorder([this](platform::MessageIcon s, const QString &t, const QString &x) {
        meldungen.push_back({s, t, x});
    });
    qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(datei(QStringLiteral("start.log"))));
    f = std::make_unique<editorwindow::Form16>();
    f->programmordner = ordner.toStdString();
    f->programmende = [this] { ++programmenden; };
}

void Fenster::TearDown() {
    f.reset();
    // Runs what is still queued while the recorder and the folder override are in place.
    warte(0);
    platform::setMessageRecorder({});
    programfolder::overrideForTests({});
    qunsetenv("QUENZEL_LAUNCH_LOG");
}

void Fenster::zeige() {
    f->show();
    // Label7 becoming visible is the sign that the first paint ran. The loop waits at most 100
    // times 5 ms, about half a second.
    for (int i = 0; i < 100 && !f->Label7->isVisible(); ++i)
        warte(5);
    ASSERT_TRUE(f->Label7->isVisible()) << "the first paint did not run";
}

void Fenster::warte(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    // The time is checked after the pass, so warte(0) still handles events once.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (uhr.elapsed() < ms);
}

void Fenster::antworte(const QString &antwort) {
    // Has to be called before the command that asks: the box blocks its caller in an event loop of
    // its own, and the zero timer fires inside that loop. Running events in between would fire it
    // too early, with no box to find. Any answer other than "J" presses Command3.
    QTimer::singleShot(0, [antwort] {
        auto *box = qobject_cast<platform::form100 *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no question box";
        if (antwort == QStringLiteral("J"))
            box->Command1->click();
        else
            box->Command3->click();
    });
}

void Fenster::klicke(QWidget *knopf) {
    const QPointF mitte(knopf->width() / 2.0, knopf->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the handlers of press and release have run when klicke
    // returns.
    QApplication::sendEvent(knopf, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(knopf, &los);
}

void Fenster::schreibe(const QString &pfad, const QStringList &zeilen) const {
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    for (const QString &z : zeilen)
        datei.write(z.toLatin1() + "\r\n");
}

QStringList Fenster::lies(const QString &pfad) const {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // The CRLF after the last line yields one empty entry at the end, which is dropped:
    // "a\r\nb\r\n" becomes a, b. An empty file and a missing one both give an empty list.
    QStringList zeilen = QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"));
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.pop_back();
    return zeilen;
}

QStringList Fenster::startliste() const {
    QFile log(datei(QStringLiteral("start.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void Fenster::fixturzeichnung() {
    Elementtabelle &t = f->modell().tabelle;
    // The first corner is repeated at the end, so side i simply runs from corner i to i + 1.
    const double ecken[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        Linie l;
        l.x1 = ecken[i][0], l.y1 = ecken[i][1], l.x2 = ecken[i + 1][0], l.y2 = ecken[i + 1][1];
        l.objekt = 1;
        ASSERT_TRUE(haengelinie(t, l));
    }
    Bogen b;
    // The lower half circle spans y from 150 - 30 = 120 up to its ends at 150, so the whole
    // fixture measures 100 by 150.
    b.mx = 50, b.my = 150, b.radius = 30, b.startwinkel = 180, b.endwinkel = 360, b.objekt = 2, b.kontur = 1;
    ASSERT_TRUE(haengebogen(t, b));
}

void Fenster::bedienbarmit(const Elementtabelle &vorher) {
    EXPECT_TRUE(f->menuBar()->isEnabled());
    EXPECT_TRUE(f->Bild1->isEnabled());
    EXPECT_TRUE(f->Command1->isEnabled());
    // Saving asks a question, so the answer is queued first. vorher has to be a copy made before
    // the failed command; it is written by the same routine to a second file and compared line by
    // line.
    antworte(QStringLiteral("J"));
    f->Command1_Click();
    ASSERT_TRUE(schreibeworks(vorher, datei(QStringLiteral("vorher.dat")).toStdString()));
    const QStringList gespeichert = lies(werkdatei(QStringLiteral("works.dat")));
    EXPECT_FALSE(gespeichert.isEmpty()) << "saved";
    const QStringList erwartet = lies(datei(QStringLiteral("vorher.dat")));
    EXPECT_EQ(gespeichert.size(), erwartet.size());
    for (qsizetype i = 0; i < std::min(gespeichert.size(), erwartet.size()); ++i)
        EXPECT_EQ(gespeichert[i].toStdString(), erwartet[i].toStdString()) << "line " << i + 1;
}

bool Fenster::farbebei(double wx, double wy, const QColor &farbe, int umkreis) const {
    // ersatz2 works through addresses, so the view is copied here and the point comes by value.
    Sichtfenster s = f->modell().sichtfenster;
    double px = 0, py = 0;
    ersatz2(&px, &py, &wx, &wy, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
    const QPointF pixel = f->Bild1->toPixels(px, py);
    const QImage &bild = f->Bild1->image();
    // Looks for an exact colour match in a square of 2 * umkreis + 1 pixels a side; positions off
    // the image are skipped. With umkreis 0 only the one pixel counts.
    for (int dy = -umkreis; dy <= umkreis; ++dy)
        for (int dx = -umkreis; dx <= umkreis; ++dx) {
            const QPoint p(static_cast<int>(std::lround(pixel.x())) + dx,
                           static_cast<int>(std::lround(pixel.y())) + dy);
            if (bild.rect().contains(p) && bild.pixelColor(p) == farbe)
                return true;
        }
    return false;
}

} // namespace fenstertest
