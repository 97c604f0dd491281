#pragma once
// The show's slides as the page should show them (the slide area shows each slide's top-left
// 1018 x 736 pixels), and which of them a capture of the slide area shows.
//
// Only a band of rows is compared: the band that tells the slides apart best, chosen from
// the slides themselves. A browser captures a band several times faster than the whole area,
// and a fast show changes slides every few milliseconds.

#include <string>
#include <vector>

#include "harness/image.h"

namespace web {

// Results of Identify() besides a slot 0 .. 23 (slot 0 is slide 1).
inline constexpr int kBlank = -1;    // all but black: no slide, before the first one
inline constexpr int kUnknown = -2;  // no slide clearly

inline constexpr int kAreaWidth = 1018;
inline constexpr int kAreaHeight = 736;
inline constexpr int kSlides = 24;
inline constexpr int kBandRows = 96;

// Slot arithmetic of the show: `slot` wrapped into 0 .. 23.
int Slot(int slot);

class Slides {
 public:
  // The JPEG files 01.jpg .. 24.jpg of `folder`, decoded (DecodeJfif). Throws where one cannot
  // be read.
  explicit Slides(const std::string& folder);

  // The slide area as slot `slot` should show it: 1018 x 736.
  const Image& area(int slot) const { return areas_[slot]; }

  // The first of the kBandRows rows of the slide area that Identify compares.
  int band_top() const { return band_top_; }

  // The slot whose slide `band` (1018 x kBandRows: those rows of the slide area, at its own
  // size) shows: the one it matches on a grid of samples where every other slide differs from
  // it in many. Differences of rounding, or of scaling the area down and back, do not count.
  int Identify(const Image& band) const;
  // The same for a capture of the whole slide area, 1018 x 736.
  int IdentifyArea(const Image& area) const;

 private:
  std::vector<Image> areas_;
  int band_top_ = 0;
  int fewest_between_slides_ = 0;  // samples off between the two closest slides in the band
};

}  // namespace web
