// Placement works on y squeezed to one fifth: a point at squeezed y over the squeezed height h lands
// at u + (o - u) * y / h between the lower edge u and the upper edge o found by two vertical probes.
#include "engine.h"

#include "extents.h"
#include "pointprep.h"
#include "segments.h"
#include "shapeguides.h"
#include "geometrycalls.h"

#include <cmath>
#include <vector>

namespace layout {

namespace {

constexpr double gradzubogen = 0.0174532925199433;
constexpr double stauchung = 0.2;     // y squeeze before the placement
constexpr double sondenlaenge = 10000; // half length of the vertical probes
constexpr double wellenueberlappung = 1.0;

struct Laufzeitfehler {};

void abstaende(Layoutmodell& m) {
    std::vector<double> versatz(m.zeichenanzahl + 1, 0.0);
    double s = 0;
    for (int i = 2; i <= m.zeichenanzahl; ++i) {
        s = s + m.zeichenabstand[i - 1] + m.zwischenraumkorrektur[i - 1]; // left to right
        versatz[i] = s;
    }
    auto von = [&](int32_t z) { return z >= 1 && z <= m.zeichenanzahl ? versatz[z] : 0.0; };
    for (auto& p : m.konturpunkte)
        p.x += von(p.zeichen);
    for (auto& st : m.haltestege) {
        st.x1 += von(st.zeichen);
        st.x2 += von(st.zeichen);
    }
}

void verschiebe(Layoutmodell& m, double dx, double dy) {
    for (auto& p : m.konturpunkte) {
        p.x -= dx;
        p.y -= dy;
    }
    for (auto& s : m.haltestege) {
        s.x1 -= dx;
        s.x2 -= dx;
        s.y1 -= dy;
        s.y2 -= dy;
    }
}

bool vorbereiten(Layoutmodell& m, double xm) {
    switch (m.formindex) {
    case 3:
    case 8:
    case 16:
    case 17:
    case 18:
    case 19:
        if (!schliessekontur(m, xm + m.knotenposition))
            return false;
        break;
    case 6:
    case 7:
        if (!schliessekontur(m, xm))
            return false;
        break;
    default:
        break;
    }
    switch (m.formindex) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
        return schliessekontur2(m);
    default:
        return true;
    }
}

// Height of the edge of one side that a vertical probe from (x, vonY) to (x, bisY) meets first:
// lines in index order, and only when no line is met, arcs in index order.
bool sonde(const Layoutmodell& m, int16_t seite, double x, double vonY, double bisY, double& hoehe) {
    for (int k = 0; k < m.formlinienanzahl; ++k) {
        const auto& l = m.formlinien[k];
        if (l.seite != seite)
            continue;
        double sx = 0, sy = 0;
        int16_t gefunden = 0;
        schnittfinden(x, vonY, x, bisY, l.x1, l.y1, l.x2, l.y2, sx, sy, gefunden);
        if (gefunden == 1) {
            hoehe = sy;
            return true;
        }
    }
    for (int k = 0; k < m.formbogenanzahl; ++k) {
        const auto& b = m.formboegen[k];
        if (b.seite != seite)
            continue;
        const Bogenschnitt s =
            schnittLinieBogen(x, vonY, x, bisY, Kreis{b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen});
        if (s.ok1 == 1) {
            hoehe = s.y1;
            return true;
        }
        if (s.ok2 == 1) {
            hoehe = s.y2;
            return true;
        }
    }
    return false;
}

// Places the squeezed y of one point into the band at x; the height divides the squeezed y.
void platziere(const Layoutmodell& m, double x, double& y, double hoehe) {
    double u = 0, o = 0;
    if (!sonde(m, 0, x, y + sondenlaenge, y - sondenlaenge, u))
        return;
    if (!sonde(m, 1, x, y - sondenlaenge, y + sondenlaenge, o))
        return;
    if (hoehe == 0 || !std::isfinite(hoehe))
        throw Laufzeitfehler{};
    y = u + (o - u) * y / hoehe;
}

bool lauf(Layoutmodell& m, bool einpassen) {
    try {
        abstaende(m);
        m.formanfang.fill(0);
        m.formende.fill(0);
        Box t = gesamtbox(m);
        verschiebe(m, t.xmin, einpassen ? t.ymin : 0.0);
        t = gesamtbox(m);
        const double xm = t.xmin + (t.xmax - t.xmin) * 0.5;

        // The band runs from the base line to the top of the text. With fitting the lowest point
        // lies on the base line anyway; without it descenders hang below the lower edge in proportion
        // instead of stretching the whole text by (ymax - ymin) / ymax.
        const Box band{t.xmin, 0.0, t.xmax, t.ymax};
        m.formlinienanzahl = m.formbogenanzahl = m.knotenanzahl = 0;
        if (!baueFuehrung(m, band))
            throw Laufzeitfehler{};
        if (!vorbereiten(m, xm))
            throw Laufzeitfehler{};

        for (auto& p : m.konturpunkte) {
            p.y *= stauchung;
            p.zeichenhoehe *= stauchung;
        }
        for (auto& s : m.haltestege) {
            s.y1 *= stauchung;
            s.y2 *= stauchung;
            if (einpassen)
                s.zeichenhoehe *= stauchung;
        }

        const double textHoehe = stauchung * t.ymax;
        for (auto& p : m.konturpunkte)
            platziere(m, p.x, p.y, einpassen ? p.zeichenhoehe : textHoehe);
        for (auto& s : m.haltestege) {
            platziere(m, s.x1, s.y1, einpassen ? s.zeichenhoehe : textHoehe);
            platziere(m, s.x2, s.y2, einpassen ? s.zeichenhoehe : textHoehe);
        }
    } catch (const Laufzeitfehler&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
    if (m.formindex == 6) {
        m.formboegen[0].a1 += wellenueberlappung;
        m.formboegen[2].a1 += wellenueberlappung;
    } else if (m.formindex == 7) {
        m.formboegen[0].a2 -= wellenueberlappung;
        m.formboegen[2].a2 -= wellenueberlappung;
    }
    zeigemasse(m);
    m.c3faktor = 1.0;
    return true;
}

} // namespace

bool schriftform(Layoutmodell& m) {
    if (!m.konturEinpassen)
        return schriftform2(m);
    return lauf(m, true);
}

bool schriftform2(Layoutmodell& m) { return lauf(m, false); }

} // namespace layout
