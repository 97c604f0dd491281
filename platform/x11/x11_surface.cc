#include "platform/x11/x11_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/sdl/sdl_native_window.h"
#include "platform/x11/x11_early_read.h"
#include "platform/x11/x11_surface_choice.h"

namespace tovan {
namespace {

bool OnUnixSocket(xcb_connection_t* connection) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
         address.ss_family == AF_UNIX;
}

// What the server and the connection offer for the window's surface. Two round trips (the
// window's attributes; the extension's version, whose presence Xlib may already know).
X11SurfaceOffer OfferFor(Display* display, xcb_connection_t* connection, const XWindowAttributes& window) {
  X11SurfaceOffer offer;
  offer.unix_socket = OnUnixSocket(connection);
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (shm != nullptr && shm->present) {
    if (xcb_shm_query_version_reply_t* version =
            xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr)) {
      offer.shm_major = version->major_version;
      offer.shm_minor = version->minor_version;
      std::free(version);
    }
  }
  const Visual* visual = window.visual;
  offer.channels_at_masks = visual->c_class == TrueColor || visual->c_class == DirectColor;
  offer.red_mask = visual->red_mask;
  offer.green_mask = visual->green_mask;
  offer.blue_mask = visual->blue_mask;
  offer.depth = window.depth;
  int count = 0;
  if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {  // from the setup: no round trip
    for (int i = 0; i < count; ++i) {
      if (formats[i].depth == window.depth) offer.bits_per_pixel = formats[i].bits_per_pixel;
    }
    XFree(formats);
  }
  offer.server_lsb_first = ImageByteOrder(display) == LSBFirst;
  return offer;
}

}  // namespace

std::unique_ptr<X11Surface> X11Surface::ForWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!NativeWindowOn(window, SDL_SYSWM_X11, &info)) return nullptr;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return nullptr;
  if (!CanShareSurfaceByDescriptor(OfferFor(display, XGetXCBConnection(display), attributes))) return nullptr;
  std::unique_ptr<X11Surface> surface(
      new X11Surface(window, display, static_cast<std::uint32_t>(info.info.x11.window), attributes.depth));
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);  // on X11, SDL's window coordinates are pixels
  if (!surface->Make(width, height)) return nullptr;
  return surface;
}

X11Surface::X11Surface(SDL_Window* window, Display* display, std::uint32_t x_window, int depth)
    : window_(window),
      display_(display),
      connection_(XGetXCBConnection(display)),
      x_window_(x_window),
      gc_(xcb_generate_id(connection_)),
      depth_(depth) {
  xcb_create_gc(connection_, gc_, x_window_, 0, nullptr);
}

X11Surface::~X11Surface() {
  Release();
  xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

bool X11Surface::Make(int width, int height) {
  Release();  // the old surface goes before the new one is made: never two at once
  if (!memory_.Make(width, height)) return false;
  // Checked, so that a refusal comes back here instead of to the program's error handler
  // (x11_errors.h), which would end the show. xcb closes the descriptor once it is sent.
  const xcb_shm_seg_t segment = xcb_generate_id(connection_);
  if (xcb_generic_error_t* refused = xcb_request_check(
          connection_, xcb_shm_attach_fd_checked(connection_, segment, memory_.TakeDescriptor(), 1))) {
    std::free(refused);
    memory_.Release();
    return false;
  }
  segment_ = segment;
  return true;
}

void X11Surface::Release() {
  if (memory_.surface() == nullptr) return;
  xcb_shm_detach(connection_, segment_);  // the server unmaps its view as it takes this
  memory_.Release();
}

SDL_Surface* X11Surface::AtWindowSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_Surface* surface = memory_.surface();
  if (surface != nullptr && surface->w == width && surface->h == height) return surface;
  return Make(width, height) ? memory_.surface() : nullptr;
}

void X11Surface::Show() {
  const SDL_Surface* surface = memory_.surface();
  if (surface == nullptr) return;
  const auto width = static_cast<std::uint16_t>(surface->w), height = static_cast<std::uint16_t>(surface->h);
  xcb_shm_put_image(connection_, x_window_, gc_, width, height, 0, 0, width, height, 0, 0,
                    static_cast<std::uint8_t>(depth_), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  // As SDL's own surface waits after its put: the reply comes after the server has done the
  // put, so the memory is free to draw into. Asked for through xcb, so that the put and the
  // question leave in one write. A put the server refuses (the window destroyed under the
  // show) reaches the program's error handler (x11_errors.h) as Xlib next reads events.
  WaitForServer();
}

void X11Surface::StartEarlyRead() {
  const SDL_Surface* surface = memory_.surface();
  if (surface == nullptr) return;
  RequestReadOfEveryPage(connection_, x_window_, gc_, depth_, segment_, surface->w, surface->h, 4);
  xcb_flush(connection_);
}

void X11Surface::FinishEarlyRead() { WaitForServer(); }

void X11Surface::WaitForServer() {
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace tovan
