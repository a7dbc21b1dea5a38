// The small boxes of the editor's "Info/Order" and examples entries: the Info box (form215), the
// Shop box (form144) and the examples box (Form3), each shown modally over the main window.
#pragma once

#include "topdat.h"

#include <QDialog>

#include <functional>
#include <string>

class QPushButton;

namespace editordialogs {

// "Info": a picture and "Exit".
class form215 : public QDialog {
  public:
    explicit form215(QWidget *hauptfenster);
    QPushButton *Command1;
};

// "Shop": the button that opens the web shop through the shell, and "Exit".
class form144 : public QDialog {
  public:
    explicit form144(QWidget *hauptfenster, std::string programmordner);
    QPushButton *Command2;
    QPushButton *Command1;
    void Command2_Click();

  private:
    std::string programmordner_;
};

// What the examples box asks of the main window after it saved a copy.
struct Beispieldienste {
    std::function<void()> refreshall;
    // Loads workfiles/demo-work.dat into the drawing and shows it whole with its size display.
    std::function<void()> ladedemo;
};

// "QUENZEL: Beispiele": copies DEMO.DXF or DEMO.DWG of the program folder to a file chosen in the save
// dialog, then offers to load the example work file.
class Form3 : public QDialog {
  public:
    Form3(QWidget *hauptfenster, std::string programmordner, topdat::TopDat &top, Beispieldienste dienste);
    QPushButton *Command1; // "Speichern als DXF-Datei"
    QPushButton *Command2; // "Speichern als DWG-Datei"
    QPushButton *Command3; // "Exit"
    void speichere(const QString &beispiel, const QString &filter);

  private:
    QWidget *hauptfenster_;
    std::string programmordner_;
    topdat::TopDat &top_;
    Beispieldienste dienste_;
};

} // namespace editordialogs
