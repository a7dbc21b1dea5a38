// The editor's limits read from th.dat (written by the layout program). No Qt.
//   line 2  bezugslaenge  (Double)
//   line 3  rgross        (Double, largest arc radius)
//   line 4  rklein        (Double, smallest arc radius; always replaced by 0.1)
//   line 5  kleinlaenge   (Double; always replaced by 0.01)
#pragma once

#include <filesystem>

namespace thwerte {

struct ThWerte {
    double bezugslaenge = 0.0;
    double rgross = 0.0;
    double rgross2 = 0.0;
    double rklein = 0.0;
    double kleinlaenge = 0.0;
};

// First reading when the main window is activated: lines 2 to 5 without range checks (line 3 into
// rgross2). An empty or missing file, or a read error, gives the defaults.
void ladethwerte(const std::filesystem::path& file, ThWerte& w);

// Validated reading: bezugslaenge kept within 0.05..0.1 (else 0.1), rgross within 2000..10000 (else
// 9000), rgross2 = rgross, rklein = 0.1, kleinlaenge = 0.01. False when the file could not be read;
// the defaults 0.1, 9000, 9000, 0.1 are then set.
bool ladeth(const std::filesystem::path& file, ThWerte& w);

} // namespace thwerte
