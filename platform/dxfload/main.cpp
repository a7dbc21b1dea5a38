// load, the DXF loader of the contour editor: started as "load 1" from the program folder, it shows a
// window titled "Load DXF" while it works, converts the DXF file named in par.dat into
// workfiles/projo.con and ends. When it has something to tell (a file it could not read, entities it
// could not convert, nothing to import) the window shows it until "Ok" is pressed.
//
// QUENZEL_LOAD_BATCH set to a non-empty value: the report goes to the error output only and the
// program ends at once (tests, batch runs).
#include "lade.h"

#include "programfolder.h"
#include "windowhandle.h"
#include "ausnahmenetz.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <clocale>
#include <cstdio>

namespace {

const QString fenstertitel = QStringLiteral("Load DXF");

QString bericht(const dxfload::Ladebericht& b) {
    QStringList zeilen;
    if (b.erfolg) {
        zeilen << QStringLiteral("Gelesen: %1 Linien, %2 Bögen").arg(b.linien).arg(b.boegen);
        if (b.linien + b.boegen == 0)
            zeilen << QStringLiteral("Keine Linien oder Bögen in der DXF-Datei !");
    } else {
        zeilen << QString::fromStdString(b.meldung);
    }
    if (!b.uebersprungen.empty()) {
        long summe = 0;
        for (const auto& [name, anzahl] : b.uebersprungen)
            summe += anzahl;
        zeilen << QStringLiteral("Nicht umgesetzt: %1 Element(e) !").arg(summe);
        for (const auto& [name, anzahl] : b.uebersprungen)
            zeilen << QStringLiteral("    %1: %2").arg(QString::fromStdString(name)).arg(anzahl);
    }
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char* argv[]) {
    platform::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("load"));
    std::setlocale(LC_NUMERIC, "C");
    std::string argument = argc > 1 ? std::string(argv[1]) : std::string();
    programfolder::ohneleer(argument);
    if (argument != "1")
        return 0;

    QWidget fenster;
    fenster.setWindowTitle(fenstertitel);
    auto* layout = new QVBoxLayout(&fenster);
    auto* text = new QLabel(QStringLiteral("DXF-Datei wird geladen ....."), &fenster);
    text->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &fenster);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->hide();
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &fenster, &QWidget::close);
    fenster.setMinimumWidth(320);
    fenster.show();
    platform::fensterhandle(&fenster);
    QCoreApplication::processEvents();

    std::string ordner;
    programfolder::apppfad(ordner);
    const dxfload::Ladebericht b = dxfload::lade(ordner);
    const int rueckgabe = b.erfolg ? 0 : 1;
    if (b.erfolg && b.uebersprungen.empty() && b.linien + b.boegen > 0)
        return rueckgabe;

    const QString meldung = bericht(b);
    std::fprintf(stderr, "%s\n", meldung.toUtf8().constData());
    if (!qEnvironmentVariableIsEmpty("QUENZEL_LOAD_BATCH"))
        return rueckgabe;
    text->setText(meldung);
    ok->show();
    fenster.adjustSize();
    app.exec();
    return rueckgabe;
}
