// Opening a document or a web address with the desktop's opener.
#pragma once

#include <QString>

namespace platform {

// Runs `verb` ("open", or empty for the same) on `target`: an http or https address, or the path of
// an existing file. True when the opener was started; false for a missing file, another verb or
// when no opener could be started. With QUENZEL_LAUNCH_LOG set the request is recorded there
// ("open", target) instead of being carried out.
bool shellOpen(const QString& target, const QString& verb);

} // namespace platform
