// Shell open through the desktop's opener, xdg-open, whose exit status tells whether a program took
// the document.
#include "shellopen.h"

#include "launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

// The desktop's opener: it finds the program for a document or an address.
const QString kOpener = QStringLiteral("xdg-open");

bool isWebAddress(const QString& target) {
    return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Starts the opener; `failed` runs when it cannot be started or ends with a failing status. The
// process object goes when the opener has ended.
bool startOpener(const QString& argument, QObject* receiver, const std::function<void()>& failed) {
    auto* opener = new QProcess;
    opener->setProgram(kOpener);
    opener->setArguments({argument});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject* context = receiver ? receiver : opener;
    QObject::connect(opener, &QProcess::finished, context, [failed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && failed)
            failed();
    });
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        if (failed)
            failed();
        return false;
    }
    return true;
}

} // namespace

bool shellOpen(const QString& target, const QString& verb, QObject* receiver, const std::function<void()>& failed) {
    auto refuse = [&failed] {
        if (failed)
            failed();
        return false;
    };
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return refuse();
    QUrl url;
    if (isWebAddress(target)) {
        url = QUrl(target, QUrl::StrictMode);
        if (!url.isValid())
            return refuse();
    } else {
        QFileInfo file(target);
        if (target.isEmpty() || !file.exists())
            return refuse();
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    }
    if (launchLogActive())
        return recordLaunch({QStringLiteral("open"), url.toString()}) || refuse();
    return startOpener(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded), receiver, failed);
}

} // namespace platform
