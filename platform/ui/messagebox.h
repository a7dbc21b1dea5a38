// Message boxes with the icon, title and text the programs give, and an OK button.
#pragma once

#include "meldungssymbol.h"

#include <QString>

#include <functional>

namespace platform {

enum class MessageIcon { none, critical, information, exclamation, question };

// The icon of a message that a computation handed to its window.
MessageIcon iconVon(quenzel::Symbol symbol);

// Shows a modal message box over the active window and returns when it is closed.
void meldung(MessageIcon icon, const QString& title, const QString& text);

// Tests route every message box to `recorder` instead of showing it; an empty function shows them
// again.
using MessageRecorder = std::function<void(MessageIcon, const QString& title, const QString& text)>;
void setMessageRecorder(MessageRecorder recorder);

} // namespace platform
