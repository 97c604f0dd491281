#include "harness/slides.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace web {
namespace {

constexpr int kGrid = 2;            // every other pixel each way: some 187,000 samples
constexpr int kDifferent = 40;      // a channel this far off is another picture, not rounding
constexpr int kMostOffForAMatch = 400;  // samples: scaled edges at most
constexpr int kMargin = 400;        // samples by which the runner-up must be further off

// Samples of `image` off from `reference` by more than kDifferent in some channel.
int SamplesOff(const Image& image, const Image& reference) {
  int off = 0;
  for (int y = 0; y < kAreaHeight; y += kGrid) {
    for (int x = 0; x < kAreaWidth; x += kGrid) {
      const std::uint8_t* a = image.Pixel(x, y);
      const std::uint8_t* b = reference.Pixel(x, y);
      off += std::abs(a[0] - b[0]) > kDifferent || std::abs(a[1] - b[1]) > kDifferent ||
             std::abs(a[2] - b[2]) > kDifferent;
    }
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
}

int Slides::Identify(const Image& shot) const {
  if (shot.width != kAreaWidth || shot.height != kAreaHeight) return kUnknown;
  if (std::all_of(shot.rgb.begin(), shot.rgb.end(), [](std::uint8_t c) { return c < 16; })) return kBlank;
  int best = kUnknown, best_off = 1 << 30, runner_up_off = 1 << 30;
  for (int slot = 0; slot < kSlides; ++slot) {
    const int off = SamplesOff(shot, areas_[slot]);
    if (off < best_off) {
      runner_up_off = best_off;
      best_off = off;
      best = slot;
    } else {
      runner_up_off = std::min(runner_up_off, off);
    }
  }
  return best_off <= kMostOffForAMatch && runner_up_off >= best_off + kMargin ? best : kUnknown;
}

}  // namespace web
