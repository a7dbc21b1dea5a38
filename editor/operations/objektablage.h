// The object clipboard (copy and paste of whole objects) and the scaling of one object or of the
// whole drawing. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace editorops {

// Coordinates of the copied object's elements in order-list order; contour, object and work mark
// numbers are not kept.
struct Objektablage {
    std::vector<editormodel::Linie> linien;
    std::vector<editormodel::Bogen> boegen;
    int32_t ablagelinien() const { return static_cast<int32_t>(linien.size()); }
    int32_t ablageboegen() const { return static_cast<int32_t>(boegen.size()); }
};

// Object number of scaliereobj that stands for all elements.
constexpr int16_t alleobjekte = 32000;

// modus 0: copies object `objekt` into the clipboard. Any other modus pastes the clipboard: the
// pasted object goes to the origin and the drawing above it (einfuegen); `prompt` receives the
// prompt texts. A paste that the table cannot take changes nothing and answers false.
bool kopiereobj(editormodel::Modell &m, Objektablage &ablage, int16_t modus, int16_t objekt,
                const std::function<void(const std::string &)> &prompt);

// Scales the elements of object objektnr (all elements for 32000) about (x0, y0): points by sx in x
// and sy in y, arc radii by |sx|; angles stay.
void skaliereobj(editormodel::Modell &m, double sx, double sy, int16_t objektnr, double x0, double y0);

} // namespace editorops
