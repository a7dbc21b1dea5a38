// The mouse-wheel filter of the main window.
#include "radfilter.h"

#include <QWheelEvent>
#include <QWidget>

namespace editorwindow {

namespace {

// Rotation of one notch of the wheel.
constexpr int raste = 120;

} // namespace

Radfilter::Radfilter(QWidget *fenster, Radprozedur mausrad)
    : QObject(fenster), fenster_(fenster), mausrad_(std::move(mausrad)) {}

bool Radfilter::eventFilter(QObject *ziel, QEvent *ereignis) {
    if (ereignis->type() != QEvent::Wheel || !fenster_)
        return false;
    // A wheel event also reaches the filter for the QWindow, which is no widget: it passes here so
    // that Qt can go on to deliver it to a widget.
    auto *widget = qobject_cast<QWidget *>(ziel);
    if (!widget || widget->window() != fenster_)
        return false;
    auto *rad = static_cast<QWheelEvent *>(ereignis);
    rest_ += rad->angleDelta().y();
    if (rest_ > -raste && rest_ < raste)
        return true;
    // The whole sum goes out, not just full notches: of three turns of 50, two are swallowed and
    // the third reports 150, then the sum restarts at 0.
    const int rotation = rest_;
    rest_ = 0;
    const QPoint bildschirm = rad->globalPosition().toPoint();
    mausrad_(static_cast<int>(rad->modifiers()), rotation, bildschirm.x(), bildschirm.y());
    return true;
}

} // namespace editorwindow
