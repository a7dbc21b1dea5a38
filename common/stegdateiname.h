// The name of the per-font bridge store in the work folder: the font name, the style digit, "." and
// the screen resolution, without blanks and NULs, made safe as a file name (no path separators, no
// control characters, no ".."), so that the store always stays inside workfiles/. The text input
// marks the fonts that have a store; the bridge editor reads and writes it. No Qt.
#pragma once

#include <cstdint>
#include <string>

namespace stegdatei {

// stil 1 Normal, 2 Bold, 3 Italic; any other value adds no digit. schriftname is UTF-8.
std::string stegdateiname(const std::string& schriftname, int16_t stil, unsigned dpi);

} // namespace stegdatei
