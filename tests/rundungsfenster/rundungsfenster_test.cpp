// The rounding panel offscreen: its buttons clicked, its labels, the drawing and the work files read
// back.
#include "rundungsfenster.h"

#include "elementtabelle.h"
#include "geomlibladen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace editormodel;
using editorwindow::Rundungsfenster;

// Each line gets contour 1 and object 1, so two separate figures drawn with this helper start out
// with the same contour number.
void linie(Elementtabelle& t, double x1, double y1, double x2, double y2) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.kontur = 1, l.objekt = 1;
    haengelinie(t, l);
}

// Appends the four sides counterclockwise from the lower left corner, each starting where the last
// one ended. A second square drawn after the first therefore has the table indices 4 to 7.
void quadrat(Elementtabelle& t, double x, double y, double a) {
    linie(t, x, y, x + a, y);
    linie(t, x + a, y, x + a, y + a);
    linie(t, x + a, y + a, x, y + a);
    linie(t, x, y + a, x, y);
}

// Compares without a tolerance, because undo and a refused rounding must give back the same
// coordinates. Line end points and arc radii count; contour and object numbers do not.
bool gleich(const Elementtabelle& a, const Elementtabelle& b) {
    // Equal counts come first: the loops below index both tables with the counts of the first one.
    if (a.linienanzahl != b.linienanzahl || a.boegenanzahl != b.boegenanzahl)
        return false;
    for (int32_t j = 0; j < a.linienanzahl; ++j) {
        const Linie &p = a.linien[static_cast<std::size_t>(j)], &q = b.linien[static_cast<std::size_t>(j)];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2)
            return false;
    }
    for (int32_t k = 0; k < a.boegenanzahl; ++k)
        if (a.boegen[static_cast<std::size_t>(k)].radius != b.boegen[static_cast<std::size_t>(k)].radius)
            return false;
    return true;
}

// Holds the model, command state and settings that the panel works on, and records its callbacks
// so that a test can read what the user would have seen. The panel changes these objects through
// references, so they are declared before it and outlive it.
class Panel : public ::testing::Test {
  protected:
    void SetUp() override {
        geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
        // The process id keeps parallel runs apart, but the tests of one process share the name,
        // so each must start from a folder that TearDown has removed. The closing slash is needed
        // because file names are simply appended.
        ordner = (std::filesystem::temp_directory_path() / ("rundungsfenster_" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(ordner + "workfiles");
        m->sichtfenster = {-5, 35, -5, 25};
        editorwindow::Rundungswirt w;
        w.meldung = [this](const std::string& t, const std::string& ti, quenzel::Symbol) { meldungen.push_back(ti + ":" + t); };
        w.label7 = [this](const std::string& t, bool, bool) { label7.push_back(t); };
        // A counter instead of a flag: 0 after closing means that each lock was released, and a
        // second lock without a release would show as 2.
        w.sperren = [this] { ++sperrungen; };
        w.entsperren = [this] { --sperrungen; };
        // Keeps the colour and drops the position; the tests tell selected corners (2) from
        // deselected ones (4) by it.
        w.marker = [this](double, double, int f) { marker.push_back(f); };
        fenster = std::make_unique<Rundungsfenster>(*m, zustand, parameter, ordner, w);
    }
    void TearDown() override {
        // The panel goes before its folder and before the objects it refers to.
        fenster.reset();
        std::filesystem::remove_all(ordner);
    }
    // Reads in binary mode so that the CR LF line ends can be compared too. A file that does not
    // exist gives an empty string.
    std::string lies(const std::string& name) {
        std::ifstream f(ordner + "workfiles/" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::string label13() const { return fenster->Label13->text().toStdString(); }

    std::unique_ptr<Modell> m = std::make_unique<Modell>();
    editorwindow::Befehlszustand zustand;
    rounding::Rundungsparameter parameter;
    std::string ordner;
    std::vector<std::string> meldungen, label7;
    std::vector<int> marker;
    int sperrungen = 0;
    std::unique_ptr<Rundungsfenster> fenster;
};

TEST_F(Panel, NoCornersFoundKeepsThePanelClosedAndTheWindowUnlocked) {
    // One line has two open ends and no second line to meet, so there is no corner to find.
    linie(m->tabelle, 0, 0, 10, 0);
    EXPECT_FALSE(fenster->erounds_Click());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Info:Keine Ecken gefunden !");
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(sperrungen, 0);
    EXPECT_EQ(zustand.rundpanel, 0);
}

TEST_F(Panel, OpeningSelectsEveryCornerAndShowsTheSavedRadius) {
    quadrat(m->tabelle, 0, 0, 10);
    {
        // The panel was already built in SetUp, so the radius 1.5 can reach the box only if
        // opening reads the file. The inner block closes the stream before that happens.
        std::ofstream f(ordner + "workfiles/thl3x.dat", std::ios::binary);
        f << " .05\r\n .1\r\n 1.5\r\n";
    }
    ASSERT_TRUE(fenster->erounds_Click());
    EXPECT_TRUE(fenster->isVisibleTo(nullptr) || !fenster->isHidden());
    EXPECT_EQ(sperrungen, 1);
    EXPECT_EQ(zustand.rundpanel, 1);
    EXPECT_EQ(fenster->Text1->text().toStdString(), " 1.5");
    // One marker for each corner of the square, all in the colour for selected.
    EXPECT_EQ(marker, std::vector<int>(4, 2));
    EXPECT_FALSE(fenster->Command4->isEnabled());
    // "Alles" deselects them all: red markers; "Ecke" arms single selection.
    fenster->Command14->click();
    EXPECT_EQ(label13(), "Auswahl: Alles");
    // The record still holds the four markers from opening, so just the last four are compared.
    EXPECT_EQ(std::vector<int>(marker.end() - 4, marker.end()), std::vector<int>(4, 4));
    fenster->Command3->click();
    EXPECT_EQ(zustand.befehlsmodus, 344);
    EXPECT_EQ(label7.back(), "Auswahl (Ecke/Kontur) durch Mausklick auf Ecke");
    fenster->Command15->click();
    // The contour mode 345 replaces the corner mode 344; one state variable holds both, so they
    // cannot be armed together.
    EXPECT_EQ(zustand.befehlsmodus, 345);
    EXPECT_EQ(label13(), "Auswahl: Kontur");
}

TEST_F(Panel, ContourSelectionFollowsTheNearestCornerAndSingleCornersToggle) {
    quadrat(m->tabelle, 0, 0, 10);
    quadrat(m->tabelle, 20, 0, 5);
    ASSERT_TRUE(fenster->erounds_Click());
    ASSERT_EQ(m->eckenanzahl, 8);
    // Counts selected corners by their x range alone. That is enough here: the large square lies
    // in 0 to 10 and the small one in 20 to 25.
    auto gewaehlt = [this](double xmin, double xmax) {
        int n = 0;
        for (int k = 0; k < m->eckenanzahl; ++k) {
            const Eckpunkt& e = m->eckenliste[static_cast<std::size_t>(k)];
            if (e.x >= xmin && e.x <= xmax && e.wahl == 1)
                ++n;
        }
        return n;
    };
    // A click beside the small square with its contour: its corners follow the nearest one (off).
    fenster->wahlkontur(25.5, 5.5, m->tabelle.linien[4].kontur);
    // The nearest corner is (25, 5). It was selected at opening, so its toggled state, off, goes
    // to the whole contour. The contour number is read from the table after opening, since the
    // helper gave both squares the same one.
    EXPECT_EQ(gewaehlt(20, 25), 0);
    EXPECT_EQ(gewaehlt(0, 10), 4);
    // The nearest corner on another contour gives the state (selected, toggled: off); only the given
    // contour changes, the nearest corner keeps its state.
    fenster->wahlkontur(10.1, 0.1, m->tabelle.linien[4].kontur);
    EXPECT_EQ(gewaehlt(20, 25), 0);
    EXPECT_EQ(gewaehlt(0, 10), 4);
    // Now the nearest corner is (20, 0), which is off, so the same call turns all four corners on
    // again.
    fenster->wahlkontur(21, 1, m->tabelle.linien[4].kontur);
    EXPECT_EQ(gewaehlt(20, 25), 4);
    fenster->wahlecke(0.3, 0.2);
    EXPECT_EQ(gewaehlt(0, 10), 3);
    fenster->wahlecke(0.3, 0.2);
    EXPECT_EQ(gewaehlt(0, 10), 4);
}

TEST_F(Panel, ARefusedRadiusChangesNothingAndResetsTheBox) {
    quadrat(m->tabelle, 0, 0, 10);
    ASSERT_TRUE(fenster->erounds_Click());
    Elementtabelle vorher;
    // Copied after opening, so the comparison covers just what the click on Command8 does.
    kopieretabelle(m->tabelle, vorher);
    // The first two texts lie just outside the limits 0.02 and 3; the other two are not numbers
    // and get the same message.
    for (const char* text : {"3.0001", "0.0199", "", "abc"}) {
        // Emptied for each text, so a size of 1 means one message per click.
        meldungen.clear();
        fenster->Text1->setText(text);
        fenster->Command8->click();
        ASSERT_EQ(meldungen.size(), 1u) << text;
        EXPECT_EQ(meldungen[0], "Exit:Abrundungsradius 0.02 bis 3") << text;
        // No thl3x.dat exists here, so the radius in force is the default 0.15. The box shows it
        // with a leading zero, unlike the work file.
        EXPECT_EQ(fenster->Text1->text().toStdString(), "0.15");
        EXPECT_EQ(parameter.rundradius, 0.15);
        EXPECT_TRUE(gleich(m->tabelle, vorher));
    }
}

TEST_F(Panel, RoundingReportsTheCornersAndUndoTakesItAllBackInOneStep) {
    quadrat(m->tabelle, 0, 0, 10);
    ASSERT_TRUE(fenster->erounds_Click());
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    // The upper limit itself is accepted. At a right angle a fillet of radius 3 takes 3 off each
    // side, so 4 of the 10 remain between two fillets and all four corners fit.
    fenster->Text1->setText("3");
    fenster->Command8->click();
    EXPECT_EQ(label13(), "Gerundet: 4 Ecken");
    EXPECT_EQ(m->tabelle.boegenanzahl, 4);
    EXPECT_TRUE(fenster->Command4->isEnabled());
    EXPECT_TRUE(fenster->Label14->isHidden());
    EXPECT_EQ(lies("thl3x.dat"), " .05\r\n .1\r\n 3\r\n");
    // A rounding that succeeds empties the corner list; undo has to find and select the corners
    // again.
    EXPECT_EQ(m->eckenanzahl, 0);
    fenster->Command4->click();
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    EXPECT_EQ(m->eckenanzahl, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m->eckenliste[static_cast<std::size_t>(k)].wahl, 1);
    EXPECT_FALSE(fenster->Command4->isEnabled());
    EXPECT_EQ(label13(), "");
}

TEST_F(Panel, OneCornerIsReportedInTheSingularAndNoneInThePlural) {
    quadrat(m->tabelle, 0, 0, 10);
    ASSERT_TRUE(fenster->erounds_Click());
    fenster->Command14->click();  // all off
    // With nothing selected the click still reports a count, and the corner list stays usable for
    // the selection that follows.
    fenster->Command8->click();
    EXPECT_EQ(label13(), "Gerundet: 0 Ecken");
    EXPECT_TRUE(fenster->Label14->isHidden());
    fenster->wahlecke(10.2, 9.7);  // the corner at (10, 10)
    // The lower limit itself is accepted.
    fenster->Text1->setText("0.02");
    fenster->Command8->click();
    EXPECT_EQ(label13(), "Gerundet: 1 Ecke");
    EXPECT_EQ(m->tabelle.boegenanzahl, 1);
}

TEST_F(Panel, CornersTooSmallForTheRadiusAreCountedAsLeft) {
    quadrat(m->tabelle, 0, 0, 10);
    quadrat(m->tabelle, 20, 0, 1);  // too small for radius 3
    ASSERT_TRUE(fenster->erounds_Click());
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    fenster->Text1->setText("3");
    fenster->Command8->click();
    // The library fillets round the large square; the small one stays selected.
    EXPECT_EQ(fenster->Label14->text().toStdString(), "Nicht gerundete Ecken: 4");
    EXPECT_FALSE(fenster->Label14->isHidden());
    EXPECT_FALSE(fenster->Label15->isHidden());
}

TEST_F(Panel, AFailedRoundingLeavesTheDrawingAsItWasAndNoUndo) {
    // A fillet at (0, 0) of radius 1 cuts into the pocket below the bottom line: more open ends.
    Elementtabelle& t = m->tabelle;
    // This line is only 0.5 long, while the fillet would touch the bottom at (1, 0), beyond the
    // point (0.5, 0) where the pocket joins.
    linie(t, 0, 0, 0.5, 0);
    linie(t, 10, 0, 0.5, 0);
    linie(t, 0.5, 0, 0.5, -1);
    linie(t, 0.5, -1, 2, -1);
    linie(t, 2, -1, 2, -3);
    linie(t, 2, -3, 0.5, -3);
    linie(t, 0.5, -3, 0.5, -1);
    linie(t, 10, 0, 10, 10);
    linie(t, 10, 10, 0, 10);
    linie(t, 0, 10, 0, 0);
    // This error arrives through the model's own interface and not through the panel's message
    // callback, so it needs a recorder of its own.
    struct Aufzeichnung : EditorUi {
        std::vector<std::string> texte;
        void meldung(const std::string& text, const std::string& titel, Symbol) override {
            texte.push_back(titel + ":" + text);
        }
    } ui;
    m->setzeUi(&ui);
    ASSERT_TRUE(fenster->erounds_Click());
    fenster->Command14->click();
    // The one selected corner is the one that must fail, hence 0 rounded and 1 left.
    fenster->wahlecke(0, 0);
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    fenster->Text1->setText("1");
    fenster->Command8->click();
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    EXPECT_EQ(label13(), "Gerundet: 0 Ecken");
    EXPECT_FALSE(fenster->Command4->isEnabled());
    EXPECT_EQ(fenster->Label14->text().toStdString(), "Nicht gerundete Ecken: 1");
    EXPECT_EQ(ui.texte, std::vector<std::string>{"Error:Fehler bei Abrundung -  Versuchen Sie einen anderen Radius."});
    // The recorder is a local object, so the model must let go of it before the test ends.
    m->setzeUi(nullptr);
}

TEST_F(Panel, SteppedRadiiCountTheirStepsAndRangesFollowTheRepeatedAddition) {
    double r[11];
    // Ten radii from 0.2 but eleven from 3: the step is added again and again, and the accumulated
    // rounding error decides whether the last radius still fits. The array has room for the
    // longest series.
    EXPECT_EQ(rounding::Rundungspanel::bereichsradien(0.2, false, r, 11), 10);
    EXPECT_EQ(rounding::Rundungspanel::bereichsradien(3, false, r, 11), 11);
    EXPECT_EQ(rounding::Rundungspanel::bereichsradien(0.15, true, r, 11), 5);
    EXPECT_EQ(rounding::Rundungspanel::bereichsradien(0.1, true, r, 11), 6);
    EXPECT_EQ(rounding::Rundungspanel::schrittbeschriftung(0.15, 0, false),
              "R=  .15              Please wait....  Step  0 / 10");
    quadrat(m->tabelle, 0, 0, 10);
    ASSERT_TRUE(fenster->erounds_Click());
    fenster->Text1->setText("0.2");
    fenster->Check2->setChecked(true);
    fenster->Command8->click();
    std::vector<std::string> schritte;
    // The same callback also delivers hints such as the selection text, so the step messages are
    // picked out by their prefix.
    for (const std::string& s : label7)
        if (s.rfind("R= ", 0) == 0)
            schritte.push_back(s);
    ASSERT_EQ(schritte.size(), 10u);
    EXPECT_EQ(schritte.front(), "R=  .2              Please wait....  Step  0 / 10");
    // Steps count from 0, so the tenth radius is step 9: 0.2 + 9 * 0.02 = 0.38.
    EXPECT_EQ(schritte.back(), "R=  .38              Please wait....  Step  9 / 10");
    EXPECT_EQ(label13(), "Gerundet: 4 Ecken");
    // The setting keeps the start of the range, not the last radius tried.
    EXPECT_EQ(parameter.rundradius, 0.2);
    // At most one range option.
    fenster->Check1->setChecked(true);
    EXPECT_FALSE(fenster->Check2->isChecked());
    fenster->Check2->setChecked(true);
    EXPECT_FALSE(fenster->Check1->isChecked());
    fenster->Check2->setChecked(false);
    // Switching one option off does not switch the other on; both may be off.
    EXPECT_FALSE(fenster->Check1->isChecked());
}

TEST_F(Panel, ExitSavesTheSettingsAndLeavesNoMarkersOrMode) {
    quadrat(m->tabelle, 0, 0, 10);
    ASSERT_TRUE(fenster->erounds_Click());
    // Arms mode 344 first, so that the 0 expected after the exit shows that the mode was cleared.
    fenster->Command3->click();
    fenster->Command9->click();
    EXPECT_EQ(sperrungen, 0);
    EXPECT_EQ(zustand.rundpanel, 0);
    EXPECT_EQ(zustand.befehlsmodus, 0);
    EXPECT_EQ(m->eckenanzahl, 0);
    EXPECT_TRUE(fenster->isHidden());
    EXPECT_EQ(lies("thl3x.dat"), " .05\r\n .1\r\n .15\r\n");
    EXPECT_EQ(label13(), "Auswahl: Alles");
}

} // namespace
