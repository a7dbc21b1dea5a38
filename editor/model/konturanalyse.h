// Contour analysis: chains every line and arc of the drawing into contours, numbers the contours,
// rebuilds the order list in walking order and turns lines head to tail.
#pragma once

#include "bogenspeicher.h"
#include "elementtabelle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace editormodel {

// Runs the whole analysis on the model. Open chains are walked first, from the open ends that the
// open-contour search lists; the remaining (closed) contours follow, each seeded by its lowest arc,
// else its lowest line. Leaves the marked-point list empty.
void konturanalyse(Modell& m);

// The element end nearest to (px, py), lines before arcs, lower index and start first on equal
// distances. art: 1 line, 2 arc (unchanged when nothing lies within 1000000); index set to 0 on
// entry; seite: 1 start, 2 end; (ex, ey) the other end of the element found.
void suchnext(const Elementtabelle& t, double px, double py, double& ex, double& ey, int16_t& art,
              int32_t& index, int16_t& seite);

// The contour analysis of a caller that runs it again and again, often on the very table its
// previous run left (the merging of overlapping objects). When no end of that table lies open and
// every end meets exactly one end of another element within the chain tolerance (the ends pair
// off), every step of the walk has one candidate only: a second run takes the same seeds and the
// same steps, finds every line already pointing along its chain and changes nothing. Such a table
// is kept; while the table is still the same, a run only empties the marked-point list (and shows
// no progress). The first run, and every run after one whose ends paired off, first tries to pair
// the ends and then walks along the partners without grouping the ends by place. After a run whose
// ends paired off, the next one pairs only the ends that changed since (see konturanalyse.cpp). Ends
// that pair off but at a few places, none open, are walked without grouping too, and tried again
// next run, but such a table is not kept.
class Paarstand;
class Wiederholteanalyse {
  public:
    Wiederholteanalyse();
    ~Wiederholteanalyse();
    Wiederholteanalyse(const Wiederholteanalyse&) = delete;
    Wiederholteanalyse& operator=(const Wiederholteanalyse&) = delete;
    void laufe(Modell& m);
    // The ends of the arcs the runs met, for other steps of the same caller.
    Bogenspeicher& bogenspeicher() { return bogenspeicher_; }

  private:
    bool unveraendert(const Elementtabelle& t) const;
    bool bytegleich(const Elementtabelle& t) const;
    void bilde(const Elementtabelle& t);

    bool gelaufen_ = false;
    bool fest_ = false;
    // The last run walked ends that paired off but at a few places: the next run tries that again.
    bool ausnahmen_ = false;
    // While a run on the table the last run left would change nothing: a copy of a table with the
    // values, contour numbers and order list of that table (the table itself, or a later one
    // found to have them).
    std::vector<Linie> linien_;
    std::vector<Bogen> boegen_;
    std::vector<int32_t> reihenfolge_;
    Bogenspeicher bogenspeicher_;
    // The ends of the table the last run left and their partners, while they paired off.
    std::unique_ptr<Paarstand> paarstand_;
};

// Contour numbers are 16-bit: chains beyond 32767 all carry 32767.
constexpr int16_t hoechstekontur = 32767;

} // namespace editormodel
