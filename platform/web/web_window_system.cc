// The window system in the browser (emscripten): the window is the page's canvas, the thread
// is handed to the browser at each gather of events so that the page's input comes in, and the
// page stays when the show ends. The browser has no double-click setting (SDL's spacing
// serves), and no surface of the program's own: SDL's draws into the canvas.
#include "platform/sdl/sdl_window_system.h"
#include "platform/web/web_desktop_window.h"
#include "platform/web/web_input_drain.h"
#include "platform/web/web_program_end.h"

namespace tovan {
namespace {

class WebWindowSystem final : public SdlWindowSystem {
 public:
  SDL_Window* MakeWindow(const char* caption) override { return CreateWindowOnPage(caption); }
  void PumpQueuedInput() override { HandOverToBrowser(); }
  [[noreturn]] void EndProgram() override { EndShowOnPage(); }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWebWindowSystem() { return std::make_unique<WebWindowSystem>(); }

}  // namespace tovan
