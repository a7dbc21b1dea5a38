// Work file of the editor, renumbering of objects, splitting of large arcs.
#include "arbeitsdatei.h"

#include "geometrie.h"
#include "konturanalyse.h"
#include "workfile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace editormodel {

namespace {

// The counted part of a work file, read completely before anything of the model changes.
struct Gelesen {
    std::vector<Linie> linien;
    std::vector<Bogen> boegen;
    std::vector<int32_t> reihenfolge;
};

// A count line must hold a number: read leniently, a damaged line would load as an empty drawing
// over the user's one.
int32_t liesanzahl(workfile::LineReader& r) {
    const std::string zeile = r.readRaw();
    if (!workfile::holdsNumber(zeile))
        throw workfile::WorkFileError("element count is no number");
    const int32_t n = workfile::toLong(workfile::parseNumber(zeile));
    if (n < 0 || n > maxelemente)
        throw workfile::WorkFileError("element count out of range");
    return n;
}

Gelesen lies(const std::filesystem::path& pfad) {
    workfile::LineReader r(pfad);
    Gelesen g;
    const int32_t nl = liesanzahl(r);
    const int32_t nb = liesanzahl(r);
    g.linien.resize(nl);
    for (Linie& l : g.linien) {
        l.x1 = r.readDouble();
        l.x2 = r.readDouble();
        l.y1 = r.readDouble();
        l.y2 = r.readDouble();
        l.kontur = r.readInteger();
        l.objekt = r.readInteger();
        l.marke = r.readInteger();
    }
    g.boegen.resize(nb);
    for (Bogen& b : g.boegen) {
        b.mx = r.readDouble();
        b.my = r.readDouble();
        b.radius = r.readDouble();
        b.startwinkel = r.readDouble();
        b.endwinkel = r.readDouble();
        b.objekt = r.readInteger();
        b.marke = r.readInteger();
        b.kontur = r.readInteger();
    }
    g.reihenfolge.resize(static_cast<std::size_t>(nl) + nb);
    for (int32_t& e : g.reihenfolge)
        e = r.readLong();
    return g;
}

} // namespace

bool ladeworks(Modell& m, const std::filesystem::path& pfad) {
    if (workfile::fileLength(pfad) == 0)
        return false;
    Gelesen g;
    try {
        g = lies(pfad);
    } catch (const workfile::WorkFileError&) {
        m.ui().meldung("Dateizugriff !", "Error", Symbol::kritisch);
        return false;
    }
    Elementtabelle& t = m.tabelle;
    std::copy(g.linien.begin(), g.linien.end(), t.linien.begin());
    std::copy(g.boegen.begin(), g.boegen.end(), t.boegen.begin());
    std::copy(g.reihenfolge.begin(), g.reihenfolge.end(), t.reihenfolge.begin());
    t.linienanzahl = static_cast<int32_t>(g.linien.size());
    t.boegenanzahl = static_cast<int32_t>(g.boegen.size());
    nummeriere(m);
    return true;
}

bool schreibeworks(const Elementtabelle& t, const std::filesystem::path& pfad) {
    try {
        workfile::LineWriter w;
        w.number(t.linienanzahl);
        w.number(t.boegenanzahl);
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            const Linie& l = t.linien[i];
            for (double v : {l.x1, l.x2, l.y1, l.y2})
                w.number(v);
            for (int16_t v : {l.kontur, l.objekt, l.marke})
                w.number(v);
        }
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            const Bogen& b = t.boegen[k];
            for (double v : {b.mx, b.my, b.radius, b.startwinkel, b.endwinkel})
                w.number(v);
            for (int16_t v : {b.objekt, b.marke, b.kontur})
                w.number(v);
        }
        for (int32_t p = 0; p < t.elementanzahl(); ++p)
            w.number(t.reihenfolge[p]);
        w.commit(pfad);
    } catch (const workfile::WorkFileError&) {
        // Also a value without a number form (not finite): nothing is written, the old file stays.
        return false;
    }
    return true;
}

namespace {

// Closes the gaps in the numbers 1 to m of one field: while some k <= m is unused, the elements
// numbered m take k and m goes down by one (also when no element carries m).
template <class Feld> void kompaktiere(Elementtabelle& t, Feld feld, int32_t m) {
    if (m < 1)
        return;
    std::vector<int32_t> anzahl(m + 1, 0);
    std::vector<int32_t> ziel(m + 1);
    for (int32_t v = 0; v <= m; ++v)
        ziel[v] = v;
    auto zaehle = [&](int16_t v) {
        if (v >= 1 && v <= m)
            ++anzahl[v];
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        zaehle(feld(t.linien[i]));
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        zaehle(feld(t.boegen[k]));

    // Numbers below k are all in use and stay so, so the search goes on at k after each move.
    int32_t hoechste = m;
    for (int32_t k = 1; k <= hoechste;) {
        if (anzahl[k] > 0) {
            ++k;
            continue;
        }
        anzahl[k] = anzahl[hoechste];
        anzahl[hoechste] = 0;
        ziel[hoechste] = k;
        --hoechste;
    }
    auto endziel = [&](int32_t v) {
        while (ziel[v] != v)
            v = ziel[v];
        return static_cast<int16_t>(v);
    };
    auto setze = [&](int16_t& v) {
        if (v >= 1 && v <= m)
            v = endziel(v);
    };
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        setze(feld(t.linien[i]));
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        setze(feld(t.boegen[k]));
}

} // namespace

void nummeriere(Modell& m) {
    konturanalyse(m);
    Elementtabelle& t = m.tabelle;
    int32_t hoechstesobjekt = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        hoechstesobjekt = std::max<int32_t>(hoechstesobjekt, t.linien[i].objekt);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        hoechstesobjekt = std::max<int32_t>(hoechstesobjekt, t.boegen[k].objekt);
    kompaktiere(t, [](auto& e) -> int16_t& { return e.objekt; }, hoechstesobjekt);

    int16_t hoechstekontur = -1;
    maxkontur(t, hoechstekontur);
    kompaktiere(t, [](auto& e) -> int16_t& { return e.marke; }, hoechstekontur);
}

namespace {

double bogensweepgrad(const Bogen& b) {
    if (b.startwinkel < b.endwinkel)
        return b.endwinkel - b.startwinkel;
    if (b.startwinkel > b.endwinkel)
        return 360 - b.startwinkel + b.endwinkel;
    return 0;
}

} // namespace

bool teilebogen(Elementtabelle& t, double grenze) {
    const int32_t n = t.boegenanzahl;
    int32_t neue = 0;
    for (int32_t k = 0; k < n; ++k)
        if (bogensweepgrad(t.boegen[k]) > grenze)
            ++neue;
    if (!platzfuer(t, 0, neue))
        return false;
    for (int32_t k = 0; k < n; ++k) {
        const double s = bogensweepgrad(t.boegen[k]);
        if (!(s > grenze))
            continue;
        Bogen& b = t.boegen[k];
        const double altesende = b.endwinkel;
        double mitte = b.startwinkel + s / 2;
        if (mitte > 360)
            mitte -= 360;
        b.endwinkel = mitte;
        Bogen neu = t.boegen[t.boegenanzahl];
        neu.mx = b.mx;
        neu.my = b.my;
        neu.radius = b.radius;
        neu.kontur = b.kontur;
        neu.objekt = b.objekt;
        neu.startwinkel = mitte;
        neu.endwinkel = altesende;
        haengebogen(t, neu);
    }
    return true;
}

} // namespace editormodel
