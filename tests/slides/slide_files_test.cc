// The committed slides: their format, that neighbours can be told apart, that the subject
// stays where the player shows it, and that the renderer still makes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "tests/slides/jpeg_file.h"
#include "tools/jpeg_writer.h"
#include "tools/sequence.h"

namespace tovan::render {
namespace {

using testing::DecodeJpeg;
using testing::MeanAbsoluteDifference;
using testing::Pixels;
using testing::ReadBytes;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kVisibleWidth = 1018, kVisibleHeight = 736;  // what the player shows
// Neighbouring slides must differ by at least this mean absolute difference (levels of 255
// per channel, over the visible part): far above JPEG noise, so pixels alone tell them apart.
constexpr double kClearMargin = 4.0;

std::string SlidePath(const std::string& dir, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "/%02d.jpg", n);
  return dir + name;
}

const std::string kSlides = std::string(TOVAN_SOURCE_DIR) + "/slides";

class CommittedSlides : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int n = 1; n <= kSlideCount; ++n) decoded_.push_back(DecodeJpeg(ReadBytes(SlidePath(kSlides, n))));
  }
  static void TearDownTestSuite() { decoded_.clear(); }
  static const Pixels& Slide(int n) { return decoded_[n - 1]; }

 private:
  static std::vector<Pixels> decoded_;
};
std::vector<Pixels> CommittedSlides::decoded_;

TEST_F(CommittedSlides, EachIsABaselineJfif101At96DpiInTheSizeWindow) {
  for (int n = 1; n <= kSlideCount; ++n) {
    SCOPED_TRACE(SlidePath(kSlides, n));
    std::vector<unsigned char> bytes = ReadBytes(SlidePath(kSlides, n));
    EXPECT_GE(bytes.size(), kSlideSizeWindow.min_bytes);
    EXPECT_LE(bytes.size(), kSlideSizeWindow.max_bytes);
    testing::ExpectSlideFormat(testing::ParseMarkers(bytes));
    EXPECT_EQ(Slide(n).width, kWidth) << "decodes";
  }
}

TEST_F(CommittedSlides, NeighboursDifferClearlyIncludingTheWrapFromLastToFirst) {
  for (int n = 1; n <= kSlideCount; ++n) {
    int next = n % kSlideCount + 1;
    double margin = MeanAbsoluteDifference(Slide(n), Slide(next), kVisibleWidth, kVisibleHeight);
    std::printf("slides %02d -> %02d: mean difference %.2f\n", n, next, margin);
    EXPECT_GE(margin, kClearMargin) << "slides " << n << " and " << next;
  }
}

TEST_F(CommittedSlides, SubjectStaysInsideWhatThePlayerShowsAndOffTheSeam) {
  // Black (allowing for JPEG ringing) wherever the player cuts the picture off, in a band
  // inside its edges, and either side of the seam between the two eyes' halves.
  constexpr int kBand = 8, kBlack = 24;
  auto inside_band = [](int x, int y) {
    return x >= kVisibleWidth - kBand || y >= kVisibleHeight - kBand || x < kBand || y < kBand ||
           std::abs(x - kWidth / 2) < kBand;
  };
  for (int n = 1; n <= kSlideCount; ++n) {
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!inside_band(x, y)) continue;
        const std::uint8_t* p = Slide(n).at(x, y);
        worst = std::max({worst, int{p[0]}, int{p[1]}, int{p[2]}});
      }
    }
    EXPECT_LE(worst, kBlack) << "slide " << n;
  }
}

TEST(RenderedSlides, RendererStillMakesTheCommittedSlides) {
  // A spread of slides covering every kind of part; all 24 would take too long here.
  const std::string only = "1,8,12,16,20,24";
  std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("tovan-slides-" + std::to_string(std::random_device{}()));
  std::string command = "\"" + std::string(TOVAN_RENDER_SLIDES) + "\" --only " + only + " --out \"" + out.string() +
                        "\" > \"" + out.string() + ".log\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (int n : {1, 8, 12, 16, 20, 24}) {
    Pixels fresh = DecodeJpeg(ReadBytes(SlidePath(out.string(), n)));
    Pixels committed = DecodeJpeg(ReadBytes(SlidePath(kSlides, n)));
    ASSERT_EQ(fresh.width, kWidth) << "slide " << n;
    ASSERT_EQ(committed.width, kWidth) << "slide " << n;
    EXPECT_LT(MeanAbsoluteDifference(fresh, committed, kWidth, kHeight), 1.0) << "slide " << n;
  }
  std::filesystem::remove_all(out);
  std::filesystem::remove(out.string() + ".log");
}

}  // namespace
}  // namespace tovan::render
