// Helpers of the layout-tool tests: characters as polygons written into tground.dat, and the laid-out
// model read back from it.
#pragma once

#include "engine.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "workfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace werkzeughilfe {

struct Ecke {
    double x, y;
};

// One character: its advance and its contours (polygons, counter-clockwise or not); no contours
// for a blank or a character without outline.
struct Zeichen {
    std::string zeichen;
    double vorschub = 60;
    std::vector<std::vector<Ecke>> konturen;
};

inline Zeichen kasten(const std::string &z, double x0, double y0, double x1, double y1, double vorschub) {
    return {z, vorschub, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}};
}

inline std::string tground(const std::vector<Zeichen> &text) {
    std::string wort;
    for (const auto &z : text)
        wort += z.zeichen;
    std::vector<std::string> zeilen{wort, " 0", workfile::formatNumber(static_cast<double>(text.size())), " 0",
                                    " .25"};
    auto n = [&zeilen](double v) { zeilen.push_back(workfile::formatNumber(v)); };
    for (const auto &z : text) {
        zeilen.push_back(z.zeichen);
        n(z.vorschub);
        for (int k = 0; k < 4; ++k)
            n(0);
        int punkte = 0;
        for (const auto &k : z.konturen)
            punkte += 2 * static_cast<int>(k.size());
        n(punkte);
        for (const auto &k : z.konturen) {
            // Contour start, the lines between the corners, and the close back to the first corner.
            n(k[0].x), n(k[0].y), n(0);
            for (std::size_t i = 0; i + 1 < k.size(); ++i) {
                n(k[i].x), n(k[i].y), n(1);
                n(k[i + 1].x), n(k[i + 1].y), n(2);
            }
            n(k[0].x), n(k[0].y), n(6);
        }
        n(0);
    }
    std::string s;
    for (const auto &z : zeilen)
        s += z + "\r\n";
    return s;
}

// A model of the text laid out in shape `form` with h = 100 and H.
inline layout::Layoutmodell gelegt(const layouttest::Programmordner &ordner, const std::vector<Zeichen> &text,
                                   int16_t form = 0, double H = 120) {
    layout::Layoutmodell m = ordner.modell();
    ordner.schreibe("tground.dat", tground(text));
    m.formindex = form;
    m.h = 100;
    m.H = H;
    if (!layout::ladetground(m) || !layout::schriftform(m))
        ADD_FAILURE() << "layout of the test text";
    return m;
}

} // namespace werkzeughilfe
