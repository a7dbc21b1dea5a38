// Lettering intake pipeline: turns the lettering handed over by the layout program into finished
// contours in millimetres (final size, smoothing of transitions, stencil apertures along the bridges,
// merging of overlapping characters, joins, gap closing, automatic rounding, open-contour check).
// No Qt.
#pragma once

#include "elementtabelle.h"
#include "bogenglaetten.h"
#include "glaetten.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "schablone.h"
#include "uebergang.h"
#include "verbinden.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace editorintake {

// The pipeline's automatic rounding: reads thl3x.dat from `ordner` (its defaults when the file is
// missing or bad) and rounds the slight kinks; the corner search shows its progress in Label16.
void autorundenintake(editormodel::Modell& m, const std::filesystem::path& ordner);

// The clean-up, join and rounding passes the pipeline runs, in its order. Each one is the real pass
// unless a caller puts another in its place (the tests make one fail on purpose).
struct Intakeschritte {
    std::function<void(editormodel::Modell&)> flachbogen = editorops::flachbogen;
    std::function<void(editormodel::Modell&)> bogenglaetten = editorops::bogenglaetten;
    std::function<void(editormodel::Modell&, double toleranz)> korrigiereuebergang = editorops::korrigiereuebergang;
    // The four transition passes of one take-over hand their grid of arc ends on through `ablage`.
    using Glattpass = std::function<void(editormodel::Modell&, const rounding::Glattwerte&, rounding::Bogenablage*)>;
    Glattpass glattbb = [](editormodel::Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* ablage) {
        rounding::glattbb(m, g, nullptr, ablage);
    };
    Glattpass glattlb = [](editormodel::Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* ablage) {
        rounding::glattlb(m, g, nullptr, ablage);
    };
    Glattpass glattbb2 = [](editormodel::Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* ablage) {
        rounding::glattbb2(m, g, nullptr, ablage);
    };
    Glattpass glattbl = [](editormodel::Modell& m, const rounding::Glattwerte& g, rounding::Bogenablage* ablage) {
        rounding::glattbl(m, g, nullptr, ablage);
    };
    std::function<void(editormodel::Modell&)> killkurz = editorops::killkurz;
    std::function<void(editormodel::Modell&)> schablone = editorintake::schablone;
    std::function<void(editormodel::Modell&, double faktor)> linienjoin = editorops::linienjoin;
    std::function<void(editormodel::Modell&, int16_t ohneteilung, int16_t nurwahl)> bogenjoin = editorops::bogenjoin;
    std::function<void(editormodel::Modell&)> endenpass = editorops::endenpass;
    std::function<void(editormodel::Modell&)> schliessluecken2 = editorops::schliessluecken2;
    // Automatic rounding with the corner tolerance and radius of thl3x.dat in the work-file folder.
    std::function<void(editormodel::Modell&, const std::filesystem::path& ordner)> autorunden = autorundenintake;
};

// The whole pipeline on the lettering the take-over has just read (`ordner`: the work-file folder,
// for the bridge width of c3.dat). Settings it changes on its way (bezugslaenge, c3faktor,
// massfaktor, the radius limits) have their former values again whenever it ends; a step that fails
// with an exception leaves the element table empty (the lettering is dropped) and shows
// "Schrift konnte nicht übernommen werden !".
void verarbeite(editormodel::Modell& m, const std::filesystem::path& ordner, const Intakeschritte& schritte = {});

} // namespace editorintake
