// The way text input -> "Haltestege" -> back, again and again, on a real display with a window
// manager: each window comes up with its frame exactly where top.dat says, and top.dat keeps its
// position over every round trip (the windows neither creep up nor sideways).
#include "fensterlage.h"
#include "form1.h"
#include "form16.h"

#include "screen.h"

#include <QCheckBox>

namespace {

using namespace fensterlage;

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

int main(int argc, char** argv) { return fensterlage::starte(argc, argv); }
