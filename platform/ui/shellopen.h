// Opening a document or a web address with the desktop's opener.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// Runs `verb` ("open", or empty for the same) on `target`: an http or https address, or the path of
// an existing file. The desktop's opener runs in the background and is not waited for. True when the
// opener was started; false for a missing file, another verb or when no opener could be started.
// `failed` (when given) runs whenever the request fails: at once for the reasons above, or from the
// event loop when the opener ends with a failure (no program for the document is installed); it is
// dropped when `receiver` is gone by then. With QUENZEL_LAUNCH_LOG set the request is recorded there
// ("open", target) instead of being carried out.
bool shellOpen(const QString& target, const QString& verb, QObject* receiver = nullptr,
               const std::function<void()>& failed = {});

} // namespace platform
