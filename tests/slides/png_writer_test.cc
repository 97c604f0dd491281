#include "tools/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

namespace tovan::render {
namespace {

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t i) {
  return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 | std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A small independent PNG reader for 8-bit RGB: checks the signature and every chunk's CRC,
// inflates IDAT and undoes the five row filters. Fails the test on anything malformed.
RgbImage ReadPng(const std::vector<unsigned char>& b) {
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(b.size() > 8 && std::equal(signature, signature + 8, b.begin()));
  int width = 0, height = 0;
  std::vector<unsigned char> packed;
  bool ended = false;
  for (std::size_t i = 8; i + 12 <= b.size() && !ended;) {
    std::uint32_t length = U32(b, i);
    std::string type(b.begin() + i + 4, b.begin() + i + 8);
    EXPECT_EQ(crc32(0, b.data() + i + 4, length + 4), U32(b, i + 8 + length)) << type;
    const unsigned char* data = b.data() + i + 8;
    if (type == "IHDR") {
      width = static_cast<int>(U32(b, i + 8));
      height = static_cast<int>(U32(b, i + 12));
      EXPECT_EQ(data[8], 8);  // bit depth
      EXPECT_EQ(data[9], 2);  // RGB
    }
    if (type == "IDAT") packed.insert(packed.end(), data, data + length);
    ended = type == "IEND";
    i += 12 + length;
  }
  EXPECT_TRUE(ended);
  const int stride = width * 3;
  std::vector<unsigned char> raw(static_cast<std::size_t>(height) * (stride + 1));
  uLongf raw_size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &raw_size, packed.data(), packed.size()), Z_OK);
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = &raw[static_cast<std::size_t>(y) * (stride + 1)];
    std::uint8_t* out = image.row(y);
    const std::uint8_t* up = y > 0 ? image.row(y - 1) : nullptr;
    for (int i = 0; i < stride; ++i) {
      int a = i >= 3 ? out[i - 3] : 0, u = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
      int predicted[5] = {0, a, u, (a + u) / 2, Paeth(a, u, c)};
      EXPECT_LE(in[0], 4);
      out[i] = static_cast<std::uint8_t>(in[1 + i] + predicted[in[0] % 5]);
    }
  }
  return image;
}

TEST(PngWriter, ReadsBackPixelForPixel) {
  // Gradients, hard edges and noise, so that rows choose different filters.
  RgbImage image(37, 23);
  unsigned seed = 12345;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      seed = seed * 1103515245 + 12345;
      std::uint8_t* p = image.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y < 10 ? y * 11 : (seed >> 16));
      p[2] = static_cast<std::uint8_t>((x / 5 + y / 4) % 2 ? 250 : 3);
    }
  }
  RgbImage back = ReadPng(EncodePng(image));
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  EXPECT_EQ(back.rgb, image.rgb);
}

}  // namespace
}  // namespace tovan::render
