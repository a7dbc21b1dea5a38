// Numeric handles of the programs' top-level forms. A form is registered under its window title the
// first time its handle is asked for; the registration follows title changes and ends with the form.
#pragma once

#include <cstdint>

class QWidget;

namespace platform {

// The handle of `window` (a top-level form), registering it when needed; 0 when windows cannot be
// published (no usable runtime folder).
int32_t fensterhandle(QWidget* window);

} // namespace platform
