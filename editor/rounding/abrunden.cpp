// Rounding of the selected corners.
#include "abrunden.h"

#include "endenschieben.h"

#include "checkkontur.h"
#include "eckenplanung.h"
#include "geomlibladen.h"
#include "konturanalyse.h"
#include "verbinden.h"
#include "workfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace rounding {

using editormodel::bogenref;
using editormodel::fangbogenref;

namespace {

// Model units: fillets whose ends come closer than this touch; the one further down the list goes.
constexpr double beruehrabstand = 0.1;
// Appends one fillet may need: the splits at its two tangent points and the fillet itself.
constexpr int32_t linienjeecke = 2;
constexpr int32_t boegenjeecke = 3;
// Model units: margin of the reach within which fillets are compared (covers rounding only).
constexpr double suchrand = 1e-6;

struct Pkt {
    double x = 0, y = 0;
};

Pkt punkt(const Rundbogen& b, double winkel) {
    const double w = winkel * editormodel::gradzurad;
    return {b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)};
}
Pkt anfang(const Rundbogen& b) { return punkt(b, b.startwinkel); }
Pkt ende(const Rundbogen& b) { return punkt(b, b.endwinkel); }
double abstand(Pkt a, Pkt b) { return std::hypot(a.x - b.x, a.y - b.y); }

int16_t offeneenden(editormodel::Modell& m) {
    m.eckenanzahl = 0;
    editormodel::checkkontur(m);
    return m.eckenanzahl;
}

} // namespace

void abrunden(editormodel::Modell& m, Rundungsstand& stand, int16_t& fehler, Rundungsanzeige& anzeige) {
    Rundbogentabelle& rb = stand.rundbogen;
    rb.assign(editormodel::eckenslots, Rundbogen{});

    // The selected corners whose references are elements in order form.
    std::vector<editormodel::Eckpunkt> ecken;
    for (int32_t i = 0; i < m.eckenanzahl; ++i) {
        const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
        if (e.wahl == 1 && e.refa >= 0 && e.refb >= 0 && e.refa < fangbogenref && e.refb < fangbogenref)
            ecken.push_back(e);
    }
    const auto n = static_cast<int32_t>(ecken.size());
    if (n == 0)
        return;
    editormodel::Elementtabelle& t = m.tabelle;
    // Room for every split and fillet, or nothing is done at all.
    if (!editormodel::platzfuer(t, linienjeecke * n, boegenjeecke * n)) {
        m.ui().meldung(rundungsfehler, "Error", editormodel::Symbol::kritisch);
        fehler = 1;
        return;
    }

    const int16_t vorher = offeneenden(m);
    m.eckenanzahl = 0;
    stand.markeranzeige = 0;
    for (int32_t i = 0; i < n; ++i) {
        editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(i)];
        e.x = ecken[static_cast<std::size_t>(i)].x;
        e.y = ecken[static_cast<std::size_t>(i)].y;
        e.refa = ecken[static_cast<std::size_t>(i)].refa;
        e.refb = ecken[static_cast<std::size_t>(i)].refb;
    }
    m.eckenanzahl = static_cast<int16_t>(n);
    const auto slot = [](int32_t i) { return static_cast<std::size_t>(i); };

    // The steps that change the table; the intersection library is bound on first use, and a library
    // that cannot be loaded counts as a failed rounding.
    bool geladen = true;
    try {
        Endenindex index(t);
        for (int32_t i = 0; i < n; ++i)
            planeecke(m, rb, i, stand.rundradius, &index);

        // Cut at the tangent points: each must split exactly one element, so that both fillet ends join.
        for (int32_t i = 0; i < n; ++i) {
            if (!(rb[slot(i)].radius > 0))
                continue;
            const Pkt s = anfang(rb[slot(i)]);
            const Pkt e = ende(rb[slot(i)]);
            int16_t c1 = 0, c2 = 0;
            tangentpruef(t, s.x, s.y, c1, &index);
            tangentpruef(t, e.x, e.y, c2, &index);
            if (c1 != 1 || c2 != 1)
                rb[slot(i)].radius = 0;
        }

        // Bind the corner to the pieces that meet there now.
        for (int32_t i = 0; i < n; ++i) {
            if (!(rb[slot(i)].radius > 0))
                continue;
            editormodel::Eckpunkt& e = m.eckenliste[slot(i)];
            double ox = 0, oy = 0;
            int32_t e1 = 0, e2 = 0;
            int16_t f1 = 1, f2 = 1;
            index.suchnachbar(e.x, e.y, -1, ox, oy, e1, f1);
            if (f1 == 0)
                index.suchnachbar(e.x, e.y, e1, ox, oy, e2, f2);
            if (f1 == 0 && f2 == 0) {
                e.refa = e1;
                e.refb = e2;
            } else {
                rb[slot(i)].radius = 0;
            }
        }

        // Touching and crossing fillets. Only fillets whose centres lie within reach in x can touch or
        // cross: each fillet is compared with those, found in the list sorted by centre x.
        double groesster = 0;
        std::vector<std::pair<double, int32_t>> nachx;
        for (int32_t i = 0; i < n; ++i)
            if (rb[slot(i)].radius != 0) {
                groesster = std::max(groesster, std::fabs(rb[slot(i)].radius));
                nachx.emplace_back(rb[slot(i)].mx, i);
            }
        std::sort(nachx.begin(), nachx.end());
        const double reichweite = 2 * groesster + beruehrabstand + suchrand;
        const auto nachbarn = [&](int32_t i, auto&& tue) {
            const double x = rb[slot(i)].mx;
            auto it = std::lower_bound(nachx.begin(), nachx.end(), std::pair{x - reichweite, int32_t{-1}});
            for (; it != nachx.end() && it->first <= x + reichweite; ++it)
                if (it->second != i && std::fabs(rb[slot(it->second)].my - rb[slot(i)].my) <= reichweite)
                    tue(it->second);
        };

        // Touching fillets: the lower list position stays.
        for (int32_t i = 0; i < n; ++i) {
            if (!(rb[slot(i)].radius > 0))
                continue;
            const Pkt si = anfang(rb[slot(i)]), ei = ende(rb[slot(i)]);
            nachbarn(i, [&](int32_t j) {
                if (!(rb[slot(j)].radius > 0))
                    return;
                const Pkt sj = anfang(rb[slot(j)]), ej = ende(rb[slot(j)]);
                if (abstand(si, sj) < beruehrabstand || abstand(ei, sj) < beruehrabstand ||
                    abstand(si, ej) < beruehrabstand || abstand(ei, ej) < beruehrabstand)
                    rb[slot(j)].radius = 0;
            });
        }

        // Crossing fillets: the later one goes.
        for (int32_t i = 0; i < n; ++i) {
            if (!(rb[slot(i)].radius > 0))
                continue;
            const Rundbogen& a = rb[slot(i)];
            nachbarn(i, [&](int32_t j) {
                if (rb[slot(j)].radius == 0)
                    return;
                const Rundbogen& b = rb[slot(j)];
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                int16_t k1 = 0, k2 = 0;
                geomlib::kschnittpunkt(a.mx, a.my, a.radius, a.startwinkel * editormodel::gradzurad,
                                       a.endwinkel * editormodel::gradzurad, b.mx, b.my, b.radius,
                                       b.startwinkel * editormodel::gradzurad, b.endwinkel * editormodel::gradzurad, x1,
                                       y1, k1, x2, y2, k2);
                if (k1 == 1 || k2 == 1)
                    rb[slot(j)].radius = 0;
            });
        }

        // Remove what the fillets replace.
        std::vector<int32_t> kandidaten;
        for (int32_t i = 0; i < n; ++i) {
            if (!(rb[slot(i)].radius > 0))
                continue;
            const Pkt s = anfang(rb[slot(i)]);
            const Pkt e = ende(rb[slot(i)]);
            Kette ketteb{}, kettea{};
            int16_t anzb = 0, anza = 0, f = 0;
            bool amziel = false;
            eckelemente2(m, rb, i, ketteb, anzb, kettea, anza, s.x, s.y, e.x, e.y, f, &index, &amziel);
            // A fillet comes in only where the corner between its tangent points is cut out.
            if (f == 1 || !amziel) {
                rb[slot(i)].radius = 0;
                continue;
            }
            // Nor where it would cross or touch what stays of the drawing.
            std::array<int32_t, 2 * kettenslots> ersetzt{};
            std::copy_n(kettea.begin(), anza, ersetzt.begin());
            std::copy_n(ketteb.begin(), anzb, ersetzt.begin() + anza);
            const Rundbogen& r = rb[slot(i)];
            const double a1 = r.startwinkel * editormodel::gradzurad, a2 = r.endwinkel * editormodel::gradzurad;
            const editorops::Huelle h = filletbox(r.mx, r.my, r.radius, a1, a2);
            index.elementeimbereich(h.xmin, h.ymin, h.xmax, h.ymax, kandidaten);
            if (filletkreuzt(t, kandidaten, r.mx, r.my, r.radius, a1, a2, ersetzt.data(), anza + anzb)) {
                rb[slot(i)].radius = 0;
                continue;
            }
            for (int k = 0; k < anza; ++k) {
                nulle(t, kettea[static_cast<std::size_t>(k)]);
                index.aktualisiere(kettea[static_cast<std::size_t>(k)]);
            }
            for (int k = 0; k < anzb; ++k) {
                nulle(t, ketteb[static_cast<std::size_t>(k)]);
                index.aktualisiere(ketteb[static_cast<std::size_t>(k)]);
            }
        }

        // Insert the fillets with the numbers of a neighbour at S, else at E.
        for (int32_t i = 0; i < n; ++i) {
            const Rundbogen& r = rb[slot(i)];
            if (!(r.radius > 0))
                continue;
            editormodel::Bogen b;
            b.mx = r.mx;
            b.my = r.my;
            b.radius = r.radius;
            b.startwinkel = r.startwinkel;
            b.endwinkel = r.endwinkel;
            for (const Pkt p : {anfang(r), ende(r)}) {
                double ox = 0, oy = 0;
                int32_t g = 0;
                int16_t f = 1;
                index.suchnachbar(p.x, p.y, -1, ox, oy, g, f);
                if (f != 0)
                    continue;
                if (g < bogenref) {
                    const editormodel::Linie& l = t.linien[slot(g)];
                    b.kontur = l.kontur, b.objekt = l.objekt, b.marke = l.marke;
                } else {
                    const editormodel::Bogen& q = t.boegen[slot(g - bogenref)];
                    b.kontur = q.kontur, b.objekt = q.objekt, b.marke = q.marke;
                }
                break;
            }
            if (editormodel::haengebogen(t, b))
                index.aktualisiere(bogenref + t.boegenanzahl - 1);
        }

        editorops::bogenjoin(m, 0, 0);
        editorops::killklein(m);
        editormodel::konturanalyse(m);
    } catch (const geomlib::Ladefehler&) {
        geladen = false;
    }

    const int16_t nachher = offeneenden(m);
    m.eckenanzahl = 0;
    fehler = 0;
    if (nachher > vorher || !geladen) {
        m.ui().meldung(rundungsfehler, "Error", editormodel::Symbol::kritisch);
        anzeige.fehlgeschlagen();
        editormodel::holestand(m);
        anzeige.neuzeichnen();
        anzeige.groessenanzeige();
        anzeige.ladeecken();
        anzeige.zeigeecken();
        fehler = 1;
    }
    anzeige.groessenanzeige();
    anzeige.zaehler(workfile::formatNumber(t.linienanzahl), workfile::formatNumber(t.boegenanzahl));
}

} // namespace rounding
