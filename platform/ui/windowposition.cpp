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
    // Once the native window exists, move() takes the corner for the window's own area as long as the
    // frame is not known yet (the window manager frames it only when it is shown), and the frame comes
    // up one title bar higher. The frame position says which corner is meant. A window not shown yet
    // takes the corner with move() as well, which it would otherwise apply again when it is shown.
    QWindow* handle = window.testAttribute(Qt::WA_WState_Created) ? window.windowHandle() : nullptr;
    if (!handle || !window.isVisible())
        window.move(corner);
    if (handle)
        handle->setFramePosition(corner);
}

} // namespace platform
