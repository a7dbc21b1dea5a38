// Reader of tground.dat: header, then per character its advance width, box (not used), outline
// entries (x, y, code) and bridges.
#include "outlinereader.h"

#include "extents.h"
#include "scaling.h"
#include "tground.h"
#include "workfile.h"

#include <algorithm>
#include <array>

namespace layout {

namespace {

// Signals a file that parses but holds more characters, points or bridges than the tables take.
// ladetground answers it just like a read error, before any table of the model has been replaced.
struct Lesefehler {};

// The tables that a read fills; they replace the model's only when the whole file fits.
struct Tabellen {
    std::string textzeichen;
    std::array<std::string, zeichenkapazitaet + 1> zeichen{};
    int16_t zeichenanzahl = 0;
    std::vector<Konturpunkt> konturpunkte;
    std::vector<Haltesteg> haltestege;
};

// Appends one character to the tables. xversatz carries the sum of the advance widths so far, so
// the blocks must come in text order: after widths 120 and 80 the third character starts at x =
// 200. i counts from 1, and slot 0 of zeichen stays empty.
void uebernimmBlock(const Layoutmodell& m, Tabellen& t, const tground::Zeichenblock& b, int32_t i,
                    double& xversatz) {
    t.zeichen[i] = workfile::cp1252ToUtf8(b.zeichen);
    if (t.konturpunkte.size() + b.punkte.size() > static_cast<std::size_t>(punktkapazitaet))
        throw Lesefehler{};
    // A bridge has to fit two tables of the model, so the smaller capacity decides.
    if (t.haltestege.size() + b.stege.size() > static_cast<std::size_t>(std::min(stegkapazitaet, steghoehenkapazitaet)))
        throw Lesefehler{};
    // The extents come from the outline entries alone, curve control points included; bridges do
    // not widen them.
    double maxy = -100000, miny = 100000;
    for (const tground::Konturpunkt& q : b.punkte) {
        maxy = std::max(maxy, q.y);
        miny = std::min(miny, q.y);
    }
    for (const tground::Konturpunkt& q : b.punkte) {
        Konturpunkt p;
        p.x = q.x + xversatz;
        // With points from y = -40 to 160 the fitted character runs from 0 to 200; its height is
        // 200 either way.
        p.y = m.konturEinpassen ? q.y - miny : q.y;
        p.code = q.code;
        p.zeichen = i;
        p.zeichenhoehe = maxy - miny;
        t.konturpunkte.push_back(p);
    }
    for (const tground::Steg& q : b.stege) {
        Haltesteg s;
        s.stegart = q.stegart;
        s.x1 = q.x1 + xversatz;
        s.y1 = q.y1;
        s.x2 = q.x2 + xversatz;
        s.y2 = q.y2;
        s.zeichenhoehe = maxy - miny;
        s.zeichen = i;
        // The bridges drop by the same miny as the points, or they would no longer sit on their
        // outline.
        if (m.konturEinpassen) {
            s.y1 -= miny;
            s.y2 -= miny;
        }
        t.haltestege.push_back(s);
    }
    xversatz += b.breite;
}

// The minimum with 0 makes this a move to the right only: xmin = -12 adds 12 to every x, while a
// text starting at 5 stays there.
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
    Tabellen t;
    try {
        const tground::Datei datei = tground::lese(m.arbeitsdatei("tground.dat"));
        if (datei.bloecke.size() > static_cast<std::size_t>(zeichenkapazitaet))
            throw Lesefehler{};
        t.textzeichen = workfile::cp1252ToUtf8(datei.text);
        double xversatz = 0;
        for (std::size_t i = 0; i < datei.bloecke.size(); ++i)
            uebernimmBlock(m, t, datei.bloecke[i], static_cast<int32_t>(i + 1), xversatz);
        t.zeichenanzahl = static_cast<int16_t>(datei.bloecke.size());
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    } catch (const Lesefehler&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
    // Everything has been read and checked by now, so the tables are replaced together and both
    // counts are taken from the new lists.
    m.textzeichen = std::move(t.textzeichen);
    m.zeichen = std::move(t.zeichen);
    m.zeichenanzahl = t.zeichenanzahl;
    m.konturpunkte = std::move(t.konturpunkte);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
    m.haltestege = std::move(t.haltestege);
    m.steganzahl = static_cast<int32_t>(m.haltestege.size());
    // Both calls work on the model's own tables and so must follow the moves above. The shift
    // comes first because masstaebe scales about the left edge it finds.
    anLinkenRand(m);
    masstaebe(m);
    return true;
}

} // namespace layout
