// A guard for a state that a command sets for its run (a disabled window, a re-entry flag, a value
// changed for a computation): the guard puts it back on every way out of the scope, an exception
// included.
#pragma once

#include <utility>

namespace quenzel {

template <class Zurueck> class Wache {
  public:
    explicit Wache(Zurueck zurueck) : zurueck_(std::move(zurueck)) {}
    ~Wache() { zurueck_(); }
    Wache(const Wache &) = delete;
    Wache &operator=(const Wache &) = delete;

  private:
    Zurueck zurueck_;
};

// `wert` set to `neu` for the guard's scope, the old value back afterwards.
template <class T> auto setzefuer(T &wert, T neu) {
    T alt = std::exchange(wert, std::move(neu));
    return Wache([&wert, alt = std::move(alt)] { wert = alt; });
}

} // namespace quenzel
