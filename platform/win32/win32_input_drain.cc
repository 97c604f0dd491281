#include "platform/win32/win32_input_drain.h"

#include <SDL.h>
#include <windows.h>

namespace tovan {

void PumpQueuedWin32Input() {
  // The high word: the kinds of message in the queue now, read or not.
  while (HIWORD(GetQueueStatus(QS_INPUT)) != 0) SDL_PumpEvents();
}

}  // namespace tovan
