#include "platform/win32/win32_pointer_reports.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>
#include <windowsx.h>

#include <deque>

namespace tovan {
namespace {

// Windows says when a message was posted and where the pointer was then (GetMessageTime,
// GetMessagePos) only while the message is being handled: noted as SDL queues the message,
// taken as the show reads it. Windows sends a move also when a window comes to lie under a
// still pointer; its place on the screen tells it from a real one.
struct Stamp {
  std::uint32_t time_ms;
  ScreenPlace screen;
};

// One window, one thread: filled and emptied inside the show's own pumps.
std::deque<Stamp>& Stamps() {
  static std::deque<Stamp> stamps;
  return stamps;
}

bool IsPointerMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_MOUSELEAVE || message == WM_LBUTTONDOWN;
}

}  // namespace

bool KeepWin32PointerMessage(const SDL_SysWMmsg& msg) {
  if (!IsPointerMessage(msg.msg.win.msg)) return false;
  const DWORD place = GetMessagePos();
  Stamps().push_back({static_cast<std::uint32_t>(GetMessageTime()), {GET_X_LPARAM(place), GET_Y_LPARAM(place)}});
  return true;
}

PointerReport ReadWin32PointerReport(const SDL_SysWMmsg& msg) {
  PointerReport report;
  if (!IsPointerMessage(msg.msg.win.msg) || Stamps().empty()) return report;
  const Stamp stamp = Stamps().front();
  Stamps().pop_front();
  const LPARAM lparam = msg.msg.win.lParam;
  switch (msg.msg.win.msg) {
    case WM_MOUSEMOVE:
      report.kind = PointerReport::Kind::kMotion;
      report.window_x = GET_X_LPARAM(lparam);
      report.window_y = GET_Y_LPARAM(lparam);
      report.screen = stamp.screen;
      break;
    case WM_MOUSELEAVE:
      report.kind = PointerReport::Kind::kLeave;
      report.screen = stamp.screen;
      break;
    case WM_LBUTTONDOWN:
      report.kind = PointerReport::Kind::kLeftPress;
      report.window_x = GET_X_LPARAM(lparam);
      report.window_y = GET_Y_LPARAM(lparam);
      report.time_ms = stamp.time_ms;
      break;
  }
  return report;
}

}  // namespace tovan
