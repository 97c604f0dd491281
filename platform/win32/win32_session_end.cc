#include "platform/win32/win32_session_end.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace tovan {

bool QuitOnSessionEnd(const SDL_SysWMmsg& msg) {
  // Windows first asks (WM_QUERYENDSESSION, which SDL grants) and then tells each window
  // whether the session really ends: once the window has handled that, the process may be
  // ended at any moment.
  if (msg.msg.win.msg != WM_ENDSESSION || msg.msg.win.wParam == FALSE) return false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return true;
}

}  // namespace tovan
