// The player and the session's message bus. With a bus, SDL reaches it as usual (input
// methods, the screen saver); without one, nothing may be started to look for one.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {
namespace {

// --- No bus --------------------------------------------------------------------------------

// A bare X session, or a remote shell with a forwarded display, has no session bus (nor has
// the test's environment). Asked for one by SDL, libdbus would run a helper, dbus-launch
// looked up on PATH, to find one or start one, which then outlives the show. The player runs
// no program at all: strace sees every program started in the player's process tree.
class NoSessionBusTest : public PlayerTest {
 protected:
  NoSessionBusTest() {
#ifdef TOVAN_STRACE
    // -D: strace runs beside the player, which keeps its own process id (the window's pid).
    player_.RunUnder(
        {TOVAN_STRACE, "-D", "-f", "-qq", "--seccomp-bpf", "-e", "trace=execve", "-s", "4096", "-o", TracePath()}, 2);
#endif
  }

  void SetUp() override {
#ifndef TOVAN_STRACE
    GTEST_SKIP() << "strace not found (scripts/install-deps.sh test installs it)";
#endif
    PlayerTest::SetUp();
  }

  std::string TracePath() const { return server_.scratch_dir() + "/execve.trace"; }

  // The programs that execve was asked to run, in order, tried or run.
  std::vector<std::string> ProgramsStarted() const { return TracedAfter(" execve(\""); }

  // The Windows programs that Wine's loader was asked to run (its first argument, as strace
  // writes it: backslashes doubled).
  std::vector<std::string> WindowsProgramsStarted() const {
    return TracedAfter(" execve(\"/usr/lib/wine/wine64\", [\"/usr/lib/wine/wine64\", \"");
  }

  // Of each line of the trace that holds `call`, the quoted text that follows it.
  std::vector<std::string> TracedAfter(const std::string& call) const {
    std::vector<std::string> found;
    std::ifstream trace(TracePath());
    for (std::string line; std::getline(trace, line);) {
      const std::size_t at = line.find(call);
      if (at == std::string::npos) continue;
      const std::size_t start = at + call.size();
      found.push_back(line.substr(start, line.find('"', start) - start));
    }
    return found;
  }
};

TEST_F(NoSessionBusTest, PlayerRunsNoOtherProgram) {
  PressEscape();
  ExitStatus status;
  ASSERT_TRUE(Quits(kQuitTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 0");
  // strace ends with the player and has then written everything.
  ASSERT_TRUE(player_.process().GroupGone(std::chrono::seconds(5)));
  if (!PlayerIsWindows()) {
    EXPECT_EQ(ProgramsStarted(), std::vector<std::string>{PlayerBinary()});
    return;
  }
  // Under Wine, Wine starts programs of its own for the player: its server, and its system
  // programs (services, the desktop, the device drivers' host, which looks for a session bus
  // with dbus-launch). The player itself starts none.
  std::set<std::string> not_wines;
  for (const std::string& program : WindowsProgramsStarted()) {
    if (!program.starts_with(R"(C:\\windows\\system32\\)")) not_wines.insert(program);
  }
  EXPECT_EQ(not_wines, std::set<std::string>{PlayerBinary()});
}

// --- A bus to find -------------------------------------------------------------------------

// Stands in for a session bus: a Unix socket that takes each connection and hangs up at once,
// counting them. libdbus, finding the bus gone, gives up, and SDL goes on without it.
class HangingUpBus {
 public:
  explicit HangingUpBus(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    listening_ = listener_ >= 0 && path.size() < sizeof address.sun_path &&
                 bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(listener_, 8) == 0;
    if (listening_) server_ = std::thread([this] { Serve(); });
  }

  ~HangingUpBus() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    if (listener_ >= 0) close(listener_);
  }

  bool listening() const { return listening_; }
  int connections() const { return connections_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 50) != 1) continue;
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      ++connections_;
      close(connection);
    }
  }

  int listener_ = -1;
  bool listening_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread server_;
};

// The two ways libdbus finds the session's bus without starting one.
struct FoundBusCase {
  const char* name;
  bool named_in_environment;  // DBUS_SESSION_BUS_ADDRESS; else the socket $XDG_RUNTIME_DIR/bus
};

const FoundBusCase kFoundBusCases[] = {
    {"NamedInTheEnvironment", true},
    {"InTheUsersRuntimeDirectory", false},
};

void PrintTo(const FoundBusCase& c, std::ostream* os) { *os << c.name; }

class FoundBusTest : public PlayerTest, public testing::WithParamInterface<FoundBusCase> {
 protected:
  FoundBusTest() {
    NotOnWindows("SDL on Windows asks for no session bus; under Wine it is Wine that looks for one");
    const std::string runtime_dir = server_.scratch_dir() + "/runtime-with-bus";
    mkdir(runtime_dir.c_str(), 0700);
    const std::string socket_path = runtime_dir + "/bus";
    bus_ = std::make_unique<HangingUpBus>(socket_path);
    player_.RunUnder(
        {"/usr/bin/env", GetParam().named_in_environment ? "DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket_path
                                                         : "XDG_RUNTIME_DIR=" + runtime_dir},
        1);
  }

  std::unique_ptr<HangingUpBus> bus_;
};

// SetUp has seen the window and the show's first cycle: SDL looked for the bus on its way.
TEST_P(FoundBusTest, PlayerLeavesItToSdlWhichConnectsAndTheShowRuns) {
  ASSERT_TRUE(bus_->listening());
  EXPECT_GE(bus_->connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(SessionBus, FoundBusTest, testing::ValuesIn(kFoundBusCases),
                         [](const testing::TestParamInfo<FoundBusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
