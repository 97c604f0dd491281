#pragma once
// Real input through the X server's XTest extension: the events reach the player exactly as
// a keyboard and mouse would send them, with the server's own time stamps. Each call returns
// once the server has processed its events.

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// True if the server offers XTest (Xvfb always does).
bool HasXTest(Display* display);

// Types a printable ASCII character on the server's keyboard map, holding Shift when the
// character sits at the shifted level of its key ('+' on a US map). False if no key types it.
bool TypeCharacter(Display* display, char character);

// A burst of input, as a stuck key, a paste or a frantic user makes it: every event sent back
// to back, with no pause for the receiver; returns once the server has processed them all.
// A key typed twice in a row may reach a toolkit as one key held down (auto-repeat), which
// types it twice as well. False if some character has no key (nothing is sent then).
bool TypeBurst(Display* display, const std::string& characters);

// A pixel of a window's client area.
struct Point {
  int x = 0;
  int y = 0;
};

// Moves the pointer through `points` of `window`'s client area back to back (each a move the
// server reports, unless it repeats the last position), and returns once the server has
// processed them all. False if the pointer does not rest on the last point then.
bool MoveBurst(Display* display, Window window, const std::vector<Point>& points);

// Presses and releases the key of `keysym` (XK_Escape) without modifiers.
bool TapKey(Display* display, KeySym keysym);

// Moves the pointer to pixel (x, y) of `window`'s client area, or of the screen when
// `window` is None, in one jump from wherever it is, as a tablet, a touch screen, a remote
// desktop or a warp moves it; returns once the server has it there (false if it never gets
// there). The server may hold pointer events back (openbox focuses on click with a
// synchronous grab and lets them go only when it gets to run): the move is not sent again
// meanwhile (in scrub mode every move steps the show); it is sent again only if the window has
// moved under it and it missed.
bool MovePointer(Display* display, Window window, int x, int y);

// Moves a pointer that is outside `window` as a mouse crosses into it: just left of the client
// area at row `y`, onto its left edge, then on through `points`, back to back. False if the
// pointer was inside already, or does not rest on the last point.
bool CrossIntoWindow(Display* display, Window window, int y, const std::vector<Point>& points);

// Left press and release where the pointer is.
void ClickLeft(Display* display);

// Two left clicks where the pointer is, the second press `gap` after the first.
void ClickTwice(Display* display, std::chrono::milliseconds gap);

}  // namespace e2e
