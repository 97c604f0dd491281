#pragma once
// Ctrl+C, Ctrl+Break and the console closing, where the player was started from a console,
// turned into the SDL_QUIT that SDL makes of SIGINT and SIGTERM elsewhere: the show then ends
// as when its window is closed.

namespace tovan {

// Joins the console the player was started from, if any, and quits on its requests. Call once
// SDL is initialised.
void QuitOnConsoleCtrl();

}  // namespace tovan
