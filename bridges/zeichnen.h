// Drawing bridges by mouse: the draw buttons, the click counting, the state machine of the mouse
// moves with constraint, snap crosshair and rubber band, the finish with the cut against the outline
// and its rejections, and the abort.
#pragma once

#include "stegmodell.h"

namespace bridges {

// The abort code passed as the button of the drawing handler.
inline constexpr int abbruchcode = 22;
// Mouse buttons as the drawing box reports them.
inline constexpr int linkertaste = 1;
inline constexpr int rechtetaste = 2;
// The pause after a click and after a refused bridge, seconds; the drawing box takes no click while a
// click is handled and for this long after it.
inline constexpr double klickpause = 0.05;

// Pic1_Click, Pic2_Click, Pic3_Click: start drawing free, horizontal or vertical.
void zeichnenstarten(Stegeditor& e, Oberflaeche& o, int16_t art);
void Bild1_MouseDown(Stegeditor& e, Oberflaeche& o, int button, int shift, double x, double y);
void Bild1_MouseMove(Stegeditor& e, Oberflaeche& o, int button, int shift, double x, double y);
// "Abbrechen": ends any drawing or edit mode.
void Command9_Click(Stegeditor& e, Oberflaeche& o);
// Ends a drawing in progress and resets the draw mode.
void breaks(Stegeditor& e, Oberflaeche& o);
// The draw buttons back to their normal look.
void coms(Oberflaeche& o);
// The snap crosshair at a world point (XOR: drawn twice it is gone), and its removal.
void kreuz(const Stegeditor& e, Oberflaeche& o, double x, double y);
void kreuzaus(Stegeditor& e, Oberflaeche& o);
// The first outline point within 6 world units of (x, y).
bool fangi(const Stegeditor& e, double x, double y, double& gx, double& gy);

} // namespace bridges
