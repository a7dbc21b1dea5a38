// The installed TrueType font families, as the text-input program lists them, and the font list
// file font.dat in the work folder: line 1 the count, then one family name per line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glyphs {

// A family name can be listed when Windows-1252 holds it and it cannot act as a path: no "/",
// no "\", no "..", no control characters, not empty.
bool listableFontName(std::string_view utf8Name);

// Family names (UTF-8) of the installed fonts with TrueType outlines, each once, in code-point
// order (the order of a sorted list box), unlistable names left out.
std::vector<std::string> trueTypeFamilies();

// Writes font.dat from trueTypeFamilies() when the file is missing. False when it was missing and
// could not be written.
bool writeFontDatIfMissing(const std::filesystem::path& fontDat);

} // namespace glyphs
