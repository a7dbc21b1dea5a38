// Message boxes.
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace platform {

// Translates icons and delivers messages, either in a modal box or to a replacement function.
// meldung() looks at the shared function object on each call and opens a box only while it is
// empty.
MessageIcon iconVon(quenzel::Symbol symbol) {
    switch (symbol) {
    case quenzel::Symbol::kritisch:
        return MessageIcon::critical;
    case quenzel::Symbol::information:
        return MessageIcon::information;
    case quenzel::Symbol::keins:
        break;
    }
    return MessageIcon::none;
}

namespace {

// Starts out empty, which tests as false, so boxes are shown until setMessageRecorder() stores a
// function.
MessageRecorder& recorder() {
    static MessageRecorder r;
    return r;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::critical:
        return QMessageBox::Critical;
    case MessageIcon::information:
        return QMessageBox::Information;
    case MessageIcon::exclamation:
        return QMessageBox::Warning;
    case MessageIcon::question:
        return QMessageBox::Question;
    case MessageIcon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void meldung(MessageIcon icon, const QString& title, const QString& text) {
    if (recorder()) {
        recorder()(icon, title, text);
        return;
    }
    // Without an active window the parent is null and the box stands alone.
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void setMessageRecorder(MessageRecorder r) {
    recorder() = std::move(r);
}

} // namespace platform
