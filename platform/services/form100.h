// form100: the modal yes/no question box. It shows fragetext under the caption fragetitel, centred
// over the main window, and sets antwort to "J" (Ja) or "N" (Nein). Closing it any other way (the
// title bar's close button, Alt+F4, Escape) answers "Nein".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {

class form100 : public QDialog {
    Q_OBJECT

  public:
    // `hauptfenster` is the main window the box centres itself over (may be null).
    explicit form100(QWidget* hauptfenster);

    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command3;

    // Takes the question strings and centres the box over the main window.
    void Form_Load();
    void Command1_Click();
    void Command3_Click();

  public slots:
    // Escape and closing the window answer "Nein".
    void reject() override;

  private:
    QWidget* hauptfenster_;
};

} // namespace editorservices
