// Reader and writer of wif.dat, the hand-over file between the editor and the lettering programs.
#include "wifdat.h"

#include "workfile.h"

namespace wifdat {

bool isWaiting(double code) { return code == 3.14 || code == 3.15; }

Entry read(const std::filesystem::path& file) {
    workfile::LineReader in(file);
    Entry e;
    e.window = in.readRaw();
    e.code = workfile::parseNumber(in.readRaw());
    return e;
}

void write(const std::filesystem::path& file, std::string_view window, std::string_view code) {
    workfile::LineWriter out;
    out.raw(window);
    out.literal(code);
    out.commit(file);
}

void resetCode(const std::filesystem::path& file) { write(file, read(file).window, codeNothing); }

} // namespace wifdat
