/*
 * Reads files whole, parses JPEG marker segments by hand, and decodes JPEG pixels through libjpeg,
 * so tests can check the declared format and the picture separately. ParseMarkers fills a
 * JpegMarkers that ExpectSlideFormat compares with fixed values. DecodeJpeg gives a Pixels buffer
 * that MeanAbsoluteDifference can compare with another.
 */
#include "tests/slides/jpeg_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <gtest/gtest.h>

namespace tovan::render::testing {

// A file that cannot be opened yields an empty vector, not an error; the parsers then find no
// signature.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectSlideFormat(const JpegMarkers& m) {
  EXPECT_TRUE(m.starts_with_soi);
  EXPECT_TRUE(m.has_jfif);
  EXPECT_EQ(m.jfif_major, 1);
  EXPECT_EQ(m.jfif_minor, 1);
  EXPECT_EQ(m.density_unit, 1) << "dots per inch";
  EXPECT_EQ(m.x_density, 96);
  EXPECT_EQ(m.y_density, 96);
  // Comparing the whole list also rejects a second frame header ahead of the scan.
  EXPECT_EQ(m.frame_markers, std::vector<int>{0xC0}) << "only a baseline frame";
  EXPECT_EQ(m.precision, 8);
  EXPECT_EQ(m.width, 1024);
  EXPECT_EQ(m.height, 768);
  EXPECT_EQ(m.components, 3);
  EXPECT_EQ(m.component_ids, (std::vector<int>{1, 2, 3})) << "Y, Cb, Cr";
  EXPECT_TRUE(m.reached_scan);
}

JpegMarkers ParseMarkers(const std::vector<unsigned char>& b) {
  JpegMarkers m;
  auto u16 = [&](std::size_t i) { return b[i] << 8 | b[i + 1]; };
  m.starts_with_soi = b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8;
  if (!m.starts_with_soi) return m;
  std::size_t i = 2;
  while (i + 4 <= b.size() && b[i] == 0xFF) {
    int marker = b[i + 1];
    // The stored length counts its own two bytes but not the marker. With i = 2 and length 16,
    // body is 6 and the next marker is at 6 + 16 - 2 = 20.
    std::size_t length = u16(i + 2);
    std::size_t body = i + 4;
    // A segment running past the end stops the walk, leaving reached_scan false.
    if (body + length - 2 > b.size()) break;
    // Five bytes are compared, so the literal's terminating zero must match too.
    if (marker == 0xE0 && length >= 16 && std::equal(b.begin() + body, b.begin() + body + 5, "JFIF")) {
      m.has_jfif = true;
      m.jfif_major = b[body + 5];
      m.jfif_minor = b[body + 6];
      m.density_unit = b[body + 7];
      m.x_density = u16(body + 8);
      m.y_density = u16(body + 10);
    }
    // C4, C8 and CC lie in the SOF range but do not start a frame.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      m.frame_markers.push_back(marker);
      m.precision = b[body];
      m.height = u16(body + 1);
      m.width = u16(body + 3);
      m.components = b[body + 5];
      // Each component entry takes three bytes with its id first, so the ids sit at body + 6, + 9,
      // + 12.
      for (int c = 0; c < m.components; ++c) m.component_ids.push_back(b[body + 6 + 3 * c]);
    }
    if (marker == 0xDA) {
      m.reached_scan = true;
      break;
    }
    i = body + length - 2;
  }
  return m;
}

namespace {

// The manager must stay the first member: Escape casts libjpeg's pointer to it back to the whole
// trap.
struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

void Escape(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->escape, 1); }

}  // namespace

Pixels DecodeJpeg(const std::vector<unsigned char>& bytes) {
  Pixels out;
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.manager);
  // libjpeg's default error_exit ends the process; this one jumps back to the setjmp below, which
  // must be armed before any libjpeg call that can fail.
  trap.manager.error_exit = Escape;
  if (setjmp(trap.escape)) {
    jpeg_destroy_decompress(&cinfo);
    return {};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &out.rgb[static_cast<std::size_t>(cinfo.output_scanline) * out.width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return out;
}

// The w x h area must be non-empty and lie inside both pictures, whose widths may differ. Channel
// differences of 3, 0 and 0 over one pixel give 1.
double MeanAbsoluteDifference(const Pixels& a, const Pixels& b, int w, int h) {
  long long sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) sum += std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
    }
  }
  return static_cast<double>(sum) / (3.0 * w * h);
}

}  // namespace tovan::render::testing
