// The program folder and the small string services every program carries. No Qt.
#pragma once

#include <filesystem>
#include <string>

namespace programfolder {

// The folder of the running executable with a trailing "/" (the suite's `apppfad`).
void apppfad(std::string& s);
// The same, for callers that fill `programmordner`.
void holepfad(std::string& s);
// Removes every blank and every NUL character.
void ohneleer(std::string& s);
// Path of a work file: <program folder>/workfiles/<name>.
std::filesystem::path workfilePath(const std::string& programmordner, const std::string& name);
// Creates the work folder <program folder>/workfiles when it is missing, so that a program started
// in a fresh or cleaned folder can read and write its work files. True when the folder exists
// afterwards.
bool ensureWorkFolder(const std::string& programmordner);

// Tests may point the program folder elsewhere; empty restores the executable's folder.
void overrideForTests(const std::string& folder);

} // namespace programfolder
