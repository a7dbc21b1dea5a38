// Library fillets of single marked corners: every selected corner is rounded in place by the fillet
// routine of its pair (arc-line and arc-arc through the geometry library's rounding routines, two
// lines through zev2's line fillet). A corner rounded here gets wahl 0; one that fails keeps wahl 1
// and its elements as they were. No Qt.
#pragma once

#include "eckenverfolgung.h"
#include "elementtabelle.h"
#include "geomlibladen.h"

#include <cstdint>

namespace rounding {

// The settings the pass reads and writes.
struct Bibliothekseinstellung {
    double rundradius = 0.15;    // fillet radius (model units)
    double eckwinkeltol = 0.1;   // corner-search angle tolerance, degrees: set to 0.1 by the pass
    int16_t markeranzeige = 0;   // set to 0 by the pass
};

// Rounds every corner with wahl 1 whose references are both in order form. `routinen` are the
// rounding routines (the library's by default; tests hand in fakes).
void rundecken(editormodel::Modell& m, Bibliothekseinstellung& e,
               const geomlib::Rundungsroutinen* routinen = nullptr);

// The boxes of the table's elements in a grid, for the test of new fillets against the drawing.
editorops::Boxraster elementraster(const editormodel::Elementtabelle& t);

// The same for entry k alone: what rundecken does when k is the only selected entry. `raster` (when
// given) is the elementraster of the table that the caller keeps over several calls; it is kept up
// to date.
void rundecke(editormodel::Modell& m, Bibliothekseinstellung& e, int32_t k,
              const geomlib::Rundungsroutinen* routinen = nullptr, editorops::Boxraster* raster = nullptr);

// Single fillets at the corner point (x, y); fehler 0 rounded, 1 not (nothing written). rr may be
// changed by the routine. A fillet is taken only when it replaces the junction at (x, y): the ends of
// both elements there are trimmed and their far ends stay; and only when it meets no element of the
// table but at its ends (`raster`: the elementraster of the table).
void rundkl(editormodel::Elementtabelle& t, int32_t linie, int32_t bogen, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen, double x, double y, const editorops::Boxraster& raster);
void rundkk(editormodel::Elementtabelle& t, int32_t bogenA, int32_t bogenB, double& rr, int16_t& fehler,
            const geomlib::Rundungsroutinen& routinen, double x, double y, const editorops::Boxraster& raster);
void rundll(editormodel::Elementtabelle& t, int32_t linieA, int32_t linieB, double& rr, int16_t& fehler, double x,
            double y, const editorops::Boxraster& raster);

} // namespace rounding
