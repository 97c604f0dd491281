#pragma once
// A pump that takes all the input already queued, as SDL's X11 pump does, where SDL's own
// pump alone would not.
//
// SDL's pump stops after a few messages stamped later than its own start, so that messages
// arriving while it runs cannot keep it going. Under Wine, input read from the X server is
// stamped up to a count's length late (Wine learns its clock's offset from the first event it
// reads, which the show reads at the end of a count): a flood of keys typed during a count
// then came in a few at a time, one cycle after another, and a command among them took effect
// cycles late.

namespace tovan {

// Pumps SDL's events again while keyboard or mouse input is still queued for the program.
void PumpQueuedWin32Input();

}  // namespace tovan
