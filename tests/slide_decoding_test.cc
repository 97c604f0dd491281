// The embedded slides and their decoding when the window is built.
#include <gtest/gtest.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "description/embedded_slides.h"
#include "platform/slides/jpeg_decoder.h"
#include "platform/memory/page_hints.h"
#include "platform/slides/slide_store.h"

namespace tovan {
namespace {

enum Plane { kLuma, kBlue, kRed };

// Row `row` of plane `plane` in the decoded form of a `width`-pixel-wide picture's top `rows`
// rows (platform/slides/jpeg_decoder.h).
const std::uint8_t* PlaneRow(const std::uint8_t* planes, int width, int rows, Plane plane, int row) {
  const auto stride = static_cast<std::size_t>(LumaStride(width));
  const std::size_t luma = stride * rows, colour = stride / 2 * ((rows + 1) / 2);
  switch (plane) {
    case kLuma:
      return planes + stride * row;
    case kBlue:
      return planes + luma + stride / 2 * row;
    case kRed:
      return planes + luma + colour + stride / 2 * row;
  }
  return nullptr;
}

// Whether two decoded forms agree on their common top rows, every plane and every column
// the picture has; the first difference otherwise.
::testing::AssertionResult SameTopRows(const std::uint8_t* a, int a_rows, const std::uint8_t* b, int b_rows, int width,
                                       int rows) {
  for (const Plane plane : {kLuma, kBlue, kRed}) {
    const int plane_rows = plane == kLuma ? rows : (rows + 1) / 2;
    const int columns = plane == kLuma ? width : (width + 1) / 2;
    for (int row = 0; row < plane_rows; ++row) {
      const std::uint8_t* row_a = PlaneRow(a, width, a_rows, plane, row);
      const std::uint8_t* row_b = PlaneRow(b, width, b_rows, plane, row);
      if (!std::equal(row_a, row_a + columns, row_b)) {
        return ::testing::AssertionFailure() << "plane " << plane << ", row " << row << " differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The samples of a picture as libjpeg itself gives them at full size: Y, Cb, Cr for every
// pixel, each stored colour sample spread over the pixels it covers; neutral colour for grey.
struct FullSizeSamples {
  int width = 0, height = 0;
  std::vector<std::uint8_t> ycc;
  int at(int x, int y, int component) const { return ycc[(static_cast<std::size_t>(y) * width + x) * 3 + component]; }
};

FullSizeSamples DecodeFullSize(const std::vector<unsigned char>& bytes) {
  jpeg_decompress_struct decoder;
  jpeg_error_mgr errors;
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
  decoder.out_color_space = decoder.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_YCbCr;
  decoder.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&decoder);
  FullSizeSamples full;
  full.width = static_cast<int>(decoder.output_width);
  full.height = static_cast<int>(decoder.output_height);
  full.ycc.assign(static_cast<std::size_t>(full.width) * full.height * 3, 128);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(full.width) * decoder.output_components);
  while (decoder.output_scanline < decoder.output_height) {
    const int y = static_cast<int>(decoder.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&decoder, rows, 1);
    for (int x = 0; x < full.width; ++x) {
      for (int c = 0; c < decoder.output_components; ++c) {
        full.ycc[(static_cast<std::size_t>(y) * full.width + x) * 3 + c] = row[x * decoder.output_components + c];
      }
    }
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return full;
}

// Whether `planes` (the top `rows` rows) hold the picture's luma as it is and its colour
// averaged over each 2 x 2 pixels, rounded, as the full-size samples give them.
::testing::AssertionResult HoldsTheSamples(const std::uint8_t* planes, int rows, const FullSizeSamples& full) {
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < full.width; ++x) {
      const int luma = PlaneRow(planes, full.width, rows, kLuma, y)[x];
      if (luma != full.at(x, y, 0)) {
        return ::testing::AssertionFailure()
               << "luma at " << x << ", " << y << ": " << luma << ", not " << full.at(x, y, 0);
      }
    }
  }
  for (int y = 0; y < (rows + 1) / 2; ++y) {
    for (int x = 0; x < (full.width + 1) / 2; ++x) {
      for (const Plane plane : {kBlue, kRed}) {
        int sum = 0, samples = 0;
        for (int dy = 0; dy < 2 && 2 * y + dy < full.height; ++dy) {
          for (int dx = 0; dx < 2 && 2 * x + dx < full.width; ++dx) {
            sum += full.at(2 * x + dx, 2 * y + dy, plane);
            ++samples;
          }
        }
        const int expected = (sum + samples / 2) / samples;
        const int kept = PlaneRow(planes, full.width, rows, plane, y)[x];
        if (kept != expected) {
          return ::testing::AssertionFailure()
                 << "plane " << plane << " at " << x << ", " << y << ": " << kept << ", not " << expected;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A small picture made here, stored with the given luma sampling (the colour planes sampled
// once per that many pixels each way) or as grey, or in another colour space. Its colours
// change across it every way, so that a row, a column or a plane out of place shows.
std::vector<unsigned char> EncodePicture(int width, int height, int luma_h, int luma_v,
                                         J_COLOR_SPACE stored = JCS_YCbCr) {
  jpeg_compress_struct encoder;
  jpeg_error_mgr errors;
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&encoder, &bytes, &size);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_colorspace(&encoder, stored);
  jpeg_set_quality(&encoder, 95, TRUE);
  if (stored == JCS_YCbCr) {
    encoder.comp_info[0].h_samp_factor = luma_h;
    encoder.comp_info[0].v_samp_factor = luma_v;
  }
  jpeg_start_compress(&encoder, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  while (encoder.next_scanline < encoder.image_height) {
    const int y = static_cast<int>(encoder.next_scanline);
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<std::uint8_t>(x * 255 / width);
      row[x * 3 + 1] = static_cast<std::uint8_t>((x + y) * 4);
      row[x * 3 + 2] = static_cast<std::uint8_t>(y * 255 / height);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  std::vector<unsigned char> file(bytes, bytes + size);
  std::free(bytes);
  return file;
}

std::vector<unsigned char> SlideFile(int index) {
  const EmbeddedSlide& slide = kEmbeddedSlides[index];
  return std::vector<unsigned char>(slide.bytes, slide.bytes + slide.size);
}

TEST(SlideDecodingTest, AllEmbeddedSlidesDecodeInHolderOrder) {
  SlideStore store(kEmbeddedSlides);
  store.StartDecoding();
  ASSERT_TRUE(store.FinishDecoding().ok()) << store.FinishDecoding().message();
  for (int holder = 1; holder <= kSlideCount; ++holder) {
    const Picture& picture = store.picture(holder);
    EXPECT_EQ(picture.holder, holder);
    const DecodedPicture* decoded = store.Decoded(&picture);
    ASSERT_NE(decoded, nullptr);
    // Kept as far as the slide area shows it: 1018 columns (of 1024-byte rows), 736 rows.
    ASSERT_EQ(decoded->width, 1018);
    ASSERT_EQ(decoded->height, 736);
    ASSERT_EQ(decoded->stride, 1024);
    // Every kept sample is what decoding that holder's file on its own gives.
    std::vector<std::uint8_t> alone(PlanarBytes(1024, 768));
    const EmbeddedSlide& slide = kEmbeddedSlides[holder - 1];
    ASSERT_TRUE(DecodeJpeg(slide.bytes, slide.size, 1024, 768, alone.data()).ok());
    EXPECT_TRUE(SameTopRows(decoded->planes, 736, alone.data(), 768, 1024, 736)) << "holder " << holder;
  }
}

// The slide area is given only the store's own pictures; any other is refused, whichever
// holder it names, and the holder it names is never looked up.
TEST(SlideDecodingTest, OnlyTheStoresOwnPicturesHaveSlides) {
  SlideStore store(kEmbeddedSlides);
  const Picture copy_of_a_slide{3};
  const Picture out_of_range[] = {Picture{0}, Picture{25}, Picture{-7}, Picture{1'000'000}};
  EXPECT_EQ(store.Decoded(nullptr), nullptr);
  EXPECT_EQ(store.Decoded(&copy_of_a_slide), nullptr);
  for (const Picture& picture : out_of_range) EXPECT_EQ(store.Decoded(&picture), nullptr) << picture.holder;
  EXPECT_NE(store.Decoded(&store.picture(24)), nullptr);
}

// What is kept is what the file stores: the slides' own 4:2:0 planes straight from it, at any
// size; pictures stored otherwise have their colour averaged down; grey ones get no colour.
TEST(SlideDecodingTest, TheKeptPlanesHoldWhatTheFileStores) {
  const struct Case {
    const char* name;
    std::vector<unsigned char> file;
    int width, height;
  } cases[] = {
      {"a slide", SlideFile(11), 1024, 768},
      {"4:2:0, sizes not a whole number of blocks", EncodePicture(37, 23, 2, 2), 37, 23},
      {"4:2:0, whole blocks", EncodePicture(48, 32, 2, 2), 48, 32},
      {"4:2:2", EncodePicture(40, 21, 2, 1), 40, 21},
      {"4:4:0", EncodePicture(33, 20, 1, 2), 33, 20},
      {"4:4:4", EncodePicture(37, 23, 1, 1), 37, 23},
      {"grey", EncodePicture(37, 23, 1, 1, JCS_GRAYSCALE), 37, 23},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> planes(PlanarBytes(c.width, c.height));
    const Status status = DecodeJpeg(c.file.data(), c.file.size(), c.width, c.height, planes.data());
    ASSERT_TRUE(status.ok()) << c.name << ": " << status.message();
    EXPECT_TRUE(HoldsTheSamples(planes.data(), c.height, DecodeFullSize(c.file))) << c.name;
  }
}

// Keeping part of a picture is keeping its top rows: whatever their number, odd or even,
// each plane's kept rows are the whole picture's, and nothing is written past them.
TEST(SlideDecodingTest, TheKeptRowsAreTheTopOfTheWholePicture) {
  const struct {
    const char* name;
    std::vector<unsigned char> file;
    int width, height;
  } pictures[] = {{"a slide", SlideFile(11), 1024, 768}, {"4:4:4", EncodePicture(37, 23, 1, 1), 37, 23}};
  for (const auto& picture : pictures) {
    std::vector<std::uint8_t> whole(PlanarBytes(picture.width, picture.height));
    ASSERT_TRUE(DecodeJpeg(picture.file.data(), picture.file.size(), picture.width, picture.height, whole.data()).ok());
    for (const int rows : {picture.height - 32, picture.height - 1, 1, picture.height, 5, 0}) {
      if (rows < 0) continue;
      std::vector<std::uint8_t> part(PlanarBytes(picture.width, rows) + 1, 0xA5);
      ASSERT_TRUE(
          DecodeJpeg(picture.file.data(), picture.file.size(), picture.width, picture.height, rows, part.data()).ok())
          << picture.name << ", " << rows << " rows";
      EXPECT_TRUE(SameTopRows(part.data(), rows, whole.data(), picture.height, picture.width, rows))
          << picture.name << ", " << rows << " rows";
      EXPECT_EQ(part.back(), 0xA5) << picture.name << ", " << rows << " rows: written past the kept part";
    }
  }
}

TEST(SlideDecodingTest, DamagedOrMisfitPicturesAreErrors) {
  const std::vector<unsigned char> whole = SlideFile(0);
  std::vector<unsigned char> no_header = whole;
  no_header[0] = 0;  // no start-of-image marker
  std::vector<unsigned char> missing_half(whole.begin(), whole.begin() + whole.size() / 2);
  const std::vector<unsigned char> rgb = EncodePicture(1024, 768, 1, 1, JCS_RGB);
  struct Case {
    const char* name;
    const std::vector<unsigned char>* bytes;
    int width, height;
  } cases[] = {
      {"not a JPEG", &no_header, 1024, 768},
      {"cut off halfway", &missing_half, 1024, 768},
      {"another size than the slides'", &whole, 800, 600},
      {"colours stored as RGB, which JFIF does not allow", &rgb, 1024, 768},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out(PlanarBytes(c.width, c.height));
    const Status status = DecodeJpeg(c.bytes->data(), c.bytes->size(), c.width, c.height, out.data());
    EXPECT_FALSE(status.ok()) << c.name;
  }
}

TEST(SlideDecodingTest, DamageBelowTheKeptRowsIsStillFound) {
  // The bottom rows of a slide are black: the last hundred bytes or so of each file code
  // only rows that are decoded but never kept. A decoder that stopped at the kept rows, or
  // skipped the rest, would take these cut files for whole ones.
  const EmbeddedSlide& first = kEmbeddedSlides[0];
  std::vector<std::uint8_t> out(PlanarBytes(1024, 736));
  for (const std::size_t cut_bytes : {2, 10, 100, 300}) {
    const std::vector<unsigned char> cut(first.bytes, first.bytes + first.size - cut_bytes);
    EXPECT_FALSE(DecodeJpeg(cut.data(), cut.size(), 1024, 768, 736, out.data()).ok()) << cut_bytes << " bytes cut off";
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

// Mapping in the window's surface before it is filled is a hint only: what the memory holds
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
