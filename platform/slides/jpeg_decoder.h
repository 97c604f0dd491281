#pragma once
// The picture decoder: baseline JPEG in, the picture's colour planes out, as JFIF stores them.
//
// A picture is kept as planar YCbCr 4:2:0, full range (JFIF's own definition): the luma
// plane, then the blue-difference and the red-difference planes at half the width and half
// the height. The slides are stored that way, so decoding them stops before colour
// conversion, and a slide takes 1.5 bytes a pixel in memory instead of 4; its colours are
// converted only as it is drawn. For `rows` rows, the layout is SDL's SDL_PIXELFORMAT_IYUV
// with a pitch of LumaStride(width).

#include <cstddef>
#include <cstdint>

#include "platform/status.h"

namespace tovan {

// Bytes a row of the luma plane takes: the decoder writes whole blocks of 16 pixels. A
// colour plane's row takes half as many.
constexpr int LumaStride(int width) { return (width + 15) / 16 * 16; }

// The layout of the top `rows` rows, luma rows `luma_stride` bytes long: bytes of one colour
// plane, and where each colour plane starts, counted from the first luma byte.
constexpr std::size_t ColourPlaneBytes(int luma_stride, int rows) {
  return static_cast<std::size_t>(luma_stride / 2) * static_cast<std::size_t>((rows + 1) / 2);
}
constexpr std::size_t BluePlaneOffset(int luma_stride, int rows) {
  return static_cast<std::size_t>(luma_stride) * static_cast<std::size_t>(rows);
}
constexpr std::size_t RedPlaneOffset(int luma_stride, int rows) {
  return BluePlaneOffset(luma_stride, rows) + ColourPlaneBytes(luma_stride, rows);
}

// A picture decoded into memory of its owner's: its top `height` rows of `width` pixels, in
// the layout above, luma rows `stride` bytes long.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  int stride = 0;
  const std::uint8_t* planes = nullptr;  // the first luma byte
};

// Bytes that the top `rows` rows of a `width`-pixel-wide picture take, all three planes.
constexpr std::size_t PlanarBytes(int width, int rows) {
  return RedPlaneOffset(LumaStride(width), rows) + ColourPlaneBytes(LumaStride(width), rows);
}

// Decodes the JPEG in bytes[0 .. size), which must be `width` x `height` pixels, and keeps
// its top `kept_rows` rows in `out` (PlanarBytes(width, kept_rows) bytes). The whole picture
// is decoded either way, so damage anywhere in it is found. A picture whose colour planes
// are not halved both ways (4:4:4, 4:2:2 ...) has its colour planes averaged down to 4:2:0;
// a grey one gets neutral colour planes. A picture of another size, a damaged one, one the
// decoder only warns about (a cut-off file), or one stored in neither YCbCr nor grey (JFIF
// allows no other) is an error, and `out` is then undefined. Safe to call from several
// threads at once.
Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height, int kept_rows,
                  std::uint8_t* out);

// The same, keeping the whole picture.
inline Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height, std::uint8_t* out) {
  return DecodeJpeg(bytes, size, width, height, height, out);
}

}  // namespace tovan
