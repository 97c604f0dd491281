#pragma once
// The pace the pointer sets, as the rows judge it: the count a place of the slide area sets
// and the pace a run of sightings shows.

#include <algorithm>
#include <chrono>
#include <vector>

#include "description/window_description.h"
#include "harness/slide_watcher.h"
#include "reference_slides.h"

namespace e2e {

// The pace the pointer sets at pixel (x, y) of the slide area: k = X * 30 * Y in the area's
// user scale, the number of counting steps (microseconds) in each cycle.
inline double CountAt(int x, int y) {
  const double user_x = tovan::kScaleWidth * x / tovan::kPicture1Width;
  const double user_y = tovan::kScaleHeight * y / tovan::kPicture1Height;
  return user_x * 30 * user_y;
}

// Near the bottom-right corner, a few pixels in from the edge the window manager may still
// be settling: k is about 12,500, so a cycle lasts 12.5 ms at least and the show cannot pass
// more than 80 slides a second there.
inline constexpr int kBottomRightX = 1010;
inline constexpr int kBottomRightY = 728;
inline double MostSlidesPerSecondBottomRight() { return 1e6 / CountAt(kBottomRightX, kBottomRightY); }

// Slides passed per second of a forward run, from its sightings. Captures that missed 24
// slides or more between them see fewer, never more: a lower bound.
inline double SlidesPerSecond(const std::vector<Sighting>& seen) {
  int passed = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (seen[i].slide >= 0 && seen[i - 1].slide >= 0) passed += Slot(seen[i].slide - seen[i - 1].slide);
  }
  const double seconds = std::chrono::duration<double>(seen.back().time - seen.front().time).count();
  return seconds > 0 ? passed / seconds : 0;
}

// Where the pointer rests over the slide area, a compositor that draws it into what it shows
// (sway headless) has its picture there in every capture: the rows that compare whole
// pictures leave out this many pixels of the area around where it rests, most of them right
// of it and below (a pointer's picture lies mostly there).
inline constexpr int kPointerPicture = 40;

// Makes the pointer's part of `image` (`scale` device pixels a pixel of the area; the pointer
// at (x, y) of the area) black, so that two pictures compare without it.
inline void LeaveOutPointer(Image* image, int x, int y, int scale) {
  const int top = std::max(0, (y - kPointerPicture / 4) * scale), left = std::max(0, (x - kPointerPicture / 4) * scale);
  for (int row = top; row < std::min(image->height, (y + kPointerPicture) * scale); ++row) {
    for (int column = left; column < std::min(image->width, (x + kPointerPicture) * scale); ++column) {
      std::fill_n(image->Pixel(column, row), 4, 0);
    }
  }
}

}  // namespace e2e
