// Projects of the editor: a drawing kept in a file of the user's choice, in the layout of the work
// file works.dat. Opening one replaces the drawing; adding one places it beside the drawing as the
// merge store's insertion does. No Qt.
#pragma once

#include "elementtabelle.h"

#include <filesystem>
#include <functional>
#include <string>

namespace editorops {

// Writes the drawing as a project; false when the file could not be written.
bool speicherprojekt(const editormodel::Elementtabelle &t, const std::filesystem::path &pfad);

// Replaces the drawing by the project. A file that cannot be read whole shows the work file's
// message and leaves the drawing as it was. True when a drawing was loaded.
bool oeffneprojekt(editormodel::Modell &m, const std::filesystem::path &pfad);

enum class Hinzufuegen {
    hinzugefuegt,
    nichtgelesen, // the file was missing, empty or damaged (its message has been shown)
    zuviele,      // the table has no room for the project beside the drawing
};

// Reads the project and merges it 5.0 above the drawing, centred over it (the drawing moves to the
// origin). Nothing changes unless the whole project can be added. `prompt` receives the texts of the
// prompt line.
Hinzufuegen fuegeprojektein(editormodel::Modell &m, const std::filesystem::path &pfad,
                           const std::function<void(const std::string &)> &prompt);

} // namespace editorops
