// Automatic rounding of the slight kinks.
#include "autorunden.h"

#include <optional>

namespace rounding {

namespace {

// Corners turning by this much or more are left as they are (radians).
constexpr double knickgrenze = 0.26;
// Fillet arc lengths: from the first down to the last by repeated subtraction (model units).
constexpr double bogenlaenge0 = 0.3;
constexpr double bogenlaengeschritt = 0.05;
constexpr double bogenlaengemin = 0.1;
// Radius window, both bounds excluded (model units).
constexpr double radiusmin = 0.3;
constexpr double radiusmax = 150;

} // namespace

void autorunden(editormodel::Modell& m, Bibliothekseinstellung& e, Suchanzeige* anzeige,
                const geomlib::Rundungsroutinen* routinen) {
    m.eckenanzahl = 0;
    Eckenenden enden;
    eckensuchll(m, e.eckwinkeltol, anzeige, &enden);
    eckensuchbl(m, e.eckwinkeltol, anzeige, &enden);
    eckensuchbb(m, e.eckwinkeltol, anzeige, &enden);
    if (m.eckenanzahl == 0)
        return;
    for (int32_t k = 0; k < m.eckenanzahl; ++k)
        m.eckenliste[static_cast<std::size_t>(k)].wahl = 0;
    const double r0 = e.rundradius;
    // The grid of the element boxes is built at the first corner that is tried, from the table as the
    // search found it; many drawings have no corner to try.
    std::optional<editorops::Boxraster> raster;
    for (double s = bogenlaenge0; s >= bogenlaengemin; s -= bogenlaengeschritt) {
        for (int32_t k = 0; k < m.eckenanzahl; ++k) {
            editormodel::Eckpunkt& ecke = m.eckenliste[static_cast<std::size_t>(k)];
            if (ecke.wahl == 2 || ecke.winkelmass >= knickgrenze)
                continue;
            ecke.wahl = 1;
            e.rundradius = s / ecke.winkelmass;
            if (e.rundradius > radiusmin && e.rundradius < radiusmax) {
                if (!raster)
                    raster.emplace(elementraster(m.tabelle));
                rundecke(m, e, k, routinen, &*raster);
                if (ecke.wahl == 0)
                    ecke.wahl = 2;
            }
            // A corner not rounded at its turn is not rounded later with another corner's radius.
            if (ecke.wahl == 1)
                ecke.wahl = 0;
        }
    }
    if (anzeige)
        anzeige->text("");
    e.rundradius = r0;
    for (editormodel::Eckpunkt& ecke : m.eckenliste)
        ecke.wahl = 0;
}

} // namespace rounding
