#pragma once
// Objects of the program's own on SDL's Wayland connection, with their events on a queue of
// their own: SDL's pump reads every queue's events off the connection, and TakeNews handles
// this one's, so that SDL never sees them and they never wait for SDL's.

struct wl_display;
struct wl_event_queue;
struct wl_proxy;
struct wl_registry;

namespace tovan {

class WaylandEventQueue {
 public:
  // The queue on `display`, SDL's connection, and the registry of the compositor's globals on
  // it: the globals arrive as the queue is next read.
  explicit WaylandEventQueue(wl_display* display);
  // The registry, and the queue, go: every object made on it must be gone before.
  ~WaylandEventQueue();
  WaylandEventQueue(const WaylandEventQueue&) = delete;
  WaylandEventQueue& operator=(const WaylandEventQueue&) = delete;

  wl_display* display() const { return display_; }
  wl_registry* registry() const { return registry_; }

  // `proxy`, one of SDL's objects, as seen from this queue: the objects made through the
  // wrapper, and its own events asked through it, come here. Give it back with
  // wl_proxy_wrapper_destroy.
  void* Wrap(void* proxy) const;

  // One round trip on this queue alone: whatever arrives for SDL meanwhile waits in its own.
  void RoundTrip();

  // The events that SDL's pump has read meanwhile, handled. Call after each pump.
  void TakeNews();

 private:
  wl_display* display_;
  wl_event_queue* queue_;
  wl_display* display_on_queue_;  // SDL's connection, with new objects on queue_
  wl_registry* registry_;
};

}  // namespace tovan
