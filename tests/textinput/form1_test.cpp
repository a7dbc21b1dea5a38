// The text-input window offscreen: project loading, font and style choice, the start button with
// its files and the next program, the exit back to the editor.
#include "form1.h"

#include "messagebox.h"
#include "palette.h"
#include "picturebox.h"
#include "programfolder.h"
#include "testhilfe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>

#include <gtest/gtest.h>

namespace {

using testhilfe::crlf;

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
        for (const char* programm : {"VEL1B", "VEL2b", "VEL3"}) {
            const auto pfad = ordner / programm;
            std::ofstream(pfad) << "#!/bin/sh\n";
            std::filesystem::permissions(pfad, std::filesystem::perms::owner_all);
        }
        startlog = ordner / "starts.log";
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(QString::fromStdString(startlog.string())));
        programfolder::overrideForTests(programmordner);
        platform::setMessageRecorder(
            [this](platform::MessageIcon, const QString& titel, const QString& text) {
                meldungen.push_back((titel + " | " + text).toStdString());
            });
        lege("workfile.zkt", crlf({"DejaVu Sans", "Ab", "0", "0", " 1"}));
    }
    void TearDown() override {
        platform::setMessageRecorder(nullptr);
        programfolder::overrideForTests("");
        qunsetenv("QUENZEL_LAUNCH_LOG");
        Programmordner::TearDown();
    }

    std::unique_ptr<Form1> oeffne() {
        auto form = std::make_unique<Form1>();
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    std::vector<std::string> starts() const { return workfile::readAllLines(startlog); }
    std::string start(const char* programm) const {
        return "[\"start\",\"" + (ordner / programm).string() + "\",\"velt\"]";
    }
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
    auto form = oeffne();
    waehle(*form, "DejaVu Serif");
    form->Option2->setChecked(true);
    EXPECT_EQ(form->Text1->text(), "DejaVu Serif"); // the style change keeps the font
    form->Text3->setText("  Hallo ");
    form->Picture4->click();

    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(zeilen("workfile.zkt"), (std::vector<std::string>{"DejaVu Serif", "  Hallo ", "0", "0", " 2"}));
    EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "0"}));
    EXPECT_EQ(zeilen("tground.dat")[0], "Hallo");
    EXPECT_EQ(zeilen("c3.dat").size(), 7u);
    EXPECT_TRUE(std::filesystem::exists(datei("stegm.dat")));
    EXPECT_TRUE(std::filesystem::exists(datei("top.dat")));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL2b")}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, BridgesOptionStartsTheBridgeEditor) {
    auto form = oeffne();
    form->Picture5->click();
    EXPECT_TRUE(form->Check2->isChecked());
    form->Picture4->click();
    EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL1B")}));
}

TEST_F(Form1Test, NextProgramMissingLeavesTheWindowOpen) {
    std::filesystem::remove(ordner / "VEL2b");
    auto form = oeffne();
    form->Picture4->click();
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Error | VEL2b.EXE nicht gefunden !"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(starts().empty());
}

TEST_F(Form1Test, BlankTextIsRefused) {
    auto form = oeffne();
    form->Text3->setText("   ");
    form->Picture4->click();
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Exit | Kein Text !"}));
    EXPECT_FALSE(std::filesystem::exists(datei("tground.dat")));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, ExitResetsWifAndWakesTheEditor) {
    lege("wif.dat", crlf({" 77", "3.14"}));
    auto form = oeffne();
    form->Picture6->click();
    EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{" 77", "0"}));
    EXPECT_EQ(starts(), (std::vector<std::string>{start("VEL3")}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ExitButtonWithoutWifKeepsTheWindow) {
    auto form = oeffne();
    form->Picture6->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(starts().empty());
}

TEST_F(Form1Test, CountersAndPositionView) {
    auto form = oeffne();
    form->Text3->setText(QString(50, QLatin1Char('x')));
    form->HScroll4->setValue(45);
    EXPECT_EQ(form->Text5->text(), " 50");
    EXPECT_EQ(form->Text6->text(), " 45");
    // The marked character in light red, the blanks after the text as yellow "_", and the
    // character itself in the preview.
    EXPECT_TRUE(enthaelt(form->Picture2->image(), platform::paletteColor(12)));
    EXPECT_TRUE(enthaelt(form->Picture2->image(), platform::paletteColor(14)));
    EXPECT_TRUE(enthaelt(form->Picture9->image(), Qt::black));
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
