#pragma once
// Real input through the X server's XTest extension: the events reach the player exactly as
// a keyboard and mouse would send them, with the server's own time stamps. Each call returns
// once the server has processed its events.

#include <X11/Xlib.h>

#include <chrono>

namespace e2e {

// True if the server offers XTest (Xvfb always does).
bool HasXTest(Display* display);

// Types a printable ASCII character on the server's keyboard map, holding Shift when the
// character sits at the shifted level of its key ('+' on a US map). False if no key types it.
bool TypeCharacter(Display* display, char character);

// Presses and releases the key of `keysym` (XK_Escape) without modifiers.
bool TapKey(Display* display, KeySym keysym);

// Moves the pointer to pixel (x, y) of `window`'s client area, or of the screen when
// `window` is None.
void MovePointer(Display* display, Window window, int x, int y);

// Left press and release where the pointer is.
void ClickLeft(Display* display);

// Two left clicks where the pointer is, the second press `gap` after the first.
void ClickTwice(Display* display, std::chrono::milliseconds gap);

}  // namespace e2e
