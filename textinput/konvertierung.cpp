// The conversion run by the start button of the text-input window.
#include "konvertierung.h"

#include "programfolder.h"
#include "projekt.h"
#include "tground.h"
#include "workfile.h"

#include <algorithm>
#include <array>

namespace textinput {
namespace {

const Meldung keintext{"Kein Text !", "Exit", Symbol::kritisch};

struct Box {
    double xmin, ymin, xmax, ymax;
};

// Reads one character with its entries into a list of its own.
void lese(Glyphleser& leser, unsigned char zeichen) {
    leser.konturpunkte.clear();
    // Width and count are only needed for the call. The callers take their results from the reader
    // itself (glyphbox, konturpunkte, breite), and these hold just until the next character is
    // read.
    int16_t breite = 0;
    int32_t anzahl = 0;
    leser.malen(zeichen, breite, 1, anzahl);
}

bool ausgenommen(const std::string& ausnahmeliste, char zeichen) {
    // Compares single Windows-1252 bytes, so upper and lower case count as different characters.
    return ausnahmeliste.find(zeichen) != std::string::npos;
}

// The base-line reference: the lowest point of the letter b. A font without an outline for b
// leaves its characters on the base line of the reader's frame.
double grundlinie(Glyphleser& leser) {
    lese(leser, 'b');
    // A ymin still equal to that of a fresh Glyphbox means that no outline point has lowered it.
    // The exact comparison works because the start value itself is compared, not a computed one.
    if (leser.glyphbox.ymin == Glyphbox{}.ymin)
        return schriftgroesse - ursprungy;
    return leser.glyphbox.ymin;
}

// Returns one box per byte of text in the same order; startkonv pairs them with the characters by
// index. In base-line mode each box not excepted is moved down to 0.
std::vector<Box> messen(Glyphleser& leser, const Konvertierungsauftrag& a, const std::string& text) {
    std::vector<Box> boxen;
    for (const char c : text) {
        lese(leser, static_cast<unsigned char>(c));
        Box b{leser.glyphbox.xmin, leser.glyphbox.ymin, leser.glyphbox.xmax, leser.glyphbox.ymax};
        if (a.grundlinie && !ausgenommen(a.ausnahmeliste, c)) {
            // ymax has to be reduced while ymin still holds the old value: 20 to 70 becomes 0 to
            // 50. The other way round the height would be lost.
            b.ymax -= b.ymin;
            b.ymin = 0;
        }
        boxen.push_back(b);
    }
    return boxen;
}

// th.dat: line 1 becomes the reference, lines 2 to 5 stay as they were (line 3 as a number).
void schreibeth(const std::string& programmordner, double bezug, double fallback) {
    const auto datei = programfolder::workfilePath(programmordner, "th.dat");
    std::array<std::string, 3> text; // lines 2, 4, 5
    double zeile3 = fallback;
    if (workfile::fileLength(datei) > 0) {
        // The old file is read completely, and the reader has gone out of scope, before commit
        // replaces it. The first readRaw only skips the old reference.
        workfile::LineReader in(datei);
        in.readRaw();
        text[0] = in.readRaw();
        zeile3 = in.readDouble();
        text[1] = in.readRaw();
        text[2] = in.readRaw();
    }
    workfile::LineWriter out;
    out.number(bezug);
    out.raw(text[0]);
    out.number(zeile3);
    out.raw(text[1]);
    out.raw(text[2]);
    out.commit(datei);
}

// Indexed by character code, not by position in the text. A repeated character overwrites its
// entry with the same value, as the shift depends only on the code and the settings of the run.
struct Versatz {
    std::array<bool, 256> benutzt{};
    std::array<double, 256> wert{};
};

// One character block, without bridges yet.
tground::Zeichenblock zeichenblock(Glyphleser& leser, const Konvertierungsauftrag& a, char c, const Box& gemessen,
                                   double bezug, Versatz& versatz) {
    const auto code = static_cast<unsigned char>(c);
    lese(leser, code);
    tground::Zeichenblock block;
    block.punkte = leser.konturpunkte;
    auto& punkte = block.punkte;

    // The limits start inverted, so the first point sets all four sides.
    Box e{10000, 10000, -10000, -10000};
    for (const Konturpunkt& p : punkte) {
        e.xmin = std::min(e.xmin, p.x);
        e.xmax = std::max(e.xmax, p.x);
        e.ymin = std::min(e.ymin, p.y);
        e.ymax = std::max(e.ymax, p.y);
    }
    // In base-line mode a character is shifted by its own lowest point, otherwise by the common
    // reference. With a reference of 30 and a lowest point of 10, the first case shifts by 10 and
    // the box starts at 0, the second shifts by 30 and it starts at -20.
    const double s = a.grundlinie && !ausgenommen(a.ausnahmeliste, c) ? e.ymin : bezug;
    for (Konturpunkt& p : punkte)
        p.y -= s;
    versatz.benutzt[code] = true;
    versatz.wert[code] = s;
    // A blank takes its box from the measuring pass; for other characters it follows from the
    // points, moved by the same shift as they were.
    const Box box = c == ' ' ? gemessen : Box{e.xmin, e.ymin - s, e.xmax, e.ymax - s};

    block.zeichen = std::string(1, c);
    block.breite = leser.breite;
    block.xmin = box.xmin;
    block.ymin = box.ymin;
    block.xmax = box.xmax;
    block.ymax = box.ymax;
    return block;
}

void schreibestegm(const std::string& programmordner, const Versatz& versatz, double bezug,
                   const std::string& ausnahmeliste) {
    workfile::LineWriter out;
    // Writes pairs of lines in ascending code order: the code, then its shift relative to the
    // reference. A character left at the reference gets 0; one shifted by 10 with a reference of
    // 30 gets -20.
    for (int code = 0; code < 256; ++code) {
        if (!versatz.benutzt[code])
            continue;
        out.number(code);
        out.number(versatz.wert[code] - bezug);
    }
    // Ends the pairs. It cannot be mistaken for a code, since those stop at 255. The exception
    // list follows as the last line.
    out.literal("10000");
    out.raw(ausnahmeliste);
    out.commit(programfolder::workfilePath(programmordner, "stegm.dat"));
}

} // namespace

std::string textbereinigen(const std::string& text) {
    std::string s;
    // Control characters go first, so that a line break among the outer blanks does not stop the
    // trimming. They are dropped without a replacement: "A", line feed, "B" becomes "AB". The cast
    // keeps bytes above 127 from counting as negative.
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 31)
            s += c;
    const auto anfang = s.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    const auto ende = s.find_last_not_of(' ');
    return s.substr(anfang, ende - anfang + 1);
}

void cheks(std::string& kon) {
    kon.erase(std::remove(kon.begin(), kon.end(), ' '), kon.end());
}

bool minmaxi(Glyphleser& leser, const std::string& text, double& faktorg, double& zeichmax) {
    faktorg = 1;
    zeichmax = 0;
    double ymax = -10000;
    double ymin = 10000;
    bool gemessen = false;
    // The extremes run over the whole text, while zeichmax compares the height of one character at
    // a time. With a lowest point of 20 and a highest of 120 the factor is 50 / 100 = 0.5.
    for (const char c : text) {
        if (c == ' ')
            continue;
        int16_t breite = 0;
        int32_t anzahl = 0;
        leser.malen(static_cast<unsigned char>(c), breite, 2, anzahl);
        ymax = std::max(ymax, leser.glyphbox.ymax);
        ymin = std::min(ymin, leser.glyphbox.ymin);
        zeichmax = std::max(zeichmax, leser.glyphbox.ymax - leser.glyphbox.ymin);
        gemessen = true;
    }
    // Without a non-blank character the start values of ymin and ymax must not be used, so the
    // factor stays 1. The next test prevents a division by zero.
    if (!gemessen)
        return true;
    if (ymax - ymin == 0)
        return false;
    faktorg = 50 / (ymax - ymin);
    return true;
}

// The files are written in the order th.dat, tground.dat, stegm.dat, and c3.dat last. Every early
// return leaves weiter false but still hands back the cleaned text.
Konvertierungsergebnis startkonv(const std::string& programmordner, const Konvertierungsauftrag& auftrag,
                                 Glyphleser& leser, const Melder& melder) {
    Konvertierungsergebnis ergebnis;
    ergebnis.text = textbereinigen(auftrag.text);
    const std::string& text = ergebnis.text;
    std::string ohneblanks = text;
    cheks(ohneblanks);
    if (ohneblanks.empty()) {
        melder(keintext);
        return ergebnis;
    }
    try {
        double faktorg = 1;
        double zeichmax = 0;
        // Thrown to reach the catch below: a text without height is reported with the same message
        // as a failed file access, and before any file has been written.
        if (!minmaxi(leser, text, faktorg, zeichmax))
            throw workfile::WorkFileError("text without height");
        const double bezug = grundlinie(leser);
        const std::vector<Box> boxen = messen(leser, auftrag, text);
        schreibeth(programmordner, bezug, auftrag.thFallback);

        tground::Datei datei;
        datei.text = text;
        datei.faktorg = faktorg;
        Versatz versatz;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // boxen[i] belongs to text[i], so text must not change after messen. The call also
            // fills versatz, which is why stegm.dat can only be written after this loop.
            datei.bloecke.push_back(zeichenblock(leser, auftrag, text[i], boxen[i], bezug, versatz));
            ergebnis.gesamtanzahl += static_cast<int32_t>(datei.bloecke.back().punkte.size());
        }
        tground::schreibe(programfolder::workfilePath(programmordner, "tground.dat"), datei, true);

        schreibestegm(programmordner, versatz, bezug, auftrag.ausnahmeliste);
    } catch (const workfile::WorkFileError&) {
        melder(dateifehler);
        return ergebnis;
    }
    // The total is only known once all blocks exist, so the three files are already replaced at
    // this point. Only c3.dat and the go-ahead are held back; a total equal to gesamtgrenze is
    // refused too.
    if (ergebnis.gesamtanzahl >= gesamtgrenze) {
        melder(zuvieleelemente);
        return ergebnis;
    }
    vorgabec3(programmordner, melder);
    ergebnis.weiter = true;
    return ergebnis;
}

} // namespace textinput
