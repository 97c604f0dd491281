#pragma once
// All slides small on one page, in show order, for the README.

#include <vector>

#include "tools/image.h"

namespace tovan::render {

struct SheetLayout {
  int columns = 4;
  int shrink = 6;  // each slide's size is divided by this
  int gap = 4;     // black pixels between and around the thumbnails
};

// Slides must all be the same size; they are laid out left to right, then top to bottom.
RgbImage ContactSheet(const std::vector<RgbImage>& slides, const SheetLayout& layout);

}  // namespace tovan::render
