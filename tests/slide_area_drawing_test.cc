// The slide area drawn into window surfaces of any size: at a whole scale every slide pixel an
// exact block, at any other scale bilinear, fitted with its aspect kept at the top-left, the
// rest of the surface black.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "description/window_description.h"
#include "platform/slides/jpeg_decoder.h"
#include "platform/drawing/slide_area_drawing.h"
#include "platform/drawing/slide_drawing.h"

namespace tovan {
namespace {

constexpr int kStride = 1024;  // a slide as the store keeps it: 1018 x 736 of a 1024-wide one

// Smooth hills of light and colour, a few dozen pixels across: bilinear filtering of them
// stays close to the exact value, while a misplaced row, column or block does not.
std::vector<std::uint8_t> HillyPlanes() {
  std::vector<std::uint8_t> planes(PlanarBytes(kStride, kClientHeight));
  std::uint8_t* luma = planes.data();
  std::uint8_t* blue = luma + BluePlaneOffset(kStride, kClientHeight);
  std::uint8_t* red = luma + RedPlaneOffset(kStride, kClientHeight);
  for (int y = 0; y < kClientHeight; ++y) {
    for (int x = 0; x < kStride; ++x) {
      luma[y * kStride + x] = static_cast<std::uint8_t>(128 + 110 * std::sin(x / 23.0) * std::cos(y / 17.0));
    }
  }
  for (int y = 0; y < kClientHeight / 2; ++y) {
    for (int x = 0; x < kStride / 2; ++x) {
      blue[y * kStride / 2 + x] = static_cast<std::uint8_t>(128 + 90 * std::sin((x + y) / 31.0));
      red[y * kStride / 2 + x] = static_cast<std::uint8_t>(128 + 90 * std::cos((x - 2 * y) / 29.0));
    }
  }
  return planes;
}

using Rgb = std::array<int, 3>;

Rgb PixelAt(const SDL_Surface* surface, int x, int y) {
  const std::uint8_t* at = static_cast<const std::uint8_t*>(surface->pixels) +
                           static_cast<std::ptrdiff_t>(y) * surface->pitch +
                           static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel;
  const std::uint32_t value = surface->format->BytesPerPixel == 2 ? *reinterpret_cast<const std::uint16_t*>(at)
                                                                  : *reinterpret_cast<const std::uint32_t*>(at);
  std::uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r, g, b};
}

// The slide as drawn at its own size, the reference every scaled drawing is held against:
// scaling must not change the colours, only where they go.
class Unscaled {
 public:
  Unscaled(const DecodedPicture& slide, bool use_avx2)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, slide.width, slide.height, 32, SDL_PIXELFORMAT_XRGB8888)) {
    SlideDrawer(use_avx2).Draw(slide, surface_);
  }
  ~Unscaled() { SDL_FreeSurface(surface_); }
  Rgb At(int x, int y) const {
    return PixelAt(surface_, std::clamp(x, 0, surface_->w - 1), std::clamp(y, 0, surface_->h - 1));
  }
  // Bilinear at a position in slide pixels, centres matched.
  std::array<double, 3> Bilinear(double u, double v) const {
    u = std::clamp(u, 0.0, surface_->w - 1.0);
    v = std::clamp(v, 0.0, surface_->h - 1.0);
    const int x = static_cast<int>(u), y = static_cast<int>(v);
    const double fx = u - x, fy = v - y;
    std::array<double, 3> out{};
    for (int c = 0; c < 3; ++c) {
      const double top = At(x, y)[c] * (1 - fx) + At(x + 1, y)[c] * fx;
      const double bottom = At(x, y + 1)[c] * (1 - fx) + At(x + 1, y + 1)[c] * fx;
      out[c] = top * (1 - fy) + bottom * fy;
    }
    return out;
  }

 private:
  SDL_Surface* surface_;
};

TEST(SlideAreaDrawingTest, SurfacesOfAnySizeShowTheAreaScaledToFitAndBlackBesideIt) {
  const std::vector<std::uint8_t> planes = HillyPlanes();
  const DecodedPicture slide{kClientWidth, kClientHeight, kStride, planes.data()};
  const struct Case {
    const char* name;
    int width, height;
    std::uint32_t format;
    int area_width, area_rows;  // expected: the area as fitted
    int tolerance;              // block copies are exact; filtering rounds twice
  } cases[] = {
      {"its own size", kClientWidth, kClientHeight, SDL_PIXELFORMAT_XRGB8888, 1018, 736, 0},
      {"twice the size", 2036, 1472, SDL_PIXELFORMAT_XRGB8888, 2036, 1472, 0},
      {"three times, 2 bytes a pixel", 3054, 2208, SDL_PIXELFORMAT_RGB565, 3054, 2208, 0},
      {"one and a half times", 1527, 1104, SDL_PIXELFORMAT_XRGB8888, 1527, 1104, 1},
      {"a small screen's", 798, 576, SDL_PIXELFORMAT_XRGB8888, 797, 576, 1},
      {"forced wide: black at the right", 1100, 600, SDL_PIXELFORMAT_XRGB8888, 830, 600, 1},
      {"forced tall: black below", 600, 700, SDL_PIXELFORMAT_XRGB8888, 600, 434, 1},
      {"forced larger: scaled up", 1100, 800, SDL_PIXELFORMAT_XRGB8888, 1100, 795, 1},
      {"own width, forced taller: black below", 1018, 800, SDL_PIXELFORMAT_XRGB8888, 1018, 736, 0},
  };
  for (const bool use_avx2 : {true, false}) {
    SCOPED_TRACE(use_avx2 ? "AVX2 where there is" : "SDL alone");
    SlideAreaDrawer drawer(use_avx2);
    const Unscaled unscaled(slide, use_avx2);
    for (const Case& c : cases) {
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, SDL_BITSPERPIXEL(c.format), c.format);
      ASSERT_NE(surface, nullptr) << SDL_GetError();
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
      const Status drawn = drawer.Draw(&slide, surface);
      ASSERT_TRUE(drawn.ok()) << c.name << ": " << drawn.message();
      ASSERT_EQ(drawer.area().width, c.area_width) << c.name;
      ASSERT_EQ(drawer.area().visible_rows, c.area_rows) << c.name;

      // 5 bits of red and blue: steps of 8 levels in that format
      const int format_step = c.format == SDL_PIXELFORMAT_RGB565 ? 8 : 0;
      // SDL's filtering places its samples its own way: held only to the four slide pixels
      // around each one, where the exact value is; ours to the exact value itself.
      const bool exact = use_avx2 || c.tolerance == 0;
      const double to_slide_x = static_cast<double>(kClientWidth) / c.area_width;
      const double to_slide_y = static_cast<double>(kClientHeight) / c.area_rows;
      int worst = 0;
      long not_black = 0;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const Rgb got = PixelAt(surface, x, y);
          if (x >= c.area_width || y >= c.area_rows) {
            not_black += got != Rgb{0, 0, 0};
            continue;
          }
          const double u = (x + 0.5) * to_slide_x - 0.5, v = (y + 0.5) * to_slide_y - 0.5;
          const int whole = drawer.area().whole_scale();
          const Rgb block = whole > 0 ? unscaled.At(x / whole, y / whole) : Rgb{};
          const std::array<double, 3> expected =
              whole > 0 ? std::array<double, 3>{1.0 * block[0], 1.0 * block[1], 1.0 * block[2]}
                        : unscaled.Bilinear(u, v);
          for (int ch = 0; ch < 3; ++ch) {
            double off = std::abs(got[ch] - expected[ch]);
            if (!exact) {
              int low = 255, high = 0;
              for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const int value =
                    unscaled.At(static_cast<int>(std::floor(u)) + dx, static_cast<int>(std::floor(v)) + dy)[ch];
                low = std::min(low, value);
                high = std::max(high, value);
              }
              off = got[ch] < low ? low - got[ch] : got[ch] > high ? got[ch] - high : 0;
            }
            worst = std::max(worst, static_cast<int>(std::ceil(off - 1e-9)));
          }
        }
      }
      EXPECT_LE(worst, c.tolerance + format_step) << c.name;
      EXPECT_EQ(not_black, 0) << c.name << ": the surface beside the area is not black";
      SDL_FreeSurface(surface);
    }
  }
}

TEST(SlideAreaDrawingTest, NoSlideYetLeavesTheWholeSurfaceBlack) {
  SlideAreaDrawer drawer;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2036, 1472, 32, SDL_PIXELFORMAT_XRGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
  ASSERT_TRUE(drawer.Draw(nullptr, surface).ok());
  long not_black = 0;
  for (int y = 0; y < surface->h; y += 7) {
    for (int x = 0; x < surface->w; x += 5) not_black += PixelAt(surface, x, y) != Rgb{0, 0, 0};
  }
  EXPECT_EQ(not_black, 0);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tovan
