// Take-over of the lettering from the layout program's hand-over files.
// workm.dat and workrl.dat carry arc angles in radians; the table stores degrees.
#include "uebernahme.h"

#include "arbeitsdatei.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "workfile.h"

namespace editormodel {

namespace {

using workfile::LineReader;
using workfile::WorkFileError;

const char* const dateizugriff = "Dateizugriff !";
const char* const fehlerdateizugriff = "Fehler ! Dateizugriff !";

void dateifehler(Modell& m, const char* text) { m.ui().meldung(text, "Error", Symbol::kritisch); }

void haenge(Elementtabelle& t, const Linie& l) {
    if (!haengelinie(t, l))
        throw WorkFileError("element table full");
}

void haenge(Elementtabelle& t, const Bogen& b) {
    if (!haengebogen(t, b))
        throw WorkFileError("element table full");
}

Linie liesLinie(LineReader& r, const Linie& slot) {
    Linie l = slot;
    l.x1 = r.readDouble();
    l.y1 = r.readDouble();
    l.x2 = r.readDouble();
    l.y2 = r.readDouble();
    return l;
}

Bogen liesBogen(LineReader& r, const Bogen& slot) {
    Bogen b = slot;
    b.mx = r.readDouble();
    b.my = r.readDouble();
    b.radius = r.readDouble();
    b.startwinkel = r.readDouble() * radzugrad;
    b.endwinkel = r.readDouble() * radzugrad;
    return b;
}

// Connecting bars: arc count, line count, then the arcs and the lines, each with its contour.
void liesverbindungen(Modell& m, const std::filesystem::path& datei) {
    if (workfile::countsAsMissing(datei, 3))
        return;
    Elementtabelle& t = m.tabelle;
    LineReader r(datei);
    const int16_t boegen = r.readInteger();
    const int16_t linien = r.readInteger();
    if (boegen < 0 || linien < 0 || boegen > Ausgangssatz::slots || linien > Ausgangssatz::slots)
        throw WorkFileError("too many connecting-bar elements");
    for (int k = 0; k < boegen; ++k) {
        Bogen b = liesBogen(r, t.boegen[t.boegenanzahl]);
        b.kontur = r.readInteger();
        haenge(t, b);
    }
    for (int i = 0; i < linien; ++i) {
        Linie l = liesLinie(r, t.linien[t.linienanzahl]);
        l.kontur = r.readInteger();
        haenge(t, l);
    }
}

// The analysed bars, in walking order, into the first-loaded set.
void merkeausgangssatz(Modell& m) {
    const Elementtabelle& t = m.tabelle;
    Ausgangssatz& a = m.ausgangssatz;
    a.linienanzahl = 0;
    a.boegenanzahl = 0;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        const int32_t position = a.linienanzahl + a.boegenanzahl;
        if (ref >= bogenref) {
            const Bogen& b = t.boegen[ref - bogenref];
            Bogen& z = a.boegen[a.boegenanzahl];
            z.mx = b.mx;
            z.my = b.my;
            z.radius = b.radius;
            z.startwinkel = b.startwinkel;
            z.endwinkel = b.endwinkel;
            z.kontur = b.kontur;
            a.reihenfolge[position] = bogenref + a.boegenanzahl;
            ++a.boegenanzahl;
        } else {
            const Linie& l = t.linien[ref];
            Linie& z = a.linien[a.linienanzahl];
            z.x1 = l.x1;
            z.y1 = l.y1;
            z.x2 = l.x2;
            z.y2 = l.y2;
            z.kontur = l.kontur;
            a.reihenfolge[position] = a.linienanzahl;
            ++a.linienanzahl;
        }
    }
}

// Tagged contour records up to the tag "s".
void lieskonturen(Modell& m, const std::filesystem::path& datei) {
    Elementtabelle& t = m.tabelle;
    LineReader r(datei);
    int32_t kontur = 0;
    int32_t objekt = 1;
    for (;;) {
        const std::string tag = r.readRaw();
        if (tag == "1") {
            Linie l = liesLinie(r, t.linien[t.linienanzahl]);
            l.kontur = workfile::toInteger(kontur);
            l.objekt = workfile::toInteger(objekt);
            haenge(t, l);
        } else if (tag == "2") {
            Bogen b = liesBogen(r, t.boegen[t.boegenanzahl]);
            b.kontur = workfile::toInteger(kontur);
            b.objekt = workfile::toInteger(objekt);
            haenge(t, b);
        } else if (tag == "n") {
            ++objekt;
        } else if (tag == "e") {
            ++kontur;
        } else if (tag == "s") {
            return;
        }
    }
}

} // namespace

bool ladework(Modell& m, const std::filesystem::path& ordner) {
    Elementtabelle& t = m.tabelle;
    try {
        t.linienanzahl = 0;
        t.boegenanzahl = 0;
        liesverbindungen(m, ordner / "workm.dat");
        konturanalyse(m);
        merkeausgangssatz(m);
        t.linienanzahl = 0;
        t.boegenanzahl = 0;
        lieskonturen(m, ordner / "workrl.dat");
    } catch (const WorkFileError&) {
        dateifehler(m, fehlerdateizugriff);
        return false;
    }
    Sichtfenster& f = m.sichtfenster;
    minmaxall(t, f.xmin, f.ymin, f.xmax, f.ymax, 0);
    return true;
}

bool ladehl(Modell& m, const std::filesystem::path& ordner) {
    Stegliste& s = m.stegliste;
    try {
        LineReader r(ordner / "hl.dat");
        s.steganzahl = r.readLong();
        if (s.steganzahl < 0 || s.steganzahl > Stegliste::slots)
            throw WorkFileError("too many bridges");
        for (int32_t k = 0; k < s.steganzahl; ++k) {
            s.stegart[k] = r.readInteger();
            s.stege[k].x1 = r.readDouble();
            s.stege[k].y1 = r.readDouble();
            s.stege[k].x2 = r.readDouble();
            s.stege[k].y2 = r.readDouble();
        }
    } catch (const WorkFileError&) {
        if (s.steganzahl < 0 || s.steganzahl > Stegliste::slots)
            s.steganzahl = 0;
        dateifehler(m, dateizugriff);
        return false;
    }
    return true;
}

bool ladec3(Modell& m, const std::filesystem::path& ordner) {
    try {
        LineReader r(ordner / "c3.dat");
        m.c3faktor = r.readDouble();
        for (int zeile = 2; zeile <= 6; ++zeile)
            r.readRaw();
        if (m.c3faktor == 0)
            m.c3faktor = 1.0;
    } catch (const WorkFileError&) {
        m.c3faktor = 1.0;
        dateifehler(m, dateizugriff);
        return false;
    }
    return true;
}

void ladestegbreite(Modell& m, const std::filesystem::path& ordner) {
    try {
        LineReader r(ordner / "c3.dat");
        r.readRaw();
        r.readRaw();
        const double b = r.readDouble();
        m.stegbreite = b;
    } catch (const WorkFileError&) {
    }
}

void holeorgdim(Modell& m, const std::filesystem::path& ordner) {
    m.einobjekt = 0;
    try {
        LineReader r(ordner / "orgdim.dat");
        m.einobjekt = r.readInteger();
    } catch (const WorkFileError&) {
    }
}

bool ladeeditor(Modell& m, const std::filesystem::path& ordner, const Uebernahmedienste& dienste) {
    m.ui().zeigeWartebild(true);
    loescheall(m);
    m.sichtfenster = {0, 639, 0, 479};
    ladec3(m, ordner);
    ladehl(m, ordner);
    ladework(m, ordner);
    faltealleboegen(m.tabelle);
    if (dienste.ladeth)
        dienste.ladeth(m);
    if (!teilebogen(m.tabelle, 180)) {
        m.ui().zeigeWartebild(false);
        return false;
    }
    holeorgdim(m, ordner);
    if (dienste.verarbeite)
        dienste.verarbeite(m);
    faltealleboegen(m.tabelle);
    Sichtfenster& f = m.sichtfenster;
    minmaxall(m.tabelle, f.xmin, f.ymin, f.xmax, f.ymax, 0);
    nummeriere(m);
    m.ui().zeigeWartebild(false);
    m.ui().nachUebernahme();
    return true;
}

} // namespace editormodel
