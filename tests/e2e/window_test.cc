// The window as the X server and the window manager see it, and the first pictures in it.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <X11/Xutil.h>

#include "app/window_description.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

// The slides are decoded by the player's own decoder and drawn unscaled, so the screen should
// match them but for the rounding of their colour conversion (a level); this leaves room for
// that and a conversion on the way, nothing more.
constexpr int kPixelTolerance = 3;

using WindowTest = PlayerTest;

// Every other test names slides by what the screen shows; that needs 24 pictures that differ.
TEST(ReferenceSlidesTest, DifferEnoughToBeToldApartOnScreen) {
  EXPECT_EQ(ReferenceSlides().size(), 24u);
  EXPECT_GE(ReferenceMatcher().smallest_distance(), 1.0)
      << "two slides, or a slide and a black window, look almost the same";
}

TEST_F(WindowTest, CaptionIsTheHelpTextByteForByte) {
  EXPECT_EQ(NetWmName(display(), player_.window()), tovan::kCaption);
  EXPECT_EQ(WmName(display(), player_.window()), tovan::kCaption);
}

TEST_F(WindowTest, ClientAreaIs1018By736AndCannotBeResized) {
  const ScreenRect area = ClientArea(display(), player_.window());
  EXPECT_EQ(area.width, 1018);
  EXPECT_EQ(area.height, 736);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display(), player_.window(), &hints, &supplied));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize)) << "no size limits for the window manager";
  EXPECT_EQ(hints.min_width, 1018);
  EXPECT_EQ(hints.max_width, 1018);
  EXPECT_EQ(hints.min_height, 736);
  EXPECT_EQ(hints.max_height, 736);
}

// Slide 1 (slot 0) is shown as loading starts and stays only while loading lasts, a few
// milliseconds; the first cycle then shows slide 2 for a whole count.
class FirstMomentsTest : public PlayerTest {
 protected:
  FirstMomentsTest() { SkipAwaitReady(); }
};

TEST_F(FirstMomentsTest, OpensOnSlideOneThenHoldsSlideTwoForTheFirstCycle) {
  std::vector<int> seen = WaitUntilShown(2, milliseconds(5000));
  std::erase(seen, kBlank);  // the window before the first slide is drawn
  if (!seen.empty() && seen.front() == 0) seen.erase(seen.begin());
  EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "after the blank window and slide 1 (if caught)";
}

TEST_F(WindowTest, ShowsEverySlideUnscaledAtTheTopLeft) {
  int shown = Enter(ShowState::kStopped);
  MoveTo(1, 1);  // a stopped show keeps cycling; at this pace each step shows at once
  for (int i = 0; i < tovan::kSlideCount && !HasFailure(); ++i) {
    const PixelDifference difference =
        Compare(CaptureSlideArea(),
                ReferenceSlides()[shown].TopLeft(tovan::kClientWidth, tovan::kClientHeight),
                kPixelTolerance);
    EXPECT_EQ(difference.pixels_over_tolerance, 0)
        << "slot " << shown << ": largest difference " << difference.max_channel << ", mean "
        << difference.mean_channel;
    Press('*');
    shown = Slot(shown + 1);
    WaitUntilShown(shown);
  }
}

}  // namespace
}  // namespace e2e
