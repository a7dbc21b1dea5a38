// Test main of the window tests: offscreen platform, fixed resolution, zero-length pauses and a
// private runtime folder, set before the application starts; the application carries the editor's
// name, as a running editor does.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEL3"));
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
