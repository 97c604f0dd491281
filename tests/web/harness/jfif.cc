/*
 * Turns PNG bytes and JPEG files into images whose channels come blue first. PNG decoding is left
 * whole to libpng's simplified interface. For JPEG, libjpeg hands over the stored luma and colour
 * samples and the conversion to colours is done here, one row at a time. PNG bytes that libpng
 * rejects, or a JPEG file that cannot be opened, give an empty image.
 */
#include "harness/jfif.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace web {

e2e::Image DecodePng(const std::string& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
  png.format = PNG_FORMAT_BGRA;
  e2e::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 means packed rows to libpng, so it writes width * height * 4 bytes here.
  if (!png_image_finish_read(&png, nullptr, image.bgrx.data(), 0, nullptr)) return {};
  return image;
}

e2e::Image DecodeJfif(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  jpeg_decompress_struct decoder;
  jpeg_error_mgr errors;
  decoder.err = jpeg_std_error(&errors);  // a damaged slide ends the test program, with libjpeg's word
  jpeg_create_decompress(&decoder);
  jpeg_stdio_src(&decoder, file);
  jpeg_read_header(&decoder, TRUE);
  // These two settings must stand after jpeg_read_header, which sets the defaults, and before
  // jpeg_start_decompress, which acts on them.
  decoder.out_color_space = JCS_YCbCr;  // the samples, not libjpeg's colours
  decoder.do_fancy_upsampling = FALSE;  // each colour sample repeated over its pixels
  jpeg_start_decompress(&decoder);
  e2e::Image image(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
  const auto channel = [](double value) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, 255));
  };
  while (decoder.output_scanline < decoder.output_height) {
    const int y = static_cast<int>(decoder.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&decoder, rows, 1);
    for (int x = 0; x < image.width; ++x) {
      // Colour samples are stored with 128 as no colour. With samples 100, 228, 128, blue is 100
      // and red 0, so the pixel gets 277.2 clamped to 255, then 65.59 rounded to 66, then 100.
      const double luma = row[x * 3], blue = row[x * 3 + 1] - 128.0, red = row[x * 3 + 2] - 128.0;
      std::uint8_t* pixel = image.Pixel(x, y);
      pixel[0] = channel(luma + 1.772 * blue);
      pixel[1] = channel(luma - 0.344136 * blue - 0.714136 * red);
      pixel[2] = channel(luma + 1.402 * red);
    }
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  std::fclose(file);
  return image;
}

}  // namespace web
