// Clean-up after merge and subtraction: duplicate lines and arcs within one object, and elements
// shorter than 0.001 bridged by their neighbours. Both treat the whole drawing. No Qt.
#pragma once

#include "bogenspeicher.h"
#include "elementtabelle.h"

#include <memory>

namespace editorops {

// Deletes the second copy of every line (ends within 0.0001, either way round) and of every arc (same
// ends within 0.001, arc on the other's circle within 0.01) of one object. At most (count - 2) lines
// and (count - 2) arcs go. The arcs' ends come from `speicher` when given (the same values). With
// `stand`, the state the search before it left there (on the table as it was then), only the copies
// of what changed since are looked for; the result is the same.
class Doppelstand;
void doppeltweg(editormodel::Modell& m, editormodel::Bogenspeicher* speicher = nullptr, Doppelstand* stand = nullptr);

// What a duplicate search leaves for the next one: the elements it left, by value.
class Doppelstand {
  public:
    Doppelstand();
    ~Doppelstand();
    Doppelstand(const Doppelstand&) = delete;
    Doppelstand& operator=(const Doppelstand&) = delete;
    class Teil;

  private:
    friend void doppeltweg(editormodel::Modell&, editormodel::Bogenspeicher*, Doppelstand*);
    std::unique_ptr<Teil> linien_, boegen_;
};

// Bridges every line and arc shorter than 0.001 by moving a neighbour's end over it, zeroes it, then
// deletes the small elements (killklein).
void killmini(editormodel::Modell& m);

} // namespace editorops
