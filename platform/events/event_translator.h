#pragma once
// The window system's events (SDL's, and the system's own messages that SDL passes on) turned
// into the show's: typed characters and Escape, pointer moves in the slide area's user scale,
// clicks and double clicks, and every way of asking the program to end.
//
// Needs no window: what it asks of the window as it reads an event goes through WindowQueries,
// so that tests can answer instead.

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/events/click_counter.h"
#include "platform/events/pointer_moves.h"
#include "platform/events/pointer_reports.h"
#include "platform/geometry/slide_area_fit.h"
#include "platform/platform.h"

union SDL_Event;
struct SDL_SysWMmsg;
struct SDL_WindowEvent;

namespace tovan {

// The window as the window system has it at the moment an event is read.
class WindowQueries {
 public:
  virtual ~WindowQueries() = default;
  // The client area's top-left on the screen, where the window system has last said it is.
  virtual ScreenPlace ClientOrigin() = 0;
  // The client area's size in the units SDL reports the pointer in: device pixels, but for
  // Wayland's logical pixels.
  virtual void ClientSize(int* width, int* height) = 0;
  // The client area's size in device pixels.
  virtual void ClientPixelSize(int* width, int* height) = 0;
  // Where the pointer is on the screen; nothing where the window system does not say.
  virtual std::optional<ScreenPlace> PointerOnScreen() = 0;
  // The window system's own time of the left press being read, where it tells it apart from
  // its messages (Wayland: press_times.h); nothing elsewhere.
  virtual std::optional<std::uint32_t> TakeLeftPressTime() { return std::nullopt; }
  // The report of the pointer in one of the system's own messages that SDL passed on
  // (pointer_reports.h); none where the system adds nothing.
  virtual PointerReport ReadPointerReport(const SDL_SysWMmsg&) { return {}; }
};

class EventTranslator {
 public:
  // `clicks` by the system's double-click settings; `system_reports_motion`: the system's own
  // reports of motion are read, SDL's set aside (WindowSystem::ReportsMotion).
  EventTranslator(WindowQueries& window, ClickCounter clicks, bool system_reports_motion);

  // The window has appeared: where the pointer rests now is no move; the window's place and
  // size are as the window system says now.
  void WindowAppeared();

  // One event, as read from SDL's queue, into none or more of the show's, appended to `out`.
  // `next`: the event queued after it, where one is. SDL reports the pointer leaving the window
  // as a move to the nearest place on the client area's edge followed at once by the leave;
  // where the system tells of no crossing of its own (the browser), that move is known only by
  // what follows it.
  void Translate(const SDL_Event& event, std::deque<Event>* out, const SDL_Event* next = nullptr);

  // The slide area that pointer places are scaled by: the client area's, as the window system
  // last said its size (also before the slide area is drawn at that size).
  const DrawnSlideArea& area() const { return area_; }

  // The device pixel column and row under a pointer SDL reports at (x, y) of the client area.
  // Wider than int: a logical place near int's bounds is further out in device pixels.
  std::int64_t PixelAcross(int x) const;
  std::int64_t PixelDown(int y) const;

 private:
  void TakeWindowEvent(const SDL_WindowEvent& event, std::deque<Event>* out);
  void TakePointerReport(const PointerReport& report, std::deque<Event>* out);
  // `leaving`: SDL's report of the pointer leaving the window, told by the leave after it.
  void TakeSdlMove(int x, int y, std::uint32_t buttons, bool from_touch, bool leaving, std::deque<Event>* out);
  bool OnEdge(int x, int y) const;  // (x, y) of the client area, in SDL's units, is on its edge
  // The pointer at (x, y) of the client area (device pixels), `screen` on the screen: a move
  // for the show where its place on the screen changed.
  void ReportPointer(int x, int y, ScreenPlace screen, std::uint32_t sdl_buttons, std::deque<Event>* out);
  void FitArea();  // to the client area's size as the window system says it now

  WindowQueries& window_;
  ClickCounter clicks_;
  bool system_reports_motion_;
  PointerMoves moves_;
  DrawnSlideArea area_;
  int width_ = 0;   // the client area's size in SDL's units for the pointer, and in device
  int height_ = 0;  // pixels, as area_ was fitted to it
  int pixel_width_ = 0;
  int pixel_height_ = 0;
  // The client area's top-left on the screen as the events read so far have told it: not as
  // the window system has it now, which may already know of a move read later.
  ScreenPlace origin_;
  // SDL's own move for the crossing the system just reported, to set aside where it follows:
  // at the crossing's place in the window, or (a leave) that place kept inside the window.
  std::optional<ScreenPlace> crossing_in_window_;
  bool left_pressed_ = false;              // a left press that ends in a click when released
  std::optional<std::uint32_t> press_ms_;  // the system's stamp of the left press read next
};

}  // namespace tovan
