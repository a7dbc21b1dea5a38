// Arc sweep, arc length and the arc cosine of the layout program.
#include "arcmeasure.h"

#include <cmath>

namespace layout {

namespace {
constexpr double volldrehung = 6.28318530717959;
constexpr double pi_arccos = 3.141592654;
} // namespace

double bogenwinkel(double a1, double a2) { return a1 < a2 ? a2 - a1 : volldrehung - a1 + a2; }

double bogenlaenge2(double faktor, double a1, double a2) { return faktor * bogenwinkel(a1, a2); }

double arccos(double x) {
    if (x == 0)
        return pi_arccos / 2;
    if (std::fabs(x) > 1)
        return 0;
    if (x > 0)
        return std::atan(std::sqrt(1 - x * x) / x);
    const double ax = std::fabs(x);
    return pi_arccos - std::atan(std::sqrt(1 - ax * ax) / ax);
}

} // namespace layout
