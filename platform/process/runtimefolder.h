// The per-user runtime folder (mode 0700) that holds the local sockets and window lists of the
// running programs: $QUENZEL_RUNTIME_DIR when set (tests), else $XDG_RUNTIME_DIR/quenzel, else
// /tmp/quenzel-<uid>.
#pragma once

#include <QString>

namespace platform {

// The folder, created when missing; empty when it cannot be made private to this user (it belongs
// to someone else, or is a symbolic link, or cannot be created).
QString runtimeFolder();

// True when `path` exists, is not a symbolic link and belongs to this user.
bool ownedByUser(const QString& path);

} // namespace platform
