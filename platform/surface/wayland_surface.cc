#include "platform/surface/wayland_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/memory/page_hints.h"

namespace tovan {

struct WaylandSurface::Buffer {
  wl_buffer* buffer = nullptr;
  void* pixels = nullptr;
  std::size_t bytes = 0;
  SDL_Surface* surface = nullptr;  // drawn through; the pixels are not its own
  bool held = false;               // attached and committed, not given back yet
  std::uint64_t commit = 0;        // the surface's commit it was last attached with

  ~Buffer() {
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (buffer != nullptr) wl_buffer_destroy(buffer);  // the compositor keeps what it shows
    if (pixels != nullptr) munmap(pixels, bytes);
  }
  bool Fits(int width, int height) const { return surface->w == width && surface->h == height; }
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
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  std::unique_ptr<WaylandSurface> surface(new WaylandSurface(window, info.info.wl.display, info.info.wl.surface));
  if (!surface->BindSharedMemory()) return nullptr;
  return surface;
}

WaylandSurface::WaylandSurface(SDL_Window* window, wl_display* display, wl_surface* surface)
    : window_(window), display_(display), surface_(surface) {}

bool WaylandSurface::BindSharedMemory() {
  queue_ = wl_display_create_queue(display_);
  display_on_queue_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display_on_queue_), queue_);
  registry_ = wl_display_get_registry(display_on_queue_);
  static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry_, &listener, &shm_);
  // One round trip on this queue alone: whatever arrives for SDL meanwhile waits in its own.
  wl_display_roundtrip_queue(display_, queue_);
  if (shm_ == nullptr) return false;
  surface_on_queue_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surface_on_queue_), queue_);
  return true;
}

WaylandSurface::~WaylandSurface() {
  buffers_.clear();
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  if (surface_on_queue_ != nullptr) wl_proxy_wrapper_destroy(surface_on_queue_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_on_queue_ != nullptr) wl_proxy_wrapper_destroy(display_on_queue_);
  if (queue_ != nullptr) wl_event_queue_destroy(queue_);
  wl_display_flush(display_);
}

void WaylandSurface::PixelSize(int* width, int* height) const { SDL_GetWindowSizeInPixels(window_, width, height); }

void WaylandSurface::TakeNews() { wl_display_dispatch_queue_pending(display_, queue_); }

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
  return drawn_ != nullptr ? drawn_->surface : nullptr;
}

WaylandSurface::Buffer* WaylandSurface::Make(int width, int height) {
  const int pitch = width * 4;
  const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
  const int fd = memfd_create("tovan-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  void* pixels = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                     ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  // The compositor maps the same file: sealed at its size, it can never be cut short under it.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  // Zeroed (black) by the kernel, and mapped in writable now rather than page by page as the
  // first picture is drawn.
  MapInForWriting(pixels, bytes);
  auto buffer = std::make_unique<Buffer>();
  buffer->pixels = pixels;
  buffer->bytes = bytes;
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
  buffer->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, pitch, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);                  // the compositor was sent a copy of the descriptor
  static const wl_buffer_listener listener = {OnRelease};
  wl_buffer_add_listener(buffer->buffer, &listener, &buffer->held);
  buffer->surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_XRGB8888);
  if (buffer->surface == nullptr) return nullptr;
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

void WaylandSurface::Show() {
  if (drawn_ == nullptr) return;
  Buffer* b = drawn_;
  drawn_ = nullptr;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A whole scale is the buffer's own; at a fractional one SDL has put a viewport on the
  // surface, which maps the buffer's pixels onto the window's size.
  const int pixel_width = b->surface->w;
  const int pixel_height = b->surface->h;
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
    wl_display_roundtrip_queue(display_, queue_);  // the compositor has its configure out
    SDL_PumpEvents();                              // SDL acknowledges it, queueing what came with it
    wl_surface_commit(surface_);
  }
  wl_display_flush(display_);
}

}  // namespace tovan
