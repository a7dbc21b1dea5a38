// What a long command does with an exception it did not expect (a full memory, a work file that
// failed): the one message text of every program, and named test points at which a test can make a
// command fail. A test point does nothing unless a test armed it.
#pragma once

#include <functional>
#include <string>

namespace quenzel {

// "Unerwarteter Fehler: <was> ! Der Befehl wurde abgebrochen, die Arbeit kann weitergehen." ("unbekannt"
// for an empty `was`).
std::string unerwartetertext(const std::string &was);
// The text of the exception being handled (inside a catch block): what() of a std::exception, else empty.
std::string laufendeausnahme();

// A point inside a command: runs the armed action when a test armed this name.
void pruefpunkt(const char *name);

// Arms the test point `name` with `aktion` (which throws, as a rule) for the life of this object.
class Pruefwurf {
  public:
    Pruefwurf(std::string name, std::function<void()> aktion);
    ~Pruefwurf();
    Pruefwurf(const Pruefwurf &) = delete;
    Pruefwurf &operator=(const Pruefwurf &) = delete;
    // How often the point was passed while armed.
    int erreicht() const;
};

} // namespace quenzel
