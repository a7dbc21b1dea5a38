// The Info, Shop and examples boxes of the editor.
#include "infoboxen.h"

#include "dienste.h"
#include "frage.h"

#include "messagebox.h"
#include "workfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <string_view>

namespace editordialogs {

namespace {

// The web shop of the suite.
const QString shopadresse = QStringLiteral("https://quenzel.example/shop");

// The banner is drawn by a style sheet, with no picture file to load; eltern owns the label.
QLabel *bildlabel(QWidget *eltern) {
    auto *bild = new QLabel(QStringLiteral("QUENZEL"), eltern);
    bild->setAlignment(Qt::AlignCenter);
    bild->setMinimumSize(240, 90);
    bild->setStyleSheet(
        QStringLiteral("background: #1f3a60; color: white; font-size: 24pt; font-weight: bold;"));
    return bild;
}

// Appends a button at the bottom, so the order of the calls is the order on screen. The caller
// connects it.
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

// The opener reports its failure when it ends, perhaps after the box has closed: the main window
// receives it.
void form144::Command2_Click() {
    // The callback captures nothing, so it can still run after this box is gone.
    editorservices::shellstart(0, shopadresse, QStringLiteral("Open"), parentWidget(), [] {
        platform::meldung(platform::MessageIcon::none, QStringLiteral("Info"),
                          QStringLiteral("Webshop not found ? Web-Browser installed ?"));
    });
}

// top is kept as a reference and must outlive the box; the folder and the services are moved into
// it.
Form3::Form3(QWidget *hauptfenster, std::string programmordner, topdat::TopDat &top, Beispieldienste dienste)
    : QDialog(hauptfenster), hauptfenster_(hauptfenster), programmordner_(std::move(programmordner)),
      top_(top), dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("QUENZEL: Beispiele"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bildlabel(this));
    Command1 = knopf(this, layout, QStringLiteral("Speichern als DXF-Datei"));
    Command3 = knopf(this, layout, QStringLiteral("Speichern als DWG-Datei"));
    Command2 = knopf(this, layout, QStringLiteral("Exit"));
    // The default choice opens the save dialog over this box. As a public member it can be
    // replaced by another way of choosing a path, provided that an empty string still means
    // cancel. speicherdlg gets a local copy of the proposed name, because name itself is const.
    dateiwahl = [this](const QString &filter, const QString &titel, const QString &ordner, const QString &name) {
        QString datei = name;
        return editorservices::speicherdlg(this, filter, titel, ordner, datei);
    };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// A click beside the buttons closes the box too, also one on the banner, since a plain label
// passes mouse presses on to its parent.
void Form3::mousePressEvent(QMouseEvent *) { accept(); }

void Form3::Command1_Click() {
    speichereundlade(QStringLiteral("DEMO.DXF"), QStringLiteral("DXF-File (*.dxf)|*.dxf"), QStringLiteral(".DXF"));
}

void Form3::Command3_Click() {
    speichereundlade(QStringLiteral("DEMO.DWG"), QStringLiteral("DWG-File (*.dwg)|*.dwg"), QStringLiteral(".DWG"));
}

// The size test demands at least one character before the suffix. With ".DXF", "plan.dxf" stays,
// "plan" becomes "plan.DXF", and a bare ".dxf" becomes ".dxf.DXF".
QString beispielziel(const QString &gewaehlt, const QString &endung) {
    if (gewaehlt.size() >= endung.size() + 1 && gewaehlt.endsWith(endung, Qt::CaseInsensitive))
        return gewaehlt;
    return gewaehlt + endung;
}

bool Form3::savedxf(const QString &quelle, const QString &ziel) {
    // The example is read whole first; the copy replaces the target only once it is written whole, so a
    // missing example or a failed write leaves the target as it was (also when it is the example).
    QFile ein(quelle);
    if (ein.open(QIODevice::ReadOnly)) {
        const QByteArray daten = ein.readAll();
        // readAll cannot report a failure itself; without this test a partly read example would be
        // written as if it were complete.
        if (ein.error() == QFileDevice::NoError) {
            try {
                // encodeName turns the name into the bytes the file system uses. A WorkFileError
                // is swallowed below, so that it ends in the same message as an example that
                // cannot be read.
                workfile::commitFile(std::filesystem::path(QFile::encodeName(ziel).toStdString()),
                                     std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
                return true;
            } catch (const workfile::WorkFileError &) {
            }
        }
    }
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"), QStringLiteral("File access error !"));
    return false;
}

void Form3::savedx(const QString &name, const QString &filter, const QString &endung) {
    QString ordner = QString::fromStdString(programmordner_);
    // Both kinds of separator are accepted at the end; "prog" and "prog/" lead to the same
    // "prog/DEMO.DXF".
    if (!ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    const QString quelle = ordner + name;
    // Cleared just before it is passed on, so the save dialog gets no folder from an earlier save.
    top_.speicherpfad.clear();
    const QString gewaehlt = dateiwahl(filter, QStringLiteral("Save..."), QString::fromStdString(top_.speicherpfad), name);
    // Cancelled: nothing is written and no message appears.
    if (gewaehlt.isEmpty())
        return;
    // The name as chosen (a case-sensitive file system keeps its folder); the suffix only when missing.
    const QString ziel = beispielziel(gewaehlt, endung);
    // The save dialog knew only the name as chosen. If "plan" turned into "plan.DXF" and that file
    // exists, nobody has been asked about it yet, so the question is put here. An unchanged name
    // is not asked about again.
    if (ziel != gewaehlt && QFileInfo::exists(ziel)) {
        // The question object is shared: title and text must be set before fragejn, and the answer
        // is read from the same object afterwards. Only "N" stops the saving.
        platform::Frage &f = platform::frage();
        f.fragetitel = QStringLiteral("Save...");
        f.fragetext = ziel + QStringLiteral(" existiert bereits. Überschreiben ?");
        platform::fragejn(this);
        if (f.antwort == QStringLiteral("N"))
            return;
    }
    // The result can be dropped, because savedxf shows its own message on failure.
    savedxf(quelle, ziel);
}

// savedx returns nothing, so the refresh and the question about the demo follow after a cancelled
// save as well.
void Form3::speichereundlade(const QString &name, const QString &filter, const QString &endung) {
    savedx(name, filter, endung);
    if (dienste_.refreshall)
        dienste_.refreshall();
    platform::Frage &f = platform::frage();
    f.fragetitel = QStringLiteral("Demo");
    f.fragetext = QStringLiteral("Demo laden ?");
    // Asked over the main window, not over this box. "N" leaves the box open for another copy; any
    // other answer loads the demo, if that service is set, and closes the box.
    platform::fragejn(hauptfenster_);
    if (f.antwort == QStringLiteral("N"))
        return;
    if (dienste_.ladedemo)
        dienste_.ladedemo();
    accept();
}

} // namespace editordialogs
