// The window in the browser: the page's canvas, whose size on the page its style sheet sets
// (packaging/web/index.html): 1018 x 736 CSS pixels, smaller where the page is, aspect kept.
// The window is made of the device pixels those 1018 x 736 CSS pixels cover, as a desktop's
// window is at the desktop's scale: at a device pixel ratio of 2, each slide pixel is drawn
// as a block of 2 x 2 device pixels, which the browser then puts on the screen one for one.
// SDL's own way to a dense canvas (SDL_WINDOW_ALLOW_HIGHDPI) makes the canvas dense but leaves
// the window's surface at the layout's size, in a corner of it.
#include "platform/web/web_desktop_window.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/web_keypad_text.h"
#include "platform/window/window_fit.h"

namespace tovan {
namespace {

// The page's title bar shows the caption whole, every blank kept. The document's title, which
// SDL sets to the caption, is shown as browsers show every title: with runs of blanks made one.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, ShowCaptionOnPage, (const char* caption), {
  const bar = document.getElementById('caption');
  if (bar) bar.textContent = UTF8ToString(caption);
});
// clang-format on

}  // namespace

SDL_Window* CreateWindowOnPage(const char* caption) {
  // SDL would otherwise hand the thread to the browser after every drawing through a timer,
  // which browsers hold back for at least 4 ms: the program hands it over at each gather of
  // events instead (web_input_drain.h), which also puts each drawing on screen.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  const double scale = emscripten_get_device_pixel_ratio();
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ClientWidthAt(scale),
                                        ClientHeightAt(scale), SDL_WINDOW_HIDDEN);
  if (window == nullptr) return nullptr;
  ShowCaptionOnPage(caption);
  // As SDL registers the page's event handlers as it makes the window.
  TypeKeypadCharacters();
  return window;
}

}  // namespace tovan
