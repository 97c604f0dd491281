#pragma once
// A pump that takes all the input already queued, as SDL's X11 pump does, where SDL's own
// pump alone would not (input_drain_win32.cc, input_drain_web.cc).
//
// Windows: SDL's pump stops after a few messages stamped later than its own start, so that
// messages arriving while it runs cannot keep it going. Under Wine, input read from the X
// server is stamped up to a count's length late (Wine learns its clock's offset from the
// first event it reads, which the show reads at the end of a count): a flood of keys typed
// during a count then came in a few at a time, one cycle after another, and a command among
// them took effect cycles late.
//
// The browser: the page's input reaches SDL only through event handlers, which the browser
// runs only while the program has handed it the thread. The pump hands it over, and takes it
// back at a message the program posts to itself: delivered once the browser has run what it
// had to (input, a repaint that is due), without the clamp of at least 4 ms that browsers
// put on a timer set from within timers. The page keeps answering, and repaints, at each
// gather of a count.

namespace tovan {

// Pumps SDL's events again while keyboard or mouse input is still queued for the program.
void PumpQueuedInput();

}  // namespace tovan
