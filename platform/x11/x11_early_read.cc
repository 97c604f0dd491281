#include "platform/x11/x11_early_read.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "platform/sdl/sdl_native_window.h"

namespace tovan {
namespace {

// One early read at a time: Xlib's error handler is the whole program's anyway.
int (*saved_error_handler)(Display*, XErrorEvent*) = nullptr;

// The early read is a hint: a request the server refuses must not end the program, as Xlib's
// default handler would.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int SharedSegmentAt(const void* address) {
  // The kernel lists each mapped System V segment as "/SYSV<key>", with the segment's id in
  // the inode column. Read with C's stdio: C++ streams would bring half a megabyte more of
  // the standard library (its locale machinery) into memory.
  const auto wanted = reinterpret_cast<unsigned long>(address);
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) return -1;
  int id = -1;
  char* line = nullptr;
  std::size_t capacity = 0;
  while (getline(&line, &capacity, maps) > 0) {
    unsigned long start = 0, end = 0, inode = 0;
    int path = 0;
    if (std::sscanf(line, "%lx-%lx %*s %*s %*s %lu %n", &start, &end, &inode, &path) < 3) continue;
    if (wanted >= start && wanted < end) {
      if (std::strncmp(line + path, "/SYSV", 5) == 0) id = static_cast<int>(inode);
      break;
    }
  }
  std::free(line);
  std::fclose(maps);
  return id;
}

void RequestReadOfEveryPage(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, int depth,
                            std::uint32_t segment, int width, int height, int bytes_per_pixel) {
  // The column's rows are closer together than a page, so the server reads every page once.
  const auto rows = static_cast<std::uint16_t>(height);
  const xcb_pixmap_t column = xcb_generate_id(connection);
  xcb_create_pixmap(connection, static_cast<std::uint8_t>(depth), column, drawable, 1, rows);
  const int pixels_a_page = static_cast<int>(sysconf(_SC_PAGESIZE)) / bytes_per_pixel;
  for (int x = width - 1; x >= 0; x -= pixels_a_page) {
    xcb_shm_put_image(connection, column, gc, static_cast<std::uint16_t>(width), rows, static_cast<std::uint16_t>(x), 0,
                      1, rows, 0, 0, static_cast<std::uint8_t>(depth), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
  }
  xcb_free_pixmap(connection, column);
}

void SdlSurfaceEarlyRead::Start(SDL_Window* window, SDL_Surface* surface) {
  SDL_SysWMinfo info;
  if (display_ != nullptr || surface == nullptr || !NativeWindowOn(window, SDL_SYSWM_X11, &info)) return;
  const int id = SharedSegmentAt(surface->pixels);
  if (id < 0) return;  // drawn through the connection: nothing of the server's to fault in
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return;

  display_ = display;
  // Refusals of xcb's requests on Xlib's connection reach Xlib's handler too.
  saved_error_handler = XSetErrorHandler(IgnoreError);
  // The server's own view of the surface, named by the segment's id: the server shares one
  // mapping among all clients that attach the same segment, SDL's attachment and this one.
  xcb_connection_t* connection = XGetXCBConnection(display);
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  xcb_shm_attach(connection, segment, static_cast<std::uint32_t>(id), 1);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const auto x_window = static_cast<xcb_window_t>(info.info.x11.window);
  xcb_create_gc(connection, gc, x_window, 0, nullptr);
  RequestReadOfEveryPage(connection, x_window, gc, attributes.depth, segment, surface->w, surface->h,
                         surface->format->BytesPerPixel);
  xcb_free_gc(connection, gc);
  xcb_shm_detach(connection, segment);  // SDL's attachment keeps the server's mapping
  xcb_flush(connection);
}

void SdlSurfaceEarlyRead::Finish() {
  if (display_ == nullptr) return;
  XSync(display_, False);  // any refusal arrives, and is ignored, before the handler goes back
  XSetErrorHandler(saved_error_handler);
  display_ = nullptr;
}

}  // namespace tovan
