// Subtraction of one object from another.
#include "subtraktion.h"

#include "doppeltweg.h"
#include "innenaussen.h"
#include "konturanalyse.h"
#include "objektverknuepfung.h"
#include "schnittpunkte.h"
#include "undo.h"

#include "befehlsfehler.h"

#include <algorithm>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Total shown with every step. ablauf itself announces steps 3 to 9 and hands the same total to
// schneideauf.
constexpr int schritte = 9;
const char* const name = "Subtraktion";
const char* const abbruch = "Abbruch";

bool ablauf(Modell& m, Objektwahl& wahl) {
    EditorUi& ui = m.ui();
    Elementtabelle& t = m.tabelle;
    ui.setzeFensterAktiv(false);
    // Tested before schneideauf and the marking passes, so a refusal here comes before the edges
    // are worked on.
    if (!boxenueberlappen(t, wahl.objekt1, wahl.objekt2)) {
        ui.setzeFensterAktiv(true);
        ui.verbergeFortschritt();
        ui.meldung("Subtraktion nicht möglich - Keine eindeutige Kontur-Überschneidung !", abbruch,
                   Symbol::kritisch);
        undoverwerfen(m);
        return false;
    }
    if (!schneideauf(m, wahl, name, schritte, abbruch))
        return false;
    // ueberlappt has already shown the refusal and taken the snapshot back when it sets 1, so only
    // the return is left.
    int16_t deckung = 0;
    ueberlappt(m, wahl, deckung);
    if (deckung == 1)
        return false;

    ui.zeigeFortschritt(schritttext(name, 3, schritte));
    wahl.nurwahl = 0;
    // Flags by table index, sized from the counts after schneideauf. The indices must stay valid
    // until neuaufbau, so no element may be added or removed in between.
    std::vector<char> linieweg(static_cast<std::size_t>(t.linienanzahl) + 1, 0);
    std::vector<char> bogenweg(static_cast<std::size_t>(t.boegenanzahl) + 1, 0);
    bool geloescht = false;
    const auto markenweg = [&]() {
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            t.linien[i].marke = 0;
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            t.boegen[k].marke = 0;
    };
    // Only notes the elements carrying this mark. The flags add up over both passes, while the
    // marks themselves are wiped between them.
    const auto loesche = [&](int16_t marke) {
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            if (t.linien[i].marke == marke)
                linieweg[i] = 1, geloescht = true;
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            if (t.boegen[k].marke == marke)
                bogenweg[k] = 1, geloescht = true;
    };
    // Marks left from before would otherwise be picked up by loesche. The pass for objekt1
    // discards mark 2 and the one for objekt2 mark 1, so the result depends on the pick order.
    markenweg();
    innenaussen(m, wahl, wahl.objekt1);
    loesche(2);
    markenweg();

    ui.zeigeFortschritt(schritttext(name, 4, schritte));
    innenaussen(m, wahl, wahl.objekt2);

    ui.zeigeFortschritt(schritttext(name, 5, schritte));
    loesche(1);
    if (!geloescht) {
        zurueck(m, "Subtraktion nicht möglich !", abbruch);
        return false;
    }

    ui.zeigeFortschritt(schritttext(name, 6, schritte));
    // Objects 5 and 2 both become 2. This has to follow the two innenaussen passes, which are
    // called with the separate numbers.
    const int16_t kleiner = std::min(wahl.objekt1, wahl.objekt2);
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (t.linien[i].objekt == wahl.objekt1 || t.linien[i].objekt == wahl.objekt2)
            t.linien[i].objekt = kleiner;
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if (t.boegen[k].objekt == wahl.objekt1 || t.boegen[k].objekt == wahl.objekt2)
            t.boegen[k].objekt = kleiner;

    ui.zeigeFortschritt(schritttext(name, 7, schritte));
    neuaufbau(m, linieweg, bogenweg);
    quenzel::pruefpunkt("subtraktion");

    ui.zeigeFortschritt(schritttext(name, 8, schritte));
    m.massfaktor = 1.0;
    wahl.nurwahl = 0;
    // Counted after neuaufbau and before killmini, so the closing hint does not react to the edges
    // removed by the cut itself.
    const int32_t linien = t.linienanzahl, boegen = t.boegenanzahl;
    killmini(m);

    ui.zeigeFortschritt(schritttext(name, 9, schritte));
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

// Arcs are compared only when no line coincides. The callback just sets the flag, so the refusal
// appears once however many edges coincide.
void ueberlappt(Modell& m, const Objektwahl& wahl, int16_t& flag) {
    flag = 0;
    const auto gefunden = [&](int32_t, int32_t) {
        flag = 1;
        return false;
    };
    deckungsgleichelinien(m.tabelle, wahl.objekt1, wahl.objekt2, gefunden);
    if (flag == 0)
        deckungsgleicheboegen(m.tabelle, wahl.objekt1, wahl.objekt2, gefunden);
    if (flag == 1)
        zurueck(m, "Ausführung nicht möglich ! Kontur überlappt. Verschieben Sie ein Objekt.", abbruch);
}

// ablauf catches no failures of the routines it calls; that is left to mitgrenze around it.
bool subtraktion(Modell& m, Objektwahl& wahl) {
    return mitgrenze(m, name, [&] { return ablauf(m, wahl); });
}

} // namespace editorops
