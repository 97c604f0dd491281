/*
 * Builds a whole PNG in memory and writes it in one go. Pixels are reordered to RGB, filtered row
 * by row and compressed, then wrapped in chunks in the order header, data, end. The target is
 * opened only after compression succeeds, so a failure there leaves an existing file alone.
 */
#include "harness/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace e2e {
namespace {

// Most significant byte first: 800 becomes 00 00 03 20.
void PutBigEndian(std::vector<std::uint8_t>* out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>* out, const char type[4], const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, without type or CRC.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // An offset, not a pointer, since the inserts below may reallocate the buffer.
  const std::size_t type_at = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  const uLong crc = crc32(0, out->data() + type_at, static_cast<uInt>(4 + data.size()));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string* err) {
  // Each row: filter type 1 ("Sub", each byte minus the one a pixel to its left), which
  // shrinks the large flat areas of a slide to almost nothing.
  constexpr int kChannels = 3;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + image.width * kChannels));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(1);
    // Starts from zero on each row, so the first pixel is stored as it is.
    std::uint8_t left[kChannels] = {0, 0, 0};
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = image.Pixel(x, y);
      const std::uint8_t rgb[kChannels] = {pixel[2], pixel[1], pixel[0]};
      for (int c = 0; c < kChannels; ++c) {
        // Wraps modulo 256, which a decoder undoes: 10 after 250 is stored as 16, and 250 + 16
        // wraps back to 10.
        raw.push_back(static_cast<std::uint8_t>(rgb[c] - left[c]));
        left[c] = rgb[c];
      }
    }
  }
  // Passed in as the buffer's capacity, the worst case, and changed by compress2() to the length
  // really used.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    *err = "cannot compress the picture";
    return false;
  }
  // Without this the unused tail would end up inside IDAT.
  packed.resize(packed_size);

  std::vector<std::uint8_t> header;
  PutBigEndian(&header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(&header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters, no interlace

  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> file(signature, signature + sizeof signature);
  PutChunk(&file, "IHDR", header);
  PutChunk(&file, "IDAT", packed);
  PutChunk(&file, "IEND", {});

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open also leaves the stream in a failed state, so it is caught here too.
  if (!out) {
    *err = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace e2e
