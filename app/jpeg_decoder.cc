#include "app/jpeg_decoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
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

}  // namespace

Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height,
                  int kept_width, int kept_height, std::uint8_t* out) {
  if (kept_width < 0 || kept_width > width || kept_height < 0 || kept_height > height) {
    return Status::Error("cannot keep more of a picture than it has");
  }
  // Everything that lives across the longjmp is made before setjmp and has nothing to undo.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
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
    std::snprintf(errors.message, sizeof errors.message, "it is %u x %u pixels, not %d x %d",
                  decoder.image_width, decoder.image_height, width, height);
    jpeg_destroy_decompress(&decoder);
    return Status::Error(errors.message);
  }
  decoder.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&decoder);
  const std::size_t kept_row_bytes = static_cast<std::size_t>(kept_width) * 4;
  for (int y = 0; y < height; ++y) {
    // One row at a time into a row of its own: the decoder writes whole rows, which are
    // wider than the rows kept.
    JSAMPROW target = row.data();
    jpeg_read_scanlines(&decoder, &target, 1);
    if (y < kept_height) std::memcpy(out + kept_row_bytes * y, row.data(), kept_row_bytes);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return Status::Ok();
}

}  // namespace tovan
