// The question box form100 and the question strings.
#include "form100.h"

#include "frage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace platform {

namespace {
// Side of the question picture in pixels.
constexpr int kPictureSize = 32;
} // namespace

// Created on first use and shared, so a second question overwrites the first one's strings and
// answer.
Frage& frage() {
    static Frage f;
    return f;
}

// Form_Load() copies the strings into the box before exec(), so they must be set before this call.
// exec() returns once the box is closed, and by then antwort is set.
void fragejn(QWidget* hauptfenster) {
    form100 box(hauptfenster);
    box.Form_Load();
    box.exec();
}

form100::form100(QWidget* hauptfenster)
    : QDialog(hauptfenster,
              Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      Picture1(new QLabel(this)), Label1(new QLabel(this)),
      Command1(new QPushButton(QStringLiteral("Ja"), this)),
      Command3(new QPushButton(QStringLiteral("Nein"), this)), hauptfenster_(hauptfenster) {
    setWindowTitle(QStringLiteral("QUENZEL"));
    setModal(true);
    Picture1->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kPictureSize, kPictureSize));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(220);

    auto* frageZeile = new QHBoxLayout;
    frageZeile->addWidget(Picture1, 0, Qt::AlignTop);
    frageZeile->addWidget(Label1, 1);
    auto* knopfZeile = new QHBoxLayout;
    knopfZeile->addStretch(1);
    knopfZeile->addWidget(Command1);
    knopfZeile->addWidget(Command3);
    knopfZeile->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frageZeile);
    layout->addLayout(knopfZeile);

    // Enter answers "Ja" unless the other button has the focus.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &form100::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &form100::Command3_Click);
}

void form100::Form_Load() {
    setWindowTitle(frage().fragetitel);
    Label1->setText(frage().fragetext);
    // The size depends on the text, so it is fitted after setText() and only then fixed.
    adjustSize();
    setFixedSize(size());
    if (!hauptfenster_)
        return;
    // The window is created first so that its outer size includes the frame where the platform
    // knows it.
    winId();
    QRect main = hauptfenster_->frameGeometry();
    QRect own = frameGeometry();
    // With a main window at left 100 and 800 wide, a box 300 wide goes to 100 + 400 - 150 = 350.
    move(main.left() + main.width() / 2 - own.width() / 2, main.top() + main.height() / 2 - own.height() / 2);
}

// Both answers close with Accepted, so the dialog's result code does not tell them apart; only
// antwort does.
void form100::Command1_Click() {
    frage().antwort = QStringLiteral("J");
    done(QDialog::Accepted);
}

void form100::Command3_Click() {
    frage().antwort = QStringLiteral("N");
    done(QDialog::Accepted);
}

// Calls done() by way of Command3_Click() rather than the base class, so that antwort is set on
// this path too.
void form100::reject() {
    Command3_Click();
}

} // namespace editorservices
