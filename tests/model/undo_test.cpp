// Undo history: slot cycling, the save on the first step back, clamping, the wipe after an undo.
#include "undo.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace editormodel;
using namespace modelltest;

namespace {

// Drawing number n: n + 1 lines, the first one starting at x = n, and one arc.
void zeichne(Elementtabelle& t, int n) {
    // Only the counts are reset; the old entries stay in the arrays and haenge writes over them
    // from the front. EmptyAndSmallerDrawingsRestore relies on these leftovers.
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
    for (int i = 0; i <= n; ++i)
        haenge(t, linie(n, i, n + 1, i));
    // Appended last, so the arc's order entry comes right after the n + 1 lines, at index n + 1,
    // where zeichnung looks for it.
    haenge(t, bogen(n, 0, 1, 0, 90));
}

// Reads the number back from the first line's x and checks that counts and order fit it, so a
// mixture of two drawings is noticed. It needs a drawing made by zeichne: with no lines, linien[0]
// may be a leftover.
int zeichnung(const Elementtabelle& t) {
    const int n = static_cast<int>(t.linien[0].x1);
    EXPECT_EQ(t.linienanzahl, n + 1);
    EXPECT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(t.reihenfolge[n + 1], 100000);
    return n;
}

// Entries count from 1, the newest snapshot first; each holds a slot number, with 0 for none.
// Entry 0 is left out.
std::array<int16_t, 5> schritte(const Undohistorie& u) {
    return {u.undoschritt[1], u.undoschritt[2], u.undoschritt[3], u.undoschritt[4], u.undoschritt[5]};
}

enum class Aktion { sichern, zurueck, vor };

} // namespace

TEST(Undo, HistoryFollowsTheBookkeepingTable) {
    const int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;
    // One action with the state expected after it. The edit in bearbeitet is made after the
    // checks, so it is what the next row's action finds.
    struct Zeile {
        Aktion aktion;
        int slot;  // slot written (0: none)
        std::array<int16_t, 5> schritt;
        int16_t anzahl, position;
        int danach;       // drawing shown afterwards
        int bearbeitet;   // the edit that follows (-1: none)
    };
    // Four slots in turn: the fifth save goes to slot 1 again and A is lost. The first step back
    // saves F in slot 2, over B, and so shows entry 2, which is slot 1 with E. Two more steps
    // reach C, where it stops; forward stops at F. A save after that starts the history anew with
    // one entry.
    const std::vector<Zeile> tabelle = {
        {Aktion::sichern, 1, {1, 0, 0, 0, 0}, 1, 0, A, B},
        {Aktion::sichern, 2, {2, 1, 0, 0, 0}, 2, 0, B, C},
        {Aktion::sichern, 3, {3, 2, 1, 0, 0}, 3, 0, C, D},
        {Aktion::sichern, 4, {4, 3, 2, 1, 0}, 4, 0, D, E},
        {Aktion::sichern, 1, {1, 4, 3, 2, 1}, 4, 0, E, F},
        {Aktion::zurueck, 2, {2, 1, 4, 3, 2}, 4, 2, E, -1},
        {Aktion::zurueck, 0, {2, 1, 4, 3, 2}, 4, 3, D, -1},
        {Aktion::zurueck, 0, {2, 1, 4, 3, 2}, 4, 4, C, -1},
        {Aktion::zurueck, 0, {2, 1, 4, 3, 2}, 4, 4, C, -1},
        {Aktion::vor, 0, {2, 1, 4, 3, 2}, 4, 3, D, -1},
        {Aktion::vor, 0, {2, 1, 4, 3, 2}, 4, 2, E, -1},
        {Aktion::vor, 0, {2, 1, 4, 3, 2}, 4, 1, F, -1},
        {Aktion::vor, 0, {2, 1, 4, 3, 2}, 4, 1, F, -1},
        {Aktion::sichern, 1, {1, 0, 0, 0, 0}, 1, 0, F, 6},
    };
    Modell m;
    zeichne(m.tabelle, A);
    for (std::size_t z = 0; z < tabelle.size(); ++z) {
        const Zeile& r = tabelle[z];
        SCOPED_TRACE("row " + std::to_string(z + 1));
        // Taken before the action, since both a save and the first step back store the drawing as
        // it stands at that moment.
        const int vorher = zeichnung(m.tabelle);
        switch (r.aktion) {
        case Aktion::sichern:
            undosave(m);
            break;
        case Aktion::zurueck:
            undoback(m);
            break;
        case Aktion::vor:
            undorestore(m);
            break;
        }
        EXPECT_EQ(schritte(m.undo), r.schritt);
        EXPECT_EQ(m.undo.undoanzahl, r.anzahl);
        EXPECT_EQ(m.undo.undoposition, r.position);
        EXPECT_EQ(zeichnung(m.tabelle), r.danach);
        if (r.slot != 0) {
            // Slot numbers start at 1, the array at 0.
            EXPECT_EQ(m.undo.slot[r.slot - 1].linien[0].x1, vorher);
        }
        if (r.bearbeitet >= 0)
            zeichne(m.tabelle, r.bearbeitet);
    }
}

TEST(Undo, OneEditBackAndForward) {
    Modell m;
    zeichne(m.tabelle, 3);
    undosave(m);
    zeichne(m.tabelle, 7);
    // Drawing 7 was never saved by the test; the step forward finds it only because this first
    // step back stores it.
    undoback(m);
    EXPECT_EQ(zeichnung(m.tabelle), 3);
    undorestore(m);
    EXPECT_EQ(zeichnung(m.tabelle), 7);
}

TEST(Undo, StepBackOnAnEmptyHistorySavesAndClamps) {
    Protokoll p;
    Modell m(&p);
    zeichne(m.tabelle, 2);
    undoreset(m);
    EXPECT_EQ(p.ereignisse, (std::vector<std::string>{"redo:aus", "undo:aus"}));
    p.ereignisse.clear();
    // With nothing saved, the step back first stores drawing 2 itself, making one entry. Position
    // 2 does not exist, so it is held at 1 and the same drawing comes back. Redo is not switched
    // on, as there is nothing to go forward to.
    undoback(m);
    EXPECT_EQ(zeichnung(m.tabelle), 2);
    EXPECT_EQ(m.undo.undoanzahl, 1);
    EXPECT_EQ(m.undo.undoposition, 1);
    EXPECT_EQ(p.ereignisse, std::vector<std::string>{"undo:an"});
}

TEST(Undo, EmptyAndSmallerDrawingsRestore) {
    Modell m;
    // A snapshot of an empty drawing is a full entry: going back to it must set both counts to 0.
    undosave(m);
    zeichne(m.tabelle, 4);
    undoback(m);
    EXPECT_EQ(m.tabelle.linienanzahl, 0);
    EXPECT_EQ(m.tabelle.boegenanzahl, 0);
    // The entries behind the restored counts keep what they held.
    EXPECT_EQ(m.tabelle.linien[3].x1, 4);

    Modell n;
    zeichne(n.tabelle, 1);
    undosave(n);
    zeichne(n.tabelle, 5);
    undoback(n);
    EXPECT_EQ(zeichnung(n.tabelle), 1);
    // Drawing 5 had six lines and drawing 1 has two, so entry 5 lies behind the restored count and
    // still starts at x = 5.
    EXPECT_EQ(n.tabelle.linien[5].x1, 5);
}

TEST(Undo, ResetKeepsTheUsedFlag) {
    Modell m;
    zeichne(m.tabelle, 1);
    undosave(m);
    zeichne(m.tabelle, 2);
    // The step back sets undobenutzt, which the reset then leaves at 1.
    undoback(m);
    EXPECT_EQ(m.undo.undobenutzt, 1);
    undoreset(m);
    EXPECT_EQ(m.undo.undobenutzt, 1);
    // With the flag still set, the next step back does not save the drawing first.
    undoback(m);
    // Without that save there is no entry, so the position is held at 0 and the drawing stays 1.
    // On a history with the flag clear, the same call gives count 1 and position 1.
    EXPECT_EQ(m.undo.undoanzahl, 0);
    EXPECT_EQ(m.undo.undoposition, 0);
    EXPECT_EQ(zeichnung(m.tabelle), 1);
}

TEST(Undo, ARefusedEditTakesItsSnapshotBackAndLeavesTheHistory) {
    // Histories reached by a number of saves, then steps back: the refused edit (a snapshot, a change,
    // the snapshot taken back) must leave the drawing and every later step as without it.
    struct Fall {
        int sicherungen, zurueck;
    };
    // Chosen for the states a snapshot can spoil: no history, a partly filled one, all four slots
    // full, slots already reused, and positions after steps back, where a save wipes the history
    // and undoverwerfen has to bring it back.
    const std::vector<Fall> faelle = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {6, 0}, {4, 1}, {6, 2}, {2, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.sicherungen) + " saves, " + std::to_string(f.zurueck) + " back");
        // Both models go through the same steps; only mit gets the refused edit, so ohne shows
        // what the history should look like.
        Modell mit, ohne;
        const auto beide = [&](const std::function<void(Modell&)>& schritt) {
            schritt(mit);
            schritt(ohne);
        };
        beide([](Modell& m) { zeichne(m.tabelle, 0); });
        for (int s = 1; s <= f.sicherungen; ++s)
            beide([s](Modell& m) {
                undosave(m);
                zeichne(m.tabelle, s);
            });
        for (int z = 0; z < f.zurueck; ++z)
            beide([](Modell& m) { undoback(m); });

        const int vorher = zeichnung(mit.tabelle);
        // Drawing 9 is not used in any history here, so it would be recognised if it stayed in the
        // table or turned up in a slot.
        undosave(mit);
        zeichne(mit.tabelle, 9);
        undoverwerfen(mit);
        EXPECT_EQ(zeichnung(mit.tabelle), vorher);
        EXPECT_EQ(schritte(mit.undo), schritte(ohne.undo));
        EXPECT_EQ(mit.undo.undoanzahl, ohne.undo.undoanzahl);
        EXPECT_EQ(mit.undo.undoposition, ohne.undo.undoposition);
        // The flag decides whether the next step back saves first; a wrong value would shift every
        // later step.
        EXPECT_EQ(mit.undo.undobenutzt, ohne.undo.undobenutzt);
        // Back to the end of the history and forward again, step by step alike.
        for (int k = 0; k < 5; ++k) {
            beide([](Modell& m) { undoback(m); });
            EXPECT_EQ(zeichnung(mit.tabelle), zeichnung(ohne.tabelle)) << "back " << k;
        }
        for (int k = 0; k < 5; ++k) {
            beide([](Modell& m) { undorestore(m); });
            EXPECT_EQ(zeichnung(mit.tabelle), zeichnung(ohne.tabelle)) << "forward " << k;
        }
    }
}
