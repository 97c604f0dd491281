/*
 * Collects the compositor's timestamps of left-button presses over one window, first in, first
 * out. Registry events create a Seat for each wl_seat, a seat's capabilities create or drop its
 * pointer, and the pointer's enter, leave and button events decide what is appended to
 * press_times_, which the seats share. These handlers run as TakeNews dispatches the queue, so
 * TakeLeftPressTime finds only presses that an earlier TakeNews has handled.
 */
#include "platform/wayland/wayland_press_times.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

#include "platform/sdl/sdl_native_window.h"
#include "platform/wayland/wayland_event_queue.h"

namespace tovan {

// A seat, and its pointer while it has one. Version 1 of both: enter, leave, motion, button
// and axis are all the pointer's events there, and all this class needs.
struct WaylandPressTimes::Seat {
  static constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT (linux/input-event-codes.h)

  WaylandPressTimes* owner = nullptr;
  wl_seat* seat = nullptr;
  wl_pointer* pointer = nullptr;
  bool over_window = false;

  ~Seat() {
    if (pointer != nullptr) wl_pointer_destroy(pointer);
    if (seat != nullptr) wl_seat_destroy(seat);
  }

  static void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    auto* self = static_cast<Seat*>(data);
    const bool has_pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (has_pointer && self->pointer == nullptr) {
      // The null entries are for events added after version 1; the seat is bound at version 1 and
      // its pointer inherits that, so they are never sent.
      static const wl_pointer_listener listener = {OnEnter, OnLeave, OnMotion, OnButton, OnAxis,
                                                   nullptr, nullptr, nullptr,  nullptr,  nullptr};
      self->pointer = wl_seat_get_pointer(self->seat);
      wl_pointer_add_listener(self->pointer, &listener, self);
    } else if (!has_pointer && self->pointer != nullptr) {
      wl_pointer_destroy(self->pointer);
      self->pointer = nullptr;
      // No leave event can reach a destroyed pointer, so the flag is cleared here; otherwise a
      // pointer gained later would start out as over the window.
      self->over_window = false;
    }
  }
  static void OnName(void*, wl_seat*, const char*) {}

  static void OnEnter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
    auto* self = static_cast<Seat*>(data);
    // Enter comes for whichever of the client's surfaces the pointer moves onto, so it counts only
    // when that is the window's own.
    self->over_window = surface == self->owner->surface_;
  }
  static void OnLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<Seat*>(data)->over_window = false;
  }
  static void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
  static void OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t time, std::uint32_t button,
                       std::uint32_t state) {
    auto* self = static_cast<Seat*>(data);
    // Releases and other buttons are dropped: left down at 5000, up at 5080 and down again at 5200
    // leaves 5000 and 5200 queued.
    if (self->over_window && button == kLeftButton && state == WL_POINTER_BUTTON_STATE_PRESSED) {
      self->owner->press_times_.push_back(time);
    }
  }
  static void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
};

namespace {

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

std::unique_ptr<WaylandPressTimes> WaylandPressTimes::ForWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!NativeWindowOn(window, SDL_SYSWM_WAYLAND, &info)) return nullptr;
  std::unique_ptr<WaylandPressTimes> times(new WaylandPressTimes(info.info.wl.display, info.info.wl.surface));
  times->Listen();
  return times;
}

WaylandPressTimes::WaylandPressTimes(wl_display* display, wl_surface* surface) : display_(display), surface_(surface) {}

void WaylandPressTimes::Listen() {
  queue_ = std::make_unique<WaylandEventQueue>(display_);
  static const wl_registry_listener listener = {
      [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, wl_seat_interface.name) != 0) return;
        auto* self = static_cast<WaylandPressTimes*>(data);
        auto seat = std::make_unique<Seat>();
        seat->owner = self;
        seat->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        static const wl_seat_listener seat_listener = {Seat::OnCapabilities, Seat::OnName};
        // The listener keeps this raw address; seats_ holds pointers, so a Seat stays where it is
        // when the vector grows.
        wl_seat_add_listener(seat->seat, &seat_listener, seat.get());
        self->seats_.push_back(std::move(seat));
      },
      OnGlobalRemove};
  // Nothing is missed by adding the listener after the registry was requested: events on this
  // queue wait until TakeNews dispatches them.
  wl_registry_add_listener(queue_->registry(), &listener, this);
  // The seats are bound as the registry is read, by SDL's next pump; their pointers, as their
  // capabilities are, by the pump after: no press can come before the window is shown.
  wl_display_flush(display_);
}

WaylandPressTimes::~WaylandPressTimes() {
  seats_.clear();
  queue_.reset();
}

void WaylandPressTimes::TakeNews() { queue_->TakeNews(); }

std::optional<std::uint32_t> WaylandPressTimes::TakeLeftPressTime() {
  // Each time is handed out once, oldest first; nullopt means that every press handled so far has
  // been taken.
  if (press_times_.empty()) return std::nullopt;
  const std::uint32_t time = press_times_.front();
  press_times_.pop_front();
  return time;
}

}  // namespace tovan
