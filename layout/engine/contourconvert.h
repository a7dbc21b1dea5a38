// Conversion of one closed contour of the normalised point list into line and arc records: lines stay
// lines, bent lines become one arc through three points (or their chord), and runs of sampled
// quadratic curves go to the arc fitting.
#pragma once

#include "layoutmodel.h"
#include "workfile.h"

#include <cstdint>

namespace layout {

// Writes the records of the entries start .. ende; writes "n" first when the contour belongs to
// another character than the one converted last.
void konvertierekontur(Layoutmodell& m, int32_t start, int32_t ende, workfile::LineWriter& out);

// Size of the working list for the entries start .. ende - 1.
int32_t zaehleelemente(const Layoutmodell& m, int32_t start, int32_t ende);

// 1 when the curve at entry i and the curve following it at i + 3 meet at a corner, else 0.
int16_t kurvenwinkel(const Layoutmodell& m, int32_t i);

} // namespace layout
