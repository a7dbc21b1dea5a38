// Main of the window tests: offscreen platform, 96 dots per inch, no pauses and a private runtime
// folder, set before the application starts.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
