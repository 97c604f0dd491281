#include "platform/events/pointer_reports.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tovan {

// X's crossing and button events carry the pointer's place on the root window as well as in
// the event's window. SDL takes the motion events through XInput 2, and passes them on as its
// own moves only.

const bool kSystemReportsMotion = false;

bool KeepPointerMessage(const SDL_SysWMmsg& msg) {
  // The same program may run on Wayland, whose SDL passes on no messages.
  if (msg.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = msg.msg.x11.event;
  return event.type == EnterNotify || event.type == LeaveNotify ||
         (event.type == ButtonPress && event.xbutton.button == Button1);
}

PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) {
  PointerReport report;
  if (msg.subsystem != SDL_SYSWM_X11) return report;
  const XEvent& event = msg.msg.x11.event;
  switch (event.type) {
    case EnterNotify:
    case LeaveNotify:
      if (!event.xcrossing.same_screen) break;  // on another screen of the server
      report.kind = event.type == EnterNotify ? PointerReport::Kind::kEnter : PointerReport::Kind::kLeave;
      report.window_x = event.xcrossing.x;
      report.window_y = event.xcrossing.y;
      report.screen = {event.xcrossing.x_root, event.xcrossing.y_root};
      break;
    case ButtonPress:
      if (event.xbutton.button != Button1) break;
      report.kind = PointerReport::Kind::kLeftPress;
      report.window_x = event.xbutton.x;
      report.window_y = event.xbutton.y;
      report.time_ms = static_cast<std::uint32_t>(event.xbutton.time);
      break;
    default:
      break;
  }
  return report;
}

}  // namespace tovan
