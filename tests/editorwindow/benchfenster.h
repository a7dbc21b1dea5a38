// The frame of the benchmarks that run over the editor's main window: the window shown (offscreen
// unless QT_QPA_PLATFORM names another platform) in a program folder of its own.
#pragma once

#include "form16.h"

namespace fenstertest {

// Makes the application and the window, leaves the window in `fenster` and runs the benchmarks.
int laufeueberfenster(int argc, char** argv, editorwindow::Form16*& fenster);

} // namespace fenstertest
