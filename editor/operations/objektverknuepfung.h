// What merge and subtraction of two objects share: the progress and refusal texts in the window, the
// overlap test of the objects' extents, the search for edges of the one object lying on edges of the
// other, and the rebuild of the drawing without the deleted elements. No Qt.
#pragma once

#include "elementtabelle.h"
#include "innenaussen.h"
#include "objektwahl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editorops {

// The extents of the two objects overlap; boxes that merely touch count as overlapping.
bool boxenueberlappen(editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2);

// Every pair (i, j), i < j, of lines (arcs) of which one belongs to objekt1 and the other to objekt2
// and which lie on each other, in ascending order of i, then j. The visitor answers false to stop.
// Lines: ends within 0.001 in x and in y, either way round. Arcs: centres and radii within 0.05,
// start angles and end angles within 0.001 radians, modulo a full turn.
void deckungsgleichelinien(const editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2,
                           const std::function<bool(int32_t, int32_t)>& besuch);
void deckungsgleicheboegen(const editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2,
                           const std::function<bool(int32_t, int32_t)>& besuch);

// Of every edge the two objects share (coinciding lines and arcs as above, with their deletion marks
// in linieweg and bogenweg): both copies go when the objects lie on opposite sides of the edge, so
// that their union has no boundary there; one copy stays when they lie on the same side (of two kept
// copies the later one goes, of two deleted ones the later one stays; different marks stay). The
// sides are those of two points just off the middle of the edge, tested against each object's
// elements. True when some edge lost both copies.
bool gemeinsamekanten(const editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2,
                      std::vector<char>& linieweg, std::vector<char>& bogenweg);

// The sides of the edges two objects share, for pair searches of their own: each call answers for
// line (arc) i of one of the two objects whether the objects lie on opposite sides of it.
class Kantenseiten {
  public:
    Kantenseiten(const editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2);
    ~Kantenseiten();
    bool gegenueberlinie(int32_t i);
    bool gegenueberbogen(int32_t i);

  private:
    bool gegenueber(double mx, double my, double nx, double ny, double abstand);
    const editormodel::Elementtabelle& t_;
    int16_t objekt1_, objekt2_;
    std::unique_ptr<Objektinneres> innen1_, innen2_;
};

// The marks of one pair of coinciding copies by the rule of gemeinsamekanten.
void teilekante(bool gegenueber, char& frueher, char& spaeter);

// Two angles in degrees agree within `toleranz` radians, modulo a full turn (0 and 360 agree).
bool winkelnahe(double a, double b, double toleranz);

// Every arc of the two objects whose start and end angle are equal once folded into [0, 360] (a full
// circle of one arc, which no split would cut and no classification test) becomes two halves. False, with nothing
// changed, when the table has no room for the second halves.
bool halbierekreise(editormodel::Elementtabelle& t, int16_t objekt1, int16_t objekt2);

// The drawing rebuilt through the snapshot set in the order of the order list, without the lines
// whose four coordinates are 0 and the elements marked for deletion; work marks are not carried.
void neuaufbau(editormodel::Modell& m, const std::vector<char>& linieweg, const std::vector<char>& bogenweg);

// A refused merge or subtraction: the snapshot taken before it comes back and leaves the undo history
// as it was before it, the window is enabled again, the progress line hidden, and the message shown
// (critical icon).
void zurueck(editormodel::Modell& m, const std::string& text, const std::string& titel);

// Merge or subtraction (`ablauf`, its answer passed on) inside the command's boundary: a missing
// intersection library ("<name> nicht möglich - <reason> !") and any other failure (the unexpected-error
// text) take the snapshot back as zurueck does, with title "Error", and the answer is false.
bool mitgrenze(editormodel::Modell& m, const std::string& name, const std::function<bool()>& ablauf);

// Steps 1 and 2 of merge and subtraction: full circles of one arc halved, contour analysis, then the
// two objects intersected with each other and split at the points. On a full table the snapshot comes
// back with "<name> nicht möglich - Zu viele Elemente !" (title `titel`) and the answer is false.
bool schneideauf(editormodel::Modell& m, Objektwahl& wahl, const std::string& name, int schritte,
                 const std::string& titel);

// One step of a long operation: "<name>.......bitte warten...............>>> Schritt  n/von".
std::string schritttext(const std::string& name, int n, int von);

} // namespace editorops
