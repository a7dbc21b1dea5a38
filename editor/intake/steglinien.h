// Strip lines of a bridge and their hit points on the character outlines: the base line of the strip
// and its two edges, each ending on the two outlines the bridge connects. No Qt.
#pragma once

#include "elementtabelle.h"
#include "konturverfolgung.h"

#include <cstdint>

namespace editorintake {

// Base line of bridge `steg`: traces the outlines nearest to both bridge ends into listeA and listeB
// and finds the hits of the (shifted, extended) bridge line on them. fehler 1 on any failure. `raster`:
// the end grid of the table as it is now.
void stegschnitt(const editormodel::Modell& m, int32_t steg, Umrissliste& listeA, Umrissliste& listeB,
                 double& hax, double& hay, double& hbx, double& hby, int16_t& fehler,
                 const Endenraster& raster);

// One strip edge on the given outline lists (the caller sets the bridge record to the base hits and
// stegart to 1 or 2); searches again when the hits come out in reverse order. fehler 1 on failure.
void stegschnitt2(const editormodel::Modell& m, int32_t steg, const Umrissliste& listeA, const Umrissliste& listeB,
                  double& hax, double& hay, double& hbx, double& hby, int16_t& fehler);

// The intersection of E1-E2 with the listed outline nearest to the reference point R; gefunden 0 none,
// 1 on a line, 2 on an arc. In modus 1 points within 0.01 of the excluded point X are dropped.
void stegkantenschnitt(const editormodel::Elementtabelle& t, double e1x, double e1y, double e2x, double e2y,
                       const Umrissliste& liste, int16_t& gefunden, double& px, double& py, double rx, double ry,
                       int16_t modus, double xx, double xy);

// The element nearest to P (order-list order, strictly nearer wins).
void naechstelement(const editormodel::Elementtabelle& t, double px, double py, int16_t& gefunden, int32_t& ref);
// The same on the grid of `raster` (brought up to its table), looking only at the elements about P.
void naechstelement(const Endenraster& raster, double px, double py, int16_t& gefunden, int32_t& ref);

// Which of the points 1 and 2 lies on segment S (point 2 wins a tie when both do); ok 0 / 1.
void punktaufstrecke(double sx1, double sy1, double sx2, double sy2, double p1x, double p1y, double p2x,
                     double p2y, double& rx, double& ry, int16_t& ok);

// Moves P to the crossing of segment P-Q with the listed outline nearest to Q; P stays without one.
void konturtreffer(const editormodel::Elementtabelle& t, double& px, double& py, double qx, double qy,
                   const Umrissliste& liste);

} // namespace editorintake
