#pragma once
// Reading PNG files back for the tests: a small reader of its own, independent of the
// writer, for the 8-bit RGB and RGBA files the renderer writes.

#include <cstdint>
#include <vector>

namespace tovan::render::testing {

struct PngPixels {
  int width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;  // as IHDR declares them: 2 RGB, 6 RGBA
  int channels = 0;                    // 3 or 4; 0 for any other colour type
  std::vector<std::uint8_t> bytes;     // row-major, `channels` bytes per pixel
  const std::uint8_t* at(int x, int y) const { return &bytes[(static_cast<std::size_t>(y) * width + x) * channels]; }
};

// Checks the signature and every chunk's CRC, inflates IDAT and undoes the five row
// filters. Fails the calling test on anything malformed; the pixels are then empty.
PngPixels ReadPng(const std::vector<unsigned char>& bytes);

}  // namespace tovan::render::testing
