// The records handed to the editor follow the exact outline of the font: every glyph A-Z, a-z, 0-9
// of the faces below, each opened from the file of its Debian package, laid out on the straight shape
// at a small and a large height, is compared with the glyph's quadratic outline from FreeType. Both
// are sampled densely; the largest distance of either from the other stays within 0.05 % of the
// height (one face has the wider bound its outline and the arc fit's merge rule give, see below).
#include "engine.h"
#include "glyphsource.h"
#include "handover.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "schrifttestutil.h"
#include "schriftschnitt.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned bildschirmdpi = 96;
constexpr double grenzeAnteil = 0.0005; // of the height
constexpr double stichfehler = 0.001;   // output units, chord error of the sampled reference and arcs
constexpr double punktabstand = 0.05;   // output units, spacing of the points measured
constexpr double zellgroesse = 1.0;     // output units

struct Strecke {
    double ax, ay, bx, by;
};

// Segments on a uniform grid; the distance of a point to the nearest one, searched ring by ring.
class Streckennetz {
  public:
    Streckennetz(const std::vector<Strecke>& strecken, const layouttest::Ausdehnung& box)
        : strecken_(strecken), x0_(box.xmin - 1), y0_(box.ymin - 1),
          nx_(static_cast<int>((box.xmax - box.xmin + 2) / zellgroesse) + 1),
          ny_(static_cast<int>((box.ymax - box.ymin + 2) / zellgroesse) + 1), zellen_(nx_ * ny_) {
        for (std::size_t i = 0; i < strecken_.size(); ++i) {
            const auto& s = strecken_[i];
            for (int cy = zelleY(std::min(s.ay, s.by)); cy <= zelleY(std::max(s.ay, s.by)); ++cy)
                for (int cx = zelleX(std::min(s.ax, s.bx)); cx <= zelleX(std::max(s.ax, s.bx)); ++cx)
                    zellen_[cy * nx_ + cx].push_back(i);
        }
    }

    double abstand(double px, double py) const {
        const int cx = zelleX(px), cy = zelleY(py);
        double best = 1e300;
        auto zelle = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= nx_ || y >= ny_)
                return;
            for (const std::size_t i : zellen_[y * nx_ + x])
                best = std::min(best, abstand2(px, py, strecken_[i]));
        };
        for (int ring = 0; ring <= std::max(nx_, ny_); ++ring) {
            if (ring == 0)
                zelle(cx, cy);
            for (int k = -ring; k < ring; ++k) {
                zelle(cx + k, cy - ring);
                zelle(cx + ring, cy + k);
                zelle(cx - k, cy + ring);
                zelle(cx - ring, cy - k);
            }
            // Every cell not searched yet lies beyond the edge of the square of the rings searched.
            const double rand =
                std::min({px - x0_ - (cx - ring) * zellgroesse, x0_ + (cx + ring + 1) * zellgroesse - px,
                          py - y0_ - (cy - ring) * zellgroesse, y0_ + (cy + ring + 1) * zellgroesse - py});
            if (best <= rand * rand)
                break;
        }
        return std::sqrt(best);
    }

  private:
    // Squared distance of P from the segment.
    static double abstand2(double px, double py, const Strecke& s) {
        const double vx = s.bx - s.ax, vy = s.by - s.ay;
        const double l2 = vx * vx + vy * vy;
        const double t = l2 > 0 ? std::clamp(((px - s.ax) * vx + (py - s.ay) * vy) / l2, 0.0, 1.0) : 0;
        const double dx = s.ax + t * vx - px, dy = s.ay + t * vy - py;
        return dx * dx + dy * dy;
    }
    int zelleX(double x) const { return std::clamp(static_cast<int>((x - x0_) / zellgroesse), 0, nx_ - 1); }
    int zelleY(double y) const { return std::clamp(static_cast<int>((y - y0_) / zellgroesse), 0, ny_ - 1); }

    const std::vector<Strecke>& strecken_;
    double x0_, y0_;
    int nx_, ny_;
    std::vector<std::vector<std::size_t>> zellen_;
};

void kette(std::vector<Strecke>& s, const std::vector<double>& x, const std::vector<double>& y) {
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
        s.push_back({x[i], y[i], x[i + 1], y[i + 1]});
}

// The font's outline of one glyph as fine chords, mapped onto the laid-out character by the exact
// extents of both.
std::vector<Strecke> referenz(const std::vector<layouttest::Umrisskontur>& umriss,
                              const layouttest::Ausdehnung& soll, const layouttest::Ausdehnung& ist) {
    const double s =
        (ist.xmax - ist.xmin + ist.ymax - ist.ymin) / (soll.xmax - soll.xmin + soll.ymax - soll.ymin);
    auto mx = [&](double x) { return (x - soll.xmin) * s + ist.xmin; };
    auto my = [&](double y) { return (y - soll.ymin) * s + ist.ymin; };
    std::vector<Strecke> strecken;
    for (const auto& kontur : umriss)
        for (const auto& u : kontur.stuecke) {
            const double x0 = mx(u.x0), y0 = my(u.y0), cx = mx(u.cx), cy = my(u.cy), x2 = mx(u.x2),
                         y2 = my(u.y2);
            const double d2 = std::hypot(x0 - 2 * cx + x2, y0 - 2 * cy + y2);
            const int n =
                u.kurve ? std::max(1, static_cast<int>(std::ceil(std::sqrt(d2 / (4 * stichfehler))))) : 1;
            std::vector<double> x, y;
            for (int k = 0; k <= n; ++k) {
                const double t = static_cast<double>(k) / n, r = 1 - t;
                x.push_back(r * r * x0 + 2 * r * t * cx + t * t * x2);
                y.push_back(r * r * y0 + 2 * r * t * cy + t * t * y2);
            }
            kette(strecken, x, y);
        }
    return strecken;
}

// The lines and arcs of the records as chords.
std::vector<Strecke> ergebnis(const std::vector<layouttest::Kontur>& konturen) {
    std::vector<Strecke> strecken;
    for (const auto& k : konturen)
        for (const auto& e : k.elemente) {
            if (!e.bogen) {
                strecken.push_back({e.x1, e.y1, e.x2, e.y2});
                continue;
            }
            const double g = 0.0174532925199433;
            const double a1 = e.w1 * g, a2 = e.w2 * g;
            const double sweep = a1 < a2 ? a2 - a1 : 2 * M_PI - a1 + a2;
            const int n = std::max(1, static_cast<int>(std::ceil(sweep / std::sqrt(8 * stichfehler / e.r))));
            std::vector<double> x, y;
            for (int k = 0; k <= n; ++k) {
                x.push_back(e.cx + e.r * std::cos(a1 + sweep * k / n));
                y.push_back(e.cy + e.r * std::sin(a1 + sweep * k / n));
            }
            kette(strecken, x, y);
        }
    return strecken;
}

layouttest::Ausdehnung box(const std::vector<Strecke>& a, const std::vector<Strecke>& b) {
    layouttest::Ausdehnung box;
    for (const auto* v : {&a, &b})
        for (const auto& s : *v)
            box.nimm(s.ax, s.ay), box.nimm(s.bx, s.by);
    return box;
}

// The largest distance of the points along von from the segments of zu.
double einseitig(const std::vector<Strecke>& von, const Streckennetz& zu) {
    double groesste = 0;
    for (const auto& s : von) {
        const int n =
            std::max(1, static_cast<int>(std::ceil(std::hypot(s.bx - s.ax, s.by - s.ay) / punktabstand)));
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            groesste = std::max(groesste, zu.abstand(s.ax + t * (s.bx - s.ax), s.ay + t * (s.by - s.ay)));
        }
        groesste = std::max(groesste, zu.abstand(s.bx, s.by));
    }
    return groesste;
}

double abweichung(const std::vector<Strecke>& a, const std::vector<Strecke>& b) {
    const auto rahmen = box(a, b);
    return std::max(einseitig(a, Streckennetz(b, rahmen)), einseitig(b, Streckennetz(a, rahmen)));
}

struct Schriftfall {
    std::string name;
    schriftschnitt::Schnitt schnitt;
    double grenze = grenzeAnteil; // of the height
};

void PrintTo(const Schriftfall& f, std::ostream* os) {
    *os << f.name;
}

class Umrisstreue : public ::testing::TestWithParam<Schriftfall> {};

TEST_P(Umrisstreue, EveryGlyphStaysWithinTheBoundOfItsFontOutline) {
    const auto& f = GetParam();
    QUENZEL_SCHRIFTDATEI(f.schnitt);
    auto font = schriftschnitt::oeffne(f.schnitt, bildschirmdpi);
    ASSERT_TRUE(font) << f.schnitt.datei;
    std::string text;
    for (const char* bereich : {"AZ", "az", "09"})
        for (char c = bereich[0]; c <= bereich[1]; ++c)
            text += c;

    for (const double h : {50.0, 300.0}) {
        layouttest::Programmordner ordner;
        ASSERT_NO_FATAL_FAILURE(layouttest::konvertiere(ordner, *font, text));
        auto m = ordner.modell();
        m.h = h;
        m.formindex = 0;
        ASSERT_TRUE(layout::ladetground(m));
        ASSERT_TRUE(layout::schriftform(m));
        layouttest::fertigstellen(m);
        // The extents of the characters from the final list, before the writer normalises it.
        std::vector<layouttest::Ausdehnung> ausdehnungen;
        for (int32_t z = 1; z <= m.zeichenanzahl; ++z)
            ausdehnungen.push_back(layouttest::layoutausdehnung(m, z));
        ASSERT_TRUE(layout::sichernc3(m));
        ASSERT_TRUE(layout::schreibeworkrl(m));
        const auto konturen = layouttest::liesWorkrl(ordner.datei("workrl.dat"));
        // A contour of a single point gives no elements; every other one closes.
        std::vector<layouttest::Kontur> mitElementen;
        for (const auto& k : konturen)
            if (!k.elemente.empty())
                mitElementen.push_back(k);
        layouttest::pruefeGeschlossen(mitElementen, m.c3faktor);

        double groesste = 0;
        char schlimmstes = ' ';
        for (int32_t z = 1; z <= m.zeichenanzahl; ++z) {
            const auto code = static_cast<uint8_t>(text.at(z - 1));
            const auto words = font->outline(code).words;
            std::vector<layouttest::Kontur> eigene;
            for (const auto& k : konturen)
                if (k.objekt == z)
                    eigene.push_back(k);
            ASSERT_FALSE(eigene.empty()) << text[z - 1];
            const double mm = abweichung(ergebnis(eigene), referenz(layouttest::schriftumriss(words),
                                                                    layouttest::schriftausdehnung(words),
                                                                    ausdehnungen[z - 1])) *
                              m.c3faktor;
            EXPECT_LE(mm, f.grenze * h) << f.name << " '" << text[z - 1] << "' at " << h << " mm";
            if (mm > groesste)
                groesste = mm, schlimmstes = text[z - 1];
        }
        std::ostringstream wert;
        wert << groesste << " mm (" << 100 * groesste / h << " %) at '" << schlimmstes << "'";
        RecordProperty("h" + std::to_string(static_cast<int>(h)), wert.str());
    }
}

// The layout's records are in units of one two-hundredth of the character height.
constexpr double ausgabehoehe = 200;
// The arc fit joins two of the lines it leaves wherever their joint lies less than this many layout
// units off the joined chord (its second merge pass).
constexpr double knickhoehe = 1.0;

std::vector<Schriftfall> faelle() {
    using glyphs::FontStyle;
    const auto schnitt = schriftschnitt::schnitt;
    std::vector<Schriftfall> f = {
        {"DejaVuSans", schnitt("DejaVu Sans", FontStyle::normal)},
        {"DejaVuSansOblique", schnitt("DejaVu Sans", FontStyle::italic)},
        {"DejaVuSerif", schnitt("DejaVu Serif", FontStyle::normal)},
        {"DejaVuSerifItalic", schnitt("DejaVu Serif", FontStyle::italic)},
        {"DejaVuSansMono", schnitt("DejaVu Sans Mono", FontStyle::normal)},
        {"DejaVuSansMonoOblique", schnitt("DejaVu Sans Mono", FontStyle::italic)},
        {"FreeSans", schnitt("FreeSans", FontStyle::normal)},
        {"FreeSansOblique", schnitt("FreeSans", FontStyle::italic)},
        {"FreeSerif", schnitt("FreeSerif", FontStyle::normal)},
        {"FreeSerifItalic", schnitt("FreeSerif", FontStyle::italic)},
        {"FreeMono", schnitt("FreeMono", FontStyle::normal)},
        {"FreeMonoOblique", schnitt("FreeMono", FontStyle::italic)},
    };
    // Both Liberation releases, each by its own file.
    for (const char* stamm : {"LiberationSans", "LiberationSerif", "LiberationMono"})
        for (const std::string stil : {"Regular", "Italic"}) {
            const std::string datei = std::string(stamm) + "-" + stil + ".ttf";
            const std::string name = stamm + (stil == "Italic" ? stil : "");
            for (const auto& [release, s] : {std::pair{"", schriftschnitt::liberation1(datei)},
                                             std::pair{"2", schriftschnitt::liberation2(datei)}})
                f.push_back({name + release, s});
        }
    // Liberation Sans 2 draws the strokes of its W as quadratic pieces that turn by a few degrees,
    // most of it near one end. The flat rest takes no arc (an arc must sweep at least 0.01 rad and
    // pass every sample within the fitting tolerance), so it leaves a line between every two samples,
    // and the second merge pass joins those lines into one chord: it keeps a joint only at
    // knickhoehe layout units or more off the joined chord, whatever the character height. The chord
    // then misses the curve by its sagitta, 0.12 units in the W, up to knickhoehe by that rule.
    for (auto& fall : f)
        if (fall.name == "LiberationSans2")
            fall.grenze = knickhoehe / ausgabehoehe;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Schriften, Umrisstreue, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return info.param.name; });

} // namespace
