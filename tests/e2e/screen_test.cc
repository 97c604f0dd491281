// The window on other screens: at the desktop's scale on a high-density desktop (Xft.dpi at
// 144, GDK_SCALE; at 192 dpi the behaviour suite runs whole, x11.dpi192), on a server without shared memory or reached through a relay, fitted whole onto
// a small screen and above its panel, and its slide area fitted to a size forced on it from
// outside.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

#include "description/window_description.h"
#include "harness/capture.h"
#include "harness/wait_until.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

class OneAndAHalfTimesTheDensityTest : public PlayerTest {
 protected:
  OneAndAHalfTimesTheDensityTest() { UseScreen(2560, 1600, 144); }
};

// The show got past loading (set-up waits for that), told apart slide by slide, filtered.
TEST_F(OneAndAHalfTimesTheDensityTest, ClientAreaIsOneAndAHalfTimesTheLayoutsAndShowsTheSlides) {
  const ScreenRect client = ClientArea(display(), player_.window());
  EXPECT_EQ(client.width, 1527);
  EXPECT_EQ(client.height, 1104);
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

// Without shared memory on the server (as over some remote links), the window's frame is
// SDL's, drawn through the connection: the show runs as anywhere else.
class WithoutSharedMemoryTest : public PlayerTest {
 protected:
  WithoutSharedMemoryTest() { server_.LeaveOutExtension("MIT-SHM"); }
};

TEST_F(WithoutSharedMemoryTest, ShowsTheSlidesOneAfterAnother) {
  // Wine's X11 driver looks for the extension through Xlib, which says it is missing.
  if (PlayerIsWindows())
    ExpectErrorOutput("Xlib:  extension \"MIT-SHM\" missing on display \"" + server_.display_name() + "\".\n");
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

// Reached through a relay that carries bytes but drops file descriptors (as an X proxy in a
// sandbox or a container may), the server says it takes a frame by descriptor, then refuses
// the one sent, which arrives without it: SDL's frame serves instead, and the show runs as
// anywhere else.
class ThroughARelayTest : public PlayerTest {
 protected:
  ThroughARelayTest() { server_.ReachThroughRelay(); }
};

TEST_F(ThroughARelayTest, ShowsTheSlidesOneAfterAnother) {
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

// GTK's variable for a desktop's whole scale, which GNOME and others set for their programs:
// it alone says scale 2 here, the X resources saying nothing of a density.
class GdkScaleTest : public PlayerTest {
 protected:
  GdkScaleTest() {
    NotOnWindows("GDK_SCALE is a variable of Linux desktops; Windows has its own setting, tried at 192 dpi");
    UseScreen(2560, 1600);
    player_.SetEnvironment("GDK_SCALE", "2");
  }
};

TEST_F(GdkScaleTest, ClientAreaIsTwiceTheLayoutsAndShowsTheSlides) {
  const ScreenRect client = ClientArea(display(), player_.window());
  EXPECT_EQ(client.width, 2 * tovan::kClientWidth);
  EXPECT_EQ(client.height, 2 * tovan::kClientHeight);
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

class SmallScreenTest : public PlayerTest {
 protected:
  SmallScreenTest() { UseScreen(800, 600); }
};

TEST_F(SmallScreenTest, WholeWindowFrameAndAllIsOnTheScreenAtTheLayoutsAspect) {
  const ScreenRect frame = FrameArea(display(), player_.window());
  EXPECT_GE(frame.x, 0);
  EXPECT_GE(frame.y, 0);
  EXPECT_LE(frame.x + frame.width, 800);
  EXPECT_LE(frame.y + frame.height, 600);
  const ScreenRect client = ClientArea(display(), player_.window());
  EXPECT_NEAR(static_cast<double>(client.width) / client.height,
              static_cast<double>(tovan::kClientWidth) / tovan::kClientHeight, 0.005);
  EXPECT_GT(client.width, 700) << "as large as fits, not smaller";
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

// A panel along the bottom of a small screen, as a desktop's task bar: the window manager
// places windows only in the area above it, and the window fits there, frame and all.
class SmallScreenUnderAPanelTest : public PlayerTest {
 protected:
  static constexpr int kPanelHeight = 60;
  SmallScreenUnderAPanelTest() { UseScreen(800, 600); }
  void PrepareDesktop() override {
    ASSERT_TRUE(AddBottomPanel(display(), kPanelHeight)) << "the window manager did not leave room for the panel";
  }
};

TEST_F(SmallScreenUnderAPanelTest, WholeWindowFrameAndAllIsAboveThePanel) {
  const ScreenRect frame = FrameArea(display(), player_.window());
  EXPECT_GE(frame.y, 0);
  EXPECT_LE(frame.y + frame.height, 600 - kPanelHeight) << "the window overlaps the panel";
  const ScreenRect client = ClientArea(display(), player_.window());
  EXPECT_NEAR(static_cast<double>(client.width) / client.height,
              static_cast<double>(tovan::kClientWidth) / tovan::kClientHeight, 0.005);
  EXPECT_GT(client.height, 500) << "as large as fits, not smaller";
  const int shown = Shown();
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
}

// A window manager that tiles windows, or takes no notice of the window's fixed size, gives
// the client area a size of its own choosing: a tall narrow tile, or the window's own width
// and a lower height (as a window manager that fits only the height to its screen does).
struct ForcedSizeCase {
  const char* name;
  int width, height;
};

const ForcedSizeCase kForcedSizeCases[] = {
    {"TallNarrowTile", 600, 700},  // the slide area 600 x 434, the whole slide's width; black below
    {"LowerOnly", 1018, 600},      // 830 x 600, the whole height; black beside
};

void PrintTo(const ForcedSizeCase& c, std::ostream* os) { *os << c.name; }

class ForcedSizeTest : public PlayerTest, public testing::WithParamInterface<ForcedSizeCase> {
 protected:
  ForcedSizeTest() {
    NotOnWindows(
        "the size is forced on Wine's X window by an X client, which Wine does not pass on to the "
        "program's window as Windows passes on a size it forces");
  }
};

TEST_P(ForcedSizeTest, ShowsTheWholeSlideAreaFittedAtTheTopLeftAndBlackBeside) {
  const int width = GetParam().width, height = GetParam().height;
  XSizeHints any_size{};
  XSetWMNormalHints(display(), player_.window(), &any_size);
  XResizeWindow(display(), player_.window(), width, height);  // as xdotool windowsize does
  XSync(display(), False);
  ASSERT_TRUE(WaitUntil(milliseconds(3000), [&] {
    const ScreenRect client = ClientArea(display(), player_.window());
    return client.width == width && client.height == height;
  })) << "the window manager did not resize the window";

  player_.FollowWindowSize();
  const std::vector<Sighting> seen =
      player_.watcher().RecordUntil(kChangeTimeout, [](int slide) { return slide >= 0; });
  const int shown = seen.back().slide;
  ASSERT_GE(shown, 0) << "no slide told apart in the area scaled to fit";
  EXPECT_EQ(WaitForChange(), Slot(shown + 1));
  // The rest of the client area, past a pixel of the area's filtered edge, is black.
  const double fit =
      std::min(static_cast<double>(width) / tovan::kClientWidth, static_cast<double>(height) / tovan::kClientHeight);
  const int area_width = static_cast<int>(std::lround(tovan::kClientWidth * fit));
  const int area_height = static_cast<int>(std::lround(tovan::kClientHeight * fit));
  const ScreenRect beside = area_width < width - 2 ? ScreenRect{area_width + 2, 0, width - area_width - 2, height}
                                                   : ScreenRect{0, area_height + 2, width, height - area_height - 2};
  Image rest;
  ASSERT_TRUE(CaptureWindow(display(), player_.window(), beside, &rest));
  EXPECT_EQ(Compare(rest, Image(beside.width, beside.height), 0).pixels_over_tolerance, 0)
      << "not black beside the area";
}

INSTANTIATE_TEST_SUITE_P(Screens, ForcedSizeTest, testing::ValuesIn(kForcedSizeCases),
                         [](const testing::TestParamInfo<ForcedSizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
