// Helper program for the cross-process window tests.
//   windowpeer host <file>  registers a hidden window titled "QUENZEL", writes its handle to <file>,
//                           and when something shows the window writes <file>.visible and ends (0);
//                           ends with 2 when nothing shows it within 20 seconds.
//   windowpeer wake         finds the window titled "QUENZEL" and asks it to show itself; prints the
//                           handle; 0 on success, 3 when no window was found, 4 when asking failed.
//   windowpeer instance     0 when another windowpeer runs, 1 when not.
#include "windowhandle.h"
#include "windows.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// How often the host looks at its window, and how long it waits at most (milliseconds).
constexpr int kPollMs = 20;
constexpr int kHostTimeoutMs = 20000;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int host(const QString& handleFile) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("QUENZEL"));
    int32_t handle = platform::fensterhandle(&window);
    if (handle == 0 || !writeFile(handleFile, QByteArray::number(handle)))
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.isVisible() && writeFile(handleFile + QStringLiteral(".visible"), "visible"))
            QCoreApplication::exit(0);
    });
    poll.start(kPollMs);
    QTimer::singleShot(kHostTimeoutMs, [] { QCoreApplication::exit(2); });
    return QCoreApplication::exec();
}

int wake() {
    int32_t handle = platform::findWindow(QStringLiteral("QUENZEL"));
    if (handle == 0)
        return 3;
    std::printf("%d\n", handle);
    return platform::showWindowByHandle(handle) ? 0 : 4;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("host") && argc > 2)
        return host(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("wake"))
        return wake();
    if (mode == QLatin1String("instance"))
        return platform::anotherInstanceRunning() ? 0 : 1;
    return 64;
}
