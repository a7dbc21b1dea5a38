// The way back to the hidden editor when a lettering program ends by a fatal error.
//
// The editor hides itself while the text input or the layout runs and waits for them to wake it.
// When such a program dies (an uncaught exception, an abort, a crash), armEditorReturn makes it do
// what its exit would have done: wif.dat is rewritten with its line 1 and the code "0" (nothing to
// take over), and <program folder>/VEL3 is started with "velt", which wakes the hidden editor.
// The program disarms it once it has handed over to another program, so that a fault while it ends
// never wakes the editor in the middle of a chain.
//
// Everything the handlers need is prepared when arming; the handlers themselves use only calls that
// are safe inside a signal handler. In test mode (QUENZEL_LAUNCH_LOG) the start is appended to the
// log as startProgram records it.
#pragma once

#include <QString>

namespace platform {

// Installs the handlers for <programFolder> (with or without a trailing "/"). Calling it again
// replaces the folder.
void armEditorReturn(const QString& programFolder);
// From now on a fatal error ends the program without starting the editor.
void disarmEditorReturn();

} // namespace platform
