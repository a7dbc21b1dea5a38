// The program launcher and its test log.
#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace {

QString launchLogPath() {
    return qEnvironmentVariable("QUENZEL_LAUNCH_LOG");
}

// Starts the program in a session of its own, with default signal handling and no inherited file
// beyond the standard ones, and without a copy of the caller's memory: a forked copy of a large
// editor would make its next writes to the tables page faults. A thread of the caller collects the
// program's end so that it leaves no zombie; it ends with the caller at the latest.
bool spawnDetached(const QString& path, const QString& argument) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray arg = argument.toLocal8Bit();
    std::vector<char*> argv{const_cast<char*>(file.constData())};
    if (!argument.isEmpty())
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    if (posix_spawnattr_init(&attr) != 0)
        return false;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        posix_spawnattr_destroy(&attr);
        return false;
    }
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    bool ready = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                     POSIX_SPAWN_SETSIGMASK) == 0 &&
                 posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
                 posix_spawnattr_setsigmask(&attr, &none) == 0 &&
                 posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    pid_t pid = -1;
    ready = ready && posix_spawn(&pid, file.constData(), &actions, &attr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (!ready)
        return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

QString canonicalProgramName(const QString& spelling) {
    QString name = spelling.trimmed();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    for (const QString& program : kProgramNames) {
        if (name.compare(program, Qt::CaseInsensitive) == 0)
            return program;
    }
    return QString();
}

LaunchResult startProgram(const QString& programFolder, const QString& spelling, const QString& argument) {
    QString name = canonicalProgramName(spelling);
    if (name.isEmpty())
        return LaunchResult::unknownProgram;
    QString path = QDir(programFolder).absoluteFilePath(name);
    QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return LaunchResult::missing;
    if (launchLogActive())
        return recordLaunch({QStringLiteral("start"), path, argument}) ? LaunchResult::started
                                                                       : LaunchResult::failed;
    return spawnDetached(path, argument) ? LaunchResult::started : LaunchResult::failed;
}

LaunchResult runProgram(const QString& programFolder, const QString& spelling, const QString& argument,
                        const std::function<void()>& between) {
    QString name = canonicalProgramName(spelling);
    if (name.isEmpty())
        return LaunchResult::unknownProgram;
    QString path = QDir(programFolder).absoluteFilePath(name);
    QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return LaunchResult::missing;
    if (launchLogActive())
        return recordLaunch({QStringLiteral("start"), path, argument}) ? LaunchResult::started
                                                                       : LaunchResult::failed;
    QProcess process;
    process.setProgram(path);
    process.setArguments(argument.isEmpty() ? QStringList() : QStringList{argument});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return LaunchResult::failed;
    // Short waits for the end, with the caller's events in between.
    constexpr int waitMs = 10;
    while (process.state() != QProcess::NotRunning) {
        if (between)
            between();
        process.waitForFinished(waitMs);
    }
    return LaunchResult::started;
}

bool launchLogActive() {
    return !launchLogPath().isEmpty();
}

bool recordLaunch(const QStringList& entries) {
    QFile log(launchLogPath());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray line = QJsonDocument(QJsonArray::fromStringList(entries)).toJson(QJsonDocument::Compact);
    line += '\n';
    return log.write(line) == line.size();
}

} // namespace platform
