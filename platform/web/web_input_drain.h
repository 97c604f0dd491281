#pragma once
// The browser's input taken at each gather of events, as a desktop's is.
//
// The page's input reaches SDL only through event handlers, which the browser runs only while
// the program has handed it the thread. The pump hands it over, and takes it back at a message
// the program posts to itself: delivered once the browser has run what it had to (input, a
// repaint that is due), without the clamp of at least 4 ms that browsers put on a timer set
// from within timers. The page keeps answering, and repaints, at each gather of a count.

namespace tovan {

// Hands the thread to the browser until it has run what it had queued. Needs ASYNCIFY.
void HandOverToBrowser();

}  // namespace tovan
