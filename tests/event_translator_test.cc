// The window system's events as the show hears them, from synthetic SDL events: no window.
#include "platform/events/event_translator.h"

#include <gtest/gtest.h>  // before Xlib, whose macros (Bool, None, Status) would break it

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <functional>
#include <optional>
#include <deque>
#include <string>
#include <vector>

#include "description/window_description.h"
#include "platform/events/pointer_scale.h"
#if defined(TOVAN_X11)
#include "platform/x11/x11_pointer_reports.h"
#endif

namespace tovan {
namespace {

// The window as the window system has it, set by each test.
class FakeWindow : public WindowQueries {
 public:
  ScreenPlace ClientOrigin() override { return origin; }
  void ClientSize(int* w, int* h) override {
    *w = width / units_scale;
    *h = height / units_scale;
  }
  void ClientPixelSize(int* w, int* h) override {
    *w = width;
    *h = height;
  }
  std::optional<ScreenPlace> PointerOnScreen() override { return pointer; }
  std::optional<std::uint32_t> TakeLeftPressTime() override {
    if (press_times.empty()) return std::nullopt;
    const std::uint32_t time = press_times.front();
    press_times.pop_front();
    return time;
  }
#if defined(TOVAN_X11)
  PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) override { return ReadX11PointerReport(msg); }
#endif

  ScreenPlace origin{100, 50};
  int width = kClientWidth;  // device pixels
  int height = kClientHeight;
  int units_scale = 1;  // device pixels a unit of SDL's pointer places (2 on Wayland at scale 2)
  std::optional<ScreenPlace> pointer = ScreenPlace{1279, 1023};  // parked outside the window
  std::deque<std::uint32_t> press_times;                         // the window system's own, where it has them
};

// What the show hears, in a form that reads in a failure message.
std::string Describe(const Event& event) {
  switch (event.type) {
    case Event::Type::kKeyPress:
      return "key " + std::to_string(static_cast<int>(event.character));
    case Event::Type::kMouseMove:
      return "move " + std::to_string(event.x) + " " + std::to_string(event.y);
    case Event::Type::kClick:
      return "click";
    case Event::Type::kDblClick:
      return "double click";
    case Event::Type::kClose:
      return "close";
  }
  return "?";
}

std::string Key(int character) { return "key " + std::to_string(character); }

// A move to device pixel (x, y) of an area of `width` x `height` device pixels, as heard.
std::string MoveAt(int x, int y, int width = kClientWidth, int height = kClientHeight) {
  Event event;
  event.type = Event::Type::kMouseMove;
  const UserPoint point = PixelToUserScale(x, y, FitSlideArea(width, height));
  event.x = point.x;
  event.y = point.y;
  return Describe(event);
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // The window is built and shown; `system_reports_motion` as on Windows.
  void Appear(bool system_reports_motion = false) {
    translator_.emplace(window_, ClickCounter(500, 32), system_reports_motion);
    translator_->WindowAppeared();
  }

  void Send(const SDL_Event& event) { translator_->Translate(event, &heard_); }

  // SDL's own events.
  void Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Send(event);
  }
  void KeyDown(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    Send(event);
  }
  void SdlMove(int x, int y, bool touch = false, std::uint32_t buttons = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = touch ? SDL_TOUCH_MOUSEID : 0;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    Send(event);
  }
  void Button(bool down, std::uint32_t sdl_ms, int x = 500, int y = 300) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.timestamp = sdl_ms;
    event.button.x = x;
    event.button.y = y;
    Send(event);
  }
  void WindowEvent(std::uint8_t what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    Send(event);
  }
  void Plain(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    Send(event);
  }

#if defined(TOVAN_X11)
  // X's own events, as SDL passes them on.
  void X(const XEvent& x_event) {
    SDL_SysWMmsg msg{};
    msg.subsystem = SDL_SYSWM_X11;
    msg.msg.x11.event = x_event;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &msg;
    if (KeepX11PointerMessage(msg)) Send(event);
  }
  void Crossing(int type, int x, int y, int root_x, int root_y) {
    XEvent event{};
    event.xcrossing.type = type;
    event.xcrossing.same_screen = True;
    event.xcrossing.x = x;
    event.xcrossing.y = y;
    event.xcrossing.x_root = root_x;
    event.xcrossing.y_root = root_y;
    X(event);
  }
  // The pointer meets the window at (x, y) of it, the window's client area being at `origin`.
  void XEnter(int x, int y, ScreenPlace origin) { Crossing(EnterNotify, x, y, origin.x + x, origin.y + y); }
  void XLeave(int x, int y, ScreenPlace origin) { Crossing(LeaveNotify, x, y, origin.x + x, origin.y + y); }
  void XPress(std::uint32_t x_ms) {
    XEvent event{};
    event.xbutton.type = ButtonPress;
    event.xbutton.button = Button1;
    event.xbutton.time = x_ms;
    X(event);
  }
#endif

  std::vector<std::string> TakeHeard() {
    std::vector<std::string> heard;
    for (const Event& event : heard_) heard.push_back(Describe(event));
    heard_.clear();
    return heard;
  }

  FakeWindow window_;
  std::optional<EventTranslator> translator_;
  std::deque<Event> heard_;
};

using Heard = std::vector<std::string>;

TEST_F(EventTranslatorTest, TypedTextIsEachCharacterInSixteenBitCodes) {
  Appear();
  struct Case {
    const char* name;
    const char* text;
    Heard heard;
  } cases[] = {
      {"a command key", "+", {Key('+')}},
      {"the keypad's star and a shifted key type what they show", "*,", {Key('*'), Key(',')}},
      {"a space", " ", {Key(' ')}},
      {"another layout's letter", "\xC3\xA9", {Key(0xE9)}},
      {"the euro sign", "\xE2\x82\xAC", {Key(0x20AC)}},
      {"beyond 16 bits: two surrogates", "\xF0\x9F\x98\x80", {Key(0xD83D), Key(0xDE00)}},
      {"a stray byte: the replacement character", "\xFF+", {Key(0xFFFD), Key('+')}},
      {"a truncated sequence", "\xE2\x82", {Key(0xFFFD), Key(0xFFFD)}},
  };
  for (const Case& c : cases) {
    Text(c.text);
    EXPECT_EQ(TakeHeard(), c.heard) << c.name;
  }
}

TEST_F(EventTranslatorTest, OfTheKeysOnlyEscapeIsHeardAsAKeyItsTextComesAsText) {
  Appear();
  KeyDown(SDLK_ESCAPE);
  KeyDown(SDLK_PLUS);
  KeyDown(SDLK_KP_MULTIPLY);
  KeyDown(SDLK_a);
  EXPECT_EQ(TakeHeard(), (Heard{Key(27)}));
}

TEST_F(EventTranslatorTest, EveryWayOfAskingTheProgramToEndIsAQuit) {
  Appear();
  struct Case {
    const char* name;
    std::function<void()> send;
  } cases[] = {
      {"Escape", [&] { KeyDown(SDLK_ESCAPE); }},
      {"the frame's close button", [&] { WindowEvent(SDL_WINDOWEVENT_CLOSE); }},
      {"SIGINT, SIGTERM, Windows' session ending", [&] { Plain(SDL_QUIT); }},
      {"the system ending the program", [&] { Plain(SDL_APP_TERMINATING); }},
      {"a double click", [&] { Button(true, 1000), Button(false, 1010), Button(true, 1100); }},
  };
  for (const Case& c : cases) {
    c.send();
    ASSERT_FALSE(heard_.empty()) << c.name;
    EXPECT_TRUE(IsQuit(heard_.back())) << c.name << ": " << Describe(heard_.back());
    heard_.clear();
  }
}

TEST_F(EventTranslatorTest, MovesAreInTheSlideAreasUserScaleAtAnySize) {
  struct Case {
    const char* name;
    int width, height;  // the client area in device pixels
    int units_scale;    // device pixels a unit of SDL's pointer places
    int x, y;           // where SDL reports the pointer
    int column, row;    // the device pixel under it
  } cases[] = {
      {"at the layout's size", kClientWidth, kClientHeight, 1, 1017, 735, 1017, 735},
      {"at twice the scale", 2 * kClientWidth, 2 * kClientHeight, 1, 2035, 1471, 2035, 1471},
      {"at one and a half", 1527, 1104, 1, 700, 500, 700, 500},
      {"under a size forced on the window", 800, 900, 1, 799, 500, 799, 500},
      {"twice the scale in Wayland's logical pixels", 2 * kClientWidth, 2 * kClientHeight, 2, 1017, 735, 2034, 1470},
  };
  for (const Case& c : cases) {
    window_.width = c.width;
    window_.height = c.height;
    window_.units_scale = c.units_scale;
    Appear();
    SdlMove(c.x, c.y);
    EXPECT_EQ(TakeHeard(), (Heard{MoveAt(c.column, c.row, c.width, c.height)})) << c.name;
  }
}

TEST_F(EventTranslatorTest, MovesReadAfterAResizeAreInTheNewSizesArea) {
  Appear();
  window_.width = 2 * kClientWidth;
  window_.height = 2 * kClientHeight;
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, window_.width, window_.height);
  SdlMove(2035, 1471);  // read in the same batch, before the area is drawn at the new size
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(2035, 1471, 2 * kClientWidth, 2 * kClientHeight)}));
}

TEST_F(EventTranslatorTest, ClicksAndDoubleClicksByTheirPressTimes) {
  struct Press {
    std::uint32_t ms;
    int x, y;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;  // each released 10 ms later
    Heard heard;
  } cases[] = {
      {"one click", {{1000, 5, 5}}, {"click"}},
      {"a double click: its first press is a click", {{1000, 5, 5}, {1400, 5, 5}}, {"click", "double click"}},
      {"too slow: two clicks", {{1000, 5, 5}, {1600, 5, 5}}, {"click", "click"}},
      {"too far apart", {{1000, 5, 5}, {1100, 40, 5}}, {"click", "click"}},
      {"a third press starts afresh", {{1000, 5, 5}, {1100, 5, 5}, {1200, 5, 5}}, {"click", "double click", "click"}},
  };
  for (const Case& c : cases) {
    Appear();
    for (const Press& p : c.presses) {
      Button(true, p.ms, p.x, p.y);
      Button(false, p.ms + 10, p.x, p.y);
    }
    EXPECT_EQ(TakeHeard(), c.heard) << c.name;
  }
}

// Where the window system tells each press's own time apart from its messages (Wayland), two
// slow clicks that SDL read in one late batch stay two clicks.
TEST_F(EventTranslatorTest, DoubleClicksAreTimedByTheWindowSystemsOwnPressTimes) {
  Appear();
  window_.press_times = {10'000, 10'700};
  Button(true, 50'000);
  Button(false, 50'001);
  Button(true, 50'002);
  Button(false, 50'003);
  EXPECT_EQ(TakeHeard(), (Heard{"click", "click"}));
  window_.press_times = {20'000, 20'300};
  Button(true, 60'000);
  Button(false, 60'001);
  Button(true, 60'002);
  EXPECT_EQ(TakeHeard(), (Heard{"click", "double click"}));
}

TEST_F(EventTranslatorTest, TouchesAreMovesWhereverTheSystemsOwnReportsAreRead) {
  Appear(/*system_reports_motion=*/true);
  SdlMove(500, 300);
  EXPECT_EQ(TakeHeard(), Heard{}) << "the system's own report of it is the one heard";
  SdlMove(500, 300, /*touch=*/true);
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(500, 300)}));
}

TEST_F(EventTranslatorTest, AMoveIsHeardOnlyWhereThePointersPlaceOnTheScreenChanged) {
  window_.pointer = ScreenPlace{100 + 500, 50 + 300};  // the window opens under the pointer
  Appear();
  SdlMove(500, 300);
  EXPECT_EQ(TakeHeard(), Heard{}) << "where it rests";
  SdlMove(501, 300);
  SdlMove(501, 300);
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(501, 300)})) << "a move, then the same place again";

  window_.pointer = ScreenPlace{100 + 501, 50 + 300};
  WindowEvent(SDL_WINDOWEVENT_MOVED, 90, 40);  // under the still pointer
  SdlMove(511, 310);
  EXPECT_EQ(TakeHeard(), Heard{}) << "the window moved, the pointer did not";
}

// SDL reports the pointer leaving the window as a move to the client area's edge followed at
// once by the leave: where the system tells of no crossing of its own (the browser), only the
// leave after it tells that move from the pointer's own. It rests there; coming back in, wherever
// it does, is one move, and a move on the edge with no leave after it is a move.
TEST_F(EventTranslatorTest, SdlsReportOfThePointerLeavingIsWhereItRests) {
  Appear();
  SdlMove(500, 300);
  TakeHeard();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = kClientWidth - 1;
  motion.motion.y = 300;
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  translator_->Translate(motion, &heard_, &leave);
  translator_->Translate(leave, &heard_);
  EXPECT_EQ(TakeHeard(), Heard{}) << "the pointer left the picture";
  SdlMove(500, 600);
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(500, 600)})) << "back in";
  SdlMove(0, 600);
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(0, 600)})) << "on the edge, still in";
}

#if defined(TOVAN_X11)
// On X11, SDL says nothing of a pointer that jumps into the window (the crossing tells it the
// place, and it drops the motion that follows at that place); X's crossing tells where the
// pointer is on the screen and, against where the window was, whether the pointer or the
// window moved.
TEST_F(EventTranslatorTest, OnX11APointerJumpingInIsHeardAtOnce) {
  Appear();
  const ScreenPlace origin = window_.origin;
  XEnter(1010, 728, origin);
  SdlMove(1010, 728);  // SDL's own report of the crossing, the first it ever has
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(1010, 728)}));

  XLeave(1030, 728, origin);
  SdlMove(1017, 728);  // SDL's own report of the leave, kept inside the window
  EXPECT_EQ(TakeHeard(), Heard{}) << "leaving is no move over the picture";

  XEnter(1, 1, origin);  // SDL drops its own reports of this crossing and the motion after it
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(1, 1)})) << "back in, in one jump";
  SdlMove(2, 1);
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(2, 1)}));
}

TEST_F(EventTranslatorTest, OnX11AWindowComingUnderAStillPointerIsNoMove) {
  Appear();
  // The pointer went beside the window, unseen; then the window manager moves the window
  // under it, and the crossing comes before the window's new place.
  const ScreenPlace moved_to{300, 200};
  window_.pointer = ScreenPlace{300 + 950, 200 + 700};
  XEnter(950, 700, moved_to);
  SdlMove(950, 700);
  WindowEvent(SDL_WINDOWEVENT_MOVED, moved_to.x, moved_to.y);
  EXPECT_EQ(TakeHeard(), Heard{});

  SdlMove(949, 699);  // now the pointer moves
  EXPECT_EQ(TakeHeard(), (Heard{MoveAt(949, 699)}));
}

TEST_F(EventTranslatorTest, OnX11DoubleClicksAreTimedByXsOwnStamps) {
  Appear();
  // SDL read both presses of two slow clicks in one late batch: its stamps are close, X's not.
  XPress(10'000);
  Button(true, 50'000);
  Button(false, 50'001);
  XPress(10'700);
  Button(true, 50'002);
  Button(false, 50'003);
  EXPECT_EQ(TakeHeard(), (Heard{"click", "click"}));
}
#endif

}  // namespace
}  // namespace tovan
