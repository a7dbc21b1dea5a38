// The marked-corner file edge.dat.
#include "eckendatei.h"

#include "programfolder.h"
#include "endenraster.h"
#include "workfile.h"

#include <cmath>
#include <vector>

namespace rounding {

using editormodel::bogenref;
using editormodel::gradzurad;

namespace {

// Ends match within this (x and y separately, strict).
constexpr double endetol = 0.001;
constexpr const char* dateiname = "edge.dat";

struct Ende {
    double x, y;
};

// Both ends of element ref (order form).
void enden(const editormodel::Elementtabelle& t, int32_t ref, Ende& a, Ende& e) {
    // A ref below bogenref is a line index, and from bogenref upwards it is an arc index plus
    // bogenref. Neither index is checked here, so callers pass only refs built from the table's
    // counts.
    if (ref < bogenref) {
        const editormodel::Linie& l = t.linien[static_cast<std::size_t>(ref)];
        a = {l.x1, l.y1};
        e = {l.x2, l.y2};
    } else {
        const editormodel::Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
        // Arc angles are stored in degrees, so they are converted before cos and sin.
        a = {b.mx + b.radius * std::cos(b.startwinkel * gradzurad), b.my + b.radius * std::sin(b.startwinkel * gradzurad)};
        e = {b.mx + b.radius * std::cos(b.endwinkel * gradzurad), b.my + b.radius * std::sin(b.endwinkel * gradzurad)};
    }
}

// The match window is a square, so a point 0.0009 off in both x and y still counts although it is
// about 0.0013 away.
bool trifft(double x, double y, Ende p) { return std::fabs(x - p.x) < endetol && std::fabs(y - p.y) < endetol; }

struct Eintrag {
    double x, y;
    int16_t wahl;
};

} // namespace

// Elements get one running number, lines first and arcs after them, so ascending numbers follow
// the order of the scan in elementampunkt. The table is held by reference, so it must outlive this
// object and stay unchanged.
Endensuche::Endensuche(const editormodel::Elementtabelle& t) : t_(t) {
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        trage(i, i);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        trage(t.linienanzahl + k, bogenref + k);
}

int32_t Endensuche::erstes(double x, double y, int32_t aus1, int32_t aus2) {
    raster_.kandidaten(x, y, kand_);
    for (int32_t nr : kand_) {
        // Turns the running number back into order form: with 10 lines, number 12 becomes bogenref
        // + 2.
        const int32_t ref = nr < t_.linienanzahl ? nr : bogenref + (nr - t_.linienanzahl);
        if (ref == aus1 || ref == aus2)
            continue;
        Ende a{}, e{};
        enden(t_, ref, a, e);
        // The grid only narrows the choice and this test decides. Returning at the first hit
        // yields the lowest element only while the candidates come in ascending order.
        if (trifft(x, y, a) || trifft(x, y, e))
            return ref;
    }
    return -1;
}

void Endensuche::trage(int32_t nr, int32_t ref) {
    Ende a{}, e{};
    enden(t_, ref, a, e);
    // Both ends go in under the same number, so the element is found from either one.
    raster_.eintragen(a.x, a.y, nr);
    raster_.eintragen(e.x, e.y, nr);
}

void saveecken(const editormodel::Modell& m, const std::string& programmordner) {
    workfile::LineWriter out;
    out.number(m.eckenanzahl);
    for (int32_t k = 0; k < m.eckenanzahl; ++k) {
        const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(k)];
        // The refs are left out because loadecken derives them again from the point.
        out.number(e.x);
        out.number(e.y);
        out.number(e.wahl);
    }
    try {
        out.commit(programfolder::workfilePath(programmordner, dateiname));
    } catch (const workfile::WorkFileError&) {
    }
}

void loadecken(editormodel::Modell& m, const std::string& programmordner) {
    // Entries are collected here first, so a read error halfway through leaves the slots of
    // eckenliste untouched and only sets the count to 0.
    std::vector<Eintrag> eintraege;
    try {
        workfile::LineReader in(programfolder::workfilePath(programmordner, dateiname));
        const int16_t n = in.readInteger();
        // Checked before any entry is read; it also bounds the writes into eckenliste below. A
        // count of zero or less reads no entries and ends with an empty list.
        if (n > editormodel::eckenslots)
            throw workfile::WorkFileError(dateiname);
        for (int32_t k = 0; k < n; ++k) {
            Eintrag e{};
            e.x = in.readDouble();
            e.y = in.readDouble();
            e.wahl = in.readInteger();
            eintraege.push_back(e);
        }
    } catch (const workfile::WorkFileError&) {
        m.eckenanzahl = 0;
        return;
    }
    // The slots hold at most 20001 entries; the count field keeps at most 20000 of them.
    Endensuche raster(m.tabelle);
    int32_t behalten = 0;
    for (const Eintrag& e : eintraege) {
        // The element sucheende finds: the first line, then arc, with an end at the point.
        const int32_t a = raster.erstes(e.x, e.y, -1, -1);
        if (a == -1)
            continue;
        // Excluding a forces a second, different element; a point where only one element still
        // ends is dropped.
        const int32_t b = raster.erstes(e.x, e.y, a, editormodel::fangbogenref);
        if (b == -1)
            continue;
        // behalten advances only for kept entries, so the list closes up without gaps and keeps
        // the file's order.
        editormodel::Eckpunkt& z = m.eckenliste[static_cast<std::size_t>(behalten++)];
        z.x = e.x;
        z.y = e.y;
        z.wahl = e.wahl;
        z.refa = a;
        z.refb = b;
    }
    m.eckenanzahl = static_cast<int16_t>(std::min<int32_t>(behalten, editormodel::maxecken));
}

void elementampunkt(const editormodel::Elementtabelle& t, double x, double y, int32_t& gefunden,
                    int32_t ausgenommen1, int32_t ausgenommen2) {
    gefunden = -1;
    // Plain scan without a grid, for single queries; the numbering is the one Endensuche uses.
    for (int32_t i = 0; i < t.linienanzahl + t.boegenanzahl; ++i) {
        const int32_t ref = i < t.linienanzahl ? i : bogenref + (i - t.linienanzahl);
        if (ref == ausgenommen1 || ref == ausgenommen2)
            continue;
        Ende a{}, e{};
        enden(t, ref, a, e);
        if (trifft(x, y, a) || trifft(x, y, e)) {
            gefunden = ref;
            return;
        }
    }
}

} // namespace rounding
