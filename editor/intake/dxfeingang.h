// The windows of the DXF import and output: the information box shown first, the open dialog for the
// DXF file, the check of the chosen name, par.dat for the loader, the import box form377 that runs the
// loader and the import, and the save dialog of "Speichern als DXF-Datei".
#pragma once

#include "elementtabelle.h"

#include <QDialog>
#include <QString>

#include <array>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace editorintake {

// The "Import DXF" information box, modal, closed by "Ok".
void form104(QWidget *owner);

// Open dialog with a filter in the "|" form. The chosen path followed by one NUL character, or "" when
// the dialog is cancelled.
QString fOpenDlgdxf(QWidget *owner, const QString &filter, const QString &titel, const QString &name);

// True for a dialog result longer than 3 characters whose 4 characters before the closing NUL read
// ".DXF" in any case.
bool istdxfname(const QString &ergebnis);

// Writes <programmordner>par.dat: the dialog result (with its NUL) as one line, CR LF. False when the
// file could not be written.
bool schreibepardat(const std::string &programmordner, const QString &ergebnis);

// The import box "Import....lines and arcs..". Shown, it deletes an old projo.con, starts the loader
// "load 1" from the program folder and lets window events run until the loader has ended and no window
// titled "Load DXF" is left; then it imports the loader's result. Without warnings it closes itself;
// with warnings it stays open until "Exit".
class Form377 : public QDialog {
  public:
    Form377(QWidget *owner, editormodel::Modell &m, std::string programmordner);

    std::array<QLabel *, 9> Label1{};
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;

    void Form_Load();
    void Form_Activate();
    void Command1_Click();

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

  private:
    // The run of the import; Form_Activate is its boundary.
    void importlauf();
    editormodel::Modell &modell_;
    std::string programmordner_;
    bool gestartet_ = false;
    bool laeuft_ = false;

  public:
    // The imported elements were placed beside the drawing.
    bool eingefuegt = false;
};

// Shows form377 modally; it runs the import. True when the imported elements were placed beside the
// drawing; otherwise the drawing is as it was.
bool form377(QWidget *owner, editormodel::Modell &m, const std::string &programmordner);

// "Speichern als DXF-Datei": the save dialog (R2000 or R12, R2000 first), then every line and arc of
// the drawing into the chosen file. A failed write shows its message.
void speichernalsdxf(QWidget *owner, const editormodel::Elementtabelle &t);

} // namespace editorintake
