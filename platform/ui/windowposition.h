// Where a program window stands on the desktop: the position handed on in top.dat is the top-left
// corner of the window's frame (title bar and border included), in twips.
#pragma once

class QWidget;

namespace platform {

// Moves the top-level `window` so that the top-left corner of its frame lies at (leftTwips, topTwips),
// the corner that pos() reports. Works before and after the window exists on the screen: a window
// manager that frames it later keeps the frame, not the window's own area, at that corner.
void placeWindow(QWidget& window, double leftTwips, double topTwips);

} // namespace platform
