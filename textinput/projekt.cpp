// Project and settings files of the text-input program.
#include "projekt.h"

#include "programfolder.h"
#include "wifdat.h"
#include "workfile.h"

#include <algorithm>
#include <cctype>

namespace textinput {
namespace {

// ladedcf reads these flags back as numbers and takes only 1 as set.
void literalflag(workfile::LineWriter& out, bool wert) {
    out.literal(wert ? "1" : "0");
}

// A name of exactly ".ZKT" counts as ending in it; a shorter one cannot. The lambda takes unsigned
// char because toupper is undefined for negative values, which bytes above 127 can give.
bool endetaufzkt(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string ende = name.substr(name.size() - 4);
    std::transform(ende.begin(), ende.end(), ende.begin(), [](unsigned char c) { return std::toupper(c); });
    return ende == ".ZKT";
}

// Turns a failed commit into a message. The caller gets no result and carries on.
void schreibe(const workfile::LineWriter& out, const std::filesystem::path& datei, const Melder& melder) {
    try {
        out.commit(datei);
    } catch (const workfile::WorkFileError&) {
        melder(dateifehler);
    }
}

} // namespace

bool sichernprojekt(std::filesystem::path path, const Projekt& projekt) {
    // The ending is appended, never exchanged: "plan.txt" becomes "plan.txt.ZKT".
    if (!endetaufzkt(path.filename().string()))
        path += ".ZKT";
    try {
        workfile::LineWriter out;
        // The order of these five lines is the file format; ladedcf reads them back in the same
        // sequence. Nothing reaches the disk before commit.
        out.text(projekt.schriftname);
        out.raw(projekt.text);
        literalflag(out, projekt.grundlinie);
        literalflag(out, projekt.stege);
        out.number(projekt.stil);
        out.commit(path);
    } catch (const workfile::WorkFileError&) {
        return false;
    }
    return true;
}

void sichernarbeit(const std::string& programmordner, const Projekt& projekt, const Melder& melder) {
    if (!sichernprojekt(programfolder::workfilePath(programmordner, "workfile.zkt"), projekt))
        melder(dateifehler);
}

bool ladedcf(const std::string& programmordner, Projekt& projekt, const std::vector<std::string>& fontliste) {
    const auto datei = programfolder::workfilePath(programmordner, "workfile.zkt");
    if (workfile::countsAsMissing(datei, 4)) {
        projekt.text = "Text";
        return false;
    }
    try {
        workfile::LineReader in(datei);
        // The fields are filled one by one. If a line cannot be read, those before it keep their
        // new values, the rest keep what the caller passed in, and the font check below is
        // skipped.
        projekt.schriftname = in.readText();
        projekt.text = in.readRaw();
        if (projekt.text.empty())
            projekt.text = "Text";
        projekt.grundlinie = in.readDouble() == 1;
        projekt.stege = in.readDouble() == 1;
        const int16_t stil = in.readInteger();
        // A style outside 1 to 3 is ignored, and projekt keeps the one it had.
        if (stil >= 1 && stil <= 3)
            projekt.stil = stil;
    } catch (const workfile::WorkFileError&) {
        return true;
    }
    // Names are compared exactly, so fontliste must hold the plain names, not the entries steginfo
    // has marked. With an empty list the loaded name stays unchecked.
    if (!fontliste.empty() &&
        std::find(fontliste.begin(), fontliste.end(), projekt.schriftname) == fontliste.end())
        projekt.schriftname = fontliste[fontliste.size() > 1 ? 1 : 0];
    return true;
}

void sichernshap(const std::string& programmordner, bool stege, const Melder& melder) {
    workfile::LineWriter out;
    out.literal("3");
    literalflag(out, stege);
    schreibe(out, programfolder::workfilePath(programmordner, "shap.dat"), melder);
}

// The text is built from fixed lines alone, so each call resets whatever c3.dat held before.
void vorgabec3(const std::string& programmordner, const Melder& melder) {
    workfile::LineWriter out;
    for (const char* zeile : {"2", "1", "1", "0", "1", "100", "0"})
        out.literal(zeile);
    schreibe(out, programfolder::workfilePath(programmordner, "c3.dat"), melder);
}

double getunit(const std::string& programmordner) {
    const auto datei = programfolder::workfilePath(programmordner, "th.dat");
    if (workfile::fileLength(datei) < 4)
        return 0;
    try {
        workfile::LineReader in(datei);
        in.readRaw();
        in.readRaw();
        return in.readDouble();
    } catch (const workfile::WorkFileError&) {
        return 9000;
    }
}

// The result has one entry per font in the order of fontliste, so an index is valid in both.
std::vector<std::string> steginfo(const std::string& programmordner,
                                  const std::vector<std::string>& fontliste, int16_t stil, unsigned dpi) {
    std::vector<std::string> eintraege;
    for (const std::string& schrift : fontliste) {
        const auto datei = programfolder::workfilePath(programmordner, stegdateiname(schrift, stil, dpi));
        std::error_code ec;
        std::string marke;
        if (std::filesystem::exists(datei, ec)) {
            const auto laenge = std::filesystem::file_size(datei, ec);
            // The store is removed while marke is still empty, so the font appears without a mark.
            if (!ec && laenge == 0)
                std::filesystem::remove(datei, ec);
            else if (!ec)
                marke = " *";
        }
        // Each file-system call resets ec, so this sees the outcome of the last one made. An error
        // gives up all marks, not just this one; empty stores deleted before it stay deleted.
        if (ec)
            return fontliste;
        eintraege.push_back(schrift + marke);
    }
    return eintraege;
}

bool wifzuruecksetzen(const std::string& programmordner) {
    try {
        wifdat::resetCode(programfolder::workfilePath(programmordner, "wif.dat"));
    } catch (const workfile::WorkFileError&) {
        return false;
    }
    return true;
}

} // namespace textinput
