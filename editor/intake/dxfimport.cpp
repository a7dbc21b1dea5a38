// The DXF import proper and the DXF output of the drawing.
#include "dxfimport.h"

#include "arbeitsdatei.h"
#include "checkkontur.h"
#include "dxfdatei.h"
#include "geometrie.h"
#include "doppeltweg.h"
#include "workfile.h"
#include "zeichnungmerken.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace editorintake {

using namespace editormodel;

namespace {

const std::string kannnichtladen = "Can not load DXF-File !";
const std::string zuviele = "Too many elements !";
const std::string dateifehler = "File access error !";

// Sweep above which an imported arc is split in two (degrees).
constexpr double teilgrenze = 180;
// Start value of the two minima of the statistics.
constexpr double startminimum = 1000000;
// Elements shorter than this are reported (model units).
constexpr double kurzwarnung = 0.015;
// Radii above this are reported (model units).
constexpr double radiuswarnung = 10000;
// The pause before projo.con is deleted (seconds).
constexpr double schlusspause = 1.0;
// Lines of a line record and of an arc record in projo.con.
constexpr int linienzeilen = 7;
constexpr int bogenzeilen = 8;

// A refusal of the file: its message, then the final stage.
struct Ablehnung {
    std::string text;
};

// Count of projo.con: rounded to a whole number; a negative, non-finite or oversized value refuses
// the file.
int32_t anzahl(workfile::LineReader &r) {
    try {
        const int32_t n = r.readLong();
        if (n < 0)
            throw Ablehnung{kannnichtladen};
        return n;
    } catch (const workfile::WorkFileError &) {
        throw Ablehnung{kannnichtladen};
    }
}

void leere(Elementtabelle &t) {
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
}

// Nothing of the file is kept: the drawing set aside comes back where it was.
void zurueck(Modell &m) {
    leere(m.tabelle);
    editorops::fuegeeinfest(m);
}

// Step 15: the drawing set aside comes back beside what the table holds. Should the table lack room
// for it (arc halves added by the split), the imported elements give way and the refusal is reported.
// True when the imported elements stay.
bool schlussstufe(Modell &m, Importanzeige &a) {
    a.zeige(zeileeinfuegen);
    if (editorops::einfuegen(m, [&a](const std::string &text) { a.status(text); }))
        return true;
    a.fehler(zuviele);
    zurueck(m);
    return false;
}

} // namespace

Importausgang importiere(Modell &m, const std::filesystem::path &projocon, Importanzeige &a) {
    Importausgang aus;
    Elementtabelle &t = m.tabelle;
    editorops::merkezeichnung(m);
    try {
        try {
            if (workfile::fileLength(projocon) == 0)
                throw Ablehnung{kannnichtladen};
            workfile::LineReader r(projocon);
            const int32_t l = anzahl(r);
            const int32_t b = anzahl(r);
            if (m.merkspeicher.merklinien + static_cast<int64_t>(l) > maxelemente ||
                m.merkspeicher.merkboegen + static_cast<int64_t>(b) > maxelemente)
                throw Ablehnung{zuviele};
            if (l == 0 && b == 0)
                throw Ablehnung{kannnichtladen};
            // The whole file is read before the table changes.
            if (r.lineCount() < 2 + static_cast<std::size_t>(l) * linienzeilen + static_cast<std::size_t>(b) * bogenzeilen)
                throw workfile::WorkFileError("projo.con is too short");
            std::vector<Linie> linien(static_cast<std::size_t>(l));
            std::vector<Bogen> boegen(static_cast<std::size_t>(b));
            for (Linie &x : linien) {
                x.x1 = r.readDouble();
                x.x2 = r.readDouble();
                x.y1 = r.readDouble();
                x.y2 = r.readDouble();
                for (int i = 0; i < 3; ++i)
                    r.readRaw();
                x.kontur = 0, x.objekt = 1, x.marke = 0;
            }
            for (Bogen &x : boegen) {
                x.mx = r.readDouble();
                x.my = r.readDouble();
                x.radius = r.readDouble();
                x.startwinkel = r.readDouble();
                x.endwinkel = r.readDouble();
                for (int i = 0; i < 3; ++i)
                    r.readRaw();
                x.kontur = 0, x.objekt = 1, x.marke = 0;
                // An arc without a radius above 0 makes the file a damaged one.
                if (!(x.radius > 0))
                    throw Ablehnung{kannnichtladen};
            }
            leere(t);
            for (const Linie &x : linien)
                haengelinie(t, x);
            for (const Bogen &x : boegen)
                haengebogen(t, x);
            if (!teilebogen(t, teilgrenze)) {
                leere(t);
                throw Ablehnung{zuviele};
            }
        } catch (const Ablehnung &ab) {
            a.fehler(ab.text);
            a.zeige(zeileeinfuegen);
            zurueck(m);
            a.beschrifte(zeileeinfuegen, "DXF-Import finished.");
            return aus;
        }

        a.zeige(zeilekleine);
        double kuerzestelinie = startminimum, kuerzesterbogen = startminimum, groessterradius = 0;
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            const Linie &x = t.linien[i];
            kuerzestelinie = std::min(kuerzestelinie, std::sqrt((x.x2 - x.x1) * (x.x2 - x.x1) + (x.y2 - x.y1) * (x.y2 - x.y1)));
        }
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            const Bogen &x = t.boegen[k];
            double laenge = 0;
            bogenlaenge(x.radius, x.startwinkel * gradzurad, x.endwinkel * gradzurad, laenge);
            kuerzesterbogen = std::min(kuerzesterbogen, laenge);
            groessterradius = std::max(groessterradius, x.radius);
        }
        if (kuerzestelinie < kurzwarnung || kuerzesterbogen < kurzwarnung) {
            a.zeige(warnungkurz);
            aus.warnung = true;
        }
        a.beschrifte(zeilekleine, "Search very small elements < 0.001 ....");
        a.zeige(zeileradiussuche);
        const int32_t linienvorher = t.linienanzahl, boegenvorher = t.boegenanzahl;
        editorops::killmini(m);
        if (t.linienanzahl != linienvorher || t.boegenanzahl != boegenvorher) {
            a.zeige(warnungentfernt);
            aus.warnung = true;
        }
        a.zeige(zeileoffen);
        m.eckenanzahl = 0;
        editormodel::checkkontur(m);
        if (m.eckenanzahl > 0) {
            a.zeige(warnungoffen);
            aus.warnung = true;
        }
        m.eckenanzahl = 0;
        if (groessterradius > radiuswarnung) {
            a.zeige(warnungradius);
            aus.warnung = true;
        }
        a.warte(schlusspause);
        std::error_code ec;
        std::filesystem::remove(projocon, ec);
        aus.eingefuegt = schlussstufe(m, a);
        a.beschrifte(zeileeinfuegen, "DXF-Import finished.");
    } catch (const std::exception &) {
        // Whatever was imported goes; the drawing set aside comes back once, where it was.
        a.zeige(zeileeinfuegen);
        zurueck(m);
        aus.eingefuegt = false;
        a.fehler(dateifehler);
        aus.abgebrochen = true;
    }
    return aus;
}

bool schreibezeichnungdxf(const Elementtabelle &t, const std::filesystem::path &datei, bool r12, std::string &meldung) {
    std::vector<dxfload::Strecke> linien;
    std::vector<dxfload::Kreisbogen> boegen;
    linien.reserve(static_cast<std::size_t>(t.linienanzahl));
    boegen.reserve(static_cast<std::size_t>(t.boegenanzahl));
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie &l = t.linien[i];
        linien.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen &b = t.boegen[k];
        boegen.push_back({b.mx, b.my, b.radius, b.startwinkel, b.endwinkel});
    }
    return dxfload::schreibedxf(datei, linien, boegen, r12 ? dxfload::DxfVersion::r12 : dxfload::DxfVersion::r2000,
                                meldung);
}

} // namespace editorintake
