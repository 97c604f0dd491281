#pragma once
// What an X11 desktop says about the window's surroundings, read through the window's own
// connection to the X server.

#include <string>

#include "platform/window/window_fit.h"

struct SDL_Window;

namespace tovan {

// The value of Xft.dpi in the X server's resources, where desktops and xrdb put it (the
// RESOURCE_MANAGER property, as the connection read it when it opened: no request to the
// server, and no file read); empty where there is none or `window` is not on X11.
std::string XftDpi(SDL_Window* window);

// The frame the window manager will put around `window`, not mapped yet, as it says when
// asked (_NET_REQUEST_FRAME_EXTENTS, then _NET_FRAME_EXTENTS). False where the window is not
// on X11, the window manager does not offer that, or it has not answered within 100 ms.
bool AskFrameExtents(SDL_Window* window, FrameBorders* frame);

}  // namespace tovan
