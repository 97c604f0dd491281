// Writes a PNG of the running player, frame and caption included, on a private X server:
//   tovan_screenshot OUTPUT.png
// It stops the show first ("*"), so the picture is one slide and not a change between two.
#include <X11/keysym.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "harness/capture.h"
#include "harness/slide_watcher.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"
#include "player.h"
#include "tools/image.h"
#include "tools/png_writer.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tovan_screenshot: %s\n", message.c_str());
  return 1;
}

bool WritePng(const std::string& path, const e2e::Image& shot) {
  tovan::render::RgbImage rgb(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* bgrx = shot.Pixel(x, y);
      std::uint8_t* out = rgb.row(y) + 3 * x;
      out[0] = bgrx[2];
      out[1] = bgrx[1];
      out[2] = bgrx[0];
    }
  }
  const std::vector<unsigned char> png = tovan::render::EncodePng(rgb);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) return Fail("usage: tovan_screenshot OUTPUT.png");
  e2e::XServer server;
  std::string err;
  if (!server.Start(&err)) return Fail(err);
  e2e::Player player(server);
  if (!player.Launch(&err) || !player.AwaitReady(&err)) return Fail(err);

  Display* display = server.display();
  e2e::TypeCharacter(display, '*');
  // "*" takes effect at the end of the current second-long cycle; after two, all is still.
  const std::vector<e2e::Sighting> seen = player.watcher().Record(std::chrono::milliseconds(2500));
  if (seen.back().slide < 0 || player.watcher().Shown() != seen.back().slide) {
    return Fail("the show did not stop on a slide");
  }

  e2e::Image shot;
  if (!e2e::CaptureScreen(display, e2e::FrameArea(display, player.window()), &shot)) {
    return Fail("cannot capture the window");
  }
  if (!WritePng(argv[1], shot)) return Fail(std::string("cannot write ") + argv[1]);
  e2e::TapKey(display, XK_Escape);
  return 0;
}
