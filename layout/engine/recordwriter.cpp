// Writer of workrl.dat and workm.dat. The normalised list keeps the coordinates exactly as the work
// file's number form would give them back, so the records do not depend on digits beyond the 15th.
#include "recordwriter.h"

#include "contourconvert.h"
#include "workfile.h"

#include <filesystem>
#include <system_error>

namespace layout {

namespace {

// Pi / 180: the connecting arcs hold their angles in degrees, workm.dat takes radians.
constexpr double gradzubogen = 0.0174532925199433;

double wieGelesen(double v) { return workfile::parseNumber(workfile::formatNumber(v)); }

// An index outside the list yields a default entry, so the look-ahead and look-back in
// normalisiere need no bounds checks of their own.
const Konturpunkt& eintrag(const Layoutmodell& m, int32_t i) {
    static const Konturpunkt leer{};
    return i >= 0 && i < m.punktanzahl ? m.konturpunkte[i] : leer;
}

// Only position, code and character are carried over; the other fields, zeichenhoehe among them,
// fall back to their defaults.
void haenge(std::vector<Konturpunkt>& neu, const Konturpunkt& p, int16_t code) {
    Konturpunkt k;
    k.x = wieGelesen(p.x);
    k.y = wieGelesen(p.y);
    k.code = code;
    k.zeichen = p.zeichen;
    neu.push_back(k);
}

// The end entry of a contour carries no coordinates of its own; it takes the last point so that an
// empty contour after it belongs to the same character.
void haengeSchluss(std::vector<Konturpunkt>& neu) {
    Konturpunkt k = neu.empty() ? Konturpunkt{} : neu.back();
    k.code = konturende;
    neu.push_back(k);
}

bool schreibeStege(const Layoutmodell& m) {
    const auto datei = m.arbeitsdatei("workm.dat");
    if (!m.konturverbindung) {
        // With the error code form a file that is already gone raises no exception.
        std::error_code fehler;
        std::filesystem::remove(datei, fehler);
        return true;
    }
    const auto& v = m.verbindungsstege;
    // The counts stand ahead of the records, hence two passes. Both must use the same status test,
    // or the counts would not match the records that follow.
    int16_t boegen = 0, linien = 0;
    for (int k = 0; k < v.bogenanzahl; ++k)
        boegen += v.boegen[k].status >= stegstatusfertig;
    for (int k = 0; k < v.linienanzahl; ++k)
        linien += v.linien[k].status >= stegstatusfertig;
    workfile::LineWriter out;
    out.number(boegen);
    out.number(linien);
    for (int k = 0; k < v.bogenanzahl; ++k) {
        const auto& b = v.boegen[k];
        if (b.status < stegstatusfertig)
            continue;
        // Six numbers per arc: centre, radius, both angles and a closing 0. An angle of 90 is
        // written as about 1.5708.
        for (double w : {b.cx, b.cy, b.r, b.a1 * gradzubogen, b.a2 * gradzubogen, 0.0})
            out.number(w);
    }
    for (int k = 0; k < v.linienanzahl; ++k) {
        const auto& l = v.linien[k];
        if (l.status < stegstatusfertig)
            continue;
        for (double w : {l.x1, l.y1, l.x2, l.y2, 0.0})
            out.number(w);
    }
    out.commit(datei);
    return true;
}

} // namespace

// Must run once per prepared list. In the result an end entry is no longer followed by a start
// entry, and a bent line begins with mittelpunkt, so a second run would skip valid entries.
void normalisiere(Layoutmodell& m) {
    std::vector<Konturpunkt> neu;
    neu.reserve(m.konturpunkte.size() + m.konturpunkte.size() / 8 + 4);
    for (int32_t i = 0; i <= m.punktanzahl - 1;) {
        const Konturpunkt& p = m.konturpunkte[i];
        // A line with a middle point takes four entries: A, M, M again as the start of the second
        // half, and B. The repeated M at i + 2 is left out.
        if (p.code == linienanfang && eintrag(m, i + 1).code == mittelpunkt) {
            haenge(neu, p, mittelpunkt);
            haenge(neu, eintrag(m, i + 1), 0);
            haenge(neu, eintrag(m, i + 3), 0);
            i += 4;
        } else if (p.code == linienanfang) {
            haenge(neu, p, linienanfang);
            haenge(neu, eintrag(m, i + 1), 0);
            i += 2;
        } else if (p.code == kurvenanfang) {
            haenge(neu, p, kurvenanfang);
            haenge(neu, eintrag(m, i + 1), 0);
            haenge(neu, eintrag(m, i + 2), 0);
            i += 3;
        } else if (p.code == konturende) {
            // The end entry holds the point to which the contour returns. If the last point is
            // (10, 0) and the end entry (0, 0), a line between them is added; the comparison uses
            // the values before rounding.
            const Konturpunkt& vor = eintrag(m, i - 1);
            if (i >= 1 && (vor.x != p.x || vor.y != p.y)) {
                haenge(neu, vor, linienanfang);
                haenge(neu, p, 0);
            }
            haengeSchluss(neu);
            // Steps over the start entry of the next contour as well, which draws nothing by
            // itself.
            i += 2;
        } else {
            // Other codes yield no record, such as the start entry that opens the list.
            i += 1;
        }
    }
    m.konturpunkte = std::move(neu);
    m.punktanzahl = static_cast<int32_t>(m.konturpunkte.size());
}

bool schreibeworkrl(Layoutmodell& m) {
    try {
        normalisiere(m);
        workfile::LineWriter out;
        int32_t start = 0;
        // A contour runs from start to the entry before its end code. For an empty one the last
        // index passed on is start - 1.
        for (int32_t i = 0; i < m.punktanzahl; ++i) {
            if (m.konturpunkte[i].code != konturende)
                continue;
            out.literal("a");
            konvertierekontur(m, start, i - 1, out);
            out.literal("e");
            start = i + 1;
        }
        out.literal("s");
        out.commit(m.arbeitsdatei("workrl.dat"));
        // The bars follow only once workrl.dat is committed; if that throws, workm.dat is left
        // untouched. Errors from writing the bars end in the same handler.
        return schreibeStege(m);
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
}

} // namespace layout
