// The two picked objects of the object commands and the selection filter: the part of the main
// window's command state that the contour operations read and write. No Qt.
#pragma once

#include <cstdint>

namespace editorops {

struct Objektwahl {
    int16_t objekt1 = -1;
    int16_t objekt2 = -1;
    int16_t nurwahl = 0;  // 2: only the elements of objekt1 and objekt2 take part

    bool gewaehlt(int16_t objekt) const { return nurwahl != 2 || objekt == objekt1 || objekt == objekt2; }
};

} // namespace editorops
