// top.dat: the window position handed from program to program, and two kept strings.
//   line 1  Top of the main window (Long, twips)
//   line 2  Left of the main window (Long, twips)
//   line 3  speicherpfad, the folder last used by the examples' save dialog (may be empty)
//   line 4  topwert4, passed through unchanged (may be empty)
// A file of 3 bytes or less counts as missing. No Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace topdat {

struct TopDat {
    int32_t top = -1;  // -1: no position, the caller places the window at 200, 200
    int32_t left = 0;
    std::string speicherpfad;  // UTF-8
    std::string topwert4;      // UTF-8
};

// The editor's reading: what it can; on a missing or short file, or any error, returns silently with
// what it read.
void read(const std::filesystem::path& file, TopDat& t);
// The reading of the text input, the layout and the bridge editor: top = -1 first; a missing or short
// file empties both kept lines; otherwise top and left as far as they were read, and the two kept
// lines only when all four lines were read (any error empties both). left keeps the caller's value
// unless line 2 was read.
void ladetop(const std::filesystem::path& file, TopDat& t);
// Writes all four lines; a kept line that Windows-1252 cannot hold is written empty, so that the
// position is still handed on. False when the file could not be written.
bool write(const std::filesystem::path& file, const TopDat& t);

} // namespace topdat
