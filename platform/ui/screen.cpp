// Screen resolution, twips and the work area of the primary screen.
#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Resolution when neither the environment nor a screen gives one.
constexpr int kDefaultDpi = 96;

const QScreen* primary() {
    // The cast gives null both without an application object and for a console-only one, so no
    // screen is looked up then.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

} // namespace

int screenResolution() {
    if (const char* pinned = std::getenv("QUENZEL_DPI")) {
        char* end = nullptr;
        long value = std::strtol(pinned, &end, 10);
        // The whole text must be a number: "96x" stops at the x and falls through to the screen,
        // as do 0 and overflowing values.
        if (end != pinned && *end == '\0' && value > 0 && value <= 10000)
            return static_cast<int>(value);
    }
    if (const QScreen* screen = primary()) {
        int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
        // Only positive values leave this function, so twipsPerPixel() can divide by the result.
        if (dpi > 0)
            return dpi;
    }
    return kDefaultDpi;
}

double twipsPerPixel() {
    // The cast keeps fractions: 100 dots per inch give 14.4, not 14.
    return static_cast<double>(kTwipsPerInch) / screenResolution();
}

double screenWidthTwips() {
    const QScreen* screen = primary();
    // 1920 pixels at 96 dots per inch give 28800.
    return screen ? screen->geometry().width() * twipsPerPixel() : 0.0;
}

double screenHeightTwips() {
    const QScreen* screen = primary();
    return screen ? screen->geometry().height() * twipsPerPixel() : 0.0;
}

QRect workArea() {
    const QScreen* screen = primary();
    return screen ? screen->availableGeometry() : QRect(0, 0, 0, 0);
}

} // namespace platform
