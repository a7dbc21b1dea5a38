// The per-user runtime folder.
#include "runtimefolder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Picks a folder from the environment, creates it and hands back its path only after checking what
// really lies there. The check runs after mkdir even when the folder already existed, so old and
// new folders pass the same test.
QString chosenFolder() {
    QString pinned = qEnvironmentVariable("QUENZEL_RUNTIME_DIR");
    if (!pinned.isEmpty())
        return pinned;
    QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && ownedByUser(xdg))
        return xdg + QLatin1String("/quenzel");
    return QStringLiteral("/tmp/quenzel-%1").arg(getuid());
}

} // namespace

bool ownedByUser(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) &&
           st.st_uid == getuid();
}

QString runtimeFolder() {
    QString folder = chosenFolder();
    QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link fails the directory test even when it
    // points to a folder of this user.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return QString();
    if ((st.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return QString();
    return folder;
}

} // namespace platform
