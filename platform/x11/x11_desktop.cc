/*
 * Learns about the desktop over the connection SDL already has to the X server. Both entry points
 * first get the display and window from SDL, and give up with an empty string or false when the
 * window isn't on X11. The DPI comes from resources Xlib already holds, while the frame takes a
 * message to the window manager and then repeated reads of a property.
 */
#include "platform/x11/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <chrono>
#include <thread>

#include "platform/sdl/sdl_native_window.h"

namespace tovan {
namespace {

bool X11Of(SDL_Window* window, Display** display, Window* x_window) {
  SDL_SysWMinfo info;
  if (!NativeWindowOn(window, SDL_SYSWM_X11, &info)) return false;
  *display = info.info.x11.display;
  *x_window = info.info.x11.window;
  return true;
}

// The 32-bit items of `property` on `window` (each in a long, as Xlib hands them out), up to
// `count`; how many there were.
int ReadLongs(Display* display, Window window, Atom property, Atom type, long* out, int count) {
  Atom actual_type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, count, False, type, &actual_type, &format, &items, &left,
                         &data) != Success ||
      data == nullptr) {
    return 0;
  }
  int read = 0;
  // A property of another type comes back with no items, and one of another format isn't laid out
  // as longs; both count as nothing read.
  if (actual_type == type && format == 32) {
    for (; read < static_cast<int>(items) && read < count; ++read) out[read] = reinterpret_cast<long*>(data)[read];
  }
  XFree(data);
  return read;
}

bool Supports(Display* display, Atom wanted) {
  // Atoms past the first 1024 go unseen, so a feature listed there counts as not offered.
  constexpr int kMostAtoms = 1024;
  long supported[kMostAtoms];
  const int count = ReadLongs(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False),
                              XA_ATOM, supported, kMostAtoms);
  for (int i = 0; i < count; ++i) {
    if (static_cast<Atom>(supported[i]) == wanted) return true;
  }
  return false;
}

}  // namespace

std::string XftDpi(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = None;
  if (!X11Of(window, &display, &x_window)) return "";
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return "";
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return "";
  char* type = nullptr;
  XrmValue value{};
  std::string dpi;
  // value.addr points into the database, so the text is copied before the database is destroyed.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) dpi = value.addr;
  XrmDestroyDatabase(database);
  return dpi;
}

bool AskFrameExtents(SDL_Window* window, FrameBorders* frame) {
  Display* display = nullptr;
  Window x_window = None;
  if (!X11Of(window, &display, &x_window)) return false;
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // Without this check, a window manager that doesn't know the request would cost the full 100 ms
  // wait.
  if (!Supports(display, request)) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x_window;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Read back until the window manager has set it: watching for the property's change would
  // take the event from SDL's queue.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // The first read also flushes the message out of Xlib's buffer, since it waits for a reply.
  do {
    long sides[4];  // left, right, top, bottom
    // Fewer than four values means no answer yet. The order changes on the way out: 3, 3, 29, 3
    // becomes top 29, left 3, bottom 3, right 3.
    if (ReadLongs(display, x_window, extents, XA_CARDINAL, sides, 4) == 4) {
      *frame = FrameBorders{static_cast<int>(sides[2]), static_cast<int>(sides[0]), static_cast<int>(sides[3]),
                            static_cast<int>(sides[1])};
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < give_up);
  return false;
}

}  // namespace tovan
