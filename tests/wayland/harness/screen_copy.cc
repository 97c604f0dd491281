/*
 * Copies a region of a Wayland compositor's screen into an Image through the wlr-screencopy
 * protocol. Connect opens the display and binds the globals; each Capture then requests a frame,
 * waits for the buffer offer, supplies shared memory, waits for the copy to end and has Convert
 * unpack it. The listener callbacks only record in Connection what arrived. They run inside the
 * roundtrip and dispatch calls made here, so Capture can read their flags between dispatches
 * without locking.
 */
#include "harness/screen_copy.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace e2e {

// Owns the protocol objects and the pixel mapping. Listeners hold its raw address, so it must not
// move while they are registered; handing on the unique_ptr leaves the object where it is.
struct ScreenCopy::Connection {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  wl_output* output = nullptr;
  zwlr_screencopy_manager_v1* manager = nullptr;

  // The buffer the copies go into, kept while its size fits.
  wl_buffer* buffer = nullptr;
  void* pixels = nullptr;
  // Length of the mapping at pixels, which munmap needs.
  std::size_t bytes = 0;
  std::uint32_t format = 0, width = 0, height = 0, stride = 0;

  // The frame under way.
  bool offered = false;  // its buffer event came
  // Set on success and on failure alike, so that waiting for it ends either way; failed tells the
  // two apart.
  bool done = false;
  bool failed = false;
  bool y_invert = false;

  // Also runs on a half-made connection when Connect gives up, hence the null checks. The display
  // goes last because the other objects belong to its connection.
  ~Connection() {
    DropBuffer();
    if (manager != nullptr) zwlr_screencopy_manager_v1_destroy(manager);
    if (output != nullptr) wl_output_destroy(output);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (display != nullptr) wl_display_disconnect(display);
  }

  void DropBuffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (pixels != nullptr) munmap(pixels, bytes);
    buffer = nullptr;
    pixels = nullptr;
    bytes = 0;
  }

  // Takes its size from the latest offer: a stride of 7680 and a height of 1080 want 8294400
  // bytes. On failure buffer is left null, which Capture relies on.
  bool MakeBuffer(std::string* err) {
    const std::size_t wanted = static_cast<std::size_t>(stride) * height;
    if (buffer != nullptr && bytes == wanted) return true;
    DropBuffer();
    const int fd = memfd_create("tovan-test-screen-copy", MFD_CLOEXEC);
    // A new memory file is empty, and touching mapped pages past its end would raise SIGBUS, so it
    // is given its length before it is mapped.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(wanted)) != 0) {
      *err = std::string("cannot make a buffer for the screen copy: ") + std::strerror(errno);
      if (fd >= 0) close(fd);
      return false;
    }
    pixels = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
      // MAP_FAILED is not null, so leaving it here would make DropBuffer try to unmap it.
      pixels = nullptr;
      close(fd);
      *err = std::string("cannot map the screen copy's buffer: ") + std::strerror(errno);
      return false;
    }
    bytes = wanted;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(wanted));
    buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                                       static_cast<std::int32_t>(stride), format);
    // The buffer keeps the pool's memory in use, and the mapping outlives the descriptor, so both
    // handles can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
  }
};

namespace {

using Connection = ScreenCopy::Connection;

// Runs for each global announced during Connect's roundtrip. A global that is not offered leaves
// its pointer null, and of several outputs the first one announced is kept.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* connection = static_cast<Connection*>(data);
  const std::string_view which(interface);
  if (which == wl_shm_interface.name) {
    connection->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (which == wl_output_interface.name && connection->output == nullptr) {
    connection->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
  } else if (which == zwlr_screencopy_manager_v1_interface.name) {
    // Version 1: a frame offers a wl_shm buffer at once, and nothing else.
    (void)version;
    connection->manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Only notes the layout; Capture makes the buffer once dispatch has returned.
void OnBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width, std::uint32_t height,
              std::uint32_t stride) {
  auto* connection = static_cast<Connection*>(data);
  connection->format = format;
  connection->width = width;
  connection->height = height;
  connection->stride = stride;
  connection->offered = true;
}

void OnFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
  static_cast<Connection*>(data)->y_invert = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
  static_cast<Connection*>(data)->done = true;
}

void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
  auto* connection = static_cast<Connection*>(data);
  connection->failed = true;
  connection->done = true;
}

// These events belong to later protocol versions than the one bound, but the listener has slots
// for them, which must not be null if called.
void OnDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnBufferDone(void*, zwlr_screencopy_frame_v1*) {}

constexpr zwlr_screencopy_frame_v1_listener kFrameListener = {OnBuffer, OnFlags,  OnReady,     OnFailed,
                                                              OnDamage, OnDmabuf, OnBufferDone};

// The copy's pixels into `image`'s B, G, R, X bytes. The formats wl_shm names are little-endian
// words: XRGB8888 is B, G, R, X in memory, XBGR8888 R, G, B, X.
bool Convert(const Connection& c, Image* image, std::string* err) {
  // The A and X variants keep their colour bytes in the same places, so they are read alike.
  const bool bgr = c.format == WL_SHM_FORMAT_XRGB8888 || c.format == WL_SHM_FORMAT_ARGB8888;
  const bool rgb = c.format == WL_SHM_FORMAT_XBGR8888 || c.format == WL_SHM_FORMAT_ABGR8888;
  if (!bgr && !rgb) {
    *err = "the screen copy came in wl_shm format " + std::to_string(c.format) + ", which the harness does not read";
    return false;
  }
  *image = Image(static_cast<int>(c.width), static_cast<int>(c.height));
  for (std::uint32_t y = 0; y < c.height; ++y) {
    // Turns a bottom-up copy over: with 100 rows, y = 0 reads row 99. Rows are found by stride,
    // which may be larger than width * 4.
    const std::uint32_t row = c.y_invert ? c.height - 1 - y : y;
    const auto* from = static_cast<const std::uint8_t*>(c.pixels) + static_cast<std::size_t>(row) * c.stride;
    std::uint8_t* to = image->Pixel(0, static_cast<int>(y));
    if (bgr) {
      std::memcpy(to, from, static_cast<std::size_t>(c.width) * 4);
      continue;
    }
    for (std::uint32_t x = 0; x < c.width; ++x, from += 4, to += 4) {
      // Swaps red and blue: bytes 10, 20, 30 become 30, 20, 10, and the fourth is set to 0.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = 0;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<ScreenCopy> ScreenCopy::Connect(const std::string& socket_path, std::string* err) {
  auto connection = std::make_unique<Connection>();
  connection->display = wl_display_connect(socket_path.c_str());
  if (connection->display == nullptr) {
    *err = "cannot connect to " + socket_path + ": " + std::strerror(errno);
    return nullptr;
  }
  connection->registry = wl_display_get_registry(connection->display);
  wl_registry_add_listener(connection->registry, &kRegistryListener, connection.get());
  // The roundtrip returns once the compositor has answered the registry request, so a pointer
  // still null here means that global was not announced. Returning early lets the unique_ptr close
  // what was opened.
  if (wl_display_roundtrip(connection->display) < 0 || connection->shm == nullptr || connection->output == nullptr ||
      connection->manager == nullptr) {
    *err = "the compositor offers no wl_shm, output or screen copies";
    return nullptr;
  }
  return std::unique_ptr<ScreenCopy>(new ScreenCopy(std::move(connection)));
}

ScreenCopy::ScreenCopy(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

// Defaulted here because unique_ptr needs the complete Connection type to delete it.
ScreenCopy::~ScreenCopy() = default;

// Blocks until the compositor has finished or refused the copy. On false, *err says why and image
// should not be used.
bool ScreenCopy::Capture(const ScreenRect& area, Image* image, std::string* err) {
  Connection& c = *connection_;
  // The flags of the previous frame would otherwise end the waits below at once.
  c.offered = c.done = c.failed = c.y_invert = false;
  zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output_region(
      c.manager, /*overlay_cursor=*/0, c.output, area.x, area.y, area.width, area.height);
  zwlr_screencopy_frame_v1_add_listener(frame, &kFrameListener, &c);
  // ok turns false only when dispatch fails. The first wait ends at the offer, or at a failure
  // that comes before it.
  bool ok = true;
  while (ok && !c.offered && !c.done) ok = wl_display_dispatch(c.display) >= 0;
  // The copy can be requested only after the offer, which gives the layout the buffer must have.
  if (ok && c.offered && !c.done && c.MakeBuffer(err)) {
    zwlr_screencopy_frame_v1_copy(frame, c.buffer);
    while (ok && !c.done) ok = wl_display_dispatch(c.display) >= 0;
  } else if (ok && !c.offered) {
    c.failed = true;
  }
  zwlr_screencopy_frame_v1_destroy(frame);
  if (!ok) {
    *err = "lost the connection to the compositor";
    return false;
  }
  // A null buffer means MakeBuffer failed and has already put its reason in *err, so the general
  // message is used only when that is empty.
  if (c.failed || c.buffer == nullptr) {
    if (err->empty()) *err = "the compositor could not copy the screen";
    return false;
  }
  return Convert(c, image, err);
}

}  // namespace e2e
