// What the command families share: the values of one click, the prompt line, the common ending of a
// click, and the click steps of each family for the dispatcher. Inside the commands only.
#pragma once

#include "form16.h"

#include <QString>

#include <cstdint>

namespace editorwindow::befehle {

// Command modes of the mode table.
namespace modus {
constexpr int32_t kontur = 13;
constexpr int32_t masse = 14;
constexpr int32_t ersetzen = 44;
constexpr int32_t bogenlinie = 45;
constexpr int32_t trennen = 49;
constexpr int32_t schieben = 131;
constexpr int32_t punkte = 134;
constexpr int32_t zweiobjekte = 138;
constexpr int32_t spiegelnlr = 139;
constexpr int32_t drehen = 140;
constexpr int32_t spiegelnob = 141;
constexpr int32_t objektloeschen = 142;
constexpr int32_t kopieren = 143;
constexpr int32_t ecke = 344;
constexpr int32_t eckenkontur = 345;
} // namespace modus

// Sub-codes.
namespace art {
constexpr int16_t keine = -1;
constexpr int16_t steg = 10000;
constexpr int16_t verschmelzen = 0;
constexpr int16_t subtrahieren = 99;
} // namespace art

// Pick found: nothing yet, nothing, a line, an arc.
namespace fund {
constexpr int16_t ungesucht = -1;
constexpr int16_t nichts = 0;
constexpr int16_t linie = 1;
constexpr int16_t bogen = 2;
} // namespace fund

// The values of one click.
struct Klick {
    double mx = 0, my = 0; // the click in model units
    int16_t art = fund::ungesucht;
    int32_t index = 0;
    double sx = -1, sy = -1; // the picked point; (-1, -1) when nothing was found
};

// Pauses of the command steps, seconds.
constexpr double kurzpause = 0.1;
constexpr double abbruchpause = 0.05;
constexpr double zeigepause = 0.5;

// Writes a prompt into Label7 and shows it.
void prompt(Form16 &f, const QString &text);
// Repaint, size display, counts.
void gemeinsamesende(Form16 &f);
// Size display only.
void groessenanzeige(Form16 &f);
// Object count shown in obi.
int objektanzeige(Form16 &f);
// Pause of the steps.
void pause(double sekunden);

// Click steps of the families; true when the step took the click.
bool punktschritt(Form16 &f, const Klick &k);   // mode 134
bool objektschritt(Form16 &f, const Klick &k);  // modes 139 to 143, 138
bool schiebeschritt(Form16 &f, const Klick &k); // mode 131
bool masseschritt(Form16 &f, const Klick &k);   // mode 14
bool elementschritt(Form16 &f, const Klick &k); // modes 13, 44, 45, 49, 344, 345

} // namespace editorwindow::befehle
