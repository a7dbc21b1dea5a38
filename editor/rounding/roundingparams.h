// The rounding settings of thl3x.dat: smallest element length, corner-angle tolerance and the
// rounding radius. No Qt.
//   line 1  lmin          (Double)
//   line 2  eckwinkeltol  (Double, degrees)
//   line 3  rundradius    (Double)
#pragma once

#include <string>

namespace rounding {

struct Rundungsparameter {
    double lmin = 0.0;
    double eckwinkeltol = 0.0;
    double rundradius = 0.0;
};

// Reads <programmordner>/workfiles/thl3x.dat; on any read error sets 0.05, 0.1 and 0.15.
void loadparams(const std::string& programmordner, Rundungsparameter& p);

} // namespace rounding
