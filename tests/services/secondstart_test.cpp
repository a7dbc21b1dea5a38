// The start-up check between two real editor processes: a second start wakes the hidden first one
// and ends, also when wif.dat is missing; with an empty wif.dat it goes on; a first start needs the
// argument "velt".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder and at most one host process, `first`; the two
// processes meet only through that folder and the host's window.
class SecondStart : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The blank in the name also checks that a folder with a space gets through the arguments
        // and paths intact.
        folder = root.filePath(QStringLiteral("Programm ordner"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/workfiles")));
    }
    void TearDown() override {
        // A host that was never woken is still running here, as after GoesOnWhenWifDatIsEmpty. It
        // is stopped before `root` deletes the folder it uses.
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(5000);
        }
    }
    static QString peer() { return QCoreApplication::applicationDirPath() + QStringLiteral("/editorpeer"); }
    QString file(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

    void startHiddenEditor(const QString& wif) {
        first.start(peer(), {QStringLiteral("host"), folder, wif});
        ASSERT_TRUE(first.waitForStarted(5000));
        // Up to 500 looks 20 ms apart, about 10 seconds. The host writes "ready" after it has
        // dealt with wif.dat, so that file is settled once the loop ends.
        for (int i = 0; i < 500 && !QFile::exists(file("ready")); ++i)
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(file("ready"))) << "the first editor did not get ready";
    }
    int secondStart(const QStringList& args) {
        QProcess second;
        second.start(peer(), QStringList{QStringLiteral("start"), folder} + args);
        if (!second.waitForFinished(15000))
            return -1;
        // A crash or a timeout gives -1, which matches neither 0 (goes on) nor 1 (ends).
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QTemporaryDir root;
    QString folder;
    QProcess first;
};

TEST_F(SecondStart, WakesTheHiddenEditorAndEnds) {
    startHiddenEditor(QStringLiteral("full"));
    EXPECT_EQ(secondStart({QStringLiteral("velt")}), 1) << "the second instance ends";
    // 15 seconds is less than the host's own limit of 20, so a host that is not woken fails here.
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(file("visible"))) << "the hidden editor is visible again";
}

TEST_F(SecondStart, WakesTheHiddenEditorFoundByItsTitleWhenWifDatIsMissing) {
    startHiddenEditor(QStringLiteral("none"));
    EXPECT_EQ(secondStart({QStringLiteral("velt")}), 1) << "the second instance ends";
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(file("visible"))) << "the hidden editor is visible again";
}

TEST_F(SecondStart, GoesOnWhenWifDatIsEmpty) {
    startHiddenEditor(QStringLiteral("empty"));
    // "anything" would not do for a first start; 0 shows that an empty wif.dat lets the program go
    // on without "velt".
    EXPECT_EQ(secondStart({QStringLiteral("anything")}), 0);
    EXPECT_FALSE(QFile::exists(file("visible")));
}

// No host runs and workfiles stays empty, so the argument alone decides: blanks within "velt" do
// not matter, an extra character does.
TEST_F(SecondStart, AFirstStartNeedsVelt) {
    EXPECT_EQ(secondStart({QStringLiteral(" v e l t ")}), 0);
    EXPECT_EQ(secondStart({QStringLiteral("velt3")}), 1);
    EXPECT_EQ(secondStart({}), 1);
}

} // namespace
