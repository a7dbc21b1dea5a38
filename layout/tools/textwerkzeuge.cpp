// Pair pick points and gap removal. Both sample the characters on one grid of horizontal scanlines
// over the whole text; the gap removal keeps one profile per character (hit, left-most and right-most
// crossing per scanline) in workfiles/kon<i>.tmp and compares neighbours scanline by scanline.
#include "textwerkzeuge.h"

#include "engine.h"
#include "extents.h"
#include "konturstuecke.h"
#include "outlinereader.h"
#include "segments.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace layout {

namespace {

constexpr int paarschritte = 200;      // scanline steps of the pair pick points
constexpr double paarrand = 10;        // mm the pick-point scanlines reach beyond the text
constexpr int profilschritte = 300;    // scanline steps of the gap removal; the reader takes this many
constexpr double profilrand = 1;       // mm the profile scanlines reach beyond the text
constexpr double ohnepunkt = 100000;   // smallest gap before any scanline is compared
constexpr double ueberlappung = 0.05;  // mm two neighbours overlap after the gap removal
constexpr double keinlinks = 1000000;  // left value of a scanline without a crossing
constexpr double schnittrand = 0.01;   // mm: pieces this far above or below a scanline cannot meet it

bool leer(const Layoutmodell &m, int32_t i) {
    return i >= 1 && i <= zeichenkapazitaet && m.zeichen[i] == " ";
}

// The grid: scanlines at ymin, ymin + s, ... while y <= ymax (the step added to the running value).
// A text without height gets the one scanline at ymin.
template <class F>
void jedeZeile(double ymin, double ymax, double s, F &&f) {
    if (!(s > 0)) {
        f(ymin);
        return;
    }
    for (double y = ymin; y <= ymax; y += s)
        f(y);
}

// Calls f(x) for each common point of the pieces with the scanline from (xmin, y) to (xmax, y).
template <class F>
void schneideZeile(const Stuecke &st, double xmin, double xmax, double y, F &&f) {
    for (int32_t k = 0; k < st.anzahl; ++k) {
        const double y1 = st.y1[k], y2 = st.y2[k];
        if (std::min(y1, y2) > y + schnittrand || std::max(y1, y2) < y - schnittrand)
            continue;
        double sx = 0, sy = 0, tx = 0, ty = 0;
        int16_t f1 = 0, f2 = 0;
        linienschnitt(st.x1[k], y1, st.x2[k], y2, xmin, y, xmax, y, sx, sy, f1, tx, ty, f2);
        if (f1 == 1)
            f(sx);
        if (f2 == 1)
            f(tx);
    }
}

std::string nummer(double v) {
    return workfile::formatNumber(v);
}

// ---------------------------------------------------------------------------------------------
// Pair pick points

// The left-most crossing of character i with the grid; nothing when it has no pieces or no scanline
// meets it.
std::optional<std::pair<double, double>> paarprofil(const Layoutmodell &m, int32_t i, double xmin, double ymin,
                                                   double xmax, double ymax, double s) {
    const Stuecke st = stueckeVon(m, i);
    if (st.anzahl == 0)
        return std::nullopt;
    double bestes = keinlinks, besty = 0;
    bool getroffen = false;
    jedeZeile(ymin, ymax, s, [&](double y) {
        schneideZeile(st, xmin, xmax, y, [&](double x) {
            getroffen = true;
            if (x < bestes) {
                bestes = x;
                besty = y;
            }
        });
    });
    if (!getroffen)
        return std::nullopt;
    return std::make_pair(bestes, besty);
}

// ---------------------------------------------------------------------------------------------
// Gap removal

struct Profilzeile {
    int16_t treffer = 0;
    double links = keinlinks, rechts = -keinlinks;
};

std::filesystem::path profildatei(const Layoutmodell &m, int32_t i) {
    return m.arbeitsdatei("kon" + nummer(i) + ".tmp");
}

struct Dateifehler {};
struct Lesefehler {};

// Writes the profile of character i; false (no file) when it has no outline pieces.
bool konturprofil(const Layoutmodell &m, int32_t i, double xmin, double ymin, double xmax, double ymax, double s) {
    const Stuecke st = stueckeVon(m, i);
    if (st.anzahl == 0)
        return false;
    workfile::LineWriter out;
    jedeZeile(ymin, ymax, s, [&](double y) {
        Profilzeile z;
        schneideZeile(st, xmin, xmax, y, [&](double x) {
            z.treffer = 1;
            z.rechts = std::max(z.rechts, x);
            z.links = std::min(z.links, x);
        });
        out.number(z.treffer);
        out.number(z.links);
        out.number(z.rechts);
    });
    for (int k = 0; k < 3; ++k)
        out.number(0);
    try {
        out.commit(profildatei(m, i));
    } catch (const workfile::WorkFileError &) {
        throw Dateifehler{};
    }
    return true;
}

std::vector<Profilzeile> liesProfil(const Layoutmodell &m, int32_t i) {
    try {
        workfile::LineReader in(profildatei(m, i));
        std::vector<Profilzeile> p(profilschritte);
        for (auto &z : p) {
            z.treffer = workfile::toInteger(in.readDouble());
            z.links = in.readDouble();
            z.rechts = in.readDouble();
        }
        return p;
    } catch (const workfile::WorkFileError &) {
        throw Lesefehler{};
    }
}

} // namespace

void paarabstand(Layoutmodell &m, Werkzeugstand &w, int16_t modus, double doppelbreite) {
    const Box b = gesamtbox(m);
    w.schieberechts = doppelbreite + b.xmin;
    const double xmin = b.xmin - paarrand, xmax = b.xmax + paarrand;
    const double s = (b.ymax - b.ymin) / paarschritte;
    const int32_t n = std::min<int32_t>(m.zeichenanzahl, zeichenkapazitaet);
    for (int32_t i = 2; i <= n; ++i) {
        Paarpunkt &p = w.paarpunkte[i];
        p = Paarpunkt{};
        if (leer(m, i) || (leer(m, i - 1) && modus == 1))
            continue;
        if (w.status)
            w.status("Please wait.... !   >" + nummer(i) + " from " + nummer(n) + " <");
        const auto punkt = paarprofil(m, i, xmin, b.ymin, xmax, b.ymax, s);
        if (punkt && !(punkt->first == 0 && punkt->second == 0)) {
            p.x = punkt->first;
            p.y = punkt->second;
        }
    }
    if (w.status)
        w.status({});
}

bool zwischenraeume(Layoutmodell &m, Werkzeugstand &w) {
    const int32_t n = std::min<int32_t>(m.zeichenanzahl, zeichenkapazitaet);
    for (int i = 1; i <= 255; ++i) {
        m.zeichenabstand[i] = 0;
        m.zwischenraumkorrektur[i] = 0;
    }
    // Characters with a profile; a blank or a character without outline has none.
    std::vector<char> profil(static_cast<std::size_t>(n) + 2, 0);
    auto aufraeumen = [&] {
        for (int32_t i = 1; i <= n; ++i)
            if (profil[i]) {
                std::error_code fehler;
                std::filesystem::remove(profildatei(m, i), fehler);
            }
        if (w.status)
            w.status({});
    };
    auto fehlerende = [&] {
        for (int32_t i = 1; i <= n; ++i)
            m.zwischenraumkorrektur[i] = 0;
        aufraeumen();
        return false;
    };
    try {
        if (!ladetground(m))
            return fehlerende();
        const int16_t form = m.formindex;
        m.formindex = 0;
        const bool gelegt = !m.konturEinpassen || schriftform(m);
        m.formindex = form;
        if (!gelegt)
            return fehlerende();

        const Box b = gesamtbox(m);
        if (m.punktanzahl == 0)
            return fehlerende();
        const double xmin = b.xmin - profilrand, xmax = b.xmax + profilrand;
        const double s = (b.ymax - b.ymin) / profilschritte;
        for (int32_t i = 1; i <= n; ++i) {
            if (leer(m, i))
                continue;
            if (w.status)
                w.status("Please wait.... !  Examine contour >" + nummer(i) + " from " + nummer(n) + " <");
            profil[i] = konturprofil(m, i, xmin, b.ymin, xmax, b.ymax, s) ? 1 : 0;
        }

        for (int32_t i = 1; i <= n - 1; ++i) {
            if (!profil[i] || !profil[i + 1])
                continue;
            double g = ohnepunkt;
            const std::vector<Profilzeile> a = liesProfil(m, i), c = liesProfil(m, i + 1);
            const bool dreidateien = i > 1 && profil[i - 1];
            std::vector<Profilzeile> v;
            if (dreidateien)
                v = liesProfil(m, i - 1);
            for (int k = 0; k < profilschritte; ++k) {
                int16_t treffer = a[k].treffer;
                double rechts = a[k].rechts;
                if (dreidateien && v[k].treffer == 1 && c[k].treffer == 1) {
                    const double verschoben = v[k].rechts - m.zwischenraumkorrektur[i - 1];
                    if (treffer != 1 || rechts < verschoben)
                        rechts = verschoben;
                    treffer = 1;
                }
                if (treffer == 1 && c[k].treffer == 1)
                    g = std::min(g, c[k].links - rechts);
            }
            if (g != ohnepunkt && g > 0)
                m.zwischenraumkorrektur[i] = -g - ueberlappung;
        }
    } catch (const Dateifehler &) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return fehlerende();
    } catch (const Lesefehler &) {
        m.melde(Symbol::kritisch, "Exit", "Fehler !");
        return fehlerende();
    }
    aufraeumen();
    return true;
}

} // namespace layout
