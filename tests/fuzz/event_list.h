#pragma once
// A run of the player as the window system would have it: SDL's events in the order SDL
// queues them, what the window system says of the window meanwhile, and where each count
// ends in its pump. One step a line in the text form, which is also the corpus's:
//
//   client 1018 736 1018 736   the window's size now: SDL's units, then device pixels
//   origin 3 29                the client area's top-left on the screen now
//   pointer 600 400            where the pointer is on the screen now ("pointer none": unknown)
//   press_time 12345           the window system's own time of the next left press
//   pump                       the count ends: its pump handles every event since the last
//   key down Escape [mod 0x3] [repeat]          key up 0x61
//   text 2b2c                  typed text, its bytes in hexadecimal ("editing" alike)
//   motion 10 -3 [buttons 1] [touch]
//   press 1 10 20 1000 [clicks 2]               release 1 10 20 1010   (button x y ms)
//   wheel 0 -1
//   window moved 90 40         and shown, hidden, exposed, resized W H, size_changed W H,
//                              minimized, maximized, restored, enter, leave, focus_gained,
//                              focus_lost, close, take_focus
//   quit | terminating | other 0x1600   (any other event type, which has no handler)
//   x enter 10 20 110 70 [other_screen]   X's own crossing report, as SDL passes it on: where in
//   x leave 1030 20 1130 70               the window, then where on the screen
//   x press 1 12345                       X's own press report: button, X's time
//
// Blank lines and lines from "#" on are comments.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tovan::fuzz {

struct Step {
  enum class Kind { kSdl, kPump, kClientSize, kOrigin, kPointer, kPressTime, kXEnter, kXLeave, kXPress };
  Kind kind = Kind::kPump;
  SDL_Event sdl{};  // kSdl
  // kClientSize: width and height in SDL's units, then in device pixels; kOrigin and kPointer:
  // x and y (kPointer with known false: the window system does not say); kPressTime: a[0];
  // kXEnter and kXLeave: x and y in the window, then on the screen (known false: on another
  // screen of the server); kXPress: button and time.
  int a[4] = {0, 0, 0, 0};
  bool known = true;
};

// The line for `step`, and the step a line gives (false, with why, for a line that is none).
std::string FormatStep(const Step& step);
bool ParseStep(const std::string& line, Step* step, std::string* error);

// Every step of a text, in order; false with the first bad line's number and why.
bool ParseSteps(const std::string& text, std::vector<Step>* steps, std::string* error);
std::string FormatSteps(const std::vector<Step>& steps);

}  // namespace tovan::fuzz
