// Common services of the editor: program folder, drive prefix, top.dat, th.dat and the rounding
// settings, the start-up check, clean-up, blinker, save dialog and shell open.
#include "dienste.h"
#include "filedialog.h"
#include "startcheck.h"

#include "messagebox.h"
#include "palette.h"
#include "programfolder.h"
#include "windowhandle.h"
#include "workfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using editorservices::Instanzdienste;
using editorservices::Startentscheidung;

namespace {

// A program folder of its own with workfiles/, made the program folder for the test.
class ProgramFolderTest : public ::testing::Test {
  protected:
    // The folder name contains a space, so paths that break at spaces would fail here. If the
    // temporary folder cannot be made, the fatal assertion keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        folder = root.path().toStdString() + "/Programm ordner/";
        std::filesystem::create_directories(folder + "workfiles");
        programfolder::overrideForTests(folder);
    }
    void TearDown() override { programfolder::overrideForTests(""); }

    std::filesystem::path work(const std::string& name) const { return folder + "workfiles/" + name; }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // code under test finds all bytes on disk. Binary mode keeps the line ends as given, which
    // matters where the file length decides.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(work(name), std::ios::binary) << bytes;
    }
    // Returns the raw bytes with their CR LF. A missing file gives an empty string and no error.
    std::string get(const std::string& name) const {
        std::ifstream in(work(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir root;
    std::string folder;
};

TEST(Laufwerk, TakesThePrefixBeforeTheFirstColon) {
    struct Case {
        const char* pfad;
        const char* lw;
    };
    // Without a colon the last character gives way to one: "/home/user/" becomes "/home/user:" and
    // "x" becomes ":". With several colons the first one ends the prefix.
    const std::vector<Case> cases = {{"C:\\QUENZEL\\", "C:"},        {"d:", "d:"}, {"ab:cd:ef", "ab:"},
                                     {"/home/user/", "/home/user:"}, {"x", ":"},   {"", ":"}};
    for (const Case& c : cases)
        EXPECT_EQ(editorservices::laufwerk(c.pfad), c.lw) << c.pfad;
}

TEST_F(ProgramFolderTest, SetpfadMakesTheProgramFolderCurrent) {
    // The current folder belongs to the whole process. It is kept here and restored below, before
    // the temporary folder is deleted.
    std::filesystem::path before = std::filesystem::current_path();
    editorservices::setpfad();
    // Compares the folders themselves and not their spelling, which may differ when the temporary
    // path contains a symbolic link.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));

    std::vector<QString> messages;
    // The recorder refers to the local list, so it is taken out again before the list goes out of
    // scope.
    platform::setMessageRecorder([&](platform::MessageIcon icon, const QString& title, const QString& text) {
        EXPECT_EQ(icon, platform::MessageIcon::critical);
        messages.push_back(title + QLatin1Char('|') + text);
    });
    // A folder that was never created: the change of folder fails and must end in one critical
    // message instead of an exception.
    programfolder::overrideForTests(folder + "fehlt/");
    editorservices::setpfad();
    platform::setMessageRecorder(nullptr);
    std::filesystem::current_path(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Error|LW - File access error !"));
}

TEST_F(ProgramFolderTest, TopDatIsReadFromFourBytesOnAndNotWhenMaximised) {
    struct Case {
        const char* bytes;
        int32_t top;
        int32_t left;
    };
    // The length decides: "12" with CR LF has 4 bytes and is read, with a bare LF it has 3 and the
    // top value keeps its initial -1. In the first case the second line is missing, so the left
    // value stays 0.
    const std::vector<Case> cases = {
        {"12\r\n", 12, 0}, {"12\n", -1, 0}, {" 3000\r\n 4500\r\n/home/x\r\nwert\r\n", 3000, 4500}};
    for (const Case& c : cases) {
        put("top.dat", c.bytes);
        topdat::TopDat top;
        editorservices::ladetop(nullptr, folder, top);
        EXPECT_EQ(top.top, c.top) << c.bytes;
        // The left value is compared only when the file was read.
        if (c.top != -1) {
            EXPECT_EQ(top.left, c.left) << c.bytes;
        }
    }
    QWidget maximised;
    maximised.showMaximized();
    topdat::TopDat untouched;
    // The last case left a readable top.dat with 3000 in the folder, so 77 survives only if the
    // maximised window prevents the reading.
    untouched.top = 77;
    editorservices::ladetop(&maximised, folder, untouched);
    EXPECT_EQ(untouched.top, 77);
}

TEST_F(ProgramFolderTest, SicherntopWritesTwipsOrTheCentredStandardPosition) {
    QWidget hauptfenster;
    hauptfenster.setGeometry(100, 50, 300, 200);
    hauptfenster.show();
    // Taken from the window after showing it, because a frame can move the position away from the
    // geometry that was set.
    QPoint pos = hauptfenster.pos();
    topdat::TopDat top;
    top.speicherpfad = "/home/nutzer/Zeichnungen";
    editorservices::sicherntop(&hauptfenster, false, folder, top);
    // One pixel is 15 twips, and the vertical position comes first: a window at x 100, y 50 gives
    // 750 and then 1500. The last line is empty because the fourth value was never set.
    std::string expected = workfile::formatNumber(pos.y() * 15) + "\r\n" +
                           workfile::formatNumber(pos.x() * 15) + "\r\n/home/nutzer/Zeichnungen\r\n\r\n";
    EXPECT_EQ(get("top.dat"), expected);

    editorservices::sicherntop(&hauptfenster, true, folder, top);
    topdat::TopDat back;
    topdat::read(work("top.dat"), back);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres a window of 14910 by 11220 twips. A screen of 1920 by 1080 pixels would give (16200
    // - 11220) / 2 = 2490 from the top and (28800 - 14910) / 2 = 6945 from the left. Dividing by
    // 2.0 leaves a half to be rounded by toLong.
    EXPECT_EQ(back.top, workfile::toLong((screen.height() * 15 - 11220) / 2.0));
    EXPECT_EQ(back.left, workfile::toLong((screen.width() * 15 - 14910) / 2.0));
    // The standard position replaces the coordinates alone; the saved path stays.
    EXPECT_EQ(back.speicherpfad, "/home/nutzer/Zeichnungen");
}

TEST_F(ProgramFolderTest, ThDatLimits) {
    // Pairs one file content with the results of both readers: ladethwerte takes the values much
    // as they stand, ladeth also applies the limits.
    struct Case {
        const char* name;
        const char* bytes;          // nullptr: no file
        thwerte::ThWerte first;     // after ladethwerte (from zero values)
        thwerte::ThWerte validated; // after ladeth (from zero values)
    };
    // In ladeth the second file line must be at least .05, otherwise it becomes .1 (.04 does). The
    // third must lie in 2000 to 10000, otherwise it becomes 9000 (1999 and 12000 do); an accepted
    // value is also copied into the second field. Letters count as 0. A file with fewer than five
    // lines loses even its good values: .07 and 5000 give way to .1 and 9000.
    const std::vector<Case> cases = {
        {"within range",
         "0\r\n .07\r\n 5000\r\n .5\r\n .3\r\n",
         {.07, 0, 5000, .5, .01},
         {.07, 5000, 5000, .1, .01}},
        {"radius too large",
         "0\r\n .1\r\n 12000\r\n 1\r\n 1\r\n",
         {.1, 0, 12000, 1, .01},
         {.1, 9000, 9000, .1, .01}},
        {"range bounds",
         "0\r\n .05\r\n 2000\r\n 0\r\n 0\r\n",
         {.05, 0, 2000, 0, .01},
         {.05, 2000, 2000, .1, .01}},
        {"below range",
         "0\r\n .04\r\n 1999\r\n 0\r\n 0\r\n",
         {.04, 0, 1999, 0, .01},
         {.1, 9000, 9000, .1, .01}},
        {"letters", "x\r\nabc\r\n 10000\r\n\r\n\r\n", {0, 0, 10000, 0, .01}, {.1, 10000, 10000, .1, .01}},
        {"short file", "0\r\n .07\r\n 5000\r\n", {.1, 0, 9000, .1, .01}, {.1, 9000, 9000, .1, 0}},
        {"empty file", "", {.1, 0, 9000, .1, 0}, {.1, 9000, 9000, .1, 0}},
        {"missing file", nullptr, {.1, 0, 9000, .1, 0}, {.1, 9000, 9000, .1, 0}},
    };
    auto same = [](const thwerte::ThWerte& got, const thwerte::ThWerte& want, const char* what) {
        EXPECT_DOUBLE_EQ(got.bezugslaenge, want.bezugslaenge) << what;
        EXPECT_DOUBLE_EQ(got.rgross, want.rgross) << what;
        EXPECT_DOUBLE_EQ(got.rgross2, want.rgross2) << what;
        EXPECT_DOUBLE_EQ(got.rklein, want.rklein) << what;
        EXPECT_DOUBLE_EQ(got.kleinlaenge, want.kleinlaenge) << what;
    };
    for (const Case& c : cases) {
        // Removes the file of the previous case, so that a case without bytes really has none.
        std::filesystem::remove(work("th.dat"));
        if (c.bytes)
            put("th.dat", c.bytes);
        thwerte::ThWerte first;
        editorservices::ladethwerte(folder, first);
        same(first, c.first, c.name);
        // A second fresh object: a field that ladeth does not set must show its own initial zero
        // and not what ladethwerte left.
        thwerte::ThWerte validated;
        rounding::Rundungsparameter rundung;
        editorservices::ladeth(folder, validated, rundung);
        same(validated, c.validated, c.name);
    }
}

TEST_F(ProgramFolderTest, LadethReadsTheRoundingSettingsEvenWithoutThDat) {
    struct Case {
        const char* th;    // nullptr: no th.dat
        const char* thl3x; // nullptr: no thl3x.dat
        rounding::Rundungsparameter want;
    };
    // The two files are independent: without th.dat the rounding settings are still read. They are
    // taken whole or not at all, so a thl3x.dat with just its first line gives the three defaults
    // and not .2 with two defaults.
    const std::vector<Case> cases = {
        {"0\r\n .1\r\n 9000\r\n .1\r\n .01\r\n", " .2\r\n 30\r\n 1.5\r\n", {.2, 30, 1.5}},
        {nullptr, " .2\r\n 30\r\n 1.5\r\n", {.2, 30, 1.5}},
        {nullptr, nullptr, {.05, .1, .15}},
        {nullptr, " .2\r\n", {.05, .1, .15}},
    };
    for (const Case& c : cases) {
        // Both files of the previous case must go, otherwise a missing one would be answered from
        // old content.
        std::filesystem::remove(work("th.dat"));
        std::filesystem::remove(work("thl3x.dat"));
        if (c.th)
            put("th.dat", c.th);
        if (c.thl3x)
            put("thl3x.dat", c.thl3x);
        thwerte::ThWerte werte;
        rounding::Rundungsparameter rundung;
        editorservices::ladeth(folder, werte, rundung);
        EXPECT_DOUBLE_EQ(rundung.lmin, c.want.lmin) << (c.thl3x ? c.thl3x : "none");
        EXPECT_DOUBLE_EQ(rundung.eckwinkeltol, c.want.eckwinkeltol);
        EXPECT_DOUBLE_EQ(rundung.rundradius, c.want.rundradius);
    }
}

// Records what the start-up check asks of the other processes.
struct FakeInstances {
    bool other = false;
    // The answer to the search by title; 0 stands for no window found.
    int32_t window = 0;
    int32_t gone = 0; // a handle whose window no longer exists
    std::vector<QString> searched;
    std::vector<int32_t> shown;

    // The functions refer to this object, so it must outlive the services it hands out. Their
    // order is fixed: other instance, search by title, show.
    Instanzdienste dienste() {
        return {[this] { return other; },
                [this](const QString& title) {
                    searched.push_back(title);
                    return window;
                },
                [this](int32_t h) {
                    // Recorded before the answer, so an attempt on a window that is gone appears
                    // in the list too.
                    shown.push_back(h);
                    return h != gone;
                }};
    }
};

TEST_F(ProgramFolderTest, StartcheckAcceptsOnlyVeltInAFirstInstance) {
    struct Case {
        QStringList args;
        Startentscheidung want;
    };
    // The arguments are joined and their spaces dropped before the comparison, so "v", "e l", "t"
    // gives "velt"; a trailing NUL is ignored as well. Upper case or an extra character ends the
    // start.
    const std::vector<Case> cases = {
        {{"velt"}, Startentscheidung::weiter},
        {{" velt "}, Startentscheidung::weiter},
        {{"v", "e l", "t"}, Startentscheidung::weiter},
        {{QStringLiteral("velt") + QChar(0)}, Startentscheidung::weiter},
        {{"velt3"}, Startentscheidung::beenden},
        {{"VELT"}, Startentscheidung::beenden},
        {{}, Startentscheidung::beenden},
        {{""}, Startentscheidung::beenden},
    };
    put("top.dat", " 100\r\n 200\r\n/home/zeichnungen\r\nvier\r\n");
    for (const Case& c : cases) {
        FakeInstances fake;
        std::string programmordner;
        topdat::TopDat top;
        EXPECT_EQ(editorservices::startcheck(c.args, programmordner, top, fake.dienste()), c.want)
            << c.args.join(QLatin1Char('|')).toStdString();
        // The folder and top.dat are expected to be loaded in each case, even when the decision is
        // to end.
        EXPECT_EQ(programmordner, folder);
        EXPECT_EQ(top.speicherpfad, "/home/zeichnungen");
        EXPECT_EQ(top.topwert4, "vier");
        // Without another instance no window is looked for.
        EXPECT_TRUE(fake.searched.empty());
    }
}

TEST_F(ProgramFolderTest, StartcheckOfASecondInstanceWakesTheFirst) {
    struct Case {
        const char* name;
        int32_t window;  // what the search by title finds
        const char* wif; // nullptr: no wif.dat
        QStringList args;
        Startentscheidung want;
        std::vector<int32_t> shown;
    };
    // The search by title comes first, and when it finds nothing no window is shown, whatever
    // wif.dat holds. Otherwise the handle in wif.dat is tried before the found window. 99999999999
    // exceeds the largest 32-bit value, 2147483647, so it is never tried, whereas 666 is tried,
    // fails and is followed by 4711.
    const std::vector<Case> cases = {
        {"hidden editor", 4711, " 258817\r\n3.14\r\n", {"velt"}, Startentscheidung::beenden, {258817}},
        {"no window found", 0, " 258817\r\n3.14\r\n", {"velt"}, Startentscheidung::beenden, {}},
        {"empty wif.dat goes on", 4711, "", {"falsch"}, Startentscheidung::weiter, {}},
        // Without a usable wif.dat the window found by its title is shown: the editor is never
        // left hidden when a lettering program could not keep the file.
        {"missing wif.dat", 4711, nullptr, {"velt"}, Startentscheidung::beenden, {4711}},
        {"handle out of range", 4711, " 99999999999\r\n0\r\n", {"velt"}, Startentscheidung::beenden, {4711}},
        {"handle of no window", 4711, " 666\r\n0\r\n", {"velt"}, Startentscheidung::beenden, {666, 4711}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(work("wif.dat"));
        if (c.wif)
            put("wif.dat", c.wif);
        FakeInstances fake;
        fake.other = true;
        fake.window = c.window;
        // Showing 666 reports failure, which makes the fallback to the found window visible.
        fake.gone = 666;
        std::string programmordner;
        topdat::TopDat top;
        EXPECT_EQ(editorservices::startcheck(c.args, programmordner, top, fake.dienste()), c.want) << c.name;
        EXPECT_EQ(fake.searched, std::vector<QString>{QStringLiteral("QUENZEL")}) << c.name;
        EXPECT_EQ(fake.shown, c.shown) << c.name;
    }
}

TEST_F(ProgramFolderTest, StartcheckShowsTheHiddenWindowThroughThePlatform) {
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("QUENZEL"));
    // Gives the window a handle while it is still hidden, just as the waiting editor would have
    // one.
    int32_t handle = platform::fensterhandle(&editor);
    ASSERT_GT(handle, 0);
    put("wif.dat", workfile::formatNumber(handle) + "\r\n3.14\r\n");
    Instanzdienste dienste = Instanzdienste::plattform();
    // The test is a single process, so the second instance is pretended; searching and showing
    // remain those of the platform.
    dienste.andereInstanz = [] { return true; };
    std::string programmordner;
    topdat::TopDat top;
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editorservices::startcheck({"velt"}, programmordner, top, dienste), Startentscheidung::beenden);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(ProgramFolderTest, KilltempRemovesFontAndOrgdim) {
    put("font.dat", "Arial\r\n");
    put("orgdim.dat", " 1\r\n");
    // A work file that is not temporary, to show that the clean-up is selective.
    put("works.dat", " 1\r\n");
    int hooksRemoved = 0;
    editorservices::killtemp(folder, [&] { ++hooksRemoved; });
    EXPECT_EQ(hooksRemoved, 1);
    EXPECT_FALSE(std::filesystem::exists(work("font.dat")));
    EXPECT_FALSE(std::filesystem::exists(work("orgdim.dat")));
    EXPECT_TRUE(std::filesystem::exists(work("works.dat")));
    // The second call finds neither file and gets no callback; it must cope with both.
    editorservices::killtemp(folder, nullptr);
}

TEST(Blinker, ChangesColourEveryThousandSteps) {
    QLabel label112(QStringLiteral("Convert........ "));
    const QColor start(0x12, 0x34, 0x56);
    struct Case {
        int zaehler;
        QColor colour; // after the step
        int next;
    };
    // The colour depends on the counter before the step: 1000 and 3000 give colour 9, 2000 gives
    // colour 0, and 0 changes nothing although it is a multiple of 1000. At 3000 the counter goes
    // on with 1, so it does not return to 0.
    const std::vector<Case> cases = {{0, start, 1},
                                     {999, start, 1000},
                                     {1000, platform::paletteColor(9), 1001},
                                     {2000, platform::paletteColor(0), 2001},
                                     {2999, start, 3000},
                                     {3000, platform::paletteColor(9), 1}};
    for (const Case& c : cases) {
        // Each case starts from a colour of its own, so an unchanged label can be told from a
        // repainted one.
        QPalette p = label112.palette();
        p.setColor(QPalette::WindowText, start);
        label112.setPalette(p);
        int zaehler = c.zaehler;
        editorservices::blinker(&label112, zaehler);
        EXPECT_EQ(label112.palette().color(QPalette::WindowText), c.colour) << c.zaehler;
        EXPECT_EQ(zaehler, c.next) << c.zaehler;
    }
    int zaehler = 0;
    for (int i = 0; i < 6000; ++i)
        editorservices::blinker(&label112, zaehler);
    // Call 3001 finds 3000 and sets 1, so from then on the values repeat every 3000 calls. After
    // 6000 calls this gives 2999 + 1 = 3000.
    EXPECT_EQ(zaehler, 5999 % 3000 + 1) << "the counter wraps after 3000";
}

TEST_F(ProgramFolderTest, SpeicherdlgReturnsTheChosenPathOrNothing) {
    QString ordner = QString::fromStdString(folder);
    QString proposed;
    // The dialog blocks the call below, so the answer must be queued beforehand; it runs in the
    // event loop of the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Beispiel speichern"));
        testsupport::chooseFile(dialog, ordner + QStringLiteral("DEMO.DXF"));
    });
    QString datei = QStringLiteral("demo-work.dat");
    QString result = editorservices::speicherdlg(nullptr, QStringLiteral("DXF|*.dxf"),
                                                 QStringLiteral("Beispiel speichern"), ordner, datei);
    EXPECT_EQ(proposed, ordner + QStringLiteral("demo-work.dat"));
    EXPECT_EQ(result, ordner + QStringLiteral("DEMO.DXF"));
    // The name is passed in as the proposal and comes back as the chosen path.
    EXPECT_EQ(datei, result);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    datei = QStringLiteral("DEMO.DWG");
    EXPECT_EQ(editorservices::speicherdlg(nullptr, QStringLiteral("DWG|*.dwg"), QString(), ordner, datei),
              QString());
    // A closed dialog leaves the proposal untouched.
    EXPECT_EQ(datei, QStringLiteral("DEMO.DWG"));
}

TEST_F(ProgramFolderTest, ShellstartAnswersWhetherTheDocumentOpens) {
    QString log = root.filePath(QStringLiteral("launch.log"));
    // With this variable set, the start is written to the log and no viewer is opened. It applies
    // to the whole process and is therefore removed again below.
    qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(log));
    put("main.pdf", "%PDF");
    QString pdf = QString::fromStdString(work("main.pdf").string());
    EXPECT_TRUE(editorservices::shellstart(0, pdf, QStringLiteral("open")));
    // This document was never created, so the answer must be false.
    EXPECT_FALSE(editorservices::shellstart(0, QString::fromStdString(folder) + QStringLiteral("info.pdf"),
                                            QStringLiteral("open")));
    qunsetenv("QUENZEL_LAUNCH_LOG");
    EXPECT_TRUE(QFile::exists(log));
}

} // namespace
