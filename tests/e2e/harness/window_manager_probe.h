#pragma once
// Openbox announces itself (_NET_SUPPORTING_WM_CHECK) before it has finished starting, and a
// window mapped in that gap is never managed: it stays unmapped, and a toolkit that waits for
// its window to be mapped (SDL does) waits for ever. So the harness waits until the window
// manager has really managed a window of its own before it starts the player.

#include <X11/Xlib.h>

#include <chrono>

namespace e2e {

// Maps a small probe window, mapping it again every so often, until the window manager lists
// it in _NET_CLIENT_LIST; then destroys it. False if that does not happen within `timeout`.
bool WaitUntilManaging(Display* display, std::chrono::milliseconds timeout);

// True once a window manager runs on the screen: the root window names a check window that
// names itself (_NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning(Display* display);

}  // namespace e2e
