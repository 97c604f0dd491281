#pragma once
// On Wayland, the compositor's own time of each left press on the window
// (events/press_times.h).
//
// Read from a pointer of this class's own on each seat (Wayland gives a client as many as it
// asks for, each told every event), on an event queue of its own on SDL's connection
// (wayland_event_queue.h): SDL's pump reads the events, TakeNews handles them. Each press of the left button over the window
// is one of SDL's left presses, in the same order.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/events/press_times.h"

struct SDL_Window;
struct wl_display;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace tovan {

class WaylandEventQueue;

class WaylandPressTimes final : public PressTimes {
 public:
  // Null where the window is not on Wayland.
  static std::unique_ptr<WaylandPressTimes> ForWindow(SDL_Window* window);
  ~WaylandPressTimes() override;
  WaylandPressTimes(const WaylandPressTimes&) = delete;
  WaylandPressTimes& operator=(const WaylandPressTimes&) = delete;

  void TakeNews() override;
  std::optional<std::uint32_t> TakeLeftPressTime() override;

 private:
  struct Seat;

  WaylandPressTimes(wl_display* display, wl_surface* surface);
  void Listen();

  wl_display* display_;
  wl_surface* surface_;  // SDL's: the window's, which presses must be over
  std::unique_ptr<WaylandEventQueue> queue_;
  std::vector<std::unique_ptr<Seat>> seats_;
  std::deque<std::uint32_t> press_times_;
};

}  // namespace tovan
