// Top-level windows across processes. Every registered window has a numeric handle that other
// processes can use: they find a window by its title and ask the owning process to show it normally
// and bring it to the front. A program can also tell whether another instance of itself runs.
//
// Each process keeps a local socket and a list of its windows in the per-user runtime folder. The
// only request a process accepts is "show this window", and only from a process of the same user.
// Everything here needs a running QCoreApplication and its event loop on the receiving side.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace platform {

// Registers a window under `title`; `show` shows it normally and brings it to the front. Returns
// its handle (positive), or 0 when the runtime folder is unusable or no handle is free.
int32_t registerWindow(const QString& title, std::function<void()> show);
void setWindowTitle(int32_t handle, const QString& title);
void unregisterWindow(int32_t handle);

// The handle of a top-level window titled exactly `title`, visible or hidden, in this or another
// running process of this user; 0 when there is none.
int32_t findWindow(const QString& title);

// Asks the process that owns `handle` to show that window and bring it to the front. True when the
// request was delivered (or, for a window of this process, carried out).
bool showWindowByHandle(int32_t handle);

// True when another process of this user runs the same program (the application name).
bool anotherInstanceRunning();

} // namespace platform
