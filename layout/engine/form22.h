// form22: the bridge-width dialog. It offers the width of the layout window's bridge box within the
// range that the bridge-width rule allows and writes an accepted width back into that box.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace layout {

class Form16;

class form22 : public QDialog {
    Q_OBJECT

  public:
    explicit form22(Form16 &hauptfenster);

    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    QToolButton *Picture2;
    QToolButton *Picture1;

    void Form_Load();
    void Picture2_Click();
    void Picture1_Click();

  public slots:
    // Only the two picture buttons leave the dialog.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    Form16 &form_;
};

} // namespace layout
