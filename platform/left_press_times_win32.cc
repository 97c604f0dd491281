#include "platform/left_press_times_win32.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <deque>

namespace tovan {
namespace {

// One window, one thread: the queue is filled and emptied inside the show's own pumps.
std::deque<std::uint32_t>& PressTimes() {
  static std::deque<std::uint32_t> times;
  return times;
}

}  // namespace

bool NoteWindowsLeftPress(const SDL_SysWMmsg& msg) {
  if (msg.subsystem != SDL_SYSWM_WINDOWS || msg.msg.win.msg != WM_LBUTTONDOWN) return false;
  PressTimes().push_back(static_cast<std::uint32_t>(GetMessageTime()));
  return true;
}

std::uint32_t TakeWindowsLeftPressTime() {
  if (PressTimes().empty()) return 0;
  const std::uint32_t time = PressTimes().front();
  PressTimes().pop_front();
  return time;
}

}  // namespace tovan
