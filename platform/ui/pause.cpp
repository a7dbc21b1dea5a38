// The programs' pause.
#include "pause.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

// Blocks the calling thread itself for the given time; zero, negative and NaN values return at
// once.
void pausieren(double seconds) {
    const char* off = std::getenv("QUENZEL_NOPAUSE");
    if ((off && *off) || !(seconds > 0.0))
        return;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace platform
