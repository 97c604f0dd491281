#include "platform/wayland/wayland_surface.h"

#include <SDL.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/sdl/sdl_native_window.h"
#include "platform/surface/sdl_surface.h"
#include "platform/surface/shared_surface.h"
#include "platform/wayland/wayland_event_queue.h"

namespace tovan {

struct WaylandSurface::Buffer {
  SharedSurface memory;
  wl_buffer* buffer = nullptr;
  bool held = false;         // attached and committed, not given back yet
  std::uint64_t commit = 0;  // the surface's commit it was last attached with

  ~Buffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);  // the compositor keeps what it shows
  }
  SDL_Surface* surface() const { return memory.surface(); }
  bool Fits(int width, int height) const { return surface()->w == width && surface()->h == height; }
};

namespace {

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* shm = static_cast<wl_shm**>(data);
  if (*shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
    *shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void OnRelease(void* data, wl_buffer*) { *static_cast<bool*>(data) = false; }

}  // namespace

std::unique_ptr<WaylandSurface> WaylandSurface::ForWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!NativeWindowOn(window, SDL_SYSWM_WAYLAND, &info)) return nullptr;
  std::unique_ptr<WaylandSurface> surface(new WaylandSurface(window, info.info.wl.display, info.info.wl.surface));
  if (!surface->BindSharedMemory()) return nullptr;
  return surface;
}

WaylandSurface::WaylandSurface(SDL_Window* window, wl_display* display, wl_surface* surface)
    : window_(window), display_(display), surface_(surface) {}

bool WaylandSurface::BindSharedMemory() {
  queue_ = std::make_unique<WaylandEventQueue>(display_);
  static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(queue_->registry(), &listener, &shm_);
  queue_->RoundTrip();
  if (shm_ == nullptr) return false;
  surface_on_queue_ = static_cast<wl_surface*>(queue_->Wrap(surface_));
  return true;
}

WaylandSurface::~WaylandSurface() { Release(); }

void WaylandSurface::Release() {
  if (queue_ == nullptr) return;
  buffers_.clear();
  drawn_ = nullptr;
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  frame_ = nullptr;
  if (surface_on_queue_ != nullptr) wl_proxy_wrapper_destroy(surface_on_queue_);
  surface_on_queue_ = nullptr;
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  shm_ = nullptr;
  queue_.reset();
  wl_display_flush(display_);
}

void WaylandSurface::PixelSize(int* width, int* height) const { SDL_GetWindowSizeInPixels(window_, width, height); }

void WaylandSurface::TakeNews() {
  if (queue_ != nullptr) queue_->TakeNews();
}

void WaylandSurface::StartPreparing() { FillBlack(AtWindowSize()); }

SDL_Surface* WaylandSurface::ForDrawing() {
  SDL_Surface* surface = AtWindowSize();
  if (surface == nullptr) SDL_SetError("no shared memory for the window's surface");
  return surface;
}

void WaylandSurface::DropUnfit(int width, int height) {
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) { return !b->held && !b->Fits(width, height); });
}

bool WaylandSurface::ReadyForDrawing() {
  int width = 0;
  int height = 0;
  PixelSize(&width, &height);
  DropUnfit(width, height);
  if (buffers_.size() < MostBuffers()) return true;
  for (const auto& b : buffers_) {
    if (!b->held && b->Fits(width, height)) return true;
  }
  return false;
}

SDL_Surface* WaylandSurface::AtWindowSize() {
  int width = 0;
  int height = 0;
  PixelSize(&width, &height);
  if (width <= 0 || height <= 0) return nullptr;
  DropUnfit(width, height);
  drawn_ = nullptr;
  for (const auto& b : buffers_) {
    if (!b->held && b->Fits(width, height)) drawn_ = b.get();
  }
  if (drawn_ == nullptr && buffers_.size() < MostBuffers()) drawn_ = Make(width, height);
  return drawn_ != nullptr ? drawn_->surface() : nullptr;
}

WaylandSurface::Buffer* WaylandSurface::Make(int width, int height) {
  auto buffer = std::make_unique<Buffer>();
  if (!buffer->memory.Make(width, height)) return nullptr;
  const int fd = buffer->memory.TakeDescriptor();
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(buffer->memory.bytes()));
  buffer->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, buffer->memory.pitch(), WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);                  // the compositor was sent a copy of the descriptor
  static const wl_buffer_listener listener = {OnRelease};
  wl_buffer_add_listener(buffer->buffer, &listener, &buffer->held);
  buffers_.push_back(std::move(buffer));
  return buffers_.back().get();
}

void WaylandSurface::OnFrame(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<WaylandSurface*>(data);
  wl_callback_destroy(callback);
  self->frame_ = nullptr;
  // A compositor that gives a buffer back as it draws the frame says so before the frame's
  // callback, on this same queue: one committed by the frame's commit and still held now is
  // kept for reading. (One committed since may simply not have been copied yet.)
  for (const auto& b : self->buffers_) {
    if (b->held && b->commit <= self->frame_commit_) self->keeps_buffers_ = true;
  }
}

Status WaylandSurface::Show() {
  if (drawn_ == nullptr) return Status::Ok();
  Buffer* b = drawn_;
  drawn_ = nullptr;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A whole scale is the buffer's own; at a fractional one SDL has put a viewport on the
  // surface, which maps the buffer's pixels onto the window's size.
  const int pixel_width = b->surface()->w;
  const int pixel_height = b->surface()->h;
  const bool whole = width > 0 && height > 0 && pixel_width % width == 0 &&
                     pixel_width / width == pixel_height / height && pixel_height % height == 0;
  wl_surface_set_buffer_scale(surface_, whole ? pixel_width / width : 1);
  wl_surface_attach(surface_, b->buffer, 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage_buffer(surface_, 0, 0, pixel_width, pixel_height);
  } else {
    wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);  // the whole surface
  }
  if (frame_ == nullptr) {
    frame_ = wl_surface_frame(surface_on_queue_);
    static const wl_callback_listener listener = {OnFrame};
    wl_callback_add_listener(frame_, &listener, this);
    frame_commit_ = commits_ + 1;
  }
  wl_surface_commit(surface_);
  b->held = true;
  b->commit = ++commits_;
  if (!shown_) {
    shown_ = true;
    queue_->RoundTrip();  // the compositor has its configure out
    SDL_PumpEvents();     // SDL acknowledges it, queueing what came with it
    wl_surface_commit(surface_);
  }
  wl_display_flush(display_);
  return Status::Ok();
}

}  // namespace tovan
