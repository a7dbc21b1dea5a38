// The way back to the hidden editor after a fatal error. The editor hides itself while the text
// input or the layout runs; however such a program dies, wif.dat tells the editor that nothing came
// and the editor is started, which wakes the hidden one. In test mode the start is recorded in the
// launch log instead.
#include "fatalreturn.h"

#include "workfile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Longest wait for a step of a real program (milliseconds).
constexpr int frist = 30000;

[[noreturn]] void wirf() {
    throw std::runtime_error("Fehler");
}

// An exception that leaves a function that may not throw: the program ends in std::terminate.
void ohneAusnahme() noexcept {
    wirf();
}

class Rueckkehr : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dying child is a fork of this process: it works in the same folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ordner = std::filesystem::temp_directory_path() /
                 ("rueckkehr_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner / "workfiles");
        std::ofstream(ordner / "VEL3") << "#!/bin/sh\n";
        std::filesystem::permissions(ordner / "VEL3", std::filesystem::perms::owner_all);
        log = ordner / "start.log";
        ::setenv("QUENZEL_LAUNCH_LOG", log.c_str(), 1);
        legeWif();
    }
    void TearDown() override {
        ::unsetenv("QUENZEL_LAUNCH_LOG");
        std::filesystem::remove_all(ordner);
    }

    void legeWif() const {
        std::ofstream(ordner / "workfiles" / "wif.dat", std::ios::binary) << " 4711\r\n3.14\r\n";
    }
    std::vector<std::string> wif() const { return workfile::readAllLines(ordner / "workfiles" / "wif.dat"); }
    std::vector<std::string> starts() const {
        if (!std::filesystem::exists(log))
            return {};
        return workfile::readAllLines(log);
    }
    std::string editorstart() const { return "[\"start\",\"" + (ordner / "VEL3").string() + "\",\"velt\"]"; }
    QString q(const std::filesystem::path& p) const { return QString::fromStdString(p.string()); }

    // Starts a copy of a program in the test's folder (its program folder) with "velt", waits
    // until `bereit` exists in the work folder and kills it with SIGSEGV.
    void stuerzeAb(const char* programm, const char* name, const std::string& bereit) {
        std::filesystem::copy_file(programm, ordner / name);
        std::filesystem::copy_file(ZEV2_BIBLIOTHEK, ordner / "libzev2.so");
        std::filesystem::remove_all(ordner / "workfiles");
        QProcess prozess;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QUENZEL_RUNTIME_DIR"), q(ordner / "laufzeit"));
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(q(ordner));
        prozess.start(q(ordner / name), {QStringLiteral("velt")});
        ASSERT_TRUE(prozess.waitForStarted(frist));
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(frist);
        while (!std::filesystem::exists(ordner / "workfiles" / bereit) &&
               std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(std::filesystem::exists(ordner / "workfiles" / bereit))
            << name << " did not come up (its work folder is created at the start)";
        legeWif();
        ASSERT_EQ(::kill(static_cast<pid_t>(prozess.processId()), SIGSEGV), 0);
        ASSERT_TRUE(prozess.waitForFinished(frist));
        EXPECT_EQ(prozess.exitStatus(), QProcess::CrashExit);
    }

    std::filesystem::path ordner, log;
};

TEST_F(Rueckkehr, EveryFatalErrorTellsTheEditorNothingCameAndStartsItOnce) {
    struct Fall {
        const char* name;
        std::function<void()> fehler;
        int signal;
    };
    const std::vector<Fall> faelle = {
        {"uncaught exception", [] { ohneAusnahme(); }, SIGABRT},
        {"abort", [] { std::abort(); }, SIGABRT},
        {"segmentation fault", [] { std::raise(SIGSEGV); }, SIGSEGV},
        {"floating point fault", [] { std::raise(SIGFPE); }, SIGFPE},
    };
    for (const Fall& fall : faelle) {
        std::filesystem::remove(log);
        legeWif();
        EXPECT_EXIT(
            {
                platform::armEditorReturn(q(ordner));
                fall.fehler();
            },
            ::testing::KilledBySignal(fall.signal), "")
            << fall.name;
        EXPECT_EQ(starts(), std::vector<std::string>{editorstart()}) << fall.name;
        EXPECT_EQ(wif(), (std::vector<std::string>{" 4711", "0"})) << fall.name;
    }
}

TEST_F(Rueckkehr, DisarmedAfterAHandOverNothingHappens) {
    EXPECT_EXIT(
        {
            platform::armEditorReturn(q(ordner));
            platform::disarmEditorReturn();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(wif(), (std::vector<std::string>{" 4711", "3.14"}));
}

TEST_F(Rueckkehr, WithoutWifDatTheEditorIsStillStarted) {
    std::filesystem::remove(ordner / "workfiles" / "wif.dat");
    EXPECT_EXIT(
        {
            platform::armEditorReturn(q(ordner));
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(starts(), std::vector<std::string>{editorstart()});
    EXPECT_FALSE(std::filesystem::exists(ordner / "workfiles" / "wif.dat"));
}

TEST_F(Rueckkehr, TextInputKilledByACrashWakesTheEditor) {
    // font.dat is written at the first activation, after the handlers are in place.
    stuerzeAb(VEL1_PROGRAMM, "VEL1", "font.dat");
    EXPECT_EQ(starts(), std::vector<std::string>{editorstart()});
    EXPECT_EQ(wif(), (std::vector<std::string>{" 4711", "0"}));
}

TEST_F(Rueckkehr, LayoutKilledByACrashWakesTheEditor) {
    // th.dat is written while the window loads, after the handlers are in place.
    stuerzeAb(VEL2B_PROGRAMM, "VEL2b", "th.dat");
    EXPECT_EQ(starts(), std::vector<std::string>{editorstart()});
    EXPECT_EQ(wif(), (std::vector<std::string>{" 4711", "0"}));
}

} // namespace
