// The chain from text to drawing: the editor's start button hides the editor, the text input turns
// "ABC" into outlines, the layout brings them to the wanted height and hands them over, and a real
// second editor process wakes the hidden editor, which takes the lettering over as closed contours.
#include "editor/window/form16.h"
#include "layout/engine/form16.h"
// After the editor's headers: its element table names members "slots", which Qt's headers take.
#include "bridges/form16.h"
#include "layout/tools/formdialog.h"
#include "textinput/form1.h"

#include "elementtabelle.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "messagebox.h"
#include "picturebox.h"
#include "tground.h"
#include "programfolder.h"
#include "windowhandle.h"
#include "workfile.h"
#include "schriftschnitt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using editormodel::Bogen;
using editormodel::Elementtabelle;
using editormodel::Linie;

constexpr int frist = 30000; // ms for any step of the chain
constexpr double treffen = 0.01;
constexpr double gewuenschteHoehe = 50;

struct Punkt {
    double x, y;
};

double abstand(Punkt a, Punkt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Element {
    Punkt anfang, ende;
    int16_t kontur;
};

Element element(const Elementtabelle &t, int32_t ref) {
    if (ref < editormodel::bogenref) {
        const Linie &l = t.linien[ref];
        return {{l.x1, l.y1}, {l.x2, l.y2}, l.kontur};
    }
    const Bogen &b = t.boegen[ref - editormodel::bogenref];
    const double a1 = b.startwinkel * editormodel::gradzurad, a2 = b.endwinkel * editormodel::gradzurad;
    return {{b.mx + b.radius * std::cos(a1), b.my + b.radius * std::sin(a1)},
            {b.mx + b.radius * std::cos(a2), b.my + b.radius * std::sin(a2)},
            b.kontur};
}

// True when the elements, walked in their order, meet end to end and the last meets the first.
// Lines and arcs may be walked either way round.
bool geschlossen(const std::vector<Element> &kette) {
    for (bool umgekehrt : {false, true}) {
        const Punkt start = umgekehrt ? kette.front().ende : kette.front().anfang;
        Punkt lauf = umgekehrt ? kette.front().anfang : kette.front().ende;
        bool zusammen = true;
        for (std::size_t i = 1; i < kette.size() && zusammen; ++i) {
            if (abstand(kette[i].anfang, lauf) < treffen)
                lauf = kette[i].ende;
            else if (abstand(kette[i].ende, lauf) < treffen)
                lauf = kette[i].anfang;
            else
                zusammen = false;
        }
        if (zusammen && abstand(lauf, start) < treffen)
            return true;
    }
    return false;
}

class Kette : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text input converts its text in DejaVu Sans.
        QUENZEL_SCHRIFTSCHNITT("DejaVu Sans", glyphs::FontStyle::normal);
        ASSERT_TRUE(wurzel.isValid());
        ordner = wurzel.path() + QStringLiteral("/Programm ordner/");
        ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("workfiles")));
        programfolder::overrideForTests(ordner.toStdString());
        // The windows run in this test program, which does not lie in the program folder: they find
        // the intersection library in the build tree.
        geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
        platform::setMessageRecorder(
            [this](platform::MessageIcon, const QString &titel, const QString &text) {
                meldungen.push_back((titel + QStringLiteral(" | ") + text).toStdString());
            });
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(datei(QStringLiteral("start.log"))));
    }

    void TearDown() override {
        editor.reset();
        stege.reset();
        textinput.reset();
        layout.reset();
        warte(0);
        platform::setMessageRecorder({});
        programfolder::overrideForTests({});
        qunsetenv("QUENZEL_LAUNCH_LOG");
    }

    // The real editor with its library, and stand-ins for the programs this process plays itself.
    void richteProgrammeEin() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEL3_PROGRAMM), datei(QStringLiteral("VEL3"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV2_BIBLIOTHEK), datei(QStringLiteral("libzev2.so"))));
        QFile(datei(QStringLiteral("VEL3"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (const QString &name : {QStringLiteral("VEL1"), QStringLiteral("VEL1B"), QStringLiteral("VEL2b")}) {
            QFile skript(datei(name));
            ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
            skript.write("#!/bin/sh\n");
            skript.close();
            skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }

    static void warte(int ms) {
        QElapsedTimer uhr;
        uhr.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (uhr.elapsed() < ms);
    }
    // Lets events run until the condition holds or the time is up; the condition's final value.
    static bool bis(const std::function<bool()> &bedingung, int ms = frist) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung() && uhr.elapsed() < ms)
            warte(5);
        return bedingung();
    }
    static void klicke(QWidget *knopf) {
        const QPointF mitte(knopf->width() / 2.0, knopf->height() / 2.0);
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(knopf, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(knopf, &los);
    }

    // From the editor's start button through the text input ("ABC" in DejaVu Sans) to the layout's
    // first activation.
    void bisZumLayout() {
        richteProgrammeEin();

        // The editor, started from outside, sends the user on to the text input and hides.
        editor = std::make_unique<editorwindow::Form16>();
        editor->programmordner = ordner.toStdString();
        editor->programmende = [this] { ++programmenden; };
        ASSERT_TRUE(editor->Form_Load({QStringLiteral("velt")}));
        editor->show();
        ASSERT_TRUE(bis([this] { return editor->Label7->isVisible(); })) << "the editor's first paint";
        klicke(editor->Picture3);
        ASSERT_FALSE(editor->isVisible());
        handle = workfile::formatNumber(platform::fensterhandle(editor.get()));
        EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{handle, "3.14"}));
        ASSERT_EQ(starts(), (std::vector<std::string>{"start VEL1 velt"}));

        // The text input: "ABC" in DejaVu Sans, normal, without bridges.
        textinput = std::make_unique<textinput::Form1>();
        textinput->show();
        ASSERT_TRUE(bis([this] { return textinput->List1->count() > 0; })) << "the font list";
        const auto schrift = textinput->List1->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
        ASSERT_EQ(schrift.size(), 1);
        textinput->List1->setCurrentItem(schrift.front());
        EXPECT_EQ(textinput->Text1->text(), QStringLiteral("DejaVu Sans"));
        textinput->Option1->setChecked(true);
        ASSERT_FALSE(textinput->Check2->isChecked()) << "no bridges";
        textinput->Text3->setText(QStringLiteral("ABC"));
        textinput->Picture4->click();
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_EQ(zeilen("workfile.zkt").at(0), "DejaVu Sans");
        EXPECT_EQ(zeilen("tground.dat").at(0), "ABC");
        EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "0"}));
        EXPECT_TRUE(std::filesystem::exists(werkdatei("stegm.dat")));
        ASSERT_EQ(starts(), (std::vector<std::string>{"start VEL1 velt", "start VEL2b velt"}));
        EXPECT_FALSE(textinput->isVisible());

        // The layout program.
        layout = std::make_unique<layout::Form16>("velt");
        layout->Form_Load();
        ASSERT_FALSE(layout->beendet());
        layout->show();
        ASSERT_TRUE(bis([this] { return layout->m.zeichenanzahl == 3; })) << "the layout's first activation";
    }

    // A second editor process wakes the hidden editor, which takes the lettering over.
    void weckeEditor() {
        QProcess zweiter;
        zweiter.setWorkingDirectory(ordner);
        zweiter.start(datei(QStringLiteral("VEL3")), {QStringLiteral("velt")});
        ASSERT_TRUE(zweiter.waitForStarted(frist));
        ASSERT_TRUE(bis([&zweiter] { return zweiter.state() == QProcess::NotRunning; })) << "the second start";
        EXPECT_EQ(zweiter.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zweiter.exitCode(), 0) << zweiter.readAllStandardError().toStdString();
        ASSERT_TRUE(bis([this] { return zeilen("wif.dat").size() == 2 && zeilen("wif.dat")[1] == "0"; }))
            << "the woken editor took the lettering over";
        ASSERT_TRUE(bis([this] { return editor->isVisible() && editor->modell().tabelle.elementanzahl() > 0; }));
    }

    QString datei(const QString &name) const { return ordner + name; }
    std::filesystem::path werkdatei(const char *name) const {
        return std::filesystem::path(ordner.toStdString()) / "workfiles" / name;
    }
    std::vector<std::string> zeilen(const char *name) const {
        return workfile::readAllLines(werkdatei(name));
    }

    // The program starts recorded so far, each as its program name and argument.
    std::vector<std::string> starts() const {
        QFile log(datei(QStringLiteral("start.log")));
        std::vector<std::string> liste;
        if (!log.open(QIODevice::ReadOnly))
            return liste;
        for (const QByteArray &zeile : log.readAll().split('\n')) {
            if (zeile.isEmpty())
                continue;
            const QJsonArray eintrag = QJsonDocument::fromJson(zeile).array();
            const QString pfad = eintrag.at(1).toString();
            const QString name = pfad.startsWith(ordner) ? pfad.mid(ordner.size()) : pfad;
            liste.push_back((eintrag.at(0).toString() + QLatin1Char(' ') + name + QLatin1Char(' ') +
                             eintrag.at(2).toString())
                                .toStdString());
        }
        return liste;
    }

    QTemporaryDir wurzel;
    QString ordner; // program folder with trailing "/"
    std::vector<std::string> meldungen;
    std::string handle;   // the hidden editor's window handle as wif.dat holds it
    int programmenden = 0; // ends of the editor program
    std::unique_ptr<editorwindow::Form16> editor;
    std::unique_ptr<textinput::Form1> textinput;
    std::unique_ptr<layout::Form16> layout;
    std::unique_ptr<bridges::Form16> stege;
};

TEST_F(Kette, TypedTextArrivesInTheEditorAsClosedContoursOfTheWantedHeight) {
    bisZumLayout();
    ASSERT_FALSE(HasFatalFailure());

    // The horizontal shape with the character height 50 chosen in the shape dialog, then "Next".
    layout->formdialog = [this](int16_t index) {
        layout->m.formindex = index;
        layout->m.h = gewuenschteHoehe;
        layout->m.H = 1.2 * gewuenschteHoehe;
    };
    layout->auswahl[0]->click();
    EXPECT_EQ(layout->m.h, gewuenschteHoehe);
    const QString gezeigteHoehe = layout->Texth->text();
    layout->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(layout->beendet());
    for (const char *name : {"workrl.dat", "hl.dat", "c3.dat", "orgdim.dat", "th.dat"})
        EXPECT_TRUE(std::filesystem::exists(werkdatei(name))) << name;
    EXPECT_EQ(zeilen("c3.dat").at(0), " .25") << "the editor scales the records back by h / 200";
    EXPECT_EQ(zeilen("wif.dat").at(1), "3.14");
    ASSERT_EQ(starts(), (std::vector<std::string>{"start VEL1 velt", "start VEL2b velt", "start VEL3 velt"}));

    // The second editor wakes the hidden one and ends.
    weckeEditor();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(zeilen("wif.dat"), (std::vector<std::string>{handle, "0"}));
    EXPECT_EQ(editor->vonlayout, 1);
    EXPECT_EQ(programmenden, 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    // Every contour closed, walked in the order list; each contour one run of the list.
    Elementtabelle &t = editor->modell().tabelle;
    const int32_t n = t.elementanzahl();
    std::set<int32_t> gesehen(t.reihenfolge.begin(), t.reihenfolge.begin() + n);
    EXPECT_EQ(static_cast<int32_t>(gesehen.size()), n) << "every element once in the order list";
    std::vector<std::vector<Element>> konturen;
    std::map<int16_t, int> laeufe;
    for (int32_t i = 0; i < n; ++i) {
        const Element e = element(t, t.reihenfolge[i]);
        if (konturen.empty() || konturen.back().back().kontur != e.kontur) {
            konturen.emplace_back();
            ++laeufe[e.kontur];
        }
        konturen.back().push_back(e);
    }
    for (const auto &[kontur, anzahl] : laeufe)
        EXPECT_EQ(anzahl, 1) << "contour " << kontur << " split in the order list";
    EXPECT_GE(konturen.size(), 6u) << "A: 2, B: 3, C: 1";
    for (const auto &kontur : konturen)
        EXPECT_TRUE(geschlossen(kontur))
            << "contour " << kontur.front().kontur << " of " << kontur.size() << " elements is open";

    // Without the line-text option the layout brings the highest point of the text to the wanted
    // height above the text's reference line, which the text input lays through the lowest point of
    // "b". The drawing itself is shorter by the clearance of its lowest point above that line (the
    // round foot of the C), the same in the layout's and in the editor's dimension boxes. (The intake
    // leaves the drawing where its working scale put it; the view is fitted to it.)
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 1);
    EXPECT_LT(ymax - ymin, gewuenschteHoehe + 0.1);
    EXPECT_GT(ymax - ymin, 0.99 * gewuenschteHoehe);
    EXPECT_NEAR(workfile::parseNumber(gezeigteHoehe.toStdString()), ymax - ymin, 0.01);
    EXPECT_NEAR(workfile::parseNumber(editor->Text3->text().toStdString()), ymax - ymin, 0.01);
}

TEST_F(Kette, BridgeDrawnIntoOReachesTheLayoutAndTheEditor) {
    richteProgrammeEin();
    editor = std::make_unique<editorwindow::Form16>();
    editor->programmordner = ordner.toStdString();
    editor->programmende = [] {};
    ASSERT_TRUE(editor->Form_Load({QStringLiteral("velt")}));
    editor->show();
    ASSERT_TRUE(bis([this] { return editor->Label7->isVisible(); })) << "the editor's first paint";
    klicke(editor->Picture3);
    ASSERT_FALSE(editor->isVisible());

    // The text input with "bridges" ticked starts the bridge editor.
    textinput = std::make_unique<textinput::Form1>();
    textinput->show();
    ASSERT_TRUE(bis([this] { return textinput->List1->count() > 0; })) << "the font list";
    const auto schrift = textinput->List1->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
    ASSERT_EQ(schrift.size(), 1);
    textinput->List1->setCurrentItem(schrift.front());
    textinput->Option1->setChecked(true);
    textinput->Check2->setChecked(true);
    textinput->Text3->setText(QStringLiteral("OH"));
    textinput->Picture4->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(zeilen("shap.dat"), (std::vector<std::string>{"3", "1"}));
    ASSERT_EQ(starts(), (std::vector<std::string>{"start VEL1 velt", "start VEL1B velt"}));

    // The bridge editor: a bridge drawn by mouse from the background into the hole of the O.
    stege = std::make_unique<bridges::Form16>();
    stege->show();
    ASSERT_TRUE(bis([this] { return stege->Text2->text() == QStringLiteral("O"); })) << "the first character";
    const auto &punkte = stege->editor().konturpunkte;
    ASSERT_FALSE(punkte.empty());
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const auto &p : punkte) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const double ymitte = (ymin + ymax) / 2;
    stege->Pic2->click();
    for (double wx : {xmin - 5, (xmin + xmax) / 2}) {
        double px = 0, py = 0;
        bridges::inBild(stege->editor(), wx, ymitte, px, py);
        emit stege->Bild1->mouseDown(platform::PictureBox::kLeftButton, 0, px, py);
    }
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_EQ(stege->anzahl->text(), QStringLiteral(" 1"));
    const tground::Steg gezeichnet = stege->editor().haltestege[0];
    EXPECT_NEAR(gezeichnet.x2, xmin, 0.5) << "the bridge starts on the outer contour";
    EXPECT_GT(gezeichnet.x1, xmin + 5) << "and ends on the inner one";
    stege->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(stege->beendet());
    ASSERT_EQ(starts(), (std::vector<std::string>{"start VEL1 velt", "start VEL1B velt", "start VEL2b velt"}));
    const tground::Datei tg = tground::lese(werkdatei("tground.dat"));
    ASSERT_EQ(tg.bloecke.size(), 2u);
    ASSERT_EQ(tg.bloecke[0].stege.size(), 1u);
    EXPECT_TRUE(tg.bloecke[1].stege.empty());
    EXPECT_TRUE(std::filesystem::exists(werkdatei("DejaVuSans1.96"))) << "the per-font store";

    // The layout reads the bridge and hands it over in hl.dat.
    layout = std::make_unique<layout::Form16>("velt");
    layout->Form_Load();
    layout->show();
    ASSERT_TRUE(bis([this] { return layout->m.zeichenanzahl == 2; })) << "the layout's first activation";
    ASSERT_EQ(layout->m.steganzahl, 1);
    EXPECT_EQ(layout->m.haltestege[0].zeichen, 1);
    layout->formdialog = [this](int16_t index) {
        layout->m.formindex = index;
        layout->m.h = gewuenschteHoehe;
        layout->m.H = 1.2 * gewuenschteHoehe;
    };
    layout->auswahl[0]->click();
    layout->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(layout->beendet());
    const auto hl = zeilen("hl.dat");
    ASSERT_EQ(hl.size(), 6u);
    EXPECT_EQ(hl[0], " 1");

    // The woken editor takes the lettering and its bridge over.
    QProcess zweiter;
    zweiter.setWorkingDirectory(ordner);
    zweiter.start(datei(QStringLiteral("VEL3")), {QStringLiteral("velt")});
    ASSERT_TRUE(zweiter.waitForStarted(frist));
    ASSERT_TRUE(bis([&zweiter] { return zweiter.state() == QProcess::NotRunning; })) << "the second start";
    ASSERT_TRUE(bis([this] { return editor->isVisible() && editor->modell().tabelle.elementanzahl() > 0; }));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    const auto &liste = editor->modell().stegliste;
    ASSERT_EQ(liste.steganzahl, 1);
    const auto &s = liste.stege[0];
    // In the drawing the bridge lies across the left side of the O's ring, half way up.
    double dxmin = 0, dymin = 0, dxmax = 0, dymax = 0;
    editormodel::minmaxall(editor->modell().tabelle, dxmin, dymin, dxmax, dymax, 1);
    EXPECT_NEAR(std::min(s.x1, s.x2), dxmin, 0.2);
    EXPECT_NEAR(s.y1, s.y2, 0.01);
    EXPECT_GT(s.y1, dymin);
    EXPECT_LT(s.y1, dymax);
}

// True when the elements, each walked either way round and in any order, form one closed ring.
bool einRing(std::vector<Element> rest) {
    if (rest.empty())
        return false;
    const Punkt start = rest.front().anfang;
    Punkt lauf = rest.front().ende;
    rest.erase(rest.begin());
    while (!rest.empty()) {
        auto naechstes = std::find_if(rest.begin(), rest.end(), [&lauf](const Element &e) {
            return abstand(e.anfang, lauf) < treffen || abstand(e.ende, lauf) < treffen;
        });
        if (naechstes == rest.end())
            return false;
        lauf = abstand(naechstes->anfang, lauf) < treffen ? naechstes->ende : naechstes->anfang;
        rest.erase(naechstes);
    }
    return abstand(lauf, start) < treffen;
}

TEST_F(Kette, LetteringOnAnArcWithAConnectingBarArrivesClosedAndJoinedByTheBar) {
    bisZumLayout();
    ASSERT_FALSE(HasFatalFailure());

    // The arch (shape 9) with h = 50 and H = 70, typed into its shape dialog.
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<layout::Formdialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->objectName(), QStringLiteral("form21"));
        d->Text2->setText(QStringLiteral("50"));
        d->Text1->setText(QStringLiteral("70"));
        d->Picture2->click();
        if (d->isVisible())
            d->Picture1->click();
    });
    layout->auswahl[9]->click();
    ASSERT_TRUE(gesehen);
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_EQ(layout->m.formindex, 9);
    ASSERT_EQ(layout->m.h, 50);

    // The connecting bar; it asks for the lettering as one object.
    layout->Check2->setChecked(true);
    EXPECT_TRUE(layout->Check5->isChecked());
    ASSERT_TRUE(layout->Frame12->isHidden()) << "the bar joins the characters";
    ASSERT_GT(layout->m.verbindungsstege.bogenanzahl, 0) << "the bar follows the arc";
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();

    layout->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(layout->beendet());
    const auto workm = zeilen("workm.dat");
    ASSERT_GE(workm.size(), 2u);
    EXPECT_GT(workfile::parseNumber(workm[0]), 0) << "arcs of the bar handed over";

    weckeEditor();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // The lettering comes with the request to make one object of it: the editor joins the characters
    // and the bar that overlaps them all.
    auto &mo = editor->modell();
    EXPECT_EQ(mo.einobjekt, 1) << "the lettering as one object";
    Elementtabelle &t = mo.tabelle;
    const int32_t n = t.elementanzahl();
    std::map<int16_t, std::vector<Element>> konturen;
    std::map<int16_t, std::vector<Punkt>> objekte;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ref = t.reihenfolge[i];
        const int16_t objekt =
            ref < editormodel::bogenref ? t.linien[ref].objekt : t.boegen[ref - editormodel::bogenref].objekt;
        const Element e = element(t, ref);
        konturen[e.kontur].push_back(e);
        objekte[objekt].push_back(e.anfang);
    }
    // The bar overlaps every character, so the intake merges them all into one object: one outline
    // around the characters and the bar, and the counters of A and B inside it.
    EXPECT_EQ(objekte.size(), 1u) << "A, B, C and the bar as one object";
    EXPECT_GE(konturen.size(), 4u);
    for (const auto &[kontur, elemente] : konturen)
        EXPECT_TRUE(einRing(elemente)) << "contour " << kontur << " of " << elemente.size() << " elements is open";
}

// A point of a contour (the middle of its first element) lies inside another contour when a ray to
// the right crosses that contour an odd number of times; arcs are followed in short chords.
bool innerhalb(Punkt p, const std::vector<Punkt> &umriss) {
    bool innen = false;
    for (std::size_t i = 0, j = umriss.size() - 1; i < umriss.size(); j = i++) {
        const Punkt a = umriss[i], b = umriss[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            innen = !innen;
    }
    return innen;
}

std::vector<Punkt> sehnen(const Elementtabelle &t, const std::vector<int32_t> &refs) {
    std::vector<Punkt> v;
    for (const int32_t ref : refs) {
        if (ref < editormodel::bogenref) {
            v.push_back({t.linien[ref].x1, t.linien[ref].y1});
            v.push_back({t.linien[ref].x2, t.linien[ref].y2});
            continue;
        }
        const Bogen &b = t.boegen[ref - editormodel::bogenref];
        double a1 = b.startwinkel, a2 = b.endwinkel;
        if (a2 <= a1)
            a2 += 360;
        for (int k = 0; k <= 16; ++k) {
            const double w = (a1 + (a2 - a1) * k / 16) * editormodel::gradzurad;
            v.push_back({b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)});
        }
    }
    return v;
}

TEST_F(Kette, OBIWithABridgeThroughEveryCounterGivesAStencilWithoutIslands) {
    richteProgrammeEin();
    editor = std::make_unique<editorwindow::Form16>();
    editor->programmordner = ordner.toStdString();
    editor->programmende = [] {};
    ASSERT_TRUE(editor->Form_Load({QStringLiteral("velt")}));
    editor->show();
    ASSERT_TRUE(bis([this] { return editor->Label7->isVisible(); })) << "the editor's first paint";
    klicke(editor->Picture3);

    textinput = std::make_unique<textinput::Form1>();
    textinput->show();
    ASSERT_TRUE(bis([this] { return textinput->List1->count() > 0; })) << "the font list";
    const auto schrift = textinput->List1->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
    ASSERT_EQ(schrift.size(), 1);
    textinput->List1->setCurrentItem(schrift.front());
    textinput->Option1->setChecked(true);
    textinput->Check2->setChecked(true);
    textinput->Text3->setText(QStringLiteral("OBI"));
    textinput->Picture4->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();

    // The bridge editor: O one bridge from the left into its counter, B one from the right into each
    // of its two counters, I none.
    stege = std::make_unique<bridges::Form16>();
    stege->show();
    ASSERT_TRUE(bis([this] { return stege->Text2->text() == QStringLiteral("O"); })) << "the first character";
    struct Strich {
        double ax, ay, bx, by;  // fractions of the character's extents
    };
    const std::vector<std::vector<Strich>> striche = {
        {{-0.2, 0.5, 0.5, 0.5}}, {{1.2, 0.27, 0.5, 0.27}, {1.2, 0.75, 0.45, 0.75}}, {}};
    for (int zeichen = 0; zeichen < 3; ++zeichen) {
        SCOPED_TRACE(zeichen);
        if (zeichen > 0) {
            stege->HScroll2->setValue(zeichen + 1);
            ASSERT_TRUE(bis([&] { return stege->Text2->text() == QStringLiteral("OBI").mid(zeichen, 1); }));
        }
        const auto &punkte = stege->editor().konturpunkte;
        ASSERT_FALSE(punkte.empty());
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (const auto &p : punkte) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
        for (const Strich &s : striche[zeichen]) {
            stege->Pic2->click();
            for (const auto &[fx, fy] : {std::pair{s.ax, s.ay}, std::pair{s.bx, s.by}}) {
                double px = 0, py = 0;
                bridges::inBild(stege->editor(), xmin + fx * (xmax - xmin), ymin + fy * (ymax - ymin), px, py);
                emit stege->Bild1->mouseDown(platform::PictureBox::kLeftButton, 0, px, py);
            }
        }
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    }
    stege->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(stege->beendet());

    layout = std::make_unique<layout::Form16>("velt");
    layout->Form_Load();
    layout->show();
    ASSERT_TRUE(bis([this] { return layout->m.zeichenanzahl == 3; })) << "the layout's first activation";
    ASSERT_EQ(layout->m.steganzahl, 3);
    layout->formdialog = [this](int16_t index) {
        layout->m.formindex = index;
        layout->m.h = gewuenschteHoehe;
        layout->m.H = 1.2 * gewuenschteHoehe;
    };
    layout->auswahl[0]->click();
    layout->Bild2->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(layout->beendet());

    QProcess zweiter;
    zweiter.setWorkingDirectory(ordner);
    zweiter.start(datei(QStringLiteral("VEL3")), {QStringLiteral("velt")});
    ASSERT_TRUE(zweiter.waitForStarted(frist));
    ASSERT_TRUE(bis([&zweiter] { return zweiter.state() == QProcess::NotRunning; })) << "the second start";
    ASSERT_TRUE(bis([this] { return editor->isVisible() && editor->modell().tabelle.elementanzahl() > 0; }));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(editor->modell().stegliste.steganzahl, 3);

    // Contours in the order list; every one closed, none inside another.
    const Elementtabelle &t = editor->modell().tabelle;
    std::map<int16_t, std::vector<int32_t>> refs;
    std::map<int16_t, std::vector<Element>> konturen;
    for (int32_t i = 0; i < t.elementanzahl(); ++i) {
        const Element e = element(t, t.reihenfolge[i]);
        refs[e.kontur].push_back(t.reihenfolge[i]);
        konturen[e.kontur].push_back(e);
    }
    EXPECT_EQ(konturen.size(), 3u) << "O, B and I each one outline";
    for (const auto &[k, kette] : konturen)
        EXPECT_TRUE(geschlossen(kette)) << "contour " << k;
    for (const auto &[k, kette] : konturen) {
        const Punkt p{(kette.front().anfang.x + kette.front().ende.x) / 2,
                      (kette.front().anfang.y + kette.front().ende.y) / 2};
        for (const auto &[k2, r2] : refs)
            EXPECT_FALSE(k2 != k && innerhalb(p, sehnen(t, r2))) << "contour " << k << " lies inside contour " << k2;
    }
}

} // namespace
