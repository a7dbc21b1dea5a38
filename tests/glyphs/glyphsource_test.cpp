// Glyph source on DejaVu Sans at 96 dots per inch: record layout, pieces, units, missing glyphs and
// synthesised styles.
#include "glyphsource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using glyphs::FontStyle;
using glyphs::GlyphOutline;

constexpr double fixedOne = 65536.0;

struct Point {
    double x, y;
};

struct Record {
    int32_t type;
    std::vector<Point> points;
};

struct Contour {
    Point start;
    std::vector<Record> records;
};

// Splits a buffer into contours and records, checking the layout on the way.
std::vector<Contour> parse(const GlyphOutline& g) {
    std::vector<Contour> contours;
    const auto& w = g.words;
    std::size_t p = 0;
    while (p < w.size()) {
        EXPECT_EQ(w[p + 1], glyphs::polygonType);
        EXPECT_EQ(w[p] % 4, 0);
        const std::size_t end = p + static_cast<std::size_t>(w[p]) / 4;
        EXPECT_LE(end, w.size());
        Contour c{{w[p + 2] / fixedOne, w[p + 3] / fixedOne}, {}};
        for (std::size_t q = p + 4; q < end;) {
            const auto word = static_cast<uint32_t>(w[q]);
            Record r{static_cast<int32_t>(word & 0xFFFF), {}};
            const uint32_t n = word >> 16;
            for (uint32_t k = 0; k < n; ++k)
                r.points.push_back({w[q + 1 + 2 * k] / fixedOne, w[q + 2 + 2 * k] / fixedOne});
            q += 1 + 2 * n;
            c.records.push_back(std::move(r));
        }
        contours.push_back(std::move(c));
        p = end;
    }
    return contours;
}

std::vector<Point> points(const std::vector<Contour>& contours) {
    std::vector<Point> all;
    for (const auto& c : contours) {
        all.push_back(c.start);
        for (const auto& r : c.records)
            all.insert(all.end(), r.points.begin(), r.points.end());
    }
    return all;
}

double maxY(const std::vector<Contour>& contours) {
    double m = -1e9;
    for (const auto& c : contours) {
        m = std::max(m, c.start.y);
        for (const auto& r : c.records)
            for (const auto& pt : r.points)
                m = std::max(m, pt.y);
    }
    return m;
}

class DejaVuSans : public ::testing::Test {
  protected:
    void SetUp() override {
        font = glyphs::openFont("DejaVu Sans", FontStyle::normal, 96);
        ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) must be installed";
    }
    std::unique_ptr<glyphs::GlyphFont> font;
};

TEST_F(DejaVuSans, CapitalIIsOnePolygonOfStraightRecords) {
    const auto contours = parse(font->outline('I'));
    ASSERT_EQ(contours.size(), 1u);
    ASSERT_FALSE(contours[0].records.empty());
    for (const auto& r : contours[0].records)
        EXPECT_EQ(r.type, glyphs::lineRecord);
    // A rectangle: the start point and three more corners; the edge back to the start is implicit.
    ASSERT_EQ(contours[0].records.size(), 1u);
    EXPECT_EQ(contours[0].records[0].points.size(), 3u);
}

TEST_F(DejaVuSans, SmallOIsTwoContoursOfQuadraticSplines) {
    const auto contours = parse(font->outline('o'));
    ASSERT_EQ(contours.size(), 2u);
    for (const auto& c : contours) {
        const bool hasSpline = std::any_of(c.records.begin(), c.records.end(),
                                           [](const Record& r) { return r.type == glyphs::qsplineRecord; });
        EXPECT_TRUE(hasSpline);
        for (const auto& r : c.records) {
            EXPECT_TRUE(r.type == glyphs::lineRecord || r.type == glyphs::qsplineRecord);
            if (r.type == glyphs::qsplineRecord) {
                EXPECT_GE(r.points.size(), 2u);
            }
        }
    }
}

TEST_F(DejaVuSans, NoContourEndsWithAStraightPieceBackToItsStart) {
    for (const unsigned char code : {'I', 'o', 'b', 'H', 'A', '8', '%'}) {
        for (const auto& c : parse(font->outline(code))) {
            ASSERT_FALSE(c.records.empty());
            const Record& last = c.records.back();
            if (last.type != glyphs::lineRecord)
                continue;
            const Point& p = last.points.back();
            EXPECT_FALSE(p.x == c.start.x && p.y == c.start.y) << "code " << int(code);
        }
    }
}

// Where two quadratic pieces meet at the midpoint of their control points, the point is implied
// inside one spline record. The font's midpoints come in 26.6 units with the halving rounded toward
// zero, so a joint may lie half a unit off the exact midpoint and must still not end a record.
TEST_F(DejaVuSans, ImpliedOnCurvePointsNeverEndASplineRecord) {
    const auto units = [](double v) { return std::lround(v * 64); };
    const auto implied = [&](const Point& before, const Point& joint, const Point& after) {
        return units(joint.x) == (units(before.x) + units(after.x)) / 2 &&
               units(joint.y) == (units(before.y) + units(after.y)) / 2;
    };
    std::size_t joints = 0;
    for (const unsigned char code : {'o', 'a', 'b', 'e', 'g', 'S', '8', '@'}) {
        for (const auto& c : parse(font->outline(code))) {
            for (std::size_t r = 0; r + 1 < c.records.size(); ++r) {
                const Record& a = c.records[r];
                const Record& b = c.records[r + 1];
                if (a.type != glyphs::qsplineRecord || b.type != glyphs::qsplineRecord)
                    continue;
                ++joints;
                EXPECT_FALSE(implied(a.points[a.points.size() - 2], a.points.back(), b.points.front()))
                    << "code " << int(code) << " record " << r;
            }
        }
    }
    EXPECT_GT(joints, 0u); // explicit on-curve points between pieces do end records
}

// DejaVu Sans: 2048 units per em, capital height 1493 units, advance of "I" 604 units, base line
// at y = 0. At 96 dots per inch a 200-point em is 266.67 pixels.
TEST_F(DejaVuSans, UnitsArePixelsOfA200PointFontAt96Dpi) {
    EXPECT_NEAR(glyphs::emPixels(96), 266.6667, 1e-3);
    const GlyphOutline i = font->outline('I');
    EXPECT_EQ(i.advance, 79); // 604 * 266.67 / 2048 = 78.6
    const auto contours = parse(i);
    EXPECT_NEAR(maxY(contours), 1493 * 266.6667 / 2048, 0.02);
    double minY = 1e9;
    for (const auto& r : contours[0].records)
        for (const auto& p : r.points)
            minY = std::min(minY, p.y);
    EXPECT_EQ(minY, 0.0);

    auto at72 = glyphs::openFont("DejaVu Sans", FontStyle::normal, 72);
    ASSERT_NE(at72, nullptr);
    EXPECT_NEAR(maxY(parse(at72->outline('I'))), 1493 * 200.0 / 2048, 0.02);
}

TEST_F(DejaVuSans, CharacterTheFontLacksGivesTheMissingGlyphOfCode143) {
    const GlyphOutline missing = font->outline(143);
    ASSERT_GT(missing.byteCount(), 0u);
    for (const uint8_t code : {uint8_t{0x81}, uint8_t{0x8D}, uint8_t{0x90}, uint8_t{0x9D}, uint8_t{1}})
        EXPECT_EQ(font->outline(code), missing) << "code " << int(code);
    EXPECT_NE(font->outline('I'), missing);
}

TEST_F(DejaVuSans, CodesAbove127AreReadAsWindows1252) {
    // 0x80 is the euro sign and 0xC4 the A with diaeresis: both exist in the font.
    const GlyphOutline missing = font->outline(143);
    EXPECT_NE(font->outline(0x80), missing);
    const auto umlaut = parse(font->outline(0xC4));
    EXPECT_GE(umlaut.size(), 3u); // the A and its two dots
}

TEST_F(DejaVuSans, SpaceHasAnAdvanceAndNoContours) {
    const GlyphOutline space = font->outline(' ');
    EXPECT_EQ(space.byteCount(), 0u);
    EXPECT_EQ(space.advance, 85); // 651 units
    EXPECT_GT(font->textHeight(), 266);
}

// DejaVu Math TeX Gyre has only a regular face, so bold and italic are synthesised from it.
// Liberation Mono 2 has contours that enclose nothing in its "l": single points, and a stroke from
// (556, 142) to (556, 258) font units and back, on the stem's edge.
TEST(GlyphSourceFile, ContoursWhosePointsLieOnOneLineAreLeftOut) {
    const std::string datei = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
    auto font = glyphs::openFontFile(datei, 96);
    ASSERT_NE(font, nullptr) << datei << " (fonts-liberation2) must be installed";
    EXPECT_EQ(parse(font->outline('l')).size(), 1u);
    for (const unsigned char code : {'j', 'k', 'l', 'o', 'I', '%'}) {
        for (const Contour& c : parse(font->outline(code))) {
            // Some point lies off the line through the start and the first point beside it.
            const std::vector<Point> p = points({c});
            const auto weg = std::find_if(p.begin(), p.end(), [&](const Point& q) { return q.x != c.start.x || q.y != c.start.y; });
            ASSERT_NE(weg, p.end()) << "code " << int(code);
            const bool flaeche = std::any_of(p.begin(), p.end(), [&](const Point& q) {
                return (weg->x - c.start.x) * (q.y - c.start.y) != (weg->y - c.start.y) * (q.x - c.start.x);
            });
            EXPECT_TRUE(flaeche) << "code " << int(code);
        }
    }
}

TEST(GlyphSourceStyles, BoldAndItalicAreSynthesisedWhereTheFamilyHasNoSuchFace) {
    auto normal = glyphs::openFont("DejaVu Math TeX Gyre", FontStyle::normal, 96);
    auto bold = glyphs::openFont("DejaVu Math TeX Gyre", FontStyle::bold, 96);
    auto italic = glyphs::openFont("DejaVu Math TeX Gyre", FontStyle::italic, 96);
    ASSERT_TRUE(normal && bold && italic);

    const GlyphOutline n = normal->outline('I');
    EXPECT_GT(bold->outline('I').advance, n.advance);
    EXPECT_EQ(italic->outline('I').advance, n.advance);

    // The shear moves every point to the right by a fixed share of its height and keeps its height.
    const auto upright = points(parse(n));
    const auto slanted = points(parse(italic->outline('I')));
    ASSERT_EQ(upright.size(), slanted.size());
    for (std::size_t k = 0; k < upright.size(); ++k) {
        EXPECT_DOUBLE_EQ(slanted[k].y, upright[k].y);
        EXPECT_NEAR(slanted[k].x - upright[k].x, upright[k].y * 0.2126, 0.02);
    }
}

TEST(GlyphSourceStyles, FamilyWithItsOwnBoldFaceUsesIt) {
    auto normal = glyphs::openFont("DejaVu Sans", FontStyle::normal, 96);
    auto bold = glyphs::openFont("DejaVu Sans", FontStyle::bold, 96);
    ASSERT_TRUE(normal && bold);
    const auto stroke = [](const GlyphOutline& g) {
        const auto c = parse(g);
        double lo = 1e9, hi = -1e9;
        for (const auto& r : c[0].records)
            for (const auto& p : r.points) {
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
            }
        return hi - lo;
    };
    EXPECT_GT(bold->outline('I').advance, normal->outline('I').advance);
    EXPECT_GT(stroke(bold->outline('I')), stroke(normal->outline('I')));
}

} // namespace
