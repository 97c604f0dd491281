// The real binary's command line: help, version and a refusal are judged before any window
// system is reached. The player runs where no display answers, so one that reached for it
// would fail with "cannot open the display" instead.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness/child_process.h"
#include "harness/temp_dir.h"
#include "player.h"

namespace e2e {
namespace {

std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int exit_status;
  const char* output_starts;  // standard output's beginning
  const char* errors;         // standard error, whole
};

const CommandLineCase kCommandLineCases[] = {
    {"Help", {"--help"}, 0, "Usage: tovan [--help | --version]\n", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: tovan [--help | --version]\n", ""},
    {"Version", {"--version"}, 0, "tovan 1.0.0\n", ""},
    {"FileName", {"slides.jpg"}, 2, "", "tovan: unknown argument 'slides.jpg'; see 'tovan --help'\n"},
    {"UnknownOption", {"--fullscreen"}, 2, "", "tovan: unknown argument '--fullscreen'; see 'tovan --help'\n"},
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersWithoutReachingForADisplay) {
  TempDir scratch;
  LaunchOptions options;
  options.argv = {PlayerBinary()};
  options.argv.insert(options.argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  options.env = {{"DISPLAY", ":none"}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", scratch.path()}};
  options.stdout_path = scratch.path() + "/player.out";
  options.stderr_path = scratch.path() + "/player.err";
  std::string err;
  std::unique_ptr<ChildProcess> player = ChildProcess::Launch(options, &err);
  ASSERT_NE(player, nullptr) << err;

  ExitStatus status;
  ASSERT_TRUE(player->WaitForExit(std::chrono::seconds(10), &status)) << "the player still runs 10 s later";
  EXPECT_EQ(status.Describe(), "exit status " + std::to_string(GetParam().exit_status));
  EXPECT_TRUE(ReadFile(options.stdout_path).starts_with(GetParam().output_starts))
      << "standard output: " << ReadFile(options.stdout_path);
  EXPECT_EQ(ReadFile(options.stderr_path), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineTest, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
