#pragma once
// The window system as the show uses it: a few verbs and a clock.
//
// Abstract so it can be scripted in tests. The real implementation is SdlPlatform
// (platform/sdl_platform.h); the fake is FakePlatform (tests/fake_platform.h).

#include <cstdint>
#include <string>

#include "description/window_description.h"
#include "platform/status.h"

namespace tovan {

// A slide decoded when the window was built, as the show knows it: by reference. The platform
// owns it, keeps its pixels in a form of its own and lets go of nothing until the program ends;
// the slide table holds only references to the platform's pictures.
struct Picture {
  int holder = 0;  // 1 .. 24: the holder Image<holder> it was decoded into
};
using PictureRef = const Picture*;

// The character code of Escape, the one key that is no character of its own.
inline constexpr char16_t kEscape = 27;

// One user action on the window, already translated into the slide area's terms.
struct Event {
  enum class Type {
    kKeyPress,   // a typed character, or Escape (kEscape)
    kMouseMove,  // the pointer moved over the slide area
    kClick,      // left button pressed and released
    kDblClick,   // the second press of a double click (its first click came before it)
    kClose,      // the window was closed from its frame, or the process was asked to quit
  };
  Type type = Type::kKeyPress;
  char16_t character = 0;  // kKeyPress: a 16-bit character code
  int button = 0;          // kMouseMove: buttons held (1 left, 2 right, 4 middle)
  int shift = 0;           // kMouseMove: modifiers held (1 shift, 2 ctrl, 4 alt)
  float x = 0;             // kMouseMove: position in the slide area's user scale
  float y = 0;
};

// True for the events whose handling ends the program: Escape, a double click, a close. A
// count that gathers one ends at once, so that quitting never waits for the pace.
inline bool IsQuit(const Event& event) {
  return event.type == Event::Type::kClose || event.type == Event::Type::kDblClick ||
         (event.type == Event::Type::kKeyPress && event.character == kEscape);
}

class Platform {
 public:
  virtual ~Platform() = default;

  // The picture of holder Image<holder>, holder 1 .. 24.
  virtual Status TakePicture(int holder, PictureRef* picture) = 0;

  // Makes `picture` the slide area's picture and draws it at the top-left, clipped: pixel for
  // pixel at the layout's own size, at the desktop's scale where the window is drawn at one.
  virtual Status ShowPicture(PictureRef picture) = 0;

  // Hands every event that arrived since the last pump to `handle`, in arrival order, and
  // repaints. Never waits for input.
  template <typename Handler>
  void PumpEvents(Handler&& handle) {
    Event event;
    BeginPump();
    while (NextEvent(&event)) handle(event);
  }

  // Moves the window system's pending events into the platform's own queue, so that a long
  // count keeps the window answering and input keeps its true timing; runs no handler.
  // Returns true when a quit (IsQuit) is among the queued events.
  virtual bool GatherEvents() = 0;

  // Erases what the main window itself has drawn; the slide area keeps its picture.
  virtual Status ClearWindow() = 0;

  // The window goes and the process exits with status 0. Never returns.
  [[noreturn]] virtual void EndProgram() = 0;

  // Shows `message` and ends the program with a failure status. Never returns.
  [[noreturn]] virtual void Fatal(const std::string& message) = 0;

  // A monotonic clock in microseconds, and a busy wait on it: the pacing count is made of
  // such waits. Never sleeps.
  virtual std::int64_t NowMicros() = 0;
  virtual void SpinUntil(std::int64_t deadline_micros) = 0;

 protected:
  // The two halves of PumpEvents: gather and repaint, then take the queued events one by one.
  virtual void BeginPump() = 0;
  virtual bool NextEvent(Event* event) = 0;
};

}  // namespace tovan
