// Forward-difference sampling of quadratic Bezier curves. The running sums are kept exactly as the
// recurrence gives them: the small drift against B(k / n) is part of every result that uses them.
#include "sampling.h"

#include <cassert>
#include <cstddef>

namespace layout {

namespace {

// Fills out[0 .. count - 1] with the samples of one coordinate.
void vorwaertsdifferenzen(int32_t n, int32_t count, double c0, double c1, double c2, double* out) {
    // With t = k * s the curve is c0 + 2(c1 - c0)t + (c0 - 2c1 + c2)t². d starts as the first step
    // B(s) - B(0), and dd is the constant change from one step to the next. For n = 2 and 0, 1, 4:
    // a = 0.5, d = 1.5, dd = 1, giving 0, 1.5, 4.
    const double s = 1.0 / n;
    const double a = (c0 - 2 * c1 + c2) * s * s;
    double d = (2 * c1 - 2 * c0) * s + a;
    const double dd = 2 * a;
    double q = c0;
    for (int32_t k = 0; k < count; ++k) {
        out[k] = q;
        // q must take the current d before d grows, or every sample after the first would be off
        // by dd.
        q += d;
        d += dd;
    }
}

// Room for samples 0 to n with n up to 1000.
constexpr int32_t puffergroesse = 1001;

} // namespace

void bezierminmax(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                  std::vector<double>& px, std::vector<double>& py, int32_t& anzahl) {
    assert(n >= 1 && n < puffergroesse);
    // The arrays only ever grow, so entries of an earlier, longer curve may remain behind sample
    // n.
    if (px.size() < static_cast<std::size_t>(n + 1))
        px.resize(n + 1);
    if (py.size() < static_cast<std::size_t>(n + 1))
        py.resize(n + 1);
    vorwaertsdifferenzen(n, n + 1, x0, x1, x2, px.data());
    vorwaertsdifferenzen(n, n + 1, y0, y1, y2, py.data());
    // Replaces the drifted last sum, so that a following curve starting at C2 joins without a gap.
    px[n] = x2;
    py[n] = y2;
    anzahl += n + 1;
}

void qsplineseg(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                std::vector<float>& ax, std::vector<float>& ay, std::vector<float>& bx,
                std::vector<float>& by, int32_t& index, int16_t fuellen) {
    assert(n >= 1 && n < puffergroesse);
    // index advances by the same n as in a filling call, so a counting pass yields the size
    // needed.
    if (fuellen != 1) {
        index += n;
        return;
    }
    double sx[puffergroesse];
    double sy[puffergroesse];
    vorwaertsdifferenzen(n, n + 1, x0, x1, x2, sx);
    vorwaertsdifferenzen(n, n + 1, y0, y1, y2, sy);
    sx[n] = x2;
    sy[n] = y2;
    const std::size_t ende = static_cast<std::size_t>(index) + n;
    for (auto* v : {&ax, &ay, &bx, &by})
        if (v->size() < ende)
            v->resize(ende);
    // n + 1 samples give n segments. Each end is the same value as the next start, so the chain
    // stays closed after rounding to float.
    for (int32_t k = 0; k < n; ++k, ++index) {
        ax[index] = static_cast<float>(sx[k]);
        ay[index] = static_cast<float>(sy[k]);
        bx[index] = static_cast<float>(sx[k + 1]);
        by[index] = static_cast<float>(sy[k + 1]);
    }
}

void splinepunkte(std::vector<double>& px, std::vector<double>& py, int32_t& index, int32_t n, double x0,
                  double y0, double x1, double y1, double x2, double y2) {
    assert(n >= 1 && index >= 0);
    const std::size_t ende = static_cast<std::size_t>(index) + n;
    if (px.size() < ende)
        px.resize(ende);
    if (py.size() < ende)
        py.resize(ende);
    // Leaving out C2 keeps the joint of two successive curves from appearing twice; the end of the
    // last curve has to come from the caller.
    vorwaertsdifferenzen(n, n, x0, x1, x2, px.data() + index);
    vorwaertsdifferenzen(n, n, y0, y1, y2, py.data() + index);
    index += n;
}

} // namespace layout
