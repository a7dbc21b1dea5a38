// wif.dat: the hand-over between the hidden editor and the lettering programs.
//   line 1  the hidden editor's window handle, in the number form of a Long
//   line 2  the hand-over code: "3.14" while the editor waits for lettering, "0" when nothing waits
// Every writer rewrites the whole file. No Qt.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wifdat {

inline constexpr std::string_view codeWaiting = "3.14";
inline constexpr std::string_view codeNothing = "0";

struct Entry {
    std::string window;  // line 1 exactly as stored
    double code = 0;     // line 2 read as a number
};

// True when the code says that lettering is waiting (3.15 is accepted like 3.14; compared by value).
bool isWaiting(double code);
// Both lines; throws workfile::WorkFileError when the file is missing or short.
Entry read(const std::filesystem::path& file);
// Writes line 1 as given and the code; throws workfile::WorkFileError on failure.
void write(const std::filesystem::path& file, std::string_view window, std::string_view code);
// Keeps line 1 as read and rewrites the code as "0"; throws workfile::WorkFileError on failure.
void resetCode(const std::filesystem::path& file);

} // namespace wifdat
