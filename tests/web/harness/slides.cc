#include "harness/slides.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace web {
namespace {

constexpr int kGrid = 2;        // every other pixel each way
constexpr int kDifferent = 40;  // a channel this far off is another picture, not rounding

// Samples of row `y` of `a` and of `b` (each an image whose row 0 is the area's row
// `a_top`, `b_top`) off by more than kDifferent in some channel.
int RowOff(const Image& a, int a_top, const Image& b, int b_top, int y) {
  int off = 0;
  const std::uint8_t* p = a.Pixel(0, y - a_top);
  const std::uint8_t* q = b.Pixel(0, y - b_top);
  for (int x = 0; x < kAreaWidth; x += kGrid, p += 3 * kGrid, q += 3 * kGrid) {
    off += std::abs(p[0] - q[0]) > kDifferent || std::abs(p[1] - q[1]) > kDifferent ||
           std::abs(p[2] - q[2]) > kDifferent;
  }
  return off;
}

}  // namespace

int Slot(int slot) { return ((slot % kSlides) + kSlides) % kSlides; }

Slides::Slides(const std::string& folder) {
  for (int slot = 0; slot < kSlides; ++slot) {
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.jpg", slot + 1);
    const Image slide = DecodeJfif(folder + name);
    if (slide.width < kAreaWidth || slide.height < kAreaHeight) {
      throw std::runtime_error("cannot read the slide " + folder + name);
    }
    Image area(kAreaWidth, kAreaHeight);
    for (int y = 0; y < kAreaHeight; ++y) std::copy_n(slide.Pixel(0, y), kAreaWidth * 3, area.Pixel(0, y));
    areas_.push_back(std::move(area));
  }
  // For each pair of slides, the samples off in each sampled row; then the band whose closest
  // pair is furthest apart.
  std::vector<std::vector<int>> pairs;
  for (int a = 0; a < kSlides; ++a) {
    for (int b = a + 1; b < kSlides; ++b) {
      std::vector<int> rows(kAreaHeight, 0);
      for (int y = 0; y < kAreaHeight; y += kGrid) rows[y] = RowOff(areas_[a], 0, areas_[b], 0, y);
      pairs.push_back(std::move(rows));
    }
  }
  fewest_between_slides_ = -1;
  for (int top = 0; top + kBandRows <= kAreaHeight; top += kGrid) {
    int closest = 1 << 30;
    for (const std::vector<int>& rows : pairs) {
      int off = 0;
      for (int y = top; y < top + kBandRows; y += kGrid) off += rows[y];
      closest = std::min(closest, off);
    }
    if (closest > fewest_between_slides_) {
      fewest_between_slides_ = closest;
      band_top_ = top;
    }
  }
  if (fewest_between_slides_ < 40) throw std::runtime_error("no band of rows tells every two slides apart");
}

int Slides::Identify(const Image& band) const {
  if (band.width != kAreaWidth || band.height != kBandRows) return kUnknown;
  if (std::all_of(band.rgb.begin(), band.rgb.end(), [](std::uint8_t c) { return c < 16; })) return kBlank;
  int best = kUnknown, best_off = 1 << 30, runner_up_off = 1 << 30;
  for (int slot = 0; slot < kSlides; ++slot) {
    int off = 0;
    for (int y = band_top_; y < band_top_ + kBandRows; y += kGrid) off += RowOff(band, band_top_, areas_[slot], 0, y);
    if (off < best_off) {
      runner_up_off = best_off;
      best_off = off;
      best = slot;
    } else {
      runner_up_off = std::min(runner_up_off, off);
    }
  }
  // Nearer to one slide than a quarter of the way to the two closest, and the runner-up at
  // least half of that further.
  const bool clear = best_off <= fewest_between_slides_ / 4 && runner_up_off >= best_off + fewest_between_slides_ / 2;
  return clear ? best : kUnknown;
}

int Slides::IdentifyArea(const Image& area) const {
  if (area.width != kAreaWidth || area.height != kAreaHeight) return kUnknown;
  Image band(kAreaWidth, kBandRows);
  std::copy_n(area.Pixel(0, band_top_), static_cast<std::size_t>(kAreaWidth) * kBandRows * 3, band.rgb.begin());
  return Identify(band);
}

}  // namespace web
