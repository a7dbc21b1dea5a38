// The program launcher and its test log.
#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace platform {

namespace {

QString launchLogPath() {
    return qEnvironmentVariable("QUENZEL_LAUNCH_LOG");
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
    QProcess process;
    process.setProgram(path);
    process.setArguments(argument.isEmpty() ? QStringList() : QStringList{argument});
    return process.startDetached() ? LaunchResult::started : LaunchResult::failed;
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
