// The import window offscreen with the real loader: a DXF file written by ezdxf imported beside the
// drawing, each warning line on its own drawing, the refusal of a broken file, a missing loader, and
// "Speichern als DXF-Datei" through the save dialog.
#include "fenster.h"

#include "befehlsfehler.h"
#include "dxfeingang.h"
#include "filedialog.h"
#include "undo.h"
#include "workfile.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <set>
#include <unistd.h>

namespace {

using namespace fenstertest;

const QString fixturen = QStringLiteral(DXF_FIXTUREN "/");

// Runs imports with the real loader program. The dialogs are modal and block the test, so a timer
// started beforehand works them from inside their own event loop.
class DxfFenster : public Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        // The loader really runs here, and reports without waiting for "Ok".
        qunsetenv("QUENZEL_LAUNCH_LOG");
        // The environment belongs to the whole process, so TearDown takes this variable out again
        // for the tests that follow.
        qputenv("QUENZEL_LOAD_BATCH", "1");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LADEPROGRAMM), datei(QStringLiteral("load"))));
    }

    // Runs the import of one DXF file as the menu entry does after the dialogs; `offen` sees form377
    // when it stays open with its warnings, and then presses "Exit".
    void importiere(const QString &dxf, const std::function<void(editorintake::Form377 &)> &offen = {}) {
        // The path is handed over with a null character appended as its last character.
        ASSERT_TRUE(editorintake::schreibepardat(ordner.toStdString(), dxf + QChar(QChar::Null)));
        gesehen = false;
        // Has to be running before form377 is called, since that call returns after the window has
        // closed.
        auto *uhr = new QTimer;
        QObject::connect(uhr, &QTimer::timeout, uhr, [this, uhr, offen] {
            auto *form = dynamic_cast<editorintake::Form377 *>(QApplication::activeModalWidget());
            // A visible Command1 is the sign that the window stays open. Until then the handler
            // returns and looks again at the next tick, 10 ms later.
            if (!form || !form->Command1->isVisible())
                return;
            gesehen = true;
            // The callback runs before the click, while the window and its labels are still on the
            // screen.
            if (offen)
                offen(*form);
            form->Command1->click();
            uhr->deleteLater();
        });
        uhr->start(10);
        editorintake::form377(f.get(), f->modell(), ordner.toStdString());
        // If the window closed by itself, the handler never reached its deleteLater and the timer
        // would go on ticking and press the button of a later import window. If the window was
        // seen, the timer is already due for deletion or gone, so it must not be deleted here a
        // second time.
        if (!gesehen)
            delete uhr;
    }

    // The menu entry "DXF Grafik als Objekt einfügen" with the file `gewaehlt` chosen in its dialog.
    void menueimport(const QString &gewaehlt) {
        // The timer ends with the file dialog, so nothing here presses "Exit" in the import window
        // afterwards. Use files that are imported without warnings or refused; one with warnings
        // would leave the window open and the test hanging.
        auto *uhr = new QTimer;
        QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, gewaehlt] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (auto *wahl = qobject_cast<QFileDialog *>(dialog)) {
                testsupport::chooseFile(wahl, gewaehlt);
                // The dialog may still be open after one attempt; the timer then stays alive and
                // the next tick chooses the file again.
                if (!wahl->isVisible())
                    uhr->deleteLater();
            } else if (dialog->windowTitle() == QStringLiteral("Import DXF")) {
                // Presses the first button found in the question window, which has to be answered
                // before the file dialog appears.
                dialog->findChild<QPushButton *>()->click();
            }
        });
        uhr->start(10);
        f->aktion(QStringLiteral("dxfdat"))->trigger();
    }

    // Returns the indices 0 to 8 of the labels shown. isVisible is also false when the parent
    // window is hidden, so this has to be called while the form is open, as from the `offen`
    // callback.
    static std::set<int> sichtbar(const editorintake::Form377 &form) {
        std::set<int> s;
        for (int i = 0; i < 9; ++i)
            if (form.Label1[static_cast<std::size_t>(i)]->isVisible())
                s.insert(i);
        return s;
    }

    void TearDown() override {
        qunsetenv("QUENZEL_LOAD_BATCH");
        Fenster::TearDown();
    }

    // Tells whether the last import window stayed open until the timer pressed its button;
    // importiere resets it at the start of a run.
    bool gesehen = false;
};

TEST_F(DxfFenster, ACleanDrawingIsPlacedBesideTheOldOneAndTheWindowClosesByItself) {
    zeige();
    fixturzeichnung();
    importiere(fixturen + QStringLiteral("fenster_sauber.dxf"));
    EXPECT_FALSE(gesehen) << "without warnings the window closes by itself";
    EXPECT_TRUE(meldungen.empty());
    const editormodel::Elementtabelle &t = f->modell().tabelle;
    // 4 lines of the rectangle and the circle in two halves, then the old square and half circle.
    ASSERT_EQ(t.linienanzahl, 4 + 4);
    ASSERT_EQ(t.boegenanzahl, 2 + 1);
    EXPECT_EQ(t.linien[0].x1, 0);
    EXPECT_EQ(t.linien[0].x2, 40);
    EXPECT_EQ(t.boegen[0].radius, 5);
    // The old square: 5 above the imported 40 x 20, centred over it.
    EXPECT_DOUBLE_EQ(t.linien[4].y1, 25);
    // The middle of the imported width is 40 / 2 = 20, and the old drawing reaches 50 to either
    // side of its own middle, so its left edge lands at -30.
    EXPECT_DOUBLE_EQ(t.linien[4].x1, 20 - 50);
    // A successful import leaves no result file behind for a later run to pick up.
    EXPECT_FALSE(QFile::exists(werkdatei(QStringLiteral("projo.con"))));
}

TEST_F(DxfFenster, EachWarningLineOnItsOwnDrawing) {
    zeige();
    struct Fall {
        const char *datei;
        std::set<int> warnungen;
    };
    // The numbers are indices into Label1. Labels 0 to 4 are expected for every file here, 5 to 8
    // depend on the drawing.
    const std::vector<Fall> faelle = {
        {"fenster_kurz.dxf", {6}},
        {"fenster_winzig.dxf", {6, 7}},
        {"fenster_offen.dxf", {5}},
        {"fenster_radius.dxf", {8}},
    };
    for (const Fall &fall : faelle) {
        // Setting the counts to zero empties the table, so the files do not pile up beside one
        // another.
        f->modell().tabelle.linienanzahl = 0;
        f->modell().tabelle.boegenanzahl = 0;
        std::set<int> gezeigt;
        QString knopf;
        // Starts as true so that the check below passes only if the callback really found the
        // label hidden.
        bool bitte = true;
        importiere(fixturen + QString::fromUtf8(fall.datei), [&](editorintake::Form377 &form) {
            gezeigt = sichtbar(form);
            knopf = form.Command1->text();
            bitte = form.Label2->isVisible();
            EXPECT_EQ(form.Label1[1]->text(), QStringLiteral("Search very small elements < 0.001 ....")) << fall.datei;
            EXPECT_EQ(form.Label1[4]->text(), QStringLiteral("DXF-Import finished.")) << fall.datei;
            EXPECT_EQ(form.windowTitle(),
                      QStringLiteral("Import....lines and arcs..  Compatibility: DXF Version from 9 up to 2007"));
        });
        // Without the callback the values below would still be their initial ones, so there is no
        // point in comparing them.
        ASSERT_TRUE(gesehen) << fall.datei << ": a warning keeps the window open";
        std::set<int> soll = {0, 1, 2, 3, 4};
        soll.insert(fall.warnungen.begin(), fall.warnungen.end());
        EXPECT_EQ(gezeigt, soll) << fall.datei;
        EXPECT_EQ(knopf, QStringLiteral("Exit")) << fall.datei;
        EXPECT_FALSE(bitte) << fall.datei << ": \"Please wait......\" is hidden";
        EXPECT_TRUE(meldungen.empty()) << fall.datei;
    }
    // Exactly 10000 gives no warning.
    f->modell().tabelle.linienanzahl = 0;
    f->modell().tabelle.boegenanzahl = 0;
    importiere(fixturen + QStringLiteral("fenster_radiusgrenze.dxf"));
    EXPECT_FALSE(gesehen);
    // A closed window alone could also mean a failed import; the two half circles show that the
    // file was really taken in.
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 2);
}

TEST_F(DxfFenster, ABrokenFileIsRefusedAndTheOldDrawingComesBack) {
    zeige();
    fixturzeichnung();
    for (const char *name : {"halb.dxf", "binaer.dxf"}) {
        // Exactly one message is expected per file, so the one from the previous pass has to go.
        // The drawing is not rebuilt: the second file meets what the first refusal left.
        meldungen.clear();
        importiere(fixturen + QString::fromUtf8(name));
        ASSERT_EQ(meldungen.size(), 1u) << name;
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Can not load DXF-File !")) << name;
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error")) << name;
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical) << name;
        EXPECT_EQ(f->modell().tabelle.linienanzahl, 4) << name;
        EXPECT_EQ(f->modell().tabelle.boegenanzahl, 1) << name;
    }
}

TEST_F(DxfFenster, AStaleResultIsNeverImported) {
    zeige();
    fixturzeichnung();
    // A result left behind by an earlier run, and a loader that writes nothing.
    schreibe(werkdatei(QStringLiteral("projo.con")), {QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                                      QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 1"),
                                                      QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0")});
    importiere(fixturen + QStringLiteral("unsinn.dxf"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Can not load DXF-File !"));
    // The 4 lines and 1 arc of the fixture drawing; an import of the old result would have changed
    // the count.
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5);
}

// The loader works and the DXF file is good here, yet the import must be refused, because an old
// result that stays in place cannot be told from a new one.
TEST_F(DxfFenster, AnOldResultThatCannotBeRemovedIsNeverImported) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root removes files from a read-only folder";
    zeige();
    fixturzeichnung();
    schreibe(werkdatei(QStringLiteral("projo.con")), {QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                                      QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 1"),
                                                      QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0")});
    const QString werkordner = werkdatei(QString());
    const QFileDevice::Permissions rechte = QFile::permissions(werkordner);
    // Removing a file needs write permission on its folder, not on the file, so the folder is what
    // gets locked.
    ASSERT_TRUE(QFile::setPermissions(werkordner, rechte & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser)));
    importiere(fixturen + QStringLiteral("fenster_sauber.dxf"));
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // the temporary folder could then not be cleaned up.
    QFile::setPermissions(werkordner, rechte);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Can not load DXF-File !"));
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5);
    EXPECT_EQ(f->modell().tabelle.linien[0].x1, 0);
}

TEST_F(DxfFenster, WithoutTheLoaderNothingChanges) {
    zeige();
    fixturzeichnung();
    // Removes the copy that SetUp placed in the program folder.
    QFile::remove(datei(QStringLiteral("load")));
    // A copy by value, so the comparison below is with the state before the import and not with
    // the table itself.
    const editormodel::Linie vorher = f->modell().tabelle.linien[1];
    importiere(fixturen + QStringLiteral("fenster_sauber.dxf"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("File access error !"));
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5);
    EXPECT_EQ(f->modell().tabelle.linien[1].x1, vorher.x1);
    EXPECT_EQ(f->modell().tabelle.linien[1].y2, vorher.y2);
}

TEST_F(DxfFenster, TheMenuEntryImportsAndClearsTheUndoHistory) {
    zeige();
    fixturzeichnung();
    // Sets the count directly to have something to clear; no real undo steps are behind it.
    f->modell().undo.undoanzahl = 2;
    menueimport(fixturen + QStringLiteral("fenster_sauber.dxf"));
    // The 5 old elements plus 4 lines and 2 half circles from the file.
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5 + 6);
    EXPECT_EQ(f->modell().undo.undoanzahl, 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(DxfFenster, TheMenuEntryRefusedKeepsTheDrawingInPlaceAndTheUndoHistory) {
    zeige();
    fixturzeichnung();
    editormodel::undosave(f->modell());
    editormodel::Elementtabelle vorher;
    editormodel::kopieretabelle(f->modell().tabelle, vorher);
    menueimport(fixturen + QStringLiteral("halb.dxf"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Can not load DXF-File !"));
    const editormodel::Elementtabelle &t = f->modell().tabelle;
    // The loop below uses the count of `t` to index both tables, so the counts have to agree
    // first.
    ASSERT_EQ(t.linienanzahl, vorher.linienanzahl);
    ASSERT_EQ(t.boegenanzahl, vorher.boegenanzahl);
    // Compared exactly and not with a tolerance: the old drawing must be back at its place,
    // without even a rounding difference from having been moved.
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        EXPECT_EQ(t.linien[i].x1, vorher.linien[i].x1);
        EXPECT_EQ(t.linien[i].y1, vorher.linien[i].y1);
        EXPECT_EQ(t.linien[i].x2, vorher.linien[i].x2);
        EXPECT_EQ(t.linien[i].y2, vorher.linien[i].y2);
    }
    EXPECT_EQ(t.boegen[0].mx, vorher.boegen[0].mx);
    EXPECT_EQ(t.boegen[0].my, vorher.boegen[0].my);
    // The one step saved above is still there; a successful import would have set the count to 0.
    EXPECT_EQ(f->modell().undo.undoanzahl, 1);
}

TEST_F(DxfFenster, AFailureInsideTheImportKeepsTheDrawingAndTheUndoHistory) {
    zeige();
    fixturzeichnung();
    f->Picture9_Click();
    editormodel::undosave(f->modell());
    editormodel::Elementtabelle vorher;
    editormodel::kopieretabelle(f->modell().tabelle, vorher);
    {
        // Makes the import throw at the point named "dxfimport". The object lives just for this
        // block, so the checks after it run without the fault.
        const quenzel::Pruefwurf wurf("dxfimport", [] { throw workfile::WorkFileError("Fehler beim Dateizugriff"); });
        menueimport(fixturen + QStringLiteral("fenster_sauber.dxf"));
        // Proves that the import got as far as this point; otherwise an earlier refusal could also
        // leave the drawing unchanged.
        EXPECT_EQ(wurf.erreicht(), 1);
    }
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text.toStdString(), quenzel::unerwartetertext("Fehler beim Dateizugriff"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the import window closed";
    EXPECT_EQ(f->modell().undo.undoanzahl, 1);
    EXPECT_TRUE(f->aktion(QStringLiteral("undos"))->isEnabled());
    // Checked last, against the table copied before the failed import.
    bedienbarmit(vorher);
}

TEST_F(DxfFenster, SaveAsDxfOffersBothVersionsAndWritesTheDrawing) {
    zeige();
    fixturzeichnung();
    // The number is also the index of the file filter: 0 for R2000, 1 for R12.
    for (const int version : {0, 1}) {
        // The first name has no suffix and must get .dxf added, the second has one and must stay
        // as it is.
        const QString ziel = wurzel.filePath(version == 0 ? QStringLiteral("neu2000") : QStringLiteral("neu12.dxf"));
        QStringList filter;
        QString titel;
        auto *uhr = new QTimer;
        // The locals can be captured by reference because trigger() below blocks until the dialog
        // closes, and the handler runs in that time.
        QObject::connect(uhr, &QTimer::timeout, uhr, [&, uhr] {
            auto *wahl = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!wahl)
                return;
            filter = wahl->nameFilters();
            titel = wahl->windowTitle();
            // Checks the preselected version in the first pass alone. In the second pass the
            // handler itself selects R12, so a repeated tick would find that one.
            if (version == 0) {
                EXPECT_EQ(wahl->selectedNameFilter(), QStringLiteral("DXF R2000 (*.dxf)"));
            }
            // The filter has to be set before the file is chosen, since choosing can close the
            // dialog.
            wahl->selectNameFilter(wahl->nameFilters().at(version));
            testsupport::chooseFile(wahl, ziel);
            if (!wahl->isVisible())
                uhr->deleteLater();
        });
        uhr->start(10);
        f->aktion(QStringLiteral("saveasdxf"))->trigger();
        EXPECT_EQ(titel, QStringLiteral("Speichern als DXF-Datei"));
        EXPECT_EQ(filter, (QStringList{QStringLiteral("DXF R2000 (*.dxf)"), QStringLiteral("DXF R12 (*.dxf)")}));
        const QString geschrieben = version == 0 ? ziel + QStringLiteral(".dxf") : ziel;
        QFile dxf(geschrieben);
        ASSERT_TRUE(dxf.open(QIODevice::ReadOnly)) << geschrieben.toStdString();
        const QByteArray text = dxf.readAll();
        // AC1015 and AC1009 are the version marks that DXF files carry for R2000 and R12.
        EXPECT_TRUE(text.contains(version == 0 ? "AC1015" : "AC1009"));
        // With the line breaks on both sides only whole lines count, so LINE inside a longer word
        // such as POLYLINE is not taken for an element.
        EXPECT_EQ(text.count("\nLINE\n"), 4);
        EXPECT_EQ(text.count("\nARC\n"), 1);
        const std::string befehl = std::string("'") + PYTHON + "' '" + PRUEFSKRIPT + "' '" +
                                   geschrieben.toStdString() + "' > /dev/null";
        // The script's verdict is its exit code; its normal output is thrown away, while errors
        // still reach the test log.
        EXPECT_EQ(std::system(befehl.c_str()), 0);
    }
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
