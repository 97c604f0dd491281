#include "platform/events/session_end_win32.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace tovan {

bool QuitOnSessionEnd(const SDL_Event& system_event) {
  const SDL_SysWMmsg* msg = system_event.syswm.msg;
  // Windows first asks (WM_QUERYENDSESSION, which SDL grants) and then tells each window
  // whether the session really ends: once the window has handled that, the process may be
  // ended at any moment.
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_WINDOWS || msg->msg.win.msg != WM_ENDSESSION ||
      msg->msg.win.wParam == FALSE) {
    return false;
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return true;
}

}  // namespace tovan
