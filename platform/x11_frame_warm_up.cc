#include "platform/x11_frame_warm_up.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace tovan {
namespace {

// One warm-up at a time: Xlib's error handler is the whole program's anyway.
// The server's own view of the frame, named by the segment's id: the server shares one
// mapping among all clients that attach the same segment, SDL's attachment and this one.
XShmSegmentInfo segment;
int (*saved_error_handler)(Display*, XErrorEvent*) = nullptr;

// The warm-up is a hint: a request the server refuses must not end the program, as Xlib's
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

void FrameWarmUp::Start(SDL_Window* window, SDL_Surface* frame) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (display_ != nullptr || frame == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  const int id = SharedSegmentAt(frame->pixels);
  if (id < 0) return;  // drawn through the connection: nothing of the server's to fault in
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return;

  display_ = display;
  saved_error_handler = XSetErrorHandler(IgnoreError);
  segment.shmid = id;
  segment.shmaddr = static_cast<char*>(frame->pixels);
  segment.readOnly = True;
  XShmAttach(display, &segment);
  // One column of the frame into a pixmap of one column: its rows are closer together than a
  // page, so the server reads every page once. A wider frame takes a column every page.
  XImage* image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                                  ZPixmap, segment.shmaddr, &segment, static_cast<unsigned>(frame->w),
                                  static_cast<unsigned>(frame->h));
  if (image != nullptr) {
    const Pixmap column = XCreatePixmap(display, info.info.x11.window, 1, static_cast<unsigned>(frame->h),
                                        static_cast<unsigned>(attributes.depth));
    const GC gc = XCreateGC(display, column, 0, nullptr);
    const int pixels_a_page = static_cast<int>(sysconf(_SC_PAGESIZE)) / frame->format->BytesPerPixel;
    for (int x = frame->w - 1; x >= 0; x -= pixels_a_page) {
      XShmPutImage(display, column, gc, image, x, 0, 0, 0, 1, static_cast<unsigned>(frame->h), False);
    }
    XFreeGC(display, gc);
    XFreePixmap(display, column);
    XFree(image);  // the structure only: its pixels are the frame
  }
  XShmDetach(display, &segment);  // SDL's attachment keeps the server's mapping
  XFlush(display);
}

void FrameWarmUp::Finish() {
  if (display_ == nullptr) return;
  XSync(display_, False);  // any refusal arrives, and is ignored, before the handler goes back
  XSetErrorHandler(saved_error_handler);
  display_ = nullptr;
}

}  // namespace tovan
