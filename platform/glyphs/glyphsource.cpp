// Glyph source on FreeType and fontconfig: picks the TrueType face of a family and style, loads one
// character unhinted at 200 points and turns FreeType's outline into the native record layout.
#include "glyphsource.h"

#include "workfile.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>

namespace glyphs {
namespace {

struct FreeTypeLibrary {
    FT_Library handle = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&handle) != 0)
            handle = nullptr;
    }
    ~FreeTypeLibrary() {
        if (handle)
            FT_Done_FreeType(handle);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The face file chosen for a family and style, and what has to be synthesised on top of it.
struct FaceChoice {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool oblique = false;
};

bool isTrueType(FcPattern* font) {
    FcChar8* format = nullptr;
    FcBool outline = FcFalse;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return false;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline)
        return false;
    return std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
}

bool chooseFace(const std::string& family, FontStyle style, FaceChoice& choice) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        style == FontStyle::bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT,
                        style == FontStyle::italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    FontSetPtr sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return false;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        if (!isTrueType(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        choice.file = reinterpret_cast<const char*>(file);
        choice.index = index;
        choice.embolden = style == FontStyle::bold && weight < FC_WEIGHT_DEMIBOLD;
        choice.oblique = style == FontStyle::italic && slant == FC_SLANT_ROMAN;
        return true;
    }
    return false;
}

// Unicode code point of a Windows-1252 byte.
FT_ULong unicodeOf(uint8_t code) {
    const std::string utf8 =
        workfile::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&code), 1));
    const auto b = [&](std::size_t i) { return static_cast<FT_ULong>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 1)
        return b(0);
    if (utf8.size() == 2)
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// FreeType gives 26.6 fixed point; the records carry 16.16.
int32_t toFixed16(FT_Pos v) {
    return static_cast<int32_t>(v * 1024);
}

// Collects the pieces FreeType reports for one contour and writes them as records.
class RecordBuilder {
  public:
    std::vector<int32_t> words;

    void startContour(const FT_Vector& start) {
        finishContour();
        open_ = true;
        start_ = start;
        pieces_.clear();
    }
    void line(const FT_Vector& to) { pieces_.push_back({lineRecord, {}, to}); }
    void conic(const FT_Vector& control, const FT_Vector& to) {
        pieces_.push_back({qsplineRecord, control, to});
    }

    void finishContour() {
        if (!open_)
            return;
        open_ = false;
        // FreeType closes every contour with a straight piece back to the start; the native
        // format leaves that edge implicit.
        if (!pieces_.empty() && pieces_.back().type == lineRecord && samePoint(pieces_.back().to, start_))
            pieces_.pop_back();
        // A contour whose points all lie on one line (a single point, a stroke out and back) encloses
        // nothing; fonts carry such contours as marks, and downstream they would be slits of zero
        // width. It is left out.
        if (aufEinerGeraden())
            return;
        const std::size_t header = words.size();
        words.insert(words.end(), {0, polygonType, toFixed16(start_.x), toFixed16(start_.y)});
        for (std::size_t i = 0; i < pieces_.size();)
            i = pieces_[i].type == lineRecord ? writeLines(i) : writeSpline(i);
        words[header] = static_cast<int32_t>((words.size() - header) * sizeof(int32_t));
    }

  private:
    struct Piece {
        int32_t type;
        FT_Vector control;
        FT_Vector to;
    };

    static bool samePoint(const FT_Vector& a, const FT_Vector& b) { return a.x == b.x && a.y == b.y; }

    // The start, every control point and every end point of the contour lie on one straight line
    // (exactly, in the 26.6 units FreeType gives).
    bool aufEinerGeraden() const {
        const FT_Vector* weg = nullptr;  // the first point apart from the start
        const auto liegt = [&](const FT_Vector& p) {
            if (samePoint(p, start_))
                return true;
            if (!weg) {
                weg = &p;
                return true;
            }
            // Glyph coordinates stay far below 2^31, so the products are exact.
            const int64_t dx = weg->x - start_.x, dy = weg->y - start_.y;
            return dx * static_cast<int64_t>(p.y - start_.y) == dy * static_cast<int64_t>(p.x - start_.x);
        };
        for (const Piece& piece : pieces_)
            if ((piece.type == qsplineRecord && !liegt(piece.control)) || !liegt(piece.to))
                return false;
        return true;
    }

    void point(const FT_Vector& p) {
        words.push_back(toFixed16(p.x));
        words.push_back(toFixed16(p.y));
    }
    std::size_t beginRecord(int32_t type) {
        words.push_back(type);
        return words.size() - 1;
    }
    void endRecord(std::size_t at, int32_t type, std::size_t points) {
        words[at] = static_cast<int32_t>((static_cast<uint32_t>(points) << 16) | static_cast<uint32_t>(type));
    }

    std::size_t writeLines(std::size_t i) {
        const std::size_t at = beginRecord(lineRecord);
        std::size_t n = 0;
        for (; i < pieces_.size() && pieces_[i].type == lineRecord; ++i, ++n)
            point(pieces_[i].to);
        endRecord(at, lineRecord, n);
        return i;
    }

    // Consecutive quadratic pieces share one record while each joint is the on-curve point that the
    // record leaves implied: the midpoint of the two control points around it.
    std::size_t writeSpline(std::size_t i) {
        const std::size_t at = beginRecord(qsplineRecord);
        std::size_t n = 0;
        for (;;) {
            point(pieces_[i].control);
            ++n;
            const bool joins = i + 1 < pieces_.size() && pieces_[i + 1].type == qsplineRecord &&
                               impliedJoint(pieces_[i], pieces_[i + 1]);
            if (!joins)
                break;
            ++i;
        }
        point(pieces_[i].to);
        endRecord(at, qsplineRecord, n + 1);
        return i + 1;
    }

    // FreeType reports an implied point as the midpoint of the two controls in 26.6 units, the
    // halving rounded toward zero: an odd sum loses its half unit, so the test is made the same way.
    static bool impliedJoint(const Piece& a, const Piece& b) {
        return a.to.x == (a.control.x + b.control.x) / 2 && a.to.y == (a.control.y + b.control.y) / 2;
    }

    bool open_ = false;
    FT_Vector start_{};
    std::vector<Piece> pieces_;
};

int moveTo(const FT_Vector* to, void* user) {
    static_cast<RecordBuilder*>(user)->startContour(*to);
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    static_cast<RecordBuilder*>(user)->line(*to);
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    static_cast<RecordBuilder*>(user)->conic(*control, *to);
    return 0;
}
// TrueType outlines hold no cubic pieces; a face that reports one is refused.
int cubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) {
    return 1;
}

class FreeTypeFont : public GlyphFont {
  public:
    FreeTypeFont(std::unique_ptr<FreeTypeLibrary> library, FT_Face face, const FaceChoice& choice)
        : library_(std::move(library)), face_(face), choice_(choice) {
        const bool unicode = FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0;
        symbolFont_ = !unicode && FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0;
    }
    ~FreeTypeFont() override { FT_Done_Face(face_); }

    GlyphOutline outline(uint8_t code) override {
        GlyphOutline result;
        // Symbol fonts carry their characters at 0xF000 plus the code.
        const FT_ULong charCode = symbolFont_ ? 0xF000 + code : unicodeOf(code);
        const FT_UInt glyphIndex = FT_Get_Char_Index(face_, charCode);
        if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return result;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
            return result;
        if (choice_.embolden)
            FT_GlyphSlot_Embolden(slot);
        if (choice_.oblique)
            FT_GlyphSlot_Oblique(slot);
        result.advance = static_cast<int16_t>(std::lround(slot->advance.x / 64.0));

        static const FT_Outline_Funcs funcs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
        RecordBuilder builder;
        if (FT_Outline_Decompose(&slot->outline, &funcs, &builder) != 0)
            return result;
        builder.finishContour();
        result.words = std::move(builder.words);
        return result;
    }

    int32_t textHeight() const override {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF && face_->units_per_EM > 0) {
            // y_scale turns font units into 26.6 pixels.
            const double scale = static_cast<double>(face_->size->metrics.y_scale) / 65536.0 / 64.0;
            return static_cast<int32_t>(std::lround(os2->usWinAscent * scale) +
                                        std::lround(os2->usWinDescent * scale));
        }
        const FT_Size_Metrics& m = face_->size->metrics;
        return static_cast<int32_t>(std::lround((m.ascender - m.descender) / 64.0));
    }

  private:
    std::unique_ptr<FreeTypeLibrary> library_;
    FT_Face face_;
    FaceChoice choice_;
    bool symbolFont_ = false;
};

} // namespace

double emPixels(unsigned dpi) {
    return outlinePointSize * dpi / 72.0;
}

namespace {

std::unique_ptr<GlyphFont> openFace(const FaceChoice& choice, unsigned dpi) {
    auto library = std::make_unique<FreeTypeLibrary>();
    if (!library->handle)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->handle, choice.file.c_str(), choice.index, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(outlinePointSize * 64), dpi, dpi) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_unique<FreeTypeFont>(std::move(library), face, choice);
}

} // namespace

std::unique_ptr<GlyphFont> openFont(const std::string& family, FontStyle style, unsigned dpi) {
    if (dpi == 0 || !FcInit())
        return nullptr;
    FaceChoice choice;
    if (!chooseFace(family, style, choice))
        return nullptr;
    return openFace(choice, dpi);
}

std::unique_ptr<GlyphFont> openFontFile(const std::string& file, unsigned dpi) {
    if (dpi == 0)
        return nullptr;
    FaceChoice choice;
    choice.file = file;
    return openFace(choice, dpi);
}

} // namespace glyphs
