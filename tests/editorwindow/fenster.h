// Fixture of the window tests: a program folder of its own, the main window in it, recorded message
// boxes, answers for the question box and small helpers to click and probe.
#pragma once

#include "elementtabelle.h"
#include "form16.h"

#include "messagebox.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fenstertest {

struct Meldung {
    platform::MessageIcon symbol;
    QString titel;
    QString text;
};

class Fenster : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The window shown and through its first paint.
    void zeige();
    // Lets window events run for a moment.
    static void warte(int ms = 20);
    // Answers the next question box with "J" or "N".
    static void antworte(const QString &antwort);
    // Left click on a picture button.
    static void klicke(QWidget *knopf);

    QString datei(const QString &name) const { return ordner + name; }
    QString werkdatei(const QString &name) const { return ordner + QStringLiteral("workfiles/") + name; }
    void schreibe(const QString &pfad, const QStringList &zeilen) const;
    QStringList lies(const QString &pfad) const;
    QStringList startliste() const;

    // The drawing of the fixture: a square 0..100 of object 1 and a half circle of object 2 above it.
    void fixturzeichnung();
    // After a command that failed on the way: the window usable (menu bar and drawing box enabled),
    // and the drawing that "Speichern" writes is the drawing `vorher`.
    void bedienbarmit(const editormodel::Elementtabelle &vorher);
    // Colour of Bild1 nearest to the model point, searched within `umkreis` pixels for `farbe`.
    bool farbebei(double wx, double wy, const QColor &farbe, int umkreis = 1) const;

    QTemporaryDir wurzel;
    QString ordner; // program folder with trailing "/"
    std::unique_ptr<editorwindow::Form16> f;
    std::vector<Meldung> meldungen;
    int programmenden = 0;
};

} // namespace fenstertest
