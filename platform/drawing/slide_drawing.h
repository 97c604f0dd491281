#pragma once
// A kept slide drawn into the window's surface: its colour planes converted to the surface's
// pixels as they are copied.

#include <cstdint>
#include <vector>

#include "platform/slides/jpeg_decoder.h"

struct SDL_Surface;

namespace tovan {

class SlideDrawer {
 public:
  // Sets SDL's colour conversion to the one the slides need, full-range YCbCr as JFIF
  // defines it, for the whole program. Converts with AVX2 where the processor has it and the
  // surface is XRGB8888 (as X11's are), unless told to leave all of it to SDL.
  explicit SlideDrawer(bool use_avx2 = true);

  // Draws `slide` (as kept by the slide store: platform/slides/jpeg_decoder.h) unscaled, its top-left on
  // the surface's top-left. Of a surface larger than the slide, the rest stays as it was; a
  // smaller surface shows the slide's top-left part.
  Status Draw(const DecodedPicture& slide, SDL_Surface* surface);

 private:
  Status DrawLastColumns(const DecodedPicture& slide, int first, int end, int rows, SDL_Surface* surface);

  bool use_avx2_;
  // Kept from one drawing to the next: a surface's worth of fresh memory would cost page faults.
  std::vector<std::uint8_t> strip_planes_;
  std::vector<std::uint32_t> strip_pixels_;
};

}  // namespace tovan
