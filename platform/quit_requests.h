#pragma once
// Windows' own ways to ask a program to end, turned into the SDL_QUIT that SDL already makes
// of SIGINT and SIGTERM elsewhere: the show then ends as when its window is closed, at its
// next pump (within one cycle, at most about a second).

union SDL_Event;

namespace tovan {

// Ctrl+C, Ctrl+Break, and the console closing, when the player was started from a console
// (console_ctrl_win32.cc). Call once SDL is initialised.
void QuitOnConsoleCtrl();

// True, having queued an SDL_QUIT, for the message that tells the window that the user's
// session ends (logging off, shutting down); called as SDL queues each window message
// (session_end_win32.cc). A logging off that another program cancels ends nothing.
bool QuitOnSessionEnd(const SDL_Event& system_event);

}  // namespace tovan
