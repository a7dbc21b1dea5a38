// The icon a computation asks for when it hands a message to its window. The computation never shows
// a box itself; the window turns this into the platform's icon (platform::iconVon).
#pragma once

namespace quenzel {

enum class Symbol { keins, kritisch, information };

} // namespace quenzel
