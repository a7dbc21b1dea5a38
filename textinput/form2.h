// Form2, the character overview: every character 33 to 255 of the chosen font; a click appends it
// to the text, the pointer over it shows its outline.
#pragma once

#include "meldung.h"
#include "zeichenzellen.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace glyphs {
class GlyphFont;
}

namespace textinput {

class Form1;

// Draws the outline of one character fitted into the box (scaled 400 x 400), quadratic pieces
// flattened with the given steps.
void zeigeglyph(int code, glyphs::GlyphFont& font, platform::PictureBox& flaeche, int steps,
                const Melder& melder);

class Form2 : public QDialog {
    Q_OBJECT

  public:
    explicit Form2(Form1& hauptfenster);

    QGroupBox* Frame1;
    Zeichenzellen Picture1{};
    QLabel* Label1;
    platform::PictureBox* Picture3;
    QLabel* Label4;
    QPushButton* Schliessen;

    void Form_Activate();
    void Picture1_Click(int code);
    void Picture1_MouseMove(int code);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    Form1& hauptfenster_;
    bool aktiviert_ = false;
};

} // namespace textinput
