#include "player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "description/window_description.h"
#include "harness/capture.h"
#include "harness/temp_dir.h"
#include "harness/wait_until.h"
#include "harness/x_input.h"
#include "harness/x_window.h"
#include "reference_slides.h"

#ifndef TOVAN_BINARY
#error "TOVAN_BINARY must name the player binary under test"
#endif
#ifndef TOVAN_WINE_PREFIX_AT_DPI
#error "TOVAN_WINE_PREFIX_AT_DPI must name tests/windows/wine_prefix_at_dpi.sh"
#endif

namespace e2e {
namespace {

// Start-up decodes 24 slides before the window appears; on a loaded machine that takes a
// few seconds at worst.
constexpr auto kWindowTimeout = std::chrono::seconds(20);
constexpr auto kWindowSlice = std::chrono::milliseconds(500);
constexpr auto kFocusTimeout = std::chrono::seconds(5);
constexpr auto kFirstSlideTimeout = std::chrono::seconds(5);

bool Contains(const ScreenRect& area, int x, int y) {
  return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Runs a program to its end, for at most `timeout`. False, with the reason in *err, if it
// could not be started or still ran then (it is killed).
bool RunToEnd(const LaunchOptions& options, std::chrono::seconds timeout, ExitStatus* status, std::string* err) {
  std::unique_ptr<ChildProcess> process = ChildProcess::Launch(options, err);
  if (process == nullptr) return false;
  if (!process->WaitForExit(timeout, status)) {
    *err = options.argv[0] + " still ran " + std::to_string(timeout.count()) + " s later";
    return false;
  }
  return true;
}

std::string WinePrefix() {
  const std::string binary = PlayerBinary();
  return binary.substr(0, binary.rfind('/')) + "/wine";
}

// The Wine prefix whose desktop is at `dpi`, made on first use (some 4 s; a few milliseconds
// once made): into *prefix, or false with the reason in *err.
bool WinePrefixAtDpi(int dpi, const std::string& scratch_dir, std::string* prefix, std::string* err) {
  LaunchOptions options;
  options.argv = {TOVAN_WINE_PREFIX_AT_DPI, WinePrefix(), std::to_string(dpi)};
  options.stdout_path = scratch_dir + "/wine_prefix.out";
  options.stderr_path = scratch_dir + "/wine_prefix.err";
  ExitStatus status;
  if (!RunToEnd(options, std::chrono::seconds(90), &status, err)) return false;
  *prefix = ReadFile(options.stdout_path);
  while (!prefix->empty() && prefix->back() == '\n') prefix->pop_back();
  if (!status.exited || status.code != 0 || prefix->empty()) {
    *err = "the Wine prefix at " + std::to_string(dpi) + " dpi could not be made (" + status.Describe() +
           "): " + ReadFile(options.stderr_path);
    return false;
  }
  return true;
}

// Ends the Wine server of `prefix` and every program it still runs, and waits for that, so
// that the player starts a server of its own. Wine's server outlives its programs for a while,
// with a desktop on the display of the program that started it: a player that joined it
// would find that display, gone with an earlier test's X server, or none at all.
bool EndWineServer(const std::string& prefix, const std::string& scratch_dir, std::string* err) {
  for (const char* how : {"-k", "-w"}) {  // kill; then wait, in case it was ending already
    LaunchOptions options;
    options.argv = {"wineserver", how};
    options.env = {{"WINEPREFIX", prefix}};
    options.stdout_path = scratch_dir + "/wineserver.out";
    options.stderr_path = scratch_dir + "/wineserver.err";
    ExitStatus status;  // -k fails where no server runs
    if (!RunToEnd(options, std::chrono::seconds(10), &status, err)) return false;
  }
  return true;
}

}  // namespace

std::string PlayerBinary() {
  const char* windows_player = std::getenv("TOVAN_E2E_WINDOWS_PLAYER");
  return windows_player != nullptr && *windows_player != '\0' ? windows_player : TOVAN_BINARY;
}

bool PlayerIsWindows() { return PlayerBinary() != TOVAN_BINARY; }

// Wine's 64-bit loader itself, so that the player's process is the one that owns its window;
// the Wine prefix is the one the Windows build tree keeps beside tovan.exe (its unit tests
// made it: tests/windows/run_under_wine.sh).
std::vector<std::string> PlayerCommand() {
  if (!PlayerIsWindows()) return {PlayerBinary()};
  return {"/usr/lib/wine/wine64", PlayerBinary()};
}

std::vector<std::pair<std::string, std::string>> PlayerEnvironment() {
  if (!PlayerIsWindows()) return {};
  return {{"WINEPREFIX", WinePrefix()}, {"WINEDEBUG", "-all"}, {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
}

bool RunWithoutDisplay(const std::vector<std::string>& arguments, bool runtime_dir, PlayerRun* run, std::string* err) {
  TempDir scratch;
  LaunchOptions options;
  options.argv = PlayerCommand();
  options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
  options.env = {{"DISPLAY", ":none"}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", runtime_dir ? scratch.path() : ""}};
  for (const auto& variable : PlayerEnvironment()) options.env.push_back(variable);
  options.stdout_path = scratch.path() + "/player.out";
  options.stderr_path = scratch.path() + "/player.err";
  if (PlayerIsWindows() && !EndWineServer(WinePrefix(), scratch.path(), err)) return false;
  if (!RunToEnd(options, std::chrono::seconds(10), &run->status, err)) return false;
  run->output = ReadFile(options.stdout_path);
  run->errors = ReadFile(options.stderr_path);
  if (PlayerIsWindows()) {
    // Windows ends its text lines with CR LF; the words are the same.
    std::erase(run->output, '\r');
    std::erase(run->errors, '\r');
  }
  return true;
}

Player::Player(XServer& server) : server_(server) {}

Player::~Player() = default;

void Player::RunUnder(std::vector<std::string> command, int slowdown) {
  wrapper_ = std::move(command);
  slowdown_ = slowdown;
}

bool Player::Launch(std::string* err) {
  // Decoding the references takes a good part of a second: done first, it cannot delay the
  // first look at the window.
  const SlideMatcher& matcher = ReferenceMatcher();
  Display* display = server_.display();
  const int parked_x = pointer_rest_ ? pointer_rest_->first : server_.width() - 1;
  const int parked_y = pointer_rest_ ? pointer_rest_->second : server_.height() - 1;
  if (!MovePointer(display, None, parked_x, parked_y)) {
    *err = "cannot park the pointer";
    return false;
  }

  LaunchOptions options;
  options.argv = wrapper_;
  for (const std::string& word : PlayerCommand()) options.argv.push_back(word);
  options.env = server_.ClientEnvironment();
  for (const auto& variable : PlayerEnvironment()) options.env.push_back(variable);
  for (const auto& variable : environment_) options.env.push_back(variable);
  if (PlayerIsWindows()) {
    std::string prefix = WinePrefix();
    if (desktop_dpi_ != kLayoutDpi) {
      if (!WinePrefixAtDpi(desktop_dpi_, server_.scratch_dir(), &prefix, err)) return false;
      options.env.emplace_back("WINEPREFIX", prefix);  // the later of two changes wins
    }
    if (!EndWineServer(prefix, server_.scratch_dir(), err)) return false;
  }
  options.stdout_path = server_.scratch_dir() + "/player.out";
  options.stderr_path = server_.scratch_dir() + "/player.err";
  process_ = ChildProcess::Launch(options, err);
  if (process_ == nullptr) return false;
  // In slices, so that a player that ends before its window appears is reported at once.
  const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout * slowdown_;
  bool appeared = false;
  while (!appeared && process_->Running() && std::chrono::steady_clock::now() < deadline) {
    appeared = WaitForClientWindow(display, process_->pid(), kWindowSlice, &window_);
  }
  ExitStatus status;
  if (!appeared && process_->WaitForExit(std::chrono::milliseconds(0), &status)) {
    *err = "the player ended before its window appeared, with " + status.Describe() + "; its errors: " + ErrorOutput();
    return false;
  }
  if (!appeared) {
    *err = "the player's window (pid " + std::to_string(process_->pid()) + ") did not appear within " +
           std::to_string(kWindowTimeout.count() * slowdown_) + " s (" + DescribeClients(display) +
           "); its errors: " + ErrorOutput();
    return false;
  }
  watcher_ = std::make_unique<SlideWatcher>(WindowCapture(display, window_), matcher);
  FollowWindowSize();
  if (!pointer_rest_ && Contains(FrameArea(display, window_), parked_x, parked_y)) {
    *err = "the window manager placed the window under the parked pointer";
    return false;
  }
  return true;
}

bool Player::AwaitReady(std::string* err) {
  Display* display = server_.display();
  if (!WaitUntil(kFocusTimeout * slowdown_, [&] { return HasFocus(display, window_); })) {
    Activate(display, window_);
    if (!WaitUntil(kFocusTimeout * slowdown_, [&] { return HasFocus(display, window_); })) {
      *err = "the player's window did not get the keyboard focus";
      return false;
    }
  }
  // Slide 1 (slot 0) is on screen only while loading; the first cycle shows slide 2.
  int shown = kUnknown;
  if (!WaitUntil(kFirstSlideTimeout * slowdown_, [&] {
        shown = watcher_->Shown();
        return shown > 0;
      })) {
    *err = "the show did not get past loading: the window shows " +
           (shown >= 0 ? "slide " + std::to_string(shown + 1) : "no slide (" + std::to_string(shown) + ")");
    return false;
  }
  return true;
}

void Player::FollowWindowSize() {
  // The visible slide area (1018 x 736 at the layout's size) as large as the client area
  // holds with its proportions kept: the side that runs out of room filled, the other to the
  // nearest pixel. Worked out here, not with the player's own fitting, which it checks.
  const ScreenRect client = ClientArea(server_.display(), window_);
  const double scale = std::min(static_cast<double>(client.width) / tovan::kPicture1Width,
                                static_cast<double>(client.height) / tovan::kClientHeight);
  const int width = std::min(client.width, static_cast<int>(std::lround(tovan::kPicture1Width * scale)));
  const int rows = std::min(client.height, static_cast<int>(std::lround(tovan::kClientHeight * scale)));
  watcher_->SetScale(static_cast<double>(width) / tovan::kPicture1Width,
                     static_cast<double>(rows) / tovan::kClientHeight);
}

bool Player::KillAndCheckNothingLeft() {
  if (process_ == nullptr) return true;
  process_->Kill();
  return process_->GroupGone(std::chrono::seconds(5));
}

std::string Player::ErrorOutput() const { return ReadFile(server_.scratch_dir() + "/player.err"); }

}  // namespace e2e
