// Order of the bridge ends and the conversions between picture and world units.
#include "stegmodell.h"

#include "zev2.h"

#include <utility>

namespace bridges {

void ordnepunkte(double& x1, double& y1, double& x2, double& y2) {
    // Both coordinates swap together, so the segment stays the same. A level bridge from (10, 5)
    // to (20, 5) becomes (20, 5) to (10, 5).
    if (y2 < y1 || (y2 == y1 && x2 > x1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}

void ordnestege(Stegeditor& e) {
    for (int32_t i = 0; i < e.steganzahl; ++i) {
        Steg& s = e.haltestege[i];
        ordnepunkte(s.x1, s.y1, s.x2, s.y2);
    }
}

Weltpunkt inWelt(const Stegeditor& e, double px, double py) {
    // A copy, because ersatz1 takes the window limits by pointer while the editor is const here.
    Sichtfenster f = e.sichtfenster;
    Weltpunkt w;
    ersatz1(&px, &py, &w.x, &w.y, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
    return w;
}

void inBild(const Stegeditor& e, double wx, double wy, double& px, double& py) {
    Sichtfenster f = e.sichtfenster;
    ersatz2(&px, &py, &wx, &wy, &f.xmin, &f.xmax, &f.ymin, &f.ymax);
}

} // namespace bridges
