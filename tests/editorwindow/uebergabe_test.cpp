// The hand-over: the start button hides the editor and leaves wif.dat; the lettering files are put in
// place; a second real editor process wakes the hidden one and ends; the woken editor takes the
// lettering over beside the drawing it held, consumes the code and shows the result.
#include "fenster.h"

#include "befehlsfehler.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "workfile.h"

#include "palette.h"
#include "picturebox.h"
#include "windowhandle.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoreApplication>

#include <new>

#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program; seitenfehler copies it for the child
// process.
extern char **environ;

using namespace fenstertest;
using namespace editormodel;

namespace {

// The helpers put the work files and programs of a hand-over into the test's folder, so each test
// can start from a complete set and overwrite the one file it is about.
class Uebergabe : public Fenster {
  protected:
    // Writes a full set of lettering files without bridges. In workrl.dat, "1" introduces a line
    // with its two end points and "2" an arc with centre, radius and two angles in radians; "a"
    // and "e" enclose a character, "n" leads to the next and "s" ends the list. The result is 5
    // lines and 1 arc reaching from x 0 to 35. Call it before replacing a single file, since it
    // rewrites them all.
    void legeSchriftAn() const {
        // The take-over's smoothing passes need the geometry library of the build tree.
        geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
        schreibe(werkdatei(QStringLiteral("c3.dat")),
                 {QStringLiteral(" 1"), QStringLiteral("1"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                  QStringLiteral(" 20"), QStringLiteral(" 20")});
        // The first line is the number of bridges; with 0 no bridge entries follow.
        schreibe(werkdatei(QStringLiteral("hl.dat")), {QStringLiteral(" 0")});
        schreibe(werkdatei(QStringLiteral("orgdim.dat")),
                 {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(" 100")});
        schreibe(werkdatei(QStringLiteral("th.dat")),
                 {QStringLiteral(" 0"), QStringLiteral(" .1"), QStringLiteral(" 9000"), QStringLiteral(" .1"),
                  QStringLiteral(" .01")});
        // Two characters: a square, and a half circle closed by its diameter.
        schreibe(werkdatei(QStringLiteral("workrl.dat")),
                 {QStringLiteral("a"),   QStringLiteral("1"),   QStringLiteral(" 0"),
                  QStringLiteral(" 0"),  QStringLiteral(" 10"), QStringLiteral(" 0"),
                  QStringLiteral("1"),   QStringLiteral(" 10"), QStringLiteral(" 0"),
                  QStringLiteral(" 10"), QStringLiteral(" 10"), QStringLiteral("1"),
                  QStringLiteral(" 10"), QStringLiteral(" 10"), QStringLiteral(" 0"),
                  QStringLiteral(" 10"), QStringLiteral("1"),   QStringLiteral(" 0"),
                  QStringLiteral(" 10"), QStringLiteral(" 0"),  QStringLiteral(" 0"),
                  QStringLiteral("e"),   QStringLiteral("n"),   QStringLiteral("a"),
                  QStringLiteral("2"),   QStringLiteral(" 30"), QStringLiteral(" 5"),
                  QStringLiteral(" 5"),  QStringLiteral(" 0"),  QStringLiteral(" 3.14159265358979"),
                  QStringLiteral("1"),   QStringLiteral(" 25"), QStringLiteral(" 5"),
                  QStringLiteral(" 35"), QStringLiteral(" 5"),  QStringLiteral("e"),
                  QStringLiteral("s")});
    }
    // The real editor program with its library, and a stand-in for the text input its start button
    // starts.
    void legeProgrammeAn() const {
        // A failed ASSERT leaves this helper but not the calling test, so callers check
        // HasFatalFailure() afterwards.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEL3_PROGRAMM), datei(QStringLiteral("VEL3"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV2_BIBLIOTHEK), datei(QStringLiteral("libzev2.so"))));
        QFile(datei(QStringLiteral("VEL3"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The script has no commands and ends at once, which is enough for the start button to
        // find a program it can run.
        schreibe(datei(QStringLiteral("VEL1")), {QStringLiteral("#!/bin/sh")});
        QFile(datei(QStringLiteral("VEL1"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Counts exact matches with one palette colour, so the tests can tell arcs (12) from lines (0)
    // in the picture without knowing positions.
    int pixelInFarbe(int nummer) const {
        const QImage &bild = f->Bild1->image();
        const QColor farbe = platform::paletteColor(nummer);
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += bild.pixelColor(x, y) == farbe;
        return n;
    }
};

TEST_F(Uebergabe, SecondStartWakesTheHiddenEditorWhichTakesTheLetteringOver) {
    legeProgrammeAn();
    ASSERT_FALSE(HasFatalFailure());

    // The window is loaded with the same argument that the second process receives later.
    ASSERT_TRUE(f->Form_Load({QStringLiteral("velt")}));
    zeige();
    fixturzeichnung();
    f->Picture9_Click();

    klicke(f->Picture3);
    ASSERT_FALSE(f->isVisible());
    const QStringList wif = lies(werkdatei(QStringLiteral("wif.dat")));
    ASSERT_EQ(wif.size(), 2);
    // The first line holds the window handle, by which the second process can find the hidden
    // window. The second line is the code: 3.14 asks for a take-over, 0 means there is nothing to
    // take.
    EXPECT_EQ(wif[0], QString::fromStdString(workfile::formatNumber(platform::fensterhandle(f.get()))));
    EXPECT_EQ(wif[1], QStringLiteral("3.14"));
    legeSchriftAn();

    QProcess zweiter;
    zweiter.setWorkingDirectory(ordner);
    zweiter.start(datei(QStringLiteral("VEL3")), {QStringLiteral("velt")});
    ASSERT_TRUE(zweiter.waitForStarted(10000));
    QElapsedTimer uhr;
    uhr.start();
    // Waiting in short steps keeps this process's events running. A blocking wait would stop the
    // hidden window from answering the process that is trying to wake it.
    while (zweiter.state() != QProcess::NotRunning && uhr.elapsed() < 30000)
        warte(10);
    ASSERT_EQ(zweiter.state(), QProcess::NotRunning) << "the second start did not end";
    EXPECT_EQ(zweiter.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweiter.exitCode(), 0);

    // The second process may end before the take-over is finished, so the consumed code is the
    // signal to wait for. Both loops share one 30 second limit, and value(1) yields an empty
    // string while the file has no second line.
    while (lies(werkdatei(QStringLiteral("wif.dat"))).value(1) != QStringLiteral("0") &&
           uhr.elapsed() < 30000)
        warte(10);
    // The last window events after the code was cleared still need a moment to run.
    warte(50);
    EXPECT_TRUE(f->isVisible()) << "the first editor is shown again";
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))), (QStringList{wif[0], QStringLiteral("0")}));

    const Elementtabelle &t = f->modell().tabelle;
    // The square has 4 lines; the lettering brings 4 for its own square and 1 diameter.
    EXPECT_EQ(t.linienanzahl, 4 + 5) << "the held square beside the lettering";
    EXPECT_EQ(t.boegenanzahl, 1 + 1);
    EXPECT_EQ(f->vonlayout, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 9"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 2"));
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 4"));
    EXPECT_FALSE(f->Label7->isVisible()) << "no progress prompt of the merge is left";
    EXPECT_FALSE(f->aktion(QStringLiteral("undos"))->isEnabled());
    EXPECT_GT(pixelInFarbe(12), 20) << "arcs shown";
    EXPECT_GT(pixelInFarbe(0), 200) << "lines shown";
    EXPECT_TRUE(meldungen.empty());

    // The code is 0 by now, so painting again must not add the lettering a second time.
    f->Form_Paint();
    EXPECT_EQ(t.linienanzahl, 9) << "a second paint takes nothing over";

}

// Page faults of one run of the editor program of the program folder, with the window's events running
// meanwhile, in the runtime folder `laufordner` when given; -1 when it did not end with exit code 0.
long seitenfehler(const std::string &programm, const std::string &argument, const std::string &laufordner) {
    // The child gets a copy of this environment. The old runtime folder entry is left out when a
    // new one is given, since with two entries of the same name the first could win. With an empty
    // laufordner the child shares this test's runtime folder and so meets the running editor.
    std::vector<std::string> umgebung;
    for (char **e = environ; *e; ++e)
        if (std::string(*e).rfind("QUENZEL_RUNTIME_DIR=", 0) != 0 || laufordner.empty())
            umgebung.emplace_back(*e);
    if (!laufordner.empty())
        umgebung.push_back("QUENZEL_RUNTIME_DIR=" + laufordner);
    // The pointers refer to the strings in umgebung, so they are collected after the last
    // push_back; a later one could move the strings. The list must end with a null pointer.
    std::vector<char *> env;
    for (std::string &e : umgebung)
        env.push_back(e.data());
    env.push_back(nullptr);
    // argv needs writable characters, hence the copies of the const arguments.
    std::string name = programm, arg = argument;
    char *argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, programm.c_str(), nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    QElapsedTimer uhr;
    uhr.start();
    int status = 0;
    rusage verbrauch{};
    // With WNOHANG, wait4 returns 0 while the child runs and then delivers the resource use of
    // this one child. Should it fail, status and usage stay zero and the result is 0, which the
    // callers reject with ASSERT_GT.
    while (wait4(pid, &status, WNOHANG, &verbrauch) == 0) {
        if (uhr.elapsed() > 30000) {
            // The killed child is still waited for, so that no zombie process remains.
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &verbrauch);
            return -1;
        }
        // The hidden window must handle the wake message while the child runs, or the child might
        // not finish.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        usleep(2000);
    }
    // Minor faults are pages supplied without disk access, so the figure follows the memory a
    // start touches and depends little on the speed of the machine.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? verbrauch.ru_minflt : -1;
}

// A second start only wakes the running editor: it builds no window of its own, and so costs far less
// than a start that builds the window and is then refused for its argument.
TEST_F(Uebergabe, ASecondStartWakesTheEditorWithoutBuildingAWindow) {
    legeProgrammeAn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(f->Form_Load({QStringLiteral("velt")}));
    zeige();
    klicke(f->Picture3);
    ASSERT_FALSE(f->isVisible());
    const std::string programm = datei(QStringLiteral("VEL3")).toStdString();

    // The empty folder argument keeps the runtime folder of this test, where the hidden editor has
    // left its handle.
    const long wecken = seitenfehler(programm, "velt", {});
    ASSERT_GT(wecken, 0);
    // A separate runtime folder keeps the refused start from finding the running editor and waking
    // it instead.
    QTemporaryDir anderswo;
    // The refused start must also end with exit code 0 to give a count. The comparison below asks
    // for less than three quarters of its faults: with 1000 here, the wake has to stay under 750.
    const long abgewiesen = seitenfehler(programm, "falsch", anderswo.path().toStdString());
    ASSERT_GT(abgewiesen, 0);
    // Without a window the wake costs a small part of the faults (about an eighth; under the address
    // checker, whose own start costs much the same in both, somewhat over half).
    EXPECT_LT(4 * wecken, 3 * abgewiesen);
    warte(50);
    EXPECT_TRUE(f->isVisible()) << "the first editor is shown again";
}

TEST_F(Uebergabe, TakeOverIntoAnEmptyDrawingMakesTheLetteringTheDrawing) {
    zeige();
    legeSchriftAn();
    // No second process is involved: the code is written by hand and the paint handler is called
    // directly. The handle line must come back unchanged.
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    f->Form_Paint();
    const Elementtabelle &t = f->modell().tabelle;
    EXPECT_EQ(t.linienanzahl, 5);
    EXPECT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(f->vonlayout, 1);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 5"));
    // The width shown is 35, the right end of the half circle with centre 30 and radius 5.
    EXPECT_EQ(f->Text2->text(), QStringLiteral(" 35"));
    EXPECT_EQ(f->Label7->text(),
              QStringLiteral(">Schrift / Erstellen / Hinzufügen<: Erstellt ein neues Objekt."))
        << "no merge prompt";
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))),
              (QStringList{QStringLiteral(" 77"), QStringLiteral("0")}));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Uebergabe, NoProgressTextIsLeftOnceTheTakeOverHasEnded) {
    zeige();
    // The first line of orgdim.dat selects between two ways of taking the lettering over, and
    // neither may leave progress text behind.
    for (const char *einobjekt : {"0", "1"}) {
        SCOPED_TRACE(einobjekt);
        // The second pass must start from an empty drawing again, or the count of 5 lines would
        // include those of the first.
        loescheall(f->modell());
        legeSchriftAn();
        // Replaces the file that legeSchriftAn has just written, so the order of the two matters.
        schreibe(werkdatei(QStringLiteral("orgdim.dat")),
                 {QString::fromLatin1(einobjekt), QStringLiteral("0"), QStringLiteral(" 100")});
        schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
        f->Form_Paint();
        ASSERT_EQ(f->modell().tabelle.linienanzahl, 5) << "taken over";
        EXPECT_EQ(f->Label111->text(), QStringLiteral("Info")) << "the info box is idle again";
        // A hidden label may keep its old text; the check fails just when the text can be seen.
        EXPECT_FALSE(f->Label7->isVisible() && f->Label7->text().contains(QStringLiteral("Merge")))
            << f->Label7->text().toStdString();
        EXPECT_FALSE(f->Label7->isVisible() && f->Label7->text().contains(QStringLiteral("wait")));
        EXPECT_TRUE(meldungen.empty());
    }
}

TEST_F(Uebergabe, AFailureInsideTheTakeOverLeavesTheDrawingAndTheWindowUsable) {
    zeige();
    fixturzeichnung();
    f->Picture9_Click();
    Elementtabelle vorher;
    kopieretabelle(f->modell().tabelle, vorher);
    legeSchriftAn();
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    {
        // The exception is thrown at the place named "uebernahme", and the count of 1 proves that
        // the take-over got that far.
        const quenzel::Pruefwurf wurf("uebernahme", [] { throw std::bad_alloc(); });
        f->Form_Paint();
        EXPECT_EQ(wurf.erreicht(), 1);
    }
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text.toStdString(), quenzel::unerwartetertext(std::bad_alloc().what()));
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5) << "the drawing as it was";
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(f->rundenerlaubt, 1);
    EXPECT_FALSE(f->Bild11->isVisible());
    EXPECT_EQ(f->Label111->text(), QStringLiteral("Info"));
    EXPECT_FALSE(f->aktion(QStringLiteral("undos"))->isEnabled());
    // The code is consumed despite the failure, so later paints do not run into the same take-over
    // again.
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("0")) << "taken only once";
    bedienbarmit(vorher);

    // The next hand-over is taken over again.
    meldungen.clear();
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    f->Form_Paint();
    // The lettering's 5 lines and 1 arc join the 5 elements that survived the failure.
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5 + 6);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Uebergabe, ReturnWithoutResultOnlyRepaints) {
    zeige();
    fixturzeichnung();
    legeSchriftAn();
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("0")});
    // Set beforehand, so that a paint which resets the flag without taking anything over would be
    // noticed.
    f->vonlayout = 1;
    f->Form_Paint();
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5) << "nothing taken over";
    EXPECT_EQ(f->vonlayout, 1) << "kept as it was when the editor was hidden";
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))),
              (QStringList{QStringLiteral(" 77"), QStringLiteral("0")}));
}

TEST_F(Uebergabe, LetteringThatDoesNotFitBesideTheDrawingLeavesTheDrawingAsItWas) {
    zeige();
    Elementtabelle &t = f->modell().tabelle;
    // The table is filled to its last slot with short separate lines, so not even one more fits.
    // The end of each line follows from its index, which lets the last one be checked below:
    // maxelemente - 1 + 0.5.
    for (int32_t i = 0; i < maxelemente; ++i) {
        Linie l;
        l.x1 = i, l.x2 = i + 0.5, l.objekt = 1;
        ASSERT_TRUE(haengelinie(t, l));
    }
    legeSchriftAn();
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    f->Form_Paint();
    EXPECT_EQ(t.linienanzahl, maxelemente);
    EXPECT_EQ(t.boegenanzahl, 0);
    EXPECT_EQ(t.linien[maxelemente - 1].x2, maxelemente - 0.5);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Zu viele Elemente ! Schrift nicht übernommen !"));
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("0"));
    // The window must not stay locked when the take-over is refused.
    EXPECT_TRUE(f->centralWidget()->isEnabled());
}

TEST_F(Uebergabe, LetteringWhoseArcsWouldOverflowTheTableWhenSplitIsNotTakenOver) {
    // 60000 arcs of 229 degrees: split at 180 degrees they would need 120000 slots.
    zeige();
    fixturzeichnung();
    // A full copy is kept, because the arcs fit as they are read and the refusal comes when
    // splitting would need more slots.
    const Elementtabelle vorher = f->modell().tabelle;
    legeSchriftAn();
    QStringList zeilen{QStringLiteral("a")};
    // The arcs stand on a grid of 300 columns and 200 rows, 3 apart with radius 1, so they do not
    // touch. Each runs from 0 to 4 radians, about 229 degrees, and is therefore split in two.
    for (int k = 0; k < 60000; ++k)
        zeilen << QStringLiteral("2") << QString::number(k % 300 * 3) << QString::number(k / 300 * 3)
               << QStringLiteral(" 1") << QStringLiteral(" 0") << QStringLiteral(" 4");
    zeilen << QStringLiteral("e") << QStringLiteral("s");
    schreibe(werkdatei(QStringLiteral("workrl.dat")), zeilen);
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    f->Form_Paint();
    const Elementtabelle &t = f->modell().tabelle;
    // The counts are asserted before the loop, since the loop indexes both tables with one of
    // them.
    ASSERT_EQ(t.linienanzahl, vorher.linienanzahl);
    ASSERT_EQ(t.boegenanzahl, vorher.boegenanzahl);
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        EXPECT_EQ(t.linien[i].x2, vorher.linien[i].x2);
    EXPECT_EQ(t.boegen[0].radius, vorher.boegen[0].radius);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Too many elements !"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(lies(werkdatei(QStringLiteral("wif.dat"))).value(1), QStringLiteral("0"));
    EXPECT_TRUE(f->centralWidget()->isEnabled());
}

TEST_F(Uebergabe, ABridgeThatCannotBeCutIsReportedAfterTheTakeOver) {
    zeige();
    legeSchriftAn();
    // Bridge width 1 and two bridges: one across the square's left side, one far from every outline.
    schreibe(werkdatei(QStringLiteral("c3.dat")),
             {QStringLiteral(" 1"), QStringLiteral("1"), QStringLiteral(" 1"), QStringLiteral(" 0"),
              QStringLiteral(" 20"), QStringLiteral(" 20")});
    // The first line gives two bridges, each with five entries, the last four being its end
    // points. The first runs from (-1, 5) to (11, 5), through the square at half height; the
    // second, from (500, 500) to (501, 500), meets nothing and is the one reported.
    schreibe(werkdatei(QStringLiteral("hl.dat")),
             {QStringLiteral(" 2"), QStringLiteral(" 0"), QStringLiteral("-1"), QStringLiteral(" 5"),
              QStringLiteral(" 11"), QStringLiteral(" 5"), QStringLiteral(" 0"), QStringLiteral(" 500"),
              QStringLiteral(" 500"), QStringLiteral(" 501"), QStringLiteral(" 500")});
    schreibe(werkdatei(QStringLiteral("wif.dat")), {QStringLiteral(" 77"), QStringLiteral("3.14")});
    // This test program lies outside the program folder.
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    f->Form_Paint();
    geomlib::setzebibliothek("");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Fehler: Erzeugung von Haltestegen"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral(" 1 Haltesteg(e) konnten nicht erzeugt werden. Breite der "
                                                "Haltesteg(e) oder Position ändern !"));
    // The counter is cleared so that the same failure is not reported again at a later paint.
    EXPECT_EQ(f->modell().stegfehler, 0) << "cleared after the message";
    // The square is cut in two by the first bridge, the half circle stays: three closed outlines.
    const Elementtabelle &t = f->modell().tabelle;
    // Contours are numbered from 0, so the search starts at -1 and a highest number of 2 means
    // three outlines. Looking at lines is enough, since the half circle is closed by its diameter.
    int16_t hoechste = -1;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        hoechste = std::max(hoechste, t.linien[i].kontur);
    EXPECT_EQ(hoechste, 2);
}

} // namespace
