// Inside/outside classification of the elements of one of two picked objects against the other: the
// middle of every element casts three rays and counts their crossings with the other object. No Qt.
#pragma once

#include "elementtabelle.h"
#include "objektwahl.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace editorops {

class Strahlziele;

// Whether points lie inside one object by the rays of the classification: at least two of the three
// rays cross its elements (all of them, whatever their marks) an odd number of times. Built for the
// table as it is; the table must not change while it is used.
class Objektinneres {
  public:
    Objektinneres(const editormodel::Elementtabelle& t, int16_t objekt);
    ~Objektinneres();
    bool innen(double x, double y) const;

  private:
    std::unique_ptr<Strahlziele> ziele_;
};

// Marks every element of object objnr (objekt1 or objekt2 of wahl) whose mark is 0: 1 outside the
// other object, 2 inside it (at least two of the three rays cross it an odd number of times). Arcs
// with equal angles and lines of length 0 keep mark 0. Folds the stored angles of the arcs it
// classifies into [0, 360]. The other object's elements take part in the rays only while their mark
// is 0. With `gesetzt`, the references of the elements it marked are appended to it.
void innenaussen(editormodel::Modell& m, const Objektwahl& wahl, int16_t objnr,
                 std::vector<int32_t>* gesetzt = nullptr);
// The same for a caller that knows the elements of the two picked objects: `eigene` the references
// of every element of object objnr, `andere` those of every element of the other picked one (none
// when the two are one), each in the order of the order list.
void innenaussen(editormodel::Modell& m, const Objektwahl& wahl, int16_t objnr, const std::vector<int32_t>* eigene,
                 const std::vector<int32_t>* andere, std::vector<int32_t>* gesetzt);

// One ray, number raynr (1, 2 or 3), from (x, y) against the other object: ergebnis 1 when it crosses
// it an even number of times (outside), else 0; kreuzungen the number of crossings.
void strahltest(editormodel::Modell& m, const Objektwahl& wahl, double x, double y, int16_t objnr,
                int16_t& ergebnis, int16_t& kreuzungen, int16_t raynr);

} // namespace editorops
