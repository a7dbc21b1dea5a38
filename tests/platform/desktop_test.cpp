// Screen measures, the pause, message boxes, "|" filters, file dialogs and shell open.
#include "filedialog.h"
#include "filedialogs.h"
#include "launcher.h"
#include "messagebox.h"
#include "pause.h"
#include "screen.h"
#include "shellopen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
  public:
    // Reads the state before the test changes it, so the guard must be created ahead of the first
    // qputenv or qunsetenv for that name.
    explicit EnvGuard(const char* name)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    // A variable that was unset is removed again rather than set to an empty value, since
    // qEnvironmentVariableIsSet tells the two apart.
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard. The string literals passed in
    // this file do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(Screen, ResolutionAndTwipsFollowThePinnedValue) {
    EnvGuard guard("QUENZEL_DPI");
    struct Case {
        const char* pinned;
        int dpi;
        double twips;
    };
    // An inch has 1440 twips, so the expected values are 1440 / 96 = 15, 1440 / 120 = 12 and 1440
    // / 144 = 10.
    const std::vector<Case> cases = {{"96", 96, 15.0}, {"120", 120, 12.0}, {"144", 144, 10.0}};
    for (const Case& c : cases) {
        qputenv("QUENZEL_DPI", c.pinned);
        EXPECT_EQ(platform::screenResolution(), c.dpi) << c.pinned;
        EXPECT_DOUBLE_EQ(platform::twipsPerPixel(), c.twips) << c.pinned;
    }
    qputenv("QUENZEL_DPI", "abc");
    EXPECT_GT(platform::screenResolution(), 0) << "a value that is no number falls back to the screen";
}

TEST(Screen, SizeAndWorkAreaComeFromThePrimaryScreen) {
    QRect area = platform::workArea();
    EXPECT_GT(area.width(), 0);
    EXPECT_GT(area.height(), 0);
    // The width is taken from the full geometry of the screen, not from the work area, which
    // panels may make smaller.
    EXPECT_DOUBLE_EQ(platform::screenWidthTwips(),
                     QGuiApplication::primaryScreen()->geometry().width() * platform::twipsPerPixel());
    // Only a lower bound, because the work area can be less high than the screen but not higher.
    EXPECT_GE(platform::screenHeightTwips(), area.height() * platform::twipsPerPixel());
}

TEST(Pause, IsZeroLengthForTestsAndRealOtherwise) {
    EnvGuard guard("QUENZEL_NOPAUSE");
    QElapsedTimer t;
    t.start();
    // Relies on QUENZEL_NOPAUSE being set in the environment of the test run; the test itself only
    // removes it further down. Five seconds asked for must then pass in under one.
    platform::pausieren(5.0);
    EXPECT_LT(t.elapsed(), 1000);
    qunsetenv("QUENZEL_NOPAUSE");
    t.restart();
    platform::pausieren(0.1);
    // Slightly less than the 100 ms asked for, so that the rounding of timers does not fail the
    // test.
    EXPECT_GE(t.elapsed(), 95);
}

TEST(MessageBox, ShowsIconTitleAndText) {
    QString title, text, buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Must be set up before the call below, which blocks until the box is closed. The timer fires
    // inside the modal loop of the box, reads its contents and clicks OK, and that click lets the
    // call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                      QStringLiteral("LW - File access error !"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_EQ(text, QStringLiteral("LW - File access error !"));
}

TEST(MessageBox, RecorderTakesTheMessagesOfTests) {
    std::vector<QString> seen;
    // Holds `seen` by reference, so it is taken out again before the test ends.
    platform::setMessageRecorder([&](platform::MessageIcon i, const QString& t, const QString& s) {
        EXPECT_EQ(i, platform::MessageIcon::none);
        seen.push_back(t + QLatin1Char('/') + s);
    });
    platform::meldung(platform::MessageIcon::none, QStringLiteral("Info"),
                      QStringLiteral("Video not found ? Media-Player installed ?"));
    platform::setMessageRecorder(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QStringLiteral("Info/Video not found ? Media-Player installed ?"));
}

TEST(FileDialogs, BarFiltersBecomeNameFilters) {
    struct Case {
        const char* bar;
        QStringList filters;
    };
    // A closing bar adds no entry, a description that already names its pattern is not given it
    // twice, and semicolons turn into blanks. A description without a pattern gives nothing.
    // "A|*.a||B|*.b" splits into A, *.a, an empty part, B and *.b: the second pair has an empty
    // description and *.b has no partner, so just the first pair remains.
    const std::vector<Case> cases = {
        {"DXF|*.dxf", {"DXF (*.dxf)"}},
        {"DXF|*.dxf|", {"DXF (*.dxf)"}},
        {"DXF-Dateien (*.dxf)|*.dxf", {"DXF-Dateien (*.dxf)"}},
        {"Zeichnung (DXF)|*.dxf;*.DXF|Alle Dateien|*.*",
         {"Zeichnung (DXF) (*.dxf *.DXF)", "Alle Dateien (*.*)"}},
        {"Nur Text", {}},
        {"", {}},
        {"A|*.a||B|*.b", {"A (*.a)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::nameFilters(QString::fromUtf8(c.bar)), c.filters) << c.bar;
    QList<platform::FilterEntry> pair = platform::filterEntries(QStringLiteral("d|p"));
    ASSERT_EQ(pair.size(), 1);
    EXPECT_EQ(pair[0].description, QStringLiteral("d"));
    EXPECT_EQ(pair[0].pattern, QStringLiteral("p"));
}

// Drives the next modal file dialog: checks what it shows and accepts `name` or cancels.
void answerFileDialog(const QString& name, QString* shownFile, QStringList* shownFilters) {
    // To be called before the dialog is opened, since the opening call blocks and the timer
    // answers from inside it. The lambda copies its values because this function has returned by
    // then; what the two pointers refer to must live until the dialog has closed.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // value(0) gives an empty string when nothing is selected, where indexing would be out of
        // range.
        if (shownFile)
            *shownFile = dialog->selectedFiles().value(0);
        if (shownFilters)
            *shownFilters = dialog->nameFilters();
        // An empty name stands for the user cancelling. What the dialog shows has been read above,
        // so it can be checked in this case too.
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        testsupport::chooseFile(dialog, name);
    });
}

TEST(FileDialogs, SaveAndOpenReturnTheChosenPathOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString shown;
    QStringList filters;
    answerFileDialog(dir.filePath(QStringLiteral("neu.dxf")), &shown, &filters);
    // The proposed name ends in blanks and has an extension outside the filter. The blanks must go
    // and .dat must stay, while the path returned is the one chosen in the dialog.
    QString chosen =
        platform::saveFileDialog(nullptr, QStringLiteral("DXF|*.dxf"), QStringLiteral("Speichern"),
                                 dir.path(), QStringLiteral("demo.dat   "));
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("neu.dxf")));
    EXPECT_EQ(shown, dir.filePath(QStringLiteral("demo.dat")))
        << "proposed name, blanks removed, extension kept";
    EXPECT_EQ(filters, QStringList{QStringLiteral("DXF (*.dxf)")});

    // Cancelling gives an empty string, which is how a caller tells it from a chosen path.
    answerFileDialog(QString(), nullptr, nullptr);
    EXPECT_EQ(
        platform::saveFileDialog(nullptr, QStringLiteral("DXF|*.dxf"), QString(), dir.path(), QString()),
        QString());

    // Opening needs a file that is there, unlike saving, so an empty one is created first.
    QFile existing(dir.filePath(QStringLiteral("a.dxf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    answerFileDialog(existing.fileName(), nullptr, nullptr);
    EXPECT_EQ(
        platform::openFileDialog(nullptr, QStringLiteral("DXF|*.dxf"), QStringLiteral("Laden"), dir.path()),
        existing.fileName());
}

TEST(ShellOpen, ReportsWhenTheOpenerFindsNoProgramForTheDocument) {
    EnvGuard log("QUENZEL_LAUNCH_LOG");
    EnvGuard path("PATH");
    // With the log variable set, a call would be written to the log, as the next test uses it.
    // This test needs the opener to run for real.
    qunsetenv("QUENZEL_LAUNCH_LOG");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString pdf = dir.filePath(QStringLiteral("main.pdf"));
    QFile doc(pdf);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // The folder goes in front, so the scripts written below are found before an installed
    // xdg-open. The rest of PATH stays because the scripts need `touch`.
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + qgetenv("PATH"));
    struct Case {
        const char* name;
        QString target;
        const char* opener; // body of the opener script; null: no opener at all
        // started is the return value, failed says whether the callback reports. Both can be true:
        // an opener that ends with 3 did start, and its failure is known only afterwards. A
        // missing document gives false and is reported through the callback as well.
        bool started, failed;
    };
    const std::vector<Case> cases = {
        {"a program took it", pdf, "exit 0", true, false},
        {"no program for it", pdf, "exit 3", true, true},
        {"the opener dies", pdf, "kill -9 $$", true, true},
        {"missing document", dir.filePath(QStringLiteral("info.pdf")), "exit 0", false, true},
        {"no opener installed", pdf, nullptr, false, true},
    };
    // The script creates this file before it does anything else, so its presence proves that the
    // opener ran.
    const QString ran = dir.filePath(QStringLiteral("ran"));
    auto until = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    for (const Case& c : cases) {
        QString script = dir.filePath(QStringLiteral("xdg-open"));
        // The script of the previous case has no write permission, so it is removed rather than
        // overwritten. The marker goes too, or the wait below would end on the one from an earlier
        // case.
        QFile::remove(script);
        QFile::remove(ran);
        if (c.opener) {
            QFile f(script);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\ntouch '" + QFile::encodeName(ran) + "'\n" + c.opener + "\n");
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            // The folder alone is on PATH now, and it holds no xdg-open. PATH is not put back
            // inside the loop, so this case has to stay last: a script run after it would no
            // longer find `touch`.
            qputenv("PATH", QFile::encodeName(dir.path()));
        }
        int failures = 0;
        QObject receiver;
        bool started = platform::shellOpen(c.target, QStringLiteral("open"), &receiver, [&failures] { ++failures; });
        EXPECT_EQ(started, c.started) << c.name;
        if (c.failed) {
            until([&failures] { return failures > 0; });
        } else {
            // That no report comes can only be shown by waiting: first until the opener has run,
            // then 300 ms more with events being handled.
            until([&ran] { return QFile::exists(ran); });
            // Room for a report that would come late.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Exactly one report per failure. A second one that had arrived in the same round of
        // events would show up here.
        EXPECT_EQ(failures, c.failed ? 1 : 0) << c.name;
    }
}

TEST(ShellOpen, OpensExistingDocumentsAndWebAddressesOnly) {
    EnvGuard guard("QUENZEL_LAUNCH_LOG");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log = dir.filePath(QStringLiteral("launch.log"));
    // From here on a start is written to the log, so the test opens neither a viewer nor a
    // browser.
    qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(log));
    QString pdf = dir.filePath(QStringLiteral("main.pdf"));
    QFile doc(pdf);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();

    EXPECT_TRUE(platform::shellOpen(pdf, QStringLiteral("open")));
    // The empty verb counts as "open", as the second log line shows. A web address is accepted
    // without a file behind it, whereas a path must exist and the verb "print" is refused.
    EXPECT_TRUE(platform::shellOpen(QStringLiteral("https://example.org/shop"), QString()));
    EXPECT_FALSE(platform::shellOpen(dir.filePath(QStringLiteral("info.pdf")), QStringLiteral("open")));
    EXPECT_FALSE(platform::shellOpen(pdf, QStringLiteral("print")));
    EXPECT_FALSE(platform::shellOpen(QString(), QStringLiteral("open")));

    QFile recorded(log);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = recorded.readAll().split('\n');
    // Guards the two index accesses below. The text after the last line break counts as a further,
    // empty element, so more than two is fine.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "[\"open\",\"" + QUrl::fromLocalFile(pdf).toString().toUtf8() + "\"]");
    EXPECT_EQ(lines[1], QByteArray("[\"open\",\"https://example.org/shop\"]"));
}

} // namespace
