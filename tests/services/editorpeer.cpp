// Helper program for the start-up check between two real editor processes.
//   editorpeer host <folder> <wif>  registers a hidden window titled "QUENZEL"; writes wif.dat in
//                                   <folder>/workfiles as the hidden editor does ("full": its handle
//                                   and 3.14; "empty": an empty file; "none": no file), then
//                                   <folder>/ready; when the window is shown writes
//                                   <folder>/visible and ends with 0, else ends with 2 after 20
//                                   seconds.
//   editorpeer start <folder> args  runs the start-up check with the arguments; 0 when the program
//                                   would go on starting, 1 when it would end.
#include "startcheck.h"

#include "programfolder.h"
#include "windowhandle.h"
#include "workfile.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

// How often the host looks at its window, and how long it waits at most (milliseconds).
constexpr int kPollMs = 20;
constexpr int kHostTimeoutMs = 20000;

int host(const std::string& folder, const QString& wif) {
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("QUENZEL"));
    int32_t handle = platform::fensterhandle(&editor);
    if (handle == 0)
        return 1;
    workfile::LineWriter out;
    if (wif == QLatin1String("full")) {
        out.number(handle);
        out.literal("3.14");
    }
    if (wif == QLatin1String("none"))
        QFile::remove(QString::fromStdString(programfolder::workfilePath(folder, "wif.dat").string()));
    else
        out.commit(programfolder::workfilePath(folder, "wif.dat"));
    QFile(QString::fromStdString(folder + "ready")).open(QIODevice::WriteOnly);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (editor.isVisible()) {
            QFile(QString::fromStdString(folder + "visible")).open(QIODevice::WriteOnly);
            QCoreApplication::exit(0);
        }
    });
    poll.start(kPollMs);
    QTimer::singleShot(kHostTimeoutMs, [] { QCoreApplication::exit(2); });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 64;
    QString mode = QString::fromLocal8Bit(argv[1]);
    std::string folder = argv[2];
    programfolder::overrideForTests(folder);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (mode == QLatin1String("host") && argc > 3)
        return host(folder, QString::fromLocal8Bit(argv[3]));
    if (mode != QLatin1String("start"))
        return 64;
    QStringList args;
    for (int i = 3; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    std::string programmordner;
    topdat::TopDat top;
    return editorservices::startcheck(args, programmordner, top) == editorservices::Startentscheidung::weiter
               ? 0
               : 1;
}
