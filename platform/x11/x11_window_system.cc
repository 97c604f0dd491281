// The window system where SDL draws through X11: the desktop's scale in its X resources, the
// window manager's frame asked for before the window is shown, the program's own surface, X's
// own reports of the pointer, and a lost server or a destroyed window in the program's words.
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_window_system.h"
#include "platform/window/desktop_scale.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_pointer_reports.h"
#include "platform/x11/x11_window_surface.h"

namespace tovan {
namespace {

class X11WindowSystem final : public SdlWindowSystem {
 public:
  void Started() override { ReportXErrorsInOwnWords(); }

  double DesktopScale(SDL_Window* window) override {
    ScaleSettings settings;
    settings.gdk_scale = std::getenv("GDK_SCALE");
    const std::string xft_dpi = XftDpi(window);
    if (!xft_dpi.empty()) settings.xft_dpi = xft_dpi.c_str();
    return tovan::DesktopScale(settings);
  }

  bool AskFrame(SDL_Window* window, FrameBorders* frame) override { return AskFrameExtents(window, frame); }

  std::unique_ptr<WindowSurface> SurfaceFor(SDL_Window* window) override {
    return std::make_unique<X11WindowSurface>(window);
  }

  bool KeepMessage(const SDL_SysWMmsg& msg) override { return KeepX11PointerMessage(msg); }
  PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) override { return ReadX11PointerReport(msg); }
  bool KnowsPointerOnScreen() override { return true; }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeX11WindowSystem() { return std::make_unique<X11WindowSystem>(); }

}  // namespace tovan
