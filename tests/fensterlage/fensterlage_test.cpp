// The way text input -> "Haltestege" -> back, again and again, on a real display with a window
// manager: each window comes up with its frame exactly where top.dat says, and top.dat keeps its
// position over every round trip (the windows neither creep up nor sideways).
#include "form1.h"
#include "form16.h"

#include "messagebox.h"
#include "programfolder.h"
#include "screen.h"
#include "workfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// A window that the window manager has not framed and placed within this time counts as lost.
constexpr int wartezeitMs = 20000;

void schreibe(const std::filesystem::path& datei, const std::string& bytes) {
    std::ofstream(datei, std::ios::binary) << bytes;
}

// Lets events run until `fertig` holds or the wait is over; the answer is `fertig` at the end.
bool warte(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < wartezeitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return fertig();
}

bool gerahmt(const QWidget& w) {
    return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed() && w.frameGeometry() != w.geometry();
}

// The window's frame corner once the window manager has framed it and the program has placed it;
// the wait ends early when the corner is where it belongs.
QPoint rahmenecke(QWidget& w, QPoint erwartet) {
    EXPECT_TRUE(warte([&] { return gerahmt(w); })) << "the window manager did not frame the window";
    warte([&] { return w.frameGeometry().topLeft() == erwartet; });
    return w.frameGeometry().topLeft();
}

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

TEST_F(Fensterlage, RoundTripsThroughTheBridgeEditorKeepBothWindowsWhereTheyWere) {
    struct Lage {
        const char* name;
        int oben, links; // twips, multiples of 15 so that they stand for whole pixels
    };
    const Lage lagen[] = {
        {"the reported position", 3090, 3000},
        {"near the top left corner", 15, 15},
    };
    for (const Lage& lage : lagen) {
        SCOPED_TRACE(lage.name);
        schreibe(werk("top.dat"), " " + std::to_string(lage.oben) + "\r\n " + std::to_string(lage.links) +
                                      "\r\nC:\\Zeichnungen\r\nx\r\n");
        const double tpp = platform::twipsPerPixel();
        const QPoint ecke(static_cast<int>(lage.links / tpp), static_cast<int>(lage.oben / tpp));
        for (int fahrt = 1; fahrt <= 11; ++fahrt) {
            SCOPED_TRACE("round trip " + std::to_string(fahrt));
            {
                textinput::Form1 text;
                text.show();
                ASSERT_EQ(rahmenecke(text, ecke), ecke) << "text input";
                text.Check2->setChecked(true);
                text.Picture4_Click();
                ASSERT_TRUE(meldungen.empty()) << meldungen.front();
                ASSERT_FALSE(text.isVisible()) << "the text input hands over to the bridge editor";
            }
            const auto top = workfile::readAllLines(werk("top.dat"));
            ASSERT_GE(top.size(), 4u);
            EXPECT_EQ(top[0], " " + std::to_string(lage.oben));
            EXPECT_EQ(top[1], " " + std::to_string(lage.links));
            EXPECT_EQ(top[2], "C:\\Zeichnungen");
            {
                bridges::Form16 stege;
                stege.show();
                ASSERT_EQ(rahmenecke(stege, ecke), ecke) << "bridge editor";
                stege.Picture4_Click();
                ASSERT_TRUE(meldungen.empty()) << meldungen.front();
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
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
