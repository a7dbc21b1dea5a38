// The editor's window on a real display with a window manager: a fresh start centres it on the screen
// by the corner of its frame, and the hand-over to the text input and back leaves it there.
// The editor's model headers come before Qt's, whose `slots` they use as a name.
#include "form16.h"

#include "dienste.h"
#include "fensterlage.h"
#include "screen.h"

#include <QLabel>

#include <cmath>

namespace {

using namespace fensterlage;

TEST_F(Fensterlage, TheEditorComesUpCentredByItsFrameAndStaysThereOverHandOvers) {
    // A fresh start: no position handed on, nothing waiting to be taken over.
    schreibe(werk("wif.dat"), "");
    editorwindow::Form16 editor;
    editor.programmordner = ordner.string() + "/";
    editor.programmende = [] {};
    ASSERT_TRUE(editor.Form_Load({QStringLiteral("velt")}));
    editor.show();
    const double tpp = platform::twipsPerPixel();
    const auto mitte = [tpp](double schirm, double fenster) {
        return static_cast<int>(std::lround((schirm - fenster) * 0.5 / tpp));
    };
    const QPoint ecke(mitte(platform::screenWidthTwips(), editorservices::kHauptfensterBreite),
                      mitte(platform::screenHeightTwips(), editorservices::kHauptfensterHoehe));
    EXPECT_TRUE(warte([&] { return editor.Label7->isVisible(); })) << "the first paint did not run";
    EXPECT_EQ(rahmenecke(editor, ecke), ecke) << "first show";
    for (int fahrt = 1; fahrt <= 3; ++fahrt) {
        SCOPED_TRACE("hand-over " + std::to_string(fahrt));
        editor.Picture3_Click();
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();
        ASSERT_FALSE(editor.isVisible()) << "the editor hands over to the text input";
        const auto top = workfile::readAllLines(werk("top.dat"));
        ASSERT_GE(top.size(), 2u);
        EXPECT_EQ(top[0], " " + std::to_string(std::lround(ecke.y() * tpp)));
        EXPECT_EQ(top[1], " " + std::to_string(std::lround(ecke.x() * tpp)));
        editor.show();
        EXPECT_EQ(rahmenecke(editor, ecke), ecke) << "woken";
    }
}

} // namespace

int main(int argc, char** argv) { return fensterlage::starte(argc, argv); }
