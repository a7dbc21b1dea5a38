// The marked-corner file edge.dat: the corners of the list as points with their selection (count,
// then x, y, wahl per entry, CR LF, number form). Reading it back binds every point anew to the two
// elements that end there, so corners that a rounding took away drop out. No Qt.
#pragma once

#include "elementtabelle.h"
#include "endenraster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rounding {

// Writes <programmordner>/workfiles/edge.dat anew; a failed write leaves the old file and says nothing.
void saveecken(const editormodel::Modell& m, const std::string& programmordner);
// Rebuilds the list from the file and the drawing. Any read error (missing or short file, more than
// 20001 entries, a count or wahl out of its field) leaves eckenanzahl 0; the file is checked whole
// before the list changes.
void loadecken(editormodel::Modell& m, const std::string& programmordner);
// The first element (lines, then arcs, by index; start before end) other than the two excluded ones
// (order form) with an end within 0.001 of (x, y) in x and in y; -1 when none.
// The element ends of a table in a grid, for many such searches on an unchanged table: erstes gives
// what elementampunkt gives (and with both exclusions -1 what sucheende finds).
class Endensuche {
  public:
    explicit Endensuche(const editormodel::Elementtabelle& t);
    int32_t erstes(double x, double y, int32_t ausgenommen1, int32_t ausgenommen2);

  private:
    void trage(int32_t nr, int32_t ref);
    const editormodel::Elementtabelle& t_;
    editormodel::Endpunktraster raster_;
    std::vector<int32_t> kand_;
};

void elementampunkt(const editormodel::Elementtabelle& t, double x, double y, int32_t& gefunden,
                    int32_t ausgenommen1, int32_t ausgenommen2);

} // namespace rounding
