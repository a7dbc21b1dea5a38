// Lettering intake pipeline: turns the lettering handed over by the layout program into finished
// contours in millimetres (final size, smoothing of transitions, stencil apertures along the bridges,
// merging of overlapping characters, joins, gap closing, automatic rounding, open-contour check).
// No Qt.
#pragma once

#include "elementtabelle.h"
#include "objektwahl.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace editorintake {

// Limits of the transition passes, set by the pipeline before each of them.
struct Glattgrenzen {
    double glattmin = 0;
    double glattmax = 0;
    double glattgrenze = 0;
    double glatttol = 0;
};

// The clean-up, join and rounding passes the pipeline runs, in its order. Each one left empty is
// skipped: the geometry stays as it is.
struct Intakeschritte {
    std::function<void(editormodel::Modell&)> flachbogen;
    std::function<void(editormodel::Modell&)> bogenglaetten;
    std::function<void(editormodel::Modell&, double toleranz)> korrigiereuebergang;
    std::function<void(editormodel::Modell&, const Glattgrenzen&)> glattbb;
    std::function<void(editormodel::Modell&, const Glattgrenzen&)> glattlb;
    std::function<void(editormodel::Modell&, const Glattgrenzen&)> glattbb2;
    std::function<void(editormodel::Modell&, const Glattgrenzen&)> glattbl;
    std::function<void(editormodel::Modell&)> killkurz;
    std::function<void(editormodel::Modell&, double faktor)> linienjoin;
    std::function<void(editormodel::Modell&, editorops::Objektwahl&, int16_t ohneteilung)> bogenjoin;
    std::function<void(editormodel::Modell&)> endenpass;
    std::function<void(editormodel::Modell&)> schliessluecken2;
    std::function<void(editormodel::Modell&)> autorunden;
};

// The whole pipeline on the lettering the take-over has just read (`ordner`: the work-file folder,
// for the bridge width of c3.dat). Settings it changes on its way (bezugslaenge, c3faktor,
// massfaktor, the radius limits) have their former values again whenever it ends; a step that fails
// with an exception leaves the element table empty (the lettering is dropped) and shows
// "Schrift konnte nicht übernommen werden !".
void verarbeite(editormodel::Modell& m, const std::filesystem::path& ordner, const Intakeschritte& schritte = {});

} // namespace editorintake
