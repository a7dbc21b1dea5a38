// Reader of tground.dat: header, then per character its advance width, box (not used), outline
// entries (x, y, code) and bridges.
#include "outlinereader.h"

#include "extents.h"
#include "scaling.h"
#include "workfile.h"

#include <algorithm>

namespace layout {

namespace {

struct Lesefehler {};

void leseZeichenblock(Layoutmodell& m, workfile::LineReader& in, int32_t i, double& xversatz) {
    m.zeichen[i] = in.readText();
    const double breite = in.readDouble();
    for (int k = 0; k < 4; ++k)
        in.readRaw();
    const int32_t punkte = in.readLong();
    double maxy = -100000, miny = 100000;
    const int32_t erster = m.punktanzahl;
    for (int32_t k = 0; k < punkte; ++k) {
        Konturpunkt p;
        p.x = in.readDouble() + xversatz;
        p.y = in.readDouble();
        p.code = in.readInteger();
        p.zeichen = i;
        if (m.punktanzahl >= punktkapazitaet)
            throw Lesefehler{};
        m.konturpunkte.push_back(p);
        ++m.punktanzahl;
        maxy = std::max(maxy, p.y);
        miny = std::min(miny, p.y);
    }
    for (int32_t k = erster; k < m.punktanzahl; ++k) {
        m.konturpunkte[k].zeichenhoehe = maxy - miny;
        if (m.konturEinpassen)
            m.konturpunkte[k].y -= miny;
    }
    const int32_t stege = in.readLong();
    for (int32_t k = 0; k < stege; ++k) {
        Haltesteg s;
        s.stegart = in.readInteger();
        s.x1 = in.readDouble() + xversatz;
        s.y1 = in.readDouble();
        s.x2 = in.readDouble() + xversatz;
        s.y2 = in.readDouble();
        s.zeichenhoehe = maxy - miny;
        s.zeichen = i;
        if (m.konturEinpassen) {
            s.y1 -= miny;
            s.y2 -= miny;
        }
        if (m.steganzahl >= stegkapazitaet || m.steganzahl >= steghoehenkapazitaet)
            throw Lesefehler{};
        m.haltestege.push_back(s);
        ++m.steganzahl;
    }
    xversatz += breite;
}

void anLinkenRand(Layoutmodell& m) {
    const double xmin = std::min(gesamtbox(m).xmin, 0.0);
    for (auto& p : m.konturpunkte)
        p.x -= xmin;
    for (auto& s : m.haltestege) {
        s.x1 -= xmin;
        s.x2 -= xmin;
    }
}

} // namespace

bool ladetground(Layoutmodell& m) {
    m.konturpunkte.clear();
    m.punktanzahl = 0;
    m.haltestege.clear();
    m.steganzahl = 0;
    try {
        workfile::LineReader in(m.arbeitsdatei("tground.dat"));
        m.textzeichen = in.readText();
        in.readRaw();
        const int16_t anzahl = in.readInteger();
        in.readRaw();
        in.readRaw();
        m.zeichenanzahl = 0;
        double xversatz = 0;
        for (int32_t i = 1; i <= anzahl; ++i) {
            if (i > zeichenkapazitaet)
                throw Lesefehler{};
            m.zeichenanzahl = static_cast<int16_t>(i);
            leseZeichenblock(m, in, i, xversatz);
        }
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    } catch (const Lesefehler&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
    anLinkenRand(m);
    masstaebe(m);
    return true;
}

} // namespace layout
