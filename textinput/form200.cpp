// form200: the exception dialog of base-line mode.
#include "form200.h"

#include "ausnahmen.h"
#include "form1.h"
#include "picturebox.h"
#include "screen.h"
#include "workfile.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace textinput {
namespace {

// Most characters of the exception list.
constexpr int listenlaenge = 60;

} // namespace

form200::form200(Form1& hauptfenster) : QDialog(&hauptfenster), hauptfenster_(hauptfenster) {
    setWindowTitle(QStringLiteral("Korrektur - Ausnahmen für >Textzeichen auf eine Grundlinie<"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    constexpr int proZeile = 16;
    const double tpp = platform::twipsPerPixel();
    // Codes 33 to 255 at 16 per row give 222 / 16 + 1 = 14 rows, the last one only partly filled.
    const int zeilen = (letztesZeichen - erstesZeichen) / proZeile + 1;
    // The cell step must follow baueZellen, which takes the same 435 and 405 twips and a gap of 2
    // pixels. At 15 twips per pixel a column is 29 + 2 = 31 pixels wide, so the grid takes 496. If
    // the cell size changes there, it has to change here too, or the frame no longer fits its
    // cells.
    const int rasterbreite = proZeile * (static_cast<int>(435 / tpp) + 2);
    const int rasterhoehe = zeilen * (static_cast<int>(405 / tpp) + 2);
    Frame1 = new QGroupBox(QStringLiteral("Übersicht"), this);
    Frame1->setGeometry(8, 8, rasterbreite + 20, rasterhoehe + 34);
    baueZellen(Frame1, Picture1, 10, 24, proZeile);
    const int rechts = rasterbreite + 40;
    Label1 = new QLabel(QStringLiteral("Zeichenübernahme durch Mausklick oder Eingabe"), this);
    Label1->setGeometry(rechts, 12, 300, 24);
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(listenlaenge);
    Text1->setValidator(new Zeichenfilter(Text1));
    Text1->setGeometry(rechts, 44, 300, 60);
    Command1 = new QPushButton(QString::fromStdString(standardausnahmen), this);
    Command1->setGeometry(rechts, 116, 145, 30);
    Command2 = new QPushButton(QString::fromStdString(erweiterteausnahmen), this);
    Command2->setGeometry(rechts + 155, 116, 145, 30);
    Schliessen = new QPushButton(QStringLiteral("Übernehmen"), this);
    Schliessen->setGeometry(rechts, 160, 145, 30);
    setFixedSize(rechts + 310, std::max(rasterhoehe + 50, 220));
    // No button is the dialog's default: Enter in the text box must neither replace the typed list
    // by a preset nor take it over.
    for (QPushButton* knopf : {Command1, Command2, Schliessen}) {
        knopf->setAutoDefault(false);
        knopf->setDefault(false);
    }

    // The loop starts at erstesZeichen because the array entries below it hold no cell. Each
    // handler keeps its own copy of code.
    for (int code = erstesZeichen; code <= letztesZeichen; ++code)
        connect(Picture1[code], &platform::PictureBox::mouseUp, this,
                [this, code](int button, int, double, double) {
                    if (button == platform::PictureBox::kLeftButton)
                        Picture1_Click(code);
                });
    connect(Command1, &QPushButton::clicked, this, [this] { Text1->setText(Command1->text()); });
    connect(Command2, &QPushButton::clicked, this, [this] { Text1->setText(Command2->text()); });
    connect(Schliessen, &QPushButton::clicked, this, &form200::Schliessen_Click);
    move(hauptfenster.pos());
}

// A dialog can get several show events. The flag lets only the first one fill the dialog, so a
// later one does not overwrite a list being edited. The zero timer puts the filling off until
// control is back in the event loop.
void form200::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!aktiviert_) {
        aktiviert_ = true;
        QTimer::singleShot(0, this, &form200::Form_Activate);
    }
}

void form200::Form_Activate() {
    zeichneZellen(Picture1, hauptfenster_.fehlzeichentabelle(), hauptfenster_.Text3->font());
    QFont f = hauptfenster_.Text3->font();
    f.setPointSizeF(14);
    Text1->setFont(f);
    // The maximum length set in the constructor applies to setText as well: a stored list of more
    // than 60 characters is cut here.
    Text1->setText(QString::fromStdString(workfile::cp1252ToUtf8(hauptfenster_.ausnahmeliste())));
}

// Characters the table does not mark as present are ignored. The new one goes to the end, wherever
// the cursor stands, and is cut off once the box holds 60. A character clicked twice is listed
// twice, which changes nothing for the conversion, as that only searches the list.
void form200::Picture1_Click(int code) {
    if (hauptfenster_.fehlzeichentabelle()[code] == zeichenvorhanden)
        Text1->setText(Text1->text() + zeichentext(code));
}

void form200::Schliessen_Click() {
    std::string liste;
    workfile::utf8ToCp1252(Text1->text().toStdString(), liste);
    hauptfenster_.setAusnahmeliste(liste);
    // Set before accept(), so that a close event arriving from then on is let through by
    // closeEvent.
    uebernommen_ = true;
    accept();
}

// The base class is not called, so closing never passes through QDialog's own handling. Until
// Schliessen_Click has handed over the list, the event is ignored and the dialog stays open.
void form200::closeEvent(QCloseEvent* event) {
    if (uebernommen_)
        event->accept();
    else
        event->ignore();
}

} // namespace textinput
