#pragma once
// Tells which slide is on the screen by comparing a capture with the decoded slides on a
// grid of sample points. It assumes nothing about the pictures but that they differ: the
// nearest slide by mean absolute difference wins, and only when it is clearly nearer than
// the runner-up, so a picture between two slides is reported as such, never as a guess.
//
// Only a band of rows is compared: the band that tells the slides apart best, chosen from
// the slides themselves. Capturing a band instead of the whole area is several times faster,
// and a fast show changes slides every millisecond or two.

#include <vector>

#include "harness/image.h"
#include "harness/screen_rect.h"

namespace e2e {

// Results of Identify() besides a slide index 0 .. count-1.
inline constexpr int kBlank = -1;    // an all-black area: the window before its first slide
inline constexpr int kUnknown = -2;  // no picture is clearly the nearest
inline constexpr int kGone = -3;     // nothing to compare: the window could not be captured

class SlideMatcher {
 public:
  // `references`: the slides as decoded, in order, each at least `width` x `height`; only
  // their top-left `width` x `height`, the part a window of that size shows, is compared.
  SlideMatcher(const std::vector<Image>& references, int width, int height);

  // The part of the window to capture, in window pixels: full width, a band of rows.
  const ScreenRect& region() const { return region_; }

  // The index of the slide `shot` (a capture of region()) shows, kBlank, or kUnknown.
  int Identify(const Image& shot) const;

  // The smallest distance, over region(), between two references or a reference and the
  // blank window (mean absolute difference per channel, 0 .. 255): how well the slides can
  // be told apart at all.
  double smallest_distance() const { return smallest_distance_; }

 private:
  // The grid samples of rows top .. top + rows - 1 of the area, from `image`, whose row 0
  // is row `image_top` of the area.
  std::vector<unsigned char> Samples(const Image& image, int image_top, int top, int rows) const;
  void ChooseRegion(const std::vector<std::vector<unsigned char>>& full);

  int width_;
  int height_;
  ScreenRect region_;
  double smallest_distance_ = 0;
  std::vector<std::vector<unsigned char>> references_;  // region samples; the last is blank's
};

}  // namespace e2e
