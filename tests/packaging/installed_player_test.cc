// The player as the package installs it: unpacked from the .deb, started from there on a
// private X server with a window manager, and watched until it shows one of its slides. It
// proves that the packaged binary finds its libraries on the system and carries its slides
// inside: any slide recognised proves that as well as a particular one would.
#include <gtest/gtest.h>  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <fstream>
#include <sstream>

#include "deb_package.h"
#include "harness/capture.h"
#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/temp_dir.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"
#include "reference_slides.h"

namespace packaging {
namespace {

using std::chrono::seconds;

// Start-up decodes 24 slides before the window appears: a few seconds at worst on a loaded
// machine.
constexpr seconds kWindowTimeout{20};
// Slide 1 comes up as loading begins, and the show moves on a slide a second from there: a
// slide is on screen within the first cycles. The rest is room for a loaded machine.
constexpr seconds kSlideTimeout{20};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Describe(const std::vector<e2e::Sighting>& seen) {
  std::string text;
  for (const e2e::Sighting& s : seen) text += std::to_string(s.slide) + " ";
  return text;
}

TEST(InstalledPlayer, StartsFromTheUnpackedPackageAndShowsASlide) {
  e2e::TempDir root;
  std::string err;
  ASSERT_TRUE(DebPackage(TOVAN_DEB_DIR).ExtractTo(root.path(), &err)) << err;
  const std::string binary = root.path() + "/usr/bin/tovan";

  e2e::XServer server;
  ASSERT_TRUE(server.Start(&err)) << err;
  Display* display = server.display();
  // Decoding the references takes a good part of a second: done first, it cannot delay the
  // first look at the window.
  const e2e::SlideMatcher& matcher = e2e::ReferenceMatcher();
  // Away from where the window will be: a pointer over the slide area would set the pace.
  ASSERT_TRUE(e2e::MovePointer(display, None, e2e::kScreenWidth - 1, e2e::kScreenHeight - 1));

  e2e::LaunchOptions options;
  options.argv = {binary};
  options.env = server.ClientEnvironment();
  options.stdout_path = server.scratch_dir() + "/player.out";
  options.stderr_path = server.scratch_dir() + "/player.err";
  std::unique_ptr<e2e::ChildProcess> player = e2e::ChildProcess::Launch(options, &err);
  ASSERT_NE(player, nullptr) << err;

  Window window = None;
  ASSERT_TRUE(e2e::WaitForClientWindow(display, player->pid(), kWindowTimeout, &window))
      << binary << ": no window within " << kWindowTimeout.count() << " s (" << e2e::DescribeClients(display)
      << "); its errors: " << ReadFile(options.stderr_path);
  e2e::SlideWatcher watcher(e2e::WindowCapture(display, window), matcher);
  const std::vector<e2e::Sighting> seen = watcher.RecordUntil(kSlideTimeout, [](int slide) { return slide >= 0; });
  EXPECT_GE(seen.back().slide, 0) << "slots seen: " << Describe(seen)
                                  << "; its errors: " << ReadFile(options.stderr_path);

  player->Kill();
  EXPECT_TRUE(player->GroupGone(seconds(5))) << "the player left a process behind";
  server.Stop();
  std::string what;
  EXPECT_TRUE(server.NothingLeft(&what)) << what;
}

}  // namespace
}  // namespace packaging
