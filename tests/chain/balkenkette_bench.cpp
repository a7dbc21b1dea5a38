// What a long lettering with a connecting bar costs on its way from the layout into the editor, through
// the real windows in one process: 150 characters of DejaVu Sans typed into the text input, a bridge
// drawn into every character in the bridge editor, the lettering laid out on the bowl (h 100, H 400)
// with the bar and as one object; measured from the click on "Next" in the layout window until the
// woken editor has taken the lettering over, drawn its picture and processed its events. Arg 0: the
// editor's drawing was empty; Arg 1: the lettering is appended to a drawing of three small objects;
// Arg 2: to a drawing of three such letterings (as earlier take-overs left them).
// Built, not run by ctest. Offscreen unless QT_QPA_PLATFORM names another platform. The text input and
// the bridge editor run once before the benchmarks, untimed.
//
//   build/tests/chain/balkenkette_bench --benchmark_repetitions=5
// Under callgrind only the measured part is counted:
//   valgrind --tool=callgrind --instr-atstart=no build/tests/chain/balkenkette_bench --benchmark_filter=/0
// With QUENZEL_TABELLENORDNER=<folder> the resulting tables, the files the layout handed over and the
// picture's checksum go to that folder: `diff -r` of two such folders compares two builds.
#include "editor/window/form16.h"
#include "layout/engine/form16.h"
// After the editor's headers: its element table names members "slots", which Qt's headers take.
#include "bridges/form16.h"
#include "layout/tools/formdialog.h"
#include "textinput/form1.h"

#include "elementtabelle.h"
#include "arbeitsdatei.h"
#include "bildabdruck.h"
#include "geometrie.h"
#include "geomlibladen.h"
#include "messagebox.h"
#include "picturebox.h"
#include "programfolder.h"
#include "schriftschnitt.h"
#include "tabellenabdruck.h"
#include "tground.h"
#include "wifdat.h"
#include "windows.h"
#include "windowhandle.h"
#include "workfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int frist = 120000; // ms for any step
constexpr int zeichenzahl = 150;

struct Kette {
    QString ordner; // program folder with trailing "/"
    std::vector<std::string> meldungen;
    std::unique_ptr<editorwindow::Form16> editor;
    fs::path schnappschuss; // the work files as the bridge editor left them
    std::string fehler;     // why the set-up failed (empty: it did not)

    fs::path werkordner() const { return fs::path(ordner.toStdString()) / "workfiles"; }
};

Kette *kette = nullptr;

void warte(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (uhr.elapsed() < ms);
}

bool bis(const std::function<bool()> &bedingung, int ms = frist) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return bedingung();
}

void klicke(QWidget *knopf) {
    const QPointF mitte(knopf->width() / 2.0, knopf->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(knopf, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(knopf, &los);
}

// The text: characters with a counter in the middle, so that a bridge from the left reaches it.
QString text() {
    const QString muster = QStringLiteral("ODQ");
    QString t;
    for (int i = 0; i < zeichenzahl; ++i)
        t += muster[i % muster.size()];
    return t;
}

// Stand-ins for the programs this process plays itself; the starts go to the launch log.
bool richteProgrammeEin(Kette &k) {
    for (const QString &name : {QStringLiteral("VEL1"), QStringLiteral("VEL1B"), QStringLiteral("VEL2b"),
                                QStringLiteral("VEL3")}) {
        QFile skript(k.ordner + name);
        if (!skript.open(QIODevice::WriteOnly))
            return false;
        skript.write("#!/bin/sh\n");
        skript.close();
        skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    return true;
}

// The editor hides for the text input; the text input and the bridge editor leave the work files of
// the lettering with a bridge in each character.
std::string bereiteVor(Kette &k) {
    const auto befund = schriftschnitt::pruefe(schriftschnitt::schnitt("DejaVu Sans", glyphs::FontStyle::normal));
    if (!befund.text.empty())
        return befund.text;
    if (!richteProgrammeEin(k))
        return "no program stand-ins";

    k.editor = std::make_unique<editorwindow::Form16>();
    k.editor->programmordner = k.ordner.toStdString();
    k.editor->programmende = [] {};
    if (!k.editor->Form_Load({QStringLiteral("velt")}))
        return "the editor did not load";
    k.editor->show();
    if (!bis([&k] { return k.editor->Label7->isVisible(); }))
        return "the editor's first paint";
    klicke(k.editor->Picture3);
    if (k.editor->isVisible())
        return "the editor did not hide";

    textinput::Form1 eingabe;
    eingabe.show();
    if (!bis([&eingabe] { return eingabe.List1->count() > 0; }))
        return "the font list";
    const auto schrift = eingabe.List1->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
    if (schrift.size() != 1)
        return "DejaVu Sans not in the font list";
    eingabe.List1->setCurrentItem(schrift.front());
    eingabe.Option1->setChecked(true);
    eingabe.Check2->setChecked(true);
    eingabe.Text3->setText(text());
    eingabe.Picture4->click();
    if (!k.meldungen.empty())
        return k.meldungen.front();
    eingabe.hide();

    // One bridge per character, from the left of it into its counter at half its height.
    bridges::Form16 stege;
    stege.show();
    const QString t = text();
    if (!bis([&] { return stege.Text2->text() == t.left(1); }))
        return "the bridge editor's first character";
    for (int zeichen = 0; zeichen < zeichenzahl; ++zeichen) {
        if (zeichen > 0) {
            stege.HScroll2->setValue(zeichen + 1);
            if (!bis([&] { return stege.Text2->text() == t.mid(zeichen, 1) && !stege.editor().konturpunkte.empty(); }))
                return "character " + std::to_string(zeichen + 1) + " in the bridge editor";
        }
        // A character met before comes with the bridges drawn into it then (the font's store).
        if (stege.editor().steganzahl > 0)
            continue;
        const auto &punkte = stege.editor().konturpunkte;
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (const auto &p : punkte) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
        stege.Pic2->click();
        for (double fx : {-0.2, 0.5}) {
            double px = 0, py = 0;
            bridges::inBild(stege.editor(), xmin + fx * (xmax - xmin), (ymin + ymax) / 2, px, py);
            emit stege.Bild1->mouseDown(platform::PictureBox::kLeftButton, 0, px, py);
        }
        if (!k.meldungen.empty())
            return "character " + std::to_string(zeichen + 1) + ": " + k.meldungen.front();
    }
    stege.Bild2->click();
    if (!k.meldungen.empty())
        return k.meldungen.front();
    if (!stege.beendet())
        return "the bridge editor did not hand over";
    stege.hide();
    const tground::Datei tg = tground::lese(k.werkordner() / "tground.dat");
    if (tg.bloecke.size() != static_cast<std::size_t>(zeichenzahl))
        return "characters handed over: " + std::to_string(tg.bloecke.size());
    for (const auto &block : tg.bloecke)
        if (block.stege.size() != 1)
            return "a character without its bridge";

    k.schnappschuss = fs::path(k.ordner.toStdString()) / "schnappschuss";
    fs::copy(k.werkordner(), k.schnappschuss, fs::copy_options::recursive);
    return {};
}

// A drawing of three objects: a rectangle, a circle and a ring (circle in a square).
void dreiObjekte(editormodel::Modell &m) {
    using namespace editormodel;
    loescheall(m);
    Elementtabelle &t = m.tabelle;
    const auto rechteck = [&t](double x1, double y1, double x2, double y2, int16_t objekt) {
        haengelinie(t, Linie{x1, y1, x2, y1, 0, 0, objekt});
        haengelinie(t, Linie{x2, y1, x2, y2, 0, 0, objekt});
        haengelinie(t, Linie{x2, y2, x1, y2, 0, 0, objekt});
        haengelinie(t, Linie{x1, y2, x1, y1, 0, 0, objekt});
    };
    const auto kreis = [&t](double mx, double my, double r, int16_t objekt) {
        Bogen b;
        b.mx = mx, b.my = my, b.radius = r, b.objekt = objekt;
        b.startwinkel = 0, b.endwinkel = 180;
        haengebogen(t, b);
        b.startwinkel = 180, b.endwinkel = 360;
        haengebogen(t, b);
    };
    rechteck(0, 0, 120, 60, 1);
    kreis(200, 30, 30, 2);
    rechteck(260, 0, 340, 80, 3);
    kreis(300, 40, 25, 3);
    nummeriere(m);
}

// Three objects, each the lettering as an earlier take-over left it, one above the other.
void dreiSchriftzuege(editormodel::Modell &m, const editormodel::Elementtabelle &schriftzug) {
    using namespace editormodel;
    loescheall(m);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(const_cast<Elementtabelle &>(schriftzug), xmin, ymin, xmax, ymax, 1);
    Elementtabelle &t = m.tabelle;
    for (int16_t objekt = 1; objekt <= 3; ++objekt) {
        const double dy = (objekt - 1) * 1.2 * (ymax - ymin);
        for (int32_t i = 0; i < schriftzug.linienanzahl; ++i) {
            Linie l = schriftzug.linien[i];
            l.y1 += dy, l.y2 += dy, l.objekt = objekt;
            haengelinie(t, l);
        }
        for (int32_t k = 0; k < schriftzug.boegenanzahl; ++k) {
            Bogen b = schriftzug.boegen[k];
            b.my += dy, b.objekt = objekt;
            haengebogen(t, b);
        }
    }
    nummeriere(m);
}

// A checksum of the files the layout hands over, the same before and after any change that leaves
// them alone.
double dateiabdruck(const fs::path &ordner) {
    uint64_t summe = 1469598103934665603u;
    for (const char *name : {"workrl.dat", "workm.dat", "hl.dat", "c3.dat", "orgdim.dat", "th.dat"}) {
        std::FILE *f = std::fopen((ordner / name).c_str(), "rb");
        if (!f)
            continue;
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
            summe = (summe ^ static_cast<unsigned char>(c)) * 1099511628211u;
        std::fclose(f);
    }
    return static_cast<double>(summe % 1000000007u);
}

// With QUENZEL_TABELLENORDNER set, the files the layout handed over and the picture's checksum go to
// that folder as well (the table itself goes there with its fingerprint), for comparing two builds.
void legeab(const Kette &k, int fall, double bild) {
    const char *ordner = std::getenv("QUENZEL_TABELLENORDNER");
    if (!ordner || !*ordner)
        return;
    const fs::path ziel = fs::path(ordner) / ("uebergabe" + std::to_string(fall));
    fs::create_directories(ziel);
    for (const char *name : {"workrl.dat", "workm.dat", "hl.dat", "c3.dat", "orgdim.dat", "th.dat"})
        if (fs::exists(k.werkordner() / name))
            fs::copy_file(k.werkordner() / name, ziel / name, fs::copy_options::overwrite_existing);
    if (std::FILE *f = std::fopen((ziel / "bild.txt").c_str(), "w")) {
        std::fprintf(f, "%.0f\n", bild);
        std::fclose(f);
    }
}

// The editor shows the drawing `zeichnung` gives and hides for the text input; the layout lays the
// lettering out on the bowl (h 100, H 400) with the bar and as one object, ready for "Next".
std::string bereiteLayout(Kette &k, const std::function<void(editormodel::Modell &)> &zeichnung,
                          std::unique_ptr<layout::Form16> &layout, int32_t &handle) {
    editorwindow::Form16 &editor = *k.editor;
    fs::remove_all(k.werkordner());
    fs::copy(k.schnappschuss, k.werkordner(), fs::copy_options::recursive);
    const fs::path wif = k.werkordner() / "wif.dat";
    wifdat::write(wif, wifdat::read(wif).window, wifdat::codeNothing);
    editor.show();
    warte(50);
    zeichnung(editor.modell());
    editorwindow::ganzesicht(editor.modell());
    editor.paint(0);
    klicke(editor.Picture3);
    if (editor.isVisible())
        return "the editor did not hide";
    handle = platform::fensterhandle(&editor);

    layout = std::make_unique<layout::Form16>("velt");
    layout->Form_Load();
    layout->show();
    if (!bis([&layout] { return layout->m.zeichenanzahl == zeichenzahl; }))
        return "the layout's first activation";
    if (!k.meldungen.empty())
        return "layout start: " + k.meldungen.front();
    // The bowl's dialog: h and H typed, then "Übernehmen".
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<layout::Formdialog *>(QApplication::activeModalWidget())) {
            d->Text2->setText(QStringLiteral("100"));
            d->Text1->setText(QStringLiteral("400"));
            d->Picture2->click();
            if (d->isVisible())
                d->Picture1->click();
        }
    });
    layout->auswahl[4]->click();
    if (layout->m.formindex != 4 || layout->m.h != 100 || layout->m.H != 400)
        return "the bowl was not taken";
    layout->Check2->setChecked(true);
    layout->Check5->setChecked(true);
    warte(50);
    if (!k.meldungen.empty())
        return "layout: " + k.meldungen.front();
    return {};
}

// "Next" in the layout, the wake-up of the hidden editor, and the editor's take-over until its
// events are processed.
std::string weiter(Kette &k, layout::Form16 &layout, int32_t handle) {
    editorwindow::Form16 &editor = *k.editor;
    layout.Bild2->click();
    // The editor the layout started wakes the hidden one (here in this process).
    platform::showWindowByHandle(handle);
    const bool fertig = bis([&] {
        const auto wif = workfile::readAllLines(k.werkordner() / "wif.dat");
        return editor.isVisible() && wif.size() == 2 && wif[1] == "0" && editor.modell().tabelle.elementanzahl() > 0;
    });
    for (int runde = 0; runde < 3; ++runde)
        QCoreApplication::processEvents();
    if (!k.meldungen.empty())
        return k.meldungen.front();
    if (!fertig || !layout.beendet())
        return "the take-over did not end";
    return {};
}

// The lettering as a take-over into an empty drawing leaves it (made once, untimed).
const editormodel::Elementtabelle *schriftzug(Kette &k, std::string &fehler) {
    static std::unique_ptr<editormodel::Modell> vorrat;
    if (vorrat)
        return &vorrat->tabelle;
    std::unique_ptr<layout::Form16> layout;
    int32_t handle = 0;
    fehler = bereiteLayout(k, editormodel::loescheall, layout, handle);
    if (fehler.empty())
        fehler = weiter(k, *layout, handle);
    if (!fehler.empty())
        return nullptr;
    vorrat = std::make_unique<editormodel::Modell>();
    editormodel::kopieretabelle(k.editor->modell().tabelle, vorrat->tabelle);
    return &vorrat->tabelle;
}

void Balkenkette(benchmark::State &state) {
    Kette &k = *kette;
    if (!k.fehler.empty()) {
        state.SkipWithError(k.fehler.c_str());
        return;
    }
    std::function<void(editormodel::Modell &)> zeichnung = editormodel::loescheall;
    if (state.range(0) == 1)
        zeichnung = dreiObjekte;
    if (state.range(0) == 2) {
        std::string fehler;
        const editormodel::Elementtabelle *t = schriftzug(k, fehler);
        if (!t) {
            state.SkipWithError(fehler.c_str());
            return;
        }
        zeichnung = [t](editormodel::Modell &m) { dreiSchriftzuege(m, *t); };
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<layout::Form16> layout;
        int32_t handle = 0;
        std::string fehler = bereiteLayout(k, zeichnung, layout, handle);
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        state.ResumeTiming();

        CALLGRIND_START_INSTRUMENTATION;
        fehler = weiter(k, *layout, handle);
        CALLGRIND_STOP_INSTRUMENTATION;

        state.PauseTiming();
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        const editormodel::Elementtabelle &t = k.editor->modell().tabelle;
        state.counters["linien"] = t.linienanzahl;
        state.counters["boegen"] = t.boegenanzahl;
        state.counters["fingerabdruck"] = tabellentest::fingerabdruck(t);
        state.counters["bild"] = bildtest::bildabdruck(k.editor->Bild1->image());
        state.counters["dateien"] = dateiabdruck(k.werkordner());
        legeab(k, static_cast<int>(state.range(0)), state.counters["bild"]);
        layout.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(Balkenkette)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the window tests have it: 96 dots per inch, no pauses, a private folder for the window list.
    QTemporaryDir laufzeit;
    qputenv("QUENZEL_DPI", "96");
    qputenv("QUENZEL_NOPAUSE", "1");
    qputenv("QUENZEL_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    QApplication anwendung(argc, argv);
    // The editor's name, and the application outlives its hidden windows.
    QApplication::setApplicationName(QStringLiteral("VEL3"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir wurzel;
    Kette k;
    kette = &k;
    k.ordner = wurzel.path() + QStringLiteral("/Programm ordner/");
    QDir().mkpath(k.ordner + QStringLiteral("workfiles"));
    programfolder::overrideForTests(k.ordner.toStdString());
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    platform::setMessageRecorder([&k](platform::MessageIcon, const QString &titel, const QString &text) {
        k.meldungen.push_back((titel + QStringLiteral(" | ") + text).toStdString());
    });
    qputenv("QUENZEL_LAUNCH_LOG", QFile::encodeName(k.ordner + QStringLiteral("start.log")));

    benchmark::Initialize(&argc, argv);
    k.fehler = bereiteVor(k);
    if (!k.fehler.empty())
        std::fprintf(stderr, "set-up: %s\n", k.fehler.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    k.editor.reset();
    platform::setMessageRecorder({});
    programfolder::overrideForTests({});
    kette = nullptr;
    return 0;
}
