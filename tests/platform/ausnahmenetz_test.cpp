// The programs' application object: an exception that leaves an event handler is shown as a critical
// message and the program goes on, its windows and their contents as they were.
#include "ausnahmenetz.h"
#include "messagebox.h"
#include "workfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct Aufgezeichnet {
    platform::MessageIcon symbol;
    QString titel, text;
};

// Puts a recorder in place of the message boxes, so that a shown message becomes an entry in
// meldungen and no box waits for a click.
class Ausnahmenetz : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setMessageRecorder([this](platform::MessageIcon s, const QString &t, const QString &x) {
            meldungen.push_back({s, t, x});
        });
    }
    // The recorder from SetUp holds `this`. Left in place, a later message would write into a
    // fixture that no longer exists.
    void TearDown() override { platform::setMessageRecorder({}); }
    std::vector<Aufgezeichnet> meldungen;
};

// Lets events run until `erreicht` holds (at most a generous while).
bool bis(const std::function<bool()> &erreicht) {
    // The 30 seconds only bound a failure: a condition that never comes true ends in false instead
    // of an endless loop. The condition is asked once more at the end, because the last round of
    // events may have met it.
    QElapsedTimer uhr;
    uhr.start();
    while (!erreicht() && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return erreicht();
}

// A click that arrives as an event through the event loop, as the user's does.
void klicke(QPushButton *knopf) { QMetaObject::invokeMethod(knopf, &QPushButton::click, Qt::QueuedConnection); }

struct Fall {
    const char *name;
    std::function<void()> wirf;
    QString erwartet; // part of the message text
};

TEST_F(Ausnahmenetz, AnExceptionFromASlotIsShownAndTheWindowGoesOn) {
    // The cases below throw out of event handlers, which makes sense only under this application
    // object. With a plain QApplication the test stops here, before the first throw.
    ASSERT_NE(dynamic_cast<platform::Anwendung *>(QCoreApplication::instance()), nullptr);
    const std::vector<Fall> faelle = {
        {"runtime_error", [] { throw std::runtime_error("Kaputt"); }, QStringLiteral("Kaputt")},
        {"work file", [] { (void)workfile::formatNumber(std::numeric_limits<double>::infinity()); }, QStringLiteral("Number out of range")},
        {"no std::exception", [] { throw 7; }, QStringLiteral("unbekannt")},
    };
    for (const Fall &fall : faelle) {
        meldungen.clear();
        // A new window for each case, so the text and the click count start afresh. It owns the
        // field and the button as their parent and takes them along at the end of the round.
        QWidget fenster;
        auto *layout = new QVBoxLayout(&fenster);
        auto *zeichnung = new QLineEdit(QStringLiteral("meine Zeichnung"), &fenster);
        auto *knopf = new QPushButton(QStringLiteral("Los"), &fenster);
        layout->addWidget(zeichnung);
        layout->addWidget(knopf);
        int gedrueckt = 0;
        // The slot counts and changes the text before it throws. Both changes must survive the
        // exception, which the checks after the second click rely on.
        QObject::connect(knopf, &QPushButton::clicked, [&] {
            ++gedrueckt;
            zeichnung->setText(zeichnung->text() + QStringLiteral(" +"));
            fall.wirf();
        });
        fenster.show();

        // The click is only queued here and runs inside the event loop in bis(). Called directly,
        // the exception would leave through this test body instead of an event handler.
        klicke(knopf);
        ASSERT_TRUE(bis([&] { return !meldungen.empty(); })) << fall.name;
        ASSERT_EQ(meldungen.size(), 1u) << fall.name;
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical) << fall.name;
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error")) << fall.name;
        EXPECT_TRUE(meldungen[0].text.contains(fall.erwartet)) << fall.name << ": " << meldungen[0].text.toStdString();

        // The program goes on: the window keeps its contents and takes the next click and timer.
        bool zeitgeber = false;
        // Timer and click are both pending before events run again, so one wait covers both. The
        // click throws once more and brings the second message.
        QTimer::singleShot(0, [&] { zeitgeber = true; });
        klicke(knopf);
        ASSERT_TRUE(bis([&] { return zeitgeber && gedrueckt == 2; })) << fall.name;
        EXPECT_EQ(gedrueckt, 2) << fall.name;
        // One " +" per click: "meine Zeichnung" becomes "meine Zeichnung +" and then "meine
        // Zeichnung + +".
        EXPECT_EQ(zeichnung->text(), QStringLiteral("meine Zeichnung + +")) << fall.name;
        EXPECT_TRUE(fenster.isVisible()) << fall.name;
        EXPECT_EQ(meldungen.size(), 2u) << fall.name;
    }
}

TEST_F(Ausnahmenetz, AnExceptionFromATimerIsShownOnce) {
    bool danach = false;
    QTimer::singleShot(0, [] { throw std::logic_error("Zeitgeber"); });
    // Due after the throwing timer, so its run shows that the loop outlived the exception and that
    // the message count can be read.
    QTimer::singleShot(1, [&] { danach = true; });
    ASSERT_TRUE(bis([&] { return danach; }));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Zeitgeber")));
}

TEST_F(Ausnahmenetz, AMessageThatFailsItselfDoesNotSilenceTheNextOne) {
    bool versagt = false;
    // Replaces the recorder from SetUp for this test; TearDown removes this one as well.
    platform::setMessageRecorder([&](platform::MessageIcon s, const QString &t, const QString &x) {
        // The first report fails with an exception of its own, thrown while "Erster" is being
        // shown. From then on the recorder works normally.
        if (!versagt) {
            versagt = true;
            throw std::runtime_error("Box");
        }
        meldungen.push_back({s, t, x});
    });
    bool danach = false;
    QTimer::singleShot(0, [] { throw std::logic_error("Erster"); });
    QTimer::singleShot(1, [] { throw std::logic_error("Zweiter"); });
    QTimer::singleShot(2, [&] { danach = true; });
    ASSERT_TRUE(bis([&] { return danach; }));
    EXPECT_TRUE(versagt);
    // "Erster" was lost with its failed report, so the one entry must be "Zweiter". An entry count
    // of 0 would mean that the failure had blocked later reports.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Zweiter"))) << meldungen[0].text.toStdString();
}

} // namespace
