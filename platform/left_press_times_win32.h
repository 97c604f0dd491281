#pragma once
// Windows' own time of each left press on the window (GetMessageTime: milliseconds, wrapping
// after 49.7 days), for telling double clicks. SDL stamps its events when it reads them,
// which during a count can be a second late for both presses of two slow clicks.

#include <cstdint>

struct SDL_SysWMmsg;

namespace tovan {

// Called as SDL queues each window message, while Windows still has it in hand: true for a
// left press, whose time is kept.
bool NoteWindowsLeftPress(const SDL_SysWMmsg& msg);

// The time kept for the press read next (presses are read in the order they were queued);
// 0 if none is kept, never expected.
std::uint32_t TakeWindowsLeftPressTime();

}  // namespace tovan
