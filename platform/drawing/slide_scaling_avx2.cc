/*
 * Enlarges or shrinks a slide by tables worked out once and used again for each drawing of the
 * same sizes. The constructor fixes where each device column and row comes from and with what
 * weight. Draw then converts slide rows one at a time through ConvertSlideRowAvx2, stretches them
 * across with Stretch and joins neighbouring rows with BlendRows. Between device rows it keeps the
 * last two stretched rows, which relies on going down the slide in order.
 */
#include "platform/drawing/slide_scaling_avx2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/drawing/slide_colours_avx2.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TOVAN_AVX2 1
#endif

namespace tovan {
namespace {

// Bilinear weights in 15 bits: AVX2 multiplies a difference by one and rounds in one step.
constexpr double kWeightOne = 32768;

std::int16_t Weight(double fraction) {
  // Capped because a fraction just under 1 rounds to 32768, which would wrap to -32768 in 16 bits.
  // A fraction of 0.5 gives 16384.
  return static_cast<std::int16_t>(std::min(32767L, std::lround(fraction * kWeightOne)));
}

// Where device pixel `at` of `drawn` comes from among `source` pixels, centres matched: the
// pixel at or before it and the next one's share. Edges repeat their pixel.
void SourceOf(int at, int drawn, int source, int* from, double* fraction) {
  // Two pixels drawn as three: device pixel 0 falls at -0.17 and takes pixel 0 alone, pixel 1 at
  // 0.5 takes half of each, pixel 2 at 1.17 takes pixel 1 alone. A fraction above 0 thus always
  // has a next pixel within the source.
  const double position = (at + 0.5) * source / drawn - 0.5;
  if (position <= 0) {
    *from = 0;
    *fraction = 0;
  } else if (position >= source - 1) {
    *from = source - 1;
    *fraction = 0;
  } else {
    *from = static_cast<int>(position);
    *fraction = position - *from;
  }
}

}  // namespace

SlideScalerAvx2::SlideScalerAvx2(int source_width, int source_rows, int width, int rows)
    : source_width_(source_width), source_rows_(source_rows), width_(width), rows_(rows) {
  const int s = width / source_width;
  // Both directions must agree on s, since Draw's repeating path uses the one number for columns
  // and rows.
  if (s >= 1 && width == s * source_width && rows == s * source_rows) whole_scale_ = s;

  groups_.resize(static_cast<std::size_t>((width + 7) / 8));
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    Group& group = groups_[g];
    for (int i = 0; i < 8; ++i) {
      // Lanes past the width repeat the last column, so a short last group still points inside the
      // slide row.
      const int x = std::min(static_cast<int>(g) * 8 + i, width - 1);
      int from = 0;
      double fraction = 0;
      if (whole_scale_ > 0) {
        from = x / whole_scale_;
      } else {
        SourceOf(x, width, source_width, &from, &fraction);
      }
      group.from[i] = from;
      // Unpacking to 16 bits takes pixels 0, 1 | 4, 5 into the low half and 2, 3 | 6, 7 into
      // the high one, four channels each.
      std::int16_t* weights = (i & 2) == 0 ? group.low_weights : group.high_weights;
      // Pixel 6, for example, goes to the high weights at slot 2, entries 8 to 11.
      const int slot = (i & 1) + (i >= 4 ? 2 : 0);
      std::fill_n(weights + slot * 4, 4, Weight(fraction));
    }
    group.base = group.from[0];
    // Sources never decrease along a group, so the last one gives its span. One group that spans
    // more than eight pixels switches the whole row to gathering.
    if (group.from[7] - group.base > 7) permuted_ = false;
  }
  // Only after every group is seen: gathering needs the positions from the row's start, the
  // permute needs them from the group's base.
  if (permuted_) {
    for (Group& group : groups_) {
      for (std::int32_t& from : group.from) from -= group.base;
    }
  }

  row_picks_.resize(static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    double fraction = 0;
    if (whole_scale_ > 0) {
      row_picks_[y].from = y / whole_scale_;
    } else {
      SourceOf(y, rows, source_rows, &row_picks_[y].from, &fraction);
    }
    row_picks_[y].weight = Weight(fraction);
  }
  // Eight pixels of padding after each row: loads of eight from the last group's base, and
  // of the neighbours one further.
  converted_.assign(static_cast<std::size_t>(source_width) + 16, 0);
  // Rounded up to whole groups, so that BlendRows can load eight pixels even at the row's end.
  for (std::vector<std::uint32_t>& row : scaled_) row.assign(groups_.size() * 8, 0);
}

#if defined(TOVAN_AVX2)

namespace {

// a + (b - a) * weight / 32768 for each channel, weights in 16 bits per channel.
__attribute__((target("avx2"))) inline __m256i Blend(__m256i a, __m256i b, __m256i low_weights, __m256i high_weights) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a_low = _mm256_unpacklo_epi8(a, zero), a_high = _mm256_unpackhi_epi8(a, zero);
  const __m256i b_low = _mm256_unpacklo_epi8(b, zero), b_high = _mm256_unpackhi_epi8(b, zero);
  // With a = 100, b = 200 and weight 16384, the product rounds to 50 and the result is 150.
  // Differences stay within -255 to 255, so 16 bits hold them.
  const __m256i low = _mm256_add_epi16(a_low, _mm256_mulhrs_epi16(_mm256_sub_epi16(b_low, a_low), low_weights));
  const __m256i high = _mm256_add_epi16(a_high, _mm256_mulhrs_epi16(_mm256_sub_epi16(b_high, a_high), high_weights));
  return _mm256_packus_epi16(low, high);
}

// Eight pixels to out[0 .. count), count 1 .. 8: the last group of a surface's row may be short.
__attribute__((target("avx2"))) inline void Store(std::uint32_t* out, __m256i pixels, int count) {
  if (count >= 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    return;
  }
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // A count of 3 writes lanes 0 to 2 and leaves the memory after them untouched.
  _mm256_maskstore_epi32(reinterpret_cast<int*>(out), _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes), pixels);
}

__attribute__((target("avx2"))) void Stretch(const std::vector<SlideScalerAvx2::Group>& groups, bool permuted,
                                             bool nearest, const std::uint32_t* row, std::uint32_t* out, int count) {
  const auto* pixels = reinterpret_cast<const int*>(row);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const SlideScalerAvx2::Group& group = groups[g];
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.from));
    __m256i left, right;
    if (permuted) {
      left = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + group.base)), from);
      right = nearest ? left
                      : _mm256_permutevar8x32_epi32(
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + group.base + 1)), from);
    } else {  // shrinking: the eight come from further apart
      left = _mm256_i32gather_epi32(pixels, from, 4);
      // At the last slide pixel this reads one past the row, into the padding; the weight there is
      // 0, so the value read has no effect.
      right = nearest ? left : _mm256_i32gather_epi32(pixels + 1, from, 4);
    }
    const __m256i result =
        nearest ? left
                : Blend(left, right, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.low_weights)),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.high_weights)));
    // A width of 20 makes three groups, with 20, 12 and 4 pixels left to store.
    Store(out + g * 8, result, count - static_cast<int>(g) * 8);
  }
}

__attribute__((target("avx2"))) void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower,
                                               std::int16_t weight, std::uint32_t* out, int count) {
  const __m256i weights = _mm256_set1_epi16(weight);
  for (int x = 0; x < count; x += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + x));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + x));
    Store(out + x, weight == 0 ? a : Blend(a, b, weights, weights), count - x);
  }
}

}  // namespace

const std::uint32_t* SlideScalerAvx2::ScaledRow(const DecodedPicture& slide, int source_row) {
  for (int i = 0; i < 2; ++i) {
    if (scaled_from_[i] == source_row) return scaled_[i].data();
  }
  // Rows are taken top to bottom: the one not kept is the older one.
  const int i = scaled_from_[0] < scaled_from_[1] ? 0 : 1;
  // The conversion needs at least 32 pixels; SlideAreaDrawer sends narrower slides to SDL.
  ConvertSlideRowAvx2(slide, source_row, source_width_, converted_.data());
  Stretch(groups_, permuted_, false, converted_.data(), scaled_[i].data(), width_);
  scaled_from_[i] = source_row;
  return scaled_[i].data();
}

void SlideScalerAvx2::Draw(const DecodedPicture& slide, std::uint8_t* surface, int pitch) {
  const auto row_bytes = static_cast<std::size_t>(width_) * 4;
  if (whole_scale_ > 0) {
    for (int y = 0; y < source_rows_; ++y) {
      std::uint8_t* first = surface + static_cast<std::ptrdiff_t>(pitch) * y * whole_scale_;
      ConvertSlideRowAvx2(slide, y, source_width_, converted_.data());
      Stretch(groups_, permuted_, true, converted_.data(), reinterpret_cast<std::uint32_t*>(first), width_);
      // Copies only the drawn width, so whatever lies beyond it in the surface's rows stays as it
      // was.
      for (int copy = 1; copy < whole_scale_; ++copy)
        std::memcpy(first + static_cast<std::ptrdiff_t>(pitch) * copy, first, row_bytes);
    }
    return;
  }
  // Kept rows are known by number alone: without this, a new slide could show rows of the one
  // before.
  scaled_from_[0] = scaled_from_[1] = -1;  // another slide, perhaps
  for (int y = 0; y < rows_; ++y) {
    const RowPick pick = row_picks_[y];
    const std::uint32_t* upper = ScaledRow(slide, pick.from);
    // Weight 0 also covers the bottom edge, where the next row would lie outside the source.
    // Otherwise the second call replaces the older row, never the one `upper` points to.
    const std::uint32_t* lower = pick.weight == 0 ? upper : ScaledRow(slide, pick.from + 1);
    BlendRows(upper, lower, pick.weight,
              reinterpret_cast<std::uint32_t*>(surface + static_cast<std::ptrdiff_t>(pitch) * y), width_);
  }
}

#else

const std::uint32_t* SlideScalerAvx2::ScaledRow(const DecodedPicture&, int) { return nullptr; }

// Draws nothing: CanConvertSlideAvx2 is false in such a build, so SlideAreaDrawer stretches with
// SDL instead.
void SlideScalerAvx2::Draw(const DecodedPicture&, std::uint8_t*, int) {}

#endif

}  // namespace tovan
