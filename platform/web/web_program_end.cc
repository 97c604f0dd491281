#include "platform/web/web_program_end.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// The slide area, at its size on the page and at the page's density, says that the show has
// ended and how to start it again; the words are also the canvas's label, for readers that do
// not see it.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, SayTheShowHasEnded, (), {
  const canvas = Module['canvas'];
  const box = canvas.getBoundingClientRect();
  canvas.width = Math.max(1, Math.round(box.width * devicePixelRatio));
  canvas.height = Math.max(1, Math.round(box.height * devicePixelRatio));
  const lines = ['The show has ended.', 'Reload the page to start it again.'];
  const context = canvas.getContext('2d');
  context.fillStyle = '#000';
  context.fillRect(0, 0, canvas.width, canvas.height);
  const size = Math.round(canvas.width / 40);
  context.font = size + 'px sans-serif';
  context.fillStyle = '#fff';
  context.textAlign = 'center';
  context.textBaseline = 'middle';
  lines.forEach((line, i) => context.fillText(line, canvas.width / 2, canvas.height / 2 + (i - 0.5) * 1.6 * size));
  canvas.setAttribute('aria-label', lines.join(' '));
});
// clang-format on

// Waits for nothing, for ever: the program's stack is put aside (ASYNCIFY) and never taken up
// again, so no code of it runs from now on, and it holds no timer, no frame and no message.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_ASYNC_JS(void, StopForGood, (), { await new Promise(() => {}); });
// clang-format on

}  // namespace

namespace tovan {

void EndShowOnPage() {
  // SDL takes back every event handler it gave the page (and the keypad's, made with SDL's
  // own means: web_keypad_text.h): keys and clicks no longer reach the program.
  SDL_Quit();
  SayTheShowHasEnded();
  StopForGood();
  __builtin_unreachable();
}

}  // namespace tovan
