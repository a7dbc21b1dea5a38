// The mouse wheel of the main window: an event filter over the application that hands every wheel
// turn over a window to that window's wheel procedure, with the turn and the position on the screen.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace editorwindow {

class Radfilter : public QObject {
  public:
    // `mausrad` receives the key state, the rotation (+120 per notch away from the user) and the
    // screen position in pixels.
    using Radprozedur = std::function<void(int tasten, int rotation, int x, int y)>;

    Radfilter(QWidget *fenster, Radprozedur mausrad);

  protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override;

  private:
    QPointer<QWidget> fenster_;
    Radprozedur mausrad_;
    // Fine-grained wheels (touchpads) send parts of a notch: they are summed up to whole notches.
    int rest_ = 0;
};

} // namespace editorwindow
