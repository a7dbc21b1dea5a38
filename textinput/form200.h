// form200, the exception list of base-line mode: the characters that stay at the common reference,
// typed, clicked in the character cells or taken from two presets.
#pragma once

#include "zeichenzellen.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace textinput {

class Form1;

class form200 : public QDialog {
    Q_OBJECT

  public:
    explicit form200(Form1& hauptfenster);

    QGroupBox* Frame1;
    Zeichenzellen Picture1{};
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Schliessen;

    void Form_Activate();
    void Picture1_Click(int code);
    void Schliessen_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    // "Übernehmen" is the only way out: Escape and the window's close do nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

  private:
    Form1& hauptfenster_;
    bool aktiviert_ = false;
    bool uebernommen_ = false;
};

} // namespace textinput
