// The bridge editor's window, offscreen: captions, the first activation, a bridge drawn into "O" by
// mouse events of the drawing box, the character scroll bar, and the ways out with their work files
// and program starts.
#include "form16.h"

#include "messagebox.h"
#include "picturebox.h"
#include "programfolder.h"
#include "workfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using namespace bridges;

// Adds one closed contour. Every corner after the first gives a line start and a line end, and the
// contour end returns to the first corner. So n corners make 2n points: 8 for a rectangle, and 16
// for the "O" with its two rings, the number the tests check.
void ring(std::vector<Konturpunkt>& p, std::vector<std::pair<double, double>> ecken) {
    p.push_back({ecken[0].first, ecken[0].second, tground::konturanfang});
    for (std::size_t i = 1; i < ecken.size(); ++i) {
        p.push_back({ecken[i - 1].first, ecken[i - 1].second, tground::linienanfang});
        p.push_back({ecken[i].first, ecken[i].second, tground::linienende});
    }
    p.push_back({ecken[0].first, ecken[0].second, tground::konturende});
}

// Gives each test a temporary program folder with its own work files. Messages and program starts
// are recorded instead of shown or carried out, and the window is made later by oeffne, so a test
// can first change files or put programs in place.
class Fenster : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(wurzel.isValid());
        ordner = wurzel.path() + QStringLiteral("/");
        ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("workfiles")));
        programfolder::overrideForTests(ordner.toStdString());
        // Messages are collected as "title | text" in the order they come. Without the recorder a
        // message box would wait for a user.
        platform::setMessageRecorder([this](platform::MessageIcon, const QString& titel, const QString& text) {
            meldungen.push_back((titel + QStringLiteral(" | ") + text).toStdString());
        });
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(ordner + QStringLiteral("start.log")));
        tground::Datei d;
        d.text = "O I";
        std::vector<Konturpunkt> o, i;
        ring(o, {{0, 0}, {100, 0}, {100, 140}, {0, 140}});
        // The inner ring runs the other way round than the outer one and forms the hole of the
        // "O".
        ring(o, {{20, 20}, {20, 120}, {80, 120}, {80, 20}});
        ring(i, {{0, 0}, {20, 0}, {20, 140}, {0, 140}});
        // The three blocks follow the text "O I"; the blank has a block too, but no outline.
        d.bloecke = {{"O", 120, 0, 0, 100, 140, o, {}}, {" ", 60, 0, 0, 0, 0, {}, {}}, {"I", 40, 0, 0, 20, 140, i, {}}};
        tground::schreibe(werk("tground.dat"), d, true);
        schreibe("stegm.dat", " 73\r\n 0\r\n 79\r\n 0\r\n10000\r\n\r\n");
        schreibe("workfile.zkt", "DejaVu Sans\r\nO I\r\n0\r\n1\r\n 1\r\n");
        schreibe("wif.dat", " 77\r\n3.14\r\n");
    }
    // The window goes first, while the recorder and the program folder still apply, because
    // closing it may report something or use the work files. Only then are the global settings put
    // back for the next test.
    void TearDown() override {
        form.reset();
        platform::setMessageRecorder({});
        programfolder::overrideForTests({});
        qunsetenv("QUENZEL_LAUNCH_LOG");
    }

    std::filesystem::path werk(const char* name) const {
        return std::filesystem::path(ordner.toStdString()) / "workfiles" / name;
    }
    // Written without text mode, so the line ends stay exactly as given. The ASSERT leaves just
    // this helper; the calling test goes on.
    void schreibe(const char* name, const std::string& inhalt) {
        QFile f(QString::fromStdString(werk(name).string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt.data(), static_cast<qint64>(inhalt.size()));
    }
    // Puts small executable scripts under the program names, so that the window finds them when it
    // wants to start one. Tests for missing programs simply leave this out.
    void programme(std::initializer_list<const char*> namen) {
        for (const char* name : namen) {
            QFile skript(ordner + QString::fromLatin1(name));
            ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
            skript.write("#!/bin/sh\n");
            skript.close();
            skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    // An empty result also covers the case that no log was written, that is, nothing has been
    // started.
    std::string log() const {
        QFile f(ordner + QStringLiteral("start.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // Runs the event loop until the condition holds, for ten seconds at most. The condition is
    // asked once more at the end, so the result shows the state on return and not just that time
    // ran out.
    static bool bis(const std::function<bool()>& bedingung) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung() && uhr.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return bedingung();
    }
    // The first character is loaded while events are being processed, not by show() itself, so the
    // helper waits until the "O" appears. A second call replaces the earlier window.
    void oeffne() {
        form = std::make_unique<Form16>();
        form->show();
        ASSERT_TRUE(bis([this] { return form->Text2->text() == QStringLiteral("O"); }));
    }
    // A click at a world point through the drawing box's own signals.
    void klick(double wx, double wy, int button = platform::PictureBox::kLeftButton) {
        // The signals are emitted directly, past the handling of real mouse events. Two calls in a
        // row therefore both count, where druecke needs a pause in between.
        double px = 0, py = 0;
        inBild(form->editor(), wx, wy, px, py);
        emit form->Bild1->mouseDown(button, 0, px, py);
        emit form->Bild1->mouseUp(button, 0, px, py);
    }

    QTemporaryDir wurzel;
    QString ordner;
    std::vector<std::string> meldungen;
    std::unique_ptr<Form16> form;
};

// The pixel checked for the outline lies on the left edge of the "O". A view 168 high in the box's
// 4:3 shape is 224 wide, which leaves (224 - 100) / 2 = 62 beside the 100 wide character; 84 is
// half the height.
TEST_F(Fenster, CaptionsAndFirstActivation) {
    oeffne();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Haltestege"));
    EXPECT_EQ(form->width(), 981);
    EXPECT_EQ(form->height(), 733);
    EXPECT_EQ(form->Frame3->title(), QStringLiteral("Zeichen"));
    EXPECT_EQ(form->Frame1->title(), QStringLiteral("Ausrichtung des Haltestegs"));
    EXPECT_EQ(form->Frame5->title(), QStringLiteral("Haltesteg zeichnen"));
    EXPECT_EQ(form->Frame2->title(), QStringLiteral("Haltesteg bearbeiten"));
    EXPECT_EQ(form->Option1->text(), QStringLiteral("M - Mitte"));
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_EQ(form->Option3->text(), QStringLiteral("L - Links"));
    EXPECT_EQ(form->Option2->text(), QStringLiteral("R - Rechts"));
    EXPECT_EQ(form->Pic1->toolTip(), QStringLiteral("2 Punkte - Frei"));
    EXPECT_EQ(form->Pic2->toolTip(), QStringLiteral("2 Punkte - Horizontal"));
    EXPECT_EQ(form->Pic3->toolTip(), QStringLiteral("2 Punkte - Vertikal"));
    EXPECT_EQ(form->Command10->text(), QStringLiteral("Löschen"));
    EXPECT_EQ(form->Command6->text(), QStringLiteral("Alles löschen"));
    EXPECT_EQ(form->Command4->text(), QStringLiteral("Ausrichtung tauschen"));
    EXPECT_EQ(form->Command7->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(form->Command9->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Anzahl Stege:"));
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 0"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Endpunktfang bei Ausrichtung des Haltestegs Links/Rechts"));
    EXPECT_EQ(form->sendw->text(), QStringLiteral("Exit"));
    EXPECT_EQ(form->Text1->toPlainText(), QStringLiteral("O I"));
    EXPECT_EQ(form->HScroll2->minimum(), 1);
    EXPECT_EQ(form->HScroll2->maximum(), 2) << "the blank has no position";
    // The work file takes its name from the font in workfile.zkt, without the blank.
    EXPECT_TRUE(std::filesystem::exists(werk("DejaVuSans1.96")));
    // The outline is drawn in black.
    EXPECT_EQ(form->Bild1->image().pixelColor(form->Bild1->toPixels(640.0 * 62 / 224, 480.0 * 84 / 168).toPoint()),
              QColor(Qt::black));
    // The pictures act like the option buttons: this one selects left, Picture9 goes back to the
    // middle.
    form->Picture6->click();
    EXPECT_TRUE(form->Option3->isChecked());
    form->Picture9->click();
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Fenster, BridgeDrawnByMouseGoesOnToTheLayout) {
    // Without this program the way to the layout would end in an error message and the window
    // would stay.
    programme({"VEL2b"});
    oeffne();
    form->Pic1->click();
    EXPECT_TRUE(form->Pic1->isChecked());
    // Esc during the rubber band: nothing is stored and the mode ends.
    klick(-10, 100);
    // Moving after the first point draws the rubber band, which gives Esc something to take away.
    emit form->Bild1->mouseMove(0, 0, 300, 200);
    EXPECT_EQ(form->editor().gummiband.gezeichnet, 2);
    // 27 is the key code of Esc.
    form->Form_KeyDown(27);
    EXPECT_EQ(form->editor().stegmodus, ruhe);
    EXPECT_EQ(form->editor().gummiband.gezeichnet, 0);
    EXPECT_FALSE(form->Pic1->isChecked());
    // A click in the idle mode must not count as the second point of the bridge that was broken
    // off.
    klick(30, 100);
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 0"));

    form->Pic1->click();
    // The two points lie left of the "O" and inside its hole. The line at height 70 crosses the
    // left stroke, which reaches from x = 0 to 20, and thus meets the outline twice.
    klick(-10, 70);
    klick(30, 70);
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 1"));
    EXPECT_TRUE(meldungen.empty());
    // Through the scroll bar to "I" and back: the bridge was written into tground.dat on the way.
    form->HScroll2->setValue(2);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("I"));
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 0"));
    // Read from the file and not from the editor: changing the character must already have saved
    // the bridge with the "O", the first block.
    EXPECT_EQ(tground::lese(werk("tground.dat")).bloecke[0].stege.size(), 1u);
    form->HScroll2->setValue(1);
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 1"));
    form->Bild2->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(form->beendet());
    // The log shows the program and its argument, so this checks that VEL2b was started with
    // "velt".
    EXPECT_NE(log().find("VEL2b\",\"velt\"]"), std::string::npos) << log();
    EXPECT_EQ(workfile::readAllLines(werk("DejaVuSans1.96")).size(), 256u + 5);
    EXPECT_TRUE(std::filesystem::exists(werk("top.dat")));
}

// None of the programs exists in the temporary folder. All three ways out have to report that and
// leave the window as it is, with no start in the log.
TEST_F(Fenster, MissingProgramsLeaveTheWindowOpen) {
    oeffne();
    form->Bild2->click();
    form->Picture4->click();
    form->sendw->trigger();
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Error | EXE-Datei nicht gefunden!", "Error | VEL1.EXE nicht gefunden !",
                                                   "Error | VEL3.EXE nicht gefunden !"}));
    EXPECT_FALSE(form->beendet());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(log(), "");
}

TEST_F(Fenster, ExitResetsWifAndWakesTheEditorEvenWhenClosedWithoutWif) {
    programme({"VEL3", "VEL1"});
    oeffne();
    form->Picture4->click();
    EXPECT_TRUE(form->beendet());
    EXPECT_NE(log().find("VEL1\",\"velt\"]"), std::string::npos);

    oeffne();
    form->sendw->trigger();
    EXPECT_TRUE(form->beendet());
    // The first line of wif.dat is kept, and the 3.14 from SetUp has become 0.
    EXPECT_EQ(workfile::readAllLines(werk("wif.dat")), (std::vector<std::string>{" 77", "0"}));
    EXPECT_NE(log().find("VEL3\",\"velt\"]"), std::string::npos);

    std::filesystem::remove(werk("wif.dat"));
    // The old log is removed because it already holds a VEL3 start; the entry found below must
    // come from closing this window.
    std::filesystem::remove(ordner.toStdString() + "start.log");
    oeffne();
    form->sendw->trigger();
    EXPECT_FALSE(form->beendet()) << "the menu without wif.dat stays";
    form->close();
    EXPECT_TRUE(form->beendet()) << "closing wakes the editor all the same";
    EXPECT_NE(log().find("VEL3\",\"velt\"]"), std::string::npos);

    // A wif.dat the editor cannot read either (one garbage line) is like none: closing still
    // wakes the editor and the window goes.
    schreibe("wif.dat", "\x01\xff garbage");
    // Cleared again for the same reason, before the case with the unreadable file.
    std::filesystem::remove(ordner.toStdString() + "start.log");
    oeffne();
    form->sendw->trigger();
    EXPECT_FALSE(form->beendet());
    form->close();
    EXPECT_TRUE(form->beendet()) << "the window closes";
    EXPECT_NE(log().find("VEL3\",\"velt\"]"), std::string::npos);
}

// Whatever is wrong with stegm.dat, it costs one message and the shifts, while the text and the
// first character are loaded as usual.
TEST_F(Fenster, RefusedShiftsStillLoadTheTextAndTheFirstCharacter) {
    struct Fall {
        const char* name;
        std::string stegm; // empty: no stegm.dat at all
    };
    const std::vector<Fall> faelle = {
        {"missing", ""},
        {"index out of range", " 300\r\n 5\r\n10000\r\n"},
        {"index beyond an Integer", "1E99\r\n 5\r\n10000\r\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // SetUp has written a valid file and the case before may have left a bad one; both must
        // go, above all for the case without any file.
        std::filesystem::remove(werk("stegm.dat"));
        if (!fall.stegm.empty())
            schreibe("stegm.dat", fall.stegm);
        meldungen.clear();
        oeffne();
        // Exactly one message: the failure is not reported again by the steps that follow.
        EXPECT_EQ(meldungen, std::vector<std::string>{"Error | Dateizugriff  !"});
        EXPECT_EQ(form->Text1->toPlainText(), QStringLiteral("O I"));
        EXPECT_EQ(form->HScroll2->maximum(), 2);
        EXPECT_EQ(form->editor().zeichen, "O");
        EXPECT_EQ(form->editor().konturpunkte.size(), 16u) << "the first character is loaded";
        // The refused file must not leave some shifts behind, so all of them have to be 0.
        for (double v : form->editor().zeichenversatz)
            ASSERT_EQ(v, 0);
        // The outline is drawn.
        EXPECT_EQ(form->Bild1->image().pixelColor(
                      form->Bild1->toPixels(640.0 * 62 / 224, 480.0 * 84 / 168).toPoint()),
                  QColor(Qt::black));
    }
}

// A real mouse button event on the drawing box at a world point.
void druecke(Form16& f, QEvent::Type art, double wx, double wy) {
    double px = 0, py = 0;
    inBild(f.editor(), wx, wy, px, py);
    const QPointF at = f.Bild1->toPixels(px, py);
    // Qt reports the buttons still held after the event. At a release the left button is no longer
    // among them, while at a press and a double click it is.
    const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(art, at, f.Bild1->mapToGlobal(at), Qt::LeftButton, gedrueckt, Qt::NoModifier);
    // sendEvent delivers at once, so the effect can be checked right after the call.
    QApplication::sendEvent(f.Bild1, &e);
}

// Lets the time pass while events go on being processed, so timers such as the repeat of a scroll
// arrow can fire. Unlike bis, it has no condition that ends it early.
void warte(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST_F(Fenster, ADoubleClickAtTheFirstPointCountsOnceAndTheBridgeFollows) {
    oeffne();
    form->Pic1->click();
    // The second press of a double click comes within the click lock: it is dropped.
    druecke(*form, QEvent::MouseButtonPress, -10, 70);
    druecke(*form, QEvent::MouseButtonRelease, -10, 70);
    // Qt sends this event in place of the second press of a double click, so it has to be treated
    // as a press.
    druecke(*form, QEvent::MouseButtonDblClick, -10, 70);
    druecke(*form, QEvent::MouseButtonRelease, -10, 70);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // One click has been accepted. Had the second one counted too, it would have closed the bridge
    // at its own starting point.
    EXPECT_EQ(form->editor().klickzahl, 2) << "waiting for the second point";
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 0"));
    // After the lock the second point is taken and the bridge stored.
    warte(120);
    druecke(*form, QEvent::MouseButtonPress, 30, 70);
    druecke(*form, QEvent::MouseButtonRelease, 30, 70);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 1"));
    // Two single clicks apart from each other both count.
    warte(120);
    // A second bridge at height 40, with a pause before each press that is longer than the lock,
    // so both points are taken.
    druecke(*form, QEvent::MouseButtonPress, -10, 40);
    druecke(*form, QEvent::MouseButtonRelease, -10, 40);
    warte(120);
    druecke(*form, QEvent::MouseButtonPress, 30, 40);
    druecke(*form, QEvent::MouseButtonRelease, 30, 40);
    EXPECT_EQ(form->anzahl->text(), QStringLiteral(" 2"));
}

TEST_F(Fenster, TheScrollArrowStopsWhileALoadErrorIsShownAndTheNameFollowsTheShownCharacter) {
    // The text grows to four characters while the blocks stay the same. Without blanks that gives
    // four positions, enough room for an arrow that wrongly repeats to run on past 2.
    tground::Datei d = tground::lese(werk("tground.dat"));
    d.text = "OIOI";
    tground::schreibe(werk("tground.dat"), d, true);
    oeffne();
    ASSERT_EQ(form->HScroll2->maximum(), 4);
    // The bytes of the valid file are kept here, before it is overwritten, so that it can be put
    // back later.
    const std::string gut = [&] {
        std::ifstream in(werk("tground.dat"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    schreibe("tground.dat", "kaputt\r\n");
    // The message stays up a while, as a box the user has not yet closed; the arrow stays pressed.
    int offen = 0;
    // Replaces the fixture's recorder with one that keeps the call open for 1200 ms and goes on
    // processing events. A repeat of the pressed arrow would then come through while the message
    // is up; `offen` is 0 again once the message has gone.
    platform::setMessageRecorder([&](platform::MessageIcon, const QString& titel, const QString& text) {
        meldungen.push_back((titel + QStringLiteral(" | ") + text).toStdString());
        ++offen;
        warte(1200);
        --offen;
    });
    // Five pixels from the right edge lies on the arrow that steps forward.
    const QPoint pfeil(form->HScroll2->width() - 5, form->HScroll2->height() / 2);
    QMouseEvent druck(QEvent::MouseButtonPress, pfeil, form->HScroll2->mapToGlobal(pfeil), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->HScroll2, &druck);
    ASSERT_TRUE(bis([&] { return !meldungen.empty() && offen == 0; }));
    // The button is still down; this leaves time for a repeat that might start after the message.
    warte(300);
    QMouseEvent los(QEvent::MouseButtonRelease, pfeil, form->HScroll2->mapToGlobal(pfeil), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->HScroll2, &los);
    // A second entry would mean that the arrow had stepped on and failed to load again.
    EXPECT_EQ(meldungen, std::vector<std::string>{"Error | Dateizugriff  !"});
    EXPECT_EQ(form->HScroll2->value(), 2) << "one step, no repeat behind the message";
    EXPECT_EQ(form->Text2->text(), QStringLiteral("I"));
    EXPECT_EQ(form->editor().zeichen, "I");
    // With the file back, the next step shows the character it names.
    schreibe("tground.dat", gut);
    meldungen.clear();
    // The scroll bar goes from 2 to 3, the second "O" in "OIOI". Name, character and outline must
    // agree again after the failed load.
    form->HScroll2->setValue(3);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(form->Text2->text(), QStringLiteral("O"));
    EXPECT_EQ(form->editor().zeichen, "O");
    EXPECT_EQ(form->editor().konturpunkte.size(), 16u);
}

TEST_F(Fenster, ShortTopDatPlacesTheWindowAt200Twips) {
    // One line is too little for a window position, so the default is used.
    schreibe("top.dat", "1\r\n");
    oeffne();
    // 200 / 15 is 13.3, which gives 13 whole pixels.
    EXPECT_EQ(form->pos(), QPoint(13, 13)) << "200 twips at 15 twips per pixel";
}

// Runs the real program as its own process, once without an argument and once with "velt3", which
// merely begins like the right one. Both times it has to end by itself with code 0 and write
// nothing to standard error.
TEST(Start, OnlyTheArgumentVeltStartsTheProgram) {
    for (const QStringList& argumente : {QStringList{}, QStringList{QStringLiteral("velt3")}}) {
        QProcess p;
        p.start(QStringLiteral(VEL1B_PROGRAMM), argumente);
        // A program that opened its window would not end; the wait of ten seconds turns that into
        // a failure.
        ASSERT_TRUE(p.waitForFinished(10000)) << argumente.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardError().isEmpty());
    }
}

} // namespace
