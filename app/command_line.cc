// The command line: --help spells out the controls that the caption's help line names.
#include "app/command_line.h"

#ifndef TOVAN_VERSION
#error "TOVAN_VERSION must be the project's version"
#endif

namespace tovan {
namespace {

// The controls as the README's table lists them, for a terminal 80 columns wide.
constexpr std::string_view kHelp =
    "Usage: tovan [--help | --version]\n"
    "\n"
    "Plays 24 slides of a short-stroke engine for high revs in an endless loop,\n"
    "forward at first, one slide a second. The window's caption is the help line:\n"
    "\"Use: SpaceBar + - / * mouse , .      ESC to Quit\".\n"
    "\n"
    "Keys:\n"
    "  + or ,             run forward (one slide a cycle)\n"
    "  -                  run backward\n"
    "  *, Space or .      step forward one slide; while running, halt\n"
    "  /                  step back one slide; while running, halt\n"
    "  Esc                quit\n"
    "\n"
    "Mouse, over the picture:\n"
    "  pointer position   sets the pace: the nearer the top or left edge, the faster\n"
    "  click              switch to scrub mode, where each pointer move steps the\n"
    "                     show (down or sideways: forward; up: back); click again\n"
    "                     to go back, and the earlier run resumes\n"
    "  double click       quit\n"
    "\n"
    "Options:\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n";

}  // namespace

CommandLineVerdict JudgeCommandLine(std::span<const std::string_view> arguments) {
  bool help = false;
  for (std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument != "--version") {
      // The first argument that is not ours is the one named, whatever comes with it.
      return {false, "tovan: unknown argument '" + std::string(argument) + "'; see 'tovan --help'\n", 2};
    }
  }
  if (arguments.empty()) return {true, "", 0};
  if (help) return {false, std::string(kHelp), 0};
  return {false, "tovan " TOVAN_VERSION "\n", 0};
}

}  // namespace tovan
