// What is computed of an arc, kept from one look at a table to the next: a caller that goes over
// nearly the same arcs again and again (the merging of overlapping objects unites one pair after
// another) computes an arc's ends and extents only when it meets that arc for the first time.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <vector>

namespace editormodel {

// The ends that bogenanfang and bogenende give for an arc, and the extents that bogenbox gives for
// its stored angles in radians, found by the arc's centre, radius and angles compared bit for bit:
// an arc met again gets the very values computed for it before. An arc not asked for during a
// whole generation of entries is forgotten.
class Bogenspeicher {
  public:
    struct Enden {
        double sx, sy, ex, ey;
    };
    struct Box {
        double xmin, ymin, xmax, ymax;
    };
    Enden enden(const Bogen& b);
    Box box(const Bogen& b);

  private:
    struct Eintrag {
        uint64_t schluessel[5];
        Enden enden;
        Box box;
        bool belegt, mitenden, mitbox;
    };
    // Open addressing, at most half full; `jetzt_` holds the arcs asked for since the last change of
    // generation, `alt_` those of the generation before.
    struct Tabelle {
        std::vector<Eintrag> eintraege;
        std::size_t anzahl = 0;
        Eintrag* finde(const uint64_t (&s)[5], uint64_t h);
        Eintrag& platz(const uint64_t (&s)[5], uint64_t h);
    };
    Eintrag& eintrag(const Bogen& b);
    void wachse();

    Tabelle jetzt_, alt_;
};

} // namespace editormodel
