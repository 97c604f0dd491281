#include "tools/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/slides/png_file.h"

namespace tovan::render {
namespace {

using testing::PngPixels;
using testing::ReadPng;

// Gradients, hard edges and noise (and, with a fourth channel, alpha from clear to opaque),
// so that rows choose different filters and each filter must find the right neighbour.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
  std::vector<std::uint8_t> bytes;
  unsigned seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245 + 12345;
      bytes.push_back(static_cast<std::uint8_t>(x * 7));
      bytes.push_back(static_cast<std::uint8_t>(y < 10 ? y * 11 : (seed >> 16)));
      bytes.push_back(static_cast<std::uint8_t>((x / 5 + y / 4) % 2 ? 250 : 3));
      if (channels == 4) bytes.push_back(static_cast<std::uint8_t>(x < 4 ? 0 : (x * 31 + y * 5)));
    }
  }
  return bytes;
}

TEST(PngWriter, ReadsBackPixelForPixel) {
  struct Case {
    const char* name;
    int channels;
    int colour_type;  // what IHDR must declare
  };
  const Case cases[] = {
      {"RGB (the contact sheet)", 3, 2},
      {"RGBA (the icons)", 4, 6},
  };
  constexpr int kWidth = 37, kHeight = 23;
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pixels = Pattern(kWidth, kHeight, c.channels);
    std::vector<unsigned char> file;
    if (c.channels == 3) {
      RgbImage image(kWidth, kHeight);
      image.rgb = pixels;
      file = EncodePng(image);
    } else {
      RgbaImage image(kWidth, kHeight);
      image.rgba = pixels;
      file = EncodePng(image);
    }
    PngPixels back = ReadPng(file);
    EXPECT_EQ(back.width, kWidth) << c.name;
    EXPECT_EQ(back.height, kHeight) << c.name;
    EXPECT_EQ(back.bit_depth, 8) << c.name;
    EXPECT_EQ(back.colour_type, c.colour_type) << c.name;
    EXPECT_EQ(back.bytes, pixels) << c.name;
  }
}

}  // namespace
}  // namespace tovan::render
