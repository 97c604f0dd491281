#pragma once
// The slides' colour conversion with AVX2 instructions, where the processor has them: faster
// than SDL's, which has only SSE2 (bench/README.md), and exact to a level of JFIF's formula
// against SDL's two.

#include <cstdint>

#include "platform/slides/jpeg_decoder.h"

namespace tovan {

// Whether this processor (and this build) can run ConvertSlideAvx2.
bool CanConvertSlideAvx2();

// The top `rows` rows, `width` pixels each (at least 32), of `slide` (as kept by the slide
// store: platform/slides/jpeg_decoder.h) converted as JFIF defines it into `surface`, rows `pitch` bytes
// apart, 4 bytes a pixel: B, G, R, 0 (SDL_PIXELFORMAT_XRGB8888).
void ConvertSlideAvx2(const DecodedPicture& slide, int width, int rows, std::uint8_t* surface, int pitch);

// The same for row `row` alone, into `out`.
void ConvertSlideRowAvx2(const DecodedPicture& slide, int row, int width, std::uint32_t* out);

}  // namespace tovan
