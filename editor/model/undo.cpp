// Undo history: four slots used in the cycle 1, 2, 3, 4, 1 ...; history step 1 is the newest.
#include "undo.h"

#include <algorithm>
#include <utility>

namespace editormodel {

namespace {

// Keeps copies of the element table in a ring of slots, with undoschritt translating a history
// step into a slot number. undosave writes the next slot and keeps the displaced state in
// vorstand, so undoverwerfen can take back that one save. The first undoback saves the current
// table as step 1 before loading step 2; undorestore walks back towards step 1. The next undosave
// after such a walk starts a new history.
void uebertragebuchung(const Undohistorie& von, Undohistorie& nach) {
    nach.undoletzter = von.undoletzter;
    std::copy(std::begin(von.undoschritt), std::end(von.undoschritt), std::begin(nach.undoschritt));
    std::copy(std::begin(von.undogueltig), std::end(von.undogueltig), std::begin(nach.undogueltig));
    nach.undoanzahl = von.undoanzahl;
    nach.undoposition = von.undoposition;
    nach.undobenutzt = von.undobenutzt;
}

} // namespace

void undoslot(Modell& m, int k) {
    const Elementtabelle& t = m.tabelle;
    Undoslot& s = m.undo.slot[k - 1];
    s.linienanzahl = t.linienanzahl;
    s.boegenanzahl = t.boegenanzahl;
    // One entry more than counted, so even an empty table leaves non-empty vectors; undoverwerfen
    // relies on this to recognise slots with data.
    s.linien.assign(t.linien.begin(), t.linien.begin() + t.linienanzahl + 1);
    s.boegen.assign(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl + 1);
    s.reihenfolge.assign(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl() + 1);
}

void undosave(Modell& m) {
    Undohistorie& u = m.undo;
    auto vorstand = std::make_unique<Undohistorie>();
    uebertragebuchung(u, *vorstand);
    if (u.undobenutzt == 1) {
        for (int k = 0; k < 4; ++k)
            std::swap(vorstand->slot[k], u.slot[k]);
        undoreset(m);
    } else {
        // undoletzter is 0 to 3 here and, as an index, names the slot about to be overwritten:
        // with 2, slot[2] is set aside and then refilled as slot number 3.
        std::swap(vorstand->slot[u.undoletzter], u.slot[u.undoletzter]);
    }
    u.undobenutzt = 0;
    u.undoposition = 0;
    ++u.undoletzter;
    undoslot(m, u.undoletzter);
    // Runs downwards so that each entry is copied before it is overwritten.
    for (int i = 5; i >= 1; --i) {
        u.undoschritt[i] = u.undoschritt[i - 1];
        u.undogueltig[i] = u.undogueltig[i - 1];
    }
    u.undoschritt[1] = u.undoletzter;
    u.undogueltig[1] = 1;
    if (u.undoletzter > 3)
        u.undoletzter = 0;
    int16_t anzahl = 0;
    for (int i = 1; i <= 5; ++i)
        if (u.undogueltig[i] == 1)
            ++anzahl;
    // After five saves the steps name slots 1, 4, 3, 2, 1. The fifth step points at overwritten
    // data, hence the cap.
    u.undoanzahl = std::min<int16_t>(anzahl, 4);
    m.ui().setzeUndo(true);
    u.vorstand = std::move(vorstand);
}

void undoverwerfen(Modell& m) {
    Undohistorie& u = m.undo;
    if (!u.vorstand)
        return;
    // The newest step must be loaded before the swap below replaces its slot.
    u.undoposition = 1;
    undolade(m);
    const std::unique_ptr<Undohistorie> vorstand = std::move(u.vorstand);
    // A slot the snapshot took holds data again only where the history before it had some.
    for (int k = 0; k < 4; ++k)
        if (!vorstand->slot[k].reihenfolge.empty())
            std::swap(vorstand->slot[k], u.slot[k]);
    uebertragebuchung(*vorstand, u);
    // During a walk, position 2 of 3 enables both directions, position 3 of 3 only redo.
    const bool zurueck = u.undobenutzt == 0 ? u.undoanzahl > 0 : u.undoposition < u.undoanzahl;
    const bool vor = u.undobenutzt == 1 && u.undoposition >= 2;
    m.ui().setzeUndo(zurueck);
    m.ui().setzeRedo(vor);
}

void undoback(Modell& m) {
    Undohistorie& u = m.undo;
    int16_t ziel = 0;
    if (u.undoposition == 0 && u.undobenutzt == 0) {
        undosave(m);
        u.undobenutzt = 1;
        ziel = 2;
    } else {
        ziel = static_cast<int16_t>(u.undoposition + 1);
    }
    // Drops the snapshot, including one undosave has just made, so undoverwerfen does nothing
    // after a step back.
    u.vorstand.reset();
    u.undoposition = ziel;
    if (ziel > u.undoanzahl) {
        u.undoposition = u.undoanzahl;
        return;
    }
    undolade(m);
}

void undorestore(Modell& m) {
    Undohistorie& u = m.undo;
    u.vorstand.reset();
    --u.undoposition;
    // Step 1 is the newest state, so the walk stops there and the table stays unchanged.
    if (u.undoposition < 1) {
        u.undoposition = 1;
        return;
    }
    undolade(m);
}

void undolade(Modell& m) {
    const Undohistorie& u = m.undo;
    if (u.undoposition < 1 || u.undoposition > 4)
        return;
    const int k = u.undoschritt[u.undoposition];
    if (k < 1 || k > 4)
        return;
    const Undoslot& s = u.slot[k - 1];
    // copy_n does not check its source; a slot shorter than its counts is rejected before the
    // table is touched.
    if (s.linien.size() < static_cast<std::size_t>(s.linienanzahl) ||
        s.boegen.size() < static_cast<std::size_t>(s.boegenanzahl) ||
        s.reihenfolge.size() < static_cast<std::size_t>(s.linienanzahl + s.boegenanzahl))
        return;
    Elementtabelle& t = m.tabelle;
    t.linienanzahl = s.linienanzahl;
    t.boegenanzahl = s.boegenanzahl;
    std::copy_n(s.linien.begin(), s.linienanzahl, t.linien.begin());
    std::copy_n(s.boegen.begin(), s.boegenanzahl, t.boegen.begin());
    std::copy_n(s.reihenfolge.begin(), s.linienanzahl + s.boegenanzahl, t.reihenfolge.begin());
}

void undoreset(Modell& m) {
    Undohistorie& u = m.undo;
    u.vorstand.reset();
    u.undoletzter = 0;
    u.undoposition = 0;
    // Zero names no slot, so undolade ignores these steps.
    std::fill(std::begin(u.undoschritt), std::end(u.undoschritt), int16_t{0});
    std::fill(std::begin(u.undogueltig), std::end(u.undogueltig), int16_t{0});
    u.undoanzahl = 0;
    m.ui().setzeRedo(false);
    m.ui().setzeUndo(false);
    for (Undoslot& s : u.slot) {
        s.linien.assign(1, Linie{});
        s.boegen.assign(1, Bogen{});
        s.reihenfolge.assign(1, 0);
    }
}

} // namespace editormodel
