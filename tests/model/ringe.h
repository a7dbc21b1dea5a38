// Test drawings built without the test framework (the benchmark uses them too): single elements, and
// many rings of alternating lines and arcs in a shuffled table.
#pragma once

#include "elementtabelle.h"

namespace modelltest {

// One element, built field by field.
editormodel::Linie linie(double x1, double y1, double x2, double y2, int16_t objekt = 1);
editormodel::Bogen bogen(double mx, double my, double r, double a1, double a2, int16_t objekt = 1);

// `konturen` closed rings of `elemente` elements (lines and arcs in turn), the last ring two shorter
// so that 2000 x 100 gives 99999 of each kind; stored in a shuffled order with lines turned at
// random. With `luecken` one element of every ring is left out (open chains).
void ringzeichnung(editormodel::Elementtabelle& t, int konturen, int elemente, unsigned saat,
                   bool luecken = false);

// Every end at one point (x, y): `linien` lines of length 0 and `boegen` arcs of radius 0.
void punktzeichnung(editormodel::Elementtabelle& t, int linien, int boegen, double x = 0, double y = 0);
// A star: `linien` lines of length 10 from the centre (0, 0) outwards, stored alternately outwards
// and inwards, so that half of them meet the centre with their start and half with their end.
void sternzeichnung(editormodel::Elementtabelle& t, int linien);

// Many ends at a few points: 1 to 3 hubs (among them 0 and -0, and hubs closer together than the
// chain tolerance) with lines between hubs, lines of length 0, arcs of radius 0, rays out to single
// ends, arcs whose computed ends lie next to a hub, ends nudged by amounts around the tolerances;
// 10 to 300 elements in both orientations.
void haufenknaeuel(editormodel::Elementtabelle& t, unsigned saat);

// Crowded ends: a comb of lines whose ends lie a little apart along x (hundreds of different ends
// within the chain tolerance), and a cloud of ends a millionth apart with rays leaving it.
void kammzeichnung(editormodel::Elementtabelle& t, unsigned saat);

} // namespace modelltest
