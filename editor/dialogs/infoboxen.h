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

// The file name an example is saved under: the chosen path as it is, with `endung` (".DXF", ".DWG")
// appended when the name does not already end in it (in any case).
QString beispielziel(const QString &gewaehlt, const QString &endung);

// "QUENZEL: Beispiele": copies DEMO.DXF or DEMO.DWG of the program folder to a file chosen in the save
// dialog, then offers to load the example work file.
class Form3 : public QDialog {
  public:
    Form3(QWidget *hauptfenster, std::string programmordner, topdat::TopDat &top, Beispieldienste dienste);
    QPushButton *Command1; // "Speichern als DXF-Datei"
    QPushButton *Command3; // "Speichern als DWG-Datei"
    QPushButton *Command2; // "Exit"
    // The save dialog (filter, title, folder, proposed name); the chosen path or "" on cancel.
    std::function<QString(const QString &, const QString &, const QString &, const QString &)> dateiwahl;
    void Command1_Click();
    void Command3_Click();
    // Saves the example `name` ("DEMO.DXF", "DEMO.DWG") through the save dialog.
    void savedx(const QString &name, const QString &filter, const QString &endung);
    // Copies source to target, replacing it; "File access error !" when that fails.
    static bool savedxf(const QString &quelle, const QString &ziel);

  protected:
    void mousePressEvent(QMouseEvent *e) override;

  private:
    void speichereundlade(const QString &name, const QString &filter, const QString &endung);
    QWidget *hauptfenster_;
    std::string programmordner_;
    topdat::TopDat &top_;
    Beispieldienste dienste_;
};

} // namespace editordialogs
