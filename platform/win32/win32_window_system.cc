// The window system on Windows: the monitor's DPI as the desktop's scale, the user's
// double-click settings, Windows' own reports of the pointer, a pump that takes all the input
// queued, and the session's end and the console's Ctrl+C as quits. The window's icon is the
// first among the program's own resources (packaging/windows/), which SDL gives it.
#include <SDL.h>

#include "platform/sdl/sdl_window_system.h"
#include "platform/window/desktop_scale.h"
#include "platform/win32/win32_console_quit.h"
#include "platform/win32/win32_double_click_settings.h"
#include "platform/win32/win32_input_drain.h"
#include "platform/win32/win32_pointer_reports.h"
#include "platform/win32/win32_session_end.h"

namespace tovan {
namespace {

class Win32WindowSystem final : public SdlWindowSystem {
 public:
  void Started() override { QuitOnConsoleCtrl(); }
  ClickCounter DoubleClicks() override { return Win32ClickCounter(); }

  double DesktopScale(SDL_Window* window) override {
    ScaleSettings settings;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0) settings.monitor_dpi = dpi;
    return tovan::DesktopScale(settings);
  }

  void SetIcon(SDL_Window*) override {}

  bool KeepMessage(const SDL_SysWMmsg& msg) override {
    if (QuitOnSessionEnd(msg)) return false;
    return KeepWin32PointerMessage(msg);
  }
  PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) override { return ReadWin32PointerReport(msg); }
  bool ReportsMotion() override { return true; }
  bool KnowsPointerOnScreen() override { return true; }
  void PumpQueuedInput() override { PumpQueuedWin32Input(); }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWin32WindowSystem() { return std::make_unique<Win32WindowSystem>(); }

}  // namespace tovan
