// Take-over of the lettering from the layout program's hand-over files.
// workm.dat and workrl.dat carry arc angles in radians; the table stores degrees.
#include "uebernahme.h"

#include "arbeitsdatei.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "workfile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace editormodel {

namespace {

using workfile::LineReader;
using workfile::WorkFileError;

// Reads the hand-over files into the model. The element and bridge readers collect a whole file in
// local lists first, so the table and the bridge list change only after reading has succeeded.
// Connecting bars pass through the element table just long enough for konturanalyse to work on
// them and for the result to be copied into the first-loaded set; the contours then take over the
// same table. Each loader turns a WorkFileError into a message, a default or the old value, and
// ladeeditor runs most of them in a fixed order between emptying the model and numbering the
// result.
const char* const dateizugriff = "Dateizugriff !";
const char* const fehlerdateizugriff = "Fehler ! Dateizugriff !";

void dateifehler(Modell& m, const char* text) { m.ui().meldung(text, "Error", Symbol::kritisch); }

// Coordinates as read; the other fields come from the table slot the element is appended into.
Linie liesLinie(LineReader& r) {
    Linie l;
    l.x1 = r.readDouble();
    l.y1 = r.readDouble();
    l.x2 = r.readDouble();
    l.y2 = r.readDouble();
    return l;
}

Bogen liesBogen(LineReader& r) {
    Bogen b;
    b.mx = r.readDouble();
    b.my = r.readDouble();
    b.radius = r.readDouble();
    // A file value of 1.5708 becomes about 90 here, so code working on a Gelesen must not convert
    // the angles again.
    b.startwinkel = r.readDouble() * radzugrad;
    b.endwinkel = r.readDouble() * radzugrad;
    return b;
}

// Appends by the table's rule: the slot keeps what the file does not set (marke, and objekt of the
// connecting bars).
void haenge(Elementtabelle& t, const Linie& gelesen, bool mitobjekt) {
    // The first unused slot serves as the template, so linienanzahl must be a valid index. Values
    // left there by elements counted earlier carry over, because ladework sets the counts to 0
    // without clearing the slots.
    Linie l = t.linien[t.linienanzahl];
    l.x1 = gelesen.x1;
    l.y1 = gelesen.y1;
    l.x2 = gelesen.x2;
    l.y2 = gelesen.y2;
    l.kontur = gelesen.kontur;
    if (mitobjekt)
        l.objekt = gelesen.objekt;
    haengelinie(t, l);
}

void haenge(Elementtabelle& t, const Bogen& gelesen, bool mitobjekt) {
    Bogen b = t.boegen[t.boegenanzahl];
    b.mx = gelesen.mx;
    b.my = gelesen.my;
    b.radius = gelesen.radius;
    b.startwinkel = gelesen.startwinkel;
    b.endwinkel = gelesen.endwinkel;
    b.kontur = gelesen.kontur;
    if (mitobjekt)
        b.objekt = gelesen.objekt;
    haengebogen(t, b);
}

// Elements of one file in reading order; `istbogen` tells which list the next one comes from.
struct Gelesen {
    std::vector<Linie> linien;
    std::vector<Bogen> boegen;
    // One entry per element, in file order. Its length must equal the sizes of both lists
    // together, since haengealle advances through them without checking their ends.
    std::vector<bool> istbogen;
};

void haengealle(Elementtabelle& t, const Gelesen& g, bool mitobjekt) {
    // Separate read positions for the two lists: istbogen {false, true, false} takes linien[0],
    // boegen[0], linien[1], which restores the order of the file.
    std::size_t l = 0, b = 0;
    for (bool bogen : g.istbogen) {
        if (bogen)
            haenge(t, g.boegen[b++], mitobjekt);
        else
            haenge(t, g.linien[l++], mitobjekt);
    }
}

// Connecting bars: arc count, line count, then the arcs and the lines, each with its contour.
Gelesen liesverbindungen(const std::filesystem::path& datei) {
    Gelesen g;
    // A file that counts as missing is no error: the empty result lets ladework go on with no
    // connecting bars.
    if (workfile::countsAsMissing(datei, 3))
        return g;
    LineReader r(datei);
    const int16_t boegen = r.readInteger();
    const int16_t linien = r.readInteger();
    // Both counts are checked before the first element is read, against the capacity of the set
    // that merkeausgangssatz later fills without a bounds check of its own.
    if (boegen < 0 || linien < 0 || boegen > Ausgangssatz::slots || linien > Ausgangssatz::slots)
        throw WorkFileError("too many connecting-bar elements");
    for (int k = 0; k < boegen; ++k) {
        Bogen b = liesBogen(r);
        b.kontur = r.readInteger();
        g.boegen.push_back(b);
        g.istbogen.push_back(true);
    }
    for (int i = 0; i < linien; ++i) {
        Linie l = liesLinie(r);
        l.kontur = r.readInteger();
        g.linien.push_back(l);
        g.istbogen.push_back(false);
    }
    return g;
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

// Tagged contour records up to the tag "s"; a file without it is refused.
Gelesen lieskonturen(const std::filesystem::path& datei) {
    Gelesen g;
    LineReader r(datei);
    // Both numbers run through the whole file, and "n" does not restart the contour count. The
    // tags 1, e, 2, n, 1, s give a line with contour 0 and object 1, an arc with contour 1 and
    // object 1, and a line with contour 1 and object 2. Other tags are skipped.
    int32_t kontur = 0;
    int32_t objekt = 1;
    for (;;) {
        const std::string tag = r.readRaw();
        if (tag == "1") {
            Linie l = liesLinie(r);
            l.kontur = workfile::toInteger(kontur);
            l.objekt = workfile::toInteger(objekt);
            g.linien.push_back(l);
            g.istbogen.push_back(false);
        } else if (tag == "2") {
            Bogen b = liesBogen(r);
            b.kontur = workfile::toInteger(kontur);
            b.objekt = workfile::toInteger(objekt);
            g.boegen.push_back(b);
            g.istbogen.push_back(true);
        } else if (tag == "n") {
            ++objekt;
        } else if (tag == "e") {
            ++kontur;
        } else if (tag == "s") {
            break;
        }
        // Tested per list and after the append, so exactly maxelemente lines and as many arcs
        // still pass, and one more of either kind refuses the file.
        if (static_cast<int32_t>(g.linien.size()) > maxelemente ||
            static_cast<int32_t>(g.boegen.size()) > maxelemente)
            throw WorkFileError("element table full");
    }
    return g;
}

} // namespace

bool ladework(Modell& m, const std::filesystem::path& ordner) {
    // Both files are read whole before the table changes; a refused file leaves it as it was.
    Gelesen verbindungen, konturen;
    try {
        verbindungen = liesverbindungen(ordner / "workm.dat");
        konturen = lieskonturen(ordner / "workrl.dat");
    } catch (const WorkFileError&) {
        dateifehler(m, fehlerdateizugriff);
        return false;
    }
    Elementtabelle& t = m.tabelle;
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
    // No objekt is passed on because liesverbindungen never sets one; the value in the slot stays.
    haengealle(t, verbindungen, false);
    konturanalyse(m);
    merkeausgangssatz(m);
    // The bars now live on in the first-loaded set, so merkeausgangssatz must have run before
    // this. Without the reset the contours would be appended behind the bars.
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
    haengealle(t, konturen, true);
    Sichtfenster& f = m.sichtfenster;
    minmaxall(t, f.xmin, f.ymin, f.xmax, f.ymax, 0);
    return true;
}

bool ladehl(Modell& m, const std::filesystem::path& ordner) {
    // The whole file first; a refused file leaves the bridge list as it was.
    int32_t anzahl = 0;
    std::vector<int16_t> arten;
    std::vector<Steg> stege;
    try {
        LineReader r(ordner / "hl.dat");
        anzahl = r.readLong();
        // std::copy below does not check its destination, so this limit is what keeps the bridges
        // within the list. Zero is allowed and gives an empty list.
        if (anzahl < 0 || anzahl > Stegliste::slots)
            throw WorkFileError("too many bridges");
        for (int32_t k = 0; k < anzahl; ++k) {
            arten.push_back(r.readInteger());
            Steg s;
            s.x1 = r.readDouble();
            s.y1 = r.readDouble();
            s.x2 = r.readDouble();
            s.y2 = r.readDouble();
            stege.push_back(s);
        }
    } catch (const WorkFileError&) {
        dateifehler(m, dateizugriff);
        return false;
    }
    Stegliste& s = m.stegliste;
    std::copy(arten.begin(), arten.end(), s.stegart.begin());
    std::copy(stege.begin(), stege.end(), s.stege.begin());
    s.steganzahl = anzahl;
    return true;
}

bool ladec3(Modell& m, const std::filesystem::path& ordner) {
    try {
        LineReader r(ordner / "c3.dat");
        m.c3faktor = r.readDouble();
        // The factor is already in the model at this point, yet a failure in these five lines
        // still sends it back to 1.0 through the handler.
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
        // Reached only when all three reads succeeded, which is how the old width survives a
        // failure.
        m.stegbreite = b;
    } catch (const WorkFileError&) {
    }
}

void holeorgdim(Modell& m, const std::filesystem::path& ordner) {
    // Set before the file is opened, so that the silent handler below leaves 0 and not the value
    // of an earlier take-over.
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
    // The results of these three loaders are not tested. A refused file has already shown its
    // message, and the take-over continues with whatever the other files supplied.
    ladec3(m, ordner);
    ladehl(m, ordner);
    ladework(m, ordner);
    faltealleboegen(m.tabelle);
    if (dienste.ladeth)
        dienste.ladeth(m);
    // The wait picture has to be switched off on this path too; numbering and nachUebernahme are
    // skipped.
    if (!teilebogen(m.tabelle, 180)) {
        m.ui().zeigeWartebild(false);
        return false;
    }
    holeorgdim(m, ordner);
    if (dienste.verarbeite)
        dienste.verarbeite(m);
    // Folding and fitting are repeated because verarbeite may have changed the elements since
    // ladework set the window. Numbering comes last, on the final table.
    faltealleboegen(m.tabelle);
    Sichtfenster& f = m.sichtfenster;
    minmaxall(m.tabelle, f.xmin, f.ymin, f.xmax, f.ymax, 0);
    nummeriere(m);
    m.ui().zeigeWartebild(false);
    m.ui().nachUebernahme();
    return true;
}

} // namespace editormodel
