#include "platform/web/web_input_drain.h"

#include <emscripten.h>

namespace {

// Resolves once the page has been handed a message posted now: a channel of its own for each
// wait, closed as it resolves, so that nothing stays open when the program ends. Needs
// ASYNCIFY: the program's stack is put aside until then, and restored.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_ASYNC_JS(void, AwaitPostedMessage, (), {
  await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
});
// clang-format on

}  // namespace

namespace tovan {

void HandOverToBrowser() { AwaitPostedMessage(); }

}  // namespace tovan
