// The windows of the DXF import and output.
#include "dxfeingang.h"

#include "dxfimport.h"
#include "programfolder.h"
#include "workfile.h"

#include "befehlsfehler.h"
#include "wache.h"

#include "filedialogs.h"
#include "launcher.h"
#include "messagebox.h"
#include "pause.h"
#include "windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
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
    // Picture1: the hint on what the import is meant for, in a fixed picture of 304 x 151 pixels.
    auto *bild = new QLabel(&box);
    bild->setObjectName(QStringLiteral("Picture1"));
    bild->setFixedSize(304, 151);
    bild->setWordWrap(true);
    bild->setAlignment(Qt::AlignCenter);
    bild->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080; padding: 6px; color: #1f3a60;"));
    bild->setText(QStringLiteral(
        "Für kleine, einfache DXF-Dateien aus Linien und Bögen mit wenigen Elementen - nicht für Polylinien- "
        "oder gescannte Grafiken. Die importierten Konturen werden nicht aufbereitet (keine Glättung). "
        "Fehlerhafte Geometrie (doppelte Linien, offene Konturen, zu kleine Elemente, zu große Radien) kann "
        "zu Fehlern führen: bitte das Ergebnis prüfen."));
    layout->addWidget(bild);
    auto *ok = new QPushButton(QStringLiteral("Ok"), &box);
    ok->setObjectName(QStringLiteral("Command3"));
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.adjustSize();
    if (owner)
        box.move(owner->geometry().center() - box.rect().center());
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

namespace {

// Captions of the label array of form377.
const std::array<const char *, 9> zeilen = {
    "Import DXF-File....",
    "Search very small elements.....",
    "Search open contour......",
    "Search radius > 10000 .....",
    "Add DXF-Graphic.........",
    "Warning: Open contour found !",
    "Warning: Element(s) < 0.015 !",
    "Warning: Removed element(s)  <  0.001 - Contour changed !",
    "Warning: Radius > 10000 !",
};
// Pause between two looks for the loader's window (milliseconds).
constexpr int suchpause = 10;

void meldefehler(const std::string &text) {
    platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"), QString::fromStdString(text));
}

// What the import tells the window.
class Anzeige : public Importanzeige {
  public:
    Anzeige(Form377 &f, editormodel::Modell &m) : f_(f), m_(m) {}
    void zeige(int index) override {
        f_.Label1[static_cast<std::size_t>(index)]->show();
        f_.Label1[static_cast<std::size_t>(index)]->repaint();
    }
    void beschrifte(int index, const std::string &text) override {
        f_.Label1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(text));
        f_.Label1[static_cast<std::size_t>(index)]->repaint();
    }
    void fehler(const std::string &text) override { meldefehler(text); }
    void warte(double sekunden) override { platform::pausieren(sekunden); }
    void status(const std::string &text) override { m_.ui().zeigeStatus(text); }

  private:
    Form377 &f_;
    editormodel::Modell &m_;
};

} // namespace

Form377::Form377(QWidget *owner, editormodel::Modell &m, std::string programmordner)
    : QDialog(owner), modell_(m), programmordner_(std::move(programmordner)) {
    setWindowTitle(QStringLiteral("Import....lines and arcs..  Compatibility: DXF Version from 9 up to 2007"));
    auto *layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(zeilen[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        if (i >= static_cast<std::size_t>(warnungoffen))
            Label1[i]->setStyleSheet(QStringLiteral("color: #b00000;"));
        layout->addWidget(Label1[i]);
        Label1[i]->setVisible(i == 0);
    }
    Label2 = new QLabel(QStringLiteral("Please wait......"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    setMinimumWidth(460);
    Form_Load();
}

void Form377::Form_Load() {
    adjustSize();
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

void Form377::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The import runs once, after the window is on the screen; later activations change nothing.
    if (!gestartet_) {
        gestartet_ = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void Form377::closeEvent(QCloseEvent *event) {
    if (laeuft_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Form377::reject() {
    if (!laeuft_)
        QDialog::reject();
}

void Form377::Command1_Click() { accept(); }

void Form377::Form_Activate() {
    try {
        importlauf();
    } catch (...) {
        // Nothing of a failed import stays (the caller puts its undo step back); the editor goes on.
        eingefuegt = false;
        modell_.ui().verbergeStatus();
        meldefehler(quenzel::unerwartetertext(quenzel::laufendeausnahme()));
        accept();
    }
}

void Form377::importlauf() {
    const auto laeuft = quenzel::setzefuer(laeuft_, true);
    const std::filesystem::path projocon = programfolder::workfilePath(programmordner_, "projo.con");
    // An old result must never be taken for the new one. When it cannot be removed, the loader of this
    // run cannot replace it either: the loader still runs and says why, but nothing is imported.
    std::error_code ec;
    std::filesystem::remove(projocon, ec);
    const bool altbleibt = std::filesystem::exists(std::filesystem::symlink_status(projocon, ec));
    const auto ereignisse = [] { QCoreApplication::processEvents(); };
    const platform::LaunchResult start = platform::runProgram(QString::fromStdString(programmordner_),
                                                              QStringLiteral("load"), QStringLiteral("1"), ereignisse);
    if (start != platform::LaunchResult::started) {
        laeuft_ = false;
        meldefehler("File access error !");
        accept();
        return;
    }
    while (platform::findWindow(QStringLiteral("Load DXF")) != 0) {
        QCoreApplication::processEvents();
        QThread::msleep(suchpause);
    }
    if (altbleibt) {
        laeuft_ = false;
        meldefehler("Can not load DXF-File !");
        accept();
        return;
    }
    Anzeige anzeige(*this, modell_);
    const Importausgang aus = importiere(modell_, projocon, anzeige);
    eingefuegt = aus.eingefuegt;
    quenzel::pruefpunkt("dxfimport");
    modell_.ui().verbergeStatus();
    laeuft_ = false;
    if (aus.abgebrochen || !aus.warnung) {
        accept();
        return;
    }
    Label2->hide();
    Command1->show();
}

bool form377(QWidget *owner, editormodel::Modell &m, const std::string &programmordner) {
    Form377 fenster(owner, m, programmordner);
    fenster.exec();
    return fenster.eingefuegt;
}

void speichernalsdxf(QWidget *owner, const editormodel::Elementtabelle &t) {
    // The first filter entry is the default version.
    int filter = 0;
    QString datei = platform::saveFileDialog(owner, QStringLiteral("DXF R2000 (*.dxf)|*.dxf|DXF R12 (*.dxf)|*.dxf"),
                                             QStringLiteral("Speichern als DXF-Datei"), QString(),
                                             QStringLiteral("Zeichnung.dxf"), filter);
    if (datei.isEmpty())
        return;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".dxf");
    std::string meldung;
    if (!schreibezeichnungdxf(t, std::filesystem::path(QFile::encodeName(datei).toStdString()), filter == 1, meldung))
        meldefehler(meldung);
}

} // namespace editorintake
