/*
 * Shrinks each slide and copies it row by row into a grid of equal cells, sized from the first
 * slide, so the list must not be empty.
 */
#include "tools/contact_sheet.h"

#include <algorithm>

namespace tovan::render {

RgbImage ContactSheet(const std::vector<RgbImage>& slides, const SheetLayout& layout) {
  const int w = slides.front().width / layout.shrink, h = slides.front().height / layout.shrink;
  // Rounds up so that a part-filled last row gets its height: 9 slides in 4 columns give 12 / 4 =
  // 3.
  const int rows = (static_cast<int>(slides.size()) + layout.columns - 1) / layout.columns;
  RgbImage sheet(layout.gap + layout.columns * (w + layout.gap), layout.gap + rows * (h + layout.gap));
  for (std::size_t i = 0; i < slides.size(); ++i) {
    RgbImage thumb = Shrink(slides[i], layout.shrink);
    int x0 = layout.gap + static_cast<int>(i % layout.columns) * (w + layout.gap);
    int y0 = layout.gap + static_cast<int>(i / layout.columns) * (h + layout.gap);
    for (int y = 0; y < h; ++y) {
      std::copy(thumb.row(y), thumb.row(y) + 3 * w, sheet.row(y0 + y) + 3 * x0);
    }
  }
  return sheet;
}

}  // namespace tovan::render
