// Merge of two objects.
#include "verschmelzen.h"

#include "doppeltweg.h"
#include "innenaussen.h"
#include "konturanalyse.h"
#include "objektverknuepfung.h"
#include "schnittpunkte.h"
#include "undo.h"

#include "befehlsfehler.h"

#include <utility>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// The merge cuts both outlines at their crossings, finds the pieces of each object that lie inside
// the other, and rebuilds the table without them. Pieces are only flagged at first, in two vectors
// indexed like the table, and neuaufbau drops them in one go. Before that, the remaining pieces of
// both objects get one object number. Duplicates and tiny elements are cleared out before the
// final contour analysis, and mitgrenze wraps the whole run.
constexpr int schritte = 10;
const char* const name = "Verschmelzen";
const char* const abbruch = "Abbruch";

bool ablauf(Modell& m, Objektwahl& wahl) {
    EditorUi& ui = m.ui();
    Elementtabelle& t = m.tabelle;
    ui.setzeFensterAktiv(false);
    // The larger number goes to objekt1, since its elements are later relabelled to objekt2:
    // objects 2 and 5 become object 2.
    if (wahl.objekt2 > wahl.objekt1)
        std::swap(wahl.objekt1, wahl.objekt2);
    if (!boxenueberlappen(t, wahl.objekt1, wahl.objekt2)) {
        ui.setzeFensterAktiv(true);
        ui.verbergeFortschritt();
        ui.meldung("Verschmelzen nicht möglich - Keine eindeutige Überschneidung !", abbruch, Symbol::kritisch);
        undoverwerfen(m);
        return false;
    }
    // A false answer is passed on as it is, with no message or restore from here.
    if (!schneideauf(m, wahl, name, schritte, abbruch))
        return false;

    ui.zeigeFortschritt(schritttext(name, 3, schritte));
    wahl.nurwahl = 0;
    // Sized after the cutting, which can change the counts. The indices must keep matching the
    // table until neuaufbau has read them.
    std::vector<char> linieweg(static_cast<std::size_t>(t.linienanzahl) + 1, 0);
    std::vector<char> bogenweg(static_cast<std::size_t>(t.boegenanzahl) + 1, 0);
    const auto markenweg = [&]() {
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            t.linien[i].marke = 0;
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            t.boegen[k].marke = 0;
    };
    bool innen = false;
    // Removes nothing yet: it turns mark 2 into flags that add up over both passes, so the marks
    // can be cleared for the second object.
    const auto innenloeschen = [&]() {
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            if (t.linien[i].marke == 2)
                linieweg[i] = 1, innen = true;
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            if (t.boegen[k].marke == 2)
                bogenweg[k] = 1, innen = true;
    };
    markenweg();
    innenaussen(m, wahl, wahl.objekt1);

    ui.zeigeFortschritt(schritttext(name, 4, schritte));
    innenloeschen();
    markenweg();
    innenaussen(m, wahl, wahl.objekt2);

    ui.zeigeFortschritt(schritttext(name, 5, schritte));
    innenloeschen();
    // An edge shared from opposite sides lies inside the union as well.
    if (gemeinsamekanten(t, wahl.objekt1, wahl.objekt2, linieweg, bogenweg))
        innen = true;
    if (!innen) {
        zurueck(m, "Verschmelzen nicht möglich !", abbruch);
        return false;
    }

    ui.zeigeFortschritt(schritttext(name, 6, schritte));

    ui.zeigeFortschritt(schritttext(name, 7, schritte));
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (t.linien[i].objekt == wahl.objekt1)
            t.linien[i].objekt = wahl.objekt2;
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if (t.boegen[k].objekt == wahl.objekt1)
            t.boegen[k].objekt = wahl.objekt2;

    ui.zeigeFortschritt(schritttext(name, 8, schritte));
    neuaufbau(m, linieweg, bogenweg);
    quenzel::pruefpunkt("verschmelzen");

    ui.zeigeFortschritt(schritttext(name, 9, schritte));
    doppeltweg(m);
    m.massfaktor = 1.0;
    wahl.nurwahl = 0;
    // Counted after doppeltweg, so dropped duplicates alone do not bring up the message about
    // deleted elements.
    const int32_t linien = t.linienanzahl, boegen = t.boegenanzahl;
    killmini(m);

    ui.zeigeFortschritt(schritttext(name, 10, schritte));
    wahl.objekt2 = -1;
    konturanalyse(m);
    ui.verbergeFortschritt();
    ui.setzeFensterAktiv(true);
    if (t.linienanzahl != linien || t.boegenanzahl != boegen)
        ui.meldung("Element(e) < 0.001 gelöscht - Kontur verbunden", "Hinweis", Symbol::information);
    ui.zeigeAnzahl(t.linienanzahl, t.boegenanzahl);
    return true;
}

} // namespace

bool verschmelzen(Modell& m, Objektwahl& wahl) {
    return mitgrenze(m, name, [&] { return ablauf(m, wahl); });
}

} // namespace editorops
