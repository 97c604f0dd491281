// Program entry: the arguments are judged first; then the platform builds the window with
// the slides decoded, and its first activation runs the show until a handler ends the program.
#include <SDL_main.h>  // on some systems SDL supplies the real entry point and calls this main

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "description/embedded_slides.h"
#include "platform/sdl_platform.h"
#include "app/tovan_kidney.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tovan::CommandLineVerdict verdict = tovan::JudgeCommandLine(arguments);
  if (!verdict.run_show) {
    std::fputs(verdict.text.c_str(), verdict.exit_status == 0 ? stdout : stderr);
    return verdict.exit_status;
  }
  tovan::SdlPlatform platform(tovan::kEmbeddedSlides);
  tovan::TovanKidney window(platform);
  window.Form_Activate();
}
