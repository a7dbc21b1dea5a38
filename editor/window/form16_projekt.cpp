// Form16: the project entries of the menu "Datei", the DWG entry and printing. A project is a drawing in a file of
// the user's choice, in the layout of the work file.
#include "form16.h"

#include "druck.h"
#include "filedialogs.h"
#include "frage.h"
#include "messagebox.h"
#include "projektdatei.h"
#include "undo.h"

#include <QFileInfo>

#include <filesystem>

namespace editorwindow {

namespace {

// Filter of the project dialogs, and the suffix a saved name gets when it has none.
const QString projektfilter = QStringLiteral("Projekt (*.qpr)|*.qpr");
const QString projektendung = QStringLiteral(".qpr");

std::filesystem::path pfadvon(const QString &datei) { return std::filesystem::path(datei.toStdString()); }

void dateifehler() {
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                      QStringLiteral("Fehler beim Dateizugriff !"));
}

} // namespace

void Form16::zeigeneuezeichnung() {
    double xa = 0, ya = 0;
    getmima(xa, ya);
    zeigeanzahl();
    Picture9_Click();
}

void Form16::speicher_Click() {
    resetwahl();
    QString datei;
    const QString gewaehlt = platform::saveFileDialog(this, projektfilter, QStringLiteral("Projekt speichern"),
                                                      QString::fromStdString(programmordner), datei);
    if (gewaehlt.isEmpty())
        return;
    QString ziel = gewaehlt;
    if (QFileInfo(ziel).suffix().isEmpty())
        ziel += projektendung;
    if (!editorops::speicherprojekt(modell_->tabelle, pfadvon(ziel)))
        dateifehler();
}

void Form16::oeffne_Click() {
    resetwahl();
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Projekt");
    f.fragetext = QStringLiteral("Projekt öffnen ?");
    platform::fragejn(this);
    if (f.antwort == QStringLiteral("N"))
        return;
    const QString datei = platform::openFileDialog(this, projektfilter, QStringLiteral("Öffnen..."),
                                                   QString::fromStdString(programmordner));
    if (datei.isEmpty())
        return;
    editormodel::undosave(*modell_);
    editorops::oeffneprojekt(*modell_, pfadvon(datei));
    zeigeneuezeichnung();
}

void Form16::hinzufuegen_Click() {
    resetwahl();
    const QString datei = platform::openFileDialog(this, projektfilter, QStringLiteral("Hinzufügen..."),
                                                   QString::fromStdString(programmordner));
    if (datei.isEmpty())
        return;
    editormodel::undosave(*modell_);
    const auto ergebnis = editorops::fuegeprojektein(*modell_, pfadvon(datei), [this](const std::string &text) {
        zeigeStatus(text);
    });
    verbergeStatus();
    if (ergebnis == editorops::Hinzufuegen::zuviele)
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Zu viele Elemente ! Projekt nicht hinzugefügt !"));
    zeigeneuezeichnung();
}

void Form16::saveasdwg_Click() {
    resetwahl();
    // No DWG writer exists here: the entry says so and offers the DXF file that CAD programs also open.
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Speichern als DWG-Datei");
    f.fragetext = QStringLiteral("DWG-Dateien können nicht geschrieben werden ! Als DXF-Datei speichern ?");
    platform::fragejn(this);
    if (f.antwort == QStringLiteral("J"))
        saveasdxf_Click();
}

void Form16::druck_Click() {
    resetwahl();
    druckdialog(this, modell_->tabelle);
}

} // namespace editorwindow
