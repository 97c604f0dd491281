#pragma once
// The picture decoder: baseline JPEG in, 32-bit pixels out.

#include <cstddef>
#include <cstdint>

#include "app/platform.h"

namespace tovan {

// Decodes the JPEG in bytes[0 .. size), which must be `width` x `height` pixels, and keeps
// its top-left `kept_width` x `kept_height` in `out`: 4 bytes a pixel (B, G, R, unused; the
// layout of SDL_PIXELFORMAT_XRGB8888 on a little-endian machine), rows `kept_width` * 4
// bytes apart. The whole picture is decoded either way, so damage anywhere in it is found.
// A picture of another size, a damaged one, or one the decoder only warns about (a cut-off
// file) is an error, and `out` is then undefined. Safe to call from several threads at once.
Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height,
                  int kept_width, int kept_height, std::uint8_t* out);

// The same, keeping the whole picture.
inline Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height,
                         std::uint8_t* out) {
  return DecodeJpeg(bytes, size, width, height, width, height, out);
}

}  // namespace tovan
