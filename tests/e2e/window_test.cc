// The window as the X server and the window manager see it.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fstream>
#include <iterator>

#include "description/window_description.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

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

// Docks and task bars tie a window to its desktop entry by the window's class, and show the
// icon the window carries (_NET_WM_ICON) before any theme's.
TEST_F(WindowTest, NamesItsDesktopEntryAndCarriesTheProjectsIcon) {
  if (PlayerIsWindows()) {
    GTEST_SKIP() << "not on Windows: the X class and icon property are Wine's; the Windows build's icon is "
                    "its resource, which tests/windows checks";
  }
  XClassHint class_hint{};
  ASSERT_TRUE(XGetClassHint(display(), player_.window(), &class_hint)) << "no WM_CLASS";
  const std::string name = class_hint.res_name;
  const std::string class_name = class_hint.res_class;
  XFree(class_hint.res_name);
  XFree(class_hint.res_class);
  EXPECT_EQ(name, "io.github.tovan.Tovan");
  EXPECT_EQ(class_name, "io.github.tovan.Tovan");

  // Width, height, then ARGB pixels, one to a CARDINAL (a long to Xlib).
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display(), player_.window(), XInternAtom(display(), "_NET_WM_ICON", False), 0, 1 << 20,
                               False, XA_CARDINAL, &type, &format, &count, &after, &data),
            Success);
  std::vector<unsigned long> icon;
  if (data != nullptr) {
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    icon.assign(values, values + count);
    XFree(data);
  }
  ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
  ASSERT_EQ(icon[0], 48u);
  ASSERT_EQ(icon[1], 48u);
  ASSERT_EQ(icon.size(), 2u + 48 * 48);
  // The committed 48-pixel icon, as the build took it out of its PNG: R, G, B, A.
  std::ifstream file(TOVAN_ICON_PIXELS, std::ios::binary);
  const std::vector<unsigned char> rgba{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(rgba.size(), 48u * 48 * 4) << TOVAN_ICON_PIXELS;
  int differing = 0;
  int opaque = 0;
  for (std::size_t i = 0; i < 48 * 48; ++i) {
    const unsigned char* p = &rgba[i * 4];
    const unsigned long argb = static_cast<unsigned long>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
    differing += (icon[2 + i] & 0xffffffffu) != argb;
    opaque += p[3] == 255;
  }
  EXPECT_EQ(differing, 0) << "pixels unlike the committed icon's";
  EXPECT_GT(opaque, 48 * 48 / 8) << "precondition: the icon has a picture in it";
}

}  // namespace
}  // namespace e2e
