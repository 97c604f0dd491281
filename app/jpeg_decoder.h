#pragma once
// The picture decoder: baseline JPEG in, 32-bit pixels out.

#include <cstddef>
#include <cstdint>

#include "app/platform.h"

namespace tovan {

// Decodes the JPEG in bytes[0 .. size) into `out`: `width` x `height` pixels of 4 bytes each
// (B, G, R, unused; the layout of SDL_PIXELFORMAT_XRGB8888 on a little-endian machine), rows
// `width` * 4 bytes apart. A picture of any other size, a damaged one, or one the decoder
// only warns about is an error, and `out` is then undefined. Safe to call from several
// threads at once.
Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height,
                  std::uint8_t* out);

}  // namespace tovan
