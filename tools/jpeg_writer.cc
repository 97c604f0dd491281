#include "tools/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace tovan::render {

std::vector<unsigned char> EncodeJpeg(const RgbImage& image, const JpegChoice& choice) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);  // errors here are programming errors: libjpeg exits
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);

  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, choice.quality, TRUE);  // TRUE: baseline tables, 8-bit entries
  // The defaults are already JFIF 1.01 with a YCbCr baseline; they are set here anyway so a
  // different libjpeg cannot change what the player is given.
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
  cinfo.optimize_coding = TRUE;   // per-image Huffman tables: still baseline, just smaller
  cinfo.dct_method = JDCT_ISLOW;  // the exact integer transform, same bytes everywhere
  int h = choice.full_chroma ? 1 : 2;
  cinfo.comp_info[0].h_samp_factor = h;
  cinfo.comp_info[0].v_samp_factor = h;
  for (int c = 1; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }

  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<unsigned char> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

bool EncodeJpegInWindow(const RgbImage& image, const JpegSizeWindow& window, std::vector<unsigned char>* bytes,
                        JpegChoice* choice, std::string* error) {
  for (bool full_chroma : {false, true}) {
    // Size grows with quality, so the best fit is found by bisection on [lo, hi].
    int lo = 1, hi = 100;
    std::vector<unsigned char> best;
    int best_quality = 0;
    while (lo <= hi) {
      int q = (lo + hi) / 2;
      std::vector<unsigned char> candidate = EncodeJpeg(image, {q, full_chroma});
      if (candidate.size() <= window.max_bytes) {
        best = std::move(candidate);
        best_quality = q;
        lo = q + 1;
      } else {
        hi = q - 1;
      }
    }
    if (best_quality > 0 && best.size() >= window.min_bytes) {
      *bytes = std::move(best);
      *choice = {best_quality, full_chroma};
      return true;
    }
    if (best_quality == 0) break;  // too big even at quality 1: more chroma will not help
  }
  *error =
      "no JPEG quality fits " + std::to_string(window.min_bytes) + ".." + std::to_string(window.max_bytes) + " bytes";
  return false;
}

}  // namespace tovan::render
