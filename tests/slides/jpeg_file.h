#pragma once
// Reading slide files back for the tests: the JPEG markers as written, and the pixels as a
// decoder sees them.

#include <cstdint>
#include <string>
#include <vector>

namespace tovan::render::testing {

std::vector<unsigned char> ReadBytes(const std::string& path);

// What the marker segments of a JPEG file declare, parsed without libjpeg so that the test
// sees exactly the bytes on disk.
struct JpegMarkers {
  bool starts_with_soi = false;
  bool has_jfif = false;
  int jfif_major = 0, jfif_minor = 0;
  int density_unit = -1, x_density = 0, y_density = 0;
  std::vector<int> frame_markers;  // every SOFn marker met, e.g. 0xC0 for baseline
  int precision = 0, width = 0, height = 0, components = 0;
  std::vector<int> component_ids;
  bool reached_scan = false;
};

JpegMarkers ParseMarkers(const std::vector<unsigned char>& bytes);

// Adds a test failure for each way the markers differ from a slide's format: baseline JFIF
// 1.01 at 96 x 96 dots per inch, 8-bit Y, Cb, Cr, 1024 x 768, through to the scan.
void ExpectSlideFormat(const JpegMarkers& markers);

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Decodes with libjpeg into RGB; an empty result (width 0) on failure.
Pixels DecodeJpeg(const std::vector<unsigned char>& bytes);

// Mean absolute difference per channel over the top-left w x h pixels.
double MeanAbsoluteDifference(const Pixels& a, const Pixels& b, int w, int h);

}  // namespace tovan::render::testing
