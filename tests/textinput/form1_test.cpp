// The text-input window offscreen: project loading, font and style choice, the start button with
// its files and the next program, the exit back to the editor.
#include "form1.h"

#include "messagebox.h"
#include "palette.h"
#include "picturebox.h"
#include "programfolder.h"
#include "testhilfe.h"
#include "textansicht.h"
#include "schriftschnitt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QValidator>

#include <gtest/gtest.h>

namespace {

using testhilfe::crlf;

// Compares exact colours without their alpha, so a pixel blended by smoothing at the edge of a
// character does not count as a match.
bool enthaelt(const QImage& bild, const QColor& farbe) {
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).rgb() == farbe.rgb())
                return true;
    return false;
}
using textinput::Form1;

class Form1Test : public testhilfe::Programmordner {
  protected:
    void SetUp() override {
        Programmordner::SetUp();
        QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
        // Empty scripts with the execute right take the place of the real programs. A test removes
        // one of them to get the case of a program that is not found.
        for (const char* programm : {"VEL1B", "VEL2b", "VEL3"}) {
            const auto pfad = ordner / programm;
            std::ofstream(pfad) << "#!/bin/sh\n";
            std::filesystem::permissions(pfad, std::filesystem::perms::owner_all);
        }
        startlog = ordner / "starts.log";
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(QString::fromStdString(startlog.string())));
        programfolder::overrideForTests(programmordner);
        // The recorder keeps a pointer to this fixture, so TearDown has to take it out before the
        // object goes. Each message is stored as "title | text".
        platform::setMessageRecorder(
            [this](platform::MessageIcon, const QString& titel, const QString& text) {
                meldungen.push_back((titel + " | " + text).toStdString());
            });
        // Font, text, two further values and the style number; choosing Option2 later turns the
        // last line into " 2".
        lege("workfile.zkt", crlf({"DejaVu Sans", "Ab", "0", "0", " 1"}));
    }
    // Recorder, folder override and environment variable belong to the whole process and would
    // otherwise carry over into the next test.
    void TearDown() override {
        platform::setMessageRecorder(nullptr);
        programfolder::overrideForTests("");
        qunsetenv("QUENZEL_LAUNCH_LOG");
        Programmordner::TearDown();
    }

    // Showing the window only queues events. They have to be processed here, since fonts and
    // project are loaded on the first activation and the fields would otherwise be examined too
    // early.
    std::unique_ptr<Form1> oeffne() {
        auto form = std::make_unique<Form1>();
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    std::vector<std::string> starts() const { return workfile::readAllLines(startlog); }
    // The exact log line for a start: a JSON array of the action, the full program path and the
    // argument "velt".
    std::string start(const char* programm) const {
        return "[\"start\",\"" + (ordner / programm).string() + "\",\"velt\"]";
    }
    // Sets the current row, as a click in the list would. The ASSERT ends only this helper when
    // the font is not listed, so the test then continues with the old font.
    void waehle(Form1& form, const QString& schrift) {
        const auto treffer = form.List1->findItems(schrift, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        form.List1->setCurrentItem(treffer.front());
    }

    std::filesystem::path startlog;
    std::vector<std::string> meldungen;
};

TEST_F(Form1Test, FirstActivationLoadsFontsAndProject) {
    auto form = oeffne();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->Frame1->title(), "Font -  96 DPI");
    EXPECT_EQ(form->Text1->text(), "DejaVu Sans");
    EXPECT_EQ(form->Text3->text(), "Ab");
    // Numbers are shown with a leading blank in the place of the sign. The text "Ab" has two
    // characters, so the position runs from 1 to 2.
    EXPECT_EQ(form->Text5->text(), " 2");
    EXPECT_EQ(form->HScroll4->minimum(), 1);
    EXPECT_EQ(form->HScroll4->maximum(), 2);
    EXPECT_FALSE(form->fontliste().empty());
    EXPECT_EQ(form->List1->count(), static_cast<int>(form->fontliste().size()));
    EXPECT_TRUE(std::filesystem::exists(datei("font.dat")));
    EXPECT_EQ(form->ausnahmeliste(), "gjpqyQ+-*/");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Form1Test, StartWritesTheFilesAndStartsTheLayout) {
    QUENZEL_SCHRIFTSCHNITT("DejaVu Serif", glyphs::FontStyle::bold);
    auto form = oeffne();
    waehle(*form, "DejaVu Serif");
    form->Option2->setChecked(true);
    EXPECT_EQ(form->Text1->text(), "DejaVu Serif"); // the style change keeps the font
    form->Text3->setText("  Hallo ");
    form->Picture4->click();

    EXPECT_TRUE(meldungen.empty());
    // The project keeps the text with its outer blanks, while tground.dat gets it trimmed. The
    // second line of shap.dat is 0 here and becomes 1 when the bridges option is set.
    EXPECT_EQ(zeilen("workfile.zkt"), (std::vector<std::string>{"DejaVu Serif", "  Hallo ", "0", "0", " 2"}));
    EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "0"}));
    EXPECT_EQ(zeilen("tground.dat")[0], "Hallo");
    EXPECT_EQ(zeilen("c3.dat").size(), 7u);
    EXPECT_TRUE(std::filesystem::exists(datei("stegm.dat")));
    EXPECT_TRUE(std::filesystem::exists(datei("top.dat")));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL2b")}));
    EXPECT_FALSE(form->isVisible());
}

// The click on Picture5 sets Check2, and that decides two things at once: the flag in shap.dat and
// the next program, VEL1B in place of VEL2b.
TEST_F(Form1Test, BridgesOptionStartsTheBridgeEditor) {
    auto form = oeffne();
    form->Picture5->click();
    EXPECT_TRUE(form->Check2->isChecked());
    form->Picture4->click();
    EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL1B")}));
}

// The window may hide only after the next program has been started; otherwise the user would be
// left with no window at all.
TEST_F(Form1Test, NextProgramMissingLeavesTheWindowOpen) {
    std::filesystem::remove(ordner / "VEL2b");
    auto form = oeffne();
    form->Picture4->click();
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Error | VEL2b.EXE nicht gefunden !"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(starts().empty());
}

// Outer blanks are allowed, as in "  Hallo ", but a text of nothing else is refused before
// tground.dat is written.
TEST_F(Form1Test, BlankTextIsRefused) {
    auto form = oeffne();
    form->Text3->setText("   ");
    form->Picture4->click();
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Exit | Kein Text !"}));
    EXPECT_FALSE(std::filesystem::exists(datei("tground.dat")));
    EXPECT_TRUE(form->isVisible());
}

// Only the second line of wif.dat is set to 0; the first, here " 77", must come through unchanged.
TEST_F(Form1Test, ExitResetsWifAndWakesTheEditor) {
    lege("wif.dat", crlf({" 77", "3.14"}));
    auto form = oeffne();
    form->Picture6->click();
    EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{" 77", "0"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL3")}));
    EXPECT_FALSE(form->isVisible());
}

// The exit button gives up when wif.dat cannot be rewritten: nothing is started and the window
// stays. Closing the window in the same state goes through.
TEST_F(Form1Test, ExitButtonWithoutWifKeepsTheWindowWithAMessage) {
    auto form = oeffne();
    form->Picture6->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Error | Fehler beim Dateizugriff !"}));
}

// The margin right of and below Frame2 must equal the one left of and above Frame1.
TEST_F(Form1Test, WindowHoldsItsFramesWithoutAnEmptyBand) {
    auto form = oeffne();
    const QWidget* flaeche = form->centralWidget();
    EXPECT_EQ(flaeche->height(), form->Frame2->y() + form->Frame2->height() + form->Frame1->y());
    EXPECT_EQ(flaeche->width(), form->Frame2->x() + form->Frame2->width() + form->Frame1->x());
}

// Closing by the window manager always wakes the hidden editor, even when wif.dat cannot be kept;
// the editor finds its window by its title then.
TEST_F(Form1Test, ClosingWithoutWifStillWakesTheEditor) {
    auto form = oeffne();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL3")}));
}

TEST_F(Form1Test, ClosingAndTheMenuExitResetWifAndWakeTheEditor) {
    for (const bool menue : {false, true}) {
        // Both ways out run in one test, so the log is emptied for each round; a line left from
        // the first would make the second look like two starts. wif.dat is laid anew because the
        // first round has already set its second line to 0.
        std::filesystem::remove(startlog);
        lege("wif.dat", crlf({" 77", "3.14"}));
        auto form = oeffne();
        if (menue)
            form->ende->trigger();
        else
            EXPECT_TRUE(form->close());
        EXPECT_FALSE(form->isVisible()) << menue;
        EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{" 77", "0"})) << menue;
        EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL3")})) << menue;
    }
}

TEST_F(Form1Test, ClosingWithoutAnEditorToStartKeepsTheWindow) {
    std::filesystem::remove(ordner / "VEL3");
    lege("wif.dat", crlf({" 77", "3.14"}));
    auto form = oeffne();
    // close() returns false when the window refuses the close event. Without an editor to wake,
    // going away would leave nothing on the screen.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Error | VEL3.EXE nicht gefunden !"}));
}

TEST_F(Form1Test, MissingWorkFolderIsCreatedAndEveryButtonWorks) {
    std::filesystem::remove_all(ordner / "workfiles");
    auto form = oeffne();
    EXPECT_TRUE(std::filesystem::is_directory(ordner / "workfiles"));
    // The project file went with the folder, so there is no text to load and one has to be typed
    // before the start button can work.
    form->Text3->setText("Ab");
    form->Picture4->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(zeilen("tground.dat").at(0), "Ab");
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL2b")}));
}

// Reopened, the list shows the project's font as its highlighted row.
TEST_F(Form1Test, ListHighlightsTheChosenFont) {
    lege("workfile.zkt", crlf({"DejaVu Serif", "Ab", "0", "0", " 1"}));
    auto form = oeffne();
    ASSERT_EQ(form->Text1->text(), "DejaVu Serif");
    const QListWidgetItem* zeile = form->List1->currentItem();
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->isSelected());
    // The row carries its index into fontliste as user data, so the check does not depend on the
    // row number being the same as that index.
    const auto index = static_cast<std::size_t>(zeile->data(Qt::UserRole).toInt());
    EXPECT_EQ(form->fontliste().at(index), "DejaVu Serif");
    EXPECT_EQ(form->List1->selectedItems().size(), 1);
}

// Every frame shows its whole caption.
TEST_F(Form1Test, FrameCaptionsFit) {
    auto form = oeffne();
    for (const QGroupBox* rahmen : form->findChildren<QGroupBox*>()) {
        // initFrom takes over the general state and the font metrics of the widget but not its
        // caption, so the text and the label part are filled in by hand before the style is asked
        // for the rectangle.
        QStyleOptionGroupBox option;
        option.initFrom(rahmen);
        option.text = rahmen->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect titel =
            rahmen->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, rahmen);
        EXPECT_LE(titel.right(), rahmen->width()) << rahmen->title().toStdString();
    }
}

TEST(Textansicht, PageStartAndMarkedCharacter) {
    struct Fall {
        int pos;
        std::size_t anfang, laenge;
        int markiert;
    };
    // Up to position 20 the view starts at the first character; pos 21 and 45 turn the page.
    for (const Fall& f : {Fall{0, 0, 50 + 255, -1}, Fall{1, 0, 50 + 255, 0}, Fall{20, 0, 50 + 255, 19},
                          Fall{21, 19, 30, 1}, Fall{40, 39, 30, 0}, Fall{45, 39, 30, 5}, Fall{50, 39, 30, 10},
                          Fall{60, 59, 30, 0}}) {
        // The marked index is pos - 1 - anfang throughout, which gives -1 for position 0. Beyond
        // 20 a page starts at 20 * (pos / 20) - 1 in whole numbers: 45 gives 39 and the mark 5, 60
        // gives 59 and the mark 0, even though the text has only 50 characters.
        const textinput::Textansicht a = textinput::textansicht(50, f.pos);
        EXPECT_EQ(a.anfang, f.anfang) << f.pos;
        EXPECT_EQ(a.laenge, f.laenge) << f.pos;
        EXPECT_EQ(a.markiert, f.markiert) << f.pos;
    }
}

// The text view drawn as it must look: each character of `ansicht` white, "_" for a blank in
// yellow, the character at `markiert` in light red.
QImage erwarteteAnsicht(const platform::PictureBox& vorlage, const QString& ansicht, int markiert) {
    // Drawn with the same class, size and font as the window's own view, so that the two images
    // can be compared pixel by pixel.
    platform::PictureBox box;
    box.resize(vorlage.size());
    box.setBackColor(Qt::black);
    box.setFontBold(true);
    box.clear();
    box.setScale(box.width(), box.height());
    const QFontMetricsF mass(box.drawingFont());
    double x = 0;
    // Stops at the right edge, since the first page holds up to 255 blanks after the text and most
    // of them would lie outside the box.
    for (int i = 0; i < ansicht.size() && x <= box.width(); ++i) {
        const bool blank = ansicht[i] == QLatin1Char(' ');
        const QString c = blank ? QStringLiteral("_") : QString(ansicht[i]);
        // The mark is tested first, so a blank at the marked place is red and not yellow. The step
        // to the next character uses the width of the "_" drawn, not that of the blank.
        box.text(x, 0, c, i == markiert ? 12 : blank ? 14 : 15);
        x += mass.horizontalAdvance(c);
    }
    return box.image();
}

TEST_F(Form1Test, CountersAndPositionView) {
    auto form = oeffne();
    // Fifty different characters: a wrong page start or mark shows.
    const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
    form->Text3->setText(text);
    // Position 45 is index 44, the page starts at index 39. From there the text has 11 characters
    // left, "n" to "x", and 19 blanks fill the page of 30.
    form->HScroll4->setValue(45);
    EXPECT_EQ(form->Text5->text(), " 50");
    EXPECT_EQ(form->Text6->text(), " 45");
    // Position 45 ("s"): the 30 characters from position 40 ("n"), the blanks after the text as "_".
    EXPECT_EQ(form->Picture2->image(),
              erwarteteAnsicht(*form->Picture2, QStringLiteral("nopqrstuvwx") + QString(19, QLatin1Char(' ')),
                               5));
    EXPECT_TRUE(enthaelt(form->Picture9->image(), Qt::black)) << "the character in the preview";

    form->HScroll4->setValue(20);
    EXPECT_EQ(form->Picture2->image(),
              erwarteteAnsicht(*form->Picture2, text + QString(255, QLatin1Char(' ')), 19))
        << "position 20 (\"T\") on the first page";

    // With no text the lower limit has to drop from 1 to 0, or the range would be empty.
    form->Text3->setText("");
    EXPECT_EQ(form->Text5->text(), " 0");
    EXPECT_EQ(form->HScroll4->minimum(), 0);
    EXPECT_EQ(form->HScroll4->maximum(), 0);
}

TEST_F(Form1Test, TextBoxTakesOnlyWindows1252WithoutControlCharacters) {
    auto form = oeffne();
    struct Fall {
        QString text;
        bool gut;
    };
    for (const Fall& f : {Fall{QStringLiteral("Gr\u00FC\u00DFe \u20AC"), true},
                          Fall{QStringLiteral("a\u0001"), false}, Fall{QStringLiteral("\u03A9"), false}}) {
        // validate takes text and position by reference and may change them, so it gets a copy.
        // Anything short of Acceptable, Intermediate included, counts as refused.
        QString s = f.text;
        int pos = 0;
        EXPECT_EQ(form->Text3->validator()->validate(s, pos) == QValidator::Acceptable, f.gut)
            << s.toStdString();
    }
    EXPECT_EQ(form->Text3->maxLength(), 150);
}

// top.dat that ends before its fourth line: the position is used, the editor's two lines are not
// handed on half.
TEST_F(Form1Test, ShortWindowPositionKeepsNeitherOfTheEditorsLines) {
    // The first file has three lines, so its third must be dropped along with the absent fourth;
    // the second file has both and they are passed on. In either case the new top.dat has four
    // lines, with empty ones as placeholders.
    const struct {
        const char* inhalt;
        const char *zeile3, *zeile4;
    } faelle[] = {
        {" 300\r\n 450\r\n/home/x\r\n", "", ""},
        {" 300\r\n 450\r\n/home/x\r\nvier\r\n", "/home/x", "vier"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        lege("top.dat", f.inhalt);
        auto form = oeffne();
        form->Picture4->click();
        const auto z = zeilen("top.dat");
        ASSERT_EQ(z.size(), 4u);
        EXPECT_EQ(z[2], f.zeile3);
        EXPECT_EQ(z[3], f.zeile4);
    }
}

} // namespace
