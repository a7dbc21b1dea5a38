// Writers of hl.dat, c3.dat and th.dat, and the layout program's use of top.dat.
#include "handover.h"

#include "topdat.h"
#include "workfile.h"

namespace layout {

// The count comes first, then five numbers for each bridge, so two bridges make 11 numbers.
// Character number and height are not written. steganzahl must not exceed the size of haltestege,
// as the index is unchecked.
bool sichernhl(Layoutmodell& m) {
    try {
        workfile::LineWriter out;
        out.number(m.steganzahl);
        for (int32_t k = 0; k < m.steganzahl; ++k) {
            const auto& s = m.haltestege[k];
            out.number(s.stegart);
            for (double v : {s.x1, s.y1, s.x2, s.y2})
                out.number(v);
        }
        out.commit(m.arbeitsdatei("hl.dat"));
        return true;
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
}

bool sichernc3(Layoutmodell& m) {
    try {
        workfile::LineWriter out;
        out.number(m.c3faktor);
        out.literal("1");
        // The bridge width goes out from the text of its box, without a detour through a double.
        out.text(m.stegbreiteText);
        out.literal(" 0");
        out.number(m.h);
        out.number(m.h);
        out.commit(m.arbeitsdatei("c3.dat"));
        return true;
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "Dateizugriff !");
        return false;
    }
}

bool sichernth(const Layoutmodell& m) {
    const auto datei = m.arbeitsdatei("th.dat");
    try {
        std::string zeile1;
        // The first line of the present file is carried over, so it must be read before commit
        // replaces that same file. An empty file yields an empty first line.
        if (workfile::fileLength(datei) > 0) {
            workfile::LineReader in(datei);
            if (!in.atEnd())
                zeile1 = in.readRaw();
        }
        workfile::LineWriter out;
        out.raw(zeile1);
        for (double v : {m.bezugslaenge, m.rgross, m.rklein, m.kleinlaenge})
            out.number(v);
        out.commit(datei);
        return true;
    } catch (const workfile::WorkFileError&) {
        // The model is const here and cannot take a message, so the return value alone reports the
        // failure.
        return false;
    }
}

bool sicherntop(const Layoutmodell& m) {
    topdat::TopDat t;
    t.top = m.fensterTop;
    t.left = m.fensterLeft;
    t.speicherpfad = m.topZeile3;
    t.topwert4 = m.topZeile4;
    return topdat::write(m.arbeitsdatei("top.dat"), t);
}

void ladetop(Layoutmodell& m, int32_t& top, int32_t& left) {
    topdat::TopDat t;
    t.left = left; // stays as the caller had it unless line 2 is read
    topdat::ladetop(m.arbeitsdatei("top.dat"), t);
    // The position goes only to the caller's variables; fensterTop and fensterLeft, which
    // sicherntop writes, are not set here.
    top = t.top;
    left = t.left;
    m.topZeile3 = t.speicherpfad;
    m.topZeile4 = t.topwert4;
}

} // namespace layout
