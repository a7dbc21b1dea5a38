// Message text of unexpected exceptions and the test points of the long commands.
#include "befehlsfehler.h"

#include <exception>
#include <utility>

namespace quenzel {

namespace {

// Keeps one armed test point for the whole process: Pruefwurf fills it, pruefpunkt compares names
// and runs the action, and the destructor empties it, so a second Pruefwurf replaces the first.
struct Scharf {
    bool aktiv = false;
    std::string name;
    std::function<void()> aktion;
    int erreicht = 0;
};

Scharf &scharf() {
    static Scharf s;
    return s;
}

} // namespace

std::string unerwartetertext(const std::string &was) {
    return "Unerwarteter Fehler: " + (was.empty() ? std::string("unbekannt") : was) +
           " ! Der Befehl wurde abgebrochen, die Arbeit kann weitergehen.";
}

std::string laufendeausnahme() {
    try {
        // Rethrows the current exception to learn its type; outside a catch block this ends the
        // program.
        throw;
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

void pruefpunkt(const char *name) {
    Scharf &s = scharf();
    if (!s.aktiv || s.name != name)
        return;
    // Counted first, since the action may throw.
    ++s.erreicht;
    s.aktion();
}

Pruefwurf::Pruefwurf(std::string name, std::function<void()> aktion) {
    scharf() = {true, std::move(name), std::move(aktion), 0};
}

Pruefwurf::~Pruefwurf() {
    scharf() = {};
}

int Pruefwurf::erreicht() const {
    return scharf().erreicht;
}

} // namespace quenzel
