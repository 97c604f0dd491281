// Writes a PNG of the running player, frame and caption included, on a private X server:
//   tovan_screenshot OUTPUT.png
// It stops the show first ("*"), so the picture is one slide and not a change between two.
#include <X11/keysym.h>

#include <cstdio>
#include <string>

#include "harness/capture.h"
#include "harness/png_writer.h"
#include "harness/slide_watcher.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"
#include "player.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tovan_screenshot: %s\n", message.c_str());
  return 1;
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
  if (!e2e::WritePng(argv[1], shot, &err)) return Fail(err);
  e2e::TapKey(display, XK_Escape);
  return 0;
}
