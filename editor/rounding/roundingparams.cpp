// Reader of the rounding settings in thl3x.dat.
#include "roundingparams.h"

#include "programfolder.h"
#include "workfile.h"

namespace rounding {

void loadparams(const std::string& programmordner, Rundungsparameter& p) {
    try {
        workfile::LineReader in(programfolder::workfilePath(programmordner, "thl3x.dat"));
        p.lmin = in.readDouble();
        p.eckwinkeltol = in.readDouble();
        p.rundradius = in.readDouble();
    } catch (const workfile::WorkFileError&) {
        p.lmin = 0.05;
        p.eckwinkeltol = 0.1;
        p.rundradius = 0.15;
    }
}

} // namespace rounding
