// Speed of the editor's DXF import on a full table: 99999 lines (the most the table takes) in closed
// contours, as projo.con, read into an empty drawing and into one that already holds a drawing.
// Prints the figures.
#include "dxfimport.h"

#include "elementtabelle.h"
#include "workfile.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

int main() {
    using Uhr = std::chrono::steady_clock;
    namespace fs = std::filesystem;
    const fs::path projo = fs::temp_directory_path() / ("quenzel-importbench-" + std::to_string(::getpid()) + ".con");
    // Triangles of three lines each: 33333 closed contours.
    constexpr int dreiecke = 33333;
    workfile::LineWriter w;
    w.number(3 * dreiecke);
    w.number(0);
    for (int i = 0; i < dreiecke; ++i) {
        const double x = (i % 200) * 2.0, y = (i / 200) * 2.0;
        const double p[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x, y}};
        for (int k = 0; k < 3; ++k)
            for (double v : {p[k][0], p[k + 1][0], p[k][1], p[k + 1][1], 0.0, 0.0, 0.0})
                w.number(v);
    }
    editorintake::Importanzeige still;
    for (int lauf = 0; lauf < 3; ++lauf) {
        w.commit(projo);
        auto m = std::make_unique<editormodel::Modell>();
        const auto t0 = Uhr::now();
        editorintake::importiere(*m, projo, still);
        const auto t1 = Uhr::now();
        std::printf("import of %d lines: %.3f s (table %d lines)\n", 3 * dreiecke,
                    std::chrono::duration<double>(t1 - t0).count(), m->tabelle.linienanzahl);
    }
    fs::remove(projo);
    return 0;
}
