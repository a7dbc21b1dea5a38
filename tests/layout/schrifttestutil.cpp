// Implementation of the font helpers of the layout tests.
#include "schrifttestutil.h"

#include "konvertierung.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace layouttest {

// Turns a glyph's record words into contours of lines and quadratic pieces, and measures glyphs
// and laid-out characters by exact boxes. Both measuring functions feed points to nimm and hand
// curves to quadratisch, which adds the turning points. A box starts inverted, so its first point
// sets all four sides, and a box that got no point stays inverted. The last helper runs the text
// conversion and fails on a refusal or on a message.
void Ausdehnung::nimm(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

// The start point P0 is not taken here, so callers have to add it themselves.
void quadratisch(Ausdehnung& a, double x0, double y0, double cx, double cy, double x2, double y2) {
    a.nimm(x2, y2);
    for (const bool inY : {false, true}) {
        const double p0 = inY ? y0 : x0, c = inY ? cy : cx, p2 = inY ? y2 : x2;
        // The slope is zero at t = (p0 - c) / (p0 - 2c + p2): for 0, 10, 0 that is -10 / -20 =
        // 0.5, with the value 5. A zero denominator means the coordinate runs linearly and has no
        // turn.
        const double nenner = p0 - 2 * c + p2;
        if (nenner == 0)
            continue;
        const double t = (p0 - c) / nenner;
        if (t <= 0 || t >= 1)
            continue;
        const double s = 1 - t;
        a.nimm(s * s * x0 + 2 * s * t * cx + t * t * x2, s * s * y0 + 2 * s * t * cy + t * t * y2);
    }
}

std::vector<Umrisskontur> schriftumriss(const std::vector<int32_t>& w) {
    std::vector<Umrisskontur> konturen;
    std::size_t p = 0;
    auto wert = [&](std::size_t i) { return w.at(i) / 65536.0; };
    while (p < w.size()) {
        // The contour's first word is its length in bytes, header included, so a length of 64
        // moves on by 16 words.
        const std::size_t ende = p + static_cast<uint32_t>(w.at(p)) / 4;
        const double sx = wert(p + 2), sy = wert(p + 3);
        konturen.push_back({sx, sy, {}});
        auto& stuecke = konturen.back().stuecke;
        auto linie = [&](double x0, double y0, double x2, double y2) {
            if (x0 != x2 || y0 != y2)
                stuecke.push_back({false, x0, y0, x0, y0, x2, y2});
        };
        double px = sx, py = sy;
        for (std::size_t q = p + 4; q < ende;) {
            // The upper half is the point count, the lower half the record kind; the n points fill
            // the next 2n words.
            const auto satz = static_cast<uint32_t>(w.at(q));
            const std::size_t n = satz >> 16;
            std::vector<double> x, y;
            for (std::size_t k = 0; k < n; ++k) {
                x.push_back(wert(q + 1 + 2 * k));
                y.push_back(wert(q + 2 + 2 * k));
            }
            q += 1 + 2 * n;
            if ((satz & 0xFFFF) == static_cast<uint32_t>(glyphs::lineRecord)) {
                for (std::size_t k = 0; k < n; ++k) {
                    linie(px, py, x[k], y[k]);
                    px = x[k], py = y[k];
                }
                continue;
            }
            // Points A, B, C give the piece from the pen over A to the middle of AB, then from
            // there over B to C. Writing i + 1 < n keeps n = 0 from wrapping round.
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const bool letztes = i + 2 == n;
                const double ex = letztes ? x[n - 1] : (x[i] + x[i + 1]) / 2;
                const double ey = letztes ? y[n - 1] : (y[i] + y[i + 1]) / 2;
                stuecke.push_back({true, px, py, x[i], y[i], ex, ey});
                px = ex, py = ey;
            }
        }
        linie(px, py, sx, sy);
        p = ende;
    }
    return konturen;
}

Ausdehnung schriftausdehnung(const std::vector<int32_t>& words) {
    Ausdehnung a;
    for (const auto& k : schriftumriss(words)) {
        a.nimm(k.sx, k.sy);
        for (const auto& s : k.stuecke)
            if (s.kurve)
                quadratisch(a, s.x0, s.y0, s.cx, s.cy, s.x2, s.y2);
            else
                a.nimm(s.x2, s.y2);
    }
    return a;
}

Ausdehnung layoutausdehnung(const layout::Layoutmodell& m, int32_t z) {
    Ausdehnung a;
    const auto& p = m.konturpunkte;
    for (int32_t i = 0; i < m.punktanzahl; ++i) {
        // A control point can lie outside its curve, so it must not widen the box.
        if (p[i].zeichen != z || p[i].code == layout::kontrollpunkt)
            continue;
        a.nimm(p[i].x, p[i].y);
        if (p[i].code == layout::kurvenanfang && i + 2 < m.punktanzahl)
            quadratisch(a, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
    }
    return a;
}

void konvertiere(const Programmordner& ordner, glyphs::GlyphFont& font, const std::string& text) {
    std::vector<textinput::Meldung> meldungen;
    textinput::Glyphleser leser(font, nullptr);
    textinput::Konvertierungsauftrag auftrag;
    auftrag.text = text;
    const auto ergebnis = textinput::startkonv(ordner.pfad().string() + "/", auftrag, leser,
                                               [&](const textinput::Meldung& m) { meldungen.push_back(m); });
    // ASSERT leaves only this helper; the calling test runs on unless it checks for a fatal
    // failure.
    ASSERT_TRUE(ergebnis.weiter) << text;
    ASSERT_TRUE(meldungen.empty()) << meldungen.front().text;
}

} // namespace layouttest
