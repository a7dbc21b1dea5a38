// Character data of the bridge editor and the rewrite of tground.dat.
#include "zeichendaten.h"

#include "anzeige.h"
#include "programfolder.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>

namespace bridges {
namespace {

// A bridge end moved by no more than this (world units) counts as unchanged.
constexpr double unveraendert = 0.001;
// The line of stegm.dat that ends the shifts.
constexpr double stegmende = 10000;

bool gleich(const Steg& a, const Steg& b) {
    return a.stegart == b.stegart && std::fabs(a.x1 - b.x1) <= unveraendert &&
           std::fabs(a.y1 - b.y1) <= unveraendert && std::fabs(a.x2 - b.x2) <= unveraendert &&
           std::fabs(a.y2 - b.y2) <= unveraendert;
}

std::array<double, versatzslots> lesestegm(const std::filesystem::path& datei) {
    std::array<double, versatzslots> versatz{};
    workfile::LineReader in(datei);
    while (!in.atEnd()) {
        const int16_t index = in.readInteger();
        if (index == stegmende)
            break;
        if (index < 0 || index >= versatzslots)
            throw workfile::WorkFileError("stegm.dat: code out of range");
        versatz[index] = in.readDouble();
    }
    return versatz;
}

} // namespace

std::filesystem::path arbeitsdatei(const Stegeditor& e, const char* name) {
    return programfolder::workfilePath(e.programmordner, name);
}

bool ladetext(Stegeditor& e, Oberflaeche& o) {
    e.zeichenversatz.fill(0);
    try {
        const tground::Datei d = tground::lese(arbeitsdatei(e, "tground.dat"));
        e.text = d.text;
        e.zeichenfolge.clear();
        for (const char c : e.text)
            if (c != ' ')
                e.zeichenfolge += c;
        e.zeichen = e.text.empty() ? std::string() : e.text.substr(0, 1);
    } catch (const workfile::WorkFileError&) {
        o.melde(dateizugriff);
        return false;
    }
    // The shifts are the last step: a missing or damaged stegm.dat ends only this step, and the text
    // goes on to be shown with its first character.
    try {
        e.zeichenversatz = lesestegm(arbeitsdatei(e, "stegm.dat"));
    } catch (const workfile::WorkFileError&) {
        o.melde(dateizugriff);
    }
    return true;
}

bool ladezeichen(Stegeditor& e, Oberflaeche& o, const std::string& ch) {
    std::vector<Konturpunkt> punkte;
    std::vector<Steg> stege;
    try {
        const tground::Datei d = tground::lese(arbeitsdatei(e, "tground.dat"));
        for (const tground::Zeichenblock& b : d.bloecke) {
            if (b.zeichen != ch)
                continue;
            if (b.punkte.size() > maxpunkte || b.stege.size() > static_cast<std::size_t>(stegslots))
                throw workfile::WorkFileError("tground.dat: character beyond the tables");
            punkte = b.punkte;
            stege = b.stege;
            break;
        }
    } catch (const workfile::WorkFileError&) {
        // The character is not loaded: no outline to draw on, no bridges, and nothing that the next
        // character change would write back over the bridges the file holds for it. The message comes
        // last, with the window already showing that.
        e.konturpunkte.clear();
        e.haltestege.fill(Steg{});
        e.steganzahl = 0;
        e.stegvergleich = Stegvergleich{};
        o.leeren();
        o.anzahl(workfile::formatNumber(0));
        o.melde(dateizugriff);
        return false;
    }
    e.konturpunkte = std::move(punkte);
    e.haltestege.fill(Steg{});
    std::copy(stege.begin(), stege.end(), e.haltestege.begin());
    e.steganzahl = static_cast<int32_t>(stege.size());
    if (!e.konturpunkte.empty()) {
        Sichtfenster& f = e.sichtfenster;
        getminmax(e, f.xmin, f.ymin, f.xmax, f.ymax);
        paint(e, o);
    }
    e.stegvergleich.stege = e.haltestege;
    e.stegvergleich.steganzahl = e.steganzahl;
    e.stegvergleich.punktanzahl = e.konturpunkte.size();
    return true;
}

bool stegeunveraendert(const Stegeditor& e) {
    const Stegvergleich& v = e.stegvergleich;
    if (e.steganzahl != v.steganzahl || e.konturpunkte.size() != v.punktanzahl)
        return false;
    for (int32_t i = 0; i < e.steganzahl; ++i)
        if (!gleich(e.haltestege[i], v.stege[i]))
            return false;
    return true;
}

bool schreibestege(Stegeditor& e, Oberflaeche& o, const std::string& ch) {
    if (!ch.empty()) {
        auto& eintrag = e.fontstege[static_cast<unsigned char>(ch[0])];
        eintrag[0].x1 = std::min(e.steganzahl, maxstege);
        for (int32_t i = 0; i < e.steganzahl && i < maxstege; ++i)
            eintrag[i + 1] = e.haltestege[i];
    }
    try {
        const auto datei = arbeitsdatei(e, "tground.dat");
        tground::Datei d = tground::lese(datei);
        for (tground::Zeichenblock& b : d.bloecke)
            if (b.zeichen == ch)
                b.stege.assign(e.haltestege.begin(), e.haltestege.begin() + e.steganzahl);
        tground::schreibe(datei, d, false);
    } catch (const workfile::WorkFileError&) {
        o.melde(dateizugriff);
        return false;
    }
    return true;
}

} // namespace bridges
