// Height scaling about the left edge of the text on the base line, the target-width stretch in x,
// and the final uniform scaling of the whole layout (bar arcs through the library's arc scaling).
#include "scaling.h"

#include "extents.h"
#include "workfile.h"
#include "geometrycalls.h"

namespace layout {

namespace {

constexpr double gradzubogen = 0.0174532925199433;
constexpr double bogenzugrad = 57.2957795130823;
constexpr double schriftgroesse = 200; // font size at which the text input takes the outlines

void skaliereAlles(Layoutmodell& m, double x0, double y0, double sx, double sy) {
    for (auto& p : m.konturpunkte)
        skalierePunkt(x0, y0, sx, sy, p.x, p.y);
    for (auto& s : m.haltestege)
        skaliereLinie(x0, y0, sx, sy, s.x1, s.y1, s.x2, s.y2);
}

} // namespace

void masstaebe(Layoutmodell& m) {
    // thr.dat appears only once "Zeilentext" has been toggled; without it (or empty) the option is off.
    int16_t zeilentext = 0;
    const auto thr = m.arbeitsdatei("thr.dat");
    if (!workfile::countsAsMissing(thr, 0)) {
        try {
            workfile::LineReader in(thr);
            zeilentext = workfile::toInteger(in.readDouble());
        } catch (const workfile::WorkFileError&) {
            return;
        }
    }
    if (m.konturEinpassen)
        zeilentext = 0;
    const Box b = gesamtmass(m, massKontur);
    double bezug = zeilentext == 1 ? schriftgroesse : b.ymax;
    if (zeilentext != 1 && b.ymax < 0)
        bezug = schriftgroesse;
    const double f = bezug == 0 ? 1.0 : m.h / bezug;
    for (auto& p : m.konturpunkte)
        p.zeichenhoehe *= f;
    for (auto& s : m.haltestege)
        s.zeichenhoehe *= f;
    skaliereAlles(m, b.xmin, 0, f, f);

    if (m.zielbreite != 0 && m.zielbreiteaktiv != 0) {
        const double w = m.ausgangsbreite == 0 ? 1.0 : m.zielbreite / m.ausgangsbreite;
        skaliereAlles(m, b.xmin, 0, w, 1);
        m.breitenfaktor = w;
        for (int i = 1; i <= zeichenkapazitaet; ++i) {
            m.zeichenabstand[i] *= w;
            m.zwischenraumkorrektur[i] *= w;
        }
        m.knotenposition *= w;
    }
    zeigemasse(m);
}

void endmass(Layoutmodell& m, double faktor) {
    skaliereAlles(m, 0, 0, faktor, faktor);
    auto& v = m.verbindungsstege;
    for (int k = 0; k < v.linienanzahl; ++k) {
        auto& l = v.linien[k];
        skaliereLinie(0, 0, faktor, faktor, l.x1, l.y1, l.x2, l.y2);
    }
    for (int i = 0; i < v.bogenanzahl; ++i) {
        auto& b = v.boegen[i];
        Kreis k{b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen};
        skaliereBogen(0, 0, faktor, faktor, k);
        b.cx = k.cx;
        b.cy = k.cy;
        b.r = k.r;
        b.a1 = k.a1 * bogenzugrad;
        b.a2 = k.a2 * bogenzugrad;
    }
}

} // namespace layout
