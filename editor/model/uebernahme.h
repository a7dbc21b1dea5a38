// Take-over of the lettering that the layout program hands back: the readers of workm.dat,
// workrl.dat, hl.dat, c3.dat and orgdim.dat, and the whole take-over `ladeeditor`.
// `ordner` is the work-file folder (<program folder>/workfiles).
#pragma once

#include "elementtabelle.h"

#include <filesystem>
#include <functional>

namespace editormodel {

// What the take-over calls in other parts of the editor: the validated th.dat reading (limits and
// rounding settings) and the intake pipeline. Either may be left empty.
struct Uebernahmedienste {
    std::function<void(Modell&)> ladeth;
    std::function<void(Modell&)> verarbeite;
};

// Connecting bars of workm.dat into the first-loaded set, then the contours of workrl.dat into the
// table and the view window fitted to them. On any error "Fehler ! Dateizugriff !" and false.
bool ladework(Modell& m, const std::filesystem::path& ordner);
// Bridge lines of hl.dat (at most 2001); on an error "Dateizugriff !" and false.
bool ladehl(Modell& m, const std::filesystem::path& ordner);
// c3faktor from line 1 of c3.dat (1.0 for 0); on an error "Dateizugriff !", c3faktor 1.0, false.
bool ladec3(Modell& m, const std::filesystem::path& ordner);
// stegbreite from line 3 of c3.dat; silent, keeps the old value on an error.
void ladestegbreite(Modell& m, const std::filesystem::path& ordner);
// einobjekt from line 1 of orgdim.dat; 0 on an error.
void holeorgdim(Modell& m, const std::filesystem::path& ordner);

// The whole take-over into an emptied model. False when one of its own steps failed (the take-over
// then ends without a message of its own).
bool ladeeditor(Modell& m, const std::filesystem::path& ordner, const Uebernahmedienste& dienste);

} // namespace editormodel
