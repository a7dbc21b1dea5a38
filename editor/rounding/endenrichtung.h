// The bend at the junction of two elements, estimated from the directions in which they leave their
// ends, so that a pass can leave out a pair whose bend cannot lie in its window before it asks the
// library. The library's bend is the angle between the arriving and the leaving direction at the
// closest pair of ends that meet (0.001 in x and y); the estimate differs from it by rounding only,
// and every comparison allows for that. No Qt.
#pragma once

#include "glaetten.h"

#include <array>

namespace rounding {

// One end: the point, the unit direction from it into the element, and how far the library's
// direction there can lie from this one (radians). gut false: nothing is known about this end.
struct Endrichtung {
    double x = 0, y = 0;
    double rx = 0, ry = 0;
    double fehler = 0;
    bool gut = false;
};
using Endrichtungen = std::array<Endrichtung, 2>;  // start, end

Endrichtungen endrichtungen(const Bogen5& b);
// The same with the arc's start and end point as the caller computed them.
Endrichtungen endrichtungen(const Bogen5& b, double xa, double ya, double xe, double ye);
Endrichtungen endrichtungen(const Linie4& l);

// A pass's bend window (radians, both limits included); aktiv false lets every pair through.
struct Knickfenster {
    double unten = 0;
    double oben = 0;
    bool aktiv = false;
};

// False only where the library's bend lies outside the window at every pair of ends where the two
// elements can meet, or where they do not meet at all.
bool knickmoeglich(const Endrichtungen& a, const Endrichtungen& b, const Knickfenster& f);

} // namespace rounding
