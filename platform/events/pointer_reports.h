#pragma once
// The window system's own reports of the pointer, read from the messages SDL passes on
// (SDL_SYSWMEVENT): where the pointer is on the screen, and when the left button went down by
// the system's own clock. SDL's events have neither:
//  - SDL says where the pointer is in the window only, and drops a report at the place it last
//    knew: on X11 that is every pointer coming into the window in one jump, whose crossing
//    told SDL the place first.
//  - SDL stamps an event when it reads it, which during a count can be a second late for both
//    presses of two slow clicks.

#include <cstdint>

#include "platform/events/pointer_moves.h"

struct SDL_SysWMmsg;

namespace tovan {

struct PointerReport {
  enum class Kind {
    kNone,       // not a report of the pointer over this window
    kMotion,     // the pointer moved (outside the window too, while a button is held)
    kEnter,      // the pointer and the window met: the pointer came in, or the window came
                 // to lie under it
    kLeave,      // the pointer and the window parted
    kLeftPress,  // the left button went down
  };
  Kind kind = Kind::kNone;
  // Device pixels from the client area's top-left (for X's leave, where it left; Windows'
  // leave carries none).
  int window_x = 0;
  int window_y = 0;
  ScreenPlace screen;         // kMotion, kEnter, kLeave
  std::uint32_t time_ms = 0;  // kLeftPress: the system's clock, which wraps
};

// True where the window system's own reports of motion are read (Windows): SDL's moves, which
// leave some out, are then set aside. Elsewhere SDL's moves are the pointer's motion, and the
// system's reports add the crossings (X11) or nothing.
extern const bool kSystemReportsMotion;

// Called as SDL queues each window-system message, while the system still has it in hand:
// true for a report of the pointer, to keep; Windows' time and place of it are noted now.
bool KeepPointerMessage(const SDL_SysWMmsg& msg);

// The report in a message that KeepPointerMessage kept, read in the order they were queued.
PointerReport ReadPointerReport(const SDL_SysWMmsg& msg);

}  // namespace tovan
