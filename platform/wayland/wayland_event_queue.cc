/*
 * Puts a Wayland registry, and whatever is made through Wrap, on an event queue apart from the
 * connection's default one.
 */
#include "platform/wayland/wayland_event_queue.h"

#include <wayland-client.h>

namespace tovan {

// Relies on the order in which the class declares its members: Wrap reads queue_, and the registry
// asked of the wrapper lands on that queue.
WaylandEventQueue::WaylandEventQueue(wl_display* display)
    : display_(display),
      queue_(wl_display_create_queue(display)),
      display_on_queue_(static_cast<wl_display*>(Wrap(display))),
      registry_(wl_display_get_registry(display_on_queue_)) {}

WaylandEventQueue::~WaylandEventQueue() {
  wl_registry_destroy(registry_);
  wl_proxy_wrapper_destroy(display_on_queue_);
  wl_event_queue_destroy(queue_);
}

void* WaylandEventQueue::Wrap(void* proxy) const {
  void* wrapper = wl_proxy_create_wrapper(proxy);
  wl_proxy_set_queue(static_cast<wl_proxy*>(wrapper), queue_);
  return wrapper;
}

void WaylandEventQueue::RoundTrip() { wl_display_roundtrip_queue(display_, queue_); }

void WaylandEventQueue::TakeNews() { wl_display_dispatch_queue_pending(display_, queue_); }

}  // namespace tovan
