#pragma once
// The window's size and place on its monitor: at the desktop's scale where the window, frame
// and all, fits the monitor's usable area (the screen less panels and docks); otherwise at
// the largest scale that fits, also below 1, keeping the slide area's aspect. A window that
// had to be fitted is placed with its whole frame on the screen, centred, so that its title
// bar (the help line) and the frame's buttons can be seen and reached.

namespace tovan {

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// What the window manager or system adds around the client area, in device pixels.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The layout's own frame, assumed where the window system cannot say what its frame is.
inline constexpr FrameBorders kLayoutFrame{29, 3, 3, 3};

// The client area's size at scale s: 1018 s x 736 s device pixels, rounded.
int ClientWidthAt(double scale);
int ClientHeightAt(double scale);

// False where the window at `scale` leaves so much of `usable` free that any frame fits
// around it: the frame need not be asked for, nor the window placed (the window system's own
// placement, centred, serves).
bool MayNotFit(double scale, const ScreenArea& usable);

struct WindowFit {
  double scale = 1;  // the desktop's scale, or lower where that would not fit
  int client_width = 0, client_height = 0;
  int frame_x = 0, frame_y = 0;  // the frame's top-left corner on the screen
};

// The window at `scale`, or at the largest scale that fits it with `frame` into `usable`,
// centred there. On a screen too small for even a pixel of it, 1 x 1 at the usable area's
// top-left.
WindowFit FitWindow(double scale, const ScreenArea& usable, const FrameBorders& frame);

}  // namespace tovan
