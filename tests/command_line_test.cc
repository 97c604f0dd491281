// The command line, judged before any window or slide is made.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovan {
namespace {

struct Case {
  const char* name;
  // Views of string literals, which last for the whole program, so a row may keep them.
  std::vector<std::string_view> arguments;
  bool run_show;
  // 2 for a refused argument, otherwise 0, also when the show is to run.
  int exit_status;
  const char* text_starts;  // the printed text's beginning
};

// An unknown argument outranks help: '--help a b' is refused with status 2, naming 'a', the first
// not known. Help outranks '--version' even when it comes second.
TEST(CommandLineTest, JudgesTheArguments) {
  const Case cases[] = {
      {"none plays the show", {}, true, 0, ""},
      {"--help", {"--help"}, false, 0, "Usage: tovan [--help | --version]\n"},
      {"-h", {"-h"}, false, 0, "Usage: tovan"},
      {"--version", {"--version"}, false, 0, "tovan 1.0.0\n"},
      {"help wins over version", {"--version", "-h"}, false, 0, "Usage: tovan"},
      {"a file name", {"slides.jpg"}, false, 2, "tovan: unknown argument 'slides.jpg'; see 'tovan --help'\n"},
      {"an unknown option", {"--verbose"}, false, 2, "tovan: unknown argument '--verbose'"},
      {"an option's prefix", {"--hel"}, false, 2, "tovan: unknown argument '--hel'"},
      {"the end of options", {"--"}, false, 2, "tovan: unknown argument '--'"},
      {"an empty argument", {""}, false, 2, "tovan: unknown argument ''"},
      {"the first stranger is named", {"--help", "a", "b"}, false, 2, "tovan: unknown argument 'a';"},
  };
  for (const Case& c : cases) {
    const CommandLineVerdict verdict = JudgeCommandLine(c.arguments);
    EXPECT_EQ(verdict.run_show, c.run_show) << c.name;
    EXPECT_EQ(verdict.exit_status, c.exit_status) << c.name;
    EXPECT_TRUE(verdict.text.starts_with(c.text_starts)) << c.name << ": " << verdict.text;
  }
}

// Every command the caption's help line names is spelled out, each on a line of its own.
TEST(CommandLineTest, HelpSpellsOutEveryControlOfTheCaption) {
  const std::string help = JudgeCommandLine(std::vector<std::string_view>{"--help"}).text;
  // The line break and two blanks before a control, and the two after it, tie the match to an
  // entry of the list: a bare '-' would already be found in '--help'.
  for (const char* control : {"\n  + or ,  ", "\n  -  ", "\n  *, Space or .  ", "\n  /  ", "\n  Esc  ",
                              "\n  pointer position  ", "\n  click  ", "\n  double click  "}) {
    EXPECT_NE(help.find(control), std::string::npos) << control;
  }
  std::size_t start = 0;
  // Takes the text up to each line break; the break itself is not counted, so a line of 79 bytes
  // passes and one of 80 fails.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace tovan
