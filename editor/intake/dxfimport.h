// The DXF import proper: the loader's result projo.con read into the element table beside the drawing
// the user has, with the checks and warnings of the import window, and the drawing written out as a
// DXF file. No Qt; the import window (dxfeingang) shows what `Importanzeige` is told.
//
// projo.con: line count L, arc count B; L records of 7 lines (x1, x2, y1, y2, three unused), B records
// of 8 lines (centre x, centre y, radius, start and end angle in degrees, three unused).
#pragma once

#include "elementtabelle.h"

#include <filesystem>
#include <string>

namespace editorintake {

// What the import window shows while the import runs. Indices are those of its label array Label1.
class Importanzeige {
  public:
    virtual ~Importanzeige() = default;
    // Label1(index) shown and redrawn at once.
    virtual void zeige(int /*index*/) {}
    // Label1(index) gets a new caption and is redrawn.
    virtual void beschrifte(int /*index*/, const std::string & /*text*/) {}
    // Message box with the title "Error" and the critical icon.
    virtual void fehler(const std::string & /*text*/) {}
    // The pause before projo.con is deleted.
    virtual void warte(double /*sekunden*/) {}
    // The prompt-line texts of the merge.
    virtual void status(const std::string & /*text*/) {}
};

// Label1 lines of the import window that the import shows.
enum Importzeile : int {
    zeilekleine = 1,
    zeileoffen = 2,
    zeileradiussuche = 3,
    zeileeinfuegen = 4,
    warnungoffen = 5,
    warnungkurz = 6,
    warnungentfernt = 7,
    warnungradius = 8,
};

struct Importausgang {
    // A warning line was shown: the window stays open until "Exit".
    bool warnung = false;
    // A failure ended the import early ("File access error !"): the window closes.
    bool abgebrochen = false;
    // The imported elements were placed beside the drawing. After a refusal or a failure they were
    // not, and the drawing is where it was.
    bool eingefuegt = false;
};

// Steps 2 to 15 of the import, after the loader has ended: the drawing set aside, projo.con read and
// checked, the imported elements placed beside the drawing. After a refusal or a failure the table
// holds the user's drawing again, once and unmoved.
Importausgang importiere(editormodel::Modell &m, const std::filesystem::path &projocon, Importanzeige &anzeige);

// Writes every counted line and arc of the table as a DXF file (R12 or R2000). False with a message.
bool schreibezeichnungdxf(const editormodel::Elementtabelle &t, const std::filesystem::path &datei, bool r12,
                          std::string &meldung);

} // namespace editorintake
