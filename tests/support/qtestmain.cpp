// Main of the Qt tests: offscreen platform, 96 dots per inch, zero-length pauses and a private runtime
// folder for the window list, all set before the application starts. A test target may define
// QUENZEL_TEST_APPLICATION (the application name, as a running program carries it; the application
// then outlives its last window), QUENZEL_TEST_SCREEN_WIDTH / _HEIGHT (the offscreen screen size) and
// QUENZEL_TEST_AUSNAHMENETZ (the programs' own application object with its exception net).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef QUENZEL_TEST_AUSNAHMENETZ
#include "ausnahmenetz.h"
using Testanwendung = platform::Anwendung;
#else
using Testanwendung = QApplication;
#endif

namespace {

// Points the offscreen platform at a configuration with one screen of the wanted size.
bool offscreenPlatform(const QTemporaryDir& runtime) {
    QByteArray platform = "offscreen";
#if defined(QUENZEL_TEST_SCREEN_WIDTH) && defined(QUENZEL_TEST_SCREEN_HEIGHT)
    const QString configuration = runtime.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "test", "x": 0, "y": 0,
               "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(QUENZEL_TEST_SCREEN_WIDTH)
                   .arg(QUENZEL_TEST_SCREEN_HEIGHT)
                   .toUtf8());
    file.close();
    platform += ":configfile=" + QFile::encodeName(configuration);
#else
    (void)runtime;
#endif
    qputenv("QT_QPA_PLATFORM", platform);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    if (!runtime.isValid() || !offscreenPlatform(runtime))
        return 1;
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    Testanwendung app(argc, argv);
#ifdef QUENZEL_TEST_APPLICATION
    QApplication::setApplicationName(QStringLiteral(QUENZEL_TEST_APPLICATION));
    QApplication::setQuitOnLastWindowClosed(false);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
