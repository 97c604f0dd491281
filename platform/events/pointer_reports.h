#pragma once
// The window system's own reports of the pointer, read from the messages SDL passes on
// (SDL_SYSWMEVENT) by the system that has them (WindowSystem::ReadPointerReport: X11's
// x11/x11_pointer_reports.h, Windows' win32/win32_pointer_reports.h): where the pointer is on
// the screen, and when the left button went down by the system's own clock. SDL's events have
// neither:
//  - SDL says where the pointer is in the window only, and drops a report at the place it last
//    knew: on X11 that is every pointer coming into the window in one jump, whose crossing
//    told SDL the place first.
//  - SDL stamps an event when it reads it, which during a count can be a second late for both
//    presses of two slow clicks.

#include <cstdint>

#include "platform/events/pointer_moves.h"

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

}  // namespace tovan
