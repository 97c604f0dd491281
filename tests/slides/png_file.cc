/*
 * Turns the bytes of a PNG file into plain rows of pixels, reporting problems as test failures.
 * ReadPng walks the chunks, takes the format from IHDR, gathers the IDAT data, inflates it in one
 * go and then undoes the row filters from top to bottom. It returns early, without pixels, when
 * the signature, format or inflated size is wrong.
 */
#include "tests/slides/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tovan::render::testing {
namespace {

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t i) {
  // Widening before the shift keeps a high first byte out of the sign bit of int.
  return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 | std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties must resolve in the order a, b, c, or the result departs from what the encoder predicted.
  // For a = 10, b = 20, c = 15, p is 15, so c wins.
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

PngPixels ReadPng(const std::vector<unsigned char>& b) {
  PngPixels png;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return png;
  }
  std::vector<unsigned char> packed;
  bool ended = false;
  for (std::size_t i = 8; i + 12 <= b.size() && !ended;) {
    std::uint32_t length = U32(b, i);
    if (i + 12 + length > b.size()) break;
    std::string type(b.begin() + i + 4, b.begin() + i + 8);
    // The CRC covers the four type bytes as well as the data, but not the length field.
    EXPECT_EQ(crc32(0, b.data() + i + 4, length + 4), U32(b, i + 8 + length)) << type;
    const unsigned char* data = b.data() + i + 8;
    if (type == "IHDR") {
      png.width = static_cast<int>(U32(b, i + 8));
      png.height = static_cast<int>(U32(b, i + 12));
      png.bit_depth = data[8];
      png.colour_type = data[9];
      EXPECT_EQ(data[12], 0) << "interlaced";
    }
    // One zlib stream may be split over several IDAT chunks, so they are joined before inflating.
    if (type == "IDAT") packed.insert(packed.end(), data, data + length);
    ended = type == "IEND";
    i += 12 + length;
  }
  EXPECT_TRUE(ended) << "no IEND chunk";
  const int channels = png.colour_type == 2 ? 3 : png.colour_type == 6 ? 4 : 0;
  if (png.bit_depth != 8 || channels == 0) {
    ADD_FAILURE() << "not 8-bit RGB or RGBA: depth " << png.bit_depth << ", colour type " << png.colour_type;
    return png;
  }
  const std::size_t stride = static_cast<std::size_t>(png.width) * channels;
  // Each row carries a leading filter byte: 2 x 2 RGBA has a stride of 8 and inflates to 18 bytes.
  std::vector<unsigned char> raw(png.height * (stride + 1));
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, packed.data(), packed.size()) != Z_OK || raw_size != raw.size()) {
    ADD_FAILURE() << "IDAT does not inflate to " << png.width << " x " << png.height << " pixels";
    return png;
  }
  png.channels = channels;
  png.bytes.resize(png.height * stride);
  for (int y = 0; y < png.height; ++y) {
    const unsigned char* in = &raw[y * (stride + 1)];
    std::uint8_t* out = &png.bytes[y * stride];
    // Prediction uses rows already restored, not the filtered input, so rows must be processed in
    // order.
    const std::uint8_t* up = y > 0 ? out - stride : nullptr;
    EXPECT_LE(in[0], 4) << "filter type of row " << y;
    for (std::size_t i = 0; i < stride; ++i) {
      int a = i >= static_cast<std::size_t>(channels) ? out[i - channels] : 0;
      int u = up ? up[i] : 0;
      int c = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
      int predicted[5] = {0, a, u, (a + u) / 2, Paeth(a, u, c)};
      // The sum wraps modulo 256: 250 + 10 gives 4. The % 5 keeps the index in range after a bad
      // filter type has been reported.
      out[i] = static_cast<std::uint8_t>(in[1 + i] + predicted[in[0] % 5]);
    }
  }
  return png;
}

}  // namespace tovan::render::testing
