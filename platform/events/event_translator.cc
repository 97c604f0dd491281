#include "platform/events/event_translator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/events/pointer_scale.h"
#include "platform/events/text_input.h"

namespace tovan {
namespace {

int ButtonState(std::uint32_t sdl_buttons) {
  return ((sdl_buttons & SDL_BUTTON_LMASK) ? 1 : 0) | ((sdl_buttons & SDL_BUTTON_RMASK) ? 2 : 0) |
         ((sdl_buttons & SDL_BUTTON_MMASK) ? 4 : 0);
}

// A place on the screen from one in the window, held to int's range: a window system may
// report any int, and no real screen comes near the bounds.
int ScreenSum(int origin, int offset) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{origin} + offset, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int ShiftState(SDL_Keymod mods) {
  return ((mods & KMOD_SHIFT) ? 1 : 0) | ((mods & KMOD_CTRL) ? 2 : 0) | ((mods & KMOD_ALT) ? 4 : 0);
}

Event Close() {
  Event event;
  event.type = Event::Type::kClose;
  return event;
}

Event KeyPress(char16_t character) {
  Event event;
  event.type = Event::Type::kKeyPress;
  event.character = character;
  return event;
}

}  // namespace

EventTranslator::EventTranslator(WindowQueries& window, ClickCounter clicks, bool system_reports_motion)
    : window_(window), clicks_(clicks), system_reports_motion_(system_reports_motion) {
  FitArea();
}

void EventTranslator::WindowAppeared() {
  moves_.RestsAt(window_.PointerOnScreen());
  origin_ = window_.ClientOrigin();
  FitArea();
}

void EventTranslator::FitArea() {
  window_.ClientSize(&width_, &height_);
  window_.ClientPixelSize(&pixel_width_, &pixel_height_);
  area_ = FitSlideArea(std::max(pixel_width_, 1), std::max(pixel_height_, 1));
}

std::int64_t EventTranslator::PixelAcross(int x) const {
  if (width_ <= 0 || width_ == pixel_width_) return x;
  return static_cast<std::int64_t>(std::floor(static_cast<double>(x) * pixel_width_ / width_));
}

std::int64_t EventTranslator::PixelDown(int y) const {
  if (height_ <= 0 || height_ == pixel_height_) return y;
  return static_cast<std::int64_t>(std::floor(static_cast<double>(y) * pixel_height_ / height_));
}

void EventTranslator::Translate(const SDL_Event& event, std::deque<Event>* out, const SDL_Event* next) {
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT and SIGTERM, and Windows' own requests (win32/win32_console_quit.h, win32/win32_session_end.h)
    case SDL_APP_TERMINATING:
      out->push_back(Close());
      break;
    case SDL_WINDOWEVENT:
      TakeWindowEvent(event.window, out);
      break;
    case SDL_SYSWMEVENT:  // only the system's reports of the pointer pass the platform's filter
      if (event.syswm.msg != nullptr) TakePointerReport(window_.ReadPointerReport(*event.syswm.msg), out);
      break;
    case SDL_KEYDOWN:
      // Escape has no text of its own; every other key arrives as SDL_TEXTINPUT.
      if (event.key.keysym.sym == SDLK_ESCAPE) out->push_back(KeyPress(kEscape));
      break;
    case SDL_TEXTINPUT:
      // Shifted, keypad and other layouts' characters all arrive here as what they type.
      for (char16_t c : Utf8ToUtf16(event.text.text)) out->push_back(KeyPress(c));
      break;
    case SDL_MOUSEMOTION: {
      const bool leaving = next != nullptr && next->type == SDL_WINDOWEVENT &&
                           next->window.event == SDL_WINDOWEVENT_LEAVE && OnEdge(event.motion.x, event.motion.y);
      TakeSdlMove(event.motion.x, event.motion.y, event.motion.state, event.motion.which == SDL_TOUCH_MOUSEID, leaving,
                  out);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        // The system's stamp where it gave one; SDL's (when it read the press) otherwise.
        const std::uint32_t time =
            press_ms_ ? *press_ms_ : window_.TakeLeftPressTime().value_or(event.button.timestamp);
        press_ms_.reset();
        if (clicks_.Press(time, event.button.x, event.button.y) == 2) {
          left_pressed_ = false;  // a double click's own release makes no click
          Event dbl;
          dbl.type = Event::Type::kDblClick;
          out->push_back(dbl);
        } else {
          left_pressed_ = true;
        }
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && left_pressed_) {
        left_pressed_ = false;
        Event click;
        click.type = Event::Type::kClick;
        out->push_back(click);
      }
      break;
    default:
      break;
  }
}

void EventTranslator::TakeWindowEvent(const SDL_WindowEvent& event, std::deque<Event>* out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out->push_back(Close());
      break;
    // The window has come to lie where the pointer may be resting.
    case SDL_WINDOWEVENT_MOVED:
      origin_ = {event.data1, event.data2};
      moves_.RestsAt(window_.PointerOnScreen());
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      moves_.RestsAt(window_.PointerOnScreen());
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Moves read after this are in the new size's slide area, drawn at the next pump.
      FitArea();
      break;
    default:
      break;
  }
}

void EventTranslator::TakePointerReport(const PointerReport& report, std::deque<Event>* out) {
  const std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  switch (report.kind) {
    case PointerReport::Kind::kMotion:
      ReportPointer(report.window_x, report.window_y, report.screen, buttons, out);
      break;
    case PointerReport::Kind::kEnter: {
      crossing_in_window_ = ScreenPlace{report.window_x, report.window_y};
      // Where the crossing puts the client area on the screen, against where the window was:
      // elsewhere, and the window has moved under the pointer (the window manager tells the
      // window's new place only after the crossing); there, and the pointer came in.
      const ScreenPlace origin{report.screen.x - report.window_x, report.screen.y - report.window_y};
      if (origin == origin_) {
        ReportPointer(report.window_x, report.window_y, report.screen, buttons, out);
      } else {
        moves_.RestsAt(report.screen);
      }
      break;
    }
    case PointerReport::Kind::kLeave:
      crossing_in_window_ = ScreenPlace{std::clamp(report.window_x, 0, std::max(width_ - 1, 0)),
                                        std::clamp(report.window_y, 0, std::max(height_ - 1, 0))};
      moves_.RestsAt(report.screen);
      break;
    case PointerReport::Kind::kLeftPress:
      press_ms_ = report.time_ms;
      break;
    case PointerReport::Kind::kNone:
      break;
  }
}

bool EventTranslator::OnEdge(int x, int y) const { return x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1; }

void EventTranslator::TakeSdlMove(int x, int y, std::uint32_t buttons, bool from_touch, bool leaving,
                                  std::deque<Event>* out) {
  if (system_reports_motion_ && !from_touch) return;  // the system's own report came before it
  const std::optional<ScreenPlace> crossing = crossing_in_window_;
  crossing_in_window_.reset();
  if (crossing == ScreenPlace{x, y}) return;  // SDL's own report of that crossing
  const ScreenPlace screen{ScreenSum(origin_.x, x), ScreenSum(origin_.y, y)};
  if (leaving) {
    moves_.RestsAt(screen);  // where it left the picture
    return;
  }
  ReportPointer(x, y, screen, buttons, out);
}

void EventTranslator::ReportPointer(int x, int y, ScreenPlace screen, std::uint32_t sdl_buttons,
                                    std::deque<Event>* out) {
  if (!moves_.Moved(screen)) return;
  const UserPoint point = PixelToUserScale(PixelAcross(x), PixelDown(y), area_);
  Event event;
  event.type = Event::Type::kMouseMove;
  event.button = ButtonState(sdl_buttons);
  event.shift = ShiftState(SDL_GetModState());
  event.x = point.x;
  event.y = point.y;
  out->push_back(event);
}

}  // namespace tovan
