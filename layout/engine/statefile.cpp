// vel2b.dat holds 524 lines, one value each; orgdim.dat three. Both are written whole through a
// temporary file, and vel2b.dat is read whole and checked before anything is applied.
#include "statefile.h"

#include "workfile.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace layout {

namespace {

const char* schalter(bool an) { return an ? "1" : "0"; }

struct Stand {
    int16_t formindex;
    double h, H, stegbreitemin, stegbreitemax;
    std::array<double, spaltenanzahl> abstand, korrektur;
    bool check1, check2, check3;
    std::string text4, text6;
    double knotenposition;
    bool positionieren;
};

// Limits of the text shape that the shape dialogs let through: heights in mm, the shape index, and
// for the shapes with straight edges the largest H and the largest ratio H / h.
constexpr double kleinstehoehe = 8;
constexpr double groesstehoehe = 1000;
constexpr int16_t formanzahl = 20;
constexpr double groesstesverhaeltnis = 6;
// Relative slack of the ratio test for values that went through the 15 digits of the file.
constexpr double verhaeltnisspiel = 1e-12;

bool geradeKanten(int16_t formindex) {
    constexpr int16_t formen[] = {1, 2, 3, 8, 11, 12, 16, 17, 18, 19};
    return std::find(std::begin(formen), std::end(formen), formindex) != std::end(formen);
}

// The next line, which must hold a number that a Double can hold.
std::string zahlzeile(workfile::LineReader& in) {
    std::string zeile = in.readRaw();
    if (!workfile::holdsNumber(zeile))
        throw workfile::WorkFileError("vel2b.dat: no number");
    workfile::parseNumber(zeile);  // throws beyond a Double
    return zeile;
}

double zahl(workfile::LineReader& in) { return workfile::parseNumber(zahlzeile(in)); }

// Every value is checked, so that a damaged file is refused whole: numbers where numbers belong and
// the shape and its heights as the shape dialogs would accept them.
Stand liesStand(workfile::LineReader& in, const Layoutmodell& m) {
    Stand s{};
    s.abstand = m.zeichenabstand;
    s.korrektur = m.zwischenraumkorrektur;
    s.formindex = workfile::toInteger(zahl(in));
    s.h = zahl(in);
    s.H = zahl(in);
    if (s.formindex < 0 || s.formindex >= formanzahl)
        throw workfile::WorkFileError("vel2b.dat: no such text shape");
    if (s.h < kleinstehoehe || s.h > groesstehoehe || !(s.H > s.h))
        throw workfile::WorkFileError("vel2b.dat: heights out of range");
    if (geradeKanten(s.formindex) &&
        (s.H > groesstehoehe || s.H > groesstesverhaeltnis * s.h * (1 + verhaeltnisspiel)))
        throw workfile::WorkFileError("vel2b.dat: heights out of range");
    s.stegbreitemin = zahl(in);
    s.stegbreitemax = zahl(in);
    for (int i = 0; i <= 255; ++i) {
        s.abstand[i] = zahl(in);
        s.korrektur[i] = zahl(in);
    }
    s.check1 = zahl(in) == 1;
    s.check2 = zahl(in) == 1;
    s.check3 = zahl(in) == 1;
    s.text4 = workfile::cp1252ToUtf8(zahlzeile(in));
    s.text6 = workfile::cp1252ToUtf8(zahlzeile(in));
    s.knotenposition = zahl(in);
    s.positionieren = zahl(in) == 1;
    return s;
}

void wende(Layoutmodell& m, const Stand& s) {
    m.formindex = s.formindex;
    m.h = s.h;
    m.H = s.H;
    m.stegbreitemin = s.stegbreitemin;
    m.stegbreitemax = s.stegbreitemax;
    m.zeichenabstand = s.abstand;
    m.zwischenraumkorrektur = s.korrektur;
    m.formAnzeigen = s.check1;
    m.konturverbindung = s.check2;
    m.konturEinpassen = s.check3;
    m.stegbreiteText = s.text4;
    m.verbindungText = s.text6;
    m.knotenposition = s.knotenposition;
    m.positionierenAktiv = s.positionieren;
}

} // namespace

bool sichernstand(Layoutmodell& m) {
    try {
        const bool teilen = m.textbreiteAendern && m.breitenfaktor != 0;
        const double teiler = teilen ? m.breitenfaktor : 1.0;
        workfile::LineWriter out;
        out.number(m.formindex);
        for (double v : {m.h, m.H, m.stegbreitemin, m.stegbreitemax})
            out.number(v);
        for (int i = 0; i <= 255; ++i) {
            out.number(teilen ? m.zeichenabstand[i] / teiler : m.zeichenabstand[i]);
            out.number(teilen ? m.zwischenraumkorrektur[i] / teiler : m.zwischenraumkorrektur[i]);
        }
        out.literal(schalter(m.formAnzeigen));
        out.literal(schalter(m.konturverbindung));
        out.literal(schalter(m.konturEinpassen));
        out.number(workfile::parseNumber(m.stegbreiteText));
        out.number(workfile::parseNumber(m.verbindungText));
        out.number(teilen ? m.knotenposition / teiler : m.knotenposition);
        out.literal(schalter(m.positionierenAktiv));
        out.commit(m.arbeitsdatei("vel2b.dat"));
        return true;
    } catch (const workfile::WorkFileError&) {
        m.melde(Symbol::kritisch, "Error", "File access error !");
        return false;
    }
}

bool ladestand(Layoutmodell& m) {
    const auto datei = m.arbeitsdatei("vel2b.dat");
    if (workfile::fileLength(datei) < 3)
        return false;
    Stand s;
    try {
        workfile::LineReader in(datei);
        s = liesStand(in, m);
    } catch (const workfile::WorkFileError&) {
        return false;
    }
    m.ereignissperre = 1;
    wende(m, s);
    m.ereignissperre = 0;
    ladeorgdim(m);
    m.textbreiteSichtbar = true;
    return true;
}

bool sichernorgdim(const Layoutmodell& m) {
    try {
        workfile::LineWriter out;
        out.literal(schalter(m.alsEinObjekt));
        out.literal(schalter(m.textbreiteAendern));
        out.number(m.letztebreite);
        out.commit(m.arbeitsdatei("orgdim.dat"));
        return true;
    } catch (const workfile::WorkFileError&) {
        return false;
    }
}

void ladeorgdim(Layoutmodell& m) {
    try {
        workfile::LineReader in(m.arbeitsdatei("orgdim.dat"));
        const int16_t objekt = in.readInteger();
        const int16_t breite = in.readInteger();
        m.letztebreite = in.readDouble();
        m.ereignissperre = 1;
        m.alsEinObjekt = objekt == 1;
        m.textbreiteAendern = breite == 1;
        m.zielbreiteaktiv = 0;
        m.ereignissperre = 0;
    } catch (const workfile::WorkFileError&) {
    }
}

} // namespace layout
