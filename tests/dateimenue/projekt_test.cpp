// The project entries of the menu "Datei": a drawing saved as a project, opened in place of the
// drawing and added beside it, through the menu and its dialogs.
#include "fenster.h"
#include "filedialog.h"

#include "elementtabelle.h"
#include "form100.h"
#include "schreibgrenze.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace fenstertest;
using namespace editormodel;

namespace {

// Answers the modal dialogs as they come until `bediene` says it is done.
void bedieneDialoge(std::function<bool(QWidget *)> bediene) {
    auto *uhr = new QTimer;
    QObject::connect(uhr, &QTimer::timeout, uhr, [uhr, bediene] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && bediene(dialog))
            uhr->deleteLater();
    });
    uhr->start(10);
}

// Chooses `pfad` in the next file dialog (titled `titel`), answering a question box before it with
// `antwort`.
void waehle(const QString &titel, const QString &pfad, const QString &antwort = QStringLiteral("J")) {
    bedieneDialoge([=](QWidget *dialog) {
        if (auto *frage = qobject_cast<platform::form100 *>(dialog)) {
            (antwort == QStringLiteral("J") ? frage->Command1 : frage->Command3)->click();
            return antwort == QStringLiteral("N");
        }
        if (auto *wahl = qobject_cast<QFileDialog *>(dialog)) {
            EXPECT_EQ(wahl->windowTitle(), titel);
            testsupport::chooseFile(wahl, pfad);
            return !wahl->isVisible();
        }
        return false;
    });
}

using Geometrie = std::vector<std::tuple<double, double, double, double, double>>;

// The elements' coordinates, lines and arcs apart, sorted: what a project must keep.
Geometrie geometrie(const Elementtabelle &t, double dx = 0, double dy = 0) {
    Geometrie g;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie &l = t.linien[i];
        g.emplace_back(l.x1 - dx, l.y1 - dy, l.x2 - dx, l.y2 - dy, -1);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen &b = t.boegen[k];
        // Angles are compared folded into [0, 360): every view folds 360 to 0.
        g.emplace_back(b.mx - dx, b.my - dy, b.radius, std::fmod(b.startwinkel, 360.0), std::fmod(b.endwinkel, 360.0));
    }
    std::sort(g.begin(), g.end());
    return g;
}

using Projektmenue = Fenster;

TEST_F(Projektmenue, SavedProjectOpensAndAddsWithTheSameElements) {
    zeige();
    fixturzeichnung();
    Elementtabelle &t = f->modell().tabelle;
    const Geometrie vorher = geometrie(t);
    const QString projekt = wurzel.filePath(QStringLiteral("schild"));

    waehle(QStringLiteral("Projekt speichern"), projekt);
    f->aktion(QStringLiteral("speicher"))->trigger();
    ASSERT_TRUE(QFile::exists(projekt + QStringLiteral(".qpr"))) << "a name without suffix gets .qpr";

    // Open replaces whatever is drawn now.
    Linie fremd;
    fremd.x1 = 500, fremd.x2 = 600, fremd.objekt = 3;
    ASSERT_TRUE(haengelinie(t, fremd));
    waehle(QStringLiteral("Öffnen..."), projekt + QStringLiteral(".qpr"));
    f->aktion(QStringLiteral("öffne"))->trigger();
    EXPECT_EQ(geometrie(t), vorher);
    EXPECT_EQ(f->wert1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(f->wert2->text(), QStringLiteral(" 1"));
    EXPECT_TRUE(f->aktion(QStringLiteral("undos"))->isEnabled()) << "open can be taken back";

    // Add puts a second copy beside it: the drawing at the origin, the copy 5 above, centred.
    waehle(QStringLiteral("Hinzufügen..."), projekt + QStringLiteral(".qpr"));
    f->aktion(QStringLiteral("hinzufügen"))->trigger();
    ASSERT_EQ(t.linienanzahl, 8);
    ASSERT_EQ(t.boegenanzahl, 2);
    double xmin = 1e9;
    Elementtabelle kopie;
    for (int32_t i = 4; i < 8; ++i) {
        haengelinie(kopie, t.linien[i]);
        xmin = std::min({xmin, t.linien[i].x1, t.linien[i].x2});
    }
    haengebogen(kopie, t.boegen[1]);
    double kymin = 1e9;
    for (int32_t i = 0; i < 4; ++i)
        kymin = std::min({kymin, kopie.linien[i].y1, kopie.linien[i].y2});
    // The drawing reaches from y 0 to 150 (the top of the lower half circle), centred at x 50.
    EXPECT_NEAR(kymin, 150 + 5.0, 1e-9);
    EXPECT_NEAR(xmin, 0, 1e-9);
    Elementtabelle original;
    for (int32_t i = 0; i < 4; ++i)
        haengelinie(original, t.linien[i]);
    haengebogen(original, t.boegen[0]);
    EXPECT_EQ(geometrie(kopie, xmin, kymin), geometrie(original)) << "the copy is the drawing, moved";
    EXPECT_EQ(f->obi->text(), QStringLiteral(" 4"));
}

TEST_F(Projektmenue, DamagedProjectChangesNothing) {
    zeige();
    fixturzeichnung();
    Elementtabelle &t = f->modell().tabelle;
    const Geometrie vorher = geometrie(t);
    const QString kaputt = wurzel.filePath(QStringLiteral("kaputt.qpr"));
    schreibe(kaputt, {QStringLiteral(" 3"), QStringLiteral(" 0"), QStringLiteral(" 1")});
    struct Fall {
        const char *aktion;
        const char *titel;
    };
    for (const Fall &fall : {Fall{"öffne", "Öffnen..."}, Fall{"hinzufügen", "Hinzufügen..."}}) {
        SCOPED_TRACE(fall.aktion);
        meldungen.clear();
        waehle(QString::fromUtf8(fall.titel), kaputt);
        f->aktion(QString::fromUtf8(fall.aktion))->trigger();
        EXPECT_EQ(geometrie(t), vorher);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Dateizugriff !"));
        EXPECT_EQ(meldungen[0].titel, QStringLiteral("Error"));
    }
}

TEST_F(Projektmenue, OpenAnsweredNoAsksForNoFile) {
    zeige();
    fixturzeichnung();
    const Geometrie vorher = geometrie(f->modell().tabelle);
    bool dateiwahl = false;
    bedieneDialoge([&](QWidget *dialog) {
        if (auto *frage = qobject_cast<platform::form100 *>(dialog)) {
            EXPECT_EQ(frage->windowTitle(), QStringLiteral("Projekt"));
            EXPECT_EQ(frage->Label1->text(), QStringLiteral("Projekt öffnen ?"));
            frage->Command3->click();
            return true;
        }
        dateiwahl = qobject_cast<QFileDialog *>(dialog) != nullptr;
        return false;
    });
    f->aktion(QStringLiteral("öffne"))->trigger();
    EXPECT_FALSE(dateiwahl);
    EXPECT_EQ(geometrie(f->modell().tabelle), vorher);
}

} // namespace

namespace {

using Dwgeintrag = Fenster;

// DWG cannot be written: the entry says so and offers the DXF file; "Nein" writes nothing, "Ja" opens
// the DXF save dialog.
TEST_F(Dwgeintrag, SaysDwgCannotBeWrittenAndOffersDxf) {
    zeige();
    fixturzeichnung();
    for (const QString &antwort : {QStringLiteral("N"), QStringLiteral("J")}) {
        SCOPED_TRACE(antwort.toStdString());
        QString frage, titel, dxfdialog;
        bedieneDialoge([&](QWidget *dialog) {
            if (auto *box = qobject_cast<platform::form100 *>(dialog)) {
                titel = box->windowTitle();
                frage = box->Label1->text();
                (antwort == QStringLiteral("J") ? box->Command1 : box->Command3)->click();
                return antwort == QStringLiteral("N");
            }
            if (auto *wahl = qobject_cast<QFileDialog *>(dialog)) {
                dxfdialog = wahl->windowTitle();
                wahl->reject();
                return true;
            }
            return false;
        });
        f->aktion(QStringLiteral("saveasdwg"))->trigger();
        EXPECT_EQ(titel, QStringLiteral("Speichern als DWG-Datei"));
        EXPECT_EQ(frage, QStringLiteral("DWG-Dateien können nicht geschrieben werden ! Als DXF-Datei speichern ?"));
        EXPECT_EQ(dxfdialog, antwort == QStringLiteral("J") ? QStringLiteral("Speichern als DXF-Datei") : QString());
    }
    EXPECT_TRUE(meldungen.empty());
}

} // namespace

namespace {

using Schreibfehler = Fenster;

// Every file the editor writes at the user's request: a write that fails at any byte (a disk full after
// that many bytes) or a folder that cannot be written leaves the old file as it was, and the user is
// told.
TEST_F(Schreibfehler, TheOldFileStaysAndTheUserIsTold) {
    zeige();
    fixturzeichnung();
    struct Fall {
        const char *name;
        QString datei;                     // the file written, with its old bytes in place
        std::function<void()> schreibe;    // the user's command, its dialogs answered
        QString meldung;
    };
    const QString projekt = wurzel.filePath(QStringLiteral("alt.qpr"));
    const QString dxf = wurzel.filePath(QStringLiteral("alt.dxf"));
    const QString works = werkdatei(QStringLiteral("works.dat"));
    // Answers the question boxes with "J", the file dialog with `pfad` and its overwrite question with yes.
    const auto bediene = [](const QString &pfad) {
        bedieneDialoge([pfad](QWidget *dialog) {
            if (auto *frage = qobject_cast<platform::form100 *>(dialog)) {
                frage->Command1->click();
                return pfad.isEmpty();
            }
            if (auto *wahl = qobject_cast<QFileDialog *>(dialog)) {
                // The file exists: the dialog asks within its own accept whether to replace it.
                bedieneDialoge([](QWidget *frage) {
                    auto *box = qobject_cast<QMessageBox *>(frage);
                    if (box)
                        box->button(QMessageBox::Yes)->click();
                    return box != nullptr;
                });
                testsupport::chooseFile(wahl, pfad);
                return !wahl->isVisible();
            }
            return false;
        });
    };
    const std::vector<Fall> faelle = {
        {"project", projekt,
         [&] {
             bediene(projekt);
             f->aktion(QStringLiteral("speicher"))->trigger();
         },
         QStringLiteral("Fehler beim Dateizugriff !")},
        {"work file", works,
         [&] {
             bediene(QString());
             f->Command1_Click();
         },
         QStringLiteral("Fehler beim Dateizugriff !")},
        {"DXF", dxf,
         [&] {
             bediene(dxf);
             f->aktion(QStringLiteral("saveasdxf"))->trigger();
         },
         QStringLiteral("Datei kann nicht geschrieben werden: ") + dxf + QStringLiteral(" !")},
    };
    const QByteArray alt = "die alte Datei\r\n";
    for (const Fall &fall : faelle) {
        for (const int platz : {0, 1, 40, -1}) {
            SCOPED_TRACE(std::string(fall.name) + " " + std::to_string(platz));
            {
                QFile d(fall.datei);
                ASSERT_TRUE(d.open(QIODevice::WriteOnly));
                d.write(alt);
            }
            meldungen.clear();
            const QString ordner = QFileInfo(fall.datei).path();
            const QFileDevice::Permissions rechte = QFile::permissions(ordner);
            {
                std::unique_ptr<schreibtest::Schreibgrenze> grenze;
                std::unique_ptr<schreibtest::Rechtepruefung> rechtepruefung;
                if (platz >= 0) {
                    grenze = std::make_unique<schreibtest::Schreibgrenze>(static_cast<rlim_t>(platz));
                } else {
                    rechtepruefung = std::make_unique<schreibtest::Rechtepruefung>();
                    ASSERT_TRUE(rechtepruefung->wirkt());
                    QFile::setPermissions(ordner, rechte & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser));
                }
                fall.schreibe();
            }
            QFile::setPermissions(ordner, rechte);
            QFile d(fall.datei);
            ASSERT_TRUE(d.open(QIODevice::ReadOnly));
            EXPECT_EQ(d.readAll(), alt);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, fall.meldung);
            EXPECT_EQ(meldungen[0].symbol, platform::MessageIcon::critical);
            EXPECT_EQ(QDir(ordner).entryList(QStringList{QStringLiteral("*.tmp*")}, QDir::Files), QStringList{});
        }
    }
    EXPECT_EQ(f->modell().tabelle.elementanzahl(), 5) << "the drawing itself is untouched";
}

} // namespace
