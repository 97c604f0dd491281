#include "tests/fuzz/reference_model.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace tovan::fuzz {
namespace {

// The slide area's user scale: its drawing surface is this many units across and down.
const float kUnitsAcross = std::bit_cast<float>(0x416E1FF5u);  // 14.882802
const float kUnitsDown = std::bit_cast<float>(0x41EEC000u);    // 29.84375
constexpr int kAreaColumns = 1018;                             // the slide area at the layout's size
constexpr int kAreaRows = 768;
constexpr int kVisibleRows = 736;  // of which the client area shows these

constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickReach = 32;

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Nearest whole number of a / b for a, b > 0, halves up.
long long Nearest(long long a, long long b) { return (2 * a + b) / (2 * b); }

}  // namespace

ReferenceModel::ReferenceModel(const WindowState& window) {
  Measure(window);
  origin_x_ = window.origin_x;
  origin_y_ = window.origin_y;
  if (window.pointer_known) pointer_ = {{window.pointer_x, window.pointer_y}};
}

void ReferenceModel::Measure(const WindowState& window) {
  width_ = window.width;
  height_ = window.height;
  pixel_width_ = window.pixel_width;
  pixel_height_ = window.pixel_height;
  // The area is drawn as large as the window's pixels hold, its visible part keeping its
  // shape; the side that does not fill the window is rounded to whole pixels.
  const long long w = std::max(pixel_width_, 1);
  const long long h = std::max(pixel_height_, 1);
  long long across = w;
  long long rows = h;
  if (w * kVisibleRows <= h * kAreaColumns) {
    rows = Nearest(w * kVisibleRows, kAreaColumns);
  } else {
    across = Nearest(h * kAreaColumns, kVisibleRows);
  }
  area_width_ = static_cast<int>(std::max(across, 1LL));
  area_height_ = static_cast<double>(std::max(rows, 1LL)) * kAreaRows / kVisibleRows;
}

Action ReferenceModel::MoveAt(int x, int y) const {
  // The device pixel under the pointer, where SDL's units are not device pixels.
  long long column = x;
  long long row = y;
  if (width_ > 0 && width_ != pixel_width_) column = FloorDiv(static_cast<long long>(x) * pixel_width_, width_);
  if (height_ > 0 && height_ != pixel_height_) row = FloorDiv(static_cast<long long>(y) * pixel_height_, height_);
  Action move;
  move.kind = Action::Kind::kMove;
  move.x = static_cast<float>(static_cast<double>(kUnitsAcross) * static_cast<double>(column) / area_width_);
  move.y = static_cast<float>(static_cast<double>(kUnitsDown) * static_cast<double>(row) / area_height_);
  return move;
}

void ReferenceModel::Read(const SDL_Event& event, const WindowState& window, std::vector<Action>* actions) {
  auto act = [&](Action::Kind kind, char16_t character = 0) {
    Action action;
    action.kind = kind;
    action.character = character;
    actions->push_back(action);
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      act(Action::Kind::kEnd);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) act(Action::Kind::kCharacter, 27);
      break;
    case SDL_TEXTINPUT:
      // In UTF-8 a byte below 0x80 is always the character of that code and no other byte
      // ever is: whatever else the text holds, well formed or not, types no command key.
      for (const char* p = event.text.text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        act(Action::Kind::kCharacter, byte < 0x80 ? byte : 0xFFFD);
      }
      break;
    case SDL_MOUSEMOTION: {
      const auto echo = crossing_echo_;
      crossing_echo_.reset();
      if (echo == std::pair<long long, long long>{event.motion.x, event.motion.y}) break;
      const std::pair<long long, long long> place{origin_x_ + event.motion.x, origin_y_ + event.motion.y};
      if (pointer_ == place) break;
      pointer_ = place;
      actions->push_back(MoveAt(event.motion.x, event.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      std::uint32_t ms = window.press_times.empty() ? event.button.timestamp : window.press_times.front();
      if (system_press_ms_) ms = *system_press_ms_;
      system_press_ms_.reset();
      const bool second = single_press_ms_ && static_cast<std::uint32_t>(ms - *single_press_ms_) <= kDoubleClickMs &&
                          std::llabs(static_cast<long long>(event.button.x) - single_press_x_) <= kDoubleClickReach &&
                          std::llabs(static_cast<long long>(event.button.y) - single_press_y_) <= kDoubleClickReach;
      if (second) {
        act(Action::Kind::kDoubleClick);
        single_press_ms_.reset();
        left_down_ = false;
      } else {
        single_press_ms_ = ms;
        single_press_x_ = event.button.x;
        single_press_y_ = event.button.y;
        left_down_ = true;
      }
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && left_down_) act(Action::Kind::kClick);
      if (event.button.button == SDL_BUTTON_LEFT) left_down_ = false;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          act(Action::Kind::kEnd);
          break;
        case SDL_WINDOWEVENT_MOVED:
          // The window moved: the pointer is where the system says, which is no move of it.
          origin_x_ = event.window.data1;
          origin_y_ = event.window.data2;
          [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          pointer_.reset();
          if (window.pointer_known) pointer_ = {{window.pointer_x, window.pointer_y}};
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Measure(window);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void ReferenceModel::Read(const SystemReport& report, std::vector<Action>* actions) {
  const std::pair<long long, long long> screen{report.screen_x, report.screen_y};
  switch (report.kind) {
    case SystemReport::Kind::kEnter:
      if (!report.same_screen) break;
      crossing_echo_ = {{report.window_x, report.window_y}};
      // The crossing puts the window where the events have it: the pointer came in. Elsewhere:
      // the window has come to lie under the pointer, which has not moved.
      if (screen.first - report.window_x == origin_x_ && screen.second - report.window_y == origin_y_ &&
          pointer_ != screen) {
        actions->push_back(MoveAt(report.window_x, report.window_y));
      }
      pointer_ = screen;
      break;
    case SystemReport::Kind::kLeave:
      if (!report.same_screen) break;
      // SDL reports the pointer leaving at the window's edge, inside it.
      crossing_echo_ = {{std::clamp(report.window_x, 0, std::max(width_ - 1, 0)),
                         std::clamp(report.window_y, 0, std::max(height_ - 1, 0))}};
      pointer_ = screen;
      break;
    case SystemReport::Kind::kPress:
      if (report.button == 1) system_press_ms_ = report.time_ms;
      break;
  }
}

int ReferenceModel::N(const RunState& s) {
  if (s.pending != 0) return s.pending;
  return s.run == Run::kStopped ? 0 : 1;
}

void ReferenceModel::Handle(const Action& action) {
  if (ended_) return;
  switch (action.kind) {
    case Action::Kind::kCharacter:
      switch (action.character) {
        case 27:
          cleared_ = true;
          ended_ = true;
          ended_by_ = "Escape";
          break;
        case u'-':
          state_.pending = -1;
          break;
        case u'+':
        case u',':
          state_.pending = 3;
          break;
        case u'/':
          state_.pending = -2;
          break;
        case u'*':
        case u' ':
        case u'.':
          state_.pending = 2;
          break;
        default:
          break;
      }
      break;
    case Action::Kind::kMove:
      if (!scrubbing_) {
        k_ = static_cast<float>(static_cast<double>(action.x) * 30.0 * static_cast<double>(action.y));
      } else {
        k_ = 10000;
        state_.pending = action.y >= last_scrub_y_ ? 2 : -2;
        last_scrub_y_ = action.y;
      }
      break;
    case Action::Kind::kClick:
      if (!scrubbing_) {
        saved_ = state_;
      } else {
        state_ = saved_;
      }
      scrubbing_ = !scrubbing_;
      break;
    case Action::Kind::kDoubleClick:
      cleared_ = true;
      ended_ = true;
      ended_by_ = "a double click";
      break;
    case Action::Kind::kEnd:
      ended_ = true;
      ended_by_ = "a close or quit";
      break;
  }
}

void ReferenceModel::StartUp() {
  // Whatever was typed while the slides loaded is forgotten; a click then has saved it.
  state_ = RunState{Run::kStartUp, 0};
  k_ = 1000000;
}

void ReferenceModel::Cycle() {
  // The transitions, with the move of the position in the cycle that applies a command.
  const bool running = state_.run == Run::kForward || state_.run == Run::kBackward;
  int move = 0;
  switch (state_.pending) {
    case 3:
      state_.run = Run::kForward, move = 2;
      break;
    case -1:
      state_.run = Run::kBackward, move = -2;
      break;
    case 2:
      move = running ? 0 : 1;
      state_.run = Run::kStopped;
      break;
    case -2:
      move = running ? 0 : -1;
      state_.run = Run::kStopped;
      break;
    default:
      move = state_.run == Run::kBackward ? -1 : state_.run == Run::kStopped ? 0 : 1;
      break;
  }
  state_.pending = 0;
  l_ = ((l_ + move) % 24 + 24) % 24;
}

Fields ReferenceModel::fields() const {
  return Fields{l_,        N(state_),  M(state_), MM(state_),   k_, 0, scrubbing_ ? 1 : 0,
                N(saved_), MM(saved_), M(saved_), last_scrub_y_};
}

}  // namespace tovan::fuzz
