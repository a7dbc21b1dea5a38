// The program folder (the folder of the running executable) and blank stripping.
#include "programfolder.h"

#include <algorithm>
#include <system_error>

namespace programfolder {

namespace {

// Finds the program folder, from a test override if one is set and otherwise from the running
// executable, and builds the workfiles paths from the folder its callers pass in.
std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

} // namespace

void apppfad(std::string& s) {
    if (!overrideFolder().empty()) {
        s = withSlash(overrideFolder());
        return;
    }
    std::error_code ec;
    // Linux only: the link names the executable. If it cannot be read, the current directory is
    // used instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    s = withSlash(ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string());
}

void holepfad(std::string& s) { apppfad(s); }

void ohneleer(std::string& s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; }), s.end());
}

std::filesystem::path workfilePath(const std::string& programmordner, const std::string& name) {
    return std::filesystem::path(programmordner) / "workfiles" / name;
}

bool ensureWorkFolder(const std::string& programmordner) {
    const std::filesystem::path ordner = std::filesystem::path(programmordner) / "workfiles";
    std::error_code ec;
    std::filesystem::create_directories(ordner, ec);
    // The result of creating is ignored; what counts is whether a folder is there now.
    return std::filesystem::is_directory(ordner, ec);
}

void overrideForTests(const std::string& folder) { overrideFolder() = folder; }

} // namespace programfolder
