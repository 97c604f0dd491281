#pragma once
// On Wayland, the window's surface as memory of the program's own: shared-memory buffers
// (wl_shm, on memfds) attached to SDL's own wl_surface, at the output's scale in device pixels.
// SDL draws nothing on a Wayland window made this way (wayland_desktop.h).
//
// The compositor may read a buffer until it gives it back (wl_buffer.release). One that copies
// what it is given (into a texture, as GPU renderers do) gives it back once copied, by its next
// frame at the latest; one that draws from the client's memory (the software renderers of
// wlroots and weston) keeps it until another buffer takes its place. So one buffer is all a
// copying compositor ever needs, and a second is made only once the compositor has drawn a
// frame (its frame callback) with the first still held. Until a buffer is free the picture
// waits, not the show. The buffers stay mapped: the pages of shared memory mapped anew are
// slow to write again the first time, as slow as when they were new.
//
// SDL keeps the surface's role and its configure cycle; it sets the buffer scale (a whole
// scale) or a viewport (a fractional one) as it makes the window. The buffer's scale is set
// again with each attach, from the window's size in pixels against its size, as SDL has them.
// This class's own objects live on an event queue of their own on SDL's connection
// (wayland_event_queue.h), read by SDL's pump and handled by TakeNews.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface/window_surface.h"

struct SDL_Window;
struct SDL_Surface;
struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_shm;
struct wl_surface;

namespace tovan {

class WaylandEventQueue;

class WaylandSurface final : public WindowSurface {
 public:
  // Null where the window is not on Wayland or the compositor offers no shared memory.
  static std::unique_ptr<WaylandSurface> ForWindow(SDL_Window* window);
  ~WaylandSurface() override;
  WaylandSurface(const WaylandSurface&) = delete;
  WaylandSurface& operator=(const WaylandSurface&) = delete;

  // A free buffer black, to be shown once drawn.
  void StartPreparing() override;
  void FinishPreparing() override {}

  // True where a buffer is free to draw into at the window's size now, or can be made.
  bool ReadyForDrawing() override;

  // A free buffer at the window's size in device pixels now, black when new: made where none
  // exists, or where the compositor keeps the one there is while it draws. Null, with an
  // error for SDL_GetError, where the compositor holds all there may be, or one cannot be made.
  SDL_Surface* ForDrawing() override;

  // The buffer last given by ForDrawing onto the window: scale, attach, damage, commit. The
  // first time, the configure the compositor answers that with is answered at once with a
  // commit: it shows the window only once the state it configured is committed (sway waits up
  // to 200 ms for it), and SDL commits nothing of its own after acknowledging it.
  Status Show() override;

  // The releases that SDL's pump has read meanwhile, handled. Call after each pump.
  void TakeNews() override;

  // The buffers and every object of this class's own go; safe to call more than once.
  void Release() override;

 private:
  struct Buffer;

  WaylandSurface(SDL_Window* window, wl_display* display, wl_surface* surface);
  bool BindSharedMemory();
  SDL_Surface* AtWindowSize();
  Buffer* Make(int width, int height);    // a new buffer, black; null where none can be made
  void DropUnfit(int width, int height);  // buffers of another size, once given back
  void PixelSize(int* width, int* height) const;
  std::size_t MostBuffers() const { return keeps_buffers_ ? 2 : 1; }
  static void OnFrame(void* data, wl_callback* callback, std::uint32_t time);

  SDL_Window* window_;
  wl_display* display_;
  wl_surface* surface_;  // SDL's: this class makes requests of it and hears none of its events
  std::unique_ptr<WaylandEventQueue> queue_;
  wl_surface* surface_on_queue_ = nullptr;  // the same, with the frame callbacks on queue_
  wl_shm* shm_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* drawn_ = nullptr;         // given by ForDrawing, to show
  bool shown_ = false;              // a buffer has been on the window
  std::uint64_t commits_ = 0;       // buffers attached and committed
  wl_callback* frame_ = nullptr;    // asked with a commit, not answered yet
  std::uint64_t frame_commit_ = 0;  // that commit
  bool keeps_buffers_ = false;      // a frame was drawn with a buffer still held
};

}  // namespace tovan
