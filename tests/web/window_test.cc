// The window as a page: its caption as the document's title and whole in a title bar above
// the slide area; the slide area one canvas of 1018 x 736 CSS pixels at the view's density,
// each slide pixel a block of device pixels, slide 1 on it first; the page and all it loads
// one folder on the test's own host, the project's icon its icon.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <fstream>
#include <sstream>

#include "harness/jfif.h"
#include "page_test.h"

namespace web {
namespace {

using WindowTest = PageTest;

TEST_F(WindowTest, TitleAndTitleBarCarryTheCaptionWithEveryBlank) {
  EXPECT_EQ(page_->Evaluate("document.querySelector('title').textContent"), kCaption);
  EXPECT_EQ(page_->Evaluate("document.getElementById('caption').textContent"), kCaption);
  // Shown whole: nothing of it cut off at the bar's end.
  EXPECT_EQ(page_->Evaluate("(() => { const bar = document.getElementById('caption');"
                            " return bar.scrollWidth <= bar.clientWidth; })()"),
            true);
  // Every run of blanks takes the room of that many blanks on screen (within the rounding of
  // each glyph's place to a fraction of a pixel), not of one.
  const Json runs = page_->Evaluate(R"JS((() => {
    const text = document.getElementById('caption').firstChild;
    const width = (start, end) => {
      const range = document.createRange();
      range.setStart(text, start);
      range.setEnd(text, end);
      return range.getBoundingClientRect().width;
    };
    const one = width(text.data.indexOf(' '), text.data.indexOf(' ') + 1);
    const runs = [];
    for (const match of text.data.matchAll(/ +/g)) {
      runs.push([match[0].length, width(match.index, match.index + match[0].length) / one]);
    }
    return runs;
  })())JS");
  ASSERT_FALSE(runs.empty());
  for (const Json& run : runs) {
    EXPECT_NEAR(run[1].get<double>(), run[0].get<double>(), 0.02 * run[0].get<double>())
        << "a run of " << run[0] << " blanks, in blanks' widths";
  }
}

// The page opens on slide 1, the slide area black before it; the first cycle then shows slide 2.
// Told by the pictures the page put on its canvas: slide 1 is there only while the other 23
// slides decode, which may pass between two captures.
TEST_F(WindowTest, OpensOnSlideOne) {
  const e2e::ScreenRect band = e2e::ReferenceMatcher().region();
  std::vector<int> put;
  for (int i = 0; i < page_->PicturesKept(); ++i) {
    put.push_back(e2e::ReferenceMatcher().Identify(page_->KeptPicture(i, band, static_cast<int>(Ratio()))));
  }
  std::vector<int> slides;  // the slides put, the black area before them left out
  for (const int slide : put) {
    if (slide != kBlank || !slides.empty()) slides.push_back(slide);
  }
  ASSERT_GE(slides.size(), 2u) << "put on the canvas: " << testing::PrintToString(put);
  EXPECT_EQ(slides[0], 0) << "put on the canvas: " << testing::PrintToString(put);
  EXPECT_EQ(slides[1], 1) << "put on the canvas: " << testing::PrintToString(put);
  for (std::size_t i = 0; i + 1 < opening_.size(); ++i) EXPECT_EQ(opening_[i], kBlank) << "as the page opened";
}

// Keys work as the page opens, without a click (a click is a command): "*" typed in the first
// cycle, on slide 2, steps once as it ends, to slide 3, where the show stays.
TEST_F(WindowTest, SlideAreaHasTheKeysFromTheStart) {
  EXPECT_EQ(page_->Evaluate("document.activeElement.id"), "canvas");
  Press('*');
  EXPECT_EQ(WaitUntilShown(2).back(), 2);
  EXPECT_EQ(Watch(kStoppedPeriod), (std::vector<int>{2})) << "the show should stay stopped";
}

TEST_F(WindowTest, SlideAreaIs1018By736CssPixelsOfTheViewsDevicePixels) {
  const Box area = SlideArea();
  EXPECT_EQ(area.width, 1018);
  EXPECT_EQ(area.height, 736);
  // On whole CSS pixels, so that its device pixels are the view's.
  EXPECT_EQ(area.x, std::floor(area.x));
  EXPECT_EQ(area.y, std::floor(area.y));
  const Json backing = page_->Evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
  EXPECT_EQ(backing[0], std::lround(1018 * Ratio()));
  EXPECT_EQ(backing[1], std::lround(736 * Ratio()));
}

// Each slide pixel a block of ratio x ratio device pixels, all of one colour, the colour the
// slide has there: its JPEG's pixels as JFIF defines them, within rounding.
TEST_F(WindowTest, ShowsTheSlidesPixelsAsSharpBlocksOfDevicePixels) {
  const int ratio = static_cast<int>(Ratio());
  ASSERT_EQ(ratio, Ratio()) << "a whole ratio";
  const e2e::Image device = CaptureDevicePixels();
  ASSERT_EQ(device.width, kAreaWidth * ratio);
  ASSERT_EQ(device.height, kAreaHeight * ratio);
  e2e::Image area(kAreaWidth, kAreaHeight);
  long blurred_blocks = 0;
  for (int y = 0; y < kAreaHeight; ++y) {
    for (int x = 0; x < kAreaWidth; ++x) {
      const std::uint8_t* corner = device.Pixel(x * ratio, y * ratio);
      std::copy_n(corner, 4, area.Pixel(x, y));
      bool uniform = true;
      for (int dy = 0; dy < ratio; ++dy) {
        for (int dx = 0; dx < ratio; ++dx) {
          uniform = uniform && std::equal(corner, corner + 3, device.Pixel(x * ratio + dx, y * ratio + dy));
        }
      }
      blurred_blocks += !uniform;
    }
  }
  EXPECT_EQ(blurred_blocks, 0) << "blocks of device pixels that are not one colour";

  // Which slide it is, told by the rows the slides are told apart by.
  const e2e::ScreenRect band = e2e::ReferenceMatcher().region();
  e2e::Image rows(kAreaWidth, band.height);
  for (int y = 0; y < band.height; ++y) std::copy_n(area.Pixel(0, band.y + y), kAreaWidth * 4, rows.Pixel(0, y));
  const int slot = e2e::ReferenceMatcher().Identify(rows);
  ASSERT_GE(slot, 0) << "the slide area shows no slide";
  const std::string name = (slot < 9 ? "/0" : "/") + std::to_string(slot + 1) + ".jpg";
  const e2e::Image slide = DecodeJfif(TOVAN_SLIDES + name).TopLeft(kAreaWidth, kAreaHeight);
  const e2e::PixelDifference difference = e2e::Compare(area, slide, 2);
  std::cout << "against JFIF's pixels: largest difference " << difference.max_channel << ", "
            << difference.pixels_over_tolerance << " pixels off by more than 2\n";
  EXPECT_EQ(difference.pixels_over_tolerance, 0);
}

TEST_F(WindowTest, PageIsOneFolderOnItsOwnHostWithTheProjectsIcon) {
  for (const std::string& url : page_->Requests()) {
    EXPECT_EQ(url.rfind(Server().url(), 0), 0u) << url << " is not on the page's own host";
  }
  for (const Request& request : Server().requests()) {
    EXPECT_EQ(request.status, 200) << request.path;
  }
  // The icon the page names, as the host serves it: the project's own.
  const Json served = page_->Evaluate(R"JS((async () => {
    const link = document.querySelector('link[rel~="icon"]');
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    return Array.from(bytes);
  })())JS");
  std::ifstream icon(TOVAN_ICON_PNG, std::ios::binary);
  std::ostringstream expected;
  expected << icon.rdbuf();
  std::string got;
  for (const Json& byte : served) got.push_back(static_cast<char>(byte.get<int>()));
  EXPECT_TRUE(got == expected.str()) << "the page's icon is not packaging/icons/48.png";
}

// Where the view is smaller than the window, title bar and slide area are scaled down
// together to fit it, the slide area's aspect kept, and the slides still show.
class SmallViewWindowTest : public PageTest {
 protected:
  SmallViewWindowTest() { UseView(640, 400); }
};

TEST_F(SmallViewWindowTest, WindowIsScaledDownToFitTheViewAspectKept) {
  const Box area = SlideArea();
  const Box bar = page_->BoxOf("#caption");
  EXPECT_LE(bar.y + bar.height + area.height, 400.5);
  EXPECT_LE(area.width, 640.5);
  EXPECT_NEAR(area.width / area.height, 1018.0 / 736.0, 0.01);
  EXPECT_NEAR(bar.width, area.width, 0.5);
  EXPECT_EQ(page_->Evaluate("(() => { const bar = document.getElementById('caption');"
                            " return bar.scrollWidth <= bar.clientWidth; })()"),
            true)
      << "the caption still shown whole";
  EXPECT_EQ(WatchChanges(2, milliseconds(5000)).size(), 3u) << "the show runs on";
}

}  // namespace
}  // namespace web
