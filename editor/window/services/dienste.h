// The common services of the editor: program folder as working folder, drive prefix, window position
// in top.dat, the limits of th.dat, shell open, the save dialog, the clean-up at
// exit and the progress blinker. The main window is passed in where a service needs it.
#pragma once

// Shell open and the save dialog, which the dialogs a floor lower use too.
#include "dateidienste.h"
#include "roundingparams.h"
#include "thwerte.h"
#include "topdat.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace editorservices {

// Standard size of the editor's main window in twips.
inline constexpr double kHauptfensterBreite = 14910.0;
inline constexpr double kHauptfensterHoehe = 11220.0;

// Makes the program folder the current folder; "LW - File access error !" when that fails.
void setpfad();

// The drive prefix of `pfad`: its characters before the first colon (at most all but the last
// character) followed by ":".
std::string laufwerk(const std::string& pfad);

// Reads top.dat into `top` (top -1 when there is no position) unless the main window is maximised.
void ladetop(const QWidget* hauptfenster, const std::string& programmordner, topdat::TopDat& top);
// Writes top.dat: the main window's Top and Left in twips, or the centred standard position when the
// window is maximised or the large layout is on, then the kept strings of `top`. Silent on errors.
void sicherntop(const QWidget* hauptfenster, bool grossfenster, const std::string& programmordner,
                const topdat::TopDat& top);

// First reading of th.dat at activation.
void ladethwerte(const std::string& programmordner, thwerte::ThWerte& werte);
// Validated reading of th.dat, then the rounding settings of thl3x.dat.
void ladeth(const std::string& programmordner, thwerte::ThWerte& werte, rounding::Rundungsparameter& rundung);

// Clean-up before the editor ends: removes the mouse-wheel hook, lets pending events run and
// deletes workfiles/font.dat and workfiles/orgdim.dat. Errors are ignored.
void killtemp(const std::string& programmordner, const std::function<void()>& mausaus);

// One step of the progress blink of `label112`: light blue at 1000 and 3000 steps, black at 2000,
// counting again from 0 after 3000.
void blinker(QLabel* label112, int& zaehler);

} // namespace editorservices
