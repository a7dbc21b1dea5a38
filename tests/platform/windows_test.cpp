// Windows across processes: handles, find by title, show by handle between two real processes, the
// running-instance test, and the private runtime folder.
#include "runtimefolder.h"
#include "windowhandle.h"
#include "windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Waits until `path` exists, letting events run; false after `ms` milliseconds.
bool waitForFile(const QString& path, int ms) {
    // The limit counts sleeps, not clock time: 10000 gives 500 rounds of 20 ms, and the time spent
    // in processEvents comes on top. Looking before sleeping lets a file that is already there
    // return at once.
    for (int waited = 0; waited < ms; waited += 20) {
        if (QFile::exists(path))
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    // Catches a file that appeared during the last sleep; with `ms` 0 this is the only look.
    return QFile::exists(path);
}

// The helper is expected in the folder of the test binary. applicationDirPath needs the
// application object, so call this from a running test, not from a static initialiser.
QString peerProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/windowpeer");
}

// Runs windowpeer with `mode` to its end; its exit code, or -1 when it did not end in time.
int runPeer(const QString& mode, QByteArray* out = nullptr) {
    QProcess peer;
    peer.start(peerProgram(), {mode});
    // False also when the program could not be started, so a missing helper gives -1 as well. A
    // peer still running is killed by the QProcess destructor.
    if (!peer.waitForFinished(15000))
        return -1;
    // wake ends its output with a newline; trimmed, it can be compared with the handle file, which
    // has none.
    if (out)
        *out = peer.readAllStandardOutput().trimmed();
    // After a crash the exit code has no meaning; -1 lies outside the codes windowpeer returns.
    return peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
}

TEST(Windows, SecondProcessFindsTheHiddenWindowAndShowsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString handleFile = dir.filePath(QStringLiteral("handle"));
    QProcess first;
    first.start(peerProgram(), {QStringLiteral("host"), handleFile});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The host writes through QSaveFile, which gives the file its final name only on commit, so a
    // file that exists already holds the whole number.
    ASSERT_TRUE(waitForFile(handleFile, 10000)) << "the first process did not register its window";
    QFile f(handleFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray handle = f.readAll();
    EXPECT_GT(handle.toInt(), 0);
    // Has to come before wake: it shows that registering alone does not make the window visible.
    EXPECT_FALSE(QFile::exists(handleFile + QStringLiteral(".visible"))) << "registered hidden";

    EXPECT_EQ(runPeer(QStringLiteral("instance")), 0) << "the first process is another instance";
    QByteArray found;
    EXPECT_EQ(runPeer(QStringLiteral("wake"), &found), 0);
    EXPECT_EQ(found, handle);

    // The host ends with 0 only after it has written the .visible file, so that file can be
    // checked without further waiting.
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0) << "the first window was not shown";
    EXPECT_TRUE(QFile::exists(handleFile + QStringLiteral(".visible")));

    EXPECT_EQ(runPeer(QStringLiteral("wake")), 3) << "an ended process leaves no window behind";
    // The test process itself is still running here and must not count as an instance.
    EXPECT_EQ(runPeer(QStringLiteral("instance")), 1);
}

TEST(Windows, ForeignRequestsAreIgnored) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString handleFile = dir.filePath(QStringLiteral("handle"));
    QProcess first;
    first.start(peerProgram(), {QStringLiteral("host"), handleFile});
    ASSERT_TRUE(waitForFile(handleFile, 10000));
    QFile f(handleFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int32_t handle = f.readAll().toInt();
    // Each process listens on a socket named after its process id. QProcess passes the environment
    // on, so host and test look into the same folder, provided the variable is set for the test
    // run.
    QString socket =
        qEnvironmentVariable("QUENZEL_RUNTIME_DIR") + QStringLiteral("/w%1").arg(first.processId());

    // One request each for: an unknown verb, a handle next to the real one, a handle whose process
    // part is 0, a number far too long for 32 bits, and 4096 bytes without a line end.
    const std::vector<QByteArray> requests = {"hide " + QByteArray::number(handle) + "\n",
                                              "show " + QByteArray::number(handle + 1) + "\n", "show 1\n",
                                              "show " + QByteArray(100, '9') + "\n", QByteArray(4096, 'x')};
    // A new connection for each request; that the next one is accepted also shows that the host
    // survived the one before.
    for (const QByteArray& request : requests) {
        QLocalSocket s;
        s.connectToServer(socket);
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(request);
        s.waitForBytesWritten(2000);
        s.disconnectFromServer();
    }
    // Gives the host about 15 polls of 20 ms. Without the pause the next check could pass simply
    // because the host had not yet read the requests.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(handleFile + QStringLiteral(".visible")));
    // The same host still obeys a proper request, so the silence above was refusal and not a dead
    // process.
    EXPECT_TRUE(platform::showWindowByHandle(handle));
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Windows, AKilledProcessLeavesNothingToFind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString handleFile = dir.filePath(QStringLiteral("handle"));
    QProcess first;
    first.start(peerProgram(), {QStringLiteral("host"), handleFile});
    ASSERT_TRUE(waitForFile(handleFile, 10000));
    // Read before the kill, because processId returns 0 once the process has ended.
    qint64 pid = first.processId();
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    // The killed host could not clean up after itself. The file checks below therefore come after
    // these two runs, which look through what it left.
    EXPECT_EQ(runPeer(QStringLiteral("wake")), 3);
    EXPECT_EQ(runPeer(QStringLiteral("instance")), 1);
    QString runtime = qEnvironmentVariable("QUENZEL_RUNTIME_DIR");
    EXPECT_FALSE(QFile::exists(runtime + QStringLiteral("/w%1.info").arg(pid)));
    EXPECT_FALSE(QFile::exists(runtime + QStringLiteral("/w%1").arg(pid)));
}

TEST(Windows, OwnWindowsAreFoundByTitleAndFollowTitleChanges) {
    EXPECT_FALSE(platform::anotherInstanceRunning());
    QWidget form;
    form.setWindowTitle(QStringLiteral("Texteingabe"));
    int32_t handle = platform::fensterhandle(&form);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(platform::fensterhandle(&form), handle) << "one handle per window";
    // The process id sits above the low 8 bits: id 1234 gives handles from 1234 * 256 = 315904 on.
    // The handle stays positive in 32 bits only for ids below 2^23.
    EXPECT_EQ(handle >> 8, QCoreApplication::applicationPid());
    EXPECT_EQ(platform::findWindow(QStringLiteral("Texteingabe")), handle);
    form.setWindowTitle(QStringLiteral("QUENZEL Test"));
    EXPECT_EQ(platform::findWindow(QStringLiteral("Texteingabe")), 0);
    EXPECT_EQ(platform::findWindow(QStringLiteral("QUENZEL Test")), handle);
    EXPECT_EQ(platform::findWindow(QStringLiteral("QUENZEL")), 0) << "titles match exactly";

    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(platform::showWindowByHandle(handle));
    EXPECT_TRUE(form.isVisible());
    // Same process part, but a number that no window was given; 0 is the value findWindow uses for
    // "none".
    EXPECT_FALSE(platform::showWindowByHandle(handle + 1));
    EXPECT_FALSE(platform::showWindowByHandle(0));
    {
        QWidget shortLived;
        shortLived.setWindowTitle(QStringLiteral("kurz"));
        ASSERT_GT(platform::fensterhandle(&shortLived), 0);
    }
    EXPECT_EQ(platform::findWindow(QStringLiteral("kurz")), 0) << "a destroyed window is gone";
}

TEST(RuntimeFolder, IsPrivateToTheUser) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The variable belongs to the whole process and other tests read it, so the last line puts it
    // back.
    QByteArray old = qgetenv("QUENZEL_RUNTIME_DIR");
    auto folderFor = [](const QString& path) {
        qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(path));
        return platform::runtimeFolder();
    };
    auto mode = [](const QString& path) {
        // Zeroed, so a failing stat yields mode 0 and the comparison fails instead of reading
        // leftover memory.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    };

    QString fresh = dir.filePath(QStringLiteral("neu"));
    EXPECT_EQ(folderFor(fresh), fresh);
    EXPECT_EQ(mode(fresh), 0700u);

    // The mode is set by a separate chmod because the umask takes bits away from mkdir but not
    // from chmod.
    QString open = dir.filePath(QStringLiteral("offen"));
    ASSERT_TRUE(QDir().mkdir(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    EXPECT_EQ(folderFor(open), open);
    EXPECT_EQ(mode(open), 0700u) << "an own folder is closed to others";

    // The link points to the folder accepted above, so only the link itself can be the reason for
    // the refusal.
    QString link = dir.filePath(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(fresh, link));
    EXPECT_EQ(folderFor(link), QString()) << "a symbolic link is refused";
    // Only the last part of the path may be created; a missing parent is refused.
    EXPECT_EQ(folderFor(dir.filePath(QStringLiteral("fehlt/neu"))), QString());

    // Giving a folder to another user takes root, so for ordinary users this part is skipped.
    if (getuid() == 0) {
        QString foreign = dir.filePath(QStringLiteral("fremd"));
        ASSERT_TRUE(QDir().mkdir(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_EQ(folderFor(foreign), QString()) << "another user's folder is refused";
    }
    qputenv("QUENZEL_RUNTIME_DIR", old);
}

} // namespace
