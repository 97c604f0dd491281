// png_pixels <in.png> <out>: the pixels of an 8-bit RGBA PNG (non-interlaced, as the renderer
// writes the icons), row after row, 4 bytes a pixel in the order R, G, B, A, and nothing else.
// The build uses it to embed the window's icon in the player, which then needs no PNG decoder
// of its own.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "png_pixels: %s\n", message.c_str());
  std::exit(1);
}

// Each byte is widened to unsigned 32 bits before shifting, so a top byte of 0x80 or more cannot
// run into an int's sign bit. Bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Picks whichever of left (a), above (b) and above-left (c) lies nearest to a + b - c. Ties go to
// a, then b, and the encoder must break them the same way. With a = 10, b = 20, c = 12 the
// estimate is 18, the distances are 8, 2 and 6, and b wins.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) Fail("usage: png_pixels <in.png> <out>");
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) {
    Fail(std::string(argv[1]) + " is no PNG file");
  }

  std::uint32_t width = 0, height = 0;
  std::vector<unsigned char> compressed;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes beyond
  // the data. The walk starts after the 8-byte signature.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(&png[at]);
    if (at + 12 + length > png.size()) Fail("a chunk runs past the end of the file");
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const unsigned char* data = &png[at + 8];
    if (type == "IHDR") {
      width = BigEndian(data);
      height = BigEndian(data + 4);
      // Bit depth 8, colour type 6 (RGBA), no interlacing.
      if (data[8] != 8 || data[9] != 6 || data[12] != 0) Fail("only 8-bit RGBA without interlacing is read");
    } else if (type == "IDAT") {
      // The IDAT chunks together hold one zlib stream, cut at arbitrary points, so they are joined
      // in file order before inflating.
      compressed.insert(compressed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // Zero also catches a file without an IHDR chunk. The upper limit keeps each pixel buffer to
  // about 4 MB.
  if (width == 0 || height == 0 || width > 1024 || height > 1024) Fail("no size, or an unlikely one, for an icon");

  const std::size_t row = std::size_t{width} * 4;
  // Every row carries its filter number in one extra byte at the front: 16 pixels take 65 bytes.
  std::vector<unsigned char> filtered((row + 1) * height);
  uLongf filtered_size = filtered.size();
  if (uncompress(filtered.data(), &filtered_size, compressed.data(), compressed.size()) != Z_OK ||
      filtered_size != filtered.size()) {
    Fail("the pixel data does not inflate to the picture's size");
  }
  std::vector<unsigned char> pixels(row * height);
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char filter = filtered[y * (row + 1)];
    const unsigned char* source = &filtered[y * (row + 1) + 1];
    unsigned char* out = &pixels[y * row];
    // Prediction uses bytes already rebuilt in `pixels`, not the filtered ones, so rows must go
    // top down and bytes left to right.
    const unsigned char* up = y > 0 ? out - row : nullptr;
    for (std::size_t x = 0; x < row; ++x) {
      // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
      // picture count as 0.
      const int a = x >= 4 ? out[x - 4] : 0;
      const int b = up != nullptr ? up[x] : 0;
      const int c = x >= 4 && up != nullptr ? up[x - 4] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = Paeth(a, b, c);
          break;
        default:
          Fail("unknown row filter " + std::to_string(filter));
      }
      // The sum wraps modulo 256, undoing the encoder's wrapped subtraction: 250 + 10 gives 4.
      out[x] = static_cast<unsigned char>(source[x] + predicted);
    }
  }
  std::ofstream(argv[2], std::ios::binary)
      .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}
