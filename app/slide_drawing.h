#pragma once
// A kept slide drawn into the window's frame: its colour planes converted to the frame's
// pixels as they are copied.

#include "app/platform.h"

struct SDL_Surface;

namespace tovan {

// Sets the colour conversion the slides need: full-range YCbCr, as JFIF defines it. Once,
// before the first DrawSlide; it holds for the whole program.
void UseSlideColours();

// Draws `slide` (as kept by the slide store: app/jpeg_decoder.h) unscaled, its top-left on
// the frame's top-left. Of a frame larger than the slide, the rest stays as it was; a
// smaller frame shows the slide's top-left part.
Status DrawSlide(const Picture& slide, SDL_Surface* frame);

}  // namespace tovan
