// The character overview and the exception dialog offscreen, on DejaVu Sans.
#include "form1.h"
#include "form2.h"
#include "form200.h"

#include "messagebox.h"
#include "picturebox.h"
#include "programfolder.h"
#include "testhilfe.h"
#include "schriftschnitt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testhilfe::crlf;
using namespace textinput;

// The compare is exact on the RGB value, so a grey edge pixel does not count as drawn. An image
// without pixels gives false, because neither loop runs.
bool hatSchwarz(const QImage& bild) {
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).rgb() == QColor(Qt::black).rgb())
                return true;
    return false;
}

// The dialogs under test hold on to a running Form1, so the fixture builds one on a prepared work
// file and hands it to them.
class Uebersicht : public testhilfe::Programmordner {
  protected:
    void SetUp() override {
        // The base class must come first: it fills programmordner, which the override below passes
        // on, and creates the folder that lege writes into.
        Programmordner::SetUp();
        QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
        programfolder::overrideForTests(programmordner);
        // This recorder drops whatever it is handed, so tests of this fixture cannot assert on
        // messages.
        platform::setMessageRecorder([](platform::MessageIcon, const QString&, const QString&) {});
        // The five lines are font name, text, two flags and style. They have to be in place before
        // Form1 is built, which takes font and text from them; the text "Ab" is what the click
        // test extends later.
        lege("workfile.zkt", crlf({"DejaVu Sans", "Ab", "0", "0", " 1"}));
        form = std::make_unique<Form1>();
        form->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(form->Text1->text(), "DejaVu Sans");
        // oeffne bypasses Command1, whose click fills this table, so it is filled by hand here.
        // The dialogs need it to tell existing characters from missing ones.
        fehlzeichen(*form->schrift(), form->fehlzeichentabelle());
    }
    void TearDown() override {
        // The form goes first, while the folder and the overrides it was built on still exist. The
        // overrides live outside the fixture and would otherwise reach into the next test.
        form.reset();
        platform::setMessageRecorder(nullptr);
        programfolder::overrideForTests("");
        Programmordner::TearDown();
    }
    // show() instead of a modal call returns at once, so the test body keeps control. The dialog
    // is built on *form; as a local of the test body it is gone before TearDown resets the form.
    template <class Fenster> std::unique_ptr<Fenster> oeffne() {
        auto f = std::make_unique<Fenster>(*form);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    std::unique_ptr<Form1> form;
};

TEST_F(Uebersicht, CellsShowTheCharactersTheFontHas) {
    auto f = oeffne<Form2>();
    EXPECT_TRUE(hatSchwarz(f->Picture1['A']->image()));
    EXPECT_FALSE(hatSchwarz(f->Picture1[0x81]->image())); // the missing-glyph shape
    EXPECT_FALSE(hatSchwarz(f->Picture1[0xA0]->image())); // no outline
}

TEST_F(Uebersicht, ClickAppendsOnlyCharactersTheFontHas) {
    auto f = oeffne<Form2>();
    // Emitting the signal runs the connected slot directly, without a real mouse event.
    emit f->Picture1['x']->mouseUp(platform::PictureBox::kLeftButton, 0, 1, 1);
    emit f->Picture1[0x81]->mouseUp(platform::PictureBox::kLeftButton, 0, 1, 1);
    emit f->Picture1[0xE4]->mouseUp(platform::PictureBox::kLeftButton, 0, 1, 1);
    // Starting from "Ab", x and the cell 0xE4 (U+00E4) are appended, while 0x81 between them adds
    // nothing. That makes four characters, hence " 4" below.
    EXPECT_EQ(form->Text3->text(), QStringLiteral("Abx\u00E4"));
    f->Schliessen->click();
    EXPECT_EQ(form->Text5->text(), " 4");
}

TEST_F(Uebersicht, PointerOverACharacterDrawsItsOutline) {
    auto f = oeffne<Form2>();
    emit f->Picture1['o']->mouseMove(0, 0, 1, 1);
    EXPECT_TRUE(hatSchwarz(f->Picture3->image()));
    // Moving on to a missing character must also wipe the outline of o drawn before.
    emit f->Picture1[0x81]->mouseMove(0, 0, 1, 1);
    EXPECT_FALSE(hatSchwarz(f->Picture3->image()));
}

TEST_F(Uebersicht, OverviewButtonMarksMissingCharactersFirst) {
    // Clears the marks SetUp made, so the values checked at the end can only come from the click.
    form->fehlzeichentabelle().fill(0);
    // The click blocks in the modal dialog, so the closing has to be queued beforehand; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* offen = qobject_cast<Form2*>(QApplication::activeModalWidget());
        ASSERT_NE(offen, nullptr);
        offen->Schliessen->click();
    });
    form->Command1->click();
    EXPECT_EQ(form->fehlzeichentabelle()[0x81], ersatzzeichen);
    EXPECT_EQ(form->fehlzeichentabelle()['A'], zeichenvorhanden);
}

TEST_F(Uebersicht, ExceptionDialogEditsTheListAndLeavesOnlyByItsButton) {
    auto f = oeffne<form200>();
    EXPECT_EQ(f->Text1->text(), "gjpqyQ+-*/");
    f->Command2->click();
    // The second preset is the standard list with f and F added; it replaces the list instead of
    // extending it.
    EXPECT_EQ(f->Text1->text(), "fgjpqyFQ+-*/");
    emit f->Picture1['k']->mouseUp(platform::PictureBox::kLeftButton, 0, 1, 1);
    emit f->Picture1[0x81]->mouseUp(platform::PictureBox::kLeftButton, 0, 1, 1);
    EXPECT_EQ(f->Text1->text(), "fgjpqyFQ+-*/k");

    // Neither a close request nor Escape may end the dialog.
    f->close();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.get(), &escape);
    EXPECT_TRUE(f->isVisible());

    f->Text1->setText("");
    f->Schliessen->click();
    EXPECT_FALSE(f->isVisible());
    // An empty list is a valid choice and is taken over as it is, not replaced by the standard
    // one.
    EXPECT_EQ(form->ausnahmeliste(), "");
}

// Enter while typing the list neither puts a preset in its place nor takes it over: no button of
// the dialog is its default.
TEST_F(Uebersicht, EnterInTheExceptionListKeepsWhatWasTyped) {
    auto f = oeffne<form200>();
    f->Text1->setText("gq");
    // Return on the main keyboard and Enter on the keypad are different key codes, so both are
    // sent.
    for (const auto& [taste, zusatz] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        // A line edit passes Return on to its parent, where a QDialog would click its default
        // button. That is the path this test keeps closed.
        QKeyEvent druck(QEvent::KeyPress, taste, zusatz);
        QApplication::sendEvent(f->Text1, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, zusatz);
        QApplication::sendEvent(f->Text1, &los);
    }
    EXPECT_EQ(f->Text1->text(), "gq");
    EXPECT_TRUE(f->isVisible());
    // The form still has the standard list, since the typed one is handed over by Schliessen and
    // not by Enter.
    EXPECT_EQ(form->ausnahmeliste(), "gjpqyQ+-*/");
    for (QPushButton* knopf : {f->Command1, f->Command2, f->Schliessen}) {
        EXPECT_FALSE(knopf->isDefault()) << knopf->text().toStdString();
        // autoDefault matters as well: inside a QDialog it is on unless switched off, and such a
        // button becomes the default once it has the focus.
        EXPECT_FALSE(knopf->autoDefault()) << knopf->text().toStdString();
    }
}

TEST(Zeigeglyph, OutlineIsFittedIntoTheBox) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
    auto font = glyphs::openFont("DejaVu Sans", glyphs::FontStyle::normal, 96);
    ASSERT_NE(font, nullptr);
    platform::PictureBox box;
    box.resize(165, 165);
    zeigeglyph('I', *font, box, 16, nullptr);
    // The upright bar of I fills the height from 25 to 375 of 400 units.
    const QImage& bild = box.image();
    // Both start values lie outside the image, so a box without any black pixel fails both checks
    // below.
    int oben = bild.height();
    int unten = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).rgb() == QColor(Qt::black).rgb()) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    // The 400 units are spread over 165 pixels, so the bar runs from about 10.3 to 154.7; two
    // pixels are allowed for rounding.
    EXPECT_NEAR(oben, 165 * 25 / 400.0, 2);
    EXPECT_NEAR(unten, 165 * 375 / 400.0, 2);

    box.clear();
    zeigeglyph(' ', *font, box, 16, nullptr);
    EXPECT_FALSE(hatSchwarz(box.image()));
}

} // namespace
