#pragma once
// The slides' colour conversion with AVX2 instructions, where the processor has them: about a
// third faster than SDL's, which has only SSE2 (0.13 against 0.20 ms for a frame), and exact
// to a level of JFIF's formula against SDL's two.

#include <cstdint>

#include "platform/platform.h"

namespace tovan {

// Whether this processor (and this build) can run ConvertSlideAvx2.
bool CanConvertSlideAvx2();

// The top `rows` rows, `width` pixels each (at least 32), of `slide` (as kept by the slide
// store: platform/jpeg_decoder.h) converted as JFIF defines it into `frame`, rows `pitch` bytes
// apart, 4 bytes a pixel: B, G, R, 0 (SDL_PIXELFORMAT_XRGB8888).
void ConvertSlideAvx2(const Picture& slide, int width, int rows, std::uint8_t* frame, int pitch);

// The same for row `row` alone, into `out`.
void ConvertSlideRowAvx2(const Picture& slide, int row, int width, std::uint32_t* out);

}  // namespace tovan
