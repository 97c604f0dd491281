#include "tests/fuzz/event_generator.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tovan::fuzz {
namespace {

// Window sizes: SDL's units for the pointer, then device pixels.
struct Size {
  int width, height, pixel_width, pixel_height;
};
constexpr Size kSizes[] = {
    {1018, 736, 1018, 736},                                // the layout's own
    {2036, 1472, 2036, 1472},                              // twice the scale, in device pixels (X11, Windows)
    {1018, 736, 2036, 1472},                               // twice the scale in Wayland's logical pixels
    {1018, 736, 1527, 1104},                               // one and a half
    {1018, 736, 1781, 1288},                               // one and three quarters
    {800, 900, 800, 900},                                  // a size the window manager forces on it
    {3000, 700, 3000, 700},   {1, 1, 1, 1}, {0, 0, 0, 0},  // minimised, on some systems
    {509, 368, 1018, 736},
};

// What a key does on the keyboard, and its text where it types one.
struct Key {
  SDL_Keycode sym;
  const char* text;
};
constexpr Key kKeys[] = {
    {SDLK_a, "a"},           {SDLK_z, "Z"},         {SDLK_0, "0"},         {SDLK_SPACE, " "},
    {SDLK_PLUS, "+"},        {SDLK_MINUS, "-"},     {SDLK_COMMA, ","},     {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},       {SDLK_ASTERISK, "*"},  {SDLK_KP_PLUS, "+"},   {SDLK_KP_MINUS, "-"},
    {SDLK_KP_MULTIPLY, "*"}, {SDLK_KP_DIVIDE, "/"}, {SDLK_KP_PERIOD, "."}, {SDLK_KP_PERIOD, ","},
    {SDLK_KP_ENTER, ""},     {SDLK_KP_0, "0"},      {SDLK_RETURN, ""},     {SDLK_BACKSPACE, ""},
    {SDLK_TAB, ""},          {SDLK_F1, ""},         {SDLK_F12, ""},        {SDLK_LSHIFT, ""},
    {SDLK_RCTRL, ""},        {SDLK_LALT, ""},       {SDLK_LGUI, ""},       {SDLK_CAPSLOCK, ""},
    {SDLK_NUMLOCKCLEAR, ""}, {SDLK_UP, ""},         {SDLK_LEFT, ""},       {SDLK_HOME, ""},
    {SDLK_DELETE, ""},       {SDLK_AC_BACK, ""},    {SDLK_UNKNOWN, ""},    {SDLK_e, "\xC3\xA9"},
};

constexpr const char* kOddTexts[] = {
    "\xC0\xAB",          // "+" in two bytes (overlong)
    "\xE0\x80\xAB",      // and in three
    "\xF0\x80\x80\xAB",  // and in four
    "\xC1\xAD",          // "-", overlong
    "\xC0\xAE",          // "."
    "\xE0\x80\xAF",      // "/"
    "\xC0\xA0",          // " "
    "\xC0\x9B",          // Escape, overlong
    "\xED\xA0\x80",      // a surrogate
    "\xF4\x90\x80\x80",  // past U+10FFFF
    "\xF0\x9F\x98\x80",  // beyond 16 bits
    "\xEF\xBB\xBF",      // a byte order mark
    "\xEF\xBC\x8B",      // the full-width plus
    "\xE2\x80\x8B+",     // a zero-width space, then "+"
    "\x80+\xBF,",        // stray continuation bytes around commands
    "\xE2\x82+",         // a truncated sequence, then "+"
    "+\xCC\x81",         // "+" and a combining accent
    "\xFF\xFE-",
};

constexpr SDL_EventType kOtherEvents[] = {
    SDL_MOUSEWHEEL,
    SDL_TEXTEDITING,
    SDL_KEYMAPCHANGED,
    SDL_CLIPBOARDUPDATE,
    SDL_DISPLAYEVENT,
    SDL_RENDER_TARGETS_RESET,
    SDL_USEREVENT,
    SDL_FINGERDOWN,
    SDL_FINGERMOTION,
    SDL_DROPBEGIN,
    SDL_AUDIODEVICEADDED,
    SDL_JOYAXISMOTION,
    SDL_APP_WILLENTERBACKGROUND,
    SDL_APP_LOWMEMORY,
    SDL_LOCALECHANGED,
    SDL_CONTROLLERDEVICEADDED,
};

}  // namespace

void EventGenerator::Sdl(std::vector<Step>* run, const SDL_Event& event) {
  Step step;
  step.kind = Step::Kind::kSdl;
  step.sdl = event;
  run->push_back(step);
}

void EventGenerator::Tell(std::vector<Step>* run, Step::Kind kind, int a, int b, int c, int d) {
  Step step;
  step.kind = kind;
  step.a[0] = a, step.a[1] = b, step.a[2] = c, step.a[3] = d;
  run->push_back(step);
}

void EventGenerator::TellPointer(std::vector<Step>* run) {
  Step step;
  step.kind = Step::Kind::kPointer;
  step.known = system_knows_pointer_;
  if (step.known) {
    step.a[0] = origin_x_ + x_, step.a[1] = origin_y_ + y_;
    if (Chance(0.05)) step.a[0] = Between(-5000, 5000), step.a[1] = Between(-5000, 5000);  // told wrong
  }
  run->push_back(step);
}

void EventGenerator::XCrossing(std::vector<Step>* run, Step::Kind kind, int x, int y, int screen_x, int screen_y) {
  Step step;
  step.kind = kind;
  step.a[0] = x, step.a[1] = y, step.a[2] = screen_x, step.a[3] = screen_y;
  step.known = !Chance(0.01);
  run->push_back(step);
}

void EventGenerator::Window(std::vector<Step>* run) {
  Size size = Pick(kSizes);
  if (Chance(0.2)) {
    const int scale = Between(1, 3);
    size.width = Between(0, 3000), size.height = Between(0, 3000);
    size.pixel_width = size.width * scale + Between(0, scale - 1), size.pixel_height = size.height * scale;
  }
  width_ = size.width, height_ = size.height, pixel_width_ = size.pixel_width, pixel_height_ = size.pixel_height;
  Tell(run, Step::Kind::kClientSize, width_, height_, pixel_width_, pixel_height_);
}

std::vector<Step> EventGenerator::Run(int events) {
  std::vector<Step> run;
  system_knows_pointer_ = Chance(0.7);
  system_times_presses_ = !system_knows_pointer_ && Chance(0.8);
  x_reports_ = system_knows_pointer_ && Chance(0.8);
  Window(&run);
  origin_x_ = Between(-100, 2000), origin_y_ = Between(-100, 1500);
  Tell(&run, Step::Kind::kOrigin, origin_x_, origin_y_);
  x_ = Chance(0.5) ? Between(0, width_) : Between(-3000, 3000);
  y_ = Chance(0.5) ? Between(0, height_) : Between(-3000, 3000);
  TellPointer(&run);
  buttons_ = 0;
  sdl_ms_ = Chance(0.3) ? 0xFFFFFFFFu - static_cast<std::uint32_t>(Between(0, 100000)) : Between(0, 100000);
  system_ms_ = Chance(0.5) ? 0xFFFFFFFFu - static_cast<std::uint32_t>(Between(0, 100000)) : Between(0, 1 << 30);
  last_press_ms_ = sdl_ms_;

  // How often each kind comes, out of 900.
  enum Kind { kPump, kMotion, kText, kKey, kButton, kWindow, kOther };
  constexpr int kWeights[] = {250, 300, 80, 100, 110, 30, 30};
  int burst = 0;  // steps left of a batch read in one pump
  for (int i = 0; i < events; ++i) {
    // The clocks: mostly far apart between events, now and then not at all; rarely a jump.
    const std::uint32_t advance = Chance(0.1) ? Between(0, 20) : Between(100, 1000);
    sdl_ms_ += advance;
    system_ms_ += advance;
    if (Chance(0.0002)) sdl_ms_ = static_cast<std::uint32_t>(random_());
    if (Chance(0.0002)) system_ms_ -= Between(0, 5000);

    if (Chance(0.0003)) {
      SDL_Event event{};
      event.type = Chance(0.5) ? SDL_QUIT : SDL_APP_TERMINATING;
      Sdl(&run, event);
      continue;
    }
    int pick = Between(0, 899);
    Kind kind = kPump;
    for (int k = 0; k < 7; ++k) {
      if (pick < kWeights[k]) {
        kind = static_cast<Kind>(k);
        break;
      }
      pick -= kWeights[k];
    }
    if (burst > 0) {
      --burst;
      if (kind == kPump) kind = kMotion;
    } else if (kind == kPump && Chance(0.01)) {
      burst = Between(20, 300);
    }
    switch (kind) {
      case kPump:
        run.push_back(Step{});
        break;
      case kMotion:
        Motion(&run);
        break;
      case kText:
        Text(&run);
        break;
      case kKey:
        Key(&run);
        break;
      case kButton:
        Button(&run);
        break;
      case kWindow:
        WindowEvent(&run);
        break;
      case kOther:
        Other(&run);
        break;
    }
  }
  return run;
}

void EventGenerator::Key(std::vector<Step>* run) {
  SDL_Event event{};
  const bool down = Chance(0.6);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.timestamp = sdl_ms_;
  event.key.repeat = down && Chance(0.1);
  if (Chance(0.2)) event.key.keysym.mod = static_cast<std::uint16_t>(Between(0, 0xFFFF));
  if (Chance(0.001)) {
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Sdl(run, event);
    return;
  }
  const struct Key& key = Pick(kKeys);
  event.key.keysym.sym = Chance(0.02) ? static_cast<SDL_Keycode>(random_()) : key.sym;
  if (event.key.keysym.sym == SDLK_ESCAPE) event.key.keysym.sym = SDLK_UNKNOWN;
  Sdl(run, event);
  if (down && key.text[0] != '\0' && Chance(0.8)) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.timestamp = sdl_ms_;
    std::strncpy(text.text.text, key.text, sizeof text.text.text - 1);
    Sdl(run, text);
  }
}

void EventGenerator::Text(std::vector<Step>* run) {
  std::string text;
  switch (Between(0, 5)) {
    case 0:  // commands, several at once
      for (int i = Between(1, 4); i > 0; --i) text += "+-,/*. "[Between(0, 6)];
      break;
    case 1:  // printable ASCII, up to the longest SDL holds
      for (int i = Between(1, 31); i > 0; --i) text += static_cast<char>(Between(0x20, 0x7E));
      break;
    case 2:  // control characters
      for (int i = Between(1, 4); i > 0; --i) {
        char c = static_cast<char>(Chance(0.1) ? 0x7F : Between(1, 0x1F));
        if (c == 0x1B && !Chance(0.02)) c = 0x1A;
        text += c;
      }
      break;
    case 3:  // any bytes
      for (int i = Between(1, 31); i > 0; --i) {
        char c = static_cast<char>(Between(1, 255));
        if (c == 0x1B) c = '+';
        text += c;
      }
      break;
    default:  // malformed and unusual UTF-8, after and before commands
      if (Chance(0.3)) text += "+-,/*. "[Between(0, 6)];
      text += Pick(kOddTexts);
      if (Chance(0.3)) text += "+-,/*. "[Between(0, 6)];
      break;
  }
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.timestamp = sdl_ms_;
  std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
  Sdl(run, event);
}

void EventGenerator::Motion(std::vector<Step>* run) {
  const bool was_inside = Inside();
  auto edge = [&](int size) {
    const int edges[] = {-2, -1, 0, 1, size - 2, size - 1, size, size + 1};
    return Pick(edges);
  };
  switch (Between(0, 19)) {
    case 0:
    case 1:  // anywhere over the window
      x_ = Between(0, std::max(width_ - 1, 0)), y_ = Between(0, std::max(height_ - 1, 0));
      break;
    case 2:
    case 3:  // along an edge, just inside or out
      if (Chance(0.5)) x_ = edge(width_);
      if (Chance(0.5)) y_ = edge(height_);
      break;
    case 4:  // outside, held by a button, or as a system reports it (Wayland's range at most)
      x_ = Between(-20000, 20000), y_ = Between(-20000, 20000);
      if (Chance(0.1)) x_ = Between(-(1 << 23), 1 << 23), y_ = Between(-(1 << 23), 1 << 23);
      break;
    case 5:  // no motion at all
      break;
    default:  // a hand on the mouse
      x_ += Between(-4, 4), y_ += Between(-4, 4);
      break;
  }
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.timestamp = sdl_ms_;
  event.motion.which = Chance(0.03) ? SDL_TOUCH_MOUSEID : 0;
  event.motion.x = x_;
  event.motion.y = y_;
  event.motion.xrel = Between(-10, 10);
  event.motion.yrel = Between(-10, 10);
  event.motion.state = Chance(0.05) ? static_cast<std::uint32_t>(Between(0, 31)) : buttons_;
  if (x_reports_ && Chance(0.002)) {  // a crossing anywhere, as no X server sends one
    XCrossing(run, Chance(0.5) ? Step::Kind::kXEnter : Step::Kind::kXLeave, Between(-50, 1100), Between(-50, 800),
              Between(-50, 3000), Between(-50, 2000));
  }
  if (x_reports_ && was_inside != Inside()) {
    // X tells of the crossing first; SDL's own report of it follows, kept inside the window
    // for a leave, or is left out where SDL knew the place already.
    XCrossing(run, Inside() ? Step::Kind::kXEnter : Step::Kind::kXLeave, x_, y_, origin_x_ + x_, origin_y_ + y_);
    if (!Inside()) {
      event.motion.x = std::clamp(x_, 0, std::max(width_ - 1, 0));
      event.motion.y = std::clamp(y_, 0, std::max(height_ - 1, 0));
    }
    if (Chance(0.1)) return;
  }
  Sdl(run, event);
}

void EventGenerator::Button(std::vector<Step>* run) {
  constexpr std::uint8_t kButtons[] = {SDL_BUTTON_LEFT,  SDL_BUTTON_LEFT,   SDL_BUTTON_LEFT, SDL_BUTTON_LEFT,
                                       SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1,   SDL_BUTTON_X2};
  const std::uint8_t button = Pick(kButtons);
  const std::uint32_t mask = SDL_BUTTON(button);
  const bool held = (buttons_ & mask) != 0;
  const bool down = Chance(0.1) ? Chance(0.5) : !held;  // now and then a press or release is lost
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.button = button;
  event.button.clicks = static_cast<std::uint8_t>(Between(1, 3));
  event.button.timestamp = sdl_ms_;
  event.button.x = x_, event.button.y = y_;
  if (Chance(0.05)) event.button.x = Between(-3000, 3000), event.button.y = Between(-3000, 3000);
  std::uint32_t press_ms = system_times_presses_ ? system_ms_ : sdl_ms_;
  if (down && button == SDL_BUTTON_LEFT && Chance(0.004)) {
    // Close to the last press, about the double click's bounds.
    constexpr std::uint32_t kAfter[] = {0, 1, 250, 499, 500, 501, 800};
    constexpr int kAside[] = {0, 1, -1, 31, -32, 32, 33, -33, 60};
    press_ms = last_press_ms_ + Pick(kAfter);
    event.button.x = last_press_x_ + Pick(kAside), event.button.y = last_press_y_ + Pick(kAside);
    if (!system_times_presses_) event.button.timestamp = press_ms;
  }
  if (down && x_reports_ && (button == SDL_BUTTON_LEFT || Chance(0.3)) && !Chance(0.02)) {
    Step x;
    x.kind = Step::Kind::kXPress;
    x.a[0] = button, x.a[1] = static_cast<int>(press_ms);
    if (press_ms == sdl_ms_) x.a[1] = static_cast<int>(system_ms_);
    run->push_back(x);
    press_ms = static_cast<std::uint32_t>(x.a[1]);
  }
  if (down && button == SDL_BUTTON_LEFT) {
    if (system_times_presses_ && !Chance(0.05)) Tell(run, Step::Kind::kPressTime, static_cast<int>(press_ms));
    last_press_ms_ = press_ms;
    last_press_x_ = event.button.x, last_press_y_ = event.button.y;
  }
  if (system_times_presses_ && Chance(0.005)) Tell(run, Step::Kind::kPressTime, static_cast<int>(system_ms_));
  buttons_ = down ? buttons_ | mask : buttons_ & ~mask;
  Sdl(run, event);
}

void EventGenerator::WindowEvent(std::vector<Step>* run) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.timestamp = sdl_ms_;
  auto send = [&](std::uint8_t what, int data1 = 0, int data2 = 0) {
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    Sdl(run, event);
  };
  switch (Between(0, 12)) {
    case 0: {  // moved, under a pointer that stays where it is on the screen
      const int dx = Between(-400, 400), dy = Between(-400, 400);
      origin_x_ += dx, origin_y_ += dy;
      const bool was_inside = Inside();
      x_ -= dx, y_ -= dy;
      Tell(run, Step::Kind::kOrigin, origin_x_, origin_y_);
      TellPointer(run);
      if (x_reports_ && was_inside != Inside()) {
        // The crossing comes before the window's new place, and SDL's own motion with it.
        XCrossing(run, Inside() ? Step::Kind::kXEnter : Step::Kind::kXLeave, x_, y_, origin_x_ + x_, origin_y_ + y_);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = std::clamp(x_, 0, std::max(width_ - 1, 0));
        motion.motion.y = std::clamp(y_, 0, std::max(height_ - 1, 0));
        if (Chance(0.5)) Sdl(run, motion);
      }
      send(SDL_WINDOWEVENT_MOVED, origin_x_, origin_y_);
      break;
    }
    case 1:  // resized by the window manager, or by a change of scale
      Window(run);
      if (Chance(0.5)) send(SDL_WINDOWEVENT_RESIZED, width_, height_);
      send(SDL_WINDOWEVENT_SIZE_CHANGED, width_, height_);
      break;
    case 2:
      TellPointer(run);
      send(SDL_WINDOWEVENT_SHOWN);
      break;
    case 3:
      send(SDL_WINDOWEVENT_MINIMIZED);
      if (Chance(0.5)) send(SDL_WINDOWEVENT_HIDDEN);
      break;
    case 4:
      TellPointer(run);
      send(SDL_WINDOWEVENT_RESTORED);
      break;
    case 5:
      send(SDL_WINDOWEVENT_EXPOSED);
      break;
    case 6:
      send(SDL_WINDOWEVENT_ENTER);
      break;
    case 7:
      send(SDL_WINDOWEVENT_LEAVE);
      break;
    case 8:
      send(SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    case 9:
      send(SDL_WINDOWEVENT_FOCUS_LOST);
      break;
    case 10:
      send(SDL_WINDOWEVENT_TAKE_FOCUS);
      break;
    case 11:
      send(SDL_WINDOWEVENT_MAXIMIZED);
      break;
    default:
      if (Chance(0.01)) send(SDL_WINDOWEVENT_CLOSE);
      break;
  }
}

void EventGenerator::Other(std::vector<Step>* run) {
  SDL_Event event{};
  event.type = Pick(kOtherEvents);
  if (Chance(0.05)) event.type = static_cast<std::uint32_t>(Between(0, 0xFFFF));
  if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) event.type = SDL_USEREVENT;
  if (event.type == SDL_SYSWMEVENT) event.type = SDL_USEREVENT;  // the platform's filter keeps only its own
  event.common.timestamp = sdl_ms_;
  if (event.type == SDL_TEXTEDITING) std::strncpy(event.edit.text, "+\xC0", sizeof event.edit.text - 1);
  if (event.type == SDL_MOUSEWHEEL) event.wheel.y = Between(-3, 3);
  // An event of a kind that has fields the translator reads: as SDL would fill them.
  if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
      event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
      event.type == SDL_WINDOWEVENT) {
    event.type = SDL_USEREVENT;
  }
  Sdl(run, event);
}

}  // namespace tovan::fuzz
