// What the drawing model asks of the editor's main window: the progress labels, message boxes, the
// wait picture, the Undo/Redo menu entries, line drawing into the drawing box and the window state
// that clearing the model resets. The main window implements it; tests record the calls.
#pragma once

#include "meldungssymbol.h"

#include <cstdint>
#include <string>

namespace editormodel {

using Symbol = quenzel::Symbol;

class EditorUi {
  public:
    virtual ~EditorUi() = default;

    // Label16: set the caption, make it visible and redraw it at once.
    virtual void zeigeStatus(const std::string& /*text*/) {}
    // Label16 hidden.
    virtual void verbergeStatus() {}
    // Modal message box with an OK button.
    virtual void meldung(const std::string& /*text*/, const std::string& /*titel*/, Symbol /*symbol*/) {}
    // The wait picture Bild11 shown during the take-over of lettering.
    virtual void zeigeWartebild(bool /*sichtbar*/) {}
    // Menu entries "Undo" (undos) and "Redo" (vorwaets).
    virtual void setzeUndo(bool /*aktiv*/) {}
    virtual void setzeRedo(bool /*aktiv*/) {}
    // One segment in picture units of the drawing box (640 x 480, y down), palette colour.
    virtual void zeichneLinie(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/, int32_t /*farbe*/) {}
    // Clearing the model also resets the armed command, the marker display and the strings of the
    // question box and top.dat that the window keeps.
    virtual void loescheFensterzustand() {}
    // After a take-over: size and count display, its text boxes, the mouse-wheel hook.
    virtual void nachUebernahme() {}
    // Label7, the prompt and status line, in grey: caption set, made visible and redrawn at once, then
    // pending window events run (long operations keep the window disabled meanwhile).
    virtual void zeigeFortschritt(const std::string& /*text*/) {}
    // Label7 hidden.
    virtual void verbergeFortschritt() {}
    // The main window's commands enabled or disabled as a whole.
    virtual void setzeFensterAktiv(bool /*aktiv*/) {}
    // Progress of the lettering intake: Label111 (caption in black, made visible), Label112 (the
    // stencil step's count, made visible and pending window events run; hidden with an empty text
    // through verbergeStegzaehler) and the bar in the wait picture, drawn up to `rechts` of 600.
    virtual void zeigeIntakeText(const std::string& /*text*/) {}
    virtual void zeigeStegzaehler(const std::string& /*text*/) {}
    virtual void verbergeStegzaehler() {}
    virtual void zeigeIntakeBalken(int32_t /*rechts*/) {}
    // wert1 and wert2: the line and arc counts.
    virtual void zeigeAnzahl(int32_t /*linien*/, int32_t /*boegen*/) {}
};

// Used where nobody watches (batch work, tests that do not look at the window).
class StilleUi : public EditorUi {};

} // namespace editormodel
