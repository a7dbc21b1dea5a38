// Launcher: program names, the test log with separate entries, missing programs, and a real start
// from a program folder whose name contains blanks.
#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <vector>

using platform::LaunchResult;

namespace {

TEST(Launcher, EverySpellingMapsToItsProgram) {
    struct Case {
        const char* spelling;
        const char* name;
    };
    // Case does not matter and ".exe" may be absent, but the result has one fixed spelling:
    // "VEL1b.EXE" gives "VEL1B", while "VEL2b.EXE" gives "VEL2b". A path, an added argument or an
    // unlisted name gives an empty string.
    const std::vector<Case> cases = {{"vel1.exe", "VEL1"},   {"VEL1b.EXE", "VEL1B"},
                                     {"VEL2b.EXE", "VEL2b"}, {"VEL3.EXE", "VEL3"},
                                     {"load.exe", "load"},   {"VEL3", "VEL3"},
                                     {"vel2b", "VEL2b"},     {"notepad.exe", ""},
                                     {"../VEL3", ""},        {"", ""},
                                     {"VEL3.EXE velt", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::canonicalProgramName(QString::fromUtf8(c.spelling)), QString::fromUtf8(c.name))
            << c.spelling;
}

// A program folder with blanks in its name, holding executable scripts for the given programs.
class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The blanks would split the path and $(x) would be run as a command if a start went
        // through a shell. The name makes such a start fail visibly.
        folder = root.filePath(QStringLiteral("Mein Programm $(x) ordner"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // A log variable left in the environment would turn the real starts into log entries.
        // Tests that want the log set it themselves.
        qunsetenv("QUENZEL_LAUNCH_LOG");
    }
    void TearDown() override { qunsetenv("QUENZEL_LAUNCH_LOG"); }

    // A program that writes each of its arguments on a line of args.txt beside itself.
    void addProgram(const QString& name) {
        QFile script(QDir(folder).filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to args.tmp, which is then renamed. args.txt therefore appears
        // complete, and a test that waits for it to exist cannot read half of it. An argument
        // split in two would show as two lines.
        script.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
            "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Reads the log as one JSON array per line. A log that was never written gives an empty list,
    // and the empty piece after the last line break is skipped.
    std::vector<QJsonArray> logRecords() const {
        std::vector<QJsonArray> records;
        QFile log(root.filePath(QStringLiteral("launch.log")));
        if (!log.open(QIODevice::ReadOnly))
            return records;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.isEmpty())
                records.push_back(QJsonDocument::fromJson(line).array());
        return records;
    }

    QTemporaryDir root;
    QString folder;
};

TEST_F(ProgramFolder, TestModeRecordsPathAndArgumentSeparately) {
    addProgram(QStringLiteral("VEL1"));
    addProgram(QStringLiteral("VEL2b"));
    // The file name must match the one logRecords() opens.
    qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(root.filePath(QStringLiteral("launch.log"))));

    // The folder comes with a slash at its end here and without one below. The recorded paths have
    // a single slash in both cases.
    EXPECT_EQ(
        platform::startProgram(folder + QLatin1Char('/'), QStringLiteral("vel1.exe"), QStringLiteral("velt")),
        LaunchResult::started);
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("VEL2b.EXE"), QStringLiteral("velt3 ; rm x")),
              LaunchResult::started);
    // VEL1B is a known name without a file in the folder, hence missing. "sh" has no file there
    // either but is answered with unknownProgram, so the name decides before the folder does.
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("VEL1B"), QStringLiteral("velt")),
              LaunchResult::missing);
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("sh"), QStringLiteral("-c")),
              LaunchResult::unknownProgram);

    // Of the four calls, the two refused ones leave no record. The argument with blanks and a
    // semicolon stays one entry.
    std::vector<QJsonArray> records = logRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], QJsonArray({"start", folder + QStringLiteral("/VEL1"), "velt"}));
    EXPECT_EQ(records[1], QJsonArray({"start", folder + QStringLiteral("/VEL2b"), "velt3 ; rm x"}));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("args.txt")))) << "nothing was started";
}

TEST_F(ProgramFolder, RealStartPassesTheArgumentAsOneEntry) {
    addProgram(QStringLiteral("VEL3"));
    // Quotes, blanks and $HOME must arrive unchanged and on one line, which they would not after a
    // pass through a shell.
    ASSERT_EQ(platform::startProgram(folder, QStringLiteral("VEL3.EXE"), QStringLiteral("velt 'x' $HOME")),
              LaunchResult::started);
    QFile args(QDir(folder).filePath(QStringLiteral("args.txt")));
    // The start does not wait for the program, so the test polls for its result, for at most 200 x
    // 25 ms = 5 seconds.
    for (int i = 0; i < 200 && !args.exists(); ++i)
        QThread::msleep(25);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the program did not run";
    EXPECT_EQ(args.readAll(), QByteArray("velt 'x' $HOME\n"));
}

TEST_F(ProgramFolder, MissingOrNonExecutableProgramIsReported) {
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("VEL1"), QStringLiteral("velt")),
              LaunchResult::missing);
    QFile plain(QDir(folder).filePath(QStringLiteral("VEL1")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The file exists now but has no execute permission, and the answer is the same as for an
    // absent one.
    plain.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("VEL1"), QStringLiteral("velt")),
              LaunchResult::missing);

    // This file has execute permission and so passes as present, but the system cannot run it.
    // That separates failed from missing.
    QFile broken(QDir(folder).filePath(QStringLiteral("VEL2b")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The literal is split because E is a hexadecimal digit: in "\x7fELF" the escape would take it
    // in as well.
    broken.write("\x7f"
                 "ELF kaputt");
    broken.close();
    broken.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(platform::startProgram(folder, QStringLiteral("VEL2b.EXE"), QStringLiteral("velt3")),
              LaunchResult::failed);
}

// A start must not copy the caller: the editor writes its large tables right after starting the next
// program, and every page it then shared with a forked copy of itself would fault once. A copy made
// by fork runs the fork handlers; a start that shares the caller's memory until the program runs
// runs none.
std::atomic<int> gabelungen{0};

TEST_F(ProgramFolder, RealStartMakesNoCopyOfTheCaller) {
    // Static, because fork handlers cannot be taken out again: a repeated run of the test would
    // otherwise register another one and count a fork twice. The handler is the one that runs in
    // the caller before the fork.
    static const bool angemeldet = pthread_atfork([] { ++gabelungen; }, nullptr, nullptr) == 0;
    ASSERT_TRUE(angemeldet);
    addProgram(QStringLiteral("VEL3"));
    // Read right before the start and compared right after it, so forks from elsewhere in the test
    // program do not count.
    const int vorher = gabelungen;
    ASSERT_EQ(platform::startProgram(folder, QStringLiteral("VEL3"), QStringLiteral("velt")), LaunchResult::started);
    EXPECT_EQ(gabelungen, vorher) << "the start forked the caller";
    QFile args(QDir(folder).filePath(QStringLiteral("args.txt")));
    for (int i = 0; i < 200 && !args.exists(); ++i)
        QThread::msleep(25);
    // Without this check a start that did nothing would pass as well, since it does not fork
    // either.
    ASSERT_TRUE(args.exists()) << "the program did not run";
}
} // namespace
