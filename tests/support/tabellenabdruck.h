// A fingerprint of an element table in its order, for the benchmarks: it shows in their output that a
// change of speed kept the result. With QUENZEL_TABELLENORDNER set, `fingerabdruck` also writes the whole
// table (every value exact, as hexadecimal floating point) to a file there, one per new result, for
// comparing two builds bit for bit: `diff -r` of the two folders.
#pragma once

#include "elementtabelle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tabellentest {

inline void schreibetabelle(const editormodel::Elementtabelle& t) {
    using namespace editormodel;
    const char* ordner = std::getenv("QUENZEL_TABELLENORDNER");
    if (!ordner || !*ordner)
        return;
    std::string text;
    char zeile[256];
    const auto haenge = [&](int n) { text.append(zeile, static_cast<std::size_t>(std::max(n, 0))); };
    haenge(std::snprintf(zeile, sizeof zeile, "%d %d\n", static_cast<int>(t.linienanzahl),
                         static_cast<int>(t.boegenanzahl)));
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        haenge(std::snprintf(zeile, sizeof zeile, "L %a %a %a %a %d %d %d\n", l.x1, l.y1, l.x2, l.y2, l.kontur,
                             l.marke, l.objekt));
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        haenge(std::snprintf(zeile, sizeof zeile, "B %a %a %a %a %a %d %d %d\n", b.mx, b.my, b.radius, b.startwinkel,
                             b.endwinkel, b.kontur, b.marke, b.objekt));
    }
    for (int32_t p = 0; p < t.elementanzahl(); ++p)
        haenge(std::snprintf(zeile, sizeof zeile, "R %d\n", static_cast<int>(t.reihenfolge[p])));
    // Repeated iterations of one benchmark give the same table: written once, so that two runs with
    // different numbers of iterations still number their files alike.
    static std::string letzter;
    if (text == letzter)
        return;
    letzter = text;
    static int nummer = 0;
    const std::string pfad = std::string(ordner) + "/tabelle" + std::to_string(++nummer) + ".txt";
    if (std::FILE* f = std::fopen(pfad.c_str(), "w")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

inline double fingerabdruck(const editormodel::Elementtabelle& t) {
    using namespace editormodel;
    schreibetabelle(t);
    double s = 0;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        const double g = 1 + 1e-3 * (p % 997);
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            s += g * (l.x1 + 2 * l.y1 + 3 * l.x2 + 5 * l.y2 + 7 * l.kontur + 11 * l.objekt);
        } else {
            const Bogen& b = t.boegen[ref - bogenref];
            s += g * (b.mx + 2 * b.my + 3 * b.radius + 5 * b.startwinkel + 7 * b.endwinkel + 11 * b.kontur + 13 * b.objekt);
        }
    }
    return s;
}

} // namespace tabellentest
