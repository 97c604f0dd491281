#pragma once
// Pixels as the tests compare them: R, G, B, 3 bytes a pixel, rows packed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace web {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}

  std::uint8_t* Pixel(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
  const std::uint8_t* Pixel(int x, int y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
};

// A PNG file's bytes as pixels (any PNG: its alpha, if any, dropped); an empty image where the
// bytes are no PNG.
Image DecodePng(const std::string& bytes);

// A JPEG file as JFIF defines its pixels, worked out here on its own: the samples as stored,
// each colour sample covering the pixels it was taken from (no smoothing between them), turned
// into R, G, B by JFIF's formula and rounded. An empty image where the file cannot be read.
Image DecodeJfif(const std::string& path);

}  // namespace web
