// The embedded slides and their decoding when the window is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/embedded_slides.h"
#include "app/jpeg_decoder.h"
#include "app/pixel_arena.h"
#include "app/slide_store.h"

namespace tovan {
namespace {

std::vector<std::uint8_t> Pixels() { return std::vector<std::uint8_t>(kSlideWidth * kSlideHeight * 4); }

TEST(SlideDecodingTest, AllEmbeddedSlidesDecodeInHolderOrder) {
  SlideStore store(kEmbeddedSlides);
  store.StartDecoding();
  ASSERT_TRUE(store.FinishDecoding().ok()) << store.FinishDecoding().message();
  for (int holder = 1; holder <= kSlideCount; ++holder) {
    const Picture& picture = store.picture(holder);
    EXPECT_EQ(picture.holder, holder);
    // Kept as far as the slide area shows it: 1018 columns, 736 rows.
    ASSERT_EQ(picture.width, 1018);
    ASSERT_EQ(picture.height, 736);
    ASSERT_EQ(picture.stride, 1018 * 4);
    // Every kept pixel is what decoding that holder's file on its own gives.
    std::vector<std::uint8_t> alone = Pixels();
    const EmbeddedSlide& slide = kEmbeddedSlides[holder - 1];
    ASSERT_TRUE(DecodeJpeg(slide.bytes, slide.size, 1024, 768, alone.data()).ok());
    for (int y = 0; y < 736; ++y) {
      ASSERT_TRUE(std::equal(picture.pixels + y * 1018 * 4, picture.pixels + (y + 1) * 1018 * 4,
                             alone.begin() + y * 1024 * 4))
          << "holder " << holder << ", row " << y;
    }
  }
}

// Keeping part of a picture is cropping it: whatever the kept size, odd or even, the pixels
// kept are the top-left of the whole picture's, row for row.
TEST(SlideDecodingTest, TheKeptPartIsTheTopLeftOfTheWholePicture) {
  const EmbeddedSlide& slide = kEmbeddedSlides[11];
  std::vector<std::uint8_t> whole = Pixels();
  ASSERT_TRUE(DecodeJpeg(slide.bytes, slide.size, 1024, 768, whole.data()).ok());
  const struct {
    int width, height;
  } kept_sizes[] = {{1018, 736}, {1023, 767}, {1, 1}, {17, 768}, {1024, 5}, {0, 0}};
  for (const auto& kept : kept_sizes) {
    std::vector<std::uint8_t> part(static_cast<std::size_t>(kept.width) * kept.height * 4 + 1, 0xA5);
    ASSERT_TRUE(DecodeJpeg(slide.bytes, slide.size, 1024, 768, kept.width, kept.height, part.data()).ok())
        << kept.width << " x " << kept.height;
    for (int y = 0; y < kept.height; ++y) {
      ASSERT_TRUE(std::equal(part.begin() + y * kept.width * 4, part.begin() + (y + 1) * kept.width * 4,
                             whole.begin() + y * 1024 * 4))
          << kept.width << " x " << kept.height << ", row " << y;
    }
    EXPECT_EQ(part.back(), 0xA5) << kept.width << " x " << kept.height << ": written past the kept part";
  }
}

TEST(SlideDecodingTest, DamagedOrMisfitPicturesAreErrors) {
  const EmbeddedSlide& first = kEmbeddedSlides[0];
  const std::vector<unsigned char> whole(first.bytes, first.bytes + first.size);
  std::vector<unsigned char> no_header = whole;
  no_header[0] = 0;  // no start-of-image marker
  std::vector<unsigned char> missing_half(whole.begin(), whole.begin() + whole.size() / 2);
  struct Case {
    const char* name;
    const std::vector<unsigned char>* bytes;
    int width, height;
  } cases[] = {
      {"not a JPEG", &no_header, 1024, 768},
      {"cut off halfway", &missing_half, 1024, 768},
      {"another size than the slides'", &whole, 800, 600},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out = Pixels();
    const Status status = DecodeJpeg(c.bytes->data(), c.bytes->size(), c.width, c.height, out.data());
    EXPECT_FALSE(status.ok()) << c.name;
  }
}

TEST(SlideDecodingTest, DamageBelowTheKeptRowsIsStillFound) {
  // The bottom rows of a slide are black: the last hundred bytes or so of each file code
  // only rows that are decoded but never kept. A decoder that stopped at the kept rows, or
  // skipped the rest, would take these cut files for whole ones.
  const EmbeddedSlide& first = kEmbeddedSlides[0];
  std::vector<std::uint8_t> out(1018 * 736 * 4);
  for (const std::size_t cut_bytes : {2, 10, 100, 300}) {
    const std::vector<unsigned char> cut(first.bytes, first.bytes + first.size - cut_bytes);
    EXPECT_FALSE(DecodeJpeg(cut.data(), cut.size(), 1024, 768, 1018, 736, out.data()).ok())
        << cut_bytes << " bytes cut off";
  }
}

TEST(SlideDecodingTest, ASlideThatCannotBeDecodedIsNamedInTheError) {
  std::array<EmbeddedSlide, kSlideCount> slides = kEmbeddedSlides;
  slides[6].size /= 3;  // slide 7 cut short
  SlideStore store(slides);
  store.StartDecoding();
  const Status status = store.FinishDecoding();
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("slide 7 (07.jpg)"), std::string::npos) << status.message();
}

TEST(SlideDecodingTest, AStoppedStoreDecodesNothingMore) {
  // A program that ends early (no display, say) must not first decode the slides left.
  SlideStore store(kEmbeddedSlides);
  store.StopDecoding();
  const Status status = store.FinishDecoding();
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("slide 1 (01.jpg) cannot be decoded: not decoded"), std::string::npos)
      << status.message();
}

// Mapping in the window's frame before it is filled is a hint only: what the memory holds
// stays, whatever the block's alignment, and where it ends inside a page.
TEST(PixelMemoryTest, MappingInForWritingKeepsTheContents) {
  std::vector<std::uint8_t> block(3 * 4096 + 100);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const std::vector<std::uint8_t> before = block;
  MapInForWriting(block.data() + 13, block.size() - 13);
  EXPECT_EQ(block, before);
}

}  // namespace
}  // namespace tovan
