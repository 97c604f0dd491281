#include "platform/win32/win32_console_quit.h"

#include <SDL.h>
#include <windows.h>

namespace tovan {
namespace {

// Runs on a thread of its own that the system starts for each console event.
BOOL WINAPI OnConsoleCtrl(DWORD ctrl_type) {
  switch (ctrl_type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);  // safe from any thread
      return TRUE;
    }
    case CTRL_CLOSE_EVENT: {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      // Returning would have the system end the process at once; the show ends itself as soon
      // as a gather of its count finds the quit instead (or the system ends it after some 5 s).
      Sleep(INFINITE);
      return TRUE;
    }
    default:
      return FALSE;  // logging off and shutting down reach the window (win32_session_end.h)
  }
}

}  // namespace

void QuitOnConsoleCtrl() {
  // The player is a windowed program, which Windows starts with no console: it joins the
  // console it was started from, if any, so that Ctrl+C there reaches it.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) SetConsoleCtrlHandler(OnConsoleCtrl, TRUE);
}

}  // namespace tovan
