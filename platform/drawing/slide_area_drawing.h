#pragma once
// The slide area drawn into the window's surface, whatever the surface's size: fitted to it
// (platform/geometry/slide_area_fit.h), the slide unscaled where the area is at its own size and
// scaled otherwise, the rest of the surface black.

#include <memory>

#include "platform/drawing/slide_drawing.h"
#include "platform/drawing/slide_scaling_avx2.h"
#include "platform/geometry/slide_area_fit.h"
#include "platform/status.h"

struct SDL_Surface;

namespace tovan {

class SlideAreaDrawer {
 public:
  // Scales with AVX2 where the processor has it and the surface is XRGB8888 (as X11's are),
  // unless told to leave all of it to SDL: SDL stretches bilinearly, or by repeating pixels
  // at a whole scale, a slide it converted at its own size.
  explicit SlideAreaDrawer(bool use_avx2 = true);
  ~SlideAreaDrawer();
  SlideAreaDrawer(const SlideAreaDrawer&) = delete;
  SlideAreaDrawer& operator=(const SlideAreaDrawer&) = delete;

  // Draws `slide` (as kept by the slide store), or nothing (the area blank) where it is null,
  // into the slide area fitted to `surface`; the rest of the surface is black.
  Status Draw(const DecodedPicture* slide, SDL_Surface* surface);

  // The slide area as last drawn; before the first drawing, at its own size.
  const DrawnSlideArea& area() const { return area_; }

 private:
  Status DrawScaled(const DecodedPicture& slide, SDL_Surface* surface);
  Status StretchWithSdl(const DecodedPicture& slide, SDL_Surface* surface);

  bool use_avx2_;
  SlideDrawer unscaled_;
  DrawnSlideArea area_;
  std::unique_ptr<SlideScalerAvx2> scaler_;  // for the area's size as last drawn
  // SDL's way: the slide converted at its own size, and stretched where the surface is of
  // another format. Kept from one drawing to the next.
  SDL_Surface* converted_ = nullptr;
  SDL_Surface* stretched_ = nullptr;
};

}  // namespace tovan
