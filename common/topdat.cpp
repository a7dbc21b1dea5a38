// Reader and writer of top.dat, the window position that every program hands on.
#include "topdat.h"

#include "workfile.h"

#include <utility>

namespace topdat {

namespace {
// A top.dat of this many bytes or less counts as missing.
constexpr std::uintmax_t kMissingBytes = 3;
} // namespace

void read(const std::filesystem::path& file, TopDat& t) {
    t.top = -1;
    if (workfile::countsAsMissing(file, kMissingBytes))
        return;
    try {
        workfile::LineReader in(file);
        t.top = in.readLong();
        t.left = in.readLong();
        t.speicherpfad = in.readText();
        t.topwert4 = in.readText();
    } catch (const workfile::WorkFileError&) {
        // Whatever was read stays; the caller falls back to its default position.
    }
}

void ladetop(const std::filesystem::path& file, TopDat& t) {
    t.top = -1;
    t.speicherpfad.clear();
    t.topwert4.clear();
    if (workfile::countsAsMissing(file, kMissingBytes))
        return;
    try {
        workfile::LineReader in(file);
        t.top = in.readLong();
        t.left = in.readLong();
        std::string zeile3 = in.readText();
        std::string zeile4 = in.readText();
        t.speicherpfad = std::move(zeile3);
        t.topwert4 = std::move(zeile4);
    } catch (const workfile::WorkFileError&) {
        // top and left keep what was read; the kept lines stay empty.
    }
}

namespace {
// A kept line that the code page cannot hold goes out empty rather than costing the whole file.
void keptLine(workfile::LineWriter& out, const std::string& utf8) {
    if (workfile::fitsCp1252(utf8))
        out.text(utf8);
    else
        out.literal("");
}
} // namespace

bool write(const std::filesystem::path& file, const TopDat& t) {
    try {
        workfile::LineWriter out;
        out.number(t.top);
        out.number(t.left);
        keptLine(out, t.speicherpfad);
        keptLine(out, t.topwert4);
        out.commit(file);
        return true;
    } catch (const workfile::WorkFileError&) {
        return false;
    }
}

} // namespace topdat
