// Reader and writer of top.dat, the window position that every program hands on.
#include "topdat.h"

#include "workfile.h"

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

bool write(const std::filesystem::path& file, const TopDat& t) {
    try {
        workfile::LineWriter out;
        out.number(t.top);
        out.number(t.left);
        out.text(t.speicherpfad);
        out.text(t.topwert4);
        out.commit(file);
        return true;
    } catch (const workfile::WorkFileError&) {
        return false;
    }
}

} // namespace topdat
