#include "platform/drawing/slide_colours_avx2.h"

#include <cstddef>
#include <cstring>

#include "platform/slides/jpeg_decoder.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TOVAN_AVX2 1
#endif

namespace tovan {

#if defined(TOVAN_AVX2)

namespace {

// Two copies of each of the 16 values in `c`, in order: the values for 32 pixels that share
// their colour samples in pairs. AVX2 unpacks within each half of a register, hence the
// permutes.
__attribute__((target("avx2"))) inline void Doubled(__m256i c, __m256i* first16, __m256i* last16) {
  const __m256i low = _mm256_unpacklo_epi16(c, c), high = _mm256_unpackhi_epi16(c, c);
  *first16 = _mm256_permute2x128_si256(low, high, 0x20);
  *last16 = _mm256_permute2x128_si256(low, high, 0x31);
}

// 32 pixels of a row: their 32 luma samples, and 16 samples of each colour plane.
__attribute__((target("avx2"))) inline void Convert32(const std::uint8_t* luma, const std::uint8_t* blue,
                                                      const std::uint8_t* red, std::uint32_t* out) {
  // Colour differences times 4, so that each product keeps 13 bits of the factor:
  // mulhrs(d * 4, f) = d * f / 8192, rounded.
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i cb = _mm256_slli_epi16(
      _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blue))), half), 2);
  const __m256i cr = _mm256_slli_epi16(
      _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(red))), half), 2);
  // 1.402, 0.344136, 0.714136 and 1.772 in 8192ths.
  const __m256i to_red = _mm256_mulhrs_epi16(cr, _mm256_set1_epi16(11485));
  const __m256i to_green = _mm256_add_epi16(_mm256_mulhrs_epi16(cb, _mm256_set1_epi16(-2819)),
                                            _mm256_mulhrs_epi16(cr, _mm256_set1_epi16(-5850)));
  const __m256i to_blue = _mm256_mulhrs_epi16(cb, _mm256_set1_epi16(14516));
  __m256i red0, red1, green0, green1, blue0, blue1;
  Doubled(to_red, &red0, &red1);
  Doubled(to_green, &green0, &green1);
  Doubled(to_blue, &blue0, &blue1);

  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(luma));
  const __m256i y0 = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(y));
  const __m256i y1 = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(y, 1));
  // Clamped to 0 .. 255. Packing works by halves too: pixels 0-7, 16-23 | 8-15, 24-31.
  const __m256i r = _mm256_packus_epi16(_mm256_add_epi16(y0, red0), _mm256_add_epi16(y1, red1));
  const __m256i g = _mm256_packus_epi16(_mm256_add_epi16(y0, green0), _mm256_add_epi16(y1, green1));
  const __m256i b = _mm256_packus_epi16(_mm256_add_epi16(y0, blue0), _mm256_add_epi16(y1, blue1));
  // Interleaved into B, G, R, 0 ...: halves hold pixels 0-7 | 8-15, then 16-23 | 24-31.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i bg0 = _mm256_unpacklo_epi8(b, g), bg1 = _mm256_unpackhi_epi8(b, g);
  const __m256i r0 = _mm256_unpacklo_epi8(r, zero), r1 = _mm256_unpackhi_epi8(r, zero);
  const __m256i p0 = _mm256_unpacklo_epi16(bg0, r0);  // pixels 0-3 | 8-11
  const __m256i p1 = _mm256_unpackhi_epi16(bg0, r0);  // 4-7 | 12-15
  const __m256i p2 = _mm256_unpacklo_epi16(bg1, r1);  // 16-19 | 24-27
  const __m256i p3 = _mm256_unpackhi_epi16(bg1, r1);  // 20-23 | 28-31
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(p0, p1, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(p0, p1, 0x31));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), _mm256_permute2x128_si256(p2, p3, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 24), _mm256_permute2x128_si256(p2, p3, 0x31));
}

}  // namespace

bool CanConvertSlideAvx2() { return __builtin_cpu_supports("avx2"); }

__attribute__((target("avx2"))) void ConvertSlideRowAvx2(const DecodedPicture& slide, int row, int width,
                                                         std::uint32_t* out) {
  const auto stride = static_cast<std::size_t>(slide.stride);
  const std::uint8_t* luma_row = slide.planes + stride * row;
  const std::uint8_t* blue_row = slide.planes + BluePlaneOffset(slide.stride, slide.height) + stride / 2 * (row / 2);
  const std::uint8_t* red_row = slide.planes + RedPlaneOffset(slide.stride, slide.height) + stride / 2 * (row / 2);
  int x = 0;
  for (; x + 32 <= width; x += 32) Convert32(luma_row + x, blue_row + x / 2, red_row + x / 2, out + x);
  if (x < width) {
    // The last pixels, short of 32, are done as 32 from an even column (so that their colour
    // samples start with them) into a block of their own, and copied from there: the
    // picture's rows are whole blocks of 16, so the columns read are there.
    const int last = (width - 31) & ~1;
    std::uint32_t block[32];
    Convert32(luma_row + last, blue_row + last / 2, red_row + last / 2, block);
    std::memcpy(out + x, block + (x - last), static_cast<std::size_t>(width - x) * 4);
  }
}

void ConvertSlideAvx2(const DecodedPicture& slide, int width, int rows, std::uint8_t* surface, int pitch) {
  for (int y = 0; y < rows; ++y) {
    ConvertSlideRowAvx2(slide, y, width,
                        reinterpret_cast<std::uint32_t*>(surface + static_cast<std::ptrdiff_t>(pitch) * y));
  }
}

#else

bool CanConvertSlideAvx2() { return false; }

void ConvertSlideRowAvx2(const DecodedPicture&, int, int, std::uint32_t*) {}

void ConvertSlideAvx2(const DecodedPicture&, int, int, std::uint8_t*, int) {}

#endif

}  // namespace tovan
