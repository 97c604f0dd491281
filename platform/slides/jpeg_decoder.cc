#include "platform/slides/jpeg_decoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <string>
#include <vector>

namespace tovan {
namespace {

// libjpeg reports errors by calling back; this one leaves the decode by longjmp with the
// message. Warnings count as errors: a cut-off file only warns, and would show half a slide.
struct ErrorManager {
  jpeg_error_mgr manager;  // first, so that the decoder's pointer to it is a pointer to this
  std::jmp_buf failed;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr decoder) {
  auto* errors = reinterpret_cast<ErrorManager*>(decoder->err);
  errors->manager.format_message(decoder, errors->message);
  std::longjmp(errors->failed, 1);
}

void Warn(j_common_ptr decoder, int level) {
  if (level < 0) Fail(decoder);  // level -1 is a warning; the others are trace messages
}

// Where the kept rows of each plane go.
struct Planes {
  std::uint8_t* luma;
  std::uint8_t* blue;  // blue difference, Cb
  std::uint8_t* red;   // red difference, Cr
  std::size_t luma_stride, colour_stride;
  int luma_rows, colour_rows;
};

Planes PlanesIn(std::uint8_t* out, int width, int kept_rows) {
  Planes planes;
  planes.luma_stride = static_cast<std::size_t>(LumaStride(width));
  planes.colour_stride = planes.luma_stride / 2;
  planes.luma_rows = kept_rows;
  planes.colour_rows = (kept_rows + 1) / 2;
  planes.luma = out;
  planes.blue = out + BluePlaneOffset(LumaStride(width), kept_rows);
  planes.red = out + RedPlaneOffset(LumaStride(width), kept_rows);
  return planes;
}

// The slides' own form: three components, the colour ones sampled once for each 2 x 2 pixels.
bool StoredAsKept(const jpeg_decompress_struct& decoder) {
  const jpeg_component_info* c = decoder.comp_info;
  return decoder.jpeg_color_space == JCS_YCbCr && decoder.num_components == 3 && c[0].h_samp_factor == 2 &&
         c[0].v_samp_factor == 2 && c[1].h_samp_factor == 1 && c[1].v_samp_factor == 1 && c[2].h_samp_factor == 1 &&
         c[2].v_samp_factor == 1;
}

// One band of blocks a call: 16 luma rows and 8 rows of each colour plane.
constexpr int kBandRows = 16;

// Scratch rows for whatever is decoded but not kept: a band of each plane, or two rows of
// interleaved samples.
std::size_t ScratchBytes(int width) {
  const auto stride = static_cast<std::size_t>(LumaStride(width));
  return std::max(stride * kBandRows * 3 / 2, static_cast<std::size_t>(width) * 3 * 2);
}

// The planes as stored, from the decoder into `planes` with nothing done to them.
void ReadPlanes(jpeg_decompress_struct* decoder, const Planes& planes, std::uint8_t* unkept) {
  std::uint8_t* unkept_colour = unkept + planes.luma_stride * kBandRows;
  while (decoder->output_scanline < decoder->output_height) {
    const int first = static_cast<int>(decoder->output_scanline);
    JSAMPROW luma[kBandRows], blue[kBandRows / 2], red[kBandRows / 2];
    for (int i = 0; i < kBandRows; ++i) {
      const int row = first + i;
      luma[i] = row < planes.luma_rows ? planes.luma + planes.luma_stride * row : unkept + planes.luma_stride * i;
    }
    for (int i = 0; i < kBandRows / 2; ++i) {
      const int row = first / 2 + i;
      const bool kept = row < planes.colour_rows;
      blue[i] = kept ? planes.blue + planes.colour_stride * row : unkept_colour + planes.colour_stride * i;
      red[i] =
          kept ? planes.red + planes.colour_stride * row : unkept_colour + planes.colour_stride * (i + kBandRows / 2);
    }
    JSAMPARRAY band[3] = {luma, blue, red};
    jpeg_read_raw_data(decoder, band, kBandRows);
  }
}

// Any other YCbCr or grey picture: read a pair of full-size rows at a time, keep their luma,
// and average their colour over each 2 x 2 pixels (fewer at an odd right or bottom edge).
void ReadRowsHalvingColour(jpeg_decompress_struct* decoder, const Planes& planes, int width,
                           std::uint8_t* pair_of_rows) {
  const int components = decoder->output_components;  // 3: Y, Cb, Cr; 1: grey
  const std::size_t row_bytes = static_cast<std::size_t>(width) * components;
  while (decoder->output_scanline < decoder->output_height) {
    const int first = static_cast<int>(decoder->output_scanline);
    JSAMPROW rows[2] = {pair_of_rows, pair_of_rows + row_bytes};
    int read = 0;
    while (read < 2 && decoder->output_scanline < decoder->output_height) {
      read += static_cast<int>(jpeg_read_scanlines(decoder, rows + read, static_cast<JDIMENSION>(2 - read)));
    }
    for (int r = 0; r < read && first + r < planes.luma_rows; ++r) {
      std::uint8_t* luma = planes.luma + planes.luma_stride * (first + r);
      for (int x = 0; x < width; ++x) luma[x] = rows[r][x * components];
    }
    const int colour_row = first / 2;
    if (colour_row >= planes.colour_rows) continue;
    std::uint8_t* blue = planes.blue + planes.colour_stride * colour_row;
    std::uint8_t* red = planes.red + planes.colour_stride * colour_row;
    for (int x = 0; 2 * x < width; ++x) {
      if (components == 1) {
        blue[x] = red[x] = 128;  // no colour
        continue;
      }
      int blue_sum = 0, red_sum = 0, samples = 0;
      for (int r = 0; r < read; ++r) {
        for (int column = 2 * x; column < std::min(2 * x + 2, width); ++column) {
          blue_sum += rows[r][column * 3 + 1];
          red_sum += rows[r][column * 3 + 2];
          ++samples;
        }
      }
      blue[x] = static_cast<std::uint8_t>((blue_sum + samples / 2) / samples);
      red[x] = static_cast<std::uint8_t>((red_sum + samples / 2) / samples);
    }
  }
}

}  // namespace

Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height, int kept_rows,
                  std::uint8_t* out) {
  if (width <= 0 || height <= 0) return Status::Error("a picture has at least one pixel");
  if (kept_rows < 0 || kept_rows > height) return Status::Error("cannot keep more of a picture than it has");
  // Everything that lives across the longjmp is made before setjmp and has nothing to undo.
  std::vector<std::uint8_t> scratch(ScratchBytes(width));
  jpeg_decompress_struct decoder;
  ErrorManager errors;
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Fail;
  errors.manager.emit_message = Warn;
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&decoder);
    return Status::Error(errors.message);
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&decoder, TRUE);
  if (decoder.image_width != static_cast<JDIMENSION>(width) ||
      decoder.image_height != static_cast<JDIMENSION>(height)) {
    std::snprintf(errors.message, sizeof errors.message, "it is %u x %u pixels, not %d x %d", decoder.image_width,
                  decoder.image_height, width, height);
    jpeg_destroy_decompress(&decoder);
    return Status::Error(errors.message);
  }
  const Planes planes = PlanesIn(out, width, kept_rows);
  if (StoredAsKept(decoder)) {
    decoder.raw_data_out = TRUE;
    jpeg_start_decompress(&decoder);
    ReadPlanes(&decoder, planes, scratch.data());
  } else if (decoder.jpeg_color_space == JCS_YCbCr || decoder.jpeg_color_space == JCS_GRAYSCALE) {
    decoder.out_color_space = decoder.jpeg_color_space;  // the samples as stored, only made full size
    decoder.do_fancy_upsampling = FALSE;                 // each stored sample as it is: the average does the rest
    jpeg_start_decompress(&decoder);
    ReadRowsHalvingColour(&decoder, planes, width, scratch.data());
  } else {
    jpeg_destroy_decompress(&decoder);
    return Status::Error("its colours are stored in neither YCbCr nor grey");
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return Status::Ok();
}

}  // namespace tovan
