/*
 * Copies a rectangle of a window or of the root window into an Image. Both public captures pass
 * their drawable to one routine, which fetches the pixels, repacks them and checks the screen's
 * format. The callback from WindowCapture holds the display and window by handle, so the
 * connection must stay open while it is used.
 */
#include "harness/capture.h"

#include <X11/Xutil.h>

#include <cstring>

#include "harness/x_errors.h"

namespace e2e {
namespace {

bool Capture(Display* display, Drawable drawable, int x, int y, int width, int height, Image* image) {
  // An X error, as for a window just unmapped, would otherwise reach Xlib's default handler, which
  // ends the process.
  XErrorTrap trap(display);
  XImage* shot = XGetImage(display, drawable, x, y, width, height, AllPlanes, ZPixmap);
  if (trap.Failed() || shot == nullptr) {
    if (shot != nullptr) XDestroyImage(shot);
    return false;
  }
  *image = Image(width, height);
  const bool plain_bgrx = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xff0000 &&
                          shot->green_mask == 0xff00 && shot->blue_mask == 0xff;
  for (int row = 0; row < height; ++row) {
    if (plain_bgrx) {
      // Row by row, since bytes_per_line may include padding that the packed Image lacks.
      std::memcpy(image->Pixel(0, row), shot->data + static_cast<long>(row) * shot->bytes_per_line,
                  static_cast<std::size_t>(width) * 4);
      continue;
    }
    for (int column = 0; column < width; ++column) {
      const unsigned long value = XGetPixel(shot, column, row);
      std::uint8_t* pixel = image->Pixel(column, row);
      pixel[0] = static_cast<std::uint8_t>(value & shot->blue_mask);
      pixel[1] = static_cast<std::uint8_t>((value & shot->green_mask) >> 8);
      pixel[2] = static_cast<std::uint8_t>((value & shot->red_mask) >> 16);
      pixel[3] = 0;
    }
  }
  // Read before the image is freed. On false here *image has already been overwritten, unlike
  // after a failed request.
  const bool true_colour = shot->depth == 24 && shot->red_mask == 0xff0000;
  XDestroyImage(shot);
  return true_colour;
}

}  // namespace

bool CaptureWindow(Display* display, Window window, const ScreenRect& area, Image* image) {
  return Capture(display, window, area.x, area.y, area.width, area.height, image);
}

bool CaptureScreen(Display* display, const ScreenRect& area, Image* image) {
  return Capture(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, image);
}

CaptureFunction WindowCapture(Display* display, Window window) {
  return
      [display, window](const ScreenRect& area, Image* image) { return CaptureWindow(display, window, area, image); };
}

}  // namespace e2e
