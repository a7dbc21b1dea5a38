// form221: the text-width dialog of "Next". It proposes a width between 60 % and 140 % of the
// layout's own width, previews it, and on acceptance leaves it as the target width of the scaling.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace layout {

class Form16;
struct Layoutmodell;

// Drops the target width: the layout goes back to its own width at the next rebuild, and the stretch
// that the scaling put into the spacing and the node position is divided out again.
void zielbreiteZuruecknehmen(Layoutmodell &m);

class form221 : public QDialog {
    Q_OBJECT

  public:
    explicit form221(Form16 &hauptfenster);

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLineEdit *Text1;
    QLabel *lbmin;
    QLabel *Label4;
    QLabel *lbmax;
    QPushButton *Command1;
    QToolButton *Picture2;
    QToolButton *Picture1;

    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Picture2_Click();
    void Picture1_Click();

  public slots:
    // Escape leaves the dialog as its close button does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    bool breiteImBereich(double &breite);
    void zeigeLayout();

    Form16 &form_;
    bool aktiviert_ = false;
};

} // namespace layout
