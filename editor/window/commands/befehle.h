// The mouse commands of the contour editor's main window: the menu entries that arm them, the click
// dispatcher of the drawing box, the live preview of the mouse move, and Undo and Redo. Each family
// of commands lives in its own file; this is what the main window calls.
#pragma once

class QString;

namespace editorwindow {
class Form16;
}

namespace editorwindow::befehle {

// Connects every command entry of the menus to its handler (arming entries from the command table,
// the other entries of the same menus, Undo and Redo).
void verdrahte(Form16 &f);
// Runs the arming entry of control `name` (its checks, the reset, the mode and its prompt), as the
// menu does and as a command that re-arms itself does. False for a name that arms nothing.
bool armiere(Form16 &f, const QString &name);
// The prompt of the arming entry `name` (empty for a name that arms nothing).
QString armierprompt(const QString &name);

// A button press in the drawing box; x, y in picture units, button 1 left, 2 right, 4 middle.
void Bild1_MouseDown(Form16 &f, int button, int shift, double x, double y);
// The move command's preview while an object is grabbed; (x, y) in picture units.
void verschiebevorschau(Form16 &f, double x, double y);

// Entries that arm no command.
void new_Click(Form16 &f);
void oinput_Click(Form16 &f);
void undos_Click(Form16 &f);
void vorwaets_Click(Form16 &f);

} // namespace editorwindow::befehle
