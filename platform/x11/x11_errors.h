#pragma once
// On X11, the ends that Xlib would report in its own terms reported in the program's: the
// connection to the X server lost, and the window destroyed by another program. Either ends
// the program with a failure status.

namespace tovan {

// Puts the program's handlers in place of Xlib's (and of the one SDL installs as it starts,
// which only passes errors on to Xlib's). Call once SDL has opened the display.
void ReportXErrorsInOwnWords();

}  // namespace tovan
