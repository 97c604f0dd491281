#include "tools/options.h"

#include <gtest/gtest.h>

namespace tovan::render {
namespace {

bool Parse(std::vector<const char*> args, Options* options, std::string* error) {
  args.insert(args.begin(), "render_slides");
  return ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(Options, ChoosesSlidesDirectoryAndSheet) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    std::string out_dir;
    std::vector<int> slides;
    std::string sheet;
    std::string icons_dir = "";  // empty: slide mode
  };
  std::vector<int> all;
  for (int n = 1; n <= 24; ++n) all.push_back(n);
  const Case cases[] = {
      {"defaults", {}, "slides", all, ""},
      {"directory as argument", {"out"}, "out", all, ""},
      {"the committed set", {"slides", "--sheet", "docs/s.png"}, "slides", all, "docs/s.png"},
      {"a subset elsewhere", {"--only", "1,12,24", "--out", "/tmp/x"}, "/tmp/x", {1, 12, 24}, ""},
      {"the icons", {"--icons", "packaging/icons", "--threads", "1"}, "slides", all, "", "packaging/icons"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &options, &error)) << c.name << ": " << error;
    EXPECT_EQ(options.out_dir, c.out_dir) << c.name;
    EXPECT_EQ(options.slides, c.slides) << c.name;
    EXPECT_EQ(options.sheet, c.sheet) << c.name;
    EXPECT_EQ(options.icons_dir, c.icons_dir) << c.name;
  }
}

TEST(Options, RejectsWhatItCannotDo) {
  const std::vector<std::vector<const char*>> bad = {
      {"--only", "0"},                        // slides are numbered from 1
      {"--only", "25"},                       // there are 24
      {"--only", "1,,2"},                     // an empty item
      {"--only", "3x"},                       // not a number
      {"--only"},                             // no value
      {"--threads", "0"},                     // no threads, no pixels
      {"--only", "1,2", "--sheet", "a.png"},  // a contact sheet needs all slides
      {"a", "b"},                             // two directories
      {"--quality", "90"},                    // no such option
      {"--icons"},                            // no directory
      {"--icons", ""},                        // an empty directory
      {"--icons", "i", "--only", "1"},        // icon mode renders no slides
      {"out", "--icons", "i"},                // ... and writes none into a directory
      {"--icons", "i", "--sheet", "a.png"},   // ... nor a contact sheet
  };
  for (const auto& args : bad) {
    Options options;
    std::string error;
    EXPECT_FALSE(Parse(args, &options, &error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tovan::render
