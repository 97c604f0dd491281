// The real binary's command line: help, version and a refusal are judged before any window
// system is reached. The player runs where no display answers, so one that reached for it
// would fail with "cannot open the display" instead.
#include <gtest/gtest.h>

#include "player.h"

namespace e2e {
namespace {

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
  PlayerRun run;
  std::string err;
  ASSERT_TRUE(RunWithoutDisplay(GetParam().arguments, true, &run, &err)) << err;
  EXPECT_EQ(run.status.Describe(), "exit status " + std::to_string(GetParam().exit_status));
  EXPECT_TRUE(run.output.starts_with(GetParam().output_starts)) << "standard output: " << run.output;
  EXPECT_EQ(run.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineTest, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
