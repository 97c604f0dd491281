#pragma once
// The X server's first read of SDL's frame of the window, done early. Used where the window's
// frame is SDL's, not the program's own (x11_frame.h, which reads its frame early itself).
//
// SDL hands the window's frame to the X server as a System V shared memory segment. The
// server's first drawing from it then faults in every page of its own view of the frame, one
// by one (the kernel maps no neighbouring pages around a fault in such a segment): about
// 10 ms on a 2-core virtual machine, after the window is mapped, while the user waits for
// slide 1, and some 37 ms at twice the layout's scale. Having the server read the frame once
// while the slides are still decoding moves that work to where it overlaps with other work:
// slide 1 appears about 3 ms sooner (2.8 to 3.6 ms, medians of runs paired with a build
// without it). Nothing is drawn, and nothing changes on screen.

#include <cstdint>

struct SDL_Window;
struct SDL_Surface;
struct _XDisplay;  // Xlib's Display
struct xcb_connection_t;

namespace tovan {

// Asks the server to read every page of `segment`, a frame of `width` x `height` pixels of
// `bytes_per_pixel` attached to it, and returns without waiting: one column of the frame into
// a pixmap of one column, every page's worth of pixels, with `gc` (made for `drawable`, of
// `depth`). Each frame reads itself early this way: SDL's (FrameWarmUp) and the program's
// own (x11_frame.h).
void RequestReadOfEveryPage(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, int depth,
                            std::uint32_t segment, int width, int height, int bytes_per_pixel);

// Where `address` lies in a System V shared memory segment mapped into this process: the
// segment's id; otherwise -1.
int SharedSegmentAt(const void* address);

class FrameWarmUp {
 public:
  FrameWarmUp() = default;
  FrameWarmUp(const FrameWarmUp&) = delete;
  FrameWarmUp& operator=(const FrameWarmUp&) = delete;
  ~FrameWarmUp() { Finish(); }

  // Asks the X server to read every page of `frame`, the window's surface, and returns
  // without waiting. Does nothing where the window is not on an X server or its frame is not
  // shared memory. The program must make no other X requests until Finish.
  void Start(SDL_Window* window, SDL_Surface* frame);

  // Waits for the server to be done; a request it refused is of no consequence.
  void Finish();

 private:
  _XDisplay* display_ = nullptr;  // while started
};

}  // namespace tovan
