// The rounding settings of thl3x.dat: smallest element length, corner-angle tolerance and the
// rounding radius. No Qt.
//   line 1  lmin          (Double)
//   line 2  eckwinkeltol  (Double, degrees)
//   line 3  rundradius    (Double)
#pragma once

#include <filesystem>
#include <string>

namespace rounding {

struct Rundungsparameter {
    double lmin = 0.0;
    double eckwinkeltol = 0.0;
    double rundradius = 0.0;
};

// Reads <programmordner>/workfiles/thl3x.dat; on any read error, and when a value is out of its range
// (not finite, a tolerance or radius not above 0), sets all three to 0.05, 0.1 and 0.15.
void loadparams(const std::string& programmordner, Rundungsparameter& p);
// The same from a thl3x.dat given by its path.
void ladeparams(const std::filesystem::path& datei, Rundungsparameter& p);
// Writes the file anew (CR LF, number form); a failed write leaves the old file and says nothing.
void saveparams(const std::string& programmordner, const Rundungsparameter& p);

} // namespace rounding
