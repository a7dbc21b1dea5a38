// Plain forms of the repair passes, written straight from their rules (scans over the whole table,
// restarts after every change, deletions one at a time), to pin the fast passes against; and random
// drawings for the comparison.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace pflegetest {

using namespace editormodel;

void refschliessluecken(Modell& m, int16_t& geaendert);
void refendenpass(Modell& m);
void reflinienjoin(Modell& m, double faktor);
void refverbindelinien(Modell& m, int16_t nurwahl);
void refbogenjoin(Modell& m, int16_t nurwahl);
void refbogenglaetten(Modell& m);
void refkorrigiereuebergang(Modell& m, double t);

// Runs of collinear lines (some reversed, some kinked, some crossing points shared by three ends),
// circles cut into arcs, short lines at arc ends and small gaps; `n` pieces about.
void zufallszeichnung(Modell& m, uint32_t saat, int n);

} // namespace pflegetest
