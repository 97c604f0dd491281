#include "tools/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace tovan::render {
namespace {

void PutU32(std::vector<unsigned char>* out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>* out, const char type[5], const std::vector<unsigned char>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  uLong crc = crc32(0L, out->data() + start, static_cast<uInt>(out->size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// The pixels as PNG sees them: `channels` bytes per pixel (3 RGB, 4 RGBA), rows top down.
struct Rows {
  const std::uint8_t* pixels;
  int width, height, channels;
  const std::uint8_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * width * channels; }
};

// Row y filtered with PNG filter `type` (0 none .. 4 Paeth), the type byte first. Filters
// predict each byte from the same channel of the pixel to the left, above and above-left.
std::vector<unsigned char> Filter(const Rows& image, int y, int type) {
  const int bpp = image.channels, n = image.width * bpp;
  const std::uint8_t* row = image.row(y);
  const std::uint8_t* up = y > 0 ? image.row(y - 1) : nullptr;
  std::vector<unsigned char> out(1 + n);
  out[0] = static_cast<unsigned char>(type);
  for (int i = 0; i < n; ++i) {
    int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0;
    int c = (up && i >= bpp) ? up[i - bpp] : 0;
    int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? Paeth(a, b, c) : 0;
    out[1 + i] = static_cast<unsigned char>(row[i] - predicted);
  }
  return out;
}

// The usual heuristic: per row, the filter whose output, read as signed bytes, sums smallest.
std::vector<unsigned char> FilteredRows(const Rows& image) {
  std::vector<unsigned char> all;
  for (int y = 0; y < image.height; ++y) {
    std::vector<unsigned char> best;
    long best_cost = -1;
    for (int type = 0; type <= 4; ++type) {
      std::vector<unsigned char> candidate = Filter(image, y, type);
      long cost = 0;
      for (std::size_t i = 1; i < candidate.size(); ++i) cost += std::abs(static_cast<signed char>(candidate[i]));
      if (best_cost < 0 || cost < best_cost) {
        best_cost = cost;
        best = std::move(candidate);
      }
    }
    all.insert(all.end(), best.begin(), best.end());
  }
  return all;
}

std::vector<unsigned char> Encode(const Rows& image) {
  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  PutU32(&header, static_cast<std::uint32_t>(image.width));
  PutU32(&header, static_cast<std::uint32_t>(image.height));
  const unsigned char colour_type = image.channels == 4 ? 6 : 2;  // RGBA : RGB
  // 8 bits a channel, deflate, adaptive filtering, no interlacing.
  header.insert(header.end(), {8, colour_type, 0, 0, 0});
  PutChunk(&out, "IHDR", header);

  std::vector<unsigned char> raw = FilteredRows(image);
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packed_size);
  PutChunk(&out, "IDAT", packed);
  PutChunk(&out, "IEND", {});
  return out;
}

}  // namespace

std::vector<unsigned char> EncodePng(const RgbImage& image) {
  return Encode({image.rgb.data(), image.width, image.height, 3});
}

std::vector<unsigned char> EncodePng(const RgbaImage& image) {
  return Encode({image.rgba.data(), image.width, image.height, 4});
}

}  // namespace tovan::render
