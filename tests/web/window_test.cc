// The window as a page: its caption as the document's title and whole in a title bar above
// the slide area; the slide area one canvas of 1018 x 736 CSS pixels at the view's density,
// with the keys from the start; the page and all it loads one folder on the test's own host,
// the project's icon its icon. (The slides on it, each pixel a block of device pixels, are
// the behaviour suite's screen_test.cc, against the JPEG files decoded here.)
#include <algorithm>
#include <cmath>
#include <iostream>
#include <fstream>
#include <sstream>

#include "harness/jfif.h"
#include "web_test.h"

namespace web {
namespace {

using WindowTest = WebTest;

// Rows that the device pixel ratio plays no part in.
class PageTest : public WebTest {
 protected:
  PageTest() { AtOneScale(); }
};

TEST_F(PageTest, TitleAndTitleBarCarryTheCaptionWithEveryBlank) {
  EXPECT_EQ(page().Evaluate("document.querySelector('title').textContent"), kCaption);
  EXPECT_EQ(page().Evaluate("document.getElementById('caption').textContent"), kCaption);
  // Shown whole: nothing of it cut off at the bar's end.
  EXPECT_EQ(page().Evaluate("(() => { const bar = document.getElementById('caption');"
                            " return bar.scrollWidth <= bar.clientWidth; })()"),
            true);
  // Every run of blanks takes the room of that many blanks on screen (within the rounding of
  // each glyph's place to a fraction of a pixel), not of one.
  const Json runs = page().Evaluate(R"JS((() => {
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

// Keys work as the page opens, without a click (a click is a command): "*" typed in the first
// cycle, on slide 2, steps once as it ends, to slide 3, where the show stays.
TEST_F(PageTest, SlideAreaHasTheKeysFromTheStart) {
  EXPECT_EQ(page().Evaluate("document.activeElement.id"), "canvas");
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
  const Json backing =
      page().Evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
  EXPECT_EQ(backing[0], std::lround(1018 * Ratio()));
  EXPECT_EQ(backing[1], std::lround(736 * Ratio()));
}

TEST_F(PageTest, PageIsOneFolderOnItsOwnHostWithTheProjectsIcon) {
  for (const std::string& url : page().Requests()) {
    EXPECT_EQ(url.rfind(Server().url(), 0), 0u) << url << " is not on the page's own host";
  }
  for (const Request& request : Server().requests()) {
    EXPECT_EQ(request.status, 200) << request.path;
  }
  // The icon the page names, as the host serves it: the project's own.
  const Json served = page().Evaluate(R"JS((async () => {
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
class SmallViewWindowTest : public WebTest {
 protected:
  SmallViewWindowTest() { UseView(640, 400); }
};

TEST_F(SmallViewWindowTest, WindowIsScaledDownToFitTheViewAspectKept) {
  const Box area = SlideArea();
  const Box bar = page().BoxOf("#caption");
  EXPECT_LE(bar.y + bar.height + area.height, 400.5);
  EXPECT_LE(area.width, 640.5);
  EXPECT_NEAR(area.width / area.height, 1018.0 / 736.0, 0.01);
  EXPECT_NEAR(bar.width, area.width, 0.5);
  EXPECT_EQ(page().Evaluate("(() => { const bar = document.getElementById('caption');"
                            " return bar.scrollWidth <= bar.clientWidth; })()"),
            true)
      << "the caption still shown whole";
  EXPECT_EQ(WatchChanges(2, milliseconds(5000)).size(), 3u) << "the show runs on";
}

}  // namespace
}  // namespace web
