// The committed application icons (packaging/icons): square RGBA PNGs of the sizes the
// install rules name, the engine whole on a transparent background, and exactly what the
// renderer makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "tests/slides/jpeg_file.h"
#include "tests/slides/png_file.h"

namespace tovan::render {
namespace {

using testing::PngPixels;
using testing::ReadBytes;
using testing::ReadPng;

constexpr int kSizes[] = {48, 128, 256};
constexpr int kRgba = 6;  // PNG colour type

std::string IconPath(const std::string& dir, int size) { return dir + "/" + std::to_string(size) + ".png"; }

const std::string kIcons = std::string(TOVAN_SOURCE_DIR) + "/packaging/icons";

TEST(CommittedIcons, AreSquareRgbaPngsOfTheirSize) {
  for (int size : kSizes) {
    SCOPED_TRACE(IconPath(kIcons, size));
    PngPixels icon = ReadPng(ReadBytes(IconPath(kIcons, size)));
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
    EXPECT_EQ(icon.bit_depth, 8);
    EXPECT_EQ(icon.colour_type, kRgba);
  }
}

TEST(CommittedIcons, ShowTheWholeEngineOnATransparentBackground) {
  for (int size : kSizes) {
    SCOPED_TRACE(IconPath(kIcons, size));
    PngPixels icon = ReadPng(ReadBytes(IconPath(kIcons, size)));
    ASSERT_EQ(icon.channels, 4);
    ASSERT_EQ(icon.width, size);
    // Clear all round the edge: nothing of the engine is cut off by the square.
    int edge_alpha = 0;
    for (int i = 0; i < size; ++i) {
      for (auto [x, y] : {std::pair{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}}) {
        edge_alpha = std::max(edge_alpha, int{icon.at(x, y)[3]});
      }
    }
    EXPECT_EQ(edge_alpha, 0);
    // Yet the engine fills the square well (it covers a quarter of it, the cross of pistons
    // and shaft leaving the corners free), and it is lit.
    int opaque = 0, brightest = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* p = icon.at(x, y);
        if (p[3] == 255) ++opaque;
        if (p[3] > 0) brightest = std::max({brightest, int{p[0]}, int{p[1]}, int{p[2]}});
      }
    }
    EXPECT_GT(opaque, size * size / 6);
    EXPECT_GT(brightest, 200) << "highlights on the metal";
  }
}

TEST(RenderedIcons, RendererStillMakesTheCommittedIcons) {
  std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("tovan-icons-" + std::to_string(std::random_device{}()));
  std::string command = "\"" + std::string(TOVAN_RENDER_SLIDES) + "\" --icons \"" + out.string() + "\" > \"" +
                        out.string() + ".log\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (int size : kSizes) {
    SCOPED_TRACE(IconPath(kIcons, size));
    PngPixels fresh = ReadPng(ReadBytes(IconPath(out.string(), size)));
    PngPixels committed = ReadPng(ReadBytes(IconPath(kIcons, size)));
    ASSERT_EQ(fresh.width, committed.width);
    ASSERT_EQ(fresh.height, committed.height);
    ASSERT_EQ(fresh.channels, committed.channels);
    // Another compiler may round a few values the other way, never more than that.
    int worst = 0;
    for (std::size_t i = 0; i < fresh.bytes.size(); ++i) {
      worst = std::max(worst, std::abs(fresh.bytes[i] - committed.bytes[i]));
    }
    EXPECT_LE(worst, 1) << "the model changed since render_slides --icons packaging/icons ran";
  }
  std::filesystem::remove_all(out);
  std::filesystem::remove(out.string() + ".log");
}

}  // namespace
}  // namespace tovan::render
