#pragma once
// Windows' own reports of the pointer (events/pointer_reports.h): its moves, which SDL's leave
// some out of, with the pointer's place on the screen, its leaving the window, and the time of
// each left press. The window system's reports of motion are read, SDL's moves set aside.

#include "platform/events/pointer_reports.h"

struct SDL_SysWMmsg;

namespace tovan {

// True for a move, a leave or a press of the left button, to keep; its time and place noted
// now, while Windows still has the message in hand.
bool KeepWin32PointerMessage(const SDL_SysWMmsg& msg);

// The report in a message that KeepWin32PointerMessage kept, read in the order they were queued.
PointerReport ReadWin32PointerReport(const SDL_SysWMmsg& msg);

}  // namespace tovan
