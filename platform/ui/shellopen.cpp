// Shell open through the desktop services.
#include "shellopen.h"

#include "launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

bool isWebAddress(const QString& target) {
    return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

bool shellOpen(const QString& target, const QString& verb) {
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return false;
    QUrl url;
    if (isWebAddress(target)) {
        url = QUrl(target, QUrl::StrictMode);
        if (!url.isValid())
            return false;
    } else {
        QFileInfo file(target);
        if (target.isEmpty() || !file.exists())
            return false;
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    if (launchLogActive())
        return recordLaunch({QStringLiteral("open"), url.toString()});
    return QDesktopServices::openUrl(url);
}

} // namespace platform
