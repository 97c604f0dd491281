#pragma once
// Runs of the window system's events as a person never makes them, from a seed: keys of every
// kind, typed text well formed or not, the pointer anywhere (outside the window too, at its
// edges, with buttons held), presses of every button at any time stamps (across the clock's
// wrap, backwards, now and then close enough for a double click), the window moved, resized,
// minimised and restored under the pointer, focus, crossings, and every way of ending. The
// same seed gives the same run.

#include <cstdint>
#include <random>
#include <vector>

#include "tests/fuzz/event_list.h"

namespace tovan::fuzz {

class EventGenerator {
 public:
  explicit EventGenerator(std::uint64_t seed) : random_(seed) {}

  // A run of the player from its window's appearing: about `events` steps, pumps among them.
  std::vector<Step> Run(int events);

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Between(0, static_cast<int>(N) - 1)];
  }

  void Window(std::vector<Step>* run);  // what the window system says of the window now
  void Key(std::vector<Step>* run);
  void Text(std::vector<Step>* run);
  void Motion(std::vector<Step>* run);
  void Button(std::vector<Step>* run);
  void WindowEvent(std::vector<Step>* run);
  void Other(std::vector<Step>* run);
  void Sdl(std::vector<Step>* run, const SDL_Event& event);
  void Tell(std::vector<Step>* run, Step::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0);
  void TellPointer(std::vector<Step>* run);
  void XCrossing(std::vector<Step>* run, Step::Kind kind, int x, int y, int screen_x, int screen_y);
  bool Inside() const { return x_ >= 0 && y_ >= 0 && x_ < width_ && y_ < height_; }

  std::mt19937_64 random_;
  // The world the run takes place in, kept so that most events are ones a desktop could send.
  bool system_knows_pointer_ = true;   // X11 and Windows do; Wayland does not
  bool system_times_presses_ = false;  // Wayland's own press times
  bool x_reports_ = false;             // X11's crossings and presses, passed on by SDL
  int width_ = 1018, height_ = 736, pixel_width_ = 1018, pixel_height_ = 736;
  int origin_x_ = 3, origin_y_ = 29;
  int x_ = 0, y_ = 0;  // where SDL last put the pointer in the window
  std::uint32_t buttons_ = 0;
  std::uint32_t sdl_ms_ = 0;     // SDL's stamps
  std::uint32_t system_ms_ = 0;  // the window system's own clock
  std::uint32_t last_press_ms_ = 0;
  int last_press_x_ = 0, last_press_y_ = 0;
};

}  // namespace tovan::fuzz
