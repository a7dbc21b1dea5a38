// Outline tracing for the stencil apertures: the closed outline through one element found by matching
// element ends, the splitting of an outline at a point, and the cutting of an outline list down to the
// piece between two edge points. Outlines are found geometrically; contour numbers are not used. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <vector>

namespace editorintake {

// A list of element references (line index, or 100000 + arc index).
using Umrissliste = std::vector<int32_t>;

// Most elements a traced outline may hold.
constexpr int32_t maxumriss = 3000;

// Start and end point of an element reference.
// The meetings of the segment P -> Q with element `ref` (line, or arc with the table's degree factor):
// up to two points; ok[i] is 1 when point i lies on both.
void elementtreffer(const editormodel::Elementtabelle& t, int32_t ref, double px, double py, double qx, double qy,
                    double x[2], double y[2], int16_t ok[2]);
void elementanfang(const editormodel::Elementtabelle& t, int32_t ref, double& x, double& y);
void elementende(const editormodel::Elementtabelle& t, int32_t ref, double& x, double& y);

// Traces the closed outline through `start` into `liste` (emptied first), from the start point of the
// start element until its end point is reached again. fehler 0 when it closes, 1 when it stays open or
// exceeds 3000 entries.
void kontursuche(const editormodel::Elementtabelle& t, int32_t start, Umrissliste& liste, int16_t& fehler);

// The element ends of a table grouped by cells of the agreement tolerance, for several traces through
// a table. Built once; abgleich brings it up to the table after the table changed (elements changed in
// place, appended, removed), looking only at what changed, so that a whole stencil step can keep one.
class Endenraster {
  public:
    explicit Endenraster(const editormodel::Elementtabelle& t);
    // Brings the grid up to the table as it is now, whatever changed since it last saw it.
    void abgleich();
    // The table's elements with these marks were just removed by loeschemarkierte: the grid drops
    // them at once (abgleich would otherwise take every later order position for changed).
    void geloescht(const std::vector<char>& linien, const std::vector<char>& boegen);
    // The lowest order position whose element (not `ohne`) meets C at its start (seite 1) or end
    // (seite 2); -1 when none.
    int32_t suche(double cx, double cy, int32_t ohne, int16_t& seite) const;
    // How many element ends lie within `tol` (at most the agreement tolerance) of (x, y) in x and in y.
    int32_t endenbei(double x, double y, double tol) const;
    // Start and end of the element at order position p, as elementanfang and elementende give them.
    void enden(int32_t p, double& sx, double& sy, double& ex, double& ey) const;
    const editormodel::Elementtabelle& tabelle() const { return t_; }

  private:
    struct Zelle {
        int64_t x, y;
    };
    // What the grid knows of the element at one order position: the table's values it was taken from
    // (line ends, or centre, radius and angles), its ends, and the cells it is entered in (-1: none).
    struct Eintrag {
        int32_t ref = 0;
        double roh[5] = {0, 0, 0, 0, 0};
        double sx = 0, sy = 0, ex = 0, ey = 0;
        int32_t f1 = -1, f2 = -1;
    };
    static int64_t zelle(double v);
    static uint64_t streuwert(int64_t x, int64_t y);
    void baue();
    void lies(int32_t ref, double roh[5]) const;
    bool unveraendert(int32_t p) const;
    void nimmauf(int32_t p);
    void trageaus(int32_t p);
    // The number of cell (x, y); -1 when no end lies in it / a new number when none does yet.
    int32_t fach(int64_t x, int64_t y) const;
    int32_t fachfuer(int64_t x, int64_t y);
    bool trifft(int32_t p, double cx, double cy, int32_t ohne, int16_t& seite) const;

    const editormodel::Elementtabelle& t_;
    std::vector<Eintrag> eintraege_;
    std::vector<Zelle> zellen_;
    // Open addressing from a cell to its number (-1: empty slot).
    std::vector<int32_t> tafel_;
    uint64_t maske_ = 0;
    // The order positions with an end in each cell, ascending; an element whose ends share a cell is
    // entered there once.
    std::vector<std::vector<int32_t>> positionen_;
};

// kontursuche on the ends of `raster`'s table.
void kontursuche(const Endenraster& raster, int32_t start, Umrissliste& liste, int16_t& fehler);

// Makes (px, py) an element end: nothing when it already is one of a listed element's ends, else the
// first listed element passing through it is split and the rest appended to table and list. fehler 0
// on success (and when the point is already an end), 1 when no listed element passes through it or
// the table is full.
void teilelement(editormodel::Elementtabelle& t, double px, double py, Umrissliste& liste, int16_t& fehler);

// Cuts the list down to the chain between the edge points A and B that holds the first listed element.
// fehler 1 when the chain does not reach both points; the list is then unchanged.
void konturstueck(const editormodel::Elementtabelle& t, double ax, double ay, double bx, double by,
                  Umrissliste& liste, int16_t& fehler);

} // namespace editorintake
