// Readers of the editor's limits in th.dat.
#include "thwerte.h"

#include "workfile.h"

namespace thwerte {

namespace {

// Defaults and ranges of the limits.
constexpr double kBezugslaenge = 0.1;
constexpr double kBezugslaengeMin = 0.05;
constexpr double kBezugslaengeMax = 0.1;
constexpr double kRgross = 9000.0;
constexpr double kRgrossMin = 2000.0;
constexpr double kRgrossMax = 10000.0;
constexpr double kRklein = 0.1;
constexpr double kKleinlaenge = 0.01;

} // namespace

void ladethwerte(const std::filesystem::path& file, ThWerte& w) {
    // Leaves kleinlaenge as the caller had it; only the other three get defaults.
    if (workfile::fileLength(file) == 0) {
        w.bezugslaenge = kBezugslaenge;
        w.rklein = kRklein;
        w.rgross2 = kRgross;
        return;
    }
    try {
        workfile::LineReader in(file);
        in.readRaw();
        w.bezugslaenge = in.readDouble();
        w.rgross2 = in.readDouble();
        w.rklein = in.readDouble();
        // The value is replaced at once, but reading it makes a file without this line count as an
        // error.
        w.kleinlaenge = in.readDouble();
        w.kleinlaenge = kKleinlaenge;
    } catch (const workfile::WorkFileError&) {
        // The error may come after some values were read, so all four are set again.
        w.kleinlaenge = kKleinlaenge;
        w.bezugslaenge = kBezugslaenge;
        w.rklein = kRklein;
        w.rgross2 = kRgross;
    }
}

bool ladeth(const std::filesystem::path& file, ThWerte& w) {
    try {
        workfile::LineReader in(file);
        in.readRaw();
        w.bezugslaenge = in.readDouble();
        w.rgross = in.readDouble();
        w.rklein = in.readDouble();
        w.kleinlaenge = in.readDouble();
    } catch (const workfile::WorkFileError&) {
        // kleinlaenge is not set on this path.
        w.rklein = kRklein;
        w.rgross = kRgross;
        w.rgross2 = kRgross;
        w.bezugslaenge = kBezugslaenge;
        return false;
    }
    w.rklein = kRklein;
    // The negated test also catches a NaN, which fails every comparison. A radius of 1500 becomes
    // 9000, while 2000 is kept.
    if (!(w.rgross >= kRgrossMin && w.rgross <= kRgrossMax))
        w.rgross = kRgross;
    if (!(w.bezugslaenge >= kBezugslaengeMin && w.bezugslaenge <= kBezugslaengeMax))
        w.bezugslaenge = kBezugslaenge;
    // Copied after the range test, so both radii hold the corrected value.
    w.rgross2 = w.rgross;
    w.kleinlaenge = kKleinlaenge;
    return true;
}

} // namespace thwerte
