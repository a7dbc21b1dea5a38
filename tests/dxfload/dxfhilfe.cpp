// Helpers of the loader tests.
#include "dxfhilfe.h"

#include "workfile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace dxftest {

namespace fs = std::filesystem;

namespace {

// The process id stays the same throughout a run, so every call gives the same path, while
// parallel test processes get folders of their own.
fs::path wurzel() { return fs::temp_directory_path() / ("quenzel-dxf-" + std::to_string(::getpid())); }

// The folders of one test process go with it.
struct Aufraeumen {
    // Runs when the static object is destroyed at normal program end; after a crash the folders
    // stay. The error code keeps remove_all from throwing out of the destructor, which would end
    // the program.
    ~Aufraeumen() {
        std::error_code ec;
        fs::remove_all(wurzel(), ec);
    }
} aufraeumen;

} // namespace

fs::path neuerordner(const std::string& name, bool mitprogramm) {
    const fs::path o = wurzel() / name;
    // Asking for the same name again gives an empty folder, so leftovers of an earlier test cannot
    // influence the next.
    fs::remove_all(o);
    fs::create_directories(o / "workfiles");
#ifdef LADEPROGRAMM
    // Copies the loader only if the build defines LADEPROGRAMM; otherwise the request has no
    // effect and starteloader() finds no program to run.
    if (mitprogramm)
        fs::copy_file(LADEPROGRAMM, o / "load");
#else
    (void)mitprogramm;
#endif
    return o;
}

void schreibepardat(const fs::path& ordner, const fs::path& dxf) {
    std::ofstream par(ordner / "par.dat", std::ios::binary);
    // The NUL is written as a single character: inside a string literal it would end the output
    // there and lose the CR LF.
    par << dxf.string() << '\0' << "\r\n";
}

// A file that cannot be opened gives an empty string, not an error.
std::string liesdatei(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

dxfload::Ergebnis liesprojocon(const fs::path& datei) {
    workfile::LineReader r(datei);
    dxfload::Ergebnis e;
    // The declarations are evaluated from left to right, so the line count is read before the arc
    // count, as the file has them.
    const int32_t l = r.readLong(), b = r.readLong();
    for (int32_t i = 0; i < l; ++i) {
        dxfload::Strecke s;
        // Both x come before both y in the file. Three more values per element are skipped to
        // reach the next record.
        s.x1 = r.readDouble();
        s.x2 = r.readDouble();
        s.y1 = r.readDouble();
        s.y2 = r.readDouble();
        for (int k = 0; k < 3; ++k)
            r.readRaw();
        e.linien.push_back(s);
    }
    for (int32_t i = 0; i < b; ++i) {
        dxfload::Kreisbogen k;
        k.mx = r.readDouble();
        k.my = r.readDouble();
        k.radius = r.readDouble();
        k.start = r.readDouble();
        k.ende = r.readDouble();
        for (int j = 0; j < 3; ++j)
            r.readRaw();
        e.boegen.push_back(k);
    }
    // Anything left after the announced elements means that counts and content disagree, so it
    // counts as malformed.
    if (!r.atEnd())
        throw workfile::WorkFileError("projo.con: lines left over");
    return e;
}

// The variables set in front of the command apply to the loader alone; offscreen lets Qt run
// without a display. Its error output lands in bericht.txt.
int starteloader(const fs::path& ordner) {
    const std::string befehl = "QUENZEL_LOAD_BATCH=1 QT_QPA_PLATFORM=offscreen '" + (ordner / "load").string() +
                               "' 1 2>'" + (ordner / "bericht.txt").string() + "'";
    const int status = std::system(befehl.c_str());
    // system() returns a wait status, not the exit code. If the command did not end normally, or
    // could not be started at all, the result is -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

struct Punkte {
    double x1, y1, x2, y2;
};

// Turns degrees into points on the circle, so angles that differ by whole turns compare as equal.
Punkte enden(const dxfload::Kreisbogen& b) {
    constexpr double grad = 3.14159265358979323846 / 180.0;
    return {b.mx + b.radius * std::cos(b.start * grad), b.my + b.radius * std::sin(b.start * grad),
            b.mx + b.radius * std::cos(b.ende * grad), b.my + b.radius * std::sin(b.ende * grad)};
}

// The limit itself still counts as near. NaN compares as false, so such a value matches nothing.
bool nah(double a, double b, double t) { return std::fabs(a - b) <= t; }

} // namespace

std::string vergleiche(const dxfload::Ergebnis& ist, const dxfload::Ergebnis& soll, double t) {
    std::ostringstream aus;
    // 17 digits show a double completely, so a message reveals even the smallest difference.
    aus.precision(17);
    if (ist.linien.size() != soll.linien.size())
        aus << ist.linien.size() << " lines instead of " << soll.linien.size() << "; ";
    if (ist.boegen.size() != soll.boegen.size())
        aus << ist.boegen.size() << " arcs instead of " << soll.boegen.size() << "; ";
    // Each element found can serve one expected element only. If a line is expected twice, it must
    // be there twice; with equal totals, nothing surplus goes unnoticed.
    std::vector<bool> benutzt(ist.linien.size());
    for (const dxfload::Strecke& s : soll.linien) {
        bool gefunden = false;
        for (std::size_t i = 0; i < ist.linien.size() && !gefunden; ++i) {
            const dxfload::Strecke& l = ist.linien[i];
            // Start is compared with start and end with end, so a reversed line does not match.
            if (!benutzt[i] && nah(l.x1, s.x1, t) && nah(l.y1, s.y1, t) && nah(l.x2, s.x2, t) && nah(l.y2, s.y2, t))
                benutzt[i] = gefunden = true;
        }
        if (!gefunden)
            aus << "line (" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ") missing; ";
    }
    std::vector<bool> bbenutzt(ist.boegen.size());
    for (const dxfload::Kreisbogen& s : soll.boegen) {
        const Punkte ps = enden(s);
        bool gefunden = false;
        for (std::size_t i = 0; i < ist.boegen.size() && !gefunden; ++i) {
            const dxfload::Kreisbogen& b = ist.boegen[i];
            const Punkte pb = enden(b);
            // A full circle and an arc of no length both have coinciding end points. 0 to 360 and
            // 0 to 0 would look alike without this flag.
            const bool voll = nah(std::fabs(s.ende - s.start), 360, 1e-9);
            const bool bvoll = nah(std::fabs(b.ende - b.start), 360, 1e-9);
            if (!bbenutzt[i] && nah(b.mx, s.mx, t) && nah(b.my, s.my, t) && nah(b.radius, s.radius, t) && voll == bvoll &&
                nah(pb.x1, ps.x1, t) && nah(pb.y1, ps.y1, t) && nah(pb.x2, ps.x2, t) && nah(pb.y2, ps.y2, t))
                bbenutzt[i] = gefunden = true;
        }
        if (!gefunden)
            aus << "arc centre (" << s.mx << ", " << s.my << ") r " << s.radius << " " << s.start << " .. " << s.ende
                << " missing; ";
    }
    return aus.str();
}

} // namespace dxftest
