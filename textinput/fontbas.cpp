// Reading glyph outlines: one walk over the native records feeds both the outline point list of the
// conversion and the segment list of the outline drawing.
#include "fontbas.h"

#include "workfile.h"

#include <algorithm>
#include <cmath>

namespace textinput {
namespace {

// Walks the polygon records of a glyph and hands their points to a visitor: Konturleser gathers
// points for the extent and coded contour entries, Linienleser gathers pairs of line ends.
// glyphkontur and glyphlinien run the walk and report a failure through the Melder. After a
// failure glyphkontur takes back what the glyph added, while glyphlinien returns the pairs
// gathered so far. Glyphleser::malen builds on glyphkontur and adds the advance width and the
// bounding box. The last two functions read the font list file.
const Meldung formatmeldung{"Error !", "", Symbol::keins};

// Point of a record in the reader's frame: x to the right of ox, y downwards from oy. Both are
// formed as single-precision values, as the drawing surface holds them.
Punkt platziere(int32_t wx, int32_t wy, double ox, double oy) {
    // Coordinates are 16.16 fixed point: 98304 stands for 1.5.
    const double fx = wx / 65536.0;
    const double fy = wy / 65536.0;
    return {static_cast<float>(ox + fx), static_cast<float>(oy - fy)};
}

Punkt mitte(const Punkt& a, const Punkt& b) {
    return {static_cast<float>((a.x + b.x) / 2), static_cast<float>((a.y + b.y) / 2)};
}

// Calls the visitor for each contour start, straight point, spline record and contour close.
// A visitor answers false when its list is full.
template <class Visitor> Walk walkRecords(const std::vector<int32_t>& w, double ox, double oy, Visitor& v) {
    std::size_t p = 0;
    while (p < w.size()) {
        // A polygon starts with four words: length in bytes, type, and x and y of the start point.
        // All four must be there before any is read.
        if (p + 4 > w.size() || w[p + 1] != glyphs::polygonType)
            return Walk::formatfehler;
        const auto bytes = static_cast<uint32_t>(w[p]);
        const std::size_t end = p + bytes / 4;
        // Fewer than 16 bytes would not even cover the header, and a length of 0 would leave p in
        // place and the loop without end.
        if (bytes < 16 || end > w.size())
            return Walk::formatfehler;
        const Punkt s = platziere(w[p + 2], w[p + 3], ox, oy);
        if (!v.start(s))
            return Walk::zuviele;
        for (std::size_t q = p + 4; q < end;) {
            const auto record = static_cast<uint32_t>(w[q]);
            // The upper half of the word is the number of points, the lower half the type of the
            // record.
            const std::size_t n = record >> 16;
            const uint32_t type = record & 0xFFFF;
            // A record takes one word and two per point, so three points make seven words. The
            // check comes before the points are read and keeps the record inside its polygon.
            if (q + 1 + 2 * n > end)
                return Walk::formatfehler;
            std::vector<Punkt> a;
            a.reserve(n);
            for (std::size_t k = 0; k < n; ++k)
                a.push_back(platziere(w[q + 1 + 2 * k], w[q + 2 + 2 * k], ox, oy));
            // Moved on before the type is looked at, so a record of another type is skipped whole.
            q += 1 + 2 * n;
            if (type == glyphs::lineRecord) {
                for (const Punkt& pt : a)
                    if (!v.line(pt))
                        return Walk::zuviele;
            } else if (type == glyphs::qsplineRecord) {
                // A(1)..A(n): pieces (P0, A(i), midpoint of A(i) and A(i+1)), the last one ending at A(n).
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    // With n = 3 there are two pieces: control a[0] ending midway between a[0] and
                    // a[1], then control a[1] ending at a[2]. Fewer than two points give no piece.
                    const Punkt ende = i + 2 == n ? a[n - 1] : mitte(a[i], a[i + 1]);
                    if (!v.spline(a[i], ende))
                        return Walk::zuviele;
                }
            }
        }
        if (!v.close(s))
            return Walk::zuviele;
        p = end;
    }
    return Walk::ok;
}

std::vector<Punkt> flachkurve(int steps, const Punkt& p0, const Punkt& p1, const Punkt& p2) {
    return bezierpunkte(steps, {p0.x, p1.x, p2.x}, {p0.y, p1.y, p2.y});
}

// Fills lokal in every mode and the coded entries only when a list was given. A call that finds a
// list full answers false and may leave part of its entries behind, which glyphkontur then
// removes. stift_ is the point from which the next curve starts.
class Konturleser {
  public:
    Konturleser(std::vector<Punkt>& lokal, std::vector<Konturpunkt>* konturpunkte)
        : lokal_(lokal), konturpunkte_(konturpunkte) {}

    bool start(const Punkt& s) {
        stift_ = s;
        return punkt(s) && eintrag(s, konturanfang);
    }
    bool line(const Punkt& p) {
        stift_ = p;
        return punkt(p) && wiederholung(linienanfang) && eintrag(p, linienende);
    }
    bool spline(const Punkt& kontrolle, const Punkt& ende) {
        if (!wiederholung(kurvenanfang) || !eintrag(kontrolle, kontrollpunkt) || !eintrag(ende, kurvenende))
            return false;
        // The extent follows the flattened curve from the pen, which rests on the rounded end of
        // a previous curve.
        const auto punkte = flachkurve(leseschritte, stift_, kontrolle, ende);
        for (const Punkt& p : punkte)
            if (!punkt(p))
                return false;
        // The coded entry holds the curve end as it was read, while the pen takes the rounded one,
        // so the two may differ by up to half a unit.
        stift_ = punkte.back();
        return true;
    }
    bool close(const Punkt& s) {
        stift_ = s;
        return punkt(s) && eintrag(s, konturende);
    }

  private:
    bool punkt(const Punkt& p) {
        if (lokal_.size() >= maxeintraege)
            return false;
        lokal_.push_back(p);
        return true;
    }
    bool eintrag(const Punkt& p, int16_t code) {
        if (!konturpunkte_)
            return true;
        if (konturpunkte_->size() >= maxeintraege)
            return false;
        konturpunkte_->push_back({p.x, p.y, code});
        return true;
    }
    // Code 1 and 3 repeat the point of the entry before.
    bool wiederholung(int16_t code) {
        if (!konturpunkte_)
            return true;
        // back() needs an entry before it; walkRecords calls start first in each contour, and
        // start adds one.
        const Konturpunkt vorher = konturpunkte_->back();
        return eintrag({vorher.x, vorher.y}, code);
    }

    std::vector<Punkt>& lokal_;
    std::vector<Konturpunkt>* konturpunkte_;
    Punkt stift_;
};

// Stores each segment as two points, so a path a, b, c becomes a, b, b, c. A curve is broken into
// the given number of steps.
class Linienleser {
  public:
    Linienleser(std::vector<Punkt>& paare, int steps) : paare_(paare), steps_(steps) {}

    bool start(const Punkt& s) {
        vorher_ = s;
        return true;
    }
    bool line(const Punkt& p) { return paar(p); }
    bool spline(const Punkt& kontrolle, const Punkt& ende) {
        // The curve is worked out once before the loop, so it does not matter that paar moves
        // vorher_. Its first point is the rounded start, which makes the first pair very short or
        // of no length.
        for (const Punkt& p : flachkurve(steps_, vorher_, kontrolle, ende))
            if (!paar(p))
                return false;
        return true;
    }
    bool close(const Punkt& s) { return paar(s); }

  private:
    bool paar(const Punkt& p) {
        // Asks for room for both points, so the list cannot end in half a pair.
        if (paare_.size() + 2 > maxeintraege)
            return false;
        paare_.push_back(vorher_);
        paare_.push_back(p);
        vorher_ = p;
        return true;
    }

    std::vector<Punkt>& paare_;
    int steps_;
    Punkt vorher_;
};

// An empty Melder is allowed and drops the message.
void melde(const Melder& melder, Walk walk) {
    if (!melder || walk == Walk::ok)
        return;
    melder(walk == Walk::formatfehler ? formatmeldung : zuvieleelemente);
}

} // namespace

std::vector<Punkt> bezierpunkte(int steps, const std::array<double, 3>& px, const std::array<double, 3>& py) {
    std::vector<Punkt> punkte;
    punkte.reserve(static_cast<std::size_t>(steps) + 1);
    const auto wert = [](const std::array<double, 3>& p, double t) {
        // The quadratic Bézier curve ordered by powers of t, rounded to whole units. For 0, 10, 0
        // at t = 0.5 it gives 0.5 * 20 + 0.25 * -20 = 5.
        return std::nearbyint(p[0] + t * (2 * p[1] - 2 * p[0]) + t * t * (p[0] - 2 * p[1] + p[2]));
    };
    // Both ends are included, so steps + 1 points result. steps must be at least 1, as it is the
    // divisor below.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        punkte.push_back({wert(px, t), wert(py, t)});
    }
    return punkte;
}

Walk glyphkontur(const std::vector<int32_t>& words, double ox, double oy, std::vector<Punkt>& lokal,
                 std::vector<Konturpunkt>* konturpunkte, const Melder& melder) {
    lokal.clear();
    // The list may already hold the entries of earlier glyphs; those before this index are neither
    // cut off nor mirrored.
    const std::size_t vorher = konturpunkte ? konturpunkte->size() : 0;
    Konturleser leser(lokal, konturpunkte);
    const Walk walk = walkRecords(words, ox, oy, leser);
    if (walk != Walk::ok) {
        melde(melder, walk);
        lokal.clear();
        if (konturpunkte)
            konturpunkte->resize(vorher);
        return walk;
    }
    // Mirrors y, which ran downwards during the walk, so that it runs upwards from here on.
    for (Punkt& p : lokal)
        p.y = schriftgroesse - p.y;
    if (konturpunkte)
        for (std::size_t i = vorher; i < konturpunkte->size(); ++i)
            (*konturpunkte)[i].y = schriftgroesse - (*konturpunkte)[i].y;
    return walk;
}

std::vector<Punkt> glyphlinien(const std::vector<int32_t>& words, double ox, double oy, int steps,
                               const Melder& melder) {
    std::vector<Punkt> paare;
    Linienleser leser(paare, steps);
    melde(melder, walkRecords(words, ox, oy, leser));
    return paare;
}

Glyphleser::Glyphleser(glyphs::GlyphFont& font, Melder melder) : font_(font), melder_(std::move(melder)) {}

void Glyphleser::malen(int32_t zeichen, int16_t& breiteAus, int16_t modus, int32_t& anzahl) {
    anzahl = 0;
    // On this way out breiteAus, breite and glyphbox keep their old values; anzahl alone is set.
    if (modus == 0 || zeichen <= 0 || zeichen > 255)
        return;
    const auto code = static_cast<uint8_t>(zeichen);
    const glyphs::GlyphOutline glyph = font_.outline(code);
    breite = glyph.advance;
    breiteAus = breite;

    std::vector<Punkt> lokal;
    // Modus 1 appends to konturpunkte; another value that gets here measures the glyph without
    // storing its contour.
    if (code != ' ' && glyph.byteCount() > 0)
        glyphkontur(glyph.words, ursprungx, ursprungy, lokal, modus == 1 ? &konturpunkte : nullptr, melder_);
    anzahl = static_cast<int32_t>(lokal.size());

    // The closing point repeats the contour start and is not looked at.
    glyphbox = Glyphbox{};
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. With no points
    // the box keeps its initial values.
    for (std::size_t i = 0; i + 1 < lokal.size(); ++i) {
        glyphbox.xmin = std::min(glyphbox.xmin, lokal[i].x);
        glyphbox.xmax = std::max(glyphbox.xmax, lokal[i].x);
        glyphbox.ymin = std::min(glyphbox.ymin, lokal[i].y);
        glyphbox.ymax = std::max(glyphbox.ymax, lokal[i].y);
    }
    // A blank has no points to measure, so its box comes from the advance width and three tenths
    // of the text height.
    if (code == ' ')
        glyphbox = {0, static_cast<double>(breite), 0, 0.3 * font_.textHeight()};
}

int32_t fontanzahl(const std::filesystem::path& fontDat) {
    workfile::LineReader in(fontDat);
    return in.readLong();
}

std::vector<std::string> ladefonts(const std::filesystem::path& fontDat) {
    workfile::LineReader in(fontDat);
    const int32_t n = in.readLong();
    std::vector<std::string> namen;
    // The names follow the count, one per line; a count of zero or less gives an empty list.
    for (int32_t i = 0; i < n; ++i)
        namen.push_back(in.readText());
    return namen;
}

} // namespace textinput
