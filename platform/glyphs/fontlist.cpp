// The font list on fontconfig: every family name of the installed TrueType faces, filtered to the
// names the work files and the per-font file names can carry, and its file font.dat.
#include "fontlist.h"

#include "workfile.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace glyphs {
namespace {

// Fontconfig is asked for the scalable TrueType faces, and their family names are filtered, sorted
// and freed of duplicates. writeFontDatIfMissing starts this chain only when the file does not
// exist yet, and writes the count before the names. The deleters let each early return release
// what fontconfig has handed out.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

} // namespace

bool listableFontName(std::string_view utf8Name) {
    if (utf8Name.empty() || !workfile::fitsCp1252(utf8Name))
        return false;
    if (utf8Name.find_first_of("/\\") != std::string_view::npos ||
        utf8Name.find("..") != std::string_view::npos)
        return false;
    // The cast matters where char is signed: the first byte of "ü", 0xC3, would otherwise be -61,
    // count as below 32 and reject the name.
    return std::none_of(utf8Name.begin(), utf8Name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

std::vector<std::string> trueTypeFamilies() {
    std::vector<std::string> names;
    if (!FcInit())
        return names;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    // The argument list is variadic, so its end must be a null of pointer type. Listed fonts carry
    // only the properties named here.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, static_cast<char*>(nullptr)));
    if (!pattern || !objects)
        return names;
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return names;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // A face can have several family names, so k runs until fontconfig reports no further
        // match. Each string belongs to the pattern and is copied before the set is freed.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k) {
            std::string name(reinterpret_cast<const char*>(family));
            if (listableFontName(name))
                names.push_back(std::move(name));
        }
    }
    // Byte order of UTF-8 is code-point order, the order a sorted list box shows.
    std::sort(names.begin(), names.end());
    // unique drops only adjacent equals, so the sort must come first; regular and bold faces often
    // share one family name.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool writeFontDatIfMissing(const std::filesystem::path& fontDat) {
    std::error_code ec;
    // An existing file is kept as it is, even if fonts have been installed since.
    if (std::filesystem::exists(fontDat, ec))
        return true;
    const std::vector<std::string> names = trueTypeFamilies();
    workfile::LineWriter out;
    out.number(static_cast<double>(names.size()));
    for (const std::string& name : names)
        out.text(name);
    try {
        out.commit(fontDat);
    } catch (const workfile::WorkFileError&) {
        return false;
    }
    return true;
}

} // namespace glyphs
