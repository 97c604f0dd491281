// The window as sway sees it, and the buffers the player gives the compositor.
#include <cmath>
#include <regex>
#include <sstream>

#include "description/window_description.h"
#include "wayland_test.h"

namespace e2e {
namespace {

class TitleTest : public WaylandTest {
 protected:
  TitleTest() { AtOneScale(); }
};

TEST_F(TitleTest, IsTheHelpTextByteForByteAndAppIdNamesTheDesktopEntry) {
  EXPECT_EQ(player().window().title, tovan::kCaption);
  EXPECT_EQ(player().window().app_id, "io.github.tovan.Tovan");
}

using WindowTest = WaylandTest;

// The window's fixed size (the same least and greatest size) makes sway float it by itself
// at that size: the session's configuration has no rule for it.
TEST_F(WindowTest, FloatsAt1018By736LogicalPixels) {
  EXPECT_TRUE(player().window().floating) << "sway tiled the window: its size is not fixed";
  EXPECT_EQ(player().window().content.width, tovan::kClientWidth);
  EXPECT_EQ(player().window().content.height, tovan::kClientHeight);
}

// The player draws its pictures at the output's scale, in device pixels (a high-density
// window): a buffer of 1018 x 736 would be enlarged by the compositor, sharp at a whole scale
// under sway's renderer but blurred at 1.5 or under a compositor that filters. What the
// player sends the compositor, as libwayland logs it (WAYLAND_DEBUG) on the player's standard
// error: the buffers it makes.
class BufferTest : public WaylandTest {
 protected:
  BufferTest() {
    ExpectErrorOutput();
    player().SetEnvironment("WAYLAND_DEBUG", "client");
  }
};

TEST_F(BufferTest, TheWindowsBuffersAreItsSizeInDevicePixels) {
  WaitForChange();
  // "-> wl_shm_pool@12.create_buffer(new id wl_buffer@34, 0, 2036, 1472, 8144, 1)"
  const std::regex create_buffer(R"(-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+), )");
  std::istringstream log(driver().ErrorOutput());
  int widest = 0, highest = 0;
  for (std::string line; std::getline(log, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, create_buffer)) continue;
    const int width = std::stoi(match[1]), height = std::stoi(match[2]);
    if (width * height > widest * highest) widest = width, highest = height;  // not the pointer's
  }
  EXPECT_EQ(widest, std::lround(tovan::kClientWidth * scale())) << "the widest buffer's width";
  EXPECT_EQ(highest, std::lround(tovan::kClientHeight * scale())) << "its height";
}

}  // namespace
}  // namespace e2e
