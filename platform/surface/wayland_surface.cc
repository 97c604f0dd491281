#include "platform/surface/wayland_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/slides/pixel_arena.h"

namespace tovan {

struct WaylandSurface::Buffer {
  int fd = -1;  // the memory, which the compositor maps too
  int width = 0;
  int height = 0;
  wl_buffer* buffer = nullptr;
  SDL_Surface* surface = nullptr;  // drawn through while the memory is mapped here; null otherwise
  bool held = false;               // attached and committed, not given back yet

  ~Buffer() {
    Unmap();
    if (buffer != nullptr) wl_buffer_destroy(buffer);  // the compositor keeps what it shows
    if (fd >= 0) close(fd);
  }
  std::size_t bytes() const { return static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height); }
  bool Fits(int w, int h) const { return width == w && height == h; }

  // Mapped in whole and ready for writing; false where the system refuses.
  bool Map() {
    if (surface != nullptr) return true;
    void* pixels = mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return false;
    MapInForWriting(pixels, bytes());
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_XRGB8888);
    if (surface == nullptr) munmap(pixels, bytes());
    return surface != nullptr;
  }
  void Unmap() {
    if (surface == nullptr) return;
    void* pixels = surface->pixels;
    SDL_FreeSurface(surface);  // the pixels are not its own
    munmap(pixels, bytes());
    surface = nullptr;
  }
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
  return shm_ != nullptr;
}

WaylandSurface::~WaylandSurface() {
  buffers_.clear();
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
  if (buffers_.size() < 2) return true;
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
  Buffer* free = nullptr;
  for (const auto& b : buffers_) {
    if (!b->held && b->Fits(width, height) && (free == nullptr || b->surface != nullptr)) free = b.get();
  }
  if (free == nullptr && buffers_.size() >= 2) return nullptr;
  // What the compositor holds is not mapped here while another buffer is drawn into.
  for (const auto& b : buffers_) {
    if (b->held) b->Unmap();
  }
  if (free == nullptr) free = Make(width, height);
  drawn_ = free != nullptr && free->Map() ? free : nullptr;
  return drawn_ != nullptr ? drawn_->surface : nullptr;
}

WaylandSurface::Buffer* WaylandSurface::Make(int width, int height) {
  auto buffer = std::make_unique<Buffer>();
  buffer->width = width;
  buffer->height = height;
  buffer->fd = memfd_create("tovan-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (buffer->fd < 0 || ftruncate(buffer->fd, static_cast<off_t>(buffer->bytes())) != 0) return nullptr;
  // The compositor maps the same file: sealed at its size, it can never be cut short under it.
  fcntl(buffer->fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, buffer->fd, static_cast<std::int32_t>(buffer->bytes()));
  buffer->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  static const wl_buffer_listener listener = {OnRelease};
  wl_buffer_add_listener(buffer->buffer, &listener, &buffer->held);
  buffers_.push_back(std::move(buffer));
  return buffers_.back().get();  // zeroed (black) by the system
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
  const int pixel_width = b->width;
  const int pixel_height = b->height;
  const bool whole = width > 0 && height > 0 && pixel_width % width == 0 &&
                     pixel_width / width == pixel_height / height && pixel_height % height == 0;
  wl_surface_set_buffer_scale(surface_, whole ? pixel_width / width : 1);
  wl_surface_attach(surface_, b->buffer, 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage_buffer(surface_, 0, 0, pixel_width, pixel_height);
  } else {
    wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);  // the whole surface
  }
  wl_surface_commit(surface_);
  b->held = true;
  wl_display_flush(display_);
}

}  // namespace tovan
