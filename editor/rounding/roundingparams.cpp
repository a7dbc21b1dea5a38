// Reader of the rounding settings in thl3x.dat.
#include "roundingparams.h"

#include "programfolder.h"
#include "workfile.h"

#include <cmath>

namespace rounding {

// Only the path is settled here; reading, range checks and fallback happen in ladeparams.
void loadparams(const std::string& programmordner, Rundungsparameter& p) {
    ladeparams(programfolder::workfilePath(programmordner, "thl3x.dat"), p);
}

void ladeparams(const std::filesystem::path& datei, Rundungsparameter& p) {
    try {
        workfile::LineReader in(datei);
        // The three values go into locals first, so a file that breaks off after its first line
        // cannot leave p half old and half new. For lmin only finiteness is asked, so 0 or a
        // negative length is taken over.
        const double lmin = in.readDouble();
        const double tol = in.readDouble();
        const double radius = in.readDouble();
        // A hand-edited tolerance of 0 would make every kink of rounding noise a corner.
        if (!std::isfinite(lmin) || !(tol > 0) || !std::isfinite(tol) || !(radius > 0) || !std::isfinite(radius))
            throw workfile::WorkFileError("thl3x.dat");
        p.lmin = lmin;
        p.eckwinkeltol = tol;
        p.rundradius = radius;
    } catch (const workfile::WorkFileError&) {
        p.lmin = 0.05;
        p.eckwinkeltol = 0.1;
        p.rundradius = 0.15;
    }
}

void saveparams(const std::string& programmordner, const Rundungsparameter& p) {
    workfile::LineWriter out;
    // The order must match the reads in ladeparams, since the lines carry no names.
    out.number(p.lmin);
    out.number(p.eckwinkeltol);
    out.number(p.rundradius);
    try {
        out.commit(programfolder::workfilePath(programmordner, "thl3x.dat"));
    } catch (const workfile::WorkFileError&) {
    }
}

} // namespace rounding
