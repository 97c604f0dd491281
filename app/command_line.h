#pragma once
// The command line. The show takes no arguments; it answers --help (-h) and --version as
// programs on this platform do, and refuses anything else before a window or a slide is made.

#include <span>
#include <string>
#include <string_view>

namespace tovan {

// What to do with the arguments, judged from them alone.
struct CommandLineVerdict {
  bool run_show = false;  // no arguments: play the show; the rest below is unused
  std::string text;       // what to print: on standard output for status 0, else standard error
  int exit_status = 0;    // 0 for --help and --version; 2 for an argument that is not ours
};

// `arguments` are the program's arguments without its own name (argv[1] onwards).
CommandLineVerdict JudgeCommandLine(std::span<const std::string_view> arguments);

}  // namespace tovan
