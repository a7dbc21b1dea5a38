// Test main of the layout tests: like the window tests, on an offscreen screen of 1920 x 1200
// pixels, so that the desktop work area is larger than the standard window.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    const QString konfiguration = runtime.filePath(QStringLiteral("bildschirm.json"));
    QFile datei(konfiguration);
    if (!datei.open(QIODevice::WriteOnly))
        return 1;
    datei.write(R"({"windowFrameMargins": false, "screens": [{"name": "gross", "x": 0, "y": 0,
                 "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    datei.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(konfiguration));
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEL3"));
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
