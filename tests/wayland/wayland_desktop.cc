#include "wayland_desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace e2e {
namespace {

// The user every session runs as, made on first use.
constexpr const char* kSessionUser = "tovan-test";

}  // namespace

WaylandDesktop::WaylandDesktop(double scale, std::string player) : scale_(scale), player_(std::move(player)) {}

void WaylandDesktop::SetUp() {
  std::string err;
  ASSERT_TRUE(session_.Start(kSessionUser, scale_, &err)) << err;
  std::cout << "[ wayland  ] sway at scale " << scale_ << " up in " << session_.start_time().count() << " ms\n";
  // The session's user may not reach the build tree (a home folder of mode 0700, say): the
  // player is run from a copy in the session's own folder.
  player_copy_ = session_.runtime_dir() + "/tovan";
  std::error_code copied;
  std::filesystem::copy_file(player_, player_copy_, copied);
  ASSERT_FALSE(copied) << "cannot copy the player " << player_ << ": " << copied.message();
  ASSERT_EQ(chown(player_copy_.c_str(), session_.user().uid, session_.user().gid), 0);
  ASSERT_EQ(chmod(player_copy_.c_str(), 0755), 0);
  // The keyboard and the pointer exist before any player starts, and stay.
  input_ = VirtualInput::Connect(session_.wayland_socket(), kOutputWidth, kOutputHeight, &err);
  ASSERT_NE(input_, nullptr) << err;
  screen_ = ScreenCopy::Connect(session_.wayland_socket(), &err);
  ASSERT_NE(screen_, nullptr) << err;
  up_ = true;
}

void WaylandDesktop::TearDown() {
  screen_.reset();
  input_.reset();
  EXPECT_TRUE(session_.Stop()) << "sway had to be killed, or left a process";
}

}  // namespace e2e
