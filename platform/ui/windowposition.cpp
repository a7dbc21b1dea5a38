// Placing a program window by the corner of its frame.
#include "windowposition.h"

#include "screen.h"

#include <QWidget>
#include <QWindow>

#include <cmath>

namespace platform {

void placeWindow(QWidget& window, double leftTwips, double topTwips) {
    const double tpp = twipsPerPixel();
    const QPoint corner(static_cast<int>(std::lround(leftTwips / tpp)), static_cast<int>(std::lround(topTwips / tpp)));
    window.move(corner);
    // Once the native window exists, move() takes the corner for the window's own area as long as the
    // frame is not known yet (the window manager frames it only when it is shown); the window then
    // comes up one title bar lower than it was. The frame position says which corner is meant.
    if (window.testAttribute(Qt::WA_WState_Created) && window.windowHandle())
        window.windowHandle()->setFramePosition(corner);
}

} // namespace platform
