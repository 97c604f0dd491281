#pragma once
// The user's session ending (logging off, shutting down), turned into the SDL_QUIT that SDL
// makes of SIGTERM elsewhere: the show then ends as when its window is closed.

struct SDL_SysWMmsg;

namespace tovan {

// True, having queued an SDL_QUIT, for the message that tells the window that the session
// ends; called as SDL queues each window message. A logging off that another program cancels
// ends nothing.
bool QuitOnSessionEnd(const SDL_SysWMmsg& msg);

}  // namespace tovan
