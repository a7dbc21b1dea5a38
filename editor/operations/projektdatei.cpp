// Projects of the editor: save, open and add a drawing file in the work-file layout.
#include "projektdatei.h"

#include "arbeitsdatei.h"
#include "zeichnungmerken.h"

#include <algorithm>
#include <memory>

namespace editorops {

using namespace editormodel;

bool speicherprojekt(const Elementtabelle &t, const std::filesystem::path &pfad) {
    return schreibeworks(t, pfad);
}

bool oeffneprojekt(Modell &m, const std::filesystem::path &pfad) { return ladeworks(m, pfad); }

Hinzufuegen fuegeprojektein(Modell &m, const std::filesystem::path &pfad,
                           const std::function<void(const std::string &)> &prompt) {
    // The project is read on its own first, so that a damaged file leaves the drawing untouched.
    auto projekt = std::make_unique<Modell>(&m.ui());
    projekt->grenzen = m.grenzen;
    if (!ladeworks(*projekt, pfad))
        return Hinzufuegen::nichtgelesen;
    const Elementtabelle &p = projekt->tabelle;
    if (!platzfuer(m.tabelle, p.linienanzahl, p.boegenanzahl))
        return Hinzufuegen::zuviele;
    Merkspeicher &s = m.merkspeicher;
    std::copy_n(p.linien.begin(), p.linienanzahl, s.linien.begin());
    std::copy_n(p.boegen.begin(), p.boegenanzahl, s.boegen.begin());
    s.merklinien = p.linienanzahl;
    s.merkboegen = p.boegenanzahl;
    einfuegen(m, prompt);
    return Hinzufuegen::hinzugefuegt;
}

} // namespace editorops
