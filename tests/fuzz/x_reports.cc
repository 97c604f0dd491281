/*
 * Turns one scripted X step into two forms: plain data for the reference model, and a real XEvent
 * wrapped in SDL's message for the player's translator. Both readings of step.a must keep the same
 * layout, or the two sides would be told different things.
 */
#include "tests/fuzz/x_reports.h"

#include <SDL.h>
#include <SDL_syswm.h>  // after the platform's headers: Xlib's macros (Status, None) would break them

#include "platform/events/pointer_reports.h"
#if defined(TOVAN_X11)
#include "platform/x11/x11_pointer_reports.h"
#endif

namespace tovan::fuzz {

bool XReportsRead() {
#if defined(TOVAN_X11)
  return true;
#else
  // The run then skips X steps before either side reads them, and leaves them out of its event
  // count.
  return false;
#endif
}

SystemReport ReportOf(const Step& step) {
  SystemReport report;
  report.kind = step.kind == Step::Kind::kXEnter   ? SystemReport::Kind::kEnter
                : step.kind == Step::Kind::kXLeave ? SystemReport::Kind::kLeave
                                                   : SystemReport::Kind::kPress;
  if (report.kind == SystemReport::Kind::kPress) {
    report.button = step.a[0];
    report.time_ms = static_cast<std::uint32_t>(step.a[1]);
  } else {
    report.window_x = step.a[0], report.window_y = step.a[1];
    report.screen_x = step.a[2], report.screen_y = step.a[3];
    report.same_screen = step.known;
  }
  return report;
}

void TranslateXReport(const Step& step, EventTranslator& translator, std::deque<Event>* out) {
#if defined(TOVAN_X11)
  XEvent x{};
  if (step.kind == Step::Kind::kXPress) {
    x.xbutton.type = ButtonPress;
    x.xbutton.button = static_cast<unsigned>(step.a[0]);
    // Cut to 32 bits as in ReportOf, since X's Time can be wider: -1 becomes 4294967295 on both
    // sides.
    x.xbutton.time = static_cast<std::uint32_t>(step.a[1]);
  } else {
    x.xcrossing.type = step.kind == Step::Kind::kXEnter ? EnterNotify : LeaveNotify;
    x.xcrossing.x = step.a[0], x.xcrossing.y = step.a[1];
    x.xcrossing.x_root = step.a[2], x.xcrossing.y_root = step.a[3];
    x.xcrossing.same_screen = step.known ? True : False;
  }
  SDL_SysWMmsg msg{};
  msg.subsystem = SDL_SYSWM_X11;
  msg.msg.x11.event = x;
  // A dropped message adds nothing to out, though the model still reads its report.
  if (!KeepX11PointerMessage(msg)) return;
  SDL_Event event{};
  event.type = SDL_SYSWMEVENT;
  // Borrowed: msg dies when this function returns.
  event.syswm.msg = &msg;
  translator.Translate(event, out);
#else
  (void)step, (void)translator, (void)out;
#endif
}

PointerReport ReadXReport(const SDL_SysWMmsg& msg) {
#if defined(TOVAN_X11)
  return ReadX11PointerReport(msg);
#else
  (void)msg;
  return {};
#endif
}

}  // namespace tovan::fuzz
