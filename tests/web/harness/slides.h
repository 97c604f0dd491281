#pragma once
// The show's slides as the page should show them (the slide area shows each slide's top-left
// 1018 x 736 pixels), and which of them a capture of the slide area shows.

#include <string>
#include <vector>

#include "harness/image.h"

namespace web {

// Results of Identify() besides a slot 0 .. 23 (slot 0 is slide 1).
inline constexpr int kBlank = -1;    // all but black: no slide, before the first one or after the end
inline constexpr int kUnknown = -2;  // no slide clearly

inline constexpr int kAreaWidth = 1018;
inline constexpr int kAreaHeight = 736;
inline constexpr int kSlides = 24;

// Slot arithmetic of the show: `slot` wrapped into 0 .. 23.
int Slot(int slot);

class Slides {
 public:
  // The JPEG files 01.jpg .. 24.jpg of `folder`, decoded (DecodeJfif). Throws where one cannot
  // be read.
  explicit Slides(const std::string& folder);

  // The slide area as slot `slot` should show it: 1018 x 736.
  const Image& area(int slot) const { return areas_[slot]; }

  // The slot whose slide `shot` (1018 x 736, the slide area at its own size) shows: the one
  // it matches on a grid of samples where every other slide differs from it in many. Small
  // differences of rounding, or of scaling the area down and back, do not count.
  int Identify(const Image& shot) const;

 private:
  std::vector<Image> areas_;
};

}  // namespace web
