// Reader and writer of tground.dat.
#include "tground.h"

#include "workfile.h"

namespace tground {
namespace {

// A count line must hold a number: a word there means the blocks are out of step.
bool istZahl(const std::string& zeile) {
    // Only the start is checked: " 5" and "-.5" pass, an empty line or "abc" fails, and "5abc"
    // passes.
    std::size_t i = 0;
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t'))
        ++i;
    if (i < zeile.size() && (zeile[i] == '+' || zeile[i] == '-'))
        ++i;
    if (i < zeile.size() && zeile[i] == '.')
        ++i;
    return i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9';
}

// The raw line is tested before it is converted, so that a character line read as a count raises
// an error instead of becoming some number.
int32_t anzahl(workfile::LineReader& in) {
    const std::string zeile = in.readRaw();
    if (!istZahl(zeile))
        throw workfile::WorkFileError("tground.dat: count is not a number");
    const int32_t n = workfile::toLong(workfile::parseNumber(zeile));
    if (n < 0)
        throw workfile::WorkFileError("tground.dat: negative count");
    return n;
}

// The reads follow the line order of the file, and schreiber must write in the same order. An
// error in any field leaves by exception, so no half block gets into the result.
Zeichenblock leseBlock(workfile::LineReader& in) {
    Zeichenblock b;
    b.zeichen = in.readRaw();
    b.breite = in.readDouble();
    b.xmin = in.readDouble();
    b.ymin = in.readDouble();
    b.xmax = in.readDouble();
    b.ymax = in.readDouble();
    const int32_t m = anzahl(in);
    // Points are appended one by one, so a count larger than the file ends in a read error rather
    // than in one huge allocation.
    for (int32_t k = 0; k < m; ++k) {
        Konturpunkt p;
        p.x = in.readDouble();
        p.y = in.readDouble();
        p.code = in.readInteger();
        if (p.code < konturanfang || p.code > konturende)
            throw workfile::WorkFileError("tground.dat: unknown point code");
        b.punkte.push_back(p);
    }
    const int32_t k = anzahl(in);
    for (int32_t j = 0; j < k; ++j) {
        Steg s;
        s.stegart = in.readInteger();
        if (s.stegart < 0 || s.stegart > 2)
            throw workfile::WorkFileError("tground.dat: unknown bridge alignment");
        s.x1 = in.readDouble();
        s.y1 = in.readDouble();
        s.x2 = in.readDouble();
        s.y2 = in.readDouble();
        b.stege.push_back(s);
    }
    return b;
}

Datei lese(workfile::LineReader& in) {
    Datei d;
    d.text = in.readRaw();
    d.zeile2 = in.readDouble();
    // The block count sits between the two plain numbers of the header, so it has to be read here
    // although it is used only below.
    const int32_t n = anzahl(in);
    d.zeile4 = in.readDouble();
    d.faktorg = in.readDouble();
    for (int32_t i = 0; i < n; ++i)
        d.bloecke.push_back(leseBlock(in));
    return d;
}

// Only collects the lines; nothing reaches the disk before schreibe commits them. The counts come
// from the vector sizes, so they match the entries written.
workfile::LineWriter schreiber(const Datei& d, bool schlussnull) {
    workfile::LineWriter out;
    out.raw(d.text);
    out.number(d.zeile2);
    out.number(static_cast<double>(d.bloecke.size()));
    out.number(d.zeile4);
    out.number(d.faktorg);
    for (const Zeichenblock& b : d.bloecke) {
        out.raw(b.zeichen);
        out.number(b.breite);
        out.number(b.xmin);
        out.number(b.ymin);
        out.number(b.xmax);
        out.number(b.ymax);
        out.number(static_cast<double>(b.punkte.size()));
        for (const Konturpunkt& p : b.punkte) {
            out.number(p.x);
            out.number(p.y);
            out.number(p.code);
        }
        out.number(static_cast<double>(b.stege.size()));
        for (const Steg& s : b.stege) {
            out.number(s.stegart);
            out.number(s.x1);
            out.number(s.y1);
            out.number(s.x2);
            out.number(s.y2);
        }
    }
    // lese stops after the announced blocks and never gets to this line.
    if (schlussnull)
        out.number(0);
    return out;
}

} // namespace

Datei lese(const std::filesystem::path& file) {
    workfile::LineReader in(file);
    return lese(in);
}

Datei leseText(std::string bytes) {
    workfile::LineReader in = workfile::LineReader::fromText(std::move(bytes));
    return lese(in);
}

void schreibe(const std::filesystem::path& file, const Datei& datei, bool schlussnull) {
    // schreiber builds the whole content first, so an exception while building leaves the file
    // untouched.
    schreiber(datei, schlussnull).commit(file);
}

std::string inhalt(const Datei& datei, bool schlussnull) {
    return schreiber(datei, schlussnull).bytes();
}

} // namespace tground
