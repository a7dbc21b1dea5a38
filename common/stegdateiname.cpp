// Name of the per-font bridge store.
#include "stegdateiname.h"

#include "programfolder.h"
#include "workfile.h"

namespace stegdatei {
namespace {

// A font name as part of a file name: no path separators, no control characters, no "..".
std::string sicherername(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32)
            c = '_';
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] == '.' && name[i + 1] == '.')
            name[i] = '_';
    return name;
}

} // namespace

std::string stegdateiname(const std::string& schriftname, int16_t stil, unsigned dpi) {
    // Blanks and NULs leave the name before it is made safe, so that neither survives as "_" and
    // no ".." appears once they are gone.
    std::string name = schriftname;
    programfolder::ohneleer(name);
    name = sicherername(name);
    if (stil >= 1 && stil <= 3)
        name += static_cast<char>('0' + stil);
    name += "." + workfile::formatNumber(dpi);
    programfolder::ohneleer(name);
    return name;
}

} // namespace stegdatei
