// Choosing a file in an open file dialog from a test. The dialog leaves its name box alone while that
// box has the focus, and whether it has it yet depends on when the window system activated the
// dialog: the focus is cleared first, so the chosen name always reaches the box.
#pragma once

#include <QFileDialog>

namespace testsupport {

inline void chooseFile(QFileDialog* dialog, const QString& path) {
    if (QWidget* focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace testsupport
