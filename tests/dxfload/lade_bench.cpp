// Speed of the loader: a DXF of 100000 lines written by our own writer, then the whole program
// `load 1` timed from its start to its end, and the conversion alone. Prints the figures.
#include "dxfdatei.h"
#include "dxfhilfe.h"
#include "lade.h"

#include <chrono>
#include <cstdio>

int main() {
    using Uhr = std::chrono::steady_clock;
    namespace fs = std::filesystem;
    const fs::path ordner = dxftest::neuerordner("bench", true);
    std::vector<dxfload::Strecke> linien;
    for (int i = 0; i < 100000; ++i)
        linien.push_back({i * 0.01, (i % 317) * 0.5, i * 0.01 + 0.25, (i % 317) * 0.5 + 0.125});
    std::string meldung;
    const fs::path dxf = ordner / "gross.dxf";
    if (!dxfload::schreibedxf(dxf, linien, {}, dxfload::DxfVersion::r2000, meldung)) {
        std::fprintf(stderr, "%s\n", meldung.c_str());
        return 1;
    }
    dxftest::schreibepardat(ordner, dxf);
    std::printf("DXF file: %.1f MB, 100000 LINE\n", static_cast<double>(fs::file_size(dxf)) / 1e6);
    for (int lauf = 0; lauf < 3; ++lauf) {
        const auto t0 = Uhr::now();
        const int rc = dxftest::starteloader(ordner);
        const auto t1 = Uhr::now();
        const dxfload::Ladebericht b = dxfload::lade(ordner.string() + "/");
        const auto t2 = Uhr::now();
        std::printf("load 1 (whole process): %.3f s (exit %d); reading and conversion alone: %.3f s (%zu lines)\n",
                    std::chrono::duration<double>(t1 - t0).count(), rc,
                    std::chrono::duration<double>(t2 - t1).count(), b.linien);
    }
    return 0;
}
