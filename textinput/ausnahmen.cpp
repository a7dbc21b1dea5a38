// Reading the exception list back from stegm.dat.
#include "ausnahmen.h"

#include "programfolder.h"
#include "workfile.h"

namespace textinput {

// Reads stegm.dat as numbers and takes the line after each 10000 unparsed, so the last such pair
// wins and a read error leaves the list found up to then.
std::string getausnahme(const std::string& programmordner) {
    const auto datei = programfolder::workfilePath(programmordner, "stegm.dat");
    std::string liste;
    if (workfile::fileLength(datei) < 3)
        return liste;
    try {
        workfile::LineReader in(datei);
        while (!in.atEnd()) {
            if (workfile::toLong(in.readDouble()) == 10000 && !in.atEnd())
                liste = in.readRaw();
        }
    } catch (const workfile::WorkFileError&) {
    }
    return liste;
}

} // namespace textinput
