#pragma once
// The desktop's scale factor s: how many device pixels the desktop gives one pixel of a layout
// made for 96 dots per inch. The window's client area is 1018 x 736 such pixels, so 1018 s x
// 736 s device pixels, and the slides are drawn at s (fitted to the screen: window_fit.h).
//
// Where s comes from, first found first:
//  1. GDK_SCALE, on X11: the window scale the session sets for its toolkits, a whole number.
//  2. Xft.dpi in the X server's resources, on X11: s = dpi / 96, fractional where it is.
//  3. The monitor's DPI / 96, on Windows, as the system gives it to a program aware of
//     each monitor's DPI.
//  4. Otherwise 1.
// Never both of the first two multiplied: a desktop at 200% often sets GDK_SCALE=2 and
// Xft.dpi 192 together, and the toolkits then divide the DPI by the window scale for their
// fonts, so each names the whole scale. GDK_SCALE comes first because it is the one that
// scales windows; Xft.dpi alone is how most other desktops (and Xwayland under a scaling
// compositor that leaves X clients to scale themselves) say it. As an X client of Xwayland
// (where the session offers both, as SDL prefers), a compositor that scales X windows itself
// leaves Xft.dpi at 96, and s = 1 then avoids doing it twice. A native Wayland window is sized
// in logical pixels and drawn at the output's scale, which the compositor says
// (wayland_desktop.h): none of these apply there.

namespace tovan {

// What the desktop says, each null or 0 where it says nothing.
struct ScaleSettings {
  const char* gdk_scale = nullptr;  // the environment's GDK_SCALE
  const char* xft_dpi = nullptr;    // the value of Xft.dpi in the X resources
  double monitor_dpi = 0;           // the monitor's DPI (Windows)
};

// Values outside these are no desktop's scale (a typing error, or a DPI meant for print) and
// are passed over for the next source.
inline constexpr double kSmallestDesktopScale = 0.25;
inline constexpr double kLargestDesktopScale = 16;

double DesktopScale(const ScaleSettings& settings);

}  // namespace tovan
