// Points of quadratic Bezier curves by forward differences in n equal parameter steps.
// A curve runs from C0 = (x0, y0) over the control point C1 = (x1, y1) to C2 = (x2, y2).
#pragma once

#include <cstdint>
#include <vector>

namespace layout {

// Samples 0 .. n into px, py (from index 0), the last one exactly C2; anzahl grows by n + 1.
// n is at most 1000.
void bezierminmax(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                  std::vector<double>& px, std::vector<double>& py, int32_t& anzahl);

// Segments between consecutive samples 0 .. n (sample n exactly C2) as single floats into
// ax/ay (segment start) and bx/by (segment end) at index, index + 1, ...; with fuellen other than 1
// only counts. index grows by n.
void qsplineseg(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                std::vector<float>& ax, std::vector<float>& ay, std::vector<float>& bx,
                std::vector<float>& by, int32_t& index, int16_t fuellen);

// Samples 0 .. n - 1 (t = k / n; C2 is not written) into px, py from index on; index grows by n.
void splinepunkte(std::vector<double>& px, std::vector<double>& py, int32_t& index, int32_t n, double x0,
                  double y0, double x1, double y1, double x2, double y2);

} // namespace layout
