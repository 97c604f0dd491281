#include "tools/jpeg_writer.h"

#include <gtest/gtest.h>

#include "tests/slides/jpeg_file.h"

namespace tovan::render {
namespace {

using testing::DecodeJpeg;
using testing::ParseMarkers;

// A slide-sized picture with smooth shading and fine detail, the kind the renderer makes:
// a lit disc with concentric rings on black. `detail` scales the rings' contrast.
RgbImage Disc(int detail) {
  RgbImage image(1024, 768);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int dx = x % 512 - 256, dy = y - 368;
      int r2 = dx * dx + dy * dy;
      if (r2 > 200 * 200) continue;
      int ring = (r2 / 97) % 7 == 0 ? detail : 0;
      int shade = 60 + (dx + 256) * 150 / 512;
      for (int c = 0; c < 3; ++c) image.row(y)[3 * x + c] = static_cast<std::uint8_t>(shade - ring + 4 * c);
    }
  }
  return image;
}

TEST(JpegWriter, FitsTheSlideWindowAsBaselineJfif101At96Dpi) {
  std::vector<unsigned char> bytes;
  JpegChoice choice;
  std::string error;
  ASSERT_TRUE(EncodeJpegInWindow(Disc(40), kSlideSizeWindow, &bytes, &choice, &error)) << error;
  EXPECT_GE(bytes.size(), kSlideSizeWindow.min_bytes);
  EXPECT_LE(bytes.size(), kSlideSizeWindow.max_bytes);
  testing::ExpectSlideFormat(ParseMarkers(bytes));
  EXPECT_EQ(DecodeJpeg(bytes).width, 1024) << "decodes";
}

TEST(JpegWriter, PicksTheHighestQualityThatFits) {
  // One step up in quality must overflow the window (or be beyond 100), else the search
  // threw quality away.
  std::vector<unsigned char> bytes;
  JpegChoice choice;
  std::string error;
  RgbImage image = Disc(120);
  JpegSizeWindow window{10000, 30000};
  ASSERT_TRUE(EncodeJpegInWindow(image, window, &bytes, &choice, &error)) << error;
  EXPECT_LE(bytes.size(), window.max_bytes);
  if (choice.quality < 100) {
    EXPECT_GT(EncodeJpeg(image, {choice.quality + 1, choice.full_chroma}).size(), window.max_bytes);
  }
}

TEST(JpegWriter, FallsBackToFullChromaWhenTheMinimumIsOutOfReach) {
  // So little detail that 4:2:0 cannot reach the minimum even at quality 100.
  RgbImage image = Disc(0);
  std::size_t best_420 = EncodeJpeg(image, {100, false}).size();
  std::size_t best_444 = EncodeJpeg(image, {100, true}).size();
  ASSERT_LT(best_420, best_444);
  JpegSizeWindow window{best_420 + 1, best_444};
  std::vector<unsigned char> bytes;
  JpegChoice choice;
  std::string error;
  ASSERT_TRUE(EncodeJpegInWindow(image, window, &bytes, &choice, &error)) << error;
  EXPECT_TRUE(choice.full_chroma);
}

TEST(JpegWriter, RefusesAPictureThatCannotReachTheMinimum) {
  RgbImage black(1024, 768);
  std::vector<unsigned char> bytes;
  JpegChoice choice;
  std::string error;
  EXPECT_FALSE(EncodeJpegInWindow(black, kSlideSizeWindow, &bytes, &choice, &error));
  EXPECT_NE(error.find("22023"), std::string::npos) << error;
}

}  // namespace
}  // namespace tovan::render
