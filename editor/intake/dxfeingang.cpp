// Entry of the DXF import.
#include "dxfeingang.h"

#include "workfile.h"

#include "filedialogs.h"
#include "launcher.h"
#include "messagebox.h"
#include "windows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace editorintake {

namespace {

const QString ladefenster = QStringLiteral("Load DXF");
const QChar nul(QChar::Null);

} // namespace

void form104(QWidget *owner) {
    QDialog box(owner);
    box.setWindowTitle(QStringLiteral("Import DXF"));
    auto *layout = new QVBoxLayout(&box);
    auto *bild = new QLabel(QStringLiteral("DXF"), &box);
    bild->setAlignment(Qt::AlignCenter);
    bild->setMinimumSize(160, 80);
    bild->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #1f3a60;"));
    layout->addWidget(bild);
    auto *ok = new QPushButton(QStringLiteral("Ok"), &box);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.exec();
}

QString fOpenDlgdxf(QWidget *owner, const QString &filter, const QString &titel, const QString &name) {
    QString f = filter;
    if (!f.endsWith(QLatin1Char('|')))
        f += QLatin1Char('|');
    // File names are case-sensitive here: the upper-case pattern also offers lower-case names.
    f.replace(QStringLiteral("|*.DXF|"), QStringLiteral("|*.DXF;*.dxf|"));
    const QString gewaehlt = platform::openFileDialog(owner, f, titel, name).trimmed();
    return gewaehlt.isEmpty() ? QString() : gewaehlt + nul;
}

bool istdxfname(const QString &ergebnis) {
    if (ergebnis.size() <= 3 || !ergebnis.endsWith(nul))
        return false;
    return ergebnis.mid(ergebnis.size() - 5, 4).toUpper() == QStringLiteral(".DXF");
}

bool schreibepardat(const std::string &programmordner, const QString &ergebnis) {
    try {
        workfile::LineWriter par;
        const QByteArray pfad = QFile::encodeName(ergebnis.left(ergebnis.size() - 1));
        par.raw(std::string(pfad.constData(), static_cast<std::size_t>(pfad.size())) + '\0');
        par.commit(std::filesystem::path(programmordner) / "par.dat");
    } catch (const workfile::WorkFileError &) {
        return false;
    }
    return true;
}

void form377(QWidget *, editormodel::Modell &, const std::string &programmordner) {
    if (platform::startProgram(QString::fromStdString(programmordner), QStringLiteral("load.exe"),
                               QStringLiteral("1")) != platform::LaunchResult::started)
        return;
    while (platform::findWindow(ladefenster) != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace editorintake
