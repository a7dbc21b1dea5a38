// Arc ends kept from one look at a table to the next: a caller that goes over nearly the same arcs
// again and again (the merging of overlapping objects unites one pair after another) computes the
// ends of an arc only when it meets that arc for the first time.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <vector>

namespace editormodel {

// The ends that bogenanfang and bogenende give for an arc, found by the arc's centre, radius and
// angles compared bit for bit: an arc met again gets the very values computed for it before. An arc
// not asked for during a whole generation of entries is forgotten.
class Bogenendenspeicher {
  public:
    struct Enden {
        double sx, sy, ex, ey;
    };
    Enden enden(const Bogen& b);

  private:
    struct Eintrag {
        uint64_t schluessel[5];
        Enden enden;
        bool belegt;
    };
    // Open addressing, at most half full; `jetzt_` holds the arcs asked for since the last change of
    // generation, `alt_` those of the generation before.
    struct Tabelle {
        std::vector<Eintrag> eintraege;
        std::size_t anzahl = 0;
        const Eintrag* finde(const uint64_t (&s)[5], uint64_t h) const;
        Eintrag& platz(const uint64_t (&s)[5], uint64_t h);
    };
    void wachse();

    Tabelle jetzt_, alt_;
};

} // namespace editormodel
