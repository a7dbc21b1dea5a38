// Deletion of every element of one contour or of one object.
#include "objektloeschen.h"

#include "endenschieben.h"

#include <vector>

namespace editorwindow::befehle {

using namespace editormodel;

namespace {

// Deletes every element that `trifft` selects in one pass; the table ends as if they had been
// deleted one by one from the front of the order list.
template <class Linientest, class Bogentest>
void loeschewenn(Elementtabelle &t, Linientest linietrifft, Bogentest bogentrifft) {
    std::vector<char> linien(static_cast<size_t>(t.linienanzahl)), boegen(static_cast<size_t>(t.boegenanzahl));
    bool etwas = false;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (linietrifft(t.linien[i]))
            linien[static_cast<size_t>(i)] = 1, etwas = true;
    for (int32_t i = 0; i < t.boegenanzahl; ++i)
        if (bogentrifft(t.boegen[i]))
            boegen[static_cast<size_t>(i)] = 1, etwas = true;
    if (etwas)
        editorops::loeschemarkierte(t, linien, boegen);
}

} // namespace

void killkontur(Elementtabelle &t, int16_t nc) {
    loeschewenn(
        t, [nc](const Linie &l) { return l.kontur == nc; }, [nc](const Bogen &b) { return b.kontur == nc; });
}

void loescheobj(Elementtabelle &t, int16_t objekt1) {
    loeschewenn(
        t, [objekt1](const Linie &l) { return l.objekt == objekt1; },
        [objekt1](const Bogen &b) { return b.objekt == objekt1; });
}

int16_t objektvon(const Elementtabelle &t, int16_t art, int32_t index) {
    if (art == 1 && index >= 0 && index < t.linienanzahl)
        return t.linien[index].objekt;
    if (art == 2 && index >= 0 && index < t.boegenanzahl)
        return t.boegen[index].objekt;
    return -1;
}

} // namespace editorwindow::befehle
