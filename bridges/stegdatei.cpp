// The per-font bridge store.
#include "stegdatei.h"

#include "programfolder.h"
#include "stegdateiname.h"
#include "workfile.h"
#include "zeichendaten.h"

#include <fstream>
#include <system_error>

namespace bridges {
namespace {

// Every line of a store holds a number; a line that does not is garbage, and what follows it
// cannot be trusted to be in step.
double zahl(workfile::LineReader& in) {
    const std::string zeile = in.readRaw();
    // The check comes before the conversion, so a bad line ends the whole load through the
    // exception instead of entering the table as a number.
    if (!workfile::holdsNumber(zeile))
        throw workfile::WorkFileError("bridge store: line is not a number");
    return workfile::parseNumber(zeile);
}

} // namespace

Fontstege lesestegdatei(const std::filesystem::path& datei, const std::array<double, versatzslots>& versatz) {
    Fontstege t{};
    workfile::LineReader in(datei);
    for (int code = 0; code < codes; ++code) {
        const int16_t anzahl = workfile::toInteger(zahl(in));
        // The count must be checked before the loop, because a code has only slots 0 to 8 and the
        // count is the loop's upper limit.
        if (anzahl < 0 || anzahl > maxstege)
            throw workfile::WorkFileError("bridge store: count out of range");
        t[code][0].x1 = anzahl;
        for (int k = 1; k <= anzahl; ++k) {
            Steg& s = t[code][k];
            s.stegart = workfile::toInteger(zahl(in));
            if (s.stegart < mitte || s.stegart > links)
                throw workfile::WorkFileError("bridge store: unknown alignment");
            s.x1 = zahl(in);
            // The store holds y with the shift added, the table holds it without. With a shift of
            // 12, a stored 50 becomes 38 here, and sichernstegdatei writes 50 again.
            s.y1 = zahl(in) - versatz[code];
            s.x2 = zahl(in);
            s.y2 = zahl(in) - versatz[code];
        }
    }
    return t;
}

void ladestegdatei(Stegeditor& e, Oberflaeche& o, unsigned dpi) {
    // Cleared first and set as the last step of the try block, so after any error there the path
    // is empty and sichernstegdatei reports it instead of writing.
    e.stegdateipfad.clear();
    e.stegdateiLesbar = true;
    std::string text;
    try {
        text = tground::lese(arbeitsdatei(e, "tground.dat")).text;
        workfile::LineReader zkt(arbeitsdatei(e, "workfile.zkt"));
        e.schriftname = zkt.readText();
        for (int i = 2; i <= 4; ++i)
            zkt.readRaw();
        const int16_t stil = zkt.readInteger();
        e.stegdateipfad = arbeitsdatei(e, stegdatei::stegdateiname(e.schriftname, stil, dpi).c_str()).string();
    } catch (const workfile::WorkFileError&) {
        return;
    }
    e.fontstege = Fontstege{};
    const std::filesystem::path datei = e.stegdateipfad;
    std::error_code ec;
    if (!std::filesystem::exists(datei, ec)) {
        std::ofstream leer(datei, std::ios::binary);
    }
    // A store just created above has length zero and stands for a table without bridges, so it is
    // not parsed for its 256 blocks.
    if (workfile::fileLength(datei) != 0) {
        try {
            e.fontstege = lesestegdatei(datei, e.zeichenversatz);
        } catch (const workfile::WorkFileError&) {
            // The table is empty at this point. Without this flag sichernstegdatei would find no
            // bridges and delete the unreadable store.
            e.stegdateiLesbar = false;
            return;
        }
    }
    // One pass per character is enough, since schreibestege updates every block of that character:
    // "ANNA" is handled as A and N.
    std::string gesehen;
    for (const char c : text) {
        if (gesehen.find(c) != std::string::npos)
            continue;
        gesehen += c;
        const auto& eintrag = e.fontstege[static_cast<unsigned char>(c)];
        const auto anzahl = static_cast<int32_t>(eintrag[0].x1);
        e.steganzahl = anzahl;
        // Without stored bridges the character is skipped, and its blocks in tground.dat keep the
        // bridges they have.
        if (anzahl <= 0)
            continue;
        // Table slot 0 is the count, so slot k + 1 goes to index k. schreibestege takes its
        // bridges from haltestege and steganzahl, which therefore serve as its input here and are
        // overwritten.
        for (int32_t k = 0; k < anzahl; ++k)
            e.haltestege[k] = eintrag[k + 1];
        schreibestege(e, o, std::string(1, c));
    }
}

bool sichernstegdatei(Stegeditor& e, Oberflaeche& o) {
    if (e.stegdateipfad.empty()) {
        o.melde(dateizugriff);
        return false;
    }
    // Leaving the unreadable store alone counts as success, so no message appears.
    if (!e.stegdateiLesbar)
        return true;
    bool belegt = false;
    for (const auto& eintrag : e.fontstege)
        belegt = belegt || eintrag[0].x1 != 0;
    try {
        const std::filesystem::path datei = e.stegdateipfad;
        if (!belegt) {
            std::error_code ec;
            // A store that is already gone sets no error code, so only a real failure to delete
            // throws.
            std::filesystem::remove(datei, ec);
            if (ec)
                throw workfile::WorkFileError("bridge store cannot be deleted");
            return true;
        }
        workfile::LineWriter out;
        for (int code = 0; code < codes; ++code) {
            const auto& eintrag = e.fontstege[code];
            const auto anzahl = static_cast<int32_t>(eintrag[0].x1);
            out.number(anzahl);
            for (int32_t k = 1; k <= anzahl; ++k) {
                const Steg& s = eintrag[k];
                out.number(s.stegart);
                out.number(s.x1);
                out.number(s.y1 + e.zeichenversatz[code]);
                out.number(s.x2);
                out.number(s.y2 + e.zeichenversatz[code]);
            }
        }
        out.commit(datei);
    } catch (const workfile::WorkFileError&) {
        o.melde(dateizugriff);
        return false;
    }
    return true;
}

} // namespace bridges
