// Helpers of the layout-window tests: a private program folder with hand-made outlines of block
// letters, the launcher in test mode, recorded message boxes and the question box answered from a
// timer.
#pragma once

#include "form16.h"

#include "launcher.h"
#include "messagebox.h"
#include "picturebox.h"
#include "programfolder.h"
#include "workfile.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fensterhilfe {

// A block letter: a rectangle of width x height standing on the base line, its advance 20 wider,
// optionally with one middle bridge across at half height.
struct Block {
    std::string zeichen;
    double breite = 40, hoehe = 100;
    bool steg = false;
};

// Ends every line with CR LF, the last one too; an empty list gives an empty string.
inline std::string crlf(const std::vector<std::string> &zeilen) {
    std::string s;
    for (const auto &z : zeilen)
        s += z + "\r\n";
    return s;
}

// Writes one value per line: a head of five lines, then for each block its character, advance,
// four zeros, the number of outline points with the points, and the number of bridges with their
// values. A block {"H", 40} gets the advance 60 and an outline from x = 10 to 50 and y = 0 to 100,
// which leaves 10 free on either side.
inline std::string tground(const std::vector<Block> &text) {
    std::string wort;
    for (const auto &b : text)
        wort += b.zeichen;
    // The count is that of the blocks, not of the bytes in the word, so a character of several
    // bytes still counts once.
    std::vector<std::string> z{wort, " 0", workfile::formatNumber(static_cast<double>(text.size())), " 0",
                               " .25"};
    auto n = [&z](double v) { z.push_back(workfile::formatNumber(v)); };
    for (const auto &b : text) {
        z.push_back(b.zeichen);
        n(b.zeichen == " " ? 40 : b.breite + 20);
        for (int k = 0; k < 4; ++k)
            n(0);
        // A space has the fixed advance 40, whatever its width says, and no outline. Both counts
        // are still written as 0, so that a space has the same layout of lines as a letter.
        if (b.zeichen == " ") {
            n(0);
            n(0);
            continue;
        }
        const double x0 = 10, x1 = 10 + b.breite, y1 = b.hoehe;
        // The rows go round the rectangle and end at the starting corner. Their number must agree
        // with the 8 written before them, or all values after it shift.
        const double punkte[8][3] = {{x0, 0, 0},  {x0, 0, 1},  {x1, 0, 2},  {x1, 0, 1},
                                     {x1, y1, 2}, {x1, y1, 1}, {x0, y1, 2}, {x0, 0, 6}};
        n(8);
        for (const auto &p : punkte) {
            n(p[0]);
            n(p[1]);
            n(p[2]);
        }
        n(b.steg ? 1 : 0);
        if (b.steg) {
            // The bridge runs at half height and stops 5 short of both edges: for a block of 40 x
            // 100 from (15, 50) to (45, 50).
            for (double v : {0.0, x0 + 5, y1 / 2, x1 - 5, y1 / 2})
                n(v);
        }
    }
    return crlf(z);
}

struct Nachricht {
    platform::MessageIcon icon;
    std::string titel, text;
};

// Gives each test its own folder, message list and window. The folder override, the environment
// variable and the message recorder apply to the whole process, so TearDown has to take back what
// SetUp has set.
class Fenstertest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device zufall;
        // The random suffix keeps test processes running side by side out of each other's folders.
        ordner = std::filesystem::path(LAYOUTWINDOW_TEST_TEMP) / ("vel2b-" + std::to_string(zufall()));
        std::filesystem::create_directories(ordner / "workfiles");
        programfolder::overrideForTests(ordner.string());
        protokoll = ordner / "launch.log";
        qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(QString::fromStdString(protokoll.string())));
        platform::setMessageRecorder(
            [this](platform::MessageIcon icon, const QString &titel, const QString &text) {
                nachrichten.push_back({icon, titel.toStdString(), text.toStdString()});
            });
        lege("thr.dat", "0\r\n");
        lege("wif.dat", crlf({" 4711", "3.14"}));
        legeProgramm("VEL3");
        legeProgramm("VEL1");
        legeProgramm("VEL1B");
        // The default word is HIJ; a test that needs another one calls text() before starte().
        text({{"H", 40}, {"I", 30}, {"J", 50}});
    }

    void TearDown() override {
        // The window goes first, while the folder and the recorder it works with are still in
        // place. The recorder holds `this` and must not outlive the fixture.
        form.reset();
        platform::setMessageRecorder(nullptr);
        qunsetenv("QUENZEL_LAUNCH_LOG");
        programfolder::overrideForTests("");
        // With the error code a failed removal does not throw, so it cannot fail a test that has
        // passed.
        std::error_code fehler;
        std::filesystem::remove_all(ordner, fehler);
    }

    void text(const std::vector<Block> &bloecke) { lege("tground.dat", tground(bloecke)); }

    std::filesystem::path datei(const std::string &name) const { return ordner / "workfiles" / name; }
    void lege(const std::string &name, const std::string &inhalt) const {
        // Binary mode keeps the CR LF of the contents as given on every platform. The temporary
        // stream closes at the end of the statement, so the file is complete on return.
        std::ofstream(datei(name), std::ios::binary) << inhalt;
    }
    void legeProgramm(const std::string &name) const {
        const auto pfad = ordner / name;
        std::ofstream(pfad) << "#!/bin/sh\n";
        std::filesystem::permissions(pfad, std::filesystem::perms::owner_all);
    }
    std::vector<std::string> zeilen(const std::string &name) const {
        return workfile::readAllLines(datei(name));
    }
    bool gibt(const std::string &name) const { return std::filesystem::exists(datei(name)); }
    // Returns the whole launch log, or an empty string when the log file does not exist.
    std::string starts() const {
        std::ifstream in(protokoll);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Builds the log line expected for one start, line feed included, to be compared with
    // starts(). Path and argument go in unescaped.
    std::string start(const std::string &programm, const std::string &argument) const {
        return "[\"start\",\"" + (ordner / programm).string() + "\",\"" + argument + "\"]\n";
    }

    // Starts the program as its main does with `argument`, up to the first activation. The shape
    // buttons take their shape with the heights the window proposes, as if its dialog had been
    // confirmed unchanged; the dialogs themselves are tested on their own.
    layout::Form16 &starte(const std::string &argument = "velt") {
        form = std::make_unique<layout::Form16>(argument);
        formdialoge = form->formdialog;
        // The replacement is stored in the window it points to, so the raw pointer stays valid as
        // long as the function does.
        form->formdialog = [f = form.get()](int16_t index) {
            f->m.formindex = index;
            // Only shape 0 derives H from h: with h = 100 it becomes 120. Other shapes keep the H
            // already there.
            if (index == 0)
                f->m.H = 1.2 * f->m.h;
        };
        form->Form_Load();
        form->Form_Activate();
        return *form;
    }

    // The deep copy keeps its pixels when the window paints again, so pictures from before and
    // after a step can be compared.
    QImage bild() const { return form->Bild1->image().copy(); }
    static int dunklePunkte(const QImage &b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qGray(b.pixel(x, y)) < 64)
                    ++n;
        return n;
    }
    // The mask drops the alpha byte, so only red, green and blue have to agree.
    static int punkteDerFarbe(const QImage &b, QRgb farbe) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.pixel(x, y) & 0xffffff) == (farbe & 0xffffff))
                    ++n;
        return n;
    }
    double zahl(const QString &t) const { return workfile::parseNumber(t.toStdString()); }

    // Answers the next question box with "Ja" or "Nein".
    static void antworte(bool ja) {
        QTimer::singleShot(0, [ja] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = w->findChild<QPushButton *>();
                    box && w->isVisible() && w->inherits("QDialog")) {
                    for (auto *knopf : w->findChildren<QPushButton *>())
                        if (knopf->text() == (ja ? "Ja" : "Nein"))
                            knopf->click();
                }
        });
    }

    // Title and text must match exactly; the icon is not compared.
    bool meldete(const std::string &titel, const std::string &text) const {
        for (const auto &n : nachrichten)
            if (n.titel == titel && n.text == text)
                return true;
        return false;
    }

    std::filesystem::path ordner, protokoll;
    // The window's own shape dialogs, set aside by starte.
    std::function<void(int16_t)> formdialoge;
    // Messages in order of arrival, collected over the whole test.
    std::vector<Nachricht> nachrichten;
    std::unique_ptr<layout::Form16> form;
};

} // namespace fensterhilfe
