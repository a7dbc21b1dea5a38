// Messages of the text-input program as its computation hands them to the window: text, title
// and icon of the message box. The computation never shows a box itself.
#pragma once

#include "meldungssymbol.h"

#include <functional>
#include <string>

namespace textinput {

using Symbol = quenzel::Symbol;

struct Meldung {
    std::string text;  // UTF-8
    std::string titel; // empty: the box has no title
    Symbol symbol = Symbol::keins;
    bool operator==(const Meldung&) const = default;
};

using Melder = std::function<void(const Meldung&)>;

inline const Meldung dateifehler{"Fehler beim Dateizugriff !", "Error", Symbol::kritisch};
inline const Meldung zuvieleelemente{"Zu viele Grafikelemente !", "Error", Symbol::kritisch};

} // namespace textinput
