// The Info, Shop and examples boxes of the editor.
#include "infoboxen.h"

#include "dienste.h"
#include "frage.h"

#include "messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editordialogs {

namespace {

// The web shop of the suite.
const QString shopadresse = QStringLiteral("https://quenzel.example/shop");

QLabel *bildlabel(QWidget *eltern) {
    auto *bild = new QLabel(QStringLiteral("QUENZEL"), eltern);
    bild->setAlignment(Qt::AlignCenter);
    bild->setMinimumSize(240, 90);
    bild->setStyleSheet(
        QStringLiteral("background: #1f3a60; color: white; font-size: 24pt; font-weight: bold;"));
    return bild;
}

QPushButton *knopf(QDialog *box, QVBoxLayout *layout, const QString &text) {
    auto *k = new QPushButton(text, box);
    layout->addWidget(k);
    return k;
}

} // namespace

form215::form215(QWidget *hauptfenster) : QDialog(hauptfenster) {
    setWindowTitle(QStringLiteral("Info"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bildlabel(this));
    Command1 = knopf(this, layout, QStringLiteral("Exit"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

form144::form144(QWidget *hauptfenster, std::string programmordner)
    : QDialog(hauptfenster), programmordner_(std::move(programmordner)) {
    setWindowTitle(QStringLiteral("Shop"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bildlabel(this));
    Command2 = knopf(this, layout, QStringLiteral(">    Zum Software Webshop    <"));
    Command1 = knopf(this, layout, QStringLiteral("Exit"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void form144::Command2_Click() {
    editorservices::shellstart(0, shopadresse, QStringLiteral("Open"));
}

Form3::Form3(QWidget *hauptfenster, std::string programmordner, topdat::TopDat &top, Beispieldienste dienste)
    : QDialog(hauptfenster), hauptfenster_(hauptfenster), programmordner_(std::move(programmordner)),
      top_(top), dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("QUENZEL: Beispiele"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bildlabel(this));
    Command1 = knopf(this, layout, QStringLiteral("Speichern als DXF-Datei"));
    Command2 = knopf(this, layout, QStringLiteral("Speichern als DWG-Datei"));
    Command3 = knopf(this, layout, QStringLiteral("Exit"));
    connect(Command1, &QPushButton::clicked, this,
            [this] { speichere(QStringLiteral("DEMO.DXF"), QStringLiteral("DXF-Datei (*.dxf)|*.dxf")); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { speichere(QStringLiteral("DEMO.DWG"), QStringLiteral("DWG-Datei (*.dwg)|*.dwg")); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
}

void Form3::speichere(const QString &beispiel, const QString &filter) {
    const QString quelle = QString::fromStdString(programmordner_) + beispiel;
    QString datei = beispiel;
    const QString ziel = editorservices::speicherdlg(this, filter, windowTitle(),
                                                     QString::fromStdString(top_.speicherpfad), datei);
    if (ziel.isEmpty())
        return;
    QFile::remove(ziel);
    if (!QFile::copy(quelle, ziel)) {
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("Dateizugriff !"));
        return;
    }
    top_.speicherpfad = QFileInfo(ziel).absolutePath().toStdString() + "/";
    if (dienste_.refreshall)
        dienste_.refreshall();
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Demo");
    f.fragetext = QStringLiteral("Demo laden ?");
    platform::fragejn(hauptfenster_);
    if (f.antwort != QStringLiteral("N") && dienste_.ladedemo)
        dienste_.ladedemo();
}

} // namespace editordialogs
