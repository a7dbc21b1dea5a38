// The frame of the benchmarks over the main window.
#include "benchfenster.h"

#include "programfolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace fenstertest {

// Builds application, temporary program folder and window in that order, so that on return the
// window goes first, and lends the window to the benchmarks through `fenster` while they run.
int laufeueberfenster(int argc, char** argv, editorwindow::Form16*& fenster) {
    // Must precede QApplication, which picks its platform when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    QTemporaryDir wurzel;
    const QString ordner = wurzel.path() + QStringLiteral("/");
    QDir().mkpath(ordner + QStringLiteral("workfiles"));
    programfolder::overrideForTests(ordner.toStdString());
    auto f = std::make_unique<editorwindow::Form16>();
    f->programmordner = ordner.toStdString();
    f->show();
    QCoreApplication::processEvents();
    fenster = f.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window dies with `f` on return, so the caller's pointer must not outlive it.
    fenster = nullptr;
    return 0;
}

} // namespace fenstertest
