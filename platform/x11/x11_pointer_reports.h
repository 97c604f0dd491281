#pragma once
// X's own reports of the pointer (events/pointer_reports.h), as SDL passes X's events on: X's
// crossing and button events carry the pointer's place on the root window as well as in the
// event's window, and each press's time by the server's clock. SDL takes the motion events
// through XInput 2, and passes them on as its own moves only.

#include "platform/events/pointer_reports.h"

struct SDL_SysWMmsg;

namespace tovan {

// True for a crossing of the window or a press of the left button, to keep.
bool KeepX11PointerMessage(const SDL_SysWMmsg& msg);

// The report in a message that KeepX11PointerMessage kept.
PointerReport ReadX11PointerReport(const SDL_SysWMmsg& msg);

}  // namespace tovan
