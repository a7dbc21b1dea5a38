// The question box: real clicks on "Ja" and "Nein", caption and text, centring, and "Nein" for every
// other way of closing it.
#include "dienste.h"
#include "form100.h"
#include "frage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::form100;
using platform::frage;

namespace {

// Runs `act` on the question box once it is shown modally.
void whenShown(std::function<void(form100*)> act) {
    // The zero timer fires only inside a running event loop, so whenShown must be called before
    // fragejn, which is expected to run the loop for the modal box. `act` is captured by copy
    // because the parameter is gone by the time the timer fires.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<form100*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the question box is not modal";
        act(box);
    });
}

TEST(Form100, ClicksAnswerJaAndNein) {
    struct Case {
        bool ja;
        const char* antwort;
    };
    // The third case repeats the first, so a "J" directly after an "N" shows that the previous
    // answer does not carry over.
    const std::vector<Case> cases = {{true, "J"}, {false, "N"}, {true, "J"}};
    for (const Case& c : cases) {
        frage().fragetitel = QStringLiteral("QUENZEL");
        frage().fragetext = QStringLiteral("Exit ?");
        // "?" is neither answer, so a box that leaves antwort untouched fails the comparison.
        frage().antwort = QStringLiteral("?");
        whenShown([&](form100* box) {
            EXPECT_EQ(box->Command1->text(), QStringLiteral("Ja"));
            EXPECT_EQ(box->Command3->text(), QStringLiteral("Nein"));
            (c.ja ? box->Command1 : box->Command3)->click();
        });
        platform::fragejn(nullptr);
        EXPECT_EQ(frage().antwort, QString::fromLatin1(c.antwort));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box closed";
    }
}

TEST(Form100, ShowsTitleAndTextCentredOverTheMainWindow) {
    QWidget hauptfenster;
    hauptfenster.setGeometry(100, 80, 994, 748);
    hauptfenster.show();
    frage().fragetitel = QStringLiteral("Objekt löschen");
    frage().fragetext = QStringLiteral("Alle Elemente löschen ?");
    QString caption, text;
    // Filled in while the box is up, because the box pointer is not used once fragejn has
    // returned.
    QPoint centre;
    whenShown([&](form100* box) {
        caption = box->windowTitle();
        text = box->Label1->text();
        centre = box->frameGeometry().center();
        box->Command3->click();
    });
    platform::fragejn(&hauptfenster);
    EXPECT_EQ(caption, QStringLiteral("Objekt löschen"));
    EXPECT_EQ(text, QStringLiteral("Alle Elemente löschen ?"));
    QPoint mainCentre = hauptfenster.frameGeometry().center();
    // One pixel of tolerance, since QRect::center works in whole numbers: a span from x = 100 to
    // 1093 (width 994) has its middle at 596.5 but gives 596.
    EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1);
    EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1);
}

TEST(Form100, KeepsItsStoredCaptionAndAnswersNeinWhenClosedWithoutAButton) {
    form100 box(nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("QUENZEL"));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint) << "the title bar has its close button";
    struct Case {
        const char* way;
        std::function<void(form100*)> close;
    };
    const std::vector<Case> cases = {
        {"Escape",
         [](form100* shown) {
             // sendEvent delivers the key before it returns, so the visibility check right after
             // it already sees the effect.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(shown, &escape);
         }},
        {"close button or Alt+F4", [](form100* shown) { shown->close(); }},
    };
    for (const Case& c : cases) {
        frage().fragetitel = QStringLiteral("QUENZEL");
        frage().fragetext = QStringLiteral("Exit ?");
        // Starts from the opposite answer, so "N" can only come from this call.
        frage().antwort = QStringLiteral("J");
        bool closed = false;
        whenShown([&](form100* shown) {
            c.close(shown);
            closed = !shown->isVisible();
            // A way that leaves the box open would keep fragejn waiting forever. The click on "Ja"
            // ends it, and the case then fails through `closed` instead of hanging the run.
            if (!closed)
                shown->Command1->click();
        });
        platform::fragejn(nullptr);
        EXPECT_TRUE(closed) << c.way;
        EXPECT_EQ(frage().antwort, QStringLiteral("N")) << c.way;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.way;
    }
}

} // namespace
