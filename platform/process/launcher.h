// Starting the programs of the suite: one canonical name per program, the program taken from the
// program folder, the start argument as its own argv entry, no shell, no waiting.
//
// Test mode: when QUENZEL_LAUNCH_LOG names a file, nothing is started; each request is appended to
// that file as one line holding a JSON array of separate entries:
//   ["start", "<program folder>/<name>", "<argument>"]   a program start
//   ["open", "<address or file URL>"]                     a shell open
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The executable names of the suite's programs.
inline const QStringList kProgramNames = {QStringLiteral("VEL1"), QStringLiteral("VEL1B"),
                                          QStringLiteral("VEL2b"), QStringLiteral("VEL3"),
                                          QStringLiteral("load")};

// The canonical name of a program for any spelling ("vel1.exe", "VEL1b.EXE", "VEL3" ...); empty when
// the spelling names no program of the suite.
QString canonicalProgramName(const QString& spelling);

enum class LaunchResult {
    started,        // started (or recorded in test mode)
    unknownProgram, // the name is no program of the suite
    missing,        // no executable of that name in the program folder
    failed,         // the system could not start it, or the test log could not be written
};

// Starts <programFolder>/<canonical name> with `argument` (no argument when empty), detached.
LaunchResult startProgram(const QString& programFolder, const QString& spelling, const QString& argument);

// Starts <programFolder>/<canonical name> with `argument` and waits until it has ended, calling `between`
// (which lets window events run) again and again meanwhile. In test mode the start is only recorded.
LaunchResult runProgram(const QString& programFolder, const QString& spelling, const QString& argument,
                        const std::function<void()>& between);

// True while QUENZEL_LAUNCH_LOG is set.
bool launchLogActive();
// Appends one record of `entries` to the test log; false when it cannot be written.
bool recordLaunch(const QStringList& entries);

} // namespace platform
