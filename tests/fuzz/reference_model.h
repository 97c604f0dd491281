#pragma once
// What the show should do with a run of the window system's events, written from what the
// show promises a viewer, not from how the player does it: the run states and their
// transitions as a table, the two mouse modes, the keys, and how a pointer's place on the
// window becomes a pace. The player's own choices where the show leaves one open are stated
// here as such: a double click is two left presses within 500 ms and 32 units both ways; only
// the left button clicks; a pointer report at the place on the screen where the pointer was
// last known is no move.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace tovan::fuzz {

// The window as the window system has it at a moment.
struct WindowState {
  int width = 1018;  // client area in SDL's units for the pointer
  int height = 736;
  int pixel_width = 1018;  // and in device pixels
  int pixel_height = 736;
  int origin_x = 3;  // client area's top-left on the screen
  int origin_y = 29;
  bool pointer_known = false;  // where the pointer is on the screen, where the system says
  int pointer_x = 0;
  int pointer_y = 0;
  std::deque<std::uint32_t> press_times;  // the system's own times of the next left presses
};

// One thing a viewer did, as the show hears it.
struct Action {
  enum class Kind { kCharacter, kMove, kClick, kDoubleClick, kEnd };
  Kind kind = Kind::kEnd;
  char16_t character = 0;  // kCharacter
  float x = 0;             // kMove: in the slide area's user scale
  float y = 0;
};

// The window system's own report of the pointer, where SDL passes one on (X11): a crossing of
// the window's edge, where in the window and on the screen, or a press with the system's time.
struct SystemReport {
  enum class Kind { kEnter, kLeave, kPress };
  Kind kind = Kind::kEnter;
  int window_x = 0, window_y = 0, screen_x = 0, screen_y = 0;
  bool same_screen = true;  // a crossing on another screen of the server tells nothing
  int button = 1;
  std::uint32_t time_ms = 0;
};

// The show's fields, as TovanKidney names them.
struct Fields {
  int l, n, m, mm;
  float k;
  int hl, nm, n1, mm1, m1;
  float yyy;
};

class ReferenceModel {
 public:
  // The window has been built and has appeared as `window` says.
  explicit ReferenceModel(const WindowState& window);

  // What `event` is to the show, read while the window is as `window` says (before the
  // platform takes anything from it).
  void Read(const SDL_Event& event, const WindowState& window, std::vector<Action>* actions);
  void Read(const SystemReport& report, std::vector<Action>* actions);

  // The show: its handlers, its start-up after loading, and the stepping at each cycle's top.
  void Handle(const Action& action);
  void StartUp();
  void Cycle();

  Fields fields() const;
  bool ended() const { return ended_; }
  const char* ended_by() const { return ended_by_; }  // what ended the program
  bool cleared() const { return cleared_; }           // the window cleared before the end

 private:
  enum class Run { kStartUp, kForward, kBackward, kStopped };
  struct RunState {
    Run run = Run::kStopped;  // every field 0 before start-up: n 0, m 0, mm 0
    int pending = 0;          // a command code not yet applied (3, -1, 2, -2), or 0
  };
  static int N(const RunState& s);
  static int M(const RunState& s) { return s.run == Run::kBackward ? 1 : 0; }
  static int MM(const RunState& s) { return s.run == Run::kForward ? 1 : 0; }

  void Measure(const WindowState& window);  // the slide area as drawn into the window now
  Action MoveAt(int x, int y) const;

  // The show.
  int l_ = 0;
  RunState state_;
  RunState saved_;  // as scrub mode was entered
  bool scrubbing_ = false;
  float k_ = 0;
  float last_scrub_y_ = 0;
  bool ended_ = false;
  const char* ended_by_ = "";
  bool cleared_ = false;

  // The window, as the events read so far have told it.
  int width_ = 0, height_ = 0, pixel_width_ = 0, pixel_height_ = 0;
  int area_width_ = 1;      // the slide area's drawing surface: device pixels across
  double area_height_ = 1;  // and down, its hidden rows included
  long long origin_x_ = 0, origin_y_ = 0;
  std::optional<std::pair<long long, long long>> pointer_;  // last known place on the screen
  // SDL's own motion for the crossing just reported, which tells nothing new where it comes next.
  std::optional<std::pair<long long, long long>> crossing_echo_;
  std::optional<std::uint32_t> system_press_ms_;  // the system's time of the coming left press
  bool left_down_ = false;                        // a left press that a release makes a click
  std::optional<std::uint32_t> single_press_ms_;  // the last single press, that may pair up
  int single_press_x_ = 0, single_press_y_ = 0;
};

}  // namespace tovan::fuzz
