// Helpers of the window-position tests on a real display: waiting for the window manager's frame,
// the frame corner, and the start of a test program (skipped without a display of its own).
#pragma once

#include "messagebox.h"
#include "programfolder.h"
#include "workfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fensterlage {

// A window that the window manager has not framed and placed within this time counts as lost.
inline constexpr int wartezeitMs = 20000;

inline void schreibe(const std::filesystem::path& datei, const std::string& bytes) {
    std::ofstream(datei, std::ios::binary) << bytes;
}

// Lets events run until `fertig` holds or the wait is over; the answer is `fertig` at the end.
inline bool warte(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < wartezeitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return fertig();
}

inline bool gerahmt(const QWidget& w) {
    return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed() && w.frameGeometry() != w.geometry();
}

// The window's frame corner once the window manager has framed it and the program has placed it;
// the wait ends early when the corner is where it belongs.
inline QPoint rahmenecke(QWidget& w, QPoint erwartet) {
    EXPECT_TRUE(warte([&] { return gerahmt(w); })) << "the window manager did not frame the window";
    warte([&] { return w.frameGeometry().topLeft() == erwartet; });
    return w.frameGeometry().topLeft();
}

// A program folder of its own with stand-ins for the programs (their starts are only recorded), and
// the message boxes recorded. Skipped without a display with a window manager.
class Fensterlage : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb")
            GTEST_SKIP() << "needs a display with a window manager";
        ASSERT_TRUE(wurzel.isValid());
        ordner = std::filesystem::path(wurzel.path().toStdString());
        std::filesystem::create_directories(ordner / "workfiles");
        for (const char* programm : {"VEL1", "VEL1B", "VEL2b", "VEL3"}) {
            schreibe(ordner / programm, "#!/bin/sh\n");
            std::filesystem::permissions(ordner / programm, std::filesystem::perms::owner_all);
        }
        programfolder::overrideForTests(ordner.string() + "/");
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(QString::fromStdString((ordner / "starts.log").string())));
        platform::setMessageRecorder([this](platform::MessageIcon, const QString& titel, const QString& text) {
            meldungen.push_back((titel + " | " + text).toStdString());
        });
        schreibe(werk("workfile.zkt"), "DejaVu Sans\r\nOb\r\n0\r\n1\r\n 1\r\n");
        schreibe(werk("wif.dat"), " 77\r\n3.14\r\n");
    }
    void TearDown() override {
        platform::setMessageRecorder(nullptr);
        programfolder::overrideForTests("");
        qunsetenv("QUENZEL_LAUNCH_LOG");
    }

    std::filesystem::path werk(const char* name) const { return ordner / "workfiles" / name; }

    QTemporaryDir wurzel;
    std::filesystem::path ordner;
    std::vector<std::string> meldungen;
};

// The test program's main: the offscreen platform (and so a skip) unless the wrapper gave a display.
inline int starte(int argc, char** argv) {
    QTemporaryDir laufzeit;
    if (!laufzeit.isValid())
        return 1;
    // Without the display the wrapper gives, the test skips itself on the offscreen platform.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace fensterlage
