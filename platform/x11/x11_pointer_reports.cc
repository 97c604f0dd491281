/*
 * Filters X's events down to the crossings and left presses worth keeping, and turns each into a
 * report; any other event yields the report in its default state.
 */
#include "platform/x11/x11_pointer_reports.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tovan {

bool KeepX11PointerMessage(const SDL_SysWMmsg& msg) {
  const XEvent& event = msg.msg.x11.event;
  // X delivers wheel steps as button presses too, so the event type alone isn't enough.
  return event.type == EnterNotify || event.type == LeaveNotify ||
         (event.type == ButtonPress && event.xbutton.button == Button1);
}

PointerReport ReadX11PointerReport(const SDL_SysWMmsg& msg) {
  PointerReport report;
  const XEvent& event = msg.msg.x11.event;
  switch (event.type) {
    case EnterNotify:
    case LeaveNotify:
      // X gives zero for the place in the window then, so the report keeps its default kind.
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
