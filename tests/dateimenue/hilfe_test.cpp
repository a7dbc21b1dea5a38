// The help documents built into the program folder: each entry of the help menu opens its PDF, and
// each PDF is a valid document with pages and its title.
#include "fenster.h"

#include <QFile>
#include <QProcess>

using namespace fenstertest;

namespace {

using Hilfedokumente = Fenster;

// Checks the built PDFs themselves with pdfinfo first, then triggers the menu entries and compares
// the recorded starts.
TEST_F(Hilfedokumente, EachEntryOpensItsBuiltPdf) {
    struct Fall {
        const char *eintrag;
        const char *datei;
        const char *titel;
    };
    // The order of the rows matters: the entries are triggered in this order, and line i of the
    // start list is compared with row i.
    const Fall faelle[] = {
        {"hinl", "info.pdf", "QUENZEL – Hinweise"},
        {"ovevierw", "menu0.pdf", "QUENZEL – Überblick"},
        {"Hauptmen", "main.pdf", "QUENZEL – Hauptmenü"},
        {"textdef", "menu1.pdf", "QUENZEL – Textdefinition und Verbindungsstege"},
        {"schrftz", "menu2.pdf", "QUENZEL – Schriftformen"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.datei);
        const QString gebaut = QStringLiteral(HILFE_ORDNER "/") + QString::fromUtf8(fall.datei);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {gebaut});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_EQ(info.exitCode(), 0);
        const QString ausgabe = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo pads its labels to a fixed column, so the blanks after the colon are part of the
        // text searched for.
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("Title:           ") + QString::fromUtf8(fall.titel)))
            << ausgabe.toStdString();
        EXPECT_FALSE(ausgabe.contains(QStringLiteral("Pages:           0")));
        // Needed beside the check for zero pages, which empty output would pass as well.
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("Pages:"))) << ausgabe.toStdString();
        // QFile::copy does not overwrite, so this also fails if the target already exists.
        ASSERT_TRUE(QFile::copy(gebaut, datei(QString::fromUtf8(fall.datei))));
    }
    for (const Fall &fall : faelle)
        f->aktion(QString::fromUtf8(fall.eintrag))->trigger();
    EXPECT_TRUE(meldungen.empty());
    const QStringList log = startliste();
    // Must stop the test here, because the loop below reads log[0] to log[4].
    ASSERT_EQ(log.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(log[i].contains(datei(QString::fromUtf8(faelle[i].datei)))) << log[i].toStdString();
}

} // namespace
