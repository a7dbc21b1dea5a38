// The examples box with the shipped example files, and the frame entries of the editor's main window.
#include "fenster.h"

#include "checkkontur.h"
#include "dialoge.h"
#include "form100.h"
#include "frage.h"
#include "picturebox.h"
#include "geometrie.h"
#include "infoboxen.h"
#include "schreibgrenze.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using fenstertest::Fenster;

// File names are appended directly, so the configured folder has to end with a slash.
const QString beispielordner = QStringLiteral(BEISPIELORDNER);

// Runs `tun` on the modal widget of type T once it is open.
template <typename T> void sobald(std::function<void(T *)> tun) {
    // Must be called before the code that opens the dialog, because that call returns only when
    // the dialog is closed. The timer then fires inside the dialog's own event loop. As long as no
    // fitting widget is open, it sets itself again.
    QTimer::singleShot(0, [tun] {
        // The cast gives null both when no modal widget is open and when another kind is on top;
        // either way the function keeps waiting.
        auto *w = dynamic_cast<T *>(QApplication::activeModalWidget());
        if (!w) {
            sobald<T>(tun);
            return;
        }
        tun(w);
    });
}

// Answers the coming question boxes in turn, noting their texts.
void antworteFolge(QStringList antworten, QStringList *fragen) {
    // Ends the chain once the last answer has been given.
    if (antworten.isEmpty())
        return;
    // The lambda owns its copy of the answers and is mutable so that it can take the first one
    // off. The list behind `fragen` is only pointed to and must live until the last question has
    // been answered.
    QTimer::singleShot(0, [antworten, fragen]() mutable {
        auto *box = dynamic_cast<platform::form100 *>(QApplication::activeModalWidget());
        if (!box) {
            antworteFolge(antworten, fragen);
            return;
        }
        // The text is noted before the click, while the question is still the current one.
        fragen->push_back(platform::frage().fragetext);
        const QString a = antworten.takeFirst();
        // The wait for the next question is set up before the click, since the click may lead
        // straight on to it. With the answers N, N the first box takes one N and the call here
        // waits with the other.
        antworteFolge(antworten, fragen);
        (a == QStringLiteral("J") ? box->Command1 : box->Command3)->click();
    });
}

// A missing file and an empty one give the same result, so tests that compare contents also check
// that they are not empty.
QByteArray inhalt(const QString &pfad) {
    QFile d(pfad);
    return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
}

class Beispiele : public Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        // The tests work on copies in the fixture's temporary folders, and the shipped files stay
        // untouched. QFile::copy does not overwrite, so a file already there would stop the setup.
        ASSERT_TRUE(QFile::copy(beispielordner + QStringLiteral("DEMO.DXF"), datei(QStringLiteral("DEMO.DXF"))));
        ASSERT_TRUE(QFile::copy(beispielordner + QStringLiteral("demo-work.dat"),
                                werkdatei(QStringLiteral("demo-work.dat"))));
    }
};

} // namespace

TEST_F(Beispiele, SavedUnderTheChosenPathThenTheExampleLoadsAsAClosedFramedLettering) {
    zeige();
    fixturzeichnung();
    const QString unter = wurzel.path() + QStringLiteral("/Kleine Ablage/");
    ASSERT_TRUE(QDir().mkpath(unter));
    QStringList fragen;
    // Both helpers are set up before beispiele_Click, which runs the box to its end. The locals
    // they refer to stay alive through that call.
    antworteFolge({QStringLiteral("J")}, &fragen);
    sobald<editordialogs::Form3>([&](editordialogs::Form3 *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("QUENZEL: Beispiele"));
        // Takes the place of the save dialog: it checks what the dialog would be given and answers
        // with a path without a suffix. From "mein beispiel" the box has to make "mein
        // beispiel.DXF".
        box->dateiwahl = [&](const QString &filter, const QString &titel, const QString &ordner, const QString &name) {
            EXPECT_EQ(filter, QStringLiteral("DXF-File (*.dxf)|*.dxf"));
            EXPECT_EQ(titel, QStringLiteral("Save..."));
            EXPECT_EQ(ordner, QString());
            EXPECT_EQ(name, QStringLiteral("DEMO.DXF"));
            return unter + QStringLiteral("mein beispiel");
        };
        box->Command1->click();
    });
    f->beispiele_Click();
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Demo laden ?")});
    EXPECT_TRUE(meldungen.empty());
    // The folder keeps its case; the suffix is appended.
    EXPECT_EQ(inhalt(unter + QStringLiteral("mein beispiel.DXF")), inhalt(datei(QStringLiteral("DEMO.DXF"))));
    // Rules out that the comparison above held only because both files could not be read.
    EXPECT_FALSE(inhalt(unter + QStringLiteral("mein beispiel.DXF")).isEmpty());

    // The example: the lettering QUENZEL in a rounded frame, every contour closed.
    editormodel::Modell &m = f->modell();
    EXPECT_EQ(m.tabelle.linienanzahl, 64);
    EXPECT_EQ(m.tabelle.boegenanzahl, 84);
    // The check leaves the number of open corners in eckenanzahl; 0 means that the contours are
    // closed.
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
    m.eckenanzahl = 0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(m.tabelle, xmin, ymin, xmax, ymax, 1);
    // A line of lettering in a frame is much wider than high; the ratio shows that the drawing was
    // loaded as a whole and not distorted.
    EXPECT_GT(xmax - xmin, 3 * (ymax - ymin));
    // The counters put a blank before the number, so 64 elements read " 64".
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 64"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 84"));
    // The frame's top edge is painted in the drawing box.
    EXPECT_FALSE(f->Bild1->image().isNull());
}

TEST_F(Beispiele, AskBeforeOverwritingTheCompletedNameAndKeepTheDrawingOnNo) {
    topdat::TopDat top;
    // Counts the calls of the load service, which here replaces the window's real loading.
    int geladen = 0;
    editordialogs::Beispieldienste dienste;
    dienste.ladedemo = [&] { ++geladen; };
    editordialogs::Form3 box(nullptr, ordner.toStdString(), top, dienste);
    const QString ziel = wurzel.path() + QStringLiteral("/alt");
    // The existing file has the suffix while the chosen name has none, so the box must complete
    // the name first and then look for a file to overwrite.
    QFile alt(ziel + QStringLiteral(".DXF"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    box.dateiwahl = [&](const QString &, const QString &, const QString &, const QString &) { return ziel; };
    QStringList fragen;
    // The first N refuses the overwriting, the second the loading; the load question comes even
    // though nothing was saved.
    antworteFolge({QStringLiteral("N"), QStringLiteral("N")}, &fragen);
    box.Command1->click();
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("Überschreiben ?")));
    EXPECT_EQ(fragen[1], QStringLiteral("Demo laden ?"));
    EXPECT_EQ(inhalt(ziel + QStringLiteral(".DXF")), QByteArray("alt"));
    EXPECT_EQ(geladen, 0);
    EXPECT_EQ(box.result(), 0) << "the box stays open";

    // A name that ends in .dxf gets no second suffix; a DWG under "x.DXF" gets ".DWG" behind it.
    EXPECT_EQ(editordialogs::beispielziel(QStringLiteral("/a/b.dxf"), QStringLiteral(".DXF")), QStringLiteral("/a/b.dxf"));
    EXPECT_EQ(editordialogs::beispielziel(QStringLiteral("/a/x.DXF"), QStringLiteral(".DWG")),
              QStringLiteral("/a/x.DXF.DWG"));

    // The DWG example is not shipped: the copy fails with the message, the question still follows.
    fragen.clear();
    // One answer is enough: neu.dwg does not exist yet, so there is no question about overwriting.
    antworteFolge({QStringLiteral("J")}, &fragen);
    box.dateiwahl = [&](const QString &, const QString &, const QString &, const QString &) {
        return wurzel.path() + QStringLiteral("/neu.dwg");
    };
    box.Command3->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("File access error !"));
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Demo laden ?")});
    // J loads the example although the copy failed, which takes the counter from 0 to 1.
    EXPECT_EQ(geladen, 1);
}

TEST_F(Beispiele, FrameEntriesRefuseAnEmptyDrawingAndDrawIntoTheDrawing) {
    zeige();
    // The three frame entries are tried on the empty drawing. The messages are cleared after each
    // one so that the count of 1 holds for the next.
    for (const char *name : {"rechte", "elli", "rkreism"}) {
        f->aktion(QString::fromLatin1(name))->trigger();
        ASSERT_EQ(meldungen.size(), 1u) << name;
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Keine Grafikelemente vorhanden !"));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Exit"));
        EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::information);
        meldungen.clear();
    }
    fixturzeichnung();
    double xa = 0, ya = 0;
    f->getmima(xa, ya);
    // Set up before the trigger, because the action opens its dialog modally and would otherwise
    // wait for a user.
    sobald<editordialogs::form22>([](editordialogs::form22 *d) { d->Command2->click(); });
    f->aktion(QStringLiteral("rechte"))->trigger();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f->modell().tabelle.linienanzahl, 8);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 8"));
    sobald<editordialogs::form281>([](editordialogs::form281 *d) { d->Command2->click(); });
    f->aktion(QStringLiteral("rkreism"))->trigger();
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 3);
    sobald<editordialogs::form28>([](editordialogs::form28 *d) { d->Abbrechen->click(); });
    f->aktion(QStringLiteral("elli"))->trigger();
    EXPECT_EQ(f->modell().tabelle.boegenanzahl, 3) << "Exit draws nothing, the previews left nothing";
    // One undo step for each of the two confirmed frames; the ellipse that was left with Exit adds
    // none.
    EXPECT_EQ(f->modell().undo.undoanzahl, 2);
}

TEST_F(Beispiele, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
    struct Fall {
        const char *name;
        bool dwg;
        QString gewaehlt;        // what the save dialog answers
        QString ziel;            // the file that must keep its bytes
        QStringList antworten;   // overwrite question (when asked), then "Demo laden ?"
        rlim_t platz;            // bytes a file may take while the copy runs (0: no limit)
        bool fehler;
    };
    const QString alt = wurzel.path() + QStringLiteral("/alt");
    // The length of the answer list is also the number of questions expected. Copying the example
    // onto itself asks nothing about overwriting, so that case has just the load answer.
    const std::vector<Fall> faelle = {
        {"DWG over an existing file", true, alt, alt + QStringLiteral(".DWG"), {QStringLiteral("J"), QStringLiteral("N")},
         0, true},
        {"the shipped example onto itself", false, datei(QStringLiteral("DEMO.DXF")), datei(QStringLiteral("DEMO.DXF")),
         {QStringLiteral("N")}, 0, false},
        {"a disk full after 100 bytes", false, alt, alt + QStringLiteral(".DXF"), {QStringLiteral("J"), QStringLiteral("N")},
         100, true},
    };
    for (const Fall &fall : faelle) {
        topdat::TopDat top;
        // The services are empty, so there is no load callback behind this box; that is why each
        // case answers the load question with N.
        editordialogs::Form3 box(nullptr, ordner.toStdString(), top, {});
        // The example itself was already put there by SetUp and must keep its real contents. The
        // other targets get a short text, and the file is closed at the end of this block, before
        // it is read back.
        if (fall.ziel != datei(QStringLiteral("DEMO.DXF"))) {
            QFile vorher(fall.ziel);
            ASSERT_TRUE(vorher.open(QIODevice::WriteOnly)) << fall.name;
            vorher.write("die alte Datei");
        }
        const QByteArray vorher = inhalt(fall.ziel);
        ASSERT_FALSE(vorher.isEmpty()) << fall.name;
        box.dateiwahl = [&](const QString &, const QString &, const QString &, const QString &) { return fall.gewaehlt; };
        QStringList fragen;
        meldungen.clear();
        antworteFolge(fall.antworten, &fragen);
        {
            // The limit applies to the click alone. It ends with the block, before the checks read
            // the files, and it is not created at all when the case has none.
            std::unique_ptr<schreibtest::Schreibgrenze> grenze;
            if (fall.platz > 0)
                grenze = std::make_unique<schreibtest::Schreibgrenze>(fall.platz);
            (fall.dwg ? box.Command3 : box.Command1)->click();
        }
        ASSERT_EQ(fragen.size(), fall.antworten.size()) << fall.name;
        EXPECT_EQ(fragen.last(), QStringLiteral("Demo laden ?")) << fall.name;
        EXPECT_EQ(inhalt(fall.ziel), vorher) << fall.name;
        // No temporary file may stay beside the target, neither after a copy that worked nor after
        // one that broke off.
        EXPECT_EQ(QDir(QFileInfo(fall.ziel).path()).entryList(QStringList{QStringLiteral("*.tmp*")}, QDir::Files),
                  QStringList{})
            << fall.name;
        if (fall.fehler) {
            ASSERT_EQ(meldungen.size(), 1u) << fall.name;
            EXPECT_EQ(meldungen[0].text, QStringLiteral("File access error !")) << fall.name;
        } else {
            EXPECT_TRUE(meldungen.empty()) << fall.name;
        }
    }
}
