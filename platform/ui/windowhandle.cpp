// Registration of top-level forms with the cross-process window list.
#include "windowhandle.h"

#include "windows.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

const char* const kHandleProperty = "quenzelFensterhandle";

// Lives as a child of the form: keeps the published title current and unregisters with the form.
class TitleWatcher : public QObject {
  public:
    TitleWatcher(QWidget* window, int32_t handle) : QObject(window), window_(window), handle_(handle) {
        window->installEventFilter(this);
    }
    ~TitleWatcher() override { unregisterWindow(handle_); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowTitleChange)
            setWindowTitle(handle_, window_->windowTitle());
        return false;
    }

  private:
    QWidget* window_;
    int32_t handle_;
};

} // namespace

int32_t fensterhandle(QWidget* window) {
    if (!window)
        return 0;
    QVariant known = window->property(kHandleProperty);
    if (known.isValid())
        return known.toInt();
    QPointer<QWidget> guarded(window);
    int32_t handle = registerWindow(window->windowTitle(), [guarded] {
        if (!guarded)
            return;
        guarded->showNormal();
        guarded->raise();
        guarded->activateWindow();
    });
    if (handle == 0)
        return 0;
    window->setProperty(kHandleProperty, handle);
    new TitleWatcher(window, handle);
    return handle;
}

} // namespace platform
