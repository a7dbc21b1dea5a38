// The connecting bars between the characters: the table the layout tools build along the lower edge
// of the shape guide and that the layout core scales, measures and hands to the editor. Plain data.
#pragma once

#include <array>
#include <cstdint>

namespace layout {

// Pieces with a status of 3 or more belong to the finished bars; lower values are construction
// pieces that were cut away.
inline constexpr int16_t stegstatusfertig = 3;
// Each kind holds entries 0 .. 640.
inline constexpr int verbindungskapazitaet = 641;

struct Stegbogen {
    double cx = 0, cy = 0, r = 0;
    double a1 = 0, a2 = 0; // degrees, counter-clockwise from a1 to a2
    int16_t status = 0;
};

struct Steglinie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t status = 0;
};

struct Verbindungsstege {
    std::array<Stegbogen, verbindungskapazitaet> boegen{};
    std::array<Steglinie, verbindungskapazitaet> linien{};
    int16_t bogenanzahl = 0;
    int16_t linienanzahl = 0;
};

} // namespace layout
