// The text-shape dialogs form12 .. form39, one per shape, all of one pattern: the sketch of the shape
// with its two measures, the fields for h and (but for the straight shape) H, the limits and the two
// picture buttons. The shape's entry in the shape table decides which fields, texts and checks the
// dialog has. On acceptance it stores formindex, h and H in the layout model and closes.
#pragma once

#include "layoutmodel.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QToolButton;

namespace layout {

// The sketch of shape k drawn into a picture of the given size; with masse the dimension arrows of
// h and H and their letters (the dialogs), without them the plain band (the shape buttons).
QPixmap formbild(int16_t k, int breite, int hoehe, bool masse);

class Formdialog : public QDialog {
    Q_OBJECT

  public:
    // textv: the layout window's width box, as the width check reads it.
    Formdialog(int16_t formindex, Layoutmodell &m, QString textv, QWidget *hauptfenster);

    QLineEdit *Text1, *Text2 = nullptr;
    QLabel *Label1, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *auswahl;
    QToolButton *Picture2, *Picture1;

    void Form_Load();
    void Form_Activate();
    void Picture1_Click();
    void Picture2_Click();

  public slots:
    // Escape and closing the window cancel, as "Abbrechen" does.
    void reject() override;

  private:
    int16_t k_;
    Layoutmodell &m_;
    QString textv_;
    QWidget *hauptfenster_;
};

} // namespace layout
