// Rounding of the selected marked corners with one radius: a fillet is planned at every corner with
// wahl 1, the elements are split at its tangent points, the pieces between the corner and those points
// go, and the fillets come in. When the drawing has more open ends afterwards, everything is taken
// back from the snapshot the caller took. No Qt.
#pragma once

#include "eckenverfolgung.h"
#include "elementtabelle.h"

#include <cstdint>
#include <string>

namespace rounding {

// What the rounding asks of the rounding panel and the main window.
class Rundungsanzeige {
  public:
    virtual ~Rundungsanzeige() = default;
    // After a failure: the panel's result label emptied, its two other labels hidden, "Undo" disabled.
    virtual void fehlgeschlagen() {}
    // Repaint of the drawing box (paint 0) and refresh of the size boxes (getmima).
    virtual void neuzeichnen() {}
    virtual void groessenanzeige() {}
    // The marked corners read back from edge.dat and their markers drawn.
    virtual void ladeecken() {}
    virtual void zeigeecken() {}
    // The count labels: lines and arcs in the work-file number form.
    virtual void zaehler(const std::string& /*linien*/, const std::string& /*boegen*/) {}
};

struct Rundungsstand {
    Rundbogentabelle rundbogen = Rundbogentabelle(editormodel::eckenslots);
    double rundradius = 0.15;
    int16_t markeranzeige = 0;
};

inline constexpr const char* rundungsfehler = "Fehler bei Abrundung -  Versuchen Sie einen anderen Radius.";

// Rounds every selected corner with stand.rundradius. fehler 0 done, 1 failed (and undone); left as
// it is when no corner is selected.
void abrunden(editormodel::Modell& m, Rundungsstand& stand, int16_t& fehler, Rundungsanzeige& anzeige);

} // namespace rounding
