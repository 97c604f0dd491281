#pragma once
// A kept slide drawn at another size with AVX2, where the processor has it, into surfaces of
// SDL_PIXELFORMAT_XRGB8888. Each slide row needed is converted once at its own size and
// stretched across; the rows are then stretched down. A whole scale s repeats each pixel s
// times across and each row s times down: every slide pixel an s x s block, exact. Any other
// scale is bilinear, with weights in 15 bits. At twice the size it costs about what copying
// the surface costs, so the scaled window keeps the show's pace.

#include <cstdint>
#include <vector>

#include "platform/slides/jpeg_decoder.h"

namespace tovan {

class SlideScalerAvx2 {
 public:
  // For the top-left `source_width` x `source_rows` pixels of a slide, drawn as `width` x
  // `rows` device pixels (each at least 1).
  SlideScalerAvx2(int source_width, int source_rows, int width, int rows);

  // Draws `slide` (as kept by the slide store: platform/slides/jpeg_decoder.h; at least as large as
  // the part named above) into `surface`, rows `pitch` bytes apart, 4 bytes a pixel: B, G, R, 0.
  // Writes exactly `width` x `rows` pixels at its top-left.
  void Draw(const DecodedPicture& slide, std::uint8_t* surface, int pitch);

  int width() const { return width_; }
  int rows() const { return rows_; }
  int source_width() const { return source_width_; }
  int source_rows() const { return source_rows_; }

  // Eight device pixels of a row stretched across: where they come from in the slide row, and
  // how much of each one's right-hand neighbour they take.
  struct Group {
    std::int32_t from[8];                            // the slide pixel at or left of each; less `base` where permuted
    std::int32_t base;                               // added to `from` when the eight lie within eight slide pixels
    std::int16_t low_weights[16], high_weights[16];  // per channel, in AVX2's unpacking order
  };
  // A device row stretched down: the slide row at or above it, and the next row's share.
  struct RowPick {
    int from;
    std::int16_t weight;
  };

 private:
  const std::uint32_t* ScaledRow(const DecodedPicture& slide, int source_row);  // converted, stretched across

  int source_width_, source_rows_, width_, rows_;
  int whole_scale_ = 0;   // s, or 0 where the scale is not the same whole number both ways
  bool permuted_ = true;  // every group within eight slide pixels (any stretch, no shrink)
  std::vector<Group> groups_;
  std::vector<RowPick> row_picks_;
  std::vector<std::uint32_t> converted_;  // one slide row, at its own size, padded
  std::vector<std::uint32_t> scaled_[2];  // two slide rows stretched across
  int scaled_from_[2] = {-1, -1};         // which slide row each holds
};

}  // namespace tovan
