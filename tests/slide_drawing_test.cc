// A kept slide drawn into window surfaces of every size: its colours converted as JFIF defines
// them, its top-left on the surface's top-left, nothing drawn outside it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/slides/jpeg_decoder.h"
#include "platform/drawing/slide_drawing.h"

namespace tovan {
namespace {

constexpr int kWidth = 1018, kRows = 736, kStride = 1024;  // a slide as the store keeps it

// Planes with strong colour, changing every way: a swapped plane, a misplaced row or column,
// or a conversion meant for video's narrower range would all show.
std::vector<std::uint8_t> ColourfulPlanes() {
  std::vector<std::uint8_t> planes(PlanarBytes(kStride, kRows));
  std::uint8_t* luma = planes.data();
  std::uint8_t* blue = luma + kStride * kRows;
  std::uint8_t* red = blue + kStride / 2 * (kRows / 2);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kStride; ++x) luma[y * kStride + x] = static_cast<std::uint8_t>((x + 2 * y) % 256);
  }
  for (int y = 0; y < kRows / 2; ++y) {
    for (int x = 0; x < kStride / 2; ++x) {
      blue[y * kStride / 2 + x] = static_cast<std::uint8_t>(x * 255 / (kStride / 2));
      red[y * kStride / 2 + x] = static_cast<std::uint8_t>(255 - y * 255 / (kRows / 2));
    }
  }
  return planes;
}

// JFIF's conversion, worked out here in floating point: R, G, B of the pixel at x, y.
std::array<int, 3> ExpectedColour(const std::vector<std::uint8_t>& planes, int x, int y) {
  const double luma = planes[y * kStride + x];
  const double blue = planes[kStride * kRows + (y / 2) * (kStride / 2) + x / 2] - 128.0;
  const double red = planes[kStride * kRows + kStride / 2 * (kRows / 2) + (y / 2) * (kStride / 2) + x / 2] - 128.0;
  const auto channel = [](double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); };
  return {channel(luma + 1.402 * red), channel(luma - 0.344136 * blue - 0.714136 * red), channel(luma + 1.772 * blue)};
}

// The pixel at x, y of a surface of 2 or 4 bytes a pixel, as a number in its format.
std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
  const std::uint8_t* at = static_cast<const std::uint8_t*>(surface->pixels) +
                           static_cast<std::ptrdiff_t>(y) * surface->pitch +
                           static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel;
  if (surface->format->BytesPerPixel == 2) return *reinterpret_cast<const std::uint16_t*>(at);
  return *reinterpret_cast<const std::uint32_t*>(at);
}

TEST(SlideDrawingTest, SurfacesOfEverySizeShowTheSlidesTopLeftInItsColours) {
  const std::vector<std::uint8_t> planes = ColourfulPlanes();
  const DecodedPicture slide{kWidth, kRows, kStride, planes.data()};
  const struct Case {
    const char* name;
    int width, height;
    std::uint32_t format;
    int tolerance;  // SDL's arithmetic, with 6 bits of fraction, rounds up to 2 levels off
  } cases[] = {
      {"the slide area's size", kWidth, kRows, SDL_PIXELFORMAT_XRGB8888, 2},
      {"larger", 1100, 800, SDL_PIXELFORMAT_XRGB8888, 2},
      {"narrower", 600, kRows, SDL_PIXELFORMAT_XRGB8888, 2},
      {"shorter", kWidth, 500, SDL_PIXELFORMAT_XRGB8888, 2},
      {"smaller both ways", 301, 199, SDL_PIXELFORMAT_XRGB8888, 2},
      {"narrower than 32 pixels", 19, kRows, SDL_PIXELFORMAT_XRGB8888, 2},
      {"another order of colours", kWidth, kRows, SDL_PIXELFORMAT_XBGR8888, 2},
      // 5 bits of red and blue: steps of 8 levels
      {"2 bytes a pixel", kWidth, kRows, SDL_PIXELFORMAT_RGB565, 2 + 8},
  };
  // With the processor's own vector instructions where it has them (AVX2), and with SDL's
  // conversion alone, as on any other processor.
  for (const bool use_avx2 : {true, false}) {
    SlideDrawer drawer(use_avx2);
    for (const Case& c : cases) {
      SCOPED_TRACE(use_avx2 ? "AVX2 where there is" : "SDL alone");
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, SDL_BITSPERPIXEL(c.format), c.format);
      ASSERT_NE(surface, nullptr) << SDL_GetError();
      const std::uint32_t untouched = SDL_MapRGB(surface->format, 0x12, 0x34, 0x56);
      SDL_FillRect(surface, nullptr, untouched);
      const Status drawn = drawer.Draw(slide, surface);
      ASSERT_TRUE(drawn.ok()) << c.name << ": " << drawn.message();
      int worst = 0;
      long untouched_outside = 0, outside = 0;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          if (x >= kWidth || y >= kRows) {
            ++outside;
            untouched_outside += PixelAt(surface, x, y) == untouched;
            continue;
          }
          std::uint8_t r = 0, g = 0, b = 0;
          SDL_GetRGB(PixelAt(surface, x, y), surface->format, &r, &g, &b);
          const std::array<int, 3> expected = ExpectedColour(planes, x, y);
          worst = std::max({worst, std::abs(r - expected[0]), std::abs(g - expected[1]), std::abs(b - expected[2])});
        }
      }
      EXPECT_LE(worst, c.tolerance) << c.name;
      EXPECT_EQ(untouched_outside, outside) << c.name << ": drawn outside the slide";
      SDL_FreeSurface(surface);
    }
  }
}

}  // namespace
}  // namespace tovan
