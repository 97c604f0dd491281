#pragma once
// SDL's own way of everything a window system does (window_system.h): the window made for a
// desktop at its scale and fitted to its monitor, SDL's window surface, SDL's events alone, and
// the process's end. By itself the system for a video driver that the program knows nothing
// more of; every system's own builds on it and overrides what it does otherwise.

#include "platform/window_system.h"

namespace tovan {

class SdlWindowSystem : public WindowSystem {
 public:
  void Started() override {}
  ClickCounter DoubleClicks() override { return SdlClickCounter(); }
  SDL_Window* MakeWindow(const char* caption) override;
  double DesktopScale(SDL_Window*) override { return 1; }
  bool AskFrame(SDL_Window*, FrameBorders*) override { return false; }
  std::uint32_t WindowFlags() override { return 0; }
  void SetIcon(SDL_Window* window) override;
  void ShowWindow(SDL_Window* window) override;
  std::unique_ptr<WindowSurface> SurfaceFor(SDL_Window* window) override;
  std::unique_ptr<PressTimes> PressTimesFor(SDL_Window*) override { return nullptr; }
  bool KeepMessage(const SDL_SysWMmsg&) override { return false; }
  PointerReport ReadPointerReport(const SDL_SysWMmsg&) override { return {}; }
  bool ReportsMotion() override { return false; }
  bool KnowsPointerOnScreen() override { return false; }
  void PumpQueuedInput() override {}
  [[noreturn]] void EndProgram() override;
};

}  // namespace tovan
