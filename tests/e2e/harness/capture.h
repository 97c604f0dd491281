#pragma once
// Reading back what is on the screen, as a screenshot tool does: XGetImage, no extensions.
// Xvfb handles one request at a time, so a capture never mixes two frames of a client.

#include <X11/Xlib.h>

#include "harness/image.h"
#include "harness/slide_watcher.h"
#include "harness/x_window.h"

namespace e2e {

// A rectangle of the window's contents, in window pixels. False if the window is gone or
// not viewable, or the screen is not 24-bit true colour.
bool CaptureWindow(Display* display, Window window, const ScreenRect& area, Image* image);

// CaptureWindow() on `window`, for a SlideWatcher.
CaptureFunction WindowCapture(Display* display, Window window);

// A rectangle of the screen, frame and all.
bool CaptureScreen(Display* display, const ScreenRect& area, Image* image);

}  // namespace e2e
